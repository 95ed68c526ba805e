/*
 * Takes one composed packet through the student's entry work, with EnterPacket running the
 * questions in a fixed order. LabData carries the state between them: AskFirstFree sets
 * CurrentBuffer, which the storing and the request-field edit use, and AskPacketLength sets
 * Unmatched, which the command matching counts down. For both array edits the model is changed by
 * the program first, and the student then has to make the same change to a copy taken before it.
 * Each question goes through AskUntilRight, whose callback asks once and returns whether the
 * answer was right.
 */
#include "commandlab/trainer/BufferEntry.h"

#include "commandlab/cells/Cp866.h"
#include "commandlab/screenkit/Widgets.h"
#include "commandlab/trainer/LabDisplay.h"
#include "commandlab/trainer/Questions.h"

#include <string>
#include <string_view>

namespace commandlab {

namespace {

using colour::kPopup;
using colour::kPopupValue;
using colour::kPrompt;
using colour::kValue;
constexpr std::uint8_t kEditPauseKey = 0xD0, kCommandPauseKey = 0xDE, kComma = 0x1F;
// The buffer states and the request field, element i at column kBitBase + 2i.
constexpr int kStateRow = 3, kFieldRow = 4, kBitBase = 53;
constexpr int kLastCommandRow = box::kBufferBottom - 1;
constexpr std::int16_t kFirstFreeStep = 2, kStateStep = 3, kLengthStep = 4, kCommandStep = 5,
                       kFieldStep = 6;

// The lowest free buffer, 0 when none is free.
std::int16_t LowestFreeBuffer(const LabData& data) {
    // The search runs upwards, so the first hit is the lowest number: states 0, 0, 1, 1 give 3.
    for (int i = 1; i <= kBufferCount; ++i) {
        if (data.BufferState[i] == 1) {
            return static_cast<std::int16_t>(i);
        }
    }
    return 0;
}

// Needs a free buffer on entry, because the accepted number is used as an index into BufferState.
// The opening provides six free buffers for at most six requests, and each request takes one here.
void AskFirstFree(Lab& lab) {
    LabData& data = lab.data;
    data.FirstFree = LowestFreeBuffer(data);
    lab.kit.OpenPopup(4, 10, 76, 13);
    AskUntilRight(lab, kFirstFreeStep, [&] {
        lab.kit.PutText(
            11, 6, "Введите номер 1-ого БПК, в который можно записать ППК для данного ЭОВ"_cp866,
            kPopup);
        data.CurrentBuffer = ReadNumber(lab.kit, 12, 40, 3, data.DigitsTyped);
        return data.CurrentBuffer == data.FirstFree;
    });
    // Only the model is changed. The screen still shows the old states from BufferStateCopy, and
    // the student has to repeat this change in the edit that follows.
    data.BufferState[data.CurrentBuffer] = 0;
    lab.kit.ClosePopup();
}

// The column centres the text in the popup: the 40 letters of the buffer-state text start at 21
// and end at 60.
void ShowEditInstruction(Lab& lab, int column, std::string_view what) {
    lab.kit.OpenPopup(10, 11, 70, 14);
    lab.kit.PutText(12, column, what, kPopup);
    lab.kit.PutText(13, 15, "После изменения дойдите до"_cp866, kPopupValue);
    lab.kit.PutText(13, 42, "конца массива стрелочками"_cp866, kPopupValue);
    lab.kit.PutText(14, 35, " <PRESS ANY KEY> "_cp866, kEditPauseKey);
    WaitForAnyKey(lab);
    lab.kit.ClosePopup();
}

void EditUntilRight(Lab& lab, std::int16_t source, int row, std::int16_t step) {
    AskUntilRight(lab, step, [&] {
        return EditBitsMatchModel(lab, source, row, kBitBase, kBufferCount, kValue);
    });
}

// Has to run before EnterCommands, which reorders Packet and would leave overwritten commands to
// be stored. The packet is kept under its buffer number, and RequestBufferNo leads from the
// request to that buffer.
void StorePacket(Lab& lab) {
    LabData& data = lab.data;
    const std::int16_t b = data.CurrentBuffer;
    data.PacketLength[b] = data.CommandCount;
    data.RequestBufferNo[data.CurrentRequest] = b;
    PutDecimal(lab.kit, box::kBufferTop, data.PacketColumn + 8, b, kValue);
    for (int k = 1; k <= data.CommandCount; ++k) {
        for (int f = 1; f <= kCommandFields; ++f) {
            data.PacketStore[b][f][k] = data.Packet[f][k];
        }
    }
}

void AskPacketLength(Lab& lab) {
    LabData& data = lab.data;
    const int column = data.PacketColumn;
    AskUntilRight(lab, kLengthStep, [&] {
        lab.kit.PutText(17, column, " Длина ППК"_cp866, kPrompt);
        lab.kit.PutText(18, column, "для данного"_cp866, kPrompt);
        lab.kit.PutText(19, column, " ЭОВ:      "_cp866, kPrompt);
        data.Answer = ReadNumber(lab.kit, 19, column + 7, 2, data.DigitsTyped);
        return data.Answer == data.CommandCount;
    });
    lab.kit.PutText(25, column, "Длина ППК  "_cp866, kPrompt);
    PutDecimal(lab.kit, 25, column + 10, data.Answer, kValue);
    // The length is kept twice: here by request, and in PacketLength by buffer.
    data.RequestLength[data.CurrentRequest] = data.Answer;
    // The whole packet is still to be typed. EnterCommands relies on this value, so the length
    // question must come first.
    data.Unmatched = data.CommandCount;
}

void ShowCommandPrompt(Lab& lab, int k) {
    lab.kit.OpenPopup(10, 11, 70, 13);
    lab.kit.PutText(12, 15, "Введите ПК-"_cp866, kPopup);
    // The number has a single cell, column 26, before the next text starts at 27, so k must stay
    // below 10.
    PutDecimal(lab.kit, 12, 26, k, kPopupValue);
    lab.kit.PutText(12, 27, ", ЧЕРЕЗ <ENTER>: "_cp866, kPopup);
    lab.kit.PutText(12, 44, "ПВ КО NПУУ Y X- : "_cp866, kPopup);
    lab.kit.PutText(13, 35, " <PRESS ANY KEY> "_cp866, kCommandPauseKey);
    WaitForAnyKey(lab);
    lab.kit.ClosePopup();
}

// Blanks the rows from command k down, which also removes a wrong entry.
void ClearCommandRows(Lab& lab, int k) {
    const int column = lab.data.PacketColumn;
    // Rows above command k hold commands already accepted and are left alone.
    for (int row = box::kBufferTop + k; row <= kLastCommandRow; ++row) {
        lab.kit.PutText(row, column, std::string(box::kInnerWidth, ' '), kValue);
    }
}

// The five fields of command k on its row, each followed by the program's comma. A
// field takes no digit beyond the box, and leaves room for a comma and one digit of
// every field after it, so that no entry reaches the border or the next box.
void ReadCommandFields(Lab& lab, int k) {
    LabData& data = lab.data;
    const int row = box::kBufferTop + k;
    const int lastInner = data.PacketColumn + box::kInnerWidth - 1;
    // The loop steps one column right before each field, so starting one to the left puts field 1
    // at PacketColumn. Later the same step skips the comma: two digits typed at column 20 put the
    // comma at 22 and the next field at 23.
    data.EntryColumn = static_cast<std::int16_t>(data.PacketColumn - 1);
    for (int f = 1; f <= kCommandFields; ++f) {
        data.DigitsTyped = 0;
        ++data.EntryColumn;
        // Two columns are held back for each field still to come: 8 for the first of the five
        // fields, 2 for the fourth and none for the last.
        const int lastColumn = lastInner - 2 * (kCommandFields - f);
        data.Scratch[f] =
            ReadNumber(lab.kit, row, data.EntryColumn, 3, data.DigitsTyped, lastColumn);
        data.EntryColumn = static_cast<std::int16_t>(data.EntryColumn + data.DigitsTyped);
        if (f < kCommandFields) {
            lab.kit.PutText(row, data.EntryColumn, ",", kComma);
        }
    }
}

bool TypedEquals(const LabData& data, int command) {
    for (int f = 1; f <= kCommandFields; ++f) {
        if (data.Scratch[f] != data.Packet[f][command]) {
            return false;
        }
    }
    return true;
}

// Whether Scratch[1..5] equals one of commands 1..Unmatched of Packet; a match takes
// that command out of the unmatched ones.
bool MatchTypedCommand(LabData& data) {
    // Two equal commands in a packet must both be typed, because a match removes just one of them.
    for (int a = 1; a <= data.Unmatched; ++a) {
        if (TypedEquals(data, a)) {
            if (a != data.Unmatched) {
                for (int f = 1; f <= kCommandFields; ++f) {
                    // The last unmatched command moves into the gap, so the unmatched ones stay
                    // together at the front. With three left and a match on the first, command 3
                    // is copied to place 1 and the count drops to 2.
                    data.Packet[f][a] = data.Packet[f][data.Unmatched];
                }
            }
            --data.Unmatched;
            return true;
        }
    }
    // A wrong entry changes neither Packet nor Unmatched, so the next try is compared with the
    // same commands.
    return false;
}

// Commands 1..CommandCount of Packet, typed field by field in any order into the box
// at PacketColumn. Reorders Packet.
void EnterCommands(Lab& lab) {
    LabData& data = lab.data;
    // k counts the accepted commands and picks the row, not the command expected there: with four
    // commands, two are still unmatched when k is 3.
    for (int k = 1; k <= data.CommandCount; ++k) {
        AskUntilRight(lab, kCommandStep, [&] {
            ShowCommandPrompt(lab, k);
            ClearCommandRows(lab, k);
            ShowEnterWord(lab, data.PacketColumn + box::kInnerWidth);
            ReadCommandFields(lab, k);
            return MatchTypedCommand(data);
        });
    }
}

} // namespace

void EnterPacket(Lab& lab) {
    LabData& data = lab.data;
    // The copy must be taken before AskFirstFree marks the buffer as used; otherwise the student
    // would be shown the finished result.
    data.BufferStateCopy = data.BufferState;
    ShowBits(lab, kStateRow, kBitBase, data.BufferStateCopy, kValue);
    AskFirstFree(lab);
    ShowEditInstruction(lab, 21, "Внесите изменения в массив состояний БПК"_cp866);
    EditUntilRight(lab, bit_source::kBufferState, kStateRow, kStateStep);
    StorePacket(lab);
    AskPacketLength(lab);
    EnterCommands(lab);

    data.RequestFieldCopy = data.RequestField;
    ShowBits(lab, kFieldRow, kBitBase, data.RequestFieldCopy, kValue);
    // Set after the copy is taken and shown, so the student sees the old field and has to enter
    // this 1 at the buffer's position.
    data.RequestField[data.CurrentBuffer] = 1;
    ShowEditInstruction(lab, 26, "Внесите изменения в поле заявок"_cp866);
    EditUntilRight(lab, bit_source::kRequestField, kFieldRow, kFieldStep);
    // Comes last because the length question and the command rows above are placed by
    // PacketColumn.
    data.PacketColumn = static_cast<std::int16_t>(data.PacketColumn + box::kPitch);
}

} // namespace commandlab
