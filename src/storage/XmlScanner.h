#pragma once

#include "storage/XmlEncoding.h"
#include "storage/XmlNameChars.h"

#include <array>
#include <bit>
#include <cstddef>
#include <cstring>
#include <string_view>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

// A cursor over a document in UTF-8 that reads its pieces as XML 1.0 defines them, character by
// character, and builds nothing. Every reading function answers false when the text is not what it
// reads, and the cursor is then of no further use.
//
// The pieces read most (names, spaces, attribute values and the text between elements) are defined
// here, so that the loop over a document's elements compiles into one piece; long runs are searched
// sixteen bytes at a time.
class XmlScanner {
public:
    // Where an attribute value may refer to entities that the document does not declare.
    enum class Entities { Predefined, Any };

    XmlScanner(std::string_view text, XmlSource source)
        : begin(text.data())
        , at(text.data())
        , end(text.data() + text.size())
        , source(source)
    {
    }

    bool AtEnd() const { return at == end; }
    const char* Begin() const { return begin; }
    // The byte at the cursor; a NUL, which no document may hold, at the end.
    char Peek() const { return at < end ? *at : '\0'; }
    const char* Position() const { return at; }
    void Rewind(const char* position) { at = position; }
    std::size_t Offset() const { return static_cast<std::size_t>(at - begin); }
    std::string_view Rest() const { return {at, static_cast<std::size_t>(end - at)}; }
    void Advance(std::size_t bytes) { at += bytes; }

    // Moves past expected when the text continues with it.
    bool Skip(char expected)
    {
        if (at == end || *at != expected)
            return false;
        ++at;
        return true;
    }

    bool Skip(std::string_view expected)
    {
        if (!StartsWith(expected))
            return false;
        at += expected.size();
        return true;
    }

    bool StartsWith(std::string_view expected) const
    {
        return static_cast<std::size_t>(end - at) >= expected.size()
            && std::memcmp(at, expected.data(), expected.size()) == 0;
    }

    // True when at least one space was passed.
    bool SkipSpaces()
    {
        // The loops work on a copy of the cursor: a byte read through a char pointer could be part of
        // the cursor itself, as far as the compiler knows, which would tie every step to memory.
        const char* p = at;
        while (p < end && (kClasses[static_cast<unsigned char>(*p)] & kSpace))
            ++p;
        const bool passed = p != at;
        at = p;
        return passed;
    }

    bool Name(std::string_view& name)
    {
        const char* start = at;
        if (!NameRun(kNameStart))
            return false;
        name = {start, static_cast<std::size_t>(at - start)};
        return true;
    }

    bool Name()
    {
        std::string_view ignored;
        return Name(ignored);
    }

    // Like a name, but any name character may come first.
    bool NameToken() { return NameRun(kNamePart); }

    // A quoted attribute value: no '<', and every '&' begins a reference.
    bool AttributeValue(Entities entities)
    {
        bool plain = true;
        const char* past = PastAttributeValue(at, entities, plain);
        if (!past)
            return false;
        at = past;
        return true;
    }

    // Character data up to the next '<' or the end: references must be sound, and "]]>" may not
    // appear, since it would end a section that was never opened.
    bool Text()
    {
        for (;;) {
            const char* stop = Find('<', '&', ']');
            at = stop;
            if (stop == end || *stop == '<')
                return true;
            if (*stop == ']') {
                if (StartsWith("]]>"))
                    return false;
                at = stop + 1;
            } else if (*stop == '&' ? !Reference(Entities::Predefined) : !Character()) {
                return false;
            }
        }
    }

    // What closed a start tag.
    enum class Tag { Malformed, Open, Empty };

