#include "storage/XmlDocument.h"

#include "storage/AtomicFileWriter.h"
#include "storage/FileBytes.h"
#include "storage/Utf8.h"
#include "storage/StrictXml.h"
#include "storage/XmlChildFeed.h"
#include "storage/XmlEncoding.h"
#include "storage/XmlReadTree.h"

#include <pugixml.hpp>

#include <cstring>
#include <exception>
#include <string>

#include <sys/stat.h>

namespace {

// Whitespace between elements is layout, not content, so it is dropped; declarations, comments and
// processing instructions are kept so that a document is saved as it was read. A DOCTYPE is skipped
// and entities are never expanded: nothing outside the file is ever read.
constexpr unsigned kParseOptions
    = pugi::parse_default | pugi::parse_declaration | pugi::parse_comments | pugi::parse_pi;
constexpr const char* kIndentUnit = "  ";

class StringWriter : public pugi::xml_writer {
public:
    explicit StringWriter(std::string& out)
        : out(out)
    {
    }
    void write(const void* data, std::size_t size) override
    {
        out.append(static_cast<const char*>(data), size);
    }

private:
    std::string& out;
};

// A document is mostly saved over its previous version, of about the same size. Room for that at
// once spares growing the text step by step through fresh memory, which costs more than writing it.
void ReserveRoomFor(const std::string& file, std::string& text) noexcept
{
    struct stat previous { };
    if (::stat(file.c_str(), &previous) != 0 || !S_ISREG(previous.st_mode))
        return;
    const auto size = static_cast<std::size_t>(previous.st_size);
    try {
        text.reserve(size + size / 8);
    } catch (const std::exception&) {
        // Only a hint: the text grows as it must.
    }
}

bool HoldsAttributes(const pugi::xml_node& holder, const pugi::xml_node& node)
{
    for (const pugi::xml_attribute attribute : node.attributes()) {
        const pugi::xml_attribute held = holder.attribute(attribute.name());
        if (!held || std::strcmp(held.value(), attribute.value()) != 0)
            return false;
    }
    return true;
}

bool Holds(const pugi::xml_node& holder, const pugi::xml_node& node);

// node's children, in their order, among holder's; a declaration is left out, as every save writes
// one anew. Only nodes found in holder are looked into, so the search goes no deeper than holder.
bool HoldsChildren(const pugi::xml_node& holder, const pugi::xml_node& node)
{
    pugi::xml_node candidate = holder.first_child();
    for (pugi::xml_node child = node.first_child(); child; child = child.next_sibling()) {
        if (child.type() == pugi::node_declaration)
            continue;
        while (candidate && !Holds(candidate, child))
            candidate = candidate.next_sibling();
        if (!candidate)
            return false;
        candidate = candidate.next_sibling();
    }
    return true;
}

bool Holds(const pugi::xml_node& holder, const pugi::xml_node& node)
{
    return holder.type() == node.type() && std::strcmp(holder.name(), node.name()) == 0
        && std::strcmp(holder.value(), node.value()) == 0 && HoldsAttributes(holder, node)
        && HoldsChildren(holder, node);
}

} // namespace

XmlDocument::XmlDocument() = default;

XmlDocument::~XmlDocument()
{
    Close();
}

bool XmlDocument::Load(const std::wstring& path)
{
    try {
        // The engine's own allocator lets it parse the file's bytes where they lie.
        FileFingerprint::Taking fingerprint;
        std::optional<FileBytes> contents = FileBytes::ReadRegularFile(
            ToUtf8(path), pugi::get_memory_allocation_function(), pugi::get_memory_deallocation_function(),
            [&](std::string_view piece) { fingerprint.Add(piece); });
        if (!contents || !CreateEngine())
            return false;
        Seen(path, fingerprint);
        // Only a document strict reading passes goes to the engine: what it would read of anything
        // else could not be saved back as it was.
        std::optional<XmlEncoding> encoding = XmlEncoding::Of(contents->View());
        if (!encoding)
            return false;
        if (encoding->converted) {
            std::string& text = *encoding->converted;
            return StrictXml::Check(text, encoding->source, 0)
                && Parsed(engine->load_buffer(text.data(), text.size(), kParseOptions, pugi::encoding_utf8));
        }
        if (!StrictXml::Check(contents->Span(), encoding->source, encoding->byteOrderMark))
            return false;
        // The engine owns the bytes from here on, whether or not they parse.
        const std::size_t size = contents->Size();
        return Parsed(
            engine->load_buffer_inplace_own(contents->Release(), size, kParseOptions, pugi::encoding_utf8));
    } catch (...) {
        return false;
    }
}

