/*
 * Has the student type the commands of Packet one by one and strikes off each that is right.
 * EnterCommands shows the prompt, clears the rows, reads the fields into Scratch and lets
 * MatchTypedCommand look for them among the first Unmatched commands. A wrong entry is reported
 * and the same row is asked again. Unmatched has to hold the number of commands before
 * EnterCommands starts, because it is only counted down here.
 */
#include "CommandEntry.h"

#include "Cp866.h"
#include "Decimal.h"
#include "EnterWord.h"
#include "ErrorAccounting.h"
#include "KeyPause.h"
#include "Widgets.h"

#include <string>

namespace {

constexpr std::uint8_t kPopupText = 0x5F, kPopupValue = 0x5E, kPopupKey = 0xDE;
constexpr std::uint8_t kTyped = 0x1E, kComma = 0x1F;
constexpr int kBoxRow = 16, kLastCommandRow = 24, kBoxInner = 11;
constexpr Int kCommandStep = 5;

void ShowCommandPrompt(Lab& lab, int k) {
    lab.kit.OpenPopup(10, 11, 70, 13);
    lab.kit.PutText(12, 15, "Введите ПК-"_cp866, kPopupText);
    PutDecimal(lab.kit, 12, 26, k, kPopupValue);
    lab.kit.PutText(12, 27, ", ЧЕРЕЗ <ENTER>: "_cp866, kPopupText);
    lab.kit.PutText(12, 44, "ПВ КО NПУУ Y X- : "_cp866, kPopupText);
    lab.kit.PutText(13, 35, " <PRESS ANY KEY> "_cp866, kPopupKey);
    WaitForAnyKey(lab);
    lab.kit.ClosePopup();
}

// Blanks the rows from command k down, which also removes a wrong entry.
void ClearCommandRows(Lab& lab, int k) {
    const int column = lab.d.PacketColumn;
    for (int row = kBoxRow + k; row <= kLastCommandRow; ++row) {
        lab.kit.PutText(row, column, std::string(kBoxInner, ' '), kTyped);
    }
}

void ReadCommandFields(Lab& lab, int k) {
    LabData& d = lab.d;
    const int row = kBoxRow + k;
    // Starts one column early because the loop steps right before each field, which also skips the
    // comma. From PacketColumn 10, a two-digit field fills 10 and 11, the comma goes to 12 and the
    // next field starts at 13.
    d.EntryColumn = static_cast<Int>(d.PacketColumn - 1);
    for (int f = 1; f <= kCommandFields; ++f) {
        d.DigitsTyped = 0;
        ++d.EntryColumn;
        d.Scratch[f] = ReadNumber(lab.kit, row, d.EntryColumn, 3, d.DigitsTyped);
        d.EntryColumn = static_cast<Int>(d.EntryColumn + d.DigitsTyped);
        if (f < kCommandFields) {
            lab.kit.PutText(row, d.EntryColumn, ",", kComma);
        }
    }
}

// The pending mark is among the compared fields, so it has to be typed as well.
bool TypedEquals(const LabData& d, int command) {
    for (int f = 1; f <= kCommandFields; ++f) {
        if (d.Scratch[f] != d.Packet[f][command]) {
            return false;
        }
    }
    return true;
}

} // namespace

bool MatchTypedCommand(LabData& d) {
    for (int a = 1; a <= d.Unmatched; ++a) {
        if (TypedEquals(d, a)) {
            // The last unmatched command fills the gap, keeping the open ones together at the
            // front: with Unmatched = 4 and a match at 2, command 4 is copied to place 2 and
            // Unmatched becomes 3. The matched command is overwritten, and equal commands are
            // struck off one at a time.
            if (a != d.Unmatched) {
                for (int f = 1; f <= kCommandFields; ++f) {
                    d.Packet[f][a] = d.Packet[f][d.Unmatched];
                }
            }
            --d.Unmatched;
            return true;
        }
    }
    return false;
}

void EnterCommands(Lab& lab) {
    LabData& d = lab.d;
    for (int k = 1; k <= d.CommandCount; ++k) {
        for (;;) {
            ShowCommandPrompt(lab, k);
            ClearCommandRows(lab, k);
            ShowEnterWord(lab, d.PacketColumn + kBoxInner);
            ReadCommandFields(lab, k);
            if (MatchTypedCommand(d)) {
                break;
            }
            ReportWrongAnswer(lab, kCommandStep);
        }
    }
}
