/*
 * Plays an exercise with seeded random actions and checks after each one that the window and the
 * data still agree. play() keeps random line states queued, lets nextAction() choose an Action
 * from what is on screen, notes the state in Before, performs the action and hands both to
 * check(). The choices, the answers to Yes/No questions and the queued bits all come from one
 * engine, so a seed replays the same run only as long as the order of the draws stays the same.
 */
#include "inputlab/tests/support/TrainerTest.h"

#include <QLineEdit>
#include <QTableWidget>
#include <QTest>
#include <algorithm>
#include <functional>
#include <optional>
#include <random>

namespace {

constexpr unsigned seedCount = 20;
constexpr int actionsPerSeed = 2000;

// The rule of ui::toInteger written out again, so that the error box is judged against the
// rule rather than against the conversion under test.
bool isWholeNumber(const std::string& text) {
    // Empty text gives 0 and a lone sign gives 1. Both equal the size, so the next test refuses
    // both.
    const std::size_t digitsFrom = !text.empty() && (text[0] == '+' || text[0] == '-') ? 1 : 0;
    if (digitsFrom == text.size()) {
        return false;
    }
    long long magnitude = 0;
    for (std::size_t at = digitsFrom; at < text.size(); ++at) {
        if (text[at] < '0' || text[at] > '9') {
            return false;
        }
        // Capped at 2^32, above both limits, so that a long run of digits cannot overflow. Once
        // there, another digit gives at least ten times as much and is capped again.
        magnitude = std::min(magnitude * 10 + (text[at] - '0'), 1LL << 32);
    }
    // The negative range reaches one further: -2147483648 passes and 2147483648 does not. text[0]
    // exists, since empty text has returned above.
    return magnitude <= (text[0] == '-' ? 1LL << 31 : (1LL << 31) - 1);
}

// Digits, signs and blanks; letters that look like digits (Latin O, Cyrillic О and З); digits of
// other scripts; invisible, wide and format characters; a character outside the BMP.
const char* const characters[] = {"0", "1", "2", "5", "9", "+",      "-",      " ", "\u00a0",
                                  ".", ",", "e", "x", "O", "О",      "З",      "а", "Я",
                                  "ё", "'", "%", "s", "١", "\uff11", "\u200b", "😀", "\t"};

const char* const edgeNumbers[] = {"2147483647",
                                   "2147483648",
                                   "-2147483648",
                                   "-2147483649",
                                   "+2147483647",
                                   "4294967296",
                                   "99999999999999999999",
                                   "-0",
                                   "+0",
                                   "007",
                                   "+-5",
                                   "--5",
                                   "++5",
                                   "0x1F",
                                   "1e3",
                                   "1.0",
                                   "+",
                                   "-",
                                   " 5",
                                   "5 ",
                                   "%s",
                                   "'"};

// A step that is chosen but not yet done. perform runs after nextAction() has returned, so its
// lambda must capture texts and names by value.
struct Action {
    std::string what;
    std::function<void()> perform;
    // The text whose conversion the action must fail on, with the standard error box.
    std::optional<std::string> failingText = {};
    // No button is the window's default or cancel button.
    bool pressesNothing = false;
};

// Taken before each action: where its boxes begin, and what a key that presses nothing keeps.
struct Before {
    // An index into boxes.shown(): the boxes from here on belong to the action. It holds only
    // while nothing calls boxes.forget() in between.
    std::size_t boxes;
    Step step;
    float answerCount;
};

class RandomActionsTest : public TrainerTest, public ::testing::WithParamInterface<unsigned> {
protected:
    RandomActionsTest() : engine_(GetParam()) {
        // Right more often than not, so that the exercise gets on to its later states.
        boxes.setResponder([this](const std::string& question) {
            // Right in two draws of three, otherwise a coin toss that is right half the time: 2/3
            // + 1/3 · 1/2 = 5/6.
            return pick(3) != 0 ? diligent.rightYesNo(question) : pick(2) == 0;
        });
    }

    void play();

private:
    // engine() % count rather than a distribution, which differs between standard libraries.
    std::size_t pick(std::size_t count) { return engine_() % count; }
    std::string randomText();
    std::vector<QString> editsOnScreen() const;
    std::vector<std::string> oldStates() const;
    void keepRandomDrawsQueued();
    Action nextAction();
    Action typeInto(const QString& edit, const std::string& text);
    Action pressKeyIn(const QString& edit);
    Action click(const std::string& what, const QString& button,
                 std::optional<std::string> failingText);
    void check(const Action& action, const Before& before);

