/*
 * Walks the steps of a call stage and turns each into switch coordinates, a link number the
 * student has to name, and commands in Packet. RunStep takes the input for the step's kind and the
 * output of the chosen set, works out which switch and line each falls on, and has AskLink hold
 * the student until the link is right. The steps share LabData and run in order, because one kind
 * reuses the SetNumber left by an earlier step. StageHasSets is the check to make beforehand.
 */
#include "CommandComposition.h"

#include "Cp866.h"
#include "ErrorAccounting.h"
#include "LabDisplay.h"
#include "LabTables.h"
#include "Widgets.h"

namespace {

constexpr int kShkA = 6, kShkB = 7;
constexpr std::uint8_t kPrompt = 0x1F, kValue = 0x1E;
constexpr Int kLinkStep = 1;

// The Б side of a ШК set has no count of its own.
int CountedKind(int kind) {
    return kind == kShkB ? kShkA : kind;
}

void PutKindName(Lab& lab, int row, int column, int kind, int letters) {
    lab.kit.PutText(row, column, KindNames(kind).substr(0, letters), kValue);
}

void AskSetNumber(Lab& lab, int kind) {
    LabData& d = lab.d;
    // The ШК sets are counted as one kind, asked by their short name.
    const int letters = kind == kShkA ? 2 : 4;
    // A number outside 1..SetCount is asked again without being counted as an error. With a count
    // of 0 no number could end this loop, which is what StageHasSets guards against.
    do {
        lab.kit.ClearFrame(kPrompt);
        lab.kit.PutText(3, 5, " Номер "_cp866, kPrompt);
        PutKindName(lab, 3, 12, kind, letters);
        lab.kit.PutText(3, 17, "= "_cp866, kPrompt);
        d.SetNumber = ReadNumber(lab.kit, 3, 19, 3, d.DigitsTyped);
    } while (d.SetNumber < 1 || d.SetNumber > d.SetCount[kind]);
}

void AskLink(Lab& lab, int kind) {
    LabData& d = lab.d;
    for (;;) {
        lab.kit.PutText(4, 6, " Номер ПЛ-AБ для подключения "_cp866, kPrompt);
        PutKindName(lab, 4, 35, kind, 4);
        lab.kit.PutText(4, 40, "=      "_cp866, kPrompt);
        d.Answer = ReadNumber(lab.kit, 4, 42, 3, d.DigitsTyped);
        if (d.Answer == d.LinkAB) {
            return;
        }
        ReportWrongAnswer(lab, kLinkStep);
    }
}

// The count goes up first, so commands occupy places from 1. The pending mark is not written here
// and keeps the value it had.
void AppendCommand(LabData& d, Int operation, Int device, Int y, Int x) {
    ++d.CommandCount;
    d.Packet[field::kOperation][d.CommandCount] = operation;
    d.Packet[field::kDevice][d.CommandCount] = device;
    d.Packet[field::kY][d.CommandCount] = y;
    d.Packet[field::kX][d.CommandCount] = x;
}

void RunStep(Lab& lab, int step) {
    LabData& d = lab.d;
    const int kind = d.CurrentKind = StepKind(step, d.CallStage);
    const Int s = d.StepInput = d.KindInput[kind];
    const Int a = d.SwitchA = static_cast<Int>((s - 1) / d.NA + 1);
    // The ШК-Б side uses the set just named for the ШК-А side.
    if (kind != kShkB) {
        AskSetNumber(lab, kind);
    }
    const Int o = d.StepOutput = d.SetOutput[kind][d.SetNumber];
    const Int b = d.SwitchB = static_cast<Int>((o - 1) / d.MB + 1);
    // Links are numbered switch by switch: with MA = 4, a = 2 and b = 3 the link is 4 + 3 = 7.
    d.LinkAB = static_cast<Int>((a - 1) * d.MA + b);
    AskLink(lab, kind);
    if (StepHasCommands(step, d.CallStage) == 1) {
        const Int operation = StepOperation(step, d.CallStage);
        AppendCommand(d, operation, a, static_cast<Int>(s - (a - 1) * d.NA), b);
        // The second switch's unit number follows the KA units of the first group: with KA = 4, b
        // = 3 is unit 7. Its X is a, just as the first command's X is b, so the two commands meet
        // on the same link.
        AppendCommand(d, operation, static_cast<Int>(d.KA + b),
                      static_cast<Int>(o - (b - 1) * d.MB), a);
    }
    d.LoopI = static_cast<Int>(step);
    d.Answer = d.LinkAB;
    ShowRequestStep(lab);
}

} // namespace

bool StageHasSets(const LabData& d, Int stage) {
    for (int step = 1; step <= d.StepCountTable[stage]; ++step) {
        // A stage with no steps passes, since the loop never runs.
        if (d.SetCount[CountedKind(StepKind(step, stage))] < 1) {
            return false;
        }
    }
    return true;
}

void ComposeCommands(Lab& lab) {
    LabData& d = lab.d;
    d.StepCount = d.StepCountTable[d.CallStage];
    d.CommandCount = 0;
    for (int step = 1; step <= d.StepCount; ++step) {
        RunStep(lab, step);
    }
}
