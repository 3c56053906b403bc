#pragma once

#include "storage/XmlReadTree.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace pugi {
class xml_document;
class xml_attribute;
struct xml_node_struct;
struct xml_attribute_struct;
} // namespace pugi

class XmlNodeList;

// A handle to one element of a document; may be null. Copies share the element, and a handle
// keeps its document alive. An element of a document read only for its content answers every
// question as the engine's would, and refuses every change.
class XmlNode {
public:
    XmlNode() = default;

    bool IsNull() const;
    // The same element, through a handle whose copies count their hold on the document apart from
    // this one's: every copy of a handle changes that count, and a thread that reads through its own
    // does not contend with the others over one count.
    XmlNode ForAnotherThread() const;
    std::wstring GetName() const;
    // Whether GetName without its prefix is localName, told without building the name.
    bool HasLocalName(std::wstring_view localName) const;

    // Names, expressions and values are taken as views, so that the program's literal names pass
    // without building a string on every call; results are strings of their own.
    XmlNode AppendChildElement(std::wstring_view name) const;
    // The first child element whose local name is localName, whatever its prefix.
    XmlNode FindChildElement(std::wstring_view localName, bool create) const;
    XmlNodeList SelectNodes(std::wstring_view xpath) const;
    XmlNodeList ChildElements() const;

    // Empty text, or fallback when given, for a missing or empty attribute.
    std::wstring GetAttribute(std::wstring_view name,
                              std::optional<std::wstring_view> fallback = std::nullopt) const;
    // GetAttribute without fallback into value, whose room is reused: a reader that looks at many
    // attributes in turn needs one string for all of them.
    void ReadAttribute(std::wstring_view name, std::wstring& value) const;
    // Base-10 like the C library's strtol, saturating at the 32-bit limits.
    std::int32_t GetIntAttribute(std::wstring_view name, std::int32_t fallback = 0) const;
    bool SetAttribute(std::wstring_view name, std::wstring_view value, std::wstring_view prefix = {},
                      std::wstring_view namespaceUri = {}) const;
    bool SetIntAttribute(std::wstring_view name, std::int32_t value, std::wstring_view prefix = {},
                         std::wstring_view namespaceUri = {}) const;

private:
    friend class XmlChildFeed;
    friend class XmlDocument;
    friend class XmlNodeList;
    XmlNode(std::shared_ptr<pugi::xml_document> document, pugi::xml_node_struct* node);
    XmlNode(std::shared_ptr<const XmlReadTree> tree, const XmlReadTree::Element* element);

    pugi::xml_attribute Attribute(std::wstring_view name) const;
    std::string_view Name() const;
    // The value of the attribute of that name, as the engine or the read tree holds it; empty when
    // there is none.
    std::string_view AttributeValue(std::wstring_view name) const;

    std::shared_ptr<pugi::xml_document> document;
    pugi::xml_node_struct* node = nullptr;
    std::shared_ptr<const XmlReadTree> tree;
    const XmlReadTree::Element* element = nullptr;
    // Just after the attribute read last: readers take an element's attributes in the order they
    // were written, so the search for the next one starts where it lies. Always one of this node's.
    mutable pugi::xml_attribute_struct* nextAttribute = nullptr;
    mutable const XmlReadTree::Attribute* nextReadAttribute = nullptr;
};

// The nodes of a selection, in document order.
class XmlNodeList {
public:
    // The engine's nodes, or the read tree's elements.
    struct Place {
        pugi::xml_node_struct* node = nullptr;
        const XmlReadTree::Element* element = nullptr;
    };
    using Nodes = std::vector<Place>;

    XmlNodeList() = default;

    // -1 on failure, so that a counting loop runs zero times.
    int Count() const;
    XmlNode Item(int index) const;

private:
    friend class XmlNode;
    XmlNodeList(std::shared_ptr<pugi::xml_document> document, std::shared_ptr<const XmlReadTree> tree,
                Nodes nodes, bool failed);

    std::shared_ptr<pugi::xml_document> document;
    std::shared_ptr<const XmlReadTree> tree;
    Nodes nodes;
    bool failed = true;
};
