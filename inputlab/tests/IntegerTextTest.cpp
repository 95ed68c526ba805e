/*
 * Checks ui::toInteger on texts it must convert and on texts it must refuse. The optional value of
 * a case chooses the path: a number is compared with the result, while an empty value requires a
 * ui::ConversionError whose message quotes the text.
 */
#include "inputlab/toolkit/ui/IntegerText.h"

#include "inputlab/toolkit/ui/ConversionError.h"

#include <gtest/gtest.h>
#include <optional>

namespace {

struct ConversionCase {
    const char* text;
    std::optional<int> value; // empty where the conversion must fail
};

void PrintTo(const ConversionCase& given, std::ostream* out) {
    *out << "'" << given.text << "'";
}

class IntegerTextTest : public ::testing::TestWithParam<ConversionCase> {};

} // namespace

TEST_P(IntegerTextTest, AcceptsOnlySignedDecimalWholeNumbers) {
    const ConversionCase& given = GetParam();
    if (given.value) {
        EXPECT_EQ(ui::toInteger(given.text), *given.value);
        return;
    }
    // Reaching ADD_FAILURE means that the text was converted. An exception of another type is not
    // caught here, and GoogleTest reports it as a failure too.
    try {
        ui::toInteger(given.text);
        ADD_FAILURE() << "converted";
    } catch (const ui::ConversionError& error) {
        EXPECT_EQ(error.what(), "'" + std::string(given.text) + "' is not a valid integer value");
    }
}

// The lowest int is written as -2147483647 - 1 because 2147483648 does not fit a 32-bit int, so
// the minus would be applied to a wider type.
INSTANTIATE_TEST_SUITE_P(Texts, IntegerTextTest,
                         ::testing::Values(ConversionCase{"5", 5}, ConversionCase{"-3", -3},
                                           ConversionCase{"+7", 7}, ConversionCase{"007", 7},
                                           ConversionCase{"2147483647", 2147483647},
                                           ConversionCase{"-2147483648", -2147483647 - 1},
                                           ConversionCase{"2147483648", {}}, ConversionCase{"", {}},
                                           ConversionCase{" ", {}}, ConversionCase{" 5", {}},
                                           ConversionCase{"5 ", {}}, ConversionCase{"abc", {}},
                                           ConversionCase{"1.0", {}}, ConversionCase{"0x10", {}},
                                           ConversionCase{"+", {}}, ConversionCase{"-", {}},
                                           ConversionCase{"+-5", {}}, ConversionCase{"٣", {}}));
