/*
 * Checks what a press of START does with the two sizes and the name: which counts enter the
 * record, when the window changes from its input layout to the exercise layout, and how the grids
 * are sized and filled. A table of cases feeds one parameterized test, which makes the presses of
 * a case in turn and judges the state after the last one. Two further tests cover a name put into
 * the box by the program. A start draws one random bit for each cell, so the bits have to be
 * queued before the press that succeeds.
 */
#include "inputlab/tests/support/TrainerTest.h"

#include <QTableWidget>
#include <optional>

namespace {

struct StartPress {
    std::string rows;
    std::string columns;
    std::string name;
};

struct StartCase {
    const char* title;
    // Made in order on the same window, so that a later press can build on counts an earlier one
    // left in the record.
    std::vector<StartPress> presses;
    bool starts;
    int rowCount;    // kept in the record after the last press
    int columnCount; // kept in the record after the last press
    int rowHeight;
    int columnWidth;
    int bufferColumnWidth;
    // Set only where a size box holds no integer; a size out of range or a missing name is refused
    // without a box.
    std::optional<std::string> errorText;
    std::string rowBoxAfter; // the text of Edit1 when the window stays in its input layout
    std::string columnBoxAfter;
};

// Sizes from 2 to 10 are taken. A refused size leaves its own count alone while the other is still
// stored, as in RowsEleven, which ends with 0 and 4. Text that is no integer stops the press at
// once: a bad row box leaves the columns unread, a bad column box comes after the row count is
// stored. The expected sizes agree with 205 divided by the count and rounded down, the buffer
// having one column more: 3 by 4 gives 68, 51 and 205 / 5 = 41.
const StartCase startCases[] = {
    {"TenByTen", {{"10", "10", "Петров"}}, true, 10, 10, 20, 20, 18, {}, "", ""},
    {"TwoByTwo", {{"2", "2", "Петров"}}, true, 2, 2, 102, 102, 68, {}, "", ""},
    {"ThreeByFour", {{"3", "4", "Петров"}}, true, 3, 4, 68, 51, 41, {}, "", ""},
    {"RowsEleven", {{"11", "4", "Петров"}}, false, 0, 4, 0, 0, 0, {}, "", ""},
    {"RowsOne", {{"1", "4", "Петров"}}, false, 0, 4, 0, 0, 0, {}, "", ""},
    {"ColumnsEleven", {{"4", "11", "Петров"}}, false, 4, 0, 0, 0, 0, {}, "", ""},
    {"ColumnsZero", {{"4", "0", "Петров"}}, false, 4, 0, 0, 0, 0, {}, "", ""},
    {"ColumnsOne", {{"4", "1", "Петров"}}, false, 4, 0, 0, 0, 0, {}, "", ""},
    {"NoName", {{"4", "4", ""}}, false, 4, 4, 0, 0, 0, {}, "", ""},
    {"CountKeptFromEarlierPress",
     {{"5", "4", ""}, {"20", "4", "Петров"}},
     true,
     5,
     4,
     41,
     51,
     41,
     {},
     "",
     ""},
    {"LettersInRowBox",
     {{"abc", "4", "Петров"}},
     false,
     0,
     0,
     0,
     0,
     0,
     "'abc' is not a valid integer value.",
     "abc",
     "4"},
    {"EmptyRowBox",
     {{"", "4", "Петров"}},
     false,
     0,
     0,
     0,
     0,
     0,
     "'' is not a valid integer value.",
     "",
     "4"},
    {"BlankInColumnBoxAfterRowTaken",
     {{"5", " 4", "Петров"}},
     false,
     5,
     0,
     0,
     0,
     0,
     "' 4' is not a valid integer value.",
     "5",
     " 4"},
};

// GoogleTest finds this by the argument's namespace and prints the title in place of the raw bytes
// of the struct.
void PrintTo(const StartCase& given, std::ostream* out) {
    *out << given.title;
}

class StartCommandTest : public TrainerTest, public ::testing::WithParamInterface<StartCase> {};

const char* const inputLayout[] = {"Label1",  "Edit1",   "Label2", "Edit2",
                                   "Button1", "Label24", "Edit10"};
const char* const exerciseLayout[] = {
    "StringGrid1", "StringGrid2", "StringGrid3", "StringGrid4", "StringGrid5", "Label3",
    "Label4",      "Label5",      "Label6",      "Label7",      "Label20",     "Label21",
    "Label23",     "Edit9",       "Button2",     "Button3",     "GroupBox1"};
const char* const grids[] = {"StringGrid1", "StringGrid2", "StringGrid3", "StringGrid4",
                             "StringGrid5"};

} // namespace

