/*
 * Builds text in a fixed buffer: Fill walks a pattern and sends its plain pieces and the values
 * for its blanks alike through Append, the one place that writes bytes and keeps the limit.
 */
#include "records/TextFill.h"

#include <charconv>
#include <cstring>

namespace records {

void FixedText::Append(std::string_view text) noexcept {
    // size_ never exceeds kBytes, so the subtraction cannot wrap.
    full_ = full_ || text.size() > kBytes - size_;
    if (!full_) {
        std::memcpy(bytes_ + size_, text.data(), text.size());
        size_ += text.size();
    }
}

void FixedText::Append(int number) noexcept {
    // The longest int, -2147483648, takes 11 characters.
    char digits[12];
    const auto end = std::to_chars(digits, digits + sizeof digits, number).ptr;
    Append(std::string_view(digits, static_cast<std::size_t>(end - digits)));
}

void FixedText::Put(const FillValue& value) noexcept {
    if (value.isText_) {
        Append(value.text_);
    } else {
        Append(value.number_);
    }
}

void FixedText::Fill(std::string_view pattern, std::initializer_list<FillValue> values) noexcept {
    // Pieces are cut by hand: substr could throw, and so would need the machinery.
    const FillValue* next = values.begin();
    const char* const end = pattern.data() + pattern.size();
    for (const char* at = pattern.data();;) {
        const char* blank = at;
        while (blank != end && !(blank[0] == '{' && blank + 1 != end && blank[1] == '}')) {
            ++blank;
        }
        Append(std::string_view(at, static_cast<std::size_t>(blank - at)));
        if (blank == end) {
            return;
        }
        if (next != values.end()) {
            Put(*next++);
        }
        // Only the pattern is scanned, so a "{}" inside a filled-in value stays as text.
        at = blank + 2;
    }
}

} // namespace records