bool XmlDocument::Read(const std::wstring& path, XmlChildFeed* feed)
{
    // The feed's readers wait for its end, whichever way the reading ends.
    const struct EndFeed {
        XmlChildFeed* feed;
        ~EndFeed()
        {
            if (feed)
                feed->End();
        }
    } endFeed{feed};
    try {
        FileFingerprint::Taking fingerprint;
        XmlReadTree::Room room;
        std::optional<FileBytes> contents
            = FileBytes::ReadRegularFile(ToUtf8(path), std::malloc, std::free, [&](std::string_view piece) {
                  fingerprint.Add(piece);
                  room.Count(piece);
              });
        if (!contents)
            return false;
        Close();
        Seen(path, fingerprint);
        readTree = XmlReadTree::Read(std::move(*contents), room, feed);
        return readTree != nullptr;
    } catch (...) {
        return false;
    }
}

void XmlDocument::Seen(const std::wstring& path, const FileFingerprint::Taking& fingerprint)
{
    this->path = path;
    fileSeen = fingerprint.Taken();
}

// A failed parse leaves a fragment behind; callers must not mistake it for the file.
bool XmlDocument::Parsed(bool parsed)
{
    if (!parsed)
        engine->reset();
    return parsed;
}

bool XmlDocument::New(const std::wstring& rootName, const std::wstring& encoding, const std::wstring& prefix,
                      const std::wstring& namespaceUri)
{
    try {
        if (!CreateEngine())
            return false;
        pugi::xml_node declaration = engine->append_child(pugi::node_declaration);
        declaration.append_attribute("version").set_value("1.0");
        declaration.append_attribute("encoding").set_value(pugi::as_utf8(encoding).c_str());

        const XmlNode document(engine, engine->internal_object());
        const XmlNode root
            = document.AppendChildElement(prefix.empty() ? rootName : prefix + L':' + rootName);
        if (root.IsNull())
            return false;
        if (namespaceUri.empty())
            return prefix.empty(); // a prefix means nothing unless it is bound to a namespace
        return prefix.empty() ? root.SetAttribute(L"xmlns", namespaceUri)
                              : root.SetAttribute(prefix, namespaceUri, L"xmlns");
    } catch (...) {
        return false;
    }
}

XmlNode XmlDocument::Root() const
{
    if (readTree)
        return XmlNode(readTree, &readTree->Root());
    if (!engine)
        return XmlNode();
    const pugi::xml_node root = engine->document_element();
    return root ? XmlNode(engine, root.internal_object()) : XmlNode();
}

// The engine keeps no layout whitespace, so indenting is a way of writing the document: the
// declaration becomes the one an indented file carries and every later Save lays elements out.
bool XmlDocument::Indent()
{
    try {
        if (!engine || !engine->document_element())
            return false;
        pugi::xml_node declaration = engine->first_child();
        if (declaration.type() != pugi::node_declaration)
            declaration = engine->prepend_child(pugi::node_declaration);
        while (declaration.first_attribute())
            declaration.remove_attribute(declaration.first_attribute());
        const bool written = declaration.append_attribute("version").set_value("1.0")
            && declaration.append_attribute("encoding").set_value("UTF-8")
            && declaration.append_attribute("standalone").set_value("yes");
        indented = written;
        return written;
    } catch (...) {
        return false;
    }
}

bool XmlDocument::Save(const std::optional<std::wstring>& path)
{
    try {
        if (!engine)
            return false;
        const std::wstring& target = path ? *path : this->path;
        if (target.empty())
            return false;
        const std::string file = ToUtf8(target);
        std::string text;
        ReserveRoomFor(file, text);
        StringWriter writer(text);
        const unsigned layout = indented ? pugi::format_indent : pugi::format_raw;
        engine->save(writer, kIndentUnit, layout | pugi::format_no_declaration, pugi::encoding_utf8);
        if (!AtomicFileWriter::Replace(file, text))
            return false;
        fileSeen = FileFingerprint::Of(text);
        if (path)
            this->path = *path;
        return true;
    } catch (...) {
        return false;
    }
}

std::string XmlDocument::Text() const
{
    std::string text;
    try {
        if (!engine)
            return text;
        StringWriter writer(text);
        engine->save(writer, kIndentUnit, pugi::format_raw | pugi::format_no_declaration,
                     pugi::encoding_utf8);
    } catch (...) {
        text.clear();
    }
    return text;
}

bool XmlDocument::LoadText(std::string_view text)
{
    try {
        if (!CreateEngine())
            return false;
        if (engine->load_buffer(text.data(), text.size(), kParseOptions, pugi::encoding_utf8))
            return true;
        Close();
        return false;
    } catch (...) {
        return false;
    }
}

bool XmlDocument::HoldsAllOf(const XmlDocument& other) const
{
    try {
        if (readTree || other.readTree)
            return false;
        return !other.engine || (engine && Holds(*engine, *other.engine));
    } catch (...) {
        return false;
    }
}

void XmlDocument::Close()
{
    path.clear();
    fileSeen = {};
    engineVersion = 0;
    indented = false;
    engine.reset();
    readTree.reset();
}

bool XmlDocument::CreateEngine()
{
    Close();
    engine = std::make_shared<pugi::xml_document>();
    engineVersion = PUGIXML_VERSION;
    return true;
}
