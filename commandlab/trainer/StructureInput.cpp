/*
 * Asks the four structural parameters of the switch from one table and derives the total inputs
 * and outputs from them. Ask draws a table row as a framed question and stores the accepted number
 * through the row's member pointer, so another parameter needs only another row and its LabData
 * field.
 */
#include "Cp866.h"
#include "OpeningSteps.h"
#include "RangedNumber.h"

#include <array>
#include <string_view>

namespace {

struct StructureQuestion {
    // The LabData field that receives the answer.
    Int LabData::*value;
    int top; // the frame covers rows top..top + 2
    int captionColumn;
    std::string_view caption;
    std::string_view range;
    std::string_view label;
    Int highest;
};

// The labels are Latin; the stage letters after "звена" are Cyrillic.
const std::array<StructureQuestion, 4> kQuestions = {{
    {&LabData::NA, 5, 24, " Число входов в коммутатор звена А: "_cp866, " (от 1 до 16) "_cp866,
     " NA=      "_cp866, 16},
    {&LabData::MA, 9, 24, " Число выходов из коммутатора звена А: "_cp866, " (от 1 до 8) "_cp866,
     " MA=      "_cp866, 8},
    {&LabData::KA, 13, 29, " Число коммутаторов звена А: "_cp866, " (от 1 до 8) "_cp866,
     " KA=      "_cp866, 8},
    {&LabData::MB, 17, 24, " Число выходов из коммутатора звена В: "_cp866, " (от 1 до 8) "_cp866,
     " MB=      "_cp866, 8},
}};

constexpr std::uint8_t kQuestionFrame = 0x1F, kLabel = 0x1E;

void Ask(Lab& lab, const StructureQuestion& q) {
    const auto draw = [&] {
        lab.kit.OpenFrame(18, q.top, 64, q.top + 2, kQuestionFrame);
        lab.kit.PutText(q.top, q.captionColumn, q.caption, kQuestionFrame);
        lab.kit.PutText(q.top + 2, 35, q.range, kQuestionFrame);
        lab.kit.PutText(q.top + 1, 38, q.label, kLabel);
    };
    // Every parameter is at least 1, so neither product below can be zero. The label's trailing
    // blanks cover the three digit cells from column 43.
    lab.d.*q.value = AskNumberInRange(lab, draw, q.top + 1, 43, 3, 1, q.highest);
}

} // namespace

void AskStructure(Lab& lab) {
    lab.kit.OpenFrame(5, 3, 75, 22, 0x5F);
    lab.kit.PutText(3, 24, "   ВВОД СТРУКТУРНЫХ ПАРАМЕТРОВ КС   "_cp866, 0x5E);
    for (const StructureQuestion& q : kQuestions) {
        Ask(lab, q);
    }
    // Computed only after all four answers are in. The largest answers give 16 * 8 = 128 inputs
    // and 8 * 8 = 64 outputs.
    lab.d.InputCount = static_cast<Int>(lab.d.NA * lab.d.KA);
    lab.d.OutputCount = static_cast<Int>(lab.d.MA * lab.d.MB);
}
