/*
 * Hashes the screen's bytes with 32-bit FNV-1a and writes the result in hexadecimal.
 */
#include "ScreenDigest.h"

#include <cstdint>

std::string ScreenDigest(const TextScreen& screen) {
    std::uint32_t hash = 2166136261u;
    for (const std::uint8_t byte : screen.Bytes()) {
        hash = (hash ^ byte) * 16777619u;
    }
    static constexpr char kHex[] = "0123456789abcdef";
    std::string digest(8, '0');
    // Filled from the right, lowest four bits first, so leading zeros are kept.
    for (int i = 7; i >= 0; --i, hash >>= 4) {
        digest[static_cast<std::size_t>(i)] = kHex[hash & 0xF];
    }
    return digest;
}