    std::mt19937 engine_;
    bool started_ = false;
    std::string startedName_;
    std::vector<std::string> startedOldStates_;
};

std::string RandomActionsTest::randomText() {
    std::string text;
    // Draws 5 to 9, half of them, go to default and mix the characters above. The others make an
    // empty text, blanks, a row of bits, a number from 0 to 12 or an edge number.
    switch (pick(10)) {
    case 0:
        return text;
    case 1:
        return std::string(1 + pick(3), ' ');
    case 2:
        // Looks like a row text.
        for (std::size_t length = 1 + pick(12); length > 0; --length) {
            text += pick(2) == 0 ? '0' : '1';
        }
        return text;
    case 3:
        return std::to_string(pick(13));
    case 4:
        return edgeNumbers[pick(std::size(edgeNumbers))];
    default: {
        // One of these texts in 40 has 100 to 399 characters, the others 1 to 12.
        const std::size_t length = pick(40) == 0 ? 100 + pick(300) : 1 + pick(12);
        for (std::size_t at = 0; at < length; ++at) {
            text += characters[pick(std::size(characters))];
        }
        return text;
    }
    }
}

// The boxes a student can type into now.
std::vector<QString> RandomActionsTest::editsOnScreen() const {
    std::vector<QString> names;
    for (const QLineEdit* edit : window()->findChildren<QLineEdit*>()) {
        if (edit->isVisible() && !edit->isReadOnly()) {
            names.push_back(edit->objectName());
        }
    }
    return names;
}

std::vector<std::string> RandomActionsTest::oldStates() const {
    std::vector<std::string> rows;
    for (int row = 0; row < student.grid("StringGrid1")->rowCount(); ++row) {
        rows.push_back(student.row("StringGrid1", row));
    }
    return rows;
}

// START draws at most 100 line states, a poll at most 10.
void RandomActionsTest::keepRandomDrawsQueued() {
    // Called before each action, so that the action starts with at least 100 draws waiting, enough
    // even for the largest START.
    if (random.unused() >= 100) {
        return;
    }
    std::string bits;
    for (int draw = 0; draw < 100; ++draw) {
        bits += pick(2) == 0 ? '0' : '1';
    }
    random.queueBits(bits);
}

Action RandomActionsTest::typeInto(const QString& edit, const std::string& text) {
    const std::string shown = text.size() <= 40 ? text : text.substr(0, 40) + "...";
    return {"type '" + shown + "' (" + std::to_string(text.size()) + " bytes) into " +
                edit.toStdString(),
            [this, edit, text] { student.type(edit, text); }};
}

Action RandomActionsTest::pressKeyIn(const QString& edit) {
    // Drawn here and not inside the lambda, so that the description names the key that will be
    // pressed.
    const bool enter = pick(2) == 0;
    return {std::string(enter ? "Enter" : "Esc") + " in " + edit.toStdString(),
            [this, edit, enter] {
                QTest::keyClick(student.control(edit), enter ? Qt::Key_Return : Qt::Key_Escape);
            },
            std::nullopt, true};
}

Action RandomActionsTest::click(const std::string& what, const QString& button,
                                std::optional<std::string> failingText) {
    return {what, [this, button] { student.click(button); }, std::move(failingText)};
}

Action RandomActionsTest::nextAction() {
    // With everything on offer, 0 to 3 type random text, 4 and 5 type the right answer, 6 to 9
    // press CONTINUE or START, 10 presses a key and 11 opens About. A kind with nothing to act on
    // falls through to a later branch: 4 without an answer box becomes CONTINUE or START. The
    // checks for empty edits also keep pick() from dividing by 0.
    const std::size_t kind = pick(12);
    const std::vector<QString> edits = editsOnScreen();
    if (kind < 4 && !edits.empty()) {
        return typeInto(edits[pick(edits.size())], randomText());
    }
    if (kind < 6 && !diligent.answerBox().isEmpty()) {
        return typeInto(diligent.answerBox(), diligent.rightAnswer());
    }
    if (kind < 10 && student.visible("Button3")) {
        // Only the free cell number is converted from a typed text.
        const std::string cell = student.text("Edit6");
        Action action{"CONTINUE in state " + std::to_string(static_cast<int>(data().step)),
                      [this] { diligent.press(); }};
        // Edit6 also takes the stability word, which is not converted, so the caption has to tell
        // the two questions apart.
        if (diligent.answerBox() == "Edit6" &&
            student.caption("Edit6") == "Номер свободной ячейки в БПЗ:" && !isWholeNumber(cell)) {
            action.failingText = cell;
        }
        return action;
    }
    if (kind < 10 && student.visible("Button1")) {
        // The row count is converted first; a failure there leaves the column count unread.
        const std::string rows = student.text("Edit1");
        const std::string columns = student.text("Edit2");
        std::optional<std::string> failing;
        if (!isWholeNumber(rows)) {
            failing = rows;
        } else if (!isWholeNumber(columns)) {
            failing = columns;
        }
        return click("START", "Button1", failing);
    }
    if (kind < 11 && !edits.empty()) {
        return pressKeyIn(edits[pick(edits.size())]);
    }
    return click("About", "Button4", std::nullopt);
}

void RandomActionsTest::check(const Action& action, const Before& before) {
    EXPECT_GE(data().step, Step::PollLine);
    EXPECT_LE(data().step, Step::JudgeSubscribers);
    EXPECT_LE(data().errorCount, data().answerCount);

    std::vector<ui::MessageBoxRequest> errorBoxes;
    for (std::size_t box = before.boxes; box < boxes.shown().size(); ++box) {
        if (boxes.shown()[box].request.kind == ui::BoxKind::Error) {
            errorBoxes.push_back(boxes.shown()[box].request);
        }
    }
    if (action.failingText) {
        // Fatal, because front() needs a box. It leaves only check(); play() then stops on
        // HasFailure().
        ASSERT_EQ(errorBoxes.size(), 1u);
        EXPECT_EQ(errorBoxes.front(),
                  errorBox("'" + *action.failingText + "' is not a valid integer value."));
    } else {
        EXPECT_EQ(errorBoxes, std::vector<ui::MessageBoxRequest>{});
    }
    if (action.pressesNothing) {
        EXPECT_EQ(boxes.shown().size(), before.boxes);
        EXPECT_EQ(data().step, before.step);
        EXPECT_EQ(data().answerCount, before.answerCount);
    }

    // A missing START button is the sign that the exercise has begun. The first check that finds
    // it gone keeps the name and the old states as the reference, and from then on no action may
    // change either. Until then the checks below are skipped.
    if (!started_ && !student.visible("Button1")) {
        started_ = true;
        startedName_ = data().studentName;
        startedOldStates_ = oldStates();
        EXPECT_EQ(startedName_, student.text("Edit10"));
    }
    if (started_) {
        EXPECT_EQ(data().studentName, startedName_);
        EXPECT_EQ(oldStates(), startedOldStates_);
        // The count is a float; by way of long long it prints as 3 and not as 3.000000.
        EXPECT_EQ(student.text("Label13"),
                  std::to_string(static_cast<long long>(data().errorCount)));
    }
}

void RandomActionsTest::play() {
    // Ends with the first failing action, so that the trace with its seed and index points at the
    // action that broke a rule.
    for (int index = 0; index < actionsPerSeed && !HasFailure(); ++index) {
        keepRandomDrawsQueued();
        const Action action = nextAction();
        SCOPED_TRACE(::testing::Message() << "replay with seed " << GetParam() << ", action "
                                          << index << ": " << action.what);
        // Taken after the action is chosen and before it is performed, so that check() compares
        // only across the action itself.
        const Before before{boxes.shown().size(), data().step, data().answerCount};
        action.perform();
        check(action, before);
    }
    if (HasFailure()) {
        return;
    }
    // Exit ends the run; before START only the close box can.
    if (student.visible("Button2")) {
        student.click("Button2");
    } else {
        form->close();
    }
    EXPECT_FALSE(window()->isVisible());
}

} // namespace

TEST_P(RandomActionsTest, LeaveTheExerciseConsistent) {
    play();
}

// Range leaves out its end, hence seedCount + 1 for the seeds 1 to 20.
INSTANTIATE_TEST_SUITE_P(Seeds, RandomActionsTest, ::testing::Range(1u, seedCount + 1),
                         [](const auto& info) { return "Seed" + std::to_string(info.param); });