    // The rest of a start tag after its name: attributes, each with a sound quoted value, each name
    // told to names (which answers false for one given twice) and then its value between the quotes
    // and whether it is plain (see PastAttributeValue), then '>' or "/>". The cursor is kept
    // in a local throughout, as the compiler could not otherwise keep it out of memory: this runs
    // for every attribute of a file.
    template <class Names>
    Tag StartTagRest(Entities entities, Names& names)
    {
        const char* p = at;
        for (;;) {
            const char* spaces = p;
            p = PastSpaces(p);
            if (p == end)
                return Tag::Malformed;
            if (*p == '>') {
                at = p + 1;
                return Tag::Open;
            }
            if (*p == '/') {
                at = p + 2;
                return end - p >= 2 && p[1] == '>' ? Tag::Empty : Tag::Malformed;
            }
            const char* name = p;
            p = AsciiNameEnd(name, kNameStart);
            if (!p) {
                at = name;
                if (!Name())
                    return Tag::Malformed;
                p = at;
            }
            if (p == name || spaces == name || !names.Add(name, static_cast<std::size_t>(p - name)))
                return Tag::Malformed;
            p = PastSpaces(p);
            if (p == end || *p != '=')
                return Tag::Malformed;
            p = PastSpaces(p + 1);
            if (p == end || (*p != '"' && *p != '\''))
                return Tag::Malformed;
            const char* value = p + 1;
            bool plain = true;
            if (!(p = PastAttributeValue(p, entities, plain)))
                return Tag::Malformed;
            names.Value(value, p - 1, plain);
        }
    }

    // Defined in XmlScanner.cpp: read less often, or only in the document type declaration.
    bool Reference(Entities entities);
    bool Comment(); // after "<!--"
    bool Instruction(); // after "<?"
    bool CharacterData(); // after "<![CDATA["
    bool Literal(); // quoted, any characters
    bool PublicIdLiteral(); // quoted, the few characters a public identifier may hold

private:
    bool PastClosing(std::string_view closing);

    enum Class : unsigned char { kNameStart = kXmlNameStart, kNamePart = kXmlNamePart, kSpace = 4 };

    static constexpr std::array<unsigned char, 256> kClasses = [] {
        std::array<unsigned char, 256> classes{};
        for (int c = 0; c < 0x80; ++c)
            classes[c] = AsciiNameBits(static_cast<char>(c));
        classes[' '] = classes['\t'] = classes['\n'] = classes['\r'] = kSpace;
        return classes;
    }();

    // Passes a name, its first character of the kind given.
    bool NameRun(Class first)
    {
        if (const char* past = AsciiNameEnd(at, first)) {
            const bool named = past != at;
            at = past;
            return named;
        }
        if (!NameCharacter(first))
            return false;
        while (NameCharacter(kNamePart)) { }
        return true;
    }

    // Past the ASCII name at p, its first character of the kind given; p itself when no name begins
    // there; null when this cannot tell (a name beyond ASCII, or one too long to take in at once).
    // Names end at unforeseeable lengths, and a loop over their bytes would guess its end wrong once
    // for every name, so sixteen bytes are classed at once.
    const char* AsciiNameEnd(const char* p, Class first) const
    {
#if defined(__SSE2__)
        if (end - p >= 16) {
            const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
            const unsigned beyondAscii = static_cast<unsigned>(_mm_movemask_epi8(bytes));
            const int length
                = std::countr_one(static_cast<unsigned>(_mm_movemask_epi8(AsciiNameBytes(bytes))));
            if (length < 16 && (beyondAscii & ((1u << length) - 1)) == 0)
                return length == 0 || !(kClasses[static_cast<unsigned char>(*p)] & first) ? p : p + length;
        }
#endif
        return nullptr;
    }

#if defined(__SSE2__)
    // Each byte that is an ASCII name character, or beyond ASCII.
    static __m128i AsciiNameBytes(__m128i bytes)
    {
        // x lies in [low, high] when x - low, taken unsigned, is at most high - low; shifted by 128 the
        // signed comparison tells it.
        auto within = [](__m128i x, char low, char high) {
            const __m128i shifted = _mm_add_epi8(x, _mm_set1_epi8(static_cast<char>(-128 - low)));
            return _mm_cmplt_epi8(shifted, _mm_set1_epi8(static_cast<char>(-128 + (high - low) + 1)));
        };
        const __m128i letters = within(_mm_or_si128(bytes, _mm_set1_epi8(0x20)), 'a', 'z');
        const __m128i digitsAndColon = within(bytes, '0', ':');
        const __m128i hyphenAndDot = within(bytes, '-', '.');
        const __m128i underscore = _mm_cmpeq_epi8(bytes, _mm_set1_epi8('_'));
        const __m128i beyondAscii = _mm_cmplt_epi8(bytes, _mm_setzero_si128());
        return _mm_or_si128(
            _mm_or_si128(_mm_or_si128(letters, digitsAndColon), _mm_or_si128(hyphenAndDot, underscore)),
            beyondAscii);
    }
#endif

