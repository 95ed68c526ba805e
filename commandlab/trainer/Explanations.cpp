/*
 * Builds the text a practice pop-up shows after a wrong answer. ExplainAnswer picks one function
 * by question number; it reads LabData, appends its reasoning through Line and closes with
 * AnswerLine. LabData is only read, so the moment of the call matters: the expected values must
 * already be stored, the copies must still hold the old bits, and Scratch must still hold what was
 * typed where a question quotes it. Lists and bit rows are put together in ShortText objects on
 * the stack.
 */
#include "commandlab/trainer/Explanations.h"

#include "commandlab/cells/Cp866.h"
#include "commandlab/trainer/LabDisplay.h"
#include "commandlab/trainer/LabTables.h"
#include "records/TextFill.h"

#include <charconv>
#include <span>
#include <string_view>

// Made in place, allocating nothing (see TextFill.h).
namespace commandlab {

namespace {

using Lines = records::FixedText;
using records::FillValue;

// The break goes before a line, not after it. The pop-up highlights whatever follows the last
// break as the answer, so a trailing break would leave it an empty row to highlight.
void Line(Lines& out, std::string_view pattern, std::initializer_list<FillValue> values) {
    if (!out.Empty()) {
        out.Append("\n");
    }
    out.Fill(pattern, values);
}

void AnswerLine(Lines& out, FillValue answer) {
    Line(out, "Правильный ответ: {}", {answer});
}

std::string_view YesNo(bool yes) {
    return yes ? "Да" : "Нет";
}

// A short text made on the stack: numbers with what stands between them.
class ShortText {
public:
    void Number(int value, std::string_view before = {}) {
        Put(before);
        size_ = static_cast<int>(std::to_chars(text_ + size_, text_ + kRoom, value).ptr - text_);
    }
    void Put(std::string_view text) {
        for (const char c : text) {
            if (size_ < kRoom) {
                text_[size_++] = c;
            }
        }
    }
    bool Empty() const { return size_ == 0; }
    // The view points into this object. A temporary such as Bits(...).View() lives until the end
    // of the whole Line call; a view of it kept in a variable would dangle.
    std::string_view View() const { return {text_, static_cast<std::size_t>(size_)}; }

private:
    static constexpr int kRoom = 64;
    char text_[kRoom];
    int size_ = 0;
};

// The digits of a 0/1 array as the screen shows them, a blank between two.
ShortText Bits(std::span<const std::int16_t> values, int length) {
    ShortText text;
    for (int i = 0; i < length; ++i) {
        text.Number(values[i], i == 0 ? "" : " ");
    }
    return text;
}

// The places 1..length of the array that hold a 1, as "2, 5"; how many in `count`.
ShortText Ones(std::span<const std::int16_t> values, int length, int& count) {
    ShortText text;
    count = 0;
    for (int i = 0; i < length; ++i) {
        if (values[i] == 1) {
            // Span positions count from 0 and places from 1: 0 1 0 0 1 gives "2, 5" and a count of
            // 2.
            text.Number(i + 1, count++ == 0 ? "" : ", ");
        }
    }
    return text;
}

std::string_view PlacesWord(int count) {
    return count == 1 ? "на месте" : "на местах";
}

std::string_view KindName(int kind) {
    return KindWords(kind);
}

ShortText FieldsText(const CommandTable& packet, int k) {
    ShortText text;
    for (int f = 1; f <= kCommandFields; ++f) {
        text.Number(packet[f][k], f == 1 ? "" : ",");
    }
    return text;
}

// The results printed are the stored SwitchA, SwitchB and LinkAB; only the formulas are spelled
// out here, so both must follow the same numbering from 1. Input 7 with NA = 4 gives A = (7-1) div
// 4 + 1 = 2; with MA = 3 and B = 1 the link is (2-1)·3 + 1 = 4.
void ExplainLink(const LabData& d, Lines& out) {
    const int k = d.CurrentKind, s = d.StepInput, o = d.StepOutput;
    const int a = d.SwitchA, b = d.SwitchB;
    const std::string_view subscriber = k == 3 || k == set_kind::kShkB ? "АК-Б" : "АК-А";
    Line(out, "{} {} включён в коммутатор звена А:", {subscriber, s});
    Line(out, "A = ({}-1) div NA + 1 = ({}-1) div {} + 1 = {}.", {subscriber, s, d.NA, a});
    Line(out, "{} {} включён в выход {}, он в коммутаторе звена В:", {KindName(k), d.SetNumber, o});
    Line(out, "B = (выход-1) div MB + 1 = ({}-1) div {} + 1 = {}.", {o, d.MB, b});
    Line(out, "ПЛ-АБ между ними: (A-1)·MA + B = ({}-1)·{} + {} = {}.", {a, d.MA, b, d.LinkAB});
    AnswerLine(out, d.LinkAB);
}

void ExplainFirstFree(const LabData& d, Lines& out) {
    Line(out, "Массив состояний БПК: {} (1 - свободен, 0 - занят).",
         {Bits(d.BufferState.Span(), kBufferCount).View()});
    Line(out, "Первая слева 1 стоит на месте {}: это первый свободный БПК.", {d.FirstFree});
    AnswerLine(out, d.FirstFree);
}

// An array edited in place, after the lines that say why one element changes: the array
// before and after, and the first place where the student's digits part from it.
void ExplainBitEdit(const LabData& d, std::span<const std::int16_t> copy,
                    std::span<const std::int16_t> model, int length, Lines& out) {
    const ShortText after = Bits(model, length);
    Line(out, "Было:  {}", {Bits(copy, length).View()});
    Line(out, "Стало: {}", {after.View()});
    // Scratch is read from index 1 and the model span from 0, so both mean the same place. Only
    // the first difference is named: with 1 0 0 expected and 1 1 0 typed, it is place 2, typed 1,
    // needed 0.
    for (int i = 1; i <= length; ++i) {
        if (d.Scratch[i] != model[i - 1]) {
            Line(out, "На месте {} введено {}, а нужно {}.", {i, d.Scratch[i], model[i - 1]});
            break;
        }
    }
    AnswerLine(out, after.View());
}

// BufferState must already have its 0 at CurrentBuffer, since it supplies the row after the change
// and BufferStateCopy the row before it.
void ExplainStateEdit(const LabData& d, Lines& out) {
    Line(out, "ППК записывается в БПК-{}, и он становится занят:", {d.CurrentBuffer});
    Line(out, "на месте {} 1 сменяется на 0, остальное не меняется.", {d.CurrentBuffer});
    ExplainBitEdit(d, d.BufferStateCopy.Span(), d.BufferState.Span(), kBufferCount, out);
}

// Steps for which StepHasCommands gives anything but 1 are left out; three remaining steps make
// 2·3 = 6. The product printed is the stored CommandCount, so the line adds up only while the
// packet is composed by the same rule.
void ExplainLength(const LabData& d, Lines& out) {
    ShortText forming;
    int formingSteps = 0;
    for (int step = 1; step <= d.StepCount; ++step) {
        if (StepHasCommands(step, d.CallStage) == 1) {
            forming.Number(step, formingSteps++ == 0 ? "" : ", ");
            forming.Put(" (");
            forming.Put(KindName(StepKind(step, d.CallStage)));
            forming.Put(")");
        }
    }
    Line(out, "ЭОВ {}: {} {}; ПК {} {}.",
         {d.CallStage, d.StepCount, ByCount(d.StepCount, "шаг", "шага", "шагов"),
          formingSteps == 1 ? "формирует шаг" : "формируют шаги", forming.View()});
    Line(out, "Каждый такой шаг даёт 2 ПК: коммутатору звена А и звена В.", {});
    Line(out, "Длина ППК = 2·{} = {}.", {formingSteps, d.CommandCount});
    AnswerLine(out, d.CommandCount);
}

// Command k of Packet, with how its fields follow from the step that composed it: the step
// whose stage-A or stage-B command has the same fields.
void DerivedCommand(const LabData& d, int k, Lines& out) {
    const ShortText fields = FieldsText(d.Packet, k);
    for (int step = 1; step <= d.StepCount; ++step) {
        if (StepHasCommands(step, d.CallStage) != 1) {
            continue;
        }
        const StepTrace& t = d.StepTraces[step];
        const std::int16_t operation = StepOperation(step, d.CallStage);
        // Y is the line's number within its own switch: input 7 on switch A = 2 with NA = 4 is 7 -
        // (2-1)·4 = 3. The output is reduced the same way with B and MB.
        const int ya = t.input - (t.switchA - 1) * d.NA;
        const int yb = t.output - (t.switchB - 1) * d.MB;
        // One test serves both stages, as they differ only in device, Y and X. Steps are tried in
        // order, and the first that fits is named.
        const auto is = [&](int device, int y, int x) {
            return d.Packet[field::kPending][k] == 1 &&
                   d.Packet[field::kOperation][k] == operation &&
                   d.Packet[field::kDevice][k] == device && d.Packet[field::kY][k] == y &&
                   d.Packet[field::kX][k] == x;
        };
        if (is(t.switchA, ya, t.switchB)) {
            Line(out,
                 "{} - шаг {} ({}), звено А: NПУУ = A = {}, Y = {}-({}-1)·{} = {}, X = B = {}.",
                 {fields.View(), step, KindName(t.kind), t.switchA, t.input, t.switchA, d.NA, ya,
                  t.switchB});
            return;
        }
        // Stage-B units are numbered after the KA units of stage A: with KA = 4, switch B = 2 is
        // unit 6. X names the switch at the other end of the link, so here it is A.
        if (is(d.KA + t.switchB, yb, t.switchA)) {
            Line(out,
                 "{} - шаг {} ({}), звено В: NПУУ = KA+B = {}+{} = {}, Y = {}-({}-1)·{} = {}, "
                 "X = A = {}.",
                 {fields.View(), step, KindName(t.kind), d.KA, t.switchB, d.KA + t.switchB,
                  t.output, t.switchB, d.MB, yb, t.switchA});
            return;
        }
    }
    Line(out, "{}.", {fields.View()});
}

// Places 1..Unmatched of Packet hold the commands still to be typed. As their order is free, the
// answer line gives just one possible answer, the first, which presumes that at least one is left.
void ExplainCommand(const LabData& d, Lines& out) {
    ShortText typed;
    for (int f = 1; f <= kCommandFields; ++f) {
        typed.Number(d.Scratch[f], f == 1 ? "" : ",");
    }
    Line(out, "Введено {}: такой ПК нет среди ещё не введённых.", {typed.View()});
    Line(out, "Не введены (ПВ 1, КО шага, затем NПУУ, Y, X коммутатора):", {});
    for (int k = 1; k <= d.Unmatched; ++k) {
        DerivedCommand(d, k, out);
    }
    Line(out, "ПК можно вводить в любом порядке.", {});
    AnswerLine(out, FieldsText(d.Packet, 1).View());
}

// RequestField already has its new 1 here. Question 13 explains the same pair of arrays with the
// change going the other way.
void ExplainFieldEdit(const LabData& d, Lines& out) {
    Line(out, "ППК в БПК-{} ждёт выдачи: в поле заявок на месте {}",
         {d.CurrentBuffer, d.CurrentBuffer});
    Line(out, "0 сменяется на 1, остальное не меняется.", {});
    ExplainBitEdit(d, d.RequestFieldCopy.Span(), d.RequestField.Span(), kBufferCount, out);
}

void ExplainPendingList(const LabData& d, Lines& out) {
    int count = 0;
    const ShortText places = Ones(d.RequestField.Span(), kBufferCount, count);
    Line(out, "Поле заявок: {}; 1 стоит {} {}.",
         {Bits(d.RequestField.Span(), kBufferCount).View(), PlacesWord(count), places.View()});
    Line(out, "Номера этих БПК вводятся слева направо, каждый через Enter.", {});
    for (int i = 1; i <= d.PendingCount; ++i) {
        if (d.Scratch[i] != d.PendingList[i]) {
            Line(out, "{}-м введено {}, а нужно {}.", {i, d.Scratch[i], d.PendingList[i]});
            break;
        }
    }
    AnswerLine(out, places.View());
}

void ExplainNeed(const LabData& d, Lines& out) {
    // The stored mark is still unchanged at this question: MarkIssued clears it only after both
    // yes/no questions about the command.
    const bool pending = d.PacketStore[d.CurrentBuffer][field::kPending][d.CommandNo] == 1;
    Line(out, "В ПК-{} БПК-{} ПВ = {}: {}",
         {d.CommandNo, d.CurrentBuffer, pending ? 1 : 0,
          pending ? "команда ещё не выдана, выдать её нужно."
                  : "команда уже выдана при прошлом запуске."});
    AnswerLine(out, YesNo(pending));
}

void ExplainPossibility(const LabData& d, Lines& out) {
    const int unit = d.CommandDevice;
    // All units are set free at a start, so a 0 here means that an earlier command of the same
    // start took the unit.
    const bool free = d.DeviceState[unit] == 1;
    Line(out, "ПК-{} БПК-{} адресована ПУУ {} (NПУУ = {}).",
         {d.CommandNo, d.CurrentBuffer, unit, unit});
    Line(out, "Массив состояний ПУУ: {}; на месте {} стоит {}:",
         {Bits(d.DeviceState.Span(), d.DeviceCount).View(), unit, free ? 1 : 0});
    Line(out,
         free ? "ПУУ свободен, выдать ПК можно."
              : "ПУУ уже занят в этом запуске, выдать ПК нельзя.",
         {});
    AnswerLine(out, YesNo(free));
}

void ExplainMark(const LabData& d, Lines& out) {
    Line(out, "ПК-{} БПК-{} выдана: в её поле ПВ 1 сменяется на 0,",
         {d.CommandNo, d.CurrentBuffer});
    Line(out, "чтобы при следующем запуске её не выдавать снова.", {});
    // The constant equals the mark MarkIssued stores before it asks.
    AnswerLine(out, 0);
}

// The row before the change is the copy AskPossibility made for this command; DeviceState already
// has the unit's 0.
void ExplainUnitEdit(const LabData& d, Lines& out) {
    Line(out, "ПК-{} БПК-{} выдана в ПУУ {}, до следующего запуска он занят:",
         {d.CommandNo, d.CurrentBuffer, d.CommandDevice});
    Line(out, "на месте {} 1 сменяется на 0, остальное не меняется.", {d.CommandDevice});
    ExplainBitEdit(d, d.DeviceStateCopy.Span(), d.DeviceState.Span(), d.DeviceCount, out);
}

void ExplainWithdrawal(const LabData& d, Lines& out) {
    ShortText waiting;
    int count = 0;
    for (int k = 1; k <= d.PacketLength[d.CurrentBuffer]; ++k) {
        if (d.PacketStore[d.CurrentBuffer][field::kPending][k] == 1) {
            waiting.Number(k, count++ == 0 ? "" : ", ");
        }
    }
    // The answer is worked out again from the marks, while the question uses ExpectedAnswer. They
    // agree because a command keeps its 1 just when its unit was busy, which is also when
    // AskPossibility sets the answer to no.
    if (count == 0) {
        Line(out, "У всех ПК БПК-{} ПВ = 0: все выданы, заявку снять следует.", {d.CurrentBuffer});
    } else {
        Line(out,
             count == 1 ? "ПК-{} БПК-{} не выдана (ПВ = 1): её ПУУ был занят."
                        : "ПК {} БПК-{} не выданы (ПВ = 1): их ПУУ были заняты.",
             {waiting.View(), d.CurrentBuffer});
        Line(out, "Заявка остаётся до следующего запуска.", {});
    }
    AnswerLine(out, YesNo(count == 0));
}

void ExplainIssueFieldEdit(const LabData& d, Lines& out) {
    Line(out, "Все ПК БПК-{} выданы, его заявка снимается:", {d.CurrentBuffer});
    Line(out, "на месте {} 1 сменяется на 0, остальное не меняется.", {d.CurrentBuffer});
    ExplainBitEdit(d, d.RequestFieldCopy.Span(), d.RequestField.Span(), kBufferCount, out);
}

void ExplainRestart(const LabData& d, Lines& out) {
    int count = 0;
    const ShortText places = Ones(d.RequestField.Span(), kBufferCount, count);
    if (count == 0) {
        Line(out, "В поле заявок не осталось ни одной 1: все ПК выданы, запуск не нужен.", {});
    } else {
        Line(out, "В поле заявок остались 1 {} {}: эти БПК ждут выдачи, нужен ещё запуск.",
             {PlacesWord(count), places.View()});
    }
    AnswerLine(out, YesNo(count != 0));
}

} // namespace

// The question numbers are shared with the callers of ReportWrongAnswer and with BandsOf, which
// places the pop-up, so renumbering has to reach them all. An unknown number appends nothing, and
// ShowExplanation then opens no pop-up.
void ExplainAnswer(const LabData& data, std::int16_t step, records::FixedText& out) {
    switch (step) {
    case 1:
        return ExplainLink(data, out);
    case 2:
        return ExplainFirstFree(data, out);
    case 3:
        return ExplainStateEdit(data, out);
    case 4:
        return ExplainLength(data, out);
    case 5:
        return ExplainCommand(data, out);
    case 6:
        return ExplainFieldEdit(data, out);
    case 7:
        return ExplainPendingList(data, out);
    case 8:
        return ExplainNeed(data, out);
    case 9:
        return ExplainPossibility(data, out);
    case 10:
        return ExplainMark(data, out);
    case 11:
        return ExplainUnitEdit(data, out);
    case 12:
        return ExplainWithdrawal(data, out);
    case 13:
        return ExplainIssueFieldEdit(data, out);
    case 14:
        return ExplainRestart(data, out);
    default:
        return;
    }
}

} // namespace commandlab
