#include "PacketForming.h"

#include "BufferEntry.h"
#include "CommandComposition.h"
#include "CountWord.h"
#include "Cp866.h"
#include "Decimal.h"
#include "IssueProgram.h"
#include "LabDisplay.h"
#include "Widgets.h"

#include <string>

namespace {

constexpr std::uint8_t kPrompt = 0x1F, kValue = 0x1E;
constexpr int kBoxStep = 13;

std::string_view RequestWord(Int count) {
    return ByCount(count, " заявка "_cp866, " заявки "_cp866, " заявок "_cp866);
}

void OpenPromptFrame(Lab& lab) {
    const LabData& d = lab.d;
    lab.kit.OpenFrame(2, 2, 50, 5, kPrompt);
    lab.kit.ClearFrame(kPrompt);
    lab.kit.PutText(2, 10, " ЗАПУCК ПРОГРАММЫ ФОРМИРОВАНИЯ ППК "_cp866, kValue);
    lab.kit.PutText(5, 12, std::string(28, ' '), kPrompt);
    lab.kit.PutText(5, 12, " В буфере запросов "_cp866, kPrompt);
    PutDecimal(lab.kit, 5, 31, d.RequestCount, kValue);
    lab.kit.PutText(5, 32, RequestWord(d.RequestCount), kPrompt);
}

bool IsSubscriber(const LabData& d, Int input) {
    return input >= 1 && input <= d.InputCount;
}

void AskRequestCell(Lab& lab) {
    LabData& d = lab.d;
    do {
        lab.kit.ClearFrame(kPrompt);
        lab.kit.PutText(3, 4, "Введите содержимое "_cp866, kPrompt);
        PutDecimal(lab.kit, 3, 23, d.CurrentRequest, kValue);
        lab.kit.PutText(3, 24, "-й ячейки буфера запросов "_cp866, kPrompt);
        lab.kit.PutText(4, 4, "на формирование ППК (номер АК-А): "_cp866, kPrompt);
        d.InputA = ReadNumber(lab.kit, 4, 39, 3, d.DigitsTyped);
    } while (!IsSubscriber(d, d.InputA));
    d.RequestInput[d.CurrentRequest] = d.InputA;
    for (int kind = 1; kind <= 6; ++kind) {
        d.KindInput[kind] = d.InputA;
    }
}

// A stage whose sets are missing is asked again like an out-of-range one.
void AskCallRegister(Lab& lab) {
    LabData& d = lab.d;
    do {
        lab.kit.ClearFrame(kPrompt);
        lab.kit.PutText(3, 4, "Введите содержимое РВ для АК-"_cp866, kPrompt);
        PutDecimal(lab.kit, 3, 35, d.InputA, kValue);
        lab.kit.PutText(3, 32, ": "_cp866, kPrompt);
        lab.kit.PutText(4, 5, " Номер этапа обслуживания вызова (ЭОВ)= "_cp866, kPrompt);
        d.CallStage = ReadNumber(lab.kit, 4, 45, 2, d.DigitsTyped);
    } while (d.CallStage < 1 || d.CallStage > 6 || !StageHasSets(d, d.CallStage));
    d.RequestStage[d.CurrentRequest] = d.CallStage;
}

bool HasCalledSubscriber(Int stage) {
    return stage >= 3 && stage <= 5;
}

void AskCalledSubscriber(Lab& lab) {
    LabData& d = lab.d;
    do {
        lab.kit.ClearFrame(kPrompt);
        lab.kit.PutText(3, 12, " Номер АК-Б= "_cp866, kPrompt);
        d.InputB = ReadNumber(lab.kit, 3, 25, 3, d.DigitsTyped);
    } while (!IsSubscriber(d, d.InputB));
    d.KindInput[3] = d.KindInput[7] = d.InputB;
}

} // namespace

void SetUpPacketForming(Lab& lab) {
    LabData& d = lab.d;
    lab.kit.DrawDesktop();
    DrawRequestBoxes(lab);
    DrawBufferBoxes(lab);
    d.RequestColumn = 11;
    d.LinkRowBase = 10;
    d.PacketColumn = 3;
    lab.kit.OpenFrame(51, 2, 79, 5, kPrompt);
    lab.kit.PutText(2, 56, " Массив состояний БПК: "_cp866, kPrompt);
    lab.kit.PutText(5, 52, " Поле заявок на выдачу ПК: "_cp866, kPrompt);
}

void FormRequest(Lab& lab) {
    LabData& d = lab.d;
    OpenPromptFrame(lab);
    AskRequestCell(lab);
    AskCallRegister(lab);
    if (HasCalledSubscriber(d.CallStage)) {
        AskCalledSubscriber(lab);
    }
    ComposeCommands(lab);
    d.RequestColumn = static_cast<Int>(d.RequestColumn + kBoxStep);
}

void RunPacketForming(Lab& lab) {
    LabData& d = lab.d;
    SetUpPacketForming(lab);
    for (d.CurrentRequest = 1; d.CurrentRequest <= d.RequestCount; ++d.CurrentRequest) {
        FormRequest(lab);
        EnterPacket(lab);
    }
    RunIssueProgram(lab);
}
