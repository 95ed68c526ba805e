/*
 * Walks the student through the packet in CurrentBuffer: for each command whether it is needed and
 * whether its unit is free, then the marking of an issued command and of the unit it occupies. At
 * the end comes the question whether the buffer's request can be withdrawn. The expected answers
 * are worked out from LabData before they are asked, and the model is changed before the student
 * repeats the change. ExpectedAnswer gathers the outcome of all commands for that last question,
 * while ExpectedIssue serves one command at a time.
 */
#include "BufferIssue.h"

#include "BitEdit.h"
#include "ClearArea.h"
#include "Cp866.h"
#include "Decimal.h"
#include "EnterWord.h"
#include "ErrorAccounting.h"
#include "LabDisplay.h"
#include "Widgets.h"
#include "YesNoQuestion.h"

#include <string_view>

namespace {

constexpr std::uint8_t kWork = 0x1F, kWorkValue = 0x1E;
constexpr std::uint8_t kUnits = 0x31, kUnitsText = 0x3F, kUnitsValue = 0x3E;
constexpr std::uint8_t kMessage = 0x5F, kMessageValue = 0x5E, kMessageHint = 0x5E;
constexpr std::uint8_t kHighlight = 0xDE, kNormal = 0x1E, kComma = 0x1F;
constexpr int kBoxRow = 16;
constexpr int kUnitRow = 5, kUnitBase = 45, kFieldRow = 7, kFieldBase = 50;
constexpr Int kNeedStep = 8, kPossibleStep = 9, kMarkStep = 10, kUnitStep = 11, kWithdrawStep = 12,
              kFieldStep = 13;

// A reference into PacketStore, so assigning to it changes the stored packet. The value is 1 while
// the command still has to be issued.
Int& PendingMark(LabData& d, int k) {
    return d.PacketStore[d.CurrentBuffer][field::kPending][k];
}

// Leaves CommandNo at the last command shown; IssueCommand sets it again before it asks about one.
void ShowAllCommands(Lab& lab, std::uint8_t attribute) {
    LabData& d = lab.d;
    for (int k = 1; k <= d.CommandCount; ++k) {
        d.CommandNo = static_cast<Int>(k);
        ShowCommand(lab, attribute);
    }
}

// AskYesNoUntilRight goes on until the student gives the expected answer, so ExpectedIssue can
// decide the way on. On a yes the command stays highlighted until AskPossibility restores its
// colour.
bool AskNeed(Lab& lab, int k) {
    LabData& d = lab.d;
    ShowCommand(lab, kHighlight);
    SetYesNo(d.ExpectedIssue, PendingMark(d, k) == 1);
    ClearArea(lab, 3, 4, 43, 8, kWork);
    lab.kit.PutText(5, 3, " Есть ли необходимость "_cp866, kWork);
    lab.kit.PutText(5, 26, "выдачи ПК-"_cp866, kWork);
    PutDecimal(lab.kit, 5, 36, k, kWorkValue);
    AskYesNoUntilRight(lab, 9, d.ExpectedIssue, kNeedStep);
    if (!IsYes(d.ExpectedIssue)) {
        ShowCommand(lab, kNormal);
        return false;
    }
    return true;
}

bool AskPossibility(Lab& lab, int k) {
    LabData& d = lab.d;
    d.CommandDevice = d.PacketStore[d.CurrentBuffer][field::kDevice][k];
    lab.kit.OpenFrame(45, 2, 79, 9, kUnits);
    lab.kit.PutText(3, 48, "В массиве состояний ПУУ"_cp866, kUnitsText);
    lab.kit.PutText(4, 54, "записана информация: "_cp866, kUnitsText);
    // MarkUnitBusy lets the student edit this copy, so it has to be taken before the unit is
    // marked.
    d.DeviceStateCopy = d.DeviceState;
    ShowBits(lab, kUnitRow, kUnitBase, d.DeviceStateCopy, d.DeviceCount, kUnitsValue);
    SetYesNo(d.ExpectedIssue, d.DeviceState[d.CommandDevice] == 1);
    lab.kit.PutText(7, 3, " Есть ли возможность"_cp866, kWork);
    lab.kit.PutText(7, 23, " выдачи ПК-"_cp866, kWork);
    PutDecimal(lab.kit, 7, 34, k, kWorkValue);
    AskYesNoUntilRight(lab, 9, d.ExpectedIssue, kPossibleStep);
    ShowCommand(lab, kNormal);
    ClearArea(lab, 3, 5, 43, 8, kWork);
    if (!IsYes(d.ExpectedIssue)) {
        // One needed command with a busy unit is enough, and no later command turns the answer
        // back to yes.
        SetYesNo(d.ExpectedAnswer, false); // this buffer keeps its request
        return false;
    }
    return true;
}

void MarkIssued(Lab& lab, int k) {
    LabData& d = lab.d;
    // Cleared before the question, so the number the student has to type is 0.
    PendingMark(d, k) = 0;
    lab.kit.OpenFrame(2, 11, 78, 14, kMessage);
    for (;;) {
        lab.kit.PutText(12, 7, "Для отметки о выдаче внести изменения,"_cp866, kMessage);
        lab.kit.PutText(12, 46, "в ПК-"_cp866, kMessage);
        PutDecimal(lab.kit, 12, 51, k, kMessageValue);
        lab.kit.PutText(12, 52, ":", kMessage);
        ShowCommand(lab, kNormal);
        ShowEnterWord(lab, d.PacketColumn + 11);
        d.DigitsTyped = 0;
        const Int typed = ReadNumber(lab.kit, kBoxRow + k, d.PacketColumn, 3, d.DigitsTyped);
        lab.kit.PutText(kBoxRow + k, d.PacketColumn + d.DigitsTyped, ",", kComma);
        if (typed == PendingMark(d, k)) {
            return;
        }
        ReportWrongAnswer(lab, kMarkStep);
    }
}

void PutArrowHint(Lab& lab) {
    // The two pieces meet inside a word: 39 characters from column 7 end at column 45, and the
    // second piece goes on at 46.
    lab.kit.PutText(13, 7, "После изменения дойдите до конца массив"_cp866, kMessageHint);
    lab.kit.PutText(13, 46, "а стрелочками"_cp866, kMessageHint);
}

void MarkUnitBusy(Lab& lab) {
    LabData& d = lab.d;
    // Later commands of the same packet see this too. If commands 1 and 2 are both needed and use
    // the same unit, issuing the first makes the second impossible, and the request has to stay.
    d.DeviceState[d.CommandDevice] = 0;
    ClearMessageArea(lab);
    for (;;) {
        lab.kit.PutText(12, 4, "Для отметки о занятии соответствующего "_cp866, kMessage);
        lab.kit.PutText(12, 43, "ПУУ внести изменения "_cp866, kMessage);
        lab.kit.PutText(12, 64, "в массив ПУУ: "_cp866, kMessage);
        PutArrowHint(lab);
        if (EditBitsMatchModel(lab, bit_source::kDeviceState, kUnitRow, kUnitBase, d.DeviceCount,
                               kUnitsValue)) {
            break;
        }
        ReportWrongAnswer(lab, kUnitStep);
    }
    ClearMessageArea(lab);
}

void IssueCommand(Lab& lab, int k) {
    lab.d.CommandNo = static_cast<Int>(k);
    // The order matters: a command already issued stops at the first question, so its unit is not
    // looked at and cannot hold the request back.
    if (AskNeed(lab, k) && AskPossibility(lab, k)) {
        MarkIssued(lab, k);
        MarkUnitBusy(lab);
    }
}

// " ? " follows the buffer number's last digit.
void AskWithdrawal(Lab& lab) {
    LabData& d = lab.d;
    const std::string number = DecimalText(d.CurrentBuffer);
    // Buffer 7 puts the question mark text at column 54, buffer 10 at column 55.
    AskYesNoUntilRight(lab, 14, d.ExpectedAnswer, kWithdrawStep, [&lab, &number] {
        lab.kit.PutText(12, 4, " Следует ли снять заявку на выдачу "_cp866, kMessage);
        lab.kit.PutText(12, 39, "команд из БПК-"_cp866, kMessage);
        lab.kit.PutText(12, 53, number, kMessageValue);
        lab.kit.PutText(12, 53 + static_cast<int>(number.size()), " ? ", kMessage);
    });
}

void WithdrawRequest(Lab& lab) {
    LabData& d = lab.d;
    lab.kit.PutText(6, 55, "Поле заявок: "_cp866, kUnitsText);
    d.RequestFieldCopy = d.RequestField;
    ShowBits(lab, kFieldRow, kFieldBase, d.RequestFieldCopy, kUnitsValue);
    // The copy above still shows the request; the student has to clear the same element to match.
    d.RequestField[d.CurrentBuffer] = 0;
    ClearMessageArea(lab);
    for (;;) {
        lab.kit.PutText(12, 4, " Внесите соответствующие изменения "_cp866, kMessage);
        lab.kit.PutText(12, 39, "в поле заявок: "_cp866, kMessage);
        PutArrowHint(lab);
        if (EditBitsMatchModel(lab, bit_source::kRequestField, kFieldRow, kFieldBase, kBufferCount,
                               kUnitsValue)) {
            break;
        }
        ReportWrongAnswer(lab, kFieldStep);
    }
    // Finds the requests that were pending in this buffer by its number and marks their packets as
    // done.
    for (int i = 1; i <= d.RequestCount; ++i) {
        if (d.PendingAtStart[i] == d.CurrentBuffer) {
            d.PacketPending[i] = 0;
        }
    }
}

} // namespace

