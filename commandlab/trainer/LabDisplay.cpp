/*
 * Draws the request boxes, the packet-buffer boxes and their contents from whatever LabData holds
 * at the time of the call. Some routines take their input from shared fields and others count in
 * those same fields: DrawRequestBoxes runs LoopI past the last request, while ShowRequestStep
 * reads LoopI as the step to show. A caller therefore sets such fields just before the call and
 * does not rely on them afterwards. Frames come first and values second, because opening a box
 * blanks the place where its number goes.
 */
#include "commandlab/trainer/LabDisplay.h"

#include "commandlab/cells/Cp866.h"
#include "commandlab/screenkit/Widgets.h"
#include "commandlab/trainer/LabTables.h"

#include <span>
#include <string_view>

namespace commandlab {

namespace {

constexpr std::uint8_t kRequestFrame = 0x31, kRequestTitle = 0x3E, kRequestLabel = 0x3F,
                       kRequestValue = 0x34;
constexpr std::uint8_t kBufferFrame = 0x1F, kBufferTitle = 0x1E, kStoredNumber = 0x1E,
                       kStoredComma = 0x1F;

// Boxes adjoin without overlapping: box 1 spans columns 2 to 14, box 2 starts at 15, and box 6,
// the last for kMaxRequests, spans 67 to 79.
int BoxColumn(int number) {
    return box::kFirstColumn + box::kPitch * (number - 1);
}

// A box with its title in a blanked stretch of the top border.
void OpenTitledBox(ScreenKit& kit, int x, int top, int bottom, std::uint8_t frame,
                   std::string_view title, std::uint8_t titleAttribute) {
    kit.OpenFrame(x, top, x + box::kPitch - 1, bottom, frame);
    // The blanks cover x + 5 to x + 10. A three-letter title takes x + 6 to x + 8, which leaves
    // two columns from x + 9 for the number callers add, enough for buffer 10.
    kit.PutText(top, x + 5, "      "_cp866, titleAttribute);
    kit.PutText(top, x + 6, title, titleAttribute);
}

// The five fields of a command as 1,1,2,3,16: each comma right after its number.
// DigitsTyped is left at the width of the last number.
void ShowNumberRow(Lab& lab, int row, int column, const CommandTable& commands, int command,
                   std::uint8_t numberAttribute, std::uint8_t commaAttribute) {
    // p starts one short because each pass first steps forward: onto the first column, and later
    // past the comma. With column 3, the command 1,1,2,3,16 puts its numbers at 3, 5, 7, 9 and 11,
    // and the last digit lands on 12, inside a box whose right border is at 14.
    int p = column - 1;
    for (int f = 1; f <= kCommandFields; ++f) {
        lab.data.DigitsTyped = 0;
        ++p;
        const std::string digits = DecimalText(commands[f][command]);
        lab.kit.PutText(row, p, digits, numberAttribute);
        lab.data.DigitsTyped = static_cast<std::int16_t>(digits.size());
        p += lab.data.DigitsTyped;
        if (f < kCommandFields) {
            lab.kit.PutText(row, p, ","_cp866, commaAttribute);
        }
    }
}

constexpr int kFirstRow = 18;
constexpr std::uint8_t kLetters = 0x1E;

} // namespace

void DrawRequestBoxes(Lab& lab) {
    LabData& data = lab.data;
    for (data.LoopI = 1; data.LoopI <= data.RequestCount; ++data.LoopI) {
        data.LoopJ = static_cast<std::int16_t>(BoxColumn(data.LoopI));
        const int x = data.LoopJ;
        OpenTitledBox(lab.kit, x, box::kRequestTop, box::kRequestBottom, kRequestFrame, "РВ-"_cp866,
                      kRequestTitle);
        PutDecimal(lab.kit, box::kRequestTop, x + 9, data.LoopI, kRequestTitle);
        // This label and the next both end at x + 8, so their values line up from x + 9.
        lab.kit.PutText(8, x + 3, " ЭОВ= "_cp866, kRequestLabel);
        lab.kit.PutText(9, x + 2, " АК-А= "_cp866, kRequestLabel);
    }
}

void ShowRequestStep(Lab& lab) {
    const LabData& data = lab.data;
    const int v = data.RequestColumn;
    const int linkRow = data.LinkRowBase + data.LoopI;
    PutDecimal(lab.kit, 9, v, data.RequestInput[data.CurrentRequest], kRequestValue);
    PutDecimal(lab.kit, 8, v, data.RequestStage[data.CurrentRequest], kRequestValue);
    // The label is eight characters long, so its equals sign falls on column v and the link value
    // has to start at v + 1, unlike the values above it. The single column before the sign is
    // enough for a set number, as a kind has at most kMaxSets, 8.
    lab.kit.PutText(linkRow, v - 7, StepLabels(data.CallStage, data.LoopI), kRequestLabel);
    // The set number takes the blank before the label's equals sign.
    PutDecimal(lab.kit, linkRow, v - 1, data.SetNumber, kRequestValue);
    PutDecimal(lab.kit, linkRow, v + 1, data.Answer, kRequestValue);
    // Stages 3..5 connect two subscribers.
    if (data.CallStage >= 3 && data.CallStage <= 5) {
        lab.kit.PutText(10, v - 7, " АК-Б= "_cp866, kRequestLabel);
        PutDecimal(lab.kit, 10, v, data.InputB, kRequestValue);
    }
}

// Row 16 is both the bottom border of the request boxes and the top border of these. Where both
// are on screen, these must be drawn later, or the request frame overwrites their titles.
void DrawBufferBoxes(Lab& lab) {
    LabData& data = lab.data;
    for (data.LoopI = 1; data.LoopI <= data.RequestCount; ++data.LoopI) {
        data.LoopJ = static_cast<std::int16_t>(BoxColumn(data.LoopI));
        OpenTitledBox(lab.kit, data.LoopJ, box::kBufferTop, box::kBufferBottom, kBufferFrame,
                      "БПК"_cp866, kBufferTitle);
    }
}

void ShowPacketStore(Lab& lab) {
    LabData& data = lab.data;
    data.LoopJ = static_cast<std::int16_t>(BoxColumn(1) + 1); // first inner column of the box
    for (data.LoopI = 1; data.LoopI <= data.RequestCount; ++data.LoopI) {
        if (data.PacketPending[data.LoopI] != 1) {
            continue; // withdrawn packets give up their box
        }
        const int buffer = data.RequestBufferNo[data.LoopI];
        PutDecimal(lab.kit, box::kBufferTop, data.LoopJ + 8, buffer, kBufferTitle);
        for (data.Answer = 1; data.Answer <= data.RequestLength[data.LoopI]; ++data.Answer) {
            // Commands 1 to 8 land on rows 17 to 24, just filling the space between the borders on
            // rows 16 and 25.
            ShowNumberRow(lab, box::kBufferTop + data.Answer, data.LoopJ, data.PacketStore[buffer],
                          data.Answer, kStoredNumber, kStoredComma);
        }
        // Reached only for a pending packet, so the column counts packets shown, not requests. If
        // request 2 of 3 is withdrawn, request 3 is written in the second box, from column 16.
        data.LoopJ = static_cast<std::int16_t>(data.LoopJ + box::kPitch);
    }
}

void ShowCommand(Lab& lab, std::uint8_t attribute) {
    const LabData& data = lab.data;
    // The stored digits are written again at the same places, so calling this with another
    // attribute recolours the row without clearing it first.
    ShowNumberRow(lab, box::kBufferTop + data.CommandNo, data.PacketColumn,
                  data.PacketStore[data.CurrentBuffer], data.CommandNo, attribute, attribute);
}

void ClearArea(Lab& lab, int x1, int y1, int x2, int y2, std::uint8_t attribute) {
    lab.con.TextAttr = attribute;
    // The window confines ClrScr to the rectangle; without the reset at the end, later output
    // would stay confined to it.
    lab.con.Window(x1, y1, x2, y2);
    lab.con.ClrScr();
    lab.con.Window(1, 1, kScreenColumns, kScreenRows);
}

void ClearMessageArea(Lab& lab) {
    ClearArea(lab, 3, 12, 77, 13, colour::kPopup);
}

void ShowEnterWord(Lab& lab, int column) {
    LabData& data = lab.data;
    data.EnterWord = "ENTER";
    for (data.ClearFrom = 1; data.ClearFrom <= static_cast<std::int16_t>(data.EnterWord.Length());
         ++data.ClearFrom) {
        // The letters take rows 18 to 22, and ClearFrom is left at 6.
        const char letter = data.EnterWord[data.ClearFrom];
        lab.kit.PutText(kFirstRow + data.ClearFrom - 1, column, std::string_view(&letter, 1),
                        kLetters);
    }
}

void ShowBits(Lab& lab, int row, int base, const BufferBits& values, std::uint8_t attribute) {
    ShowBits(lab, row, base, values.Span(), kBufferCount, attribute);
}

void ShowBits(Lab& lab, int row, int base, const BitArray& values, int length,
              std::uint8_t attribute) {
    ShowBits(lab, row, base, values.Span(), length, attribute);
}

void ShowBits(Lab& lab, int row, int base, std::span<const std::int16_t> values, int length,
              std::uint8_t attribute) {
    // The local counter leaves LoopI alone, which matters to callers that loop on it while editing
    // bits. Element i is at values[i - 1], so length must not exceed the span; with base 10,
    // element 3 appears at column 16.
    for (int i = 1; i <= length; ++i) {
        PutDecimal(lab.kit, row, base + 2 * i, values[i - 1], attribute);
    }
}

} // namespace commandlab
