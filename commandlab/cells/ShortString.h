// A length-prefixed string with a declared maximum: assigning a longer value keeps
// only the first Max characters. Holds CP866 bytes.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <string_view>

namespace commandlab {

template <std::size_t Max> class ShortString {
    static_assert(Max >= 1 && Max <= 255);

public:
    constexpr ShortString() = default;
    constexpr ShortString(std::string_view text) { Assign(text); }

    constexpr ShortString& operator=(std::string_view text) {
        Assign(text);
        return *this;
    }

    constexpr std::string_view View() const { return {chars_.data(), length_}; }
    constexpr operator std::string_view() const { return View(); }
    constexpr std::size_t Length() const { return length_; }
    constexpr bool Empty() const { return length_ == 0; }

    // Character i, counted from 1 (the first character follows the length).
    constexpr char operator[](std::size_t i) const { return chars_[i - 1]; }

    // Appending to a full string keeps it as it is, like an over-long assignment.
    constexpr void Append(char c) {
        if (length_ < Max) {
            chars_[length_++] = c;
        }
    }
    constexpr void DropLast() {
        if (length_ > 0) {
            --length_;
        }
    }

    friend constexpr bool operator==(const ShortString& a, std::string_view b) {
        return a.View() == b;
    }
    friend constexpr bool operator==(const ShortString& a, const ShortString& b) {
        return a.View() == b.View();
    }

private:
    constexpr void Assign(std::string_view text) {
        length_ = std::min(text.size(), Max);
        std::copy_n(text.begin(), length_, chars_.begin());
    }

    std::array<char, Max> chars_{};
    std::size_t length_ = 0;
};

} // namespace commandlab
