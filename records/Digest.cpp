/*
 * Folds bytes into a 32-bit hash, printed as lowercase hexadecimal.
 */
#include "records/Digest.h"

#include <cstdint>

namespace records {

std::string Digest(std::string_view bytes) {
    std::uint32_t hash = 2166136261u;
    for (const char byte : bytes) {
        hash = (hash ^ static_cast<std::uint8_t>(byte)) * 16777619u;
    }
    static constexpr char kHex[] = "0123456789abcdef";
    std::string digest(8, '0');
    // Filled from the last digit backwards, lowest four bits first, so leading zeros are kept.
    for (int i = 7; i >= 0; --i, hash >>= 4) {
        digest[static_cast<std::size_t>(i)] = kHex[hash & 0xF];
    }
    return digest;
}

} // namespace records
