/*
 * Converts a whole text to an int or throws ConversionError with the text as given.
 */
#include "inputlab/toolkit/ui/IntegerText.h"

#include "inputlab/toolkit/ui/ConversionError.h"

#include <cctype>
#include <charconv>

namespace ui {

int toInteger(const std::string& text) {
    const char* first = text.data();
    const char* const last = text.data() + text.size();
    // from_chars takes a minus sign but no plus sign.
    if (text.size() > 1 && text[0] == '+' && std::isdigit(static_cast<unsigned char>(text[1]))) {
        ++first;
    }
    int value = 0;
    const auto [end, error] = std::from_chars(first, last, value);
    // Empty text and values outside int give an error; "12a" parses as 12 but stops before the
    // end.
    if (error != std::errc() || end != last) {
        throw ConversionError(text);
    }
    return value;
}

} // namespace ui
