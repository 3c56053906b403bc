#pragma once

#include <algorithm>
#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

// The fingerprint's hash runs over the whole file at every load, at every save and whenever the
// file may have changed, and is never kept beyond the process: it takes eight bytes a step in four
// lanes side by side, where a hash whose values must stay the same everywhere takes one byte after
// another. Bytes are gathered into whole blocks however they arrive, so a file read in pieces hashes
// as the same bytes held whole.
class WordHash {
public:
    void Add(std::string_view bytes)
    {
        if (filled != 0) {
            const std::size_t taken = std::min(kBlock - filled, bytes.size());
            std::memcpy(pending.data() + filled, bytes.data(), taken);
            filled += taken;
            bytes.remove_prefix(taken);
            if (filled < kBlock)
                return;
            MixBlock(pending.data());
            filled = 0;
        }
        for (; bytes.size() >= kBlock; bytes.remove_prefix(kBlock))
            MixBlock(bytes.data());
        std::memcpy(pending.data(), bytes.data(), bytes.size());
        filled = bytes.size();
    }

    // The bytes of an unfinished block count, and so does the number of all bytes.
    std::uint64_t Value() const
    {
        std::array<char, kBlock> tail{};
        std::memcpy(tail.data(), pending.data(), filled);
        std::uint64_t value = blocks * kBlock + filled;
        for (std::size_t lane = 0; lane < kLanes; ++lane)
            value = Mixed(value, lanes[lane] ^ Word(tail.data(), lane));
        return value;
    }

    static std::uint64_t Of(std::string_view bytes)
    {
        WordHash hash;
        hash.Add(bytes);
        return hash.Value();
    }

private:
    static constexpr std::size_t kLanes = 4;
    static constexpr std::size_t kBlock = kLanes * sizeof(std::uint64_t);

    static std::uint64_t Mixed(std::uint64_t value, std::uint64_t word)
    {
        return std::rotl(value ^ word, 29) * 0x9E3779B97F4A7C15ull;
    }

    // Words are read little-endian on every machine.
    static std::uint64_t Word(const char* block, std::size_t lane)
    {
        std::uint64_t word;
        std::memcpy(&word, block + lane * sizeof word, sizeof word);
        if constexpr (std::endian::native == std::endian::big)
            word = __builtin_bswap64(word);
        return word;
    }

    void MixBlock(const char* block)
    {
        for (std::size_t lane = 0; lane < kLanes; ++lane)
            lanes[lane] = Mixed(lanes[lane], Word(block, lane));
        ++blocks;
    }

    std::array<std::uint64_t, kLanes> lanes{0x6A09E667F3BCC908ull, 0xBB67AE8584CAA73Bull,
                                            0x3C6EF372FE94F82Bull, 0xA54FF53A5F1D36F1ull};
    std::array<char, kBlock> pending{};
    std::size_t filled = 0;
    std::uint64_t blocks = 0;
};
