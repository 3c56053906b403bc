#pragma once

#include <cstdint>
#include <string_view>

// FNV-1a over bytes: the same value in every build and every run, unlike std::hash, so that it can
// name things outside the process (calendar events).
class StableHash {
public:
    // Adds bytes as if they followed the ones added before.
    void Add(std::string_view bytes);
    std::uint64_t Value() const { return value; }

    static std::uint64_t Of(std::string_view bytes);

private:
    std::uint64_t value = 14695981039346656037ull;
};