void IssueFromBuffer(Lab& lab) {
    LabData& d = lab.d;
    lab.kit.PutText(3, 14, "**** ПРОСМОТР БПК-"_cp866, kWork);
    PutDecimal(lab.kit, 3, 32, d.CurrentBuffer, kWorkValue);
    lab.kit.PutText(3, 34, "****", kWork);
    // The loops and ShowAllCommands run to CommandCount, so it must be the length of this buffer's
    // packet, not of the one handled before.
    d.CommandCount = d.PacketLength[d.CurrentBuffer];
    // Starts as yes, so a packet whose commands are all issued, now or earlier, leads to
    // withdrawal.
    SetYesNo(d.ExpectedAnswer, true);
    for (int k = 1; k <= d.CommandCount; ++k) {
        IssueCommand(lab, k);
    }

    ClearMessageArea(lab);
    lab.kit.PutText(12, 4, " Проанализируйте информацию в БПК-"_cp866, kMessage);
    PutDecimal(lab.kit, 12, 38, d.CurrentBuffer, kMessageValue);
    lab.kit.PutText(12, 40, ": ", kMessage);
    // The packet takes the message colour while the student judges it and goes back to normal at
    // the end, whichever answer was right.
    ShowAllCommands(lab, kMessageValue);
    AskWithdrawal(lab);
    if (IsYes(d.ExpectedAnswer)) {
        WithdrawRequest(lab);
    }
    ShowAllCommands(lab, kNormal);
}
