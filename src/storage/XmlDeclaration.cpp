/*
 * Parses the XML declaration that may open a document, using a cursor over the text that skips
 * spaces, fixed strings and quoted pseudo-attribute values. Read requires "<?xml" and at least one
 * space, then version, an optional encoding and an optional standalone, each parted from the next
 * by spaces, and then "?>". Opens tells such an opening apart from an instruction whose target
 * merely starts with "xml".
 */
#include "storage/XmlDeclaration.h"

namespace {

constexpr std::string_view kOpening = "<?xml";
constexpr std::string_view kClosing = "?>";

bool IsSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

bool IsValueChar(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' || c == '_'
        || c == '-';
}

bool IsAsciiNamePart(char c)
{
    return IsValueChar(c) || c == ':';
}

class Reader {
public:
    explicit Reader(std::string_view text)
        : text(text)
    {
    }

    // True when at least one space was skipped.
    bool SkipSpaces()
    {
        const std::size_t start = at;
        while (at < text.size() && IsSpace(text[at]))
            ++at;
        return at > start;
    }

    bool Skip(std::string_view expected)
    {
        if (text.substr(at, expected.size()) != expected)
            return false;
        at += expected.size();
        return true;
    }

    // name = 'value' or name = "value"; the value's view, or nothing.
    std::optional<std::string_view> Pseudo(std::string_view name)
    {
        if (!Skip(name))
            return std::nullopt;
        SkipSpaces();
        if (!Skip("="))
            return std::nullopt;
        SkipSpaces();
        if (at >= text.size() || (text[at] != '"' && text[at] != '\''))
            return std::nullopt;
        const char quote = text[at++];
        const std::size_t start = at;
        // The value runs over value characters only and must end with the quote it began with: in
        // version='1.0" the double quote stops the scan but is not the opening quote, so nothing
        // is returned.
        while (at < text.size() && IsValueChar(text[at]))
            ++at;
        if (at >= text.size() || text[at] != quote)
            return std::nullopt;
        // The view ends before the closing quote, and at moves past that quote: for '1.0' the view
        // holds three characters.
        return text.substr(start, at++ - start);
    }

    // After a value: the end of the declaration, or the spaces that must come before the next one.
    // True when the declaration ended.
    bool AtEnd(bool& malformed)
    {
        const bool spaced = SkipSpaces();
        if (Skip(kClosing))
            return true;
        // Another pseudo-attribute must follow a space: after version='1.0'encoding= no space was
        // skipped, so malformed makes Read give nothing.
        malformed = !spaced;
        return false;
    }

    std::size_t Offset() const { return at; }

private:
    std::string_view text;
    std::size_t at = 0;
};

} // namespace

bool XmlDeclaration::Opens(std::string_view text)
{
    if (!text.starts_with(kOpening))
        return false;
    // "<?xml-stylesheet" and the like are instructions; what is not a name character ends the target.
    const char next = text.size() > kOpening.size() ? text[kOpening.size()] : ' ';
    // Text that ends right after "<?xml" counts as opening a declaration, with a blank standing in
    // for the next character. A byte from 0x80 up is refused, since it may begin a name beyond
    // ASCII.
    return !IsAsciiNamePart(next) && static_cast<unsigned char>(next) < 0x80;
}

std::optional<XmlDeclaration> XmlDeclaration::Read(std::string_view text)
{
    Reader reader(text);
    if (!reader.Skip(kOpening) || !reader.SkipSpaces())
        return std::nullopt;
    XmlDeclaration declaration;
    bool malformed = false;
    if (!reader.Pseudo("version"))
        return std::nullopt;
    bool ended = reader.AtEnd(malformed);
    // Encoding is tried only when its name comes next; otherwise the same spot is read as
    // standalone.
    if (!ended && !malformed && text.substr(reader.Offset()).starts_with("encoding")) {
        const auto encoding = reader.Pseudo("encoding");
        if (!encoding)
            return std::nullopt;
        declaration.encoding = *encoding;
        ended = reader.AtEnd(malformed);
    }
    if (!ended && !malformed) {
        const auto standalone = reader.Pseudo("standalone");
        if (!standalone || (*standalone != "yes" && *standalone != "no"))
            return std::nullopt;
        declaration.standalone = *standalone == "yes";
        ended = reader.AtEnd(malformed);
    }
    if (!ended)
        return std::nullopt;
    declaration.length = reader.Offset();
    return declaration;
}
