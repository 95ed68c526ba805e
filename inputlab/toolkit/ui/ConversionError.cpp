/*
 * Quotes the rejected text; Form::showFailure adds the full stop later.
 */
#include "inputlab/toolkit/ui/ConversionError.h"

namespace ui {

ConversionError::ConversionError(const std::string& text)
    : std::runtime_error("'" + text + "' is not a valid integer value") {}

} // namespace ui
