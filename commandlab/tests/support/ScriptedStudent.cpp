/*
 * Plays a student at the memory console: whenever the console needs keys, Refill reads the
 * question off the screen, works out the right answer from the world and the request plans, and
 * may spoil it on purpose. Recognise names the question, Answer and its helpers build the keys,
 * and Slipped applies the chosen slip. The current request, its buffer, the device and the buffers
 * still to issue are remembered between questions, so later answers depend on the earlier
 * questions having been asked.
 */
#include "commandlab/tests/support/ScriptedStudent.h"

#include "commandlab/cells/Cp866.h"
#include "commandlab/console/services/Keys.h"
#include "commandlab/screenkit/Widgets.h"
#include "commandlab/tests/support/CellText.h"

#include <algorithm>
#include <optional>
#include <string>
#include <utility>

namespace commandlab {

namespace {

struct Cell {
    int row, column;
};

// Cells are scanned row by row from the top left and the first match wins. The attribute alone is
// not enough, as the number caret and the bit caret share it and differ in their character.
std::optional<Cell> FindCell(const TextScreen& s, bool (*fits)(std::uint8_t)) {
    for (int row = 1; row <= kScreenRows; ++row) {
        for (int column = 1; column <= kScreenColumns; ++column) {
            if (s.Attribute(row, column) == kCaretAttribute && fits(s.Character(row, column))) {
                return Cell{row, column};
            }
        }
    }
    return std::nullopt;
}

std::optional<Cell> NumberCaret(const TextScreen& s) {
    return FindCell(s, [](std::uint8_t c) { return c == 3; });
}

std::optional<Cell> BitCaret(const TextScreen& s) {
    return FindCell(s, [](std::uint8_t c) { return c == '0' || c == '1'; });
}

int NumberAt(const TextScreen& s, int row, int column) {
    int value = 0;
    for (; s.Character(row, column) >= '0' && s.Character(row, column) <= '9'; ++column) {
        value = value * 10 + (s.Character(row, column) - '0');
    }
    return value;
}

bool TextIs(const TextScreen& s, int row, int column, std::string_view text) {
    return CellText(s, row, column, static_cast<int>(text.size())) == text;
}

// The kind whose name starts at (row, column), four cells or the short ШК.
int KindAt(const TextScreen& s, int row, int column) {
    static const std::array<std::string_view, 8> names = {"",           " КПН"_cp866, " КСГ"_cp866,
                                                          " КПВ"_cp866, "ККПВ"_cp866, " КПЗ"_cp866,
                                                          "ШК-А"_cp866, "ШК-Б"_cp866};
    const std::string cells = CellText(s, row, column, 4);
    for (int kind = 1; kind <= 7; ++kind) {
        if (cells == names[kind]) {
            return kind;
        }
    }
    return cells.substr(0, 2) == "ШК"_cp866 ? 6 : 0;
}

// Elements stand in every second column: with base 53, element 1 is at column 55 and element 10 at
// 73. The result counts from 0, so element i is bits[i - 1].
std::vector<int> BitsAt(const TextScreen& s, int row, int base, int length) {
    std::vector<int> bits;
    for (int i = 1; i <= length; ++i) {
        bits.push_back(s.Character(row, base + 2 * i) == '1' ? 1 : 0);
    }
    return bits;
}

// The highlighted command row of a buffer box: its index and five fields.
std::pair<int, Fields> HighlightedCommand(const TextScreen& s) {
    for (int row = 17; row <= 24; ++row) {
        for (int column = 1; column <= kScreenColumns; ++column) {
            if (s.Attribute(row, column) == 0xDE) {
                Fields f{};
                for (int& value : f) {
                    value = NumberAt(s, row, column);
                    // A field takes its digits and one separator, so after 12 the next field
                    // starts 3 columns on. Leading zeros on the screen would break this, as the
                    // width is taken from the value.
                    column += static_cast<int>(std::to_string(value).size()) + 1;
                }
                return {row - 16, f};
            }
        }
    }
    return {0, {}};
}

std::string Choice(bool yes) {
    return yes ? YesKeys() : NoKeys();
}

std::string CommandKeys(const Fields& f) {
    std::string keys;
    for (const int value : f) {
        keys += Typed(value);
    }
    return keys;
}

int SetCountOf(const World& w, int kind) {
    int n = 0;
    while (n < 8 && w.setOutput[kind][n + 1] != 0) {
        ++n;
    }
    return n;
}

} // namespace

ScriptedStudent::ScriptedStudent(World world, std::vector<RequestPlan> requests)
    : world_(world), requests_(std::move(requests)) {}

void ScriptedStudent::Attach(MemoryConsole& console) {
    console.SetRefill([this](MemoryConsole& c) { return Refill(c); });
}

// Decides whether the answer at this step is to be wrong, and counts it. A slip set for this
// question goes first and leaves wrongAnswers untouched; otherwise wrongAnswers[5] = 2 spoils the
// next two answers at step 5 and then the right ones follow. Clearing the slip here keeps Slipped
// from spoiling the same answer again.
bool ScriptedStudent::Wrong(int step) {
    if (slip_ == Slip::Wrong) {
        slip_ = Slip::None;
        ++wrongGiven;
        return true;
    }
    auto it = wrongAnswers.find(step);
    if (it == wrongAnswers.end() || it->second == 0) {
        return false;
    }
    --it->second;
    ++wrongGiven;
    return true;
}

// The tests run in order and the first match wins, so a message is reported ahead of a question
// whose caret is still on the screen. The texts and positions must match the program's screens
// cell for cell.
std::optional<Question> ScriptedStudent::Recognise(const TextScreen& s) const {
    if (TextIs(s, 1, 5, " НЕПРАВИЛЪНО !"_cp866)) {
        return Question::Banner;
    }
    for (int row = 2; row <= kScreenRows; ++row) {
        if (CellText(s, row, 1, kScreenColumns).find(" ПОДСКАЗКА "_cp866) != std::string::npos) {
            return Question::Explanation;
        }
    }
    if (TextIs(s, 10, 23, " ОШИБОК НЕ БЫЛО !!! "_cp866) ||
        TextIs(s, 10, 23, " ЧИСЛО ОШИБОК- "_cp866)) {
        return Question::Verdict;
    }
    if (TextIs(s, 10, 21, "ВЫ НИЧЕГО НЕ ЗНАЕТЕ !!! ОСВОБОДИТЕ МЕСТО"_cp866)) {
        return Question::Failure;
    }
    if (TextIs(s, 15, 27, "НАЖМИТЕ < ENTER >"_cp866)) {
        return Question::FinalPrompt;
    }
    if (TextIs(s, 14, 35, " <PRESS ANY KEY> ") || TextIs(s, 13, 35, " <PRESS ANY KEY> ")) {
        return Question::Pause;
    }
    if (TextIs(s, 3, 4, "Нет нужных СК для этого ЭОВ"_cp866)) {
        return Question::StageRefused;
    }
    if (TextIs(s, 17, 37, "  OK  ") && s.Attribute(17, 37) == 0x2F) {
        return Question::Title;
    }
    if (TextIs(s, 10, 33, "< Да >"_cp866)) {
        if (TextIs(s, 8, 13, "Есть ли ошибка"_cp866)) {
            return Question::EntryMistake;
        }
        return TextIs(s, 7, 3, " Есть ли возможность"_cp866) ? Question::Possible : Question::Need;
    }
    if (TextIs(s, 15, 33, "< Да >"_cp866)) {
        return TextIs(s, 12, 4, " Следует ли"_cp866) ? Question::Withdraw : Question::Restart;
    }
    if (const auto caret = NumberCaret(s)) {
        const auto [row, column] = *caret;
        if (column == 43 && (row == 6 || row == 10 || row == 14 || row == 18)) {
            return Question::Structure;
        }
        // Questions asked at one fixed place.
        static const std::map<std::pair<int, int>, Question> fixed = {
            {{7, 50}, Question::SetCount},      {{7, 65}, Question::SetOutput},
            {{11, 40}, Question::RequestCount}, {{4, 39}, Question::RequestCell},
            {{4, 45}, Question::CallStage},     {{3, 25}, Question::CalledSubscriber},
            {{3, 19}, Question::SetNumber},     {{4, 42}, Question::Link},
            {{12, 40}, Question::FirstFree},
        };
        if (const auto it = fixed.find({row, column}); it != fixed.end()) {
            return it->second;
        }
        // Row 19 lies within the command rows tested below, so the length columns 10, 23, 36 and
        // so on must be tried first.
        if (row == 19 && (column - 10) % 13 == 0) {
            return Question::Length;
        }
        if (row == 8) {
            return Question::PendingList;
        }
        if (row >= 17 && row <= 24) {
            return TextIs(s, 12, 7, "Для отметки о выдаче"_cp866) ? Question::Mark
                                                                  : Question::Command;
        }
    }
    if (const auto caret = BitCaret(s)) {
        switch (caret->row) {
        case 3:
            return Question::StateEdit;
        case 4:
            return Question::FieldEdit;
        case 5:
            return Question::UnitEdit;
        case 7:
            return Question::IssueFieldEdit;
        }
    }
    return std::nullopt;
}

// Returning false adds no keys and ends the script. A stop at the pending list comes before the
// bookkeeping, so that screen is not added to asked or seen.
bool ScriptedStudent::Refill(MemoryConsole& console) {
    const TextScreen& s = console.Screen();
    const std::optional<Question> q = Recognise(s);
    if (!q) {
        if (onUnknownScreen) {
            onUnknownScreen(s);
        }
        return false;
    }
    if (*q == Question::PendingList && stopAtIssuing) {
        return false;
    }
    // Stays true once the message has been seen, so later set counts are answered truthfully even
    // after it leaves the screen.
    toldNoStage_ = toldNoStage_ || TextIs(s, 13, 14, "Ни для одного ЭОВ"_cp866);
    // The slip must be chosen before Answer, which uses it in Wrong and BitsAnswer, and the
    // question recorded before Slipped, which looks at the one asked before it.
    slip_ = chooseSlip ? chooseSlip(*q) : Slip::None;
    asked.push_back(*q);
    seen[*q].push_back(s);
    const std::string keys = Slipped(*q, Answer(s, *q));
    typed += keys;
    console.AddKeys(keys);
    return true;
}

namespace {

// How a question takes its keys, which decides what a slip can do to them. Spoiled CountedNumber
// answers add to wrongGiven, spoiled Number answers do not.
enum class Kind { Pause, CountedNumber, Number, Bits, Choice };

Kind KindOf(Question q) {
    switch (q) {
    case Question::Banner:
    case Question::Explanation:
    case Question::Verdict:
    case Question::Failure:
    case Question::FinalPrompt:
    case Question::Pause:
    case Question::Title:
    case Question::StageRefused:
        return Kind::Pause;
    case Question::Link:
    case Question::FirstFree:
    case Question::Length:
    case Question::Command:
    case Question::PendingList:
    case Question::Mark:
        return Kind::CountedNumber;
    case Question::StateEdit:
    case Question::FieldEdit:
    case Question::UnitEdit:
    case Question::IssueFieldEdit:
        return Kind::Bits;
    case Question::EntryMistake:
    case Question::Need:
    case Question::Possible:
    case Question::Withdraw:
    case Question::Restart:
        return Kind::Choice;
    default:
        return Kind::Number;
    }
}

// The digits the opening's and the request questions take before the tone.
int MaxDigits(Question q) {
    switch (q) {
    case Question::RequestCount:
        return 1;
    case Question::SetCount:
    case Question::SetOutput:
    case Question::CallStage:
        return 2;
    default:
        return 3;
    }
}

// A stage that needs a kind of which the world has no set, 0 when there is none.
int StageWithoutSets(const World& w) {
    for (int stage = 1; stage <= 6; ++stage) {
        for (const StepInfo& step : StageSteps(stage)) {
            // Kind 7 is counted through kind 6, since both sides have as many sets.
            if (SetCountOf(w, step.kind == 7 ? 6 : step.kind) == 0) {
                return stage;
            }
        }
    }
    return 0;
}

const std::string kLeftArrow = key::Extended(key::scan::kLeft);
const std::string kRightArrow = key::Extended(key::scan::kRight);

} // namespace

std::string ScriptedStudent::Slipped(Question q, std::string keys) {
    const Slip slip = std::exchange(slip_, Slip::None);
    switch (KindOf(q)) {
    // The last entry of asked is the current question, so the entry before it tells whether the
    // banner follows an edit of bits.
    case Kind::Pause: {
        // After the report, the scan code of an arrow would confirm the first element
        // of a repeated edit: the student does not do that by mistake.
        const bool beforeEdit = q == Question::Banner && asked.size() >= 2 &&
                                KindOf(asked[asked.size() - 2]) == Kind::Bits;
        return slip == Slip::ArrowKey && !beforeEdit ? kRightArrow : keys;
    }
    case Kind::Number:
        if (slip == Slip::Wrong || slip == Slip::ExtraDigits) {
            // For the stage question, a stage the world lacks sets for is preferred: it is a
            // proper number that fails for another reason. If there is no such stage, the
            // two-digit field gets 999.
            if (const int stage = StageWithoutSets(world_); q == Question::CallStage && stage) {
                return Typed(stage);
            }
            // One digit more than the field takes: out of every range, and the tone
            // ends the entry.
            return std::string(static_cast<std::size_t>(MaxDigits(q) + 1), '9');
        }
        break;
    case Kind::CountedNumber:
        if (slip == Slip::ExtraDigits) {
            ++wrongGiven;
            std::string longer;
            for (const char k : keys) {
                // The digits go in before each Enter, so 3 becomes 399. All five numbers of a
                // command are spoiled this way but counted as one wrong answer.
                longer += k == '\r' ? std::string("99\r") : std::string(1, k);
            }
            return longer;
        }
        break;
    case Kind::Choice:
        // Answer says no to this question without calling Wrong, so the slip is still pending and
        // is carried out here.
        if (q == Question::EntryMistake && slip == Slip::Wrong) {
            return YesKeys();
        }
        if (slip == Slip::Retyped) {
            return kRightArrow + kLeftArrow + kRightArrow + keys;
        }
        return slip == Slip::StrayKeys ? "xq" + keys : keys;
    case Kind::Bits:
        return keys; // BitsAnswer strays by itself
    }
    if (slip == Slip::Retyped) {
        return "9\b" + keys;
    }
    return slip == Slip::StrayKeys ? key::Extended(key::scan::kLeft) + "x\r" + keys : keys;
}

// Types a row of bits with element `change` set to `value`; when the answer is to be wrong, the
// row is typed back as shown. It serves the edit questions, which Recognise reports after finding
// a bit caret, so the caret is there to read.
std::string ScriptedStudent::BitsAnswer(const TextScreen& s, int row, int base, int length,
                                        int change, int value, int step) {
    const std::vector<int> shown = BitsAt(s, row, base, length);
    std::vector<int> bits = shown;
    if (!Wrong(step)) {
        bits.at(change - 1) = value;
    }
    // Typed from the element the caret stands on.
    const int first = (BitCaret(s)->column - base) / 2;
    std::string keys;
    // Typing starts at the caret: with base 53 and the caret at column 59, that is element 3.
    // Earlier elements stay as they show.
    for (int i = first; i <= length; ++i) {
        const bool unchanged = bits[i - 1] == shown[i - 1];
        keys +=
            slip_ == Slip::StrayKeys && unchanged ? kRightArrow : std::string(1, '0' + bits[i - 1]);
    }
    if (slip_ == Slip::StrayKeys) {
        return "\r" + keys;
    }
    // The first element typed, a step back to it, and the whole answer again.
    if (slip_ == Slip::Retyped && first < length) {
        // A typed bit moves the caret on, so the left arrow brings it back; on the last element
        // there is no next one to come back from.
        return std::string(1, '0' + bits[first - 1]) + kLeftArrow + keys;
    }
    return keys;
}

std::string ScriptedStudent::NumberAnswer(const TextScreen& s, Question q, int row, int column) {
    // Requests count from 1 on the screen and from 0 in the vector. request_ is set at
    // RequestCell, so that question must come before those that use the plan.
    auto plan = [this]() -> const RequestPlan& { return requests_.at(request_ - 1); };
    switch (q) {
    case Question::Structure: {
        const Network& n = world_.net;
        return Typed(row == 6 ? n.NA : row == 10 ? n.MA : row == 14 ? n.KA : n.MB);
    }
    case Question::SetCount:
        return Typed(noSetsAtFirst && !toldNoStage_ ? 0 : SetCountOf(world_, KindAt(s, 7, 44)));
    case Question::SetOutput:
        return Typed(world_.setOutput[KindAt(s, 7, 59)][NumberAt(s, 7, 55)]);
    case Question::RequestCount:
        return Typed(static_cast<int>(requests_.size()));
    case Question::RequestCell:
        request_ = NumberAt(s, 3, 23);
        return Typed(requests_.at(request_ - 1).inputA);
    case Question::CallStage:
        return Typed(plan().stage);
    case Question::CalledSubscriber:
        return Typed(plan().inputB);
    case Question::SetNumber:
        return Typed(plan().set[KindAt(s, 3, 12)]);
    case Question::Link: {
        const int link = LinkOf(world_, plan(), KindAt(s, 4, 35));
        return Typed(Wrong(1) ? link + 1 : link);
    }
    case Question::FirstFree: {
        const std::vector<int> bits = BitsAt(s, 3, 53, 10);
        const int first =
            static_cast<int>(std::find(bits.begin(), bits.end(), 1) - bits.begin()) + 1;
        // The wrong choice stays within 1 to 10 and differs from the right one: 3 becomes 4 and 10
        // becomes 1. It returns before the buffer is stored, so the later edits use the right
        // buffer.
        if (Wrong(2)) {
            return Typed(first % 10 + 1);
        }
        bufferOf_[request_] = first;
        return Typed(first);
    }
    case Question::Length: {
        const int length =
            static_cast<int>(CommandsOf(world_, requests_.at((column - 10) / 13)).size());
        return Typed(Wrong(4) ? length + 1 : length);
    }
    case Question::Command: {
        const std::vector<Fields> commands = CommandsOf(world_, requests_.at((column - 3) / 13));
        // The first row asks for the last command: with 4 commands, row 17 gives k = 1 and index
        // 3, and row 20 gives index 0.
        const int k = row - 16;
        // In reverse order of composition.
        return Wrong(5) ? CommandKeys({0, 0, 0, 0, 0})
                        : CommandKeys(commands.at(commands.size() - k));
    }
    case Question::PendingList: {
        const std::vector<int> field = BitsAt(s, 3, 15, 10);
        std::vector<int> list;
        for (int i = 1; i <= 10; ++i) {
            if (field[i - 1] == 1) {
                list.push_back(i);
            }
        }
        // Saved before the list is spoiled, since Withdraw and Restart work from the true list.
        remaining_ = {list.begin(), list.end()};
        if (Wrong(7)) {
            list.front() = list.front() == 1 ? 2 : 1;
        }
        std::string keys;
        for (const int b : list) {
            keys += Typed(b);
        }
        return keys;
    }
    case Question::Mark:
        return Typed(Wrong(10) ? 1 : 0);
    default:
        return "";
    }
}

std::string ScriptedStudent::Answer(const TextScreen& s, Question q) {
    switch (q) {
    case Question::Banner:
    case Question::Explanation:
        return dismissKey;
    case Question::Verdict:
    case Question::Failure:
    case Question::Pause:
    case Question::Title:
    case Question::StageRefused:
        return " ";
    case Question::FinalPrompt:
        return "\r";
    case Question::EntryMistake:
        return NoKeys();
    case Question::Need: {
        const bool right = HighlightedCommand(s).second[0] == 1;
        return Choice(Wrong(8) ? !right : right);
    }
    case Question::Possible: {
        // The third field is the device; its bit stands in row 5, so device 4 is read at column
        // 53.
        const int device = HighlightedCommand(s).second[2];
        const bool right = s.Character(5, 45 + 2 * device) == '1';
        if (Wrong(9)) {
            return Choice(!right);
        }
        // One device whose bit is not 1 blocks the buffer until Withdraw clears the flag, whatever
        // the later commands find. A wrong answer has already returned, so it changes neither the
        // flag nor the device.
        blocked_ = blocked_ || !right;
        device_ = device;
        return Choice(right);
    }
    case Question::Withdraw: {
        // Withdrawal is right when no device asked about was blocked. After a right answer the
        // flag is cleared for the next buffer, and a withdrawn buffer, read from row 3, leaves the
        // set.
        const bool right = !blocked_;
        if (Wrong(12)) {
            return Choice(!right);
        }
        blocked_ = false;
        if (right) {
            remaining_.erase(NumberAt(s, 3, 32));
        }
        return Choice(right);
    }
    case Question::Restart: {
        // With buffers 2 and 5 pending, withdrawing 2 leaves 5, so the answer is yes; it becomes
        // no once the set is empty.
        const bool right = !remaining_.empty();
        return Choice(Wrong(14) ? !right : right);
    }
    case Question::StateEdit:
        // The edits rely on earlier answers: the buffer from FirstFree is set to 0 here and to 1
        // in FieldEdit, and the device from Possible is set to 0 in UnitEdit.
        return BitsAnswer(s, 3, 53, 10, bufferOf_.at(request_), 0, 3);
    case Question::FieldEdit:
        return BitsAnswer(s, 4, 53, 10, bufferOf_.at(request_), 1, 6);
    case Question::UnitEdit:
        return BitsAnswer(s, 5, 45, world_.net.KA + world_.net.MA, device_, 0, 11);
    case Question::IssueFieldEdit:
        return BitsAnswer(s, 7, 50, 10, NumberAt(s, 3, 32), 0, 13);
    default: {
        const auto caret = NumberCaret(s);
        return caret ? NumberAnswer(s, q, caret->row, caret->column) : "";
    }
    }
}

} // namespace commandlab
