#pragma once

// Which characters beyond ASCII may begin (start) or continue (part) an XML name. byteEncoded: the
// document came as ISO-8859-1 or UTF-16 rather than UTF-8, which admits three more letters.
bool IsXmlNameStart(char32_t c, bool byteEncoded);
bool IsXmlNamePart(char32_t c, bool byteEncoded);

// How an ASCII character may stand in a name: both bits for a letter, '_' and ':', the part bit
// alone for a digit, '-' and '.'. The loops over every name of a file look the bits up in tables
// made from it.
enum XmlNameBits : unsigned char { kXmlNameStart = 1, kXmlNamePart = 2 };
constexpr unsigned char AsciiNameBits(char c)
{
    if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_' || c == ':')
        return kXmlNameStart | kXmlNamePart;
    if ((c >= '0' && c <= '9') || c == '-' || c == '.')
        return kXmlNamePart;
    return 0;
}
