#pragma once

#include "storage/FileBytes.h"
#include "storage/XmlEncoding.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class XmlChildFeed;

// A document read for its elements and their attributes alone, which is all that reading records
// from a file looks at. Names and values stay in the document's own bytes, the values decoded where
// they lie as the engine would decode them, so that the tree costs two arrays and no copy of the
// text; text, comments and instructions are passed over. Strict reading builds it in the pass that
// checks the bytes, so a file is read once.
class XmlReadTree {
public:
    // Pointers and lengths apart, rather than two views: a view built in two halves and read back
    // whole stalls the processor, and the tree is given hundreds of thousands of attributes.
    class Attribute {
    public:
        Attribute(const char* name, std::uint32_t nameLength, const char* value, std::uint32_t valueLength)
            : name(name)
            , value(value)
            , nameLength(nameLength)
            , valueLength(valueLength)
        {
        }
        std::string_view Name() const { return {name, nameLength}; }
        std::string_view Value() const { return {value, valueLength}; }

    private:
        const char* name;
        const char* value;
        std::uint32_t nameLength;
        std::uint32_t valueLength;
    };

    // The name's pointer and length apart as well.
    struct Element {
        Element(const char* name, std::uint32_t nameLength, std::uint32_t firstAttribute)
            : name(name)
            , nameLength(nameLength)
            , firstAttribute(firstAttribute)
        {
        }
        std::string_view Name() const { return {name, nameLength}; }

        const char* name;
        std::uint32_t nameLength;
        std::uint32_t firstAttribute;
        std::uint32_t attributeCount = 0;
        // Places in the tree's elements; 0 for none, as the root is nobody's child or sibling.
        std::uint32_t firstChild = 0;
        std::uint32_t nextSibling = 0;
    };

    // The most room a document's tree can need, counted as its bytes are read: every element opens
    // with '<' and every attribute has its '='. Taken at once, the room need not be grown and copied
    // over and over while the file is read.
    class Room {
    public:
        void Count(std::string_view piece);

    private:
        friend class XmlReadTree;
        std::size_t elements = 0;
        std::size_t attributes = 0;
    };

    // The document in bytes, when strict reading passes it; nothing otherwise. The feed, if any, is
    // given the tree before the scan and each of the root's children as the scan completes it.
    static std::shared_ptr<const XmlReadTree> Read(FileBytes bytes, Room room, XmlChildFeed* feed = nullptr);

    // The tree is read through places taken once its room is, never through the arrays, which the
    // scan may still be filling on another thread.
    const Element& Root() const { return elementBase[0]; }
    const Element* FirstChild(const Element& element) const { return At(element.firstChild); }
    const Element* NextSibling(const Element& element) const { return At(element.nextSibling); }
    const Attribute* AttributesBegin(const Element& element) const
    {
        return attributeBase + element.firstAttribute;
    }
    const Attribute* AttributesEnd(const Element& element) const
    {
        return AttributesBegin(element) + element.attributeCount;
    }

    // What strict reading tells the tree as it passes each piece of the document, in order.
    class Builder {
    public:
        Builder(XmlReadTree& tree, XmlChildFeed* feed)
            : tree(tree)
            , feed(feed)
        {
        }
        void StartTag(std::string_view name);
        // The value as written between its quotes, decoded in place unless it is plain: as it reads.
        // Called for every attribute of a file, and nearly every value is plain.
        void Attribute(const char* name, std::size_t nameLength, char* valueBegin, char* valueEnd, bool plain)
        {
            if (!plain)
                valueEnd = DecodedInPlace(valueBegin, valueEnd);
            tree.attributes.emplace_back(name, static_cast<std::uint32_t>(nameLength), valueBegin,
                                         static_cast<std::uint32_t>(valueEnd - valueBegin));
            ++tree.elements.back().attributeCount;
        }
        void StartTagEnd(bool open);
        // False when name is not that of the element it closes.
        bool EndTag(std::string_view name);

    private:
        // Decodes the value from its first byte to its end; returns the new end.
        static char* DecodedInPlace(char* from, char* end);
        // A child of the root is whole once its tag ends it or its end tag is passed.
        void Completed(std::uint32_t element);

        struct Open {
            std::uint32_t element;
            std::uint32_t lastChild;
        };
        XmlReadTree& tree;
        XmlChildFeed* feed;
        std::vector<Open> open;
    };

private:
    friend class XmlChildFeed;
    static constexpr std::size_t kCacheLine = 64;
    XmlReadTree() = default;
    const Element* At(std::uint32_t index) const { return index == 0 ? nullptr : &elementBase[index]; }

    // The bytes the names and values lie in: the file's own, or the file converted to UTF-8.
    std::optional<FileBytes> file;
    std::string converted;
    // Reserved for the most the document can hold, so that they are never moved.
    std::vector<Element> elements;
    std::vector<Attribute> attributes;
    // Read at every step of every reader while the scan, on another thread, writes the arrays' ends
    // for every tag: on a cache line of their own, so that each of the scan's writes does not take
    // the line away from the readers and each of their reads take it back.
    alignas(kCacheLine) const Element* elementBase = nullptr;
    const Attribute* attributeBase = nullptr;
};

// The builder is told every tag of a file; its steps are defined here to be compiled into the loop
// that reads the tags.
inline void XmlReadTree::Builder::StartTag(std::string_view name)
{
    const auto index = static_cast<std::uint32_t>(tree.elements.size());
    if (!open.empty()) {
        Open& parent = open.back();
        (parent.lastChild == 0 ? tree.elements[parent.element].firstChild
                               : tree.elements[parent.lastChild].nextSibling)
            = index;
        parent.lastChild = index;
    }
    tree.elements.emplace_back(name.data(), static_cast<std::uint32_t>(name.size()),
                               static_cast<std::uint32_t>(tree.attributes.size()));
}

inline void XmlReadTree::Builder::StartTagEnd(bool opened)
{
    const auto element = static_cast<std::uint32_t>(tree.elements.size() - 1);
    if (opened)
        open.push_back({element, 0});
    else if (open.size() == 1)
        Completed(element);
}

inline bool XmlReadTree::Builder::EndTag(std::string_view name)
{
    if (open.empty() || tree.elements[open.back().element].Name() != name)
        return false;
    const std::uint32_t element = open.back().element;
    open.pop_back();
    if (open.size() == 1)
        Completed(element);
    return true;
}
