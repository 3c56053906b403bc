#pragma once

// Which characters beyond ASCII may begin (start) or continue (part) an XML name. byteEncoded: the
// document came as ISO-8859-1 or UTF-16 rather than UTF-8, which admits three more letters.
bool IsXmlNameStart(char32_t c, bool byteEncoded);
bool IsXmlNamePart(char32_t c, bool byteEncoded);
