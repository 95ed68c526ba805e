#pragma once

#include <stdexcept>
#include <string>

namespace ui {

// A text that was to be a whole number but is not one.
class ConversionError : public std::runtime_error {
public:
    explicit ConversionError(const std::string& text);
};

} // namespace ui
