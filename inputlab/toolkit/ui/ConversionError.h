// The trainer's one failure: a text taken as a whole number that is not one. It leaves the
// button's handler, and its message is what the student reads in the standard error box.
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
