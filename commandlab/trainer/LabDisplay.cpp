#include "LabDisplay.h"

#include "Cp866.h"
#include "Decimal.h"
#include "LabTables.h"

#include <string_view>

namespace {

constexpr int kBoxWidth = 13;
constexpr int kFirstBoxColumn = 2;
constexpr int kRequestTop = 7, kRequestBottom = 16;
constexpr int kBufferTop = 16, kBufferBottom = 25;

constexpr std::uint8_t kRequestFrame = 0x31, kRequestTitle = 0x3E, kRequestLabel = 0x3F,
                       kRequestValue = 0x34;
constexpr std::uint8_t kBufferFrame = 0x1F, kBufferTitle = 0x1E, kStoredNumber = 0x1E,
                       kStoredComma = 0x1F;

int BoxColumn(int box) {
    return kFirstBoxColumn + kBoxWidth * (box - 1);
}

// A box with its title in a blanked stretch of the top border.
void OpenTitledBox(ScreenKit& kit, int x, int top, int bottom, std::uint8_t frame,
                   std::string_view title, std::uint8_t titleAttribute) {
    kit.OpenFrame(x, top, x + kBoxWidth - 1, bottom, frame);
    kit.PutText(top, x + 5, "      "_cp866, titleAttribute);
    kit.PutText(top, x + 6, title, titleAttribute);
}

// The five fields of a command as 1,1,2,3,16: each comma right after its number.
// DigitsTyped is left at the width of the last number.
void ShowNumberRow(Lab& lab, int row, int column, const CommandTable& commands, int command,
                   std::uint8_t numberAttribute, std::uint8_t commaAttribute) {
    int p = column - 1;
    for (int f = 1; f <= kCommandFields; ++f) {
        lab.d.DigitsTyped = 0;
        ++p;
        const std::string digits = DecimalText(commands[f][command]);
        lab.kit.PutText(row, p, digits, numberAttribute);
        lab.d.DigitsTyped = static_cast<Int>(digits.size());
        p += lab.d.DigitsTyped;
        if (f < kCommandFields) {
            lab.kit.PutText(row, p, ","_cp866, commaAttribute);
        }
    }
}

} // namespace

void DrawRequestBoxes(Lab& lab) {
    LabData& d = lab.d;
    for (d.LoopI = 1; d.LoopI <= d.RequestCount; ++d.LoopI) {
        d.LoopJ = static_cast<Int>(BoxColumn(d.LoopI));
        const int x = d.LoopJ;
        OpenTitledBox(lab.kit, x, kRequestTop, kRequestBottom, kRequestFrame, "РВ-"_cp866,
                      kRequestTitle);
        PutDecimal(lab.kit, kRequestTop, x + 9, d.LoopI, kRequestTitle);
        lab.kit.PutText(8, x + 3, " ЭОВ= "_cp866, kRequestLabel);
        lab.kit.PutText(9, x + 2, " АК-А= "_cp866, kRequestLabel);
    }
}

void ShowRequestStep(Lab& lab) {
    const LabData& d = lab.d;
    const int v = d.RequestColumn;
    const int linkRow = d.LinkRowBase + d.LoopI;
    PutDecimal(lab.kit, 9, v, d.RequestInput[d.CurrentRequest], kRequestValue);
    PutDecimal(lab.kit, 8, v, d.RequestStage[d.CurrentRequest], kRequestValue);
    lab.kit.PutText(linkRow, v - 7, StepLabels(d.CallStage, d.LoopI), kRequestLabel);
    // The set number takes the blank before the label's equals sign.
    PutDecimal(lab.kit, linkRow, v - 1, d.SetNumber, kRequestValue);
    PutDecimal(lab.kit, linkRow, v + 1, d.Answer, kRequestValue);
    // Stages 3..5 connect two subscribers.
    if (d.CallStage >= 3 && d.CallStage <= 5) {
        lab.kit.PutText(10, v - 7, " АК-Б= "_cp866, kRequestLabel);
        PutDecimal(lab.kit, 10, v, d.InputB, kRequestValue);
    }
}

void DrawBufferBoxes(Lab& lab) {
    LabData& d = lab.d;
    for (d.LoopI = 1; d.LoopI <= d.RequestCount; ++d.LoopI) {
        d.LoopJ = static_cast<Int>(BoxColumn(d.LoopI));
        OpenTitledBox(lab.kit, d.LoopJ, kBufferTop, kBufferBottom, kBufferFrame, "БПК"_cp866,
                      kBufferTitle);
    }
}

void ShowPacketStore(Lab& lab) {
    LabData& d = lab.d;
    d.LoopJ = static_cast<Int>(BoxColumn(1) + 1); // first inner column of the box
    for (d.LoopI = 1; d.LoopI <= d.RequestCount; ++d.LoopI) {
        if (d.PacketPending[d.LoopI] != 1) {
            continue; // withdrawn packets give up their box
        }
        const int buffer = d.RequestBufferNo[d.LoopI];
        PutDecimal(lab.kit, kBufferTop, d.LoopJ + 8, buffer, kBufferTitle);
        for (d.Answer = 1; d.Answer <= d.RequestLength[d.LoopI]; ++d.Answer) {
            ShowNumberRow(lab, kBufferTop + d.Answer, d.LoopJ, d.PacketStore[buffer], d.Answer,
                          kStoredNumber, kStoredComma);
        }
        d.LoopJ = static_cast<Int>(d.LoopJ + kBoxWidth);
    }
}

void ShowCommand(Lab& lab, std::uint8_t attribute) {
    const LabData& d = lab.d;
    ShowNumberRow(lab, kBufferTop + d.CommandNo, d.PacketColumn, d.PacketStore[d.CurrentBuffer],
                  d.CommandNo, attribute, attribute);
}