    const char* PastSpaces(const char* p) const
    {
        while (p < end && (kClasses[static_cast<unsigned char>(*p)] & kSpace))
            ++p;
        return p;
    }

    // Past the quoted value at p: no '<', and every '&' begins a reference; null when it is not sound.
    // plain stays true when the value reads as written, without a reference, a tab or a line end,
    // which a reader of the value would turn into something else.
    const char* PastAttributeValue(const char* p, Entities entities, bool& plain)
    {
        const char quote = *p++;
        for (;;) {
            p = Find<kSpacesStop>(p, quote, '<', '&');
            if (p == end || *p == '<')
                return nullptr;
            if (*p == quote)
                return p + 1;
            if (kClasses[static_cast<unsigned char>(*p)] & kSpace) {
                plain = false;
                ++p;
                continue;
            }
            at = p;
            if (*p == '&') {
                plain = false;
                if (!Reference(entities))
                    return nullptr;
            } else if (!Character()) {
                return nullptr;
            }
            p = at;
        }
    }

    // Passes one name character of the kind wanted; beyond ASCII the character is decoded.
    bool NameCharacter(Class kind)
    {
        if (at == end)
            return false;
        const auto byte = static_cast<unsigned char>(*at);
        if (byte < 0x80) {
            if (!(kClasses[byte] & kind))
                return false;
            ++at;
            return true;
        }
        return NonAsciiNameCharacter(kind == kNameStart);
    }

    // The first byte from p on that is a, b or c, a control character other than tab, line feed and
    // carriage return, or beyond ASCII; the end when there is none.
    const char* Find(char a, char b, char c) const
    {
        return Find(at, a, b, c);
    }

    // Whether Find stops at tabs and line ends as well.
    enum Spaces { kSpacesPass, kSpacesStop };

    template <Spaces spaces = kSpacesPass>
    const char* Find(const char* p, char a, char b, char c) const
    {
#if defined(__SSE2__)
        const __m128i wantedA = _mm_set1_epi8(a), wantedB = _mm_set1_epi8(b), wantedC = _mm_set1_epi8(c);
        const __m128i blank = _mm_set1_epi8(' '), tab = _mm_set1_epi8('\t'), lineFeed = _mm_set1_epi8('\n'),
                      carriageReturn = _mm_set1_epi8('\r');
        for (; end - p >= 16; p += 16) {
            const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
            // Signed, bytes beyond ASCII are below the blank as well as the control characters.
            const __m128i below = _mm_cmplt_epi8(bytes, blank);
            const __m128i allowed = spaces == kSpacesStop
                ? _mm_setzero_si128()
                : _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(bytes, tab), _mm_cmpeq_epi8(bytes, lineFeed)),
                               _mm_cmpeq_epi8(bytes, carriageReturn));
            const __m128i wanted
                = _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(bytes, wantedA), _mm_cmpeq_epi8(bytes, wantedB)),
                               _mm_cmpeq_epi8(bytes, wantedC));
            const int stops = _mm_movemask_epi8(_mm_or_si128(_mm_andnot_si128(allowed, below), wanted));
            if (stops != 0)
                return p + std::countr_zero(static_cast<unsigned>(stops));
        }
#endif
        for (; p < end; ++p) {
            const auto byte = static_cast<unsigned char>(*p);
            if (*p == a || *p == b || *p == c || byte >= 0x80
                || (byte < 0x20 && (spaces == kSpacesStop || !(kClasses[byte] & kSpace))))
                return p;
        }
        return p;
    }

    // At a byte Find stopped at that is not one it was asked for: passes it when it begins a
    // character XML allows.
    bool Character();
    bool NonAsciiNameCharacter(bool start);
    // The character whose UTF-8 form begins at the cursor, passed; kInvalid when the bytes are not
    // UTF-8 or not a character XML allows.
    char32_t Decode();

    const char* begin;
    const char* at;
    const char* end;
    XmlSource source;
};
