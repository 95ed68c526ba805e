/*
 * Runs AskYesNo on a console held in memory: keys are queued beforehand, and the answer, the
 * screen, the window and the cursor are compared afterwards. The fixture first draws a busy screen
 * and sets an unusual window, cursor and colour, so that anything not put back is noticed. Since
 * the box is gone when the call returns, its look is captured from a refill callback that runs
 * while the call waits for a key. The last test asks the question inside an open popup, where two
 * layers of saved screen have to stay apart.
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

// The first label stands for 'y' and the second for 'n'. Their lengths, 6 and 7 cells, fix the
// ranges in the drawing test.
const std::array<std::string_view, 2> kLabels = {"< Да >"_cp866, "< Нет >"_cp866};
const std::string kEnter(1, key::kEnter);
// An arrow arrives as a 0 followed by its scan code, and those codes are the letters K (left) and
// M (right). That is why the scripts can use plain capitals as well.
const std::string kLeft = key::Extended(key::scan::kLeft),
                  kRight = key::Extended(key::scan::kRight);

class AskYesNoTest : public ::testing::Test {
protected:
    void SetUp() override {
        kit.DrawDesktop();
        kit.OpenFrame(10, 4, 70, 20, 0x1F);
        kit.PutText(6, 12, "Есть ли ошибка при вводе информации: "_cp866, 0x1E);
        console.Window(3, 2, 78, 23);
        console.GotoXY(40, 5);
        console.TextAttr = 0x4E;
    }

    // Declared before kit, which is constructed from it; members are initialised in order of
    // declaration.
    MemoryConsole console;
    ScreenKit kit{console};
};

TEST_F(AskYesNoTest, ReturnsTheChoiceAndLeavesScreenWindowAndCursorAsFound) {
    // The choice stops at both ends instead of wrapping round: in "MMK" the second M stays on the
    // second label and K goes back to the first, giving 'y', where wrapping would give 'n'. The
    // last case shows that digits, spaces, small k and m, Escape and F1 leave the choice alone.
    const struct {
        std::string keys;
        char answer;
    } cases[] = {
        {kEnter, 'y'},
        {"M" + kEnter, 'n'},
        {"MMK" + kEnter, 'y'},
        {"K" + kEnter, 'y'},
        {kRight + kEnter, 'n'},
        {kRight + kRight + kLeft + kEnter, 'y'},
        {"MKM" + kEnter, 'n'},
        {"M"
         "1 km\x1b" +
             key::Extended(key::scan::kF1) + kEnter,
         'n'},
    };
    for (const auto& c : cases) {
        const ScreenBytes before = console.Screen().Bytes();
        console.AddKeys(c.keys);
        EXPECT_EQ(AskYesNo(kit, 25, 9, 54, 11, kLabels), c.answer) << c.keys;
        // Nothing left over means that the call ended at Enter and not at an earlier key.
        EXPECT_EQ(console.KeysLeft(), 0u) << c.keys;
        EXPECT_EQ(console.Screen().Bytes(), before) << c.keys;
        // WindMin and WindMax hold the zero-based row in the high byte and the column in the low
        // one, so Window(3, 2, 78, 23) reads back as row 1, column 2 and row 22, column 77.
        EXPECT_EQ(console.WindMin(), (1 << 8) | 2);
        EXPECT_EQ(console.WindMax(), (22 << 8) | 77);
        EXPECT_EQ(console.WhereX(), 40);
        EXPECT_EQ(console.WhereY(), 5);
        EXPECT_EQ(console.TextAttr, 0x4E);
    }
    EXPECT_TRUE(console.Events().empty());
}

TEST_F(AskYesNoTest, DrawsItsBoxAndMarksTheCurrentChoice) {
    struct Seen {
        std::string frameTop, choices;
        std::vector<std::uint8_t> attributes;
    };
    std::vector<Seen> seen;
    const std::string script = "MK" + kEnter;
    std::size_t next = 0;
    // One key is handed over per call, after the screen has been recorded, so each entry of seen
    // shows the box as it was before that key took effect.
    console.SetRefill([&](MemoryConsole& c) {
        seen.push_back({CellText(c.Screen(), 14, 25, 30), CellText(c.Screen(), 15, 25, 30),
                        CellAttributes(c.Screen(), 15, 25, 30)});
        c.AddKeys(script.substr(next++, 1));
        return true;
    });
    EXPECT_EQ(AskYesNo(kit, 25, 14, 54, 16, kLabels), 'y');

    ASSERT_EQ(seen.size(), 3u);
    EXPECT_EQ(seen[0].frameTop, "╔═[■]════════════════════════╗"_cp866);
    const std::string edge{"║"_cp866};
    // Edge 1, blanks 7, labels with their gap 15, blanks 6 and edge 1 make the 30 cells from
    // column 25 to 54.
    EXPECT_EQ(seen[0].choices, edge + std::string(7, ' ') + std::string("< Да >  < Нет >"_cp866) +
                                   std::string(6, ' ') + edge);
    // Offsets count from column 25: the first label covers 8 to 13, the second 16 to 22. The
    // current choice has 0x7E, the other 0x0E.
    auto firstChosen = Repeated(0x0F, 30);
    std::fill(firstChosen.begin() + 8, firstChosen.begin() + 14, 0x7E);
    std::fill(firstChosen.begin() + 16, firstChosen.begin() + 23, 0x0E);
    auto secondChosen = firstChosen;
    std::fill(secondChosen.begin() + 8, secondChosen.begin() + 14, 0x0E);
    std::fill(secondChosen.begin() + 16, secondChosen.begin() + 23, 0x7E);
    EXPECT_EQ(seen[0].attributes, firstChosen);
    EXPECT_EQ(seen[1].attributes, secondChosen);
    EXPECT_EQ(seen[2].attributes, firstChosen);
}

TEST_F(AskYesNoTest, WorksInsideAnOpenPopupAndLeavesItIntact) {
    const ScreenBytes beforePopup = console.Screen().Bytes();
    kit.OpenPopup(15, 5, 65, 18);
    kit.PutText(7, 17, "Введите ПК-1"_cp866, 0x5E);
    // Differs from the cursor set in SetUp, so the restore by AskYesNo and the later one by
    // ClosePopup can be told apart.
    console.GotoXY(5, 6);
    const ScreenBytes inPopup = console.Screen().Bytes();

    console.AddKeys("M" + kEnter);
    EXPECT_EQ(AskYesNo(kit, 25, 9, 54, 11, kLabels), 'n');
    EXPECT_EQ(console.Screen().Bytes(), inPopup);
    EXPECT_EQ(console.WhereX(), 5);
    EXPECT_EQ(console.WhereY(), 6);
    // The question must not use up the popup's saved screen, or the ClosePopup below could not
    // bring back what lay under the popup.
    EXPECT_TRUE(kit.PopupOpen());

    kit.ClosePopup();
    EXPECT_EQ(console.Screen().Bytes(), beforePopup);
    EXPECT_EQ(console.WindMin(), (1 << 8) | 2);
    EXPECT_EQ(console.WhereX(), 40);
    EXPECT_EQ(console.WhereY(), 5);
}

} // namespace

} // namespace commandlab
