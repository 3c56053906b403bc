#include "storage/XmlReadTree.h"

#include "storage/StrictXml.h"
#include "storage/XmlChildFeed.h"

#include <cstring>
#include <limits>
#include <span>
#include <utility>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {

bool IsValueSpace(char c)
{
    return c == '\t' || c == '\n' || c == '\r';
}

// The UTF-8 form of a character, written at out; returns the end of what was written.
char* PutUtf8(char32_t c, char* out)
{
    if (c < 0x80) {
        *out++ = static_cast<char>(c);
    } else if (c < 0x800) {
        *out++ = static_cast<char>(0xC0 | (c >> 6));
        *out++ = static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        *out++ = static_cast<char>(0xE0 | (c >> 12));
        *out++ = static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        *out++ = static_cast<char>(0x80 | (c & 0x3F));
    } else {
        *out++ = static_cast<char>(0xF0 | (c >> 18));
        *out++ = static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        *out++ = static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        *out++ = static_cast<char>(0x80 | (c & 0x3F));
    }
    return out;
}

char PredefinedEntity(std::string_view name)
{
    if (name == "lt")
        return '<';
    if (name == "gt")
        return '>';
    if (name == "amp")
        return '&';
    if (name == "apos")
        return '\'';
    if (name == "quot")
        return '"';
    return '\0';
}

// The reference at p, which strict reading has found sound and which ends with ';' before end, is
// written at out as what it stands for. An entity the document does not define stays as written.
// What is written is never longer than the reference, so a value is decoded in its own place.
char* PutReference(const char*& p, const char* end, char* out)
{
    const char* semicolon = static_cast<const char*>(std::memchr(p, ';', static_cast<std::size_t>(end - p)));
    const std::string_view reference(p, static_cast<std::size_t>(semicolon + 1 - p));
    p = semicolon + 1;
    if (reference[1] == '#') {
        const bool hexadecimal = reference[2] == 'x';
        char32_t c = 0;
        for (const char digit :
             reference.substr(hexadecimal ? 3 : 2, reference.size() - (hexadecimal ? 4 : 3))) {
            const int value = digit <= '9' ? digit - '0' : (digit | 0x20) - 'a' + 10;
            c = c * (hexadecimal ? 16 : 10) + static_cast<char32_t>(value);
        }
        return PutUtf8(c, out);
    }
    if (const char character = PredefinedEntity(reference.substr(1, reference.size() - 2))) {
        *out++ = character;
        return out;
    }
    std::memmove(out, reference.data(), reference.size());
    return out + reference.size();
}

// How many times each of two bytes occurs in text. Sixteen bytes are compared at a time, and each
// lane counts its matches in a byte of its own until those bytes could overflow.
std::pair<std::size_t, std::size_t> Occurrences(std::string_view text, char a, char b)
{
    std::size_t as = 0, bs = 0;
    std::size_t i = 0;
#if defined(__SSE2__)
    const __m128i wantedA = _mm_set1_epi8(a), wantedB = _mm_set1_epi8(b);
    auto sum = [](__m128i counts) {
        const __m128i halves = _mm_sad_epu8(counts, _mm_setzero_si128());
        return static_cast<std::size_t>(_mm_cvtsi128_si32(halves) + _mm_extract_epi16(halves, 4));
    };
    while (i + 16 <= text.size()) {
        __m128i countsA = _mm_setzero_si128(), countsB = _mm_setzero_si128();
        for (int round = 0; round < 255 && i + 16 <= text.size(); ++round, i += 16) {
            const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text.data() + i));
            // A match is all ones, minus one as a number.
            countsA = _mm_sub_epi8(countsA, _mm_cmpeq_epi8(bytes, wantedA));
            countsB = _mm_sub_epi8(countsB, _mm_cmpeq_epi8(bytes, wantedB));
        }
        as += sum(countsA);
        bs += sum(countsB);
    }
#endif
    for (; i < text.size(); ++i) {
        as += text[i] == a;
        bs += text[i] == b;
    }
    return {as, bs};
}

} // namespace

// A value as the engine reads it: each line end (CR LF, CR or LF) and each tab becomes a blank, and
// each reference what it stands for, so that a reference to a line end keeps it.
char* XmlReadTree::Builder::DecodedInPlace(char* from, char* end)
{
    char* out = from;
    const char* p = from;
    while (p < end) {
        if (*p == '&') {
            out = PutReference(p, end, out);
        } else if (IsValueSpace(*p)) {
            // Stepped past first: until the value shrinks, out is where p reads.
            p += *p == '\r' && p + 1 < end && p[1] == '\n' ? 2 : 1;
            *out++ = ' ';
        } else {
            *out++ = *p++;
        }
    }
    return out;
}

void XmlReadTree::Room::Count(std::string_view piece)
{
    const auto [tags, equalSigns] = Occurrences(piece, '<', '=');
    elements += tags;
    attributes += equalSigns;
}

void XmlReadTree::Builder::Completed(std::uint32_t element)
{
    if (feed)
        feed->Completed(element);
}

std::shared_ptr<const XmlReadTree> XmlReadTree::Read(FileBytes bytes, Room room, XmlChildFeed* feed)
{
    std::optional<XmlEncoding> encoding = XmlEncoding::Of(bytes.View());
    if (!encoding)
        return nullptr;
    std::shared_ptr<XmlReadTree> tree(new XmlReadTree);
    std::span<char> text;
    std::size_t byteOrderMark = 0;
    if (encoding->converted) {
        tree->converted = std::move(*encoding->converted);
        text = tree->converted;
        // Counted in the bytes the tree is built from: another encoding writes '<' and '=' otherwise.
        room = Room();
        room.Count(tree->converted);
    } else {
        tree->file.emplace(std::move(bytes));
        text = tree->file->Span();
        byteOrderMark = encoding->byteOrderMark;
    }
    // The tree's places and lengths are 32 bits wide. A larger document is no roster file anyone
    // wrote, and it is refused rather than misread.
    if (text.size() >= std::numeric_limits<std::uint32_t>::max())
        return nullptr;
    tree->elements.reserve(room.elements);
    tree->attributes.reserve(room.attributes);
    tree->elementBase = tree->elements.data();
    tree->attributeBase = tree->attributes.data();
    if (feed)
        feed->Begin(tree, room.elements);
    Builder builder(*tree, feed);
    if (!StrictXml::Read(text, encoding->source, byteOrderMark, builder))
        return nullptr;
    return tree;
}
