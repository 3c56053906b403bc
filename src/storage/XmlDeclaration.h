#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

// The declaration an XML document may open with: version, then encoding and standalone, each optional,
// in that order, with values of letters, digits, '.', '_' and '-' only.
struct XmlDeclaration {
    // Nothing when none is declared.
    std::optional<std::string_view> encoding;
    bool standalone = false;
    // From "<?xml" to "?>", both included.
    std::size_t length = 0;

    // Whether text opens with a declaration rather than with an instruction whose target merely
    // begins with "xml".
    static bool Opens(std::string_view text);
    // The declaration text opens with; nothing when it is malformed.
    static std::optional<XmlDeclaration> Read(std::string_view text);
};
