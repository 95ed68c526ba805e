#include "IssueProgram.h"

#include "BitEdit.h"
#include "BufferIssue.h"
#include "ClearArea.h"
#include "Cp866.h"
#include "Decimal.h"
#include "ErrorAccounting.h"
#include "LabDisplay.h"
#include "Widgets.h"
#include "YesNoQuestion.h"

#include <string>

namespace {

constexpr std::uint8_t kWork = 0x1F, kWorkValue = 0x1E, kMessage = 0x5F;
constexpr int kBoxStep = 13;
constexpr Int kListStep = 7, kRestartStep = 14;

void NoteStartingRequests(LabData& d) {
    d.IssueRun = 0;
    d.DeviceCount = static_cast<Int>(d.KA + d.MA);
    int n = 0;
    for (int i = 1; i <= kBufferCount; ++i) {
        if (d.RequestField[i] == 1) {
            ++n;
            d.PendingAtStart[n] = static_cast<Int>(i);
            d.PacketPending[n] = 1;
        }
    }
}

void DrawRunScreen(Lab& lab) {
    LabData& d = lab.d;
    lab.kit.DrawDesktop();
    DrawBufferBoxes(lab);
    ShowPacketStore(lab);
    lab.kit.OpenFrame(2, 2, 44, 9, kWork);
    lab.kit.PutText(2, 8, std::string(33, ' '), kWork);
    PutDecimal(lab.kit, 2, 9, d.IssueRun, kWorkValue);
    lab.kit.PutText(2, 11, "-Й ЗАПУCК ПРОГРАММЫ ВЫДАЧИ ПК "_cp866, kWork);
}

void ListPendingBuffers(LabData& d) {
    d.PendingCount = 0;
    for (int i = 1; i <= kBufferCount; ++i) {
        if (d.RequestField[i] != 0) {
            ++d.PendingCount;
            d.PendingList[d.PendingCount] = static_cast<Int>(i);
        }
    }
}

bool TypedListIsRight(const LabData& d) {
    for (int i = 1; i <= d.PendingCount; ++i) {
        if (d.Scratch[i] != d.PendingList[i]) {
            return false;
        }
    }
    return true;
}

void AskPendingBuffers(Lab& lab) {
    LabData& d = lab.d;
    lab.kit.PutText(4, 3, "В порядке просмотра поля заявок на выдачу"_cp866, kWork);
    lab.kit.PutText(5, 3, " ПК (слева направо), ЧЕРЕЗ <ENTER>"_cp866, kWork);
    lab.kit.PutText(6, 3, " введите номера БПК, в которых есть"_cp866, kWork);
    lab.kit.PutText(7, 7, "  информация для выдачи: "_cp866, kWork);
    for (;;) {
        lab.kit.PutText(8, 3, std::string(35, ' '), kWork);
        for (int i = 1; i <= d.PendingCount; ++i) {
            d.Scratch[i] = ReadNumber(lab.kit, 8, 3 * i + 3, 2, d.DigitsTyped);
        }
        if (TypedListIsRight(d)) {
            return;
        }
        ReportWrongAnswer(lab, kListStep);
    }
}

bool AnyRequestLeft(const LabData& d) {
    for (const Int flag : d.RequestField) {
        if (flag == 1) {
            return true;
        }
    }
    return false;
}

// Whether the student has rightly said that another start is needed.
bool AskRestart(Lab& lab) {
    LabData& d = lab.d;
    SetYesNo(d.ExpectedAnswer, AnyRequestLeft(d));
    ClearMessageArea(lab);
    AskYesNoUntilRight(lab, 14, d.ExpectedAnswer, kRestartStep, [&lab] {
        lab.kit.PutText(12, 4, " Потребуется ли запуск программы выдачи ПК спустя 10 мсек?"_cp866,
                        kMessage);
    });
    return IsYes(d.ExpectedAnswer);
}

void RunOneStart(Lab& lab) {
    LabData& d = lab.d;
    ++d.IssueRun;
    DrawRunScreen(lab);
    for (int i = 1; i <= d.DeviceCount; ++i) {
        d.DeviceState[i] = 1; // every unit is free at a start
    }
    ShowBits(lab, 3, 15, d.RequestField, kWorkValue);
    ListPendingBuffers(d);
    AskPendingBuffers(lab);
    lab.kit.ClearFrame(kWork);
    d.PacketColumn = 3;
    for (int j = 1; j <= d.PendingCount; ++j) {
        d.CurrentBuffer = d.PendingList[j];
        IssueFromBuffer(lab);
        d.PacketColumn = static_cast<Int>(d.PacketColumn + kBoxStep);
    }
}

} // namespace

void RunIssueProgram(Lab& lab) {
    NoteStartingRequests(lab.d);
    do {
        RunOneStart(lab);
    } while (AskRestart(lab));
    ShowVerdict(lab);
}
