/*
 * Checks ReadNumber, which reads a decimal number digit by digit with a caret behind the last
 * digit. An entry ends at Enter once there is a digit, or without Enter, and with a tone, when one
 * digit more than the maximum is typed. A table of key scripts covers the value, the cells left on
 * screen and the caller's digit counter; separate tests follow the caret from key to key and the
 * counter over several entries.
 */
#include "commandlab/cells/Cp866.h"
#include "commandlab/console/memory/MemoryConsole.h"
#include "commandlab/console/services/Keys.h"
#include "commandlab/screenkit/Widgets.h"
#include "commandlab/tests/support/CellText.h"

#include <gtest/gtest.h>

namespace commandlab {

namespace {

constexpr int kRow = 12, kColumn = 30;

// Expected only when the entry ended by the surplus digit; after Enter there must be no events at
// all.
const std::vector<SoundEvent> kTone = {{SoundEvent::Kind::Sound, 4000},
                                       {SoundEvent::Kind::Delay, 100},
                                       {SoundEvent::Kind::NoSound, 0}};

struct NumberCase {
    const char* name;
    // One digit above this number is still accepted and then ends the entry.
    int maxDigits;
    std::string keys;
    int value;
    // Net count: an erased digit is taken off again, so 1, 2, Backspace, 3 adds 2.
    int digitsAdded;
    // Ends in a blank, the cell where the caret last stood.
    std::string shown; // cells from kColumn after the call
    bool tone;
};

// Appends by length, so the 0 byte at the start of an extended key is kept.
std::string Keys(std::initializer_list<std::string> parts) {
    std::string keys;
    for (const auto& part : parts) {
        keys += part;
    }
    return keys;
}

void PrintTo(const NumberCase& c, std::ostream* os) {
    *os << c.name;
}

class ReadNumberTest : public ::testing::TestWithParam<NumberCase> {};

TEST_P(ReadNumberTest, ReturnsValueCountsDigitsAndLeavesTheDigits) {
    const NumberCase& c = GetParam();
    MemoryConsole console;
    ScreenKit kit(console);
    kit.DrawDesktop();
    console.AddKeys(c.keys);
    std::int16_t digitsTyped = 7; // kept from earlier entries, never reset

    EXPECT_EQ(ReadNumber(kit, kRow, kColumn, c.maxDigits, digitsTyped), c.value);
    EXPECT_EQ(console.KeysLeft(), 0u) << "the entry ended early";
    EXPECT_EQ(digitsTyped, 7 + c.digitsAdded);
    // Counts the trailing blank too, so the colour check below includes the cell left by the
    // caret: for "12 " these are columns 30 to 32.
    const int width = static_cast<int>(c.shown.size());
    EXPECT_EQ(CellText(console.Screen(), kRow, kColumn, kColumn + width - 1 - kColumn + 1),
              c.shown);
    EXPECT_EQ(CellAttributes(console.Screen(), kRow, kColumn, kColumn + width - 1 - kColumn + 1),
              Repeated(0x1E, width));
    // The field is not cleared beforehand: the cells around it keep the desktop.
    EXPECT_EQ(console.Screen().Attribute(kRow, kColumn - 1), 0x71);
    // 0x71 is the desktop colour; finding it here shows that the field took no more than the
    // digits and one cell.
    EXPECT_EQ(console.Screen().Attribute(kRow, kColumn + width), 0x71);
    EXPECT_EQ(console.Events(), c.tone ? kTone : std::vector<SoundEvent>{});
}

const std::string kEnter(1, key::kEnter), kBack(1, key::kBackspace);

// The surplus digit is part of the result: with a maximum of 1, "12" gives 12.
// ErasingWithinOverflowRule shows that the limit looks at the digits in the field and not at the
// keys typed: after 1 and Backspace the field is empty, 2 fits, and only 3 goes over, giving 23.
// Enter is ignored as long as the field is empty, even if digits were typed and erased before.
INSTANTIATE_TEST_SUITE_P(
    Scripts, ReadNumberTest,
    ::testing::Values(
        NumberCase{"OneDigitAndEnter", 1, Keys({"5", kEnter}), 5, 1, "5 ", false},
        NumberCase{"OneDigitMoreEndsAtOnce", 1, "12", 12, 2, "12 ", true},
        NumberCase{"BackspaceErasesADigit", 3, Keys({"12", kBack, "3", kEnter}), 13, 2, "13 ",
                   false},
        NumberCase{"EnterOnEmptyFieldIgnored", 2, Keys({kEnter, kEnter, "7", kEnter}), 7, 1, "7 ",
                   false},
        NumberCase{"EnterAfterErasingAllIgnored", 2, Keys({"4", kBack, kEnter, "9", kEnter}), 9, 1,
                   "9 ", false},
        NumberCase{"BackspaceOnEmptyFieldIgnored", 2, Keys({kBack, kBack, "3", kEnter}), 3, 1, "3 ",
                   false},
        NumberCase{"LettersAndOtherKeysIgnored", 2,
                   Keys({"a", "Z", " ", std::string(1, key::kEscape), "6", "-", kEnter}), 6, 1,
                   "6 ", false},
        // The 0 of an extended key matches nothing; its scan code is an ignored letter.
        NumberCase{
            "ArrowsIgnored", 2,
            Keys({key::Extended(key::scan::kLeft), "4", key::Extended(key::scan::kRight), kEnter}),
            4, 1, "4 ", false},
        NumberCase{"ThreeDigitsAndEnter", 3, Keys({"1", "0", "7", kEnter}), 107, 3, "107 ", false},
        NumberCase{"FourthDigitEndsWithTone", 3, "9999", 9999, 4, "9999 ", true},
        NumberCase{"ZeroIsAValue", 1, Keys({"0", kEnter}), 0, 1, "0 ", false},
        NumberCase{"LeadingZerosKeptOnScreen", 3, Keys({"0", "0", "5", kEnter}), 5, 3, "005 ",
                   false},
        NumberCase{"ErasingWithinOverflowRule", 1, Keys({"1", kBack, "2", "3"}), 23, 2, "23 ",
                   true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ReadNumberCaret, CaretIsAHeartInBlinkingYellowOnBlue) {
    MemoryConsole console;
    ScreenKit kit(console);
    kit.DrawDesktop();
    std::vector<std::pair<std::uint8_t, std::uint8_t>> caret;
    int step = 0;
    const std::string script = "1" + std::string(1, key::kBackspace) + "2" + kEnter;
    console.SetRefill([&](MemoryConsole& c) {
        // The caret stands behind the digits entered so far. Before the four keys 1, Backspace, 2
        // and Enter the field holds 0, 1, 0 and 1 digits, hence one column further right at steps
        // 1 and 3.
        const int p = kColumn + (step == 1 ? 1 : step == 3 ? 1 : 0);
        // The position is read before the key is handed over, while the call is still waiting with
        // its caret drawn.
        caret.emplace_back(c.Screen().Character(kRow, p), c.Screen().Attribute(kRow, p));
        c.AddKeys(script.substr(static_cast<std::size_t>(step++), 1));
        return true;
    });
    std::int16_t digitsTyped = 0;
    EXPECT_EQ(ReadNumber(kit, kRow, kColumn, 2, digitsTyped), 2);
    ASSERT_EQ(caret.size(), 4u);
    for (const auto& [character, attribute] : caret) {
        // Character 3 is the heart in the PC character sets.
        EXPECT_EQ(character, 3);
        EXPECT_EQ(attribute, 0x9E);
    }
    // The caret is gone after the entry, the erased cell is blank.
    EXPECT_EQ(CellText(console.Screen(), kRow, kColumn, kColumn + 1 - kColumn + 1), "2 ");
}

TEST(ReadNumberCounter, DigitsTypedAddsUpOverSeveralEntries) {
    MemoryConsole console;
    ScreenKit kit(console);
    // All three entries are queued at once, so each call must take its own keys and no more. Two
    // digits do not exceed the maximum of 2, which is why "12" still needs its Enter.
    console.AddKeys("12\r"
                    "3\r"
                    "45\b\r");
    std::int16_t digitsTyped = 0;
    EXPECT_EQ(ReadNumber(kit, 3, 3, 2, digitsTyped), 12);
    EXPECT_EQ(ReadNumber(kit, 4, 3, 2, digitsTyped), 3);
    EXPECT_EQ(ReadNumber(kit, 5, 3, 2, digitsTyped), 4);
    // 2 + 1 + 1: the third entry types two digits and erases one.
    EXPECT_EQ(digitsTyped, 4);
}

} // namespace

} // namespace commandlab
