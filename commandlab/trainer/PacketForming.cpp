/*
 * Leads the student through the requests one by one and turns the answers into switch commands.
 * FormRequest gathers the calling input, the call stage and, for some stages, the called input;
 * ComposeCommands then walks the stage's steps, where RunStep derives switches and links. Results
 * travel through the shared LabData rather than return values, so the order of calls matters:
 * KindInput must be filled before the steps run, and EnterPacket must come before the next request
 * restarts the packet.
 */
#include "commandlab/trainer/PacketForming.h"

#include "commandlab/cells/Cp866.h"
#include "commandlab/screenkit/Widgets.h"
#include "commandlab/trainer/BufferEntry.h"
#include "commandlab/trainer/IssueProgram.h"
#include "commandlab/trainer/LabDisplay.h"
#include "commandlab/trainer/LabTables.h"
#include "commandlab/trainer/Questions.h"

#include <string>

namespace commandlab {

namespace {

using colour::kPrompt;
using colour::kValue;
constexpr std::int16_t kLinkStep = 1;

std::string_view RequestWord(std::int16_t count) {
    return ByCount(count, " заявка "_cp866, " заявки "_cp866, " заявок "_cp866);
}

void OpenPromptFrame(Lab& lab) {
    const LabData& data = lab.data;
    lab.kit.OpenFrame(2, 2, 50, 5, kPrompt);
    lab.kit.ClearFrame(kPrompt);
    lab.kit.PutText(2, 10, " ЗАПУCК ПРОГРАММЫ ФОРМИРОВАНИЯ ППК "_cp866, kValue);
    // The blanks cover columns 12 to 39, just what the next lines fill: 19 characters of text, one
    // digit at 31 and an eight-character word.
    lab.kit.PutText(5, 12, std::string(28, ' '), kPrompt);
    lab.kit.PutText(5, 12, " В буфере запросов "_cp866, kPrompt);
    PutDecimal(lab.kit, 5, 31, data.RequestCount, kValue);
    lab.kit.PutText(5, 32, RequestWord(data.RequestCount), kPrompt);
}

void AskRequestCell(Lab& lab) {
    LabData& data = lab.data;
    data.InputA = AskNumberInRange(
        lab,
        [&] {
            lab.kit.ClearFrame(kPrompt);
            lab.kit.PutText(3, 4, "Введите содержимое "_cp866, kPrompt);
            PutDecimal(lab.kit, 3, 23, data.CurrentRequest, kValue);
            lab.kit.PutText(3, 24, "-й ячейки буфера запросов "_cp866, kPrompt);
            lab.kit.PutText(4, 4, "на формирование ППК (номер АК-А): "_cp866, kPrompt);
        },
        4, 39, 3, 1, data.InputCount);
    data.RequestInput[data.CurrentRequest] = data.InputA;
    // The caller's input first stands for every kind up to ШК-А; AskCalledSubscriber sets the
    // entries of the called side afterwards, so it has to run later.
    for (int kind = 1; kind <= set_kind::kShkA; ++kind) {
        data.KindInput[kind] = data.InputA;
    }
}

// A stage whose service sets were not all entered could never be answered: the
// prompt frame says so until the next key, and the stage is asked again.
bool RefusedForMissingSets(Lab& lab, std::int16_t stage) {
    if (StageHasSets(lab.data, stage)) {
        return false;
    }
    constexpr std::uint8_t kRefusalKey = 0x9F;
    lab.kit.PutText(3, 3, std::string(47, ' '), kPrompt);
    lab.kit.PutText(3, 4, "Нет нужных СК для этого ЭОВ"_cp866, kValue);
    lab.kit.PutText(3, 32, " <PRESS ANY KEY> "_cp866, kRefusalKey);
    WaitForAnyKey(lab);
    return true;
}

void AskCallRegister(Lab& lab) {
    LabData& data = lab.data;
    // The range is tested before the refusal, so StageHasSets gets a stage within 1..kCallStages
    // and can use it as a table index.
    data.CallStage = AskNumberInRange(
        lab,
        [&] {
            lab.kit.ClearFrame(kPrompt);
            lab.kit.PutText(3, 4, "Введите содержимое РВ для АК-"_cp866, kPrompt);
            PutDecimal(lab.kit, 3, 35, data.InputA, kValue);
            lab.kit.PutText(3, 32, ": "_cp866, kPrompt);
            lab.kit.PutText(4, 5, " Номер этапа обслуживания вызова (ЭОВ)= "_cp866, kPrompt);
        },
        4, 45, 2, 1, kCallStages,
        [&lab](std::int16_t stage) { return RefusedForMissingSets(lab, stage); });
    data.RequestStage[data.CurrentRequest] = data.CallStage;
}

// Stages 3..5 connect two subscribers.
bool HasCalledSubscriber(std::int16_t stage) {
    return stage >= 3 && stage <= 5;
}

void AskCalledSubscriber(Lab& lab) {
    LabData& data = lab.data;
    data.InputB = AskNumberInRange(
        lab,
        [&lab] {
            lab.kit.ClearFrame(kPrompt);
            lab.kit.PutText(3, 12, " Номер АК-Б= "_cp866, kPrompt);
        },
        3, 25, 3, 1, data.InputCount);
    data.KindInput[3] = data.KindInput[set_kind::kShkB] = data.InputB;
}

void PutKindName(Lab& lab, int row, int column, int kind, int letters) {
    lab.kit.PutText(row, column, KindNames(kind).substr(0, letters), kValue);
}

void AskSetNumber(Lab& lab, int kind) {
    LabData& data = lab.data;
    // The ШК sets are counted as one kind, asked by their short name.
    const int letters = kind == set_kind::kShkA ? 2 : 4;
    // With a count of 0 no number would fit and the question would repeat forever; AskCallRegister
    // prevents this by refusing such stages.
    data.SetNumber = AskNumberInRange(
        lab,
        [&] {
            lab.kit.ClearFrame(kPrompt);
            lab.kit.PutText(3, 5, " Номер "_cp866, kPrompt);
            PutKindName(lab, 3, 12, kind, letters);
            lab.kit.PutText(3, 17, "= "_cp866, kPrompt);
        },
        3, 19, 3, 1, data.SetCount[kind]);
}

void AskLink(Lab& lab, int kind) {
    LabData& data = lab.data;
    // RunStep must have stored LinkAB beforehand, since a match with it ends the loop. The blanks
    // after the equals sign wipe the digits of a wrong try.
    AskUntilRight(lab, kLinkStep, [&] {
        lab.kit.PutText(4, 6, " Номер ПЛ-AБ для подключения "_cp866, kPrompt);
        PutKindName(lab, 4, 35, kind, 4);
        lab.kit.PutText(4, 40, "=      "_cp866, kPrompt);
        data.Answer = ReadNumber(lab.kit, 4, 42, 3, data.DigitsTyped);
        return data.Answer == data.LinkAB;
    });
}

void AppendCommand(LabData& data, std::int16_t operation, std::int16_t device, std::int16_t y,
                   std::int16_t x) {
    // Commands count from 1, so the counter moves first and then names the column written in all
    // four fields.
    ++data.CommandCount;
    data.Packet[field::kOperation][data.CommandCount] = operation;
    data.Packet[field::kDevice][data.CommandCount] = device;
    data.Packet[field::kY][data.CommandCount] = y;
    data.Packet[field::kX][data.CommandCount] = x;
}

// One step of the call stage: the set and the link, and the step's two commands (one
// for the А-stage switch, one for the В-stage switch) where it has commands.
void RunStep(Lab& lab, int step) {
    LabData& data = lab.data;
    const int kind = data.CurrentKind = StepKind(step, data.CallStage);
    const std::int16_t s = data.StepInput = data.KindInput[kind];
    // Subtracting 1 before the division keeps the last input of a switch in that switch: with
    // NA=4, inputs 5 to 8 give switch 2, and s=6 is its input 2.
    const std::int16_t a = data.SwitchA = static_cast<std::int16_t>((s - 1) / data.NA + 1);
    // The ШК-Б side uses the set just named for the ШК-А side.
    if (kind != set_kind::kShkB) {
        AskSetNumber(lab, kind);
    }
    // In a ШК-Б step SetNumber is still the one entered earlier, yet the output is looked up under
    // ШК-Б, because the two sides of a set have separate outputs.
    const std::int16_t o = data.StepOutput = data.SetOutput[kind][data.SetNumber];
    const std::int16_t b = data.SwitchB = static_cast<std::int16_t>((o - 1) / data.MB + 1);
    // Each А switch owns MA consecutive links, one for each В switch. With MA=3 and MB=3, output 5
    // gives b=2, so from a=2 the link is (2 - 1) * 3 + 2 = 5.
    data.LinkAB = static_cast<std::int16_t>((a - 1) * data.MA + b);
    data.StepTraces[step] = {static_cast<std::int16_t>(kind), s, data.SetNumber, o, a, b};
    AskLink(lab, kind);
    if (StepHasCommands(step, data.CallStage) == 1) {
        const std::int16_t operation = StepOperation(step, data.CallStage);
        // Device numbers run through both stages: 1..KA for А switches, then KA + b for В
        // switches. With KA=4 and s=6, o=5 as above, the commands are device 2, Y=2, X=2 and
        // device 6, Y=2, X=2.
        AppendCommand(data, operation, a, static_cast<std::int16_t>(s - (a - 1) * data.NA), b);
        AppendCommand(data, operation, static_cast<std::int16_t>(data.KA + b),
                      static_cast<std::int16_t>(o - (b - 1) * data.MB), a);
    }
    data.LoopI = static_cast<std::int16_t>(step);
    data.Answer = data.LinkAB;
    ShowRequestStep(lab);
}

// The steps of CallStage for the current request, filling Packet and CommandCount and
// the request box's link lines.
void ComposeCommands(Lab& lab) {
    LabData& data = lab.data;
    data.StepCount = data.StepCountTable[data.CallStage];
    // Without this reset the commands of the previous request would stay in front of the new ones.
    data.CommandCount = 0;
    for (int step = 1; step <= data.StepCount; ++step) {
        RunStep(lab, step);
    }
}

} // namespace

bool StageHasSets(const LabData& data, std::int16_t stage) {
    for (int step = 1; step <= data.StepCountTable[stage]; ++step) {
        // Counted leads from ШК-Б to the count entered for ШК-А, as the opening asks for none
        // under ШК-Б.
        if (data.SetCount[set_kind::Counted(StepKind(step, stage))] < 1) {
            return false;
        }
    }
    return true;
}

bool SomeStageHasSets(const LabData& data) {
    for (std::int16_t stage = 1; stage <= kCallStages; ++stage) {
        if (StageHasSets(data, stage)) {
            return true;
        }
    }
    return false;
}

void SetUpPacketForming(Lab& lab) {
    LabData& data = lab.data;
    lab.kit.DrawDesktop();
    DrawRequestBoxes(lab);
    DrawBufferBoxes(lab);
    data.RequestColumn = 11;
    data.LinkRowBase = 10;
    data.PacketColumn = box::kFirstInnerColumn;
    lab.kit.OpenFrame(51, 2, 79, 5, kPrompt);
    lab.kit.PutText(2, 56, " Массив состояний БПК: "_cp866, kPrompt);
    lab.kit.PutText(5, 52, " Поле заявок на выдачу ПК: "_cp866, kPrompt);
}

void FormRequest(Lab& lab) {
    LabData& data = lab.data;
    OpenPromptFrame(lab);
    AskRequestCell(lab);
    AskCallRegister(lab);
    if (HasCalledSubscriber(data.CallStage)) {
        AskCalledSubscriber(lab);
    }
    ComposeCommands(lab);
    // Moved after the last step, so that all steps of a request see the same column; the third
    // request works at 11 + 2 * kPitch.
    data.RequestColumn = static_cast<std::int16_t>(data.RequestColumn + box::kPitch);
}

void RunPacketForming(Lab& lab) {
    LabData& data = lab.data;
    SetUpPacketForming(lab);
    for (data.CurrentRequest = 1; data.CurrentRequest <= data.RequestCount; ++data.CurrentRequest) {
        FormRequest(lab);
        EnterPacket(lab);
    }
    // RunPacketForming can promise not to return because this call does not.
    RunIssueProgram(lab);
}

} // namespace commandlab
