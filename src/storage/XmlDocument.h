#pragma once

#include "storage/FileFingerprint.h"
#include "storage/XmlNode.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>

class XmlChildFeed;
class XmlReadTree;

namespace pugi {
class xml_document;
}

// An XML document: the program's only way into the XML engine. Every engine failure becomes
// false or a null node; no engine error leaves this class.
class XmlDocument {
public:
    XmlDocument();
    ~XmlDocument();
    XmlDocument(const XmlDocument&) = delete;
    XmlDocument& operator=(const XmlDocument&) = delete;

    bool Load(const std::wstring& path);
    // Reads the file for its elements and attributes alone, as strictly as Load and in one pass over
    // its bytes, without the engine: a document to read records from, quicker and smaller, which
    // cannot be changed, saved, queried beyond child steps or held against another.
    // With a feed, the root's children are handed to its readers as the scan completes them.
    bool Read(const std::wstring& path, XmlChildFeed* feed = nullptr);
    bool New(const std::wstring& rootName, const std::wstring& encoding, const std::wstring& prefix,
             const std::wstring& namespaceUri);
    XmlNode Root() const;
    bool Indent();
    // Without a path the document goes to the file it was last loaded from or saved to.
    bool Save(const std::optional<std::wstring>& path = std::nullopt);
    void Close();
    // The document as unindented text, with no file involved; empty when there is no document.
    std::string Text() const;
    // Reads a document from text such as Text gives; false, and no document, when it does not parse.
    bool LoadText(std::string_view text);

    // Whether this document holds every element, attribute, text, comment and processing
    // instruction of other, in other's order, so that saving this one in other's place loses
    // nothing of it. This one may hold more. The declaration and the layout between elements do not
    // count. A document that was only read holds nothing, nor can another be held against it.
    bool HoldsAllOf(const XmlDocument& other) const;

    const std::wstring& Path() const { return path; }
    // The bytes the last Load read, whether or not they were a document, or the last Save wrote.
    const FileFingerprint& FileSeen() const { return fileSeen; }
    int EngineVersion() const { return engineVersion; }

private:
    bool CreateEngine();
    void Seen(const std::wstring& path, const FileFingerprint::Taking& fingerprint);
    bool Parsed(bool parsed);

    std::shared_ptr<pugi::xml_document> engine;
    std::shared_ptr<const XmlReadTree> readTree;
    std::wstring path;
    FileFingerprint fileSeen;
    int engineVersion = 0;
    bool indented = false;
};
