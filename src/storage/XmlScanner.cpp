/*
 * Holds the scanner's less frequent readings: character and entity references, comments,
 * processing instructions, CDATA sections, quoted literals, and the decoding of UTF-8 beyond
 * ASCII. Each works on the shared cursor at, moving it past what it reads and answering false when
 * the text is not sound. Most loops use Find to jump to the next byte of interest, and any byte
 * Find stops at that was not asked for is handed to Character, which decodes it through Decode.
 * Decode moves the cursor only on success, and NonAsciiNameCharacter puts it back on failure, so a
 * name can end at a character that is not part of it.
 */
#include "storage/XmlScanner.h"

#include "storage/XmlNameChars.h"

#include <algorithm>

namespace {

// No Unicode character has this value, so Decode returns it for bytes that are not a sound
// character.
constexpr char32_t kInvalid = 0xFFFFFFFF;

// Tab, line feed, carriage return and the ranges that leave out the other controls, the
// surrogates, U+FFFE and U+FFFF.
bool IsXmlCharacter(char32_t c)
{
    return c == '\t' || c == '\n' || c == '\r' || (c >= 0x20 && c <= 0xD7FF) || (c >= 0xE000 && c <= 0xFFFD)
        || (c >= 0x10000 && c <= 0x10FFFF);
}

bool IsPredefinedEntity(std::string_view name)
{
    return name == "lt" || name == "gt" || name == "amp" || name == "apos" || name == "quot";
}

// The digits of a character reference, base 10 or 16; beyond the last character every value is the
// same, too large, so that no run of digits can overflow.
int DigitValue(char c, bool hexadecimal)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (hexadecimal && c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (hexadecimal && c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

bool IsPublicIdCharacter(char c, char quote)
{
    // The quote that opens the literal is left out, so an apostrophe may stand only between double
    // quotes.
    constexpr std::string_view kPunctuation = "-'()+,./:=?;!*#@$_% \r\n";
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')
        || (c != quote && kPunctuation.find(c) != std::string_view::npos);
}

} // namespace

bool XmlScanner::Reference(Entities entities)
{
    ++at; // '&'
    // Only a lowercase x marks hexadecimal: in &#X41; the X is no digit, so no digit is read and
    // the reference fails.
    if (Skip('#')) {
        const bool hexadecimal = Skip('x');
        char32_t value = 0;
        const char* digits = at;
        // &#x41; gives 0x41, while a run of a thousand digits stays at 0x110000, just past
        // Unicode, which IsXmlCharacter refuses.
        for (int digit; at < end && (digit = DigitValue(*at, hexadecimal)) >= 0; ++at)
            value = std::min<char32_t>(value * (hexadecimal ? 16 : 10) + static_cast<char32_t>(digit),
                                       0x110000);
        // At least one digit, then ';', then a character XML allows: &#; and &#0; both fail.
        return at != digits && Skip(';') && IsXmlCharacter(value);
    }
    std::string_view name;
    if (!Name(name) || !Skip(';'))
        return false;
    // A named reference outside the five predefined ones passes only where Any is allowed.
    return entities == Entities::Any || IsPredefinedEntity(name);
}

bool XmlScanner::Comment()
{
    for (;;) {
        at = Find('-', '-', '-');
        if (at == end)
            return false;
        if (*at != '-') {
            if (!Character())
                return false;
        } else if (StartsWith("--")) {
            // Two hyphens end the comment, so the next byte must close it.
            return Skip("-->");
        } else {
            // A single hyphen inside the comment is passed on its own.
            ++at;
        }
    }
}

bool XmlScanner::Instruction()
{
    std::string_view target;
    if (!Name(target))
        return false;
    // Only the declaration at the very start may be called xml, in any case.
    auto lower = [](char c) { return static_cast<char>(c | 0x20); };
    // c | 0x20 lowers ASCII letters, so XML, Xml and xml are all refused.
    if (target.size() == 3 && lower(target[0]) == 'x' && lower(target[1]) == 'm' && lower(target[2]) == 'l')
        return false;
    if (Skip("?>"))
        return true;
    // A target followed by content needs at least one space before it.
    return SkipSpaces() && PastClosing("?>");
}

bool XmlScanner::CharacterData()
{
    return PastClosing("]]>");
}

// Characters up to and past closing, each checked on the way.
bool XmlScanner::PastClosing(std::string_view closing)
{
    const char first = closing.front();
    for (;;) {
        at = Find(first, first, first);
        if (at == end)
            return false;
        if (*at != first) {
            if (!Character())
                return false;
        } else if (Skip(closing)) {
            return true;
        } else {
            // The first byte alone is passed when the rest does not follow, so in "]]]>" the
            // closing is found one byte on.
            ++at;
        }
    }
}

bool XmlScanner::Literal()
{
    if (Peek() != '"' && Peek() != '\'')
        return false;
    const char quote = *at++;
    for (;;) {
        // Any character XML allows may stand before the closing quote; only the bytes Find stops
        // at are checked.
        at = Find(quote, quote, quote);
        if (at == end)
            return false;
        if (*at == quote) {
            ++at;
            return true;
        }
        if (!Character())
            return false;
    }
}

bool XmlScanner::PublicIdLiteral()
{
    if (Peek() != '"' && Peek() != '\'')
        return false;
    const char quote = *at++;
    while (at < end && IsPublicIdCharacter(*at, quote))
        ++at;
    // The first byte that may not stand in the literal must be its closing quote; a byte beyond
    // ASCII never may.
    return Skip(std::string_view(&quote, 1));
}

bool XmlScanner::Character()
{
    // Find stops at an ASCII byte not asked for only when it is a control other than tab and line
    // ends, so such a byte is always refused.
    if (static_cast<unsigned char>(*at) < 0x80)
        return false; // a control character
    return Decode() != kInvalid;
}

bool XmlScanner::NonAsciiNameCharacter(bool start)
{
    const char* before = at;
    const char32_t c = Decode();
    // Whether the document came as Latin-1 or UTF-16 is passed to the name tests with the
    // character.
    const bool byteEncoded = source == XmlSource::Latin1 || source == XmlSource::Utf16;
    if (c != kInvalid && (start ? IsXmlNameStart(c, byteEncoded) : IsXmlNamePart(c, byteEncoded)))
        return true;
    // Put back, so the caller sees the name end here.
    at = before;
    return false;
}

char32_t XmlScanner::Decode()
{
    const auto lead = static_cast<unsigned char>(*at);
    // Nothing beyond ASCII is read in an ASCII document; leads C0 and C1 could only begin overlong
    // two-byte forms, and leads past F4 begin values beyond U+10FFFF.
    if (source == XmlSource::Ascii || lead < 0xC2 || lead > 0xF4)
        return kInvalid;
    // For C3 A9: length 2, lead bits C3 & 1F = 3, then (3 << 6) | 29 = E9.
    const int length = lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
    // A form cut off by the end of the text is refused.
    if (end - at < length)
        return kInvalid;
    char32_t c = lead & (0x7F >> length);
    for (int i = 1; i < length; ++i) {
        const auto next = static_cast<unsigned char>(at[i]);
        if ((next & 0xC0) != 0x80)
            return kInvalid;
        c = (c << 6) | (next & 0x3F);
    }
    // The shortest form only, and nothing beyond Unicode.
    constexpr char32_t kSmallest[] = {0, 0, 0x80, 0x800, 0x10000};
    // E0 80 80 decodes to 0, below 0x800, and fails; ED A0 80 decodes to the surrogate D800 and
    // fails IsXmlCharacter.
    if (c < kSmallest[length] || !IsXmlCharacter(c))
        return kInvalid;
    at += length;
    return c;
}
