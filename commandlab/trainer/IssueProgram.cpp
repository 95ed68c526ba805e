/*
 * Plays the issuing of stored packets as a series of starts, each going buffer by buffer and
 * command by command. The selection travels in LabData: CurrentBuffer, CommandNo and PacketColumn
 * are set before the steps that draw or ask about them. The expected value is stored before each
 * question, and the student's input is compared with it. A command goes out only when its mark is
 * 1 and its unit is free; one that must wait keeps its buffer's request for the next start.
 */
#include "commandlab/trainer/IssueProgram.h"

#include "commandlab/cells/Cp866.h"
#include "commandlab/screenkit/Widgets.h"
#include "commandlab/trainer/ErrorAccounting.h"
#include "commandlab/trainer/LabDisplay.h"
#include "commandlab/trainer/Questions.h"

#include <string>
#include <string_view>

namespace commandlab {

namespace {

using colour::kPrompt;
using colour::kValue;
constexpr std::uint8_t kMessage = colour::kPopup, kMessageValue = colour::kPopupValue;
constexpr std::uint8_t kUnits = 0x31, kUnitsText = 0x3F, kUnitsValue = 0x3E;
constexpr std::uint8_t kHighlight = 0xDE, kComma = 0x1F;
// The unit states and the request field in the units frame, element i at base + 2i.
constexpr int kUnitRow = 5, kUnitBase = 45, kFieldRow = 7, kFieldBase = 50;
// These numbers also select the explanation of a wrong answer, so a changed one would bring up the
// text of another question.
constexpr std::int16_t kListStep = 7, kNeedStep = 8, kPossibleStep = 9, kMarkStep = 10,
                       kUnitStep = 11, kWithdrawStep = 12, kFieldStep = 13, kRestartStep = 14;

// The reference leads into the stored packet, so a 0 written through it is still there at the next
// start and the command is not issued twice.
std::int16_t& PendingMark(LabData& data, int k) {
    return data.PacketStore[data.CurrentBuffer][field::kPending][k];
}

void ShowAllCommands(Lab& lab, std::uint8_t attribute) {
    LabData& data = lab.data;
    for (int k = 1; k <= data.CommandCount; ++k) {
        data.CommandNo = static_cast<std::int16_t>(k);
        ShowCommand(lab, attribute);
    }
}

// After a yes the command stays highlighted for the next question, and AskPossibility restores its
// colour; after a no it is restored here.
bool AskNeed(Lab& lab, int k) {
    LabData& data = lab.data;
    ShowCommand(lab, kHighlight);
    SetYesNo(data.ExpectedIssue, PendingMark(data, k) == 1);
    ClearArea(lab, 3, 4, 43, 8, kPrompt);
    lab.kit.PutText(5, 3, " Есть ли необходимость "_cp866, kPrompt);
    lab.kit.PutText(5, 26, "выдачи ПК-"_cp866, kPrompt);
    PutDecimal(lab.kit, 5, 36, k, kValue);
    AskYesNoUntilRight(lab, 9, data.ExpectedIssue, kNeedStep);
    if (!IsYes(data.ExpectedIssue)) {
        ShowCommand(lab, kValue);
        return false;
    }
    return true;
}

bool AskPossibility(Lab& lab, int k) {
    LabData& data = lab.data;
    data.CommandDevice = data.PacketStore[data.CurrentBuffer][field::kDevice][k];
    lab.kit.OpenFrame(45, 2, 79, 9, kUnits);
    lab.kit.PutText(3, 48, "В массиве состояний ПУУ"_cp866, kUnitsText);
    lab.kit.PutText(4, 54, "записана информация: "_cp866, kUnitsText);
    // The copy has to be made here: MarkUnitBusy changes DeviceState later without copying it, and
    // its explanation shows this copy as the row before the change.
    data.DeviceStateCopy = data.DeviceState;
    ShowBits(lab, kUnitRow, kUnitBase, data.DeviceStateCopy, data.DeviceCount, kUnitsValue);
    SetYesNo(data.ExpectedIssue, data.DeviceState[data.CommandDevice] == 1);
    lab.kit.PutText(7, 3, " Есть ли возможность"_cp866, kPrompt);
    lab.kit.PutText(7, 23, " выдачи ПК-"_cp866, kPrompt);
    PutDecimal(lab.kit, 7, 34, k, kValue);
    AskYesNoUntilRight(lab, 9, data.ExpectedIssue, kPossibleStep);
    ShowCommand(lab, kValue);
    ClearArea(lab, 3, 5, 43, 8, kPrompt);
    if (!IsYes(data.ExpectedIssue)) {
        // IssueFromBuffer starts from yes and nothing in its command loop sets yes again, so a
        // single waiting command is enough to keep the request.
        SetYesNo(data.ExpectedAnswer, false); // this buffer keeps its request
        return false;
    }
    return true;
}

void MarkIssued(Lab& lab, int k) {
    LabData& data = lab.data;
    // Cleared before the question, because the typed number is compared with this very mark: only
    // 0 is right.
    PendingMark(data, k) = 0;
    lab.kit.OpenFrame(2, 11, 78, 14, kMessage);
    AskUntilRight(lab, kMarkStep, [&] {
        lab.kit.PutText(12, 7, "Для отметки о выдаче внести изменения,"_cp866, kMessage);
        lab.kit.PutText(12, 46, "в ПК-"_cp866, kMessage);
        PutDecimal(lab.kit, 12, 51, k, kMessageValue);
        lab.kit.PutText(12, 52, ":", kMessage);
        ShowCommand(lab, kValue);
        ShowEnterWord(lab, data.PacketColumn + box::kInnerWidth);
        data.DigitsTyped = 0;
        const std::int16_t typed =
            ReadNumber(lab.kit, box::kBufferTop + k, data.PacketColumn, 3, data.DigitsTyped);
        // DigitsTyped is filled in by ReadNumber; after one digit the comma goes to PacketColumn +
        // 1, right behind it.
        lab.kit.PutText(box::kBufferTop + k, data.PacketColumn + data.DigitsTyped, ",", kComma);
        return typed == PendingMark(data, k);
    });
}

void PutArrowHint(Lab& lab) {
    // This piece has 39 characters and ends in column 45, so the next one, from column 46,
    // completes its last word.
    lab.kit.PutText(13, 7, "После изменения дойдите до конца массив"_cp866, kMessageValue);
    lab.kit.PutText(13, 46, "а стрелочками"_cp866, kMessageValue);
}

void MarkUnitBusy(Lab& lab) {
    LabData& data = lab.data;
    // The model changes first, and the edited bits are compared with it. The 0 also makes
    // AskPossibility expect a no for later commands to this unit until RunOneStart frees it.
    data.DeviceState[data.CommandDevice] = 0;
    ClearMessageArea(lab);
    AskUntilRight(lab, kUnitStep, [&] {
        lab.kit.PutText(12, 4, "Для отметки о занятии соответствующего "_cp866, kMessage);
        lab.kit.PutText(12, 43, "ПУУ внести изменения "_cp866, kMessage);
        lab.kit.PutText(12, 64, "в массив ПУУ: "_cp866, kMessage);
        PutArrowHint(lab);
        return EditBitsMatchModel(lab, bit_source::kDeviceState, kUnitRow, kUnitBase,
                                  data.DeviceCount, kUnitsValue);
    });
    ClearMessageArea(lab);
}

void IssueCommand(Lab& lab, int k) {
    lab.data.CommandNo = static_cast<std::int16_t>(k);
    // The possibility is asked only when the command is needed, and the mark and the unit change
    // only when both answers are yes.
    if (AskNeed(lab, k) && AskPossibility(lab, k)) {
        MarkIssued(lab, k);
        MarkUnitBusy(lab);
    }
}

// " ? " follows the buffer number's last digit.
void AskWithdrawal(Lab& lab) {
    LabData& data = lab.data;
    const std::string number = DecimalText(data.CurrentBuffer);
    AskYesNoUntilRight(lab, 14, data.ExpectedAnswer, kWithdrawStep, [&lab, &number] {
        lab.kit.PutText(12, 4, " Следует ли снять заявку на выдачу "_cp866, kMessage);
        lab.kit.PutText(12, 39, "команд из БПК-"_cp866, kMessage);
        lab.kit.PutText(12, 53, number, kMessageValue);
        // For buffer 12 the number fills columns 53 and 54 and this text starts at 55; for a
        // single digit it starts at 54.
        lab.kit.PutText(12, 53 + static_cast<int>(number.size()), " ? ", kMessage);
    });
}

void WithdrawRequest(Lab& lab) {
    LabData& data = lab.data;
    lab.kit.PutText(6, 55, "Поле заявок: "_cp866, kUnitsText);
    // The copy is taken and shown before the request is cleared, so the screen has the old bits
    // while RequestField holds the wanted result.
    data.RequestFieldCopy = data.RequestField;
    ShowBits(lab, kFieldRow, kFieldBase, data.RequestFieldCopy, kUnitsValue);
    data.RequestField[data.CurrentBuffer] = 0;
    ClearMessageArea(lab);
    AskUntilRight(lab, kFieldStep, [&] {
        lab.kit.PutText(12, 4, " Внесите соответствующие изменения "_cp866, kMessage);
        lab.kit.PutText(12, 39, "в поле заявок: "_cp866, kMessage);
        PutArrowHint(lab);
        return EditBitsMatchModel(lab, bit_source::kRequestField, kFieldRow, kFieldBase,
                                  kBufferCount, kUnitsValue);
    });
    // PacketPending is indexed by the place noted before the first start, not by buffer number: if
    // buffers 2 and 5 had requests, withdrawing 5 clears entry 2.
    for (int i = 1; i <= data.RequestCount; ++i) {
        if (data.PendingAtStart[i] == data.CurrentBuffer) {
            data.PacketPending[i] = 0;
        }
    }
}

// Buffer CurrentBuffer, whose box starts at PacketColumn: every command still to be
// issued goes out when its unit is free, and the buffer's request is withdrawn when
// nothing had to wait.
void IssueFromBuffer(Lab& lab) {
    LabData& data = lab.data;
    lab.kit.PutText(3, 14, "**** ПРОСМОТР БПК-"_cp866, kPrompt);
    PutDecimal(lab.kit, 3, 32, data.CurrentBuffer, kValue);
    lab.kit.PutText(3, 34, "****", kPrompt);
    // Set for each buffer, since it bounds both the loop below and ShowAllCommands.
    data.CommandCount = data.PacketLength[data.CurrentBuffer];
    SetYesNo(data.ExpectedAnswer, true);
    for (int k = 1; k <= data.CommandCount; ++k) {
        IssueCommand(lab, k);
    }

    ClearMessageArea(lab);
    lab.kit.PutText(12, 4, " Проанализируйте информацию в БПК-"_cp866, kMessage);
    PutDecimal(lab.kit, 12, 38, data.CurrentBuffer, kMessageValue);
    lab.kit.PutText(12, 40, ": ", kMessage);
    ShowAllCommands(lab, kMessageValue);
    AskWithdrawal(lab);
    if (IsYes(data.ExpectedAnswer)) {
        WithdrawRequest(lab);
    }
    ShowAllCommands(lab, kValue);
}

// Called once, before the first start, so IssueRun goes from 0 to 1 for the first screen.
// DeviceCount covers both stages: KA = 4 and MA = 3 make 7 units, the last three belonging to
// stage B.
void NoteStartingRequests(LabData& data) {
    data.IssueRun = 0;
    data.DeviceCount = static_cast<std::int16_t>(data.KA + data.MA);
    int n = 0;
    for (int i = 1; i <= kBufferCount; ++i) {
        if (data.RequestField[i] == 1) {
            ++n;
            data.PendingAtStart[n] = static_cast<std::int16_t>(i);
            data.PacketPending[n] = 1;
        }
    }
}

void DrawRunScreen(Lab& lab) {
    LabData& data = lab.data;
    lab.kit.DrawDesktop();
    DrawBufferBoxes(lab);
    ShowPacketStore(lab);
    lab.kit.OpenFrame(2, 2, 44, 9, kPrompt);
    // Row 2 is the frame's top border, so the title can be written only after the frame is open.
    lab.kit.PutText(2, 8, std::string(33, ' '), kPrompt);
    PutDecimal(lab.kit, 2, 9, data.IssueRun, kValue);
    lab.kit.PutText(2, 11, "-Й ЗАПУCК ПРОГРАММЫ ВЫДАЧИ ПК "_cp866, kPrompt);
}

// Made anew at each start, as withdrawals change the field. 0 1 0 0 1 gives PendingCount 2 and the
// list 2, 5; entries past PendingCount may be left from an earlier start.
void ListPendingBuffers(LabData& data) {
    data.PendingCount = 0;
    for (int i = 1; i <= kBufferCount; ++i) {
        if (data.RequestField[i] != 0) {
            ++data.PendingCount;
            data.PendingList[data.PendingCount] = static_cast<std::int16_t>(i);
        }
    }
}

bool TypedListIsRight(const LabData& data) {
    for (int i = 1; i <= data.PendingCount; ++i) {
        if (data.Scratch[i] != data.PendingList[i]) {
            return false;
        }
    }
    return true;
}

void AskPendingBuffers(Lab& lab) {
    LabData& data = lab.data;
    lab.kit.PutText(4, 3, "В порядке просмотра поля заявок на выдачу"_cp866, kPrompt);
    lab.kit.PutText(5, 3, " ПК (слева направо), ЧЕРЕЗ <ENTER>"_cp866, kPrompt);
    lab.kit.PutText(6, 3, " введите номера БПК, в которых есть"_cp866, kPrompt);
    lab.kit.PutText(7, 7, "  информация для выдачи: "_cp866, kPrompt);
    AskUntilRight(lab, kListStep, [&] {
        lab.kit.PutText(8, 3, std::string(35, ' '), kPrompt);
        for (int i = 1; i <= data.PendingCount; ++i) {
            // Two columns for each number and one blank: the entries begin at columns 6, 9, 12.
            // They stay in Scratch, where the explanation looks for the first wrong one.
            data.Scratch[i] = ReadNumber(lab.kit, 8, 3 * i + 3, 2, data.DigitsTyped);
        }
        return TypedListIsRight(data);
    });
}

bool AnyRequestLeft(const LabData& data) {
    for (const std::int16_t flag : data.RequestField) {
        if (flag == 1) {
            return true;
        }
    }
    return false;
}

// Whether the student has rightly said that another start is needed.
bool AskRestart(Lab& lab) {
    LabData& data = lab.data;
    SetYesNo(data.ExpectedAnswer, AnyRequestLeft(data));
    ClearMessageArea(lab);
    AskYesNoUntilRight(lab, 14, data.ExpectedAnswer, kRestartStep, [&lab] {
        lab.kit.PutText(12, 4, " Потребуется ли запуск программы выдачи ПК спустя 10 мсек?"_cp866,
                        kMessage);
    });
    return IsYes(data.ExpectedAnswer);
}

void RunOneStart(Lab& lab) {
    LabData& data = lab.data;
    ++data.IssueRun;
    DrawRunScreen(lab);
    for (int i = 1; i <= data.DeviceCount; ++i) {
        data.DeviceState[i] = 1; // every unit is free at a start
    }
    ShowBits(lab, 3, 15, data.RequestField, kValue);
    ListPendingBuffers(data);
    AskPendingBuffers(lab);
    lab.kit.ClearFrame(kPrompt);
    data.PacketColumn = box::kFirstInnerColumn;
    for (int j = 1; j <= data.PendingCount; ++j) {
        data.CurrentBuffer = data.PendingList[j];
        IssueFromBuffer(lab);
        // Moved on only when the buffer is finished, because the pop-up also uses PacketColumn to
        // keep clear of the box in work.
        data.PacketColumn = static_cast<std::int16_t>(data.PacketColumn + box::kPitch);
    }
}

} // namespace

// The first start is unconditional. The loop ends because every start begins with all units free,
// so at least the first waiting command goes out each time and the requests run out. ShowVerdict
// ends the program, so this function does not return.
void RunIssueProgram(Lab& lab) {
    NoteStartingRequests(lab.data);
    do {
        RunOneStart(lab);
    } while (AskRestart(lab));
    ShowVerdict(lab);
}

} // namespace commandlab
