#include "storage/XmlEncoding.h"

#include "storage/Utf8.h"
#include "storage/XmlDeclaration.h"

#include <algorithm>

namespace {

constexpr std::string_view kUtf8Mark = "\xEF\xBB\xBF";

bool SameLetters(std::string_view a, std::string_view b)
{
    auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
    return a.size() == b.size()
        && std::equal(a.begin(), a.end(), b.begin(), [&](char x, char y) { return lower(x) == lower(y); });
}

// A malformed declaration counts as naming none: the check of the whole document refuses it.
std::optional<std::string_view> DeclaredEncoding(std::string_view text)
{
    if (!XmlDeclaration::Opens(text))
        return std::nullopt;
    const auto declaration = XmlDeclaration::Read(text);
    return declaration ? declaration->encoding : std::nullopt;
}

// A high surrogate takes the unit after it as its low half, whatever that unit is, as the reference
// parser reads UTF-16: the pair's low ten bits make the character. A low surrogate on its own, or an
// odd byte at the end, is no UTF-16.
std::optional<std::string> FromUtf16(std::string_view bytes, bool bigEndian)
{
    if (bytes.size() % 2 != 0)
        return std::nullopt;
    auto unit = [&](std::size_t i) -> char32_t {
        const auto first = static_cast<unsigned char>(bytes[i]),
                   second = static_cast<unsigned char>(bytes[i + 1]);
        return bigEndian ? (first << 8) | second : (second << 8) | first;
    };
    std::string out;
    out.reserve(bytes.size() / 2 * 3);
    for (std::size_t i = 0; i < bytes.size(); i += 2) {
        char32_t c = unit(i);
        if (c >= 0xDC00 && c <= 0xDFFF)
            return std::nullopt;
        if (c >= 0xD800 && c <= 0xDBFF) {
            if (i + 2 >= bytes.size())
                return std::nullopt;
            c = 0x10000 + ((c & 0x3FF) << 10) + (unit(i += 2) & 0x3FF);
        }
        AppendUtf8(out, c);
    }
    return out;
}

std::string FromLatin1(std::string_view bytes)
{
    std::string out;
    out.reserve(bytes.size() + bytes.size() / 8);
    for (const char byte : bytes)
        AppendUtf8(out, static_cast<unsigned char>(byte));
    return out;
}

std::optional<XmlEncoding> Utf16(std::string_view bytes, bool bigEndian, std::size_t mark)
{
    XmlEncoding encoding{XmlSource::Utf16, 0, FromUtf16(bytes.substr(mark), bigEndian)};
    if (!encoding.converted)
        return std::nullopt;
    // The declaration may name UTF-16, or the byte order the bytes are in.
    const auto declared = DeclaredEncoding(*encoding.converted);
    if (!declared || SameLetters(*declared, "UTF-16")
        || SameLetters(*declared, bigEndian ? "UTF-16BE" : "UTF-16LE"))
        return encoding;
    return std::nullopt;
}

} // namespace

std::optional<XmlEncoding> XmlEncoding::Of(std::string_view bytes)
{
    const std::string_view opening = bytes.substr(0, 2);
    if (opening == "\xFE\xFF")
        return Utf16(bytes, true, 2);
    if (opening == "\xFF\xFE")
        return Utf16(bytes, false, 2);
    const std::size_t mark = bytes.starts_with(kUtf8Mark) ? kUtf8Mark.size() : 0;
    if (mark == 0 && opening.size() == 2 && opening[0] == '\0')
        return Utf16(bytes, true, 0);
    if (mark == 0 && opening.size() == 2 && opening[1] == '\0')
        return Utf16(bytes, false, 0);

    // Bytes of ASCII's shape: the declaration, in ASCII, says what the others mean.
    const auto declared = DeclaredEncoding(bytes.substr(mark));
    if (!declared || SameLetters(*declared, "UTF-8"))
        return XmlEncoding{XmlSource::Utf8, mark, std::nullopt};
    if (SameLetters(*declared, "US-ASCII"))
        return XmlEncoding{XmlSource::Ascii, mark, std::nullopt};
    if (SameLetters(*declared, "ISO-8859-1"))
        return XmlEncoding{XmlSource::Latin1, 0, FromLatin1(bytes.substr(mark))};
    return std::nullopt;
}
