/*
 * FNV-1a: each byte is folded into the value in order, so order changes it.
 */
#include "storage/StableHash.h"

void StableHash::Add(std::string_view bytes)
{
    for (const unsigned char byte : bytes) {
        value ^= byte;
        value *= 1099511628211ull;
    }
}

std::uint64_t StableHash::Of(std::string_view bytes)
{
    StableHash hash;
    hash.Add(bytes);
    return hash.Value();
}
