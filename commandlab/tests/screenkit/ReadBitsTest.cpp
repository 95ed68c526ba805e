/*
 * Checks ReadBits, which takes one bit at a caret and can step back to earlier elements by
 * lowering the caller's loopI. A table of key scripts covers the returned bit, the new loopI, the
 * row and the tone. A second test records the screen before each key to see where the caret
 * stands, and a third runs the loop a caller writes around the call, where a step back makes the
 * loop visit an element again. All of them share one row, with element i at column 2 * i + 20 and
 * at array index i - 1.
 */
#include "commandlab/cells/Cp866.h"
#include "commandlab/console/memory/MemoryConsole.h"
#include "commandlab/console/services/Keys.h"
#include "commandlab/screenkit/Widgets.h"
#include "commandlab/tests/support/CellText.h"

#include <array>
#include <gtest/gtest.h>

namespace commandlab {

namespace {

// Elements 1..6 stand at columns 2 * i + 20, as the program's edits place them.
constexpr int kRow = 15, kBase = 20, kFirst = 22, kLast = 32;
constexpr std::uint8_t kAttribute = 0x1F;
constexpr std::array<std::int16_t, 6> kShown = {1, 0, 1, 1, 0, 1};
// The same bits as kShown in text form, a blank between each two; both have to be changed
// together.
const std::string kShownRow = "1 0 1 1 0 1";

// Expected once per call, however many steps back were made before the bit.
const std::vector<SoundEvent> kTone = {{SoundEvent::Kind::Sound, 4000},
                                       {SoundEvent::Kind::Delay, 100},
                                       {SoundEvent::Kind::NoSound, 0}};

// One key script with the state before and after it; loopI is the element on entry, loopIAfter the
// one the bit belongs to.
struct BitsCase {
    const char* name;
    std::int16_t loopI;
    std::string keys;
    int bit;
    std::int16_t loopIAfter;
    std::string row; // columns kFirst..kLast after the call
};

// GoogleTest finds this by argument lookup, so it has to stay in the namespace of BitsCase.
// Without it a failure would print the raw bytes of the struct.
void PrintTo(const BitsCase& c, std::ostream* os) {
    *os << c.name;
}

class ReadBitsTest : public ::testing::TestWithParam<BitsCase> {};

TEST_P(ReadBitsTest, ReturnsBitMovesLoopIAndLeavesTheRow) {
    const BitsCase& c = GetParam();
    MemoryConsole console;
    ScreenKit kit(console);
    kit.DrawDesktop();
    kit.PutText(kRow, kFirst, kShownRow, kAttribute);
    console.AddKeys(c.keys);
    // A copy, because ReadBits changes its loopI argument and the case is const.
    std::int16_t loopI = c.loopI;

    // The column is worked out from loopI before the call changes it: element 4 starts at 2 * 4 +
    // 20 = 28.
    EXPECT_EQ(ReadBits(kit, kRow, 2 * loopI + kBase, 0, kAttribute, loopI, kShown), c.bit);
    EXPECT_EQ(console.KeysLeft(), 0u) << "the entry ended early";
    EXPECT_EQ(loopI, c.loopIAfter);
    // 32 - 22 + 1 = 11 cells: six bits and the five blanks between them.
    EXPECT_EQ(CellText(console.Screen(), kRow, kFirst, kLast - kFirst + 1), c.row);
    EXPECT_EQ(CellAttributes(console.Screen(), kRow, kFirst, kLast - kFirst + 1),
              Repeated(kAttribute, 11));
    EXPECT_EQ(console.Events(), kTone);
}

const std::string kBack(1, key::kBackspace), kEnter(1, key::kEnter);
const std::string kLeft = key::Extended(key::scan::kLeft),
                  kRight = key::Extended(key::scan::kRight);

// In TwoStepsBack, Backspace goes from element 4 to 3 and K to 2, where the typed 1 replaces the
// 0. M and the right arrow accept the bit already in the array, so the row stays as it was. At
// element 1 a step back does nothing.
INSTANTIATE_TEST_SUITE_P(
    Scripts, ReadBitsTest,
    ::testing::Values(
        BitsCase{"TypedBit", 1, "0", 0, 1, "0 0 1 1 0 1"},
        BitsCase{"NoStepBackFromTheFirst", 1, kBack + "K" + kLeft + "0", 0, 1, "0 0 1 1 0 1"},
        BitsCase{"BackspaceStepsBack", 4, kBack + "0", 0, 3, "1 0 0 1 0 1"},
        BitsCase{"LeftArrowStepsBack", 4, kLeft + "0", 0, 3, "1 0 0 1 0 1"},
        BitsCase{"CapitalKStepsBack", 4, "K0", 0, 3, "1 0 0 1 0 1"},
        BitsCase{"TwoStepsBack", 4, kBack + "K1", 1, 2, "1 1 1 1 0 1"},
        BitsCase{"CapitalMTakesTheShownBit", 2, "M", 0, 2, kShownRow},
        BitsCase{"RightArrowTakesTheShownBit", 3, kRight, 1, 3, kShownRow},
        BitsCase{"StepBackThenRight", 5, kBack + "M", 1, 4, kShownRow},
        BitsCase{"OtherKeysIgnored", 2, kEnter + "2a m" + key::Extended(key::scan::kF1) + "1", 1, 2,
                 "1 1 1 1 0 1"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ReadBitsCaret, CaretShowsTheBitOfLoopIAndFollowsTheStepBack) {
    MemoryConsole console;
    ScreenKit kit(console);
    // The row starts blank, so any digit seen later was put there by ReadBits from kShown.
    kit.PutText(kRow, kFirst, std::string(12, ' '), kAttribute);
    std::int16_t loopI = 4;
    std::vector<std::string> rows;
    std::vector<std::vector<std::uint8_t>> attributes;
    const std::string script = kBack + "0";
    std::size_t next = 0;
    console.SetRefill([&](MemoryConsole& c) {
        rows.push_back(CellText(c.Screen(), kRow, kFirst, kLast - kFirst + 1));
        attributes.push_back(CellAttributes(c.Screen(), kRow, kFirst, kLast - kFirst + 1));
        c.AddKeys(script.substr(next++, 1));
        return true;
    });
    EXPECT_EQ(ReadBits(kit, kRow, 2 * loopI + kBase, 0, kAttribute, loopI, kShown), 0);

    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0], "      1    ");
    auto caretOnFour = Repeated(kAttribute, 11);
    // Element 4 is at column 28, offset 28 - 22 = 6. The caret is the shown bit itself in 0x9E,
    // not a separate character.
    caretOnFour[6] = 0x9E;
    EXPECT_EQ(attributes[0], caretOnFour);
    // After the step back the caret is on element 3, offset 4, while element 4 keeps its digit and
    // gets the plain colour again.
    EXPECT_EQ(rows[1], "    1 1    ");
    auto caretOnThree = Repeated(kAttribute, 11);
    caretOnThree[4] = 0x9E;
    EXPECT_EQ(attributes[1], caretOnThree);
    EXPECT_EQ(CellText(console.Screen(), kRow, kFirst, kLast - kFirst + 1), "    0 1    ");
}

// The caller's loop: the bit goes to the index LoopI has after the call.
TEST(ReadBitsLoop, CallerStoresTheReenteredBitAtThePreviousElement) {
    MemoryConsole console;
    ScreenKit kit(console);
    std::array<std::int16_t, 4> edited = {1, 1, 1, 1};
    // Elements 1 and 2 get 0. At element 3 Backspace returns to 2 and the 1 is stored there; the
    // loop then goes on to 3 and 4, where M keeps their 1. Five calls fill four elements, giving
    // 0, 1, 1, 1.
    console.AddKeys("0"
                    "0" +
                    kBack +
                    "1"
                    "M"
                    "M");
    for (std::int16_t loopI = 1; loopI <= 4; ++loopI) {
        // The bit goes to a local first, so that loopI is read for the index only after the call
        // has moved it.
        const std::uint8_t bit =
            ReadBits(kit, kRow, 2 * loopI + kBase, 0, kAttribute, loopI, edited);
        edited[loopI - 1] = bit;
    }
    EXPECT_EQ(edited, (std::array<std::int16_t, 4>{0, 1, 1, 1}));
    EXPECT_EQ(console.KeysLeft(), 0u);
}

} // namespace

} // namespace commandlab
