#include "BufferEntry.h"

#include "BitEdit.h"
#include "CommandEntry.h"
#include "Cp866.h"
#include "Decimal.h"
#include "ErrorAccounting.h"
#include "KeyPause.h"
#include "Widgets.h"

#include <string_view>

namespace {

constexpr std::uint8_t kPopupText = 0x5F, kPopupHint = 0x5E, kPopupKey = 0xD0;
constexpr std::uint8_t kPrompt = 0x1F, kValue = 0x1E;
constexpr int kStateRow = 3, kFieldRow = 4, kBitBase = 53;
constexpr int kBoxRow = 16, kBoxStep = 13;
constexpr Int kFirstFreeStep = 2, kStateStep = 3, kLengthStep = 4, kFieldStep = 6;

void AskFirstFree(Lab& lab) {
    LabData& d = lab.d;
    d.FirstFree = LowestFreeBuffer(d);
    lab.kit.OpenPopup(4, 10, 76, 13);
    for (;;) {
        lab.kit.PutText(
            11, 6, "Введите номер 1-ого БПК, в который можно записать ППК для данного ЭОВ"_cp866,
            kPopupText);
        d.CurrentBuffer = ReadNumber(lab.kit, 12, 40, 3, d.DigitsTyped);
        if (d.CurrentBuffer == d.FirstFree) {
            break;
        }
        ReportWrongAnswer(lab, kFirstFreeStep);
    }
    d.BufferState[d.CurrentBuffer] = 0;
    lab.kit.ClosePopup();
}

void ShowEditInstruction(Lab& lab, int column, std::string_view what) {
    lab.kit.OpenPopup(10, 11, 70, 14);
    lab.kit.PutText(12, column, what, kPopupText);
    lab.kit.PutText(13, 15, "После изменения дойдите до"_cp866, kPopupHint);
    lab.kit.PutText(13, 42, "конца массива стрелочками"_cp866, kPopupHint);
    lab.kit.PutText(14, 35, " <PRESS ANY KEY> "_cp866, kPopupKey);
    WaitForAnyKey(lab);
    lab.kit.ClosePopup();
}

void EditUntilRight(Lab& lab, Int source, int row, Int step) {
    while (!EditBitsMatchModel(lab, source, row, kBitBase, kBufferCount, kValue)) {
        ReportWrongAnswer(lab, step);
    }
}

void StorePacket(Lab& lab) {
    LabData& d = lab.d;
    const Int b = d.CurrentBuffer;
    d.PacketLength[b] = d.CommandCount;
    d.RequestBufferNo[d.CurrentRequest] = b;
    PutDecimal(lab.kit, kBoxRow, d.PacketColumn + 8, b, kValue);
    for (int k = 1; k <= d.CommandCount; ++k) {
        for (int f = 1; f <= kCommandFields; ++f) {
            d.PacketStore[b][f][k] = d.Packet[f][k];
        }
    }
}

void AskPacketLength(Lab& lab) {
    LabData& d = lab.d;
    const int col = d.PacketColumn;
    for (;;) {
        lab.kit.PutText(17, col, " Длина ППК"_cp866, kPrompt);
        lab.kit.PutText(18, col, "для данного"_cp866, kPrompt);
        lab.kit.PutText(19, col, " ЭОВ:      "_cp866, kPrompt);
        d.Answer = ReadNumber(lab.kit, 19, col + 7, 2, d.DigitsTyped);
        if (d.Answer == d.CommandCount) {
            break;
        }
        ReportWrongAnswer(lab, kLengthStep);
    }
    lab.kit.PutText(25, col, "Длина ППК  "_cp866, kPrompt);
    PutDecimal(lab.kit, 25, col + 10, d.Answer, kValue);
    d.RequestLength[d.CurrentRequest] = d.Answer;
    d.Unmatched = d.CommandCount;
}

} // namespace

Int LowestFreeBuffer(const LabData& d) {
    for (int i = 1; i <= kBufferCount; ++i) {
        if (d.BufferState[i] == 1) {
            return static_cast<Int>(i);
        }
    }
    return 0;
}

void EnterPacket(Lab& lab) {
    LabData& d = lab.d;
    d.BufferStateCopy = d.BufferState;
    ShowBits(lab, kStateRow, kBitBase, d.BufferStateCopy, kValue);
    AskFirstFree(lab);
    ShowEditInstruction(lab, 21, "Внесите изменения в массив состояний БПК"_cp866);
    EditUntilRight(lab, bit_source::kBufferState, kStateRow, kStateStep);
    StorePacket(lab);
    AskPacketLength(lab);
    EnterCommands(lab);

    d.RequestFieldCopy = d.RequestField;
    ShowBits(lab, kFieldRow, kBitBase, d.RequestFieldCopy, kValue);
    d.RequestField[d.CurrentBuffer] = 1;
    ShowEditInstruction(lab, 26, "Внесите изменения в поле заявок"_cp866);
    EditUntilRight(lab, bit_source::kRequestField, kFieldRow, kFieldStep);
    d.PacketColumn = static_cast<Int>(d.PacketColumn + kBoxStep);
}
