#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

// How a document's bytes encode its characters. The engine is always given UTF-8; the other forms
// are converted first.
enum class XmlSource { Utf8, Ascii, Latin1, Utf16 };

// The encodings an XML document may come in, told as strict reading tells them: a byte order mark
// or a zero byte among the first two says UTF-16, otherwise the declaration names UTF-8 (the
// default), ISO-8859-1 or US-ASCII. Any other name, or a name at odds with the bytes, makes the
// document unreadable.
struct XmlEncoding {
    XmlSource source = XmlSource::Utf8;
    // The UTF-8 byte order mark that opens text left as it is, to be passed over.
    std::size_t byteOrderMark = 0;
    // The whole document in UTF-8 when it came in another form, without its byte order mark.
    std::optional<std::string> converted;

    // Nothing when the encoding is unknown, or the bytes are not in the encoding they claim.
    static std::optional<XmlEncoding> Of(std::string_view bytes);
};
