// Key codes as ReadKey delivers them. An extended key arrives as 0 and then its PC
// scan code.
#pragma once

#include <cstdint>
#include <string>

namespace commandlab {

namespace key {

inline constexpr std::uint8_t kExtended = 0;
inline constexpr std::uint8_t kBackspace = 8;
inline constexpr std::uint8_t kEnter = 13;
inline constexpr std::uint8_t kEscape = 27;

// PC scan codes of the extended keys.
namespace scan {
inline constexpr std::uint8_t kF1 = 59; // F1..F10 are 59..68
inline constexpr std::uint8_t kHome = 71;
inline constexpr std::uint8_t kUp = 72;
inline constexpr std::uint8_t kPageUp = 73;
inline constexpr std::uint8_t kLeft = 75;
inline constexpr std::uint8_t kRight = 77;
inline constexpr std::uint8_t kEnd = 79;
inline constexpr std::uint8_t kDown = 80;
inline constexpr std::uint8_t kPageDown = 81;
inline constexpr std::uint8_t kInsert = 82;
inline constexpr std::uint8_t kDelete = 83;
inline constexpr std::uint8_t kF11 = 133;
inline constexpr std::uint8_t kF12 = 134;
} // namespace scan

// The two bytes an extended key produces.
inline std::string Extended(std::uint8_t scanCode) {
    return std::string{static_cast<char>(kExtended), static_cast<char>(scanCode)};
}

} // namespace key

} // namespace commandlab
