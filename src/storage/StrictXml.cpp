#include "storage/StrictXml.h"

#include "storage/DocTypeCheck.h"
#include "storage/XmlDeclaration.h"
#include "storage/XmlScanner.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <optional>
#include <string_view>
#include <unordered_set>

namespace {

// The attribute names of one start tag, to find one given twice. A tag rarely has more than a few,
// compared in turn; a hostile one with thousands is looked up in a set, so that the check stays linear.
// Names are kept as start and length apart: a view written in two halves and read back whole stalls
// the processor, and this runs for every attribute of a file.
class AttributeNames {
public:
    void Clear()
    {
        count = 0;
        if (!many.empty())
            many.clear();
    }

    // False when the name was added before.
    bool Add(const char* name, std::size_t length)
    {
        if (count < kFew) {
            for (std::size_t i = 0; i < count; ++i)
                if (lengths[i] == length && starts[i][0] == name[0]
                    && std::memcmp(starts[i], name, length) == 0)
                    return false;
            starts[count] = name;
            lengths[count++] = length;
            return true;
        }
        if (many.empty())
            for (std::size_t i = 0; i < kFew; ++i)
                many.emplace(starts[i], lengths[i]);
        return many.emplace(name, length).second;
    }

private:
    static constexpr std::size_t kFew = 16;
    std::array<const char*, kFew> starts{};
    std::array<std::size_t, kFew> lengths{};
    std::size_t count = 0;
    std::unordered_set<std::string_view> many;
};

// What a check that builds no tree tells it.
struct NoTree {
    void StartTag(std::string_view) { }
    void Attribute(const char*, std::size_t, char*, char*, bool) { }
    void StartTagEnd(bool) { }
    // The engine checks that an end tag names the element it closes.
    bool EndTag(std::string_view) { return true; }
};

template <class Tree>
class DocumentCheck {
public:
    DocumentCheck(std::span<char> text, XmlSource source, Tree& tree)
        : scanner(std::string_view(text.data(), text.size()), source)
        , text(text.data())
        , tree(tree)
    {
    }

    bool Run()
    {
        if (XmlDeclaration::Opens(scanner.Rest())) {
            const auto declaration = XmlDeclaration::Read(scanner.Rest());
            if (!declaration)
                return false;
            standalone = declaration->standalone;
            scanner.Advance(declaration->length);
        }
        return Prolog() && RootElement() && Epilog();
    }

    // Where the document type declaration lies, when there is one.
    std::size_t docTypeOffset = 0;
    std::size_t docTypeLength = 0;

    // The scanner tells the attributes of a start tag here.
    bool Add(const char* name, std::size_t length)
    {
        attributeName = name;
        attributeNameLength = length;
        return attributes.Add(name, length);
    }

    void Value(const char* begin, const char* end, bool plain)
    {
        tree.Attribute(attributeName, attributeNameLength, Writable(begin), Writable(end), plain);
    }

private:
    // Spaces, comments, instructions and one document type declaration, up to the root element.
    bool Prolog()
    {
        for (;;) {
            scanner.SkipSpaces();
            if (const std::optional<bool> misc = Misc()) {
                if (!*misc)
                    return false;
            } else if (scanner.StartsWith("<!DOCTYPE")) {
                if (docTypeLength != 0 || !DocType())
                    return false;
            } else {
                return scanner.Peek() == '<';
            }
        }
    }

    bool DocType()
    {
        docTypeOffset = scanner.Offset();
        DocTypeCheck docType(scanner, standalone);
        if (!docType.Read())
            return false;
        docTypeLength = scanner.Offset() - docTypeOffset;
        attributeEntities = docType.AttributeEntities();
        return true;
    }

    // A comment or an instruction at the cursor: nothing when none begins there, else whether it is
    // sound.
    std::optional<bool> Misc()
    {
        if (scanner.Skip("<!--"))
            return scanner.Comment();
        if (scanner.Skip("<?"))
            return scanner.Instruction();
        return std::nullopt;
    }

    bool RootElement()
    {
        scanner.Advance(1); // '<'
        bool open = false;
        if (!StartTag(open))
            return false;
        for (int depth = open ? 1 : 0; depth > 0;) {
            if (!scanner.Text() || !scanner.Skip('<'))
                return false;
            if (!Markup(depth))
                return false;
        }
        return true;
    }

    // What follows a '<' inside the root element.
    bool Markup(int& depth)
    {
        if (scanner.Skip('/')) {
            std::string_view name;
            if (!scanner.Name(name) || !tree.EndTag(name))
                return false;
            scanner.SkipSpaces();
            --depth;
            return scanner.Skip('>');
        }
        if (scanner.Skip("!--"))
            return scanner.Comment();
        if (scanner.Skip("![CDATA["))
            return scanner.CharacterData();
        if (scanner.Skip('?'))
            return scanner.Instruction();
        bool open = false;
        if (!StartTag(open))
            return false;
        depth += open ? 1 : 0;
        return true;
    }

    bool StartTag(bool& open)
    {
        std::string_view name;
        if (!scanner.Name(name))
            return false;
        tree.StartTag(name);
        attributes.Clear();
        const XmlScanner::Tag tag = scanner.StartTagRest(attributeEntities, *this);
        open = tag == XmlScanner::Tag::Open;
        tree.StartTagEnd(open);
        return tag != XmlScanner::Tag::Malformed;
    }

    // The scanner reads through views; the bytes are the caller's to change.
    char* Writable(const char* p) const { return text + (p - scanner.Begin()); }

    // After the root: spaces, comments and instructions only, to the end.
    bool Epilog()
    {
        for (;;) {
            scanner.SkipSpaces();
            if (scanner.AtEnd())
                return true;
            const std::optional<bool> misc = Misc();
            if (!misc || !*misc)
                return false;
        }
    }

    XmlScanner scanner;
    char* text;
    Tree& tree;
    bool standalone = false;
    XmlScanner::Entities attributeEntities = XmlScanner::Entities::Predefined;
    AttributeNames attributes;
    const char* attributeName = nullptr;
    std::size_t attributeNameLength = 0;
};

} // namespace

bool StrictXml::Check(std::span<char> text, XmlSource source, std::size_t byteOrderMark)
{
    const std::span<char> document = text.subspan(std::min(byteOrderMark, text.size()));
    NoTree none;
    DocumentCheck check(document, source, none);
    if (!check.Run())
        return false;
    std::fill_n(text.begin(), byteOrderMark, ' ');
    std::fill_n(document.begin() + static_cast<std::ptrdiff_t>(check.docTypeOffset), check.docTypeLength,
                ' ');
    return true;
}

bool StrictXml::Read(std::span<char> text, XmlSource source, std::size_t byteOrderMark,
                     XmlReadTree::Builder& tree)
{
    DocumentCheck check(text.subspan(std::min(byteOrderMark, text.size())), source, tree);
    return check.Run();
}