TEST_P(StartCommandTest, ReadsSizeAndNameAndSwitchesLayout) {
    const StartCase& given = GetParam();
    std::string oldStates;
    for (const StartPress& press : given.presses) {
        student.type("Edit1", press.rows);
        student.type("Edit2", press.columns);
        student.type("Edit10", press.name);
        // Only a press that starts the exercise draws old states, so bits are queued for that one
        // alone. The address comparison picks out the last press even if two presses hold equal
        // texts.
        if (&press == &given.presses.back() && given.starts) {
            // Old states alternate so that a wrong cell order shows.
            for (int cell = 0; cell < given.rowCount * given.columnCount; ++cell) {
                // Every third cell is 1, counted along the rows: a 3 by 4 matrix reads 1001, 0010,
                // 0100.
                oldStates += cell % 3 == 0 ? '1' : '0';
            }
            random.queueBits(oldStates);
        }
        student.click("Button1");
    }

    EXPECT_EQ(data().rowCount, given.rowCount);
    EXPECT_EQ(data().columnCount, given.columnCount);
    if (given.errorText) {
        ASSERT_EQ(boxes.shown().size(), 1u);
        EXPECT_EQ(boxes.shown().front().request, errorBox(*given.errorText));
    } else {
        EXPECT_TRUE(boxes.shown().empty());
    }
    for (const char* name : inputLayout) {
        EXPECT_EQ(student.visible(name), !given.starts) << name;
    }
    for (const char* name : exerciseLayout) {
        EXPECT_EQ(student.visible(name), given.starts) << name;
    }
    // The group stays hidden after a start too; it first appears with a press of CONTINUE.
    EXPECT_FALSE(student.visible("GroupBox2"));
    if (!given.starts) {
        // A press refused for range or name empties both size boxes, a press stopped by an error
        // box leaves them as typed, and the name stays in either case.
        EXPECT_EQ(student.text("Edit1"), given.rowBoxAfter);
        EXPECT_EQ(student.text("Edit2"), given.columnBoxAfter);
        EXPECT_EQ(student.text("Edit10"), given.presses.back().name);
        return;
    }

    EXPECT_EQ(student.text("Label11"), std::to_string(given.rowCount));
    EXPECT_EQ(student.text("Label12"), std::to_string(given.columnCount));
    EXPECT_EQ(student.text("Label13"), "0");
    EXPECT_EQ(student.text("Label25"), given.presses.back().name);
    EXPECT_EQ(data().studentName, given.presses.back().name);
    for (const char* name : grids) {
        const QTableWidget* grid = student.grid(name);
        ASSERT_EQ(grid->rowCount(), given.rowCount) << name;
        for (int row = 0; row < given.rowCount; ++row) {
            EXPECT_EQ(grid->rowHeight(row), given.rowHeight) << name;
        }
        // The buffer grid needs one column more, for the line number in front of the change word.
        const bool buffer = std::string(name) == "StringGrid5";
        ASSERT_EQ(grid->columnCount(), given.columnCount + (buffer ? 1 : 0)) << name;
        for (int column = 0; column < grid->columnCount(); ++column) {
            EXPECT_EQ(grid->columnWidth(column),
                      buffer ? given.bufferColumnWidth : given.columnWidth)
                << name;
        }
        // A fresh grid must show neither a selected cell nor a current one.
        EXPECT_TRUE(grid->selectedItems().isEmpty()) << name;
        EXPECT_EQ(grid->currentItem(), nullptr) << name;
    }
    std::string shownStates;
    for (int row = 0; row < given.rowCount; ++row) {
        shownStates += student.row("StringGrid1", row);
    }
    EXPECT_EQ(shownStates, oldStates);
    // The case with two presses expects 1 as well, so a refused press does not reseed.
    EXPECT_EQ(random.reseeds(), 1);
}

INSTANTIATE_TEST_SUITE_P(Table, StartCommandTest, ::testing::ValuesIn(startCases),
                         [](const auto& info) { return std::string(info.param.title); });

// A name given to the program (--student) stands in the name box; START takes the name as the
// box holds it then, also after the student changed it.
TEST_F(TrainerTest, AGivenNameFillsTheNameBoxAndMayBeChanged) {
    form->fillInStudentName("Петров П., ЦСК-42");
    EXPECT_EQ(student.text("Edit10"), "Петров П., ЦСК-42");
    student.type("Edit10", "Петрова П., ЦСК-42");
    // The helper takes the name as an argument; handing it the box's own text keeps the changed
    // name from being replaced by the default one.
    start({"00", "00"}, student.text("Edit10"));
    EXPECT_EQ(data().studentName, "Петрова П., ЦСК-42");
}

TEST_F(TrainerTest, AGivenNameIsTakenAsItStands) {
    form->fillInStudentName("Петров П., ЦСК-42");
    // One bit for each cell of the 2 by 2 matrix. The boxes are filled by hand here, so that
    // nothing types into the name box.
    random.queueBits("0000");
    student.type("Edit1", "2");
    student.type("Edit2", "2");
    student.click("Button1");
    EXPECT_EQ(data().studentName, "Петров П., ЦСК-42");
    EXPECT_EQ(student.text("Label25"), "Петров П., ЦСК-42");
}
