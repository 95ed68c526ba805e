#include "commandlab/trainer/Opening.h"

#include "commandlab/cells/Cp866.h"
#include "commandlab/trainer/LabDisplay.h"
#include "commandlab/trainer/LabTables.h"
#include "commandlab/trainer/PacketForming.h"
#include "commandlab/trainer/Questions.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <string_view>

namespace commandlab {

namespace {

struct StructureQuestion {
    std::int16_t LabData::*value;
    int top; // the frame covers rows top..top + 2
    int captionColumn;
    std::string_view caption;
    std::string_view range;
    std::string_view label;
    std::int16_t highest;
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
    lab.data.*q.value = AskNumberInRange(lab, draw, q.top + 1, 43, 3, 1, q.highest);
}

constexpr std::uint8_t kCountFrame = 0x0F, kSetFrame = 0x1F, kSetValue = 0x1E;

int SetsOfKind(const LabData& data, int k) {
    return data.SetCount[set_kind::Counted(k)];
}

void AskCount(Lab& lab, int kind) {
    lab.data.NameLength = kind == set_kind::kShkA ? 2 : 4; // ШК for both sides
    const auto draw = [&lab, kind] {
        lab.kit.OpenFrame(25, 6, 55, 8, kCountFrame);
        lab.kit.PutText(7, 30, "Введите число "_cp866, kCountFrame);
        lab.kit.PutText(7, 44, KindNames(kind).substr(0, lab.data.NameLength), kCountFrame);
        lab.kit.PutText(7, 48, ":    "_cp866, kCountFrame);
    };
    lab.data.SetCount[kind] = AskNumberInRange(lab, draw, 7, 50, 2, 0, kMaxSets);
}

void DrawSetQuestion(Lab& lab, int kind) {
    lab.kit.OpenFrame(10, 6, 70, 10, kSetFrame);
    lab.kit.PutText(6, 30, "              "_cp866, kSetFrame);
    lab.kit.PutText(6, 30, " Число "_cp866, kSetFrame);
    lab.kit.PutText(6, 37, KindNames(kind), kSetFrame);
    lab.kit.PutText(6, 41, ":    "_cp866, kSetFrame);
    PutDecimal(lab.kit, 6, 43, SetsOfKind(lab.data, kind), kSetValue);
    lab.kit.PutText(7, 12, "Введите номер выхода КС, "_cp866, kSetFrame);
    lab.kit.PutText(7, 37, "в который включен "_cp866, kSetFrame);
    PutDecimal(lab.kit, 7, 55, lab.data.SetIndex, kSetValue);
    lab.kit.PutText(7, 56, "-й"_cp866, kSetValue);
    lab.kit.PutText(7, 59, KindNames(kind), kSetFrame);
    lab.kit.PutText(7, 63, ":    "_cp866, kSetFrame);
}

bool StudentSeesMistake(Lab& lab, std::int16_t output) {
    lab.kit.PutText(8, 13, "Есть ли ошибка при вводе информации: "_cp866, kSetFrame);
    PutDecimal(lab.kit, 8, 50, output, kSetValue);
    const char reply = ChooseYesNo(lab, 9);
    lab.data.ReplyText = std::string_view(&reply, 1);
    return reply == 'y' || reply == 'Y';
}

// The output of set SetIndex of `kind`, until the student lets it stand.
void AskOutput(Lab& lab, int kind) {
    std::int16_t& output = lab.data.SetOutput[kind][lab.data.SetIndex];
    do {
        output = AskNumberInRange(
            lab, [&lab, kind] { DrawSetQuestion(lab, kind); }, 7, 65, 2, 1, lab.data.OutputCount);
    } while (StudentSeesMistake(lab, output));
}

// The title frame; waits for any key.
void ShowTitleScreen(Lab& lab) {
    lab.kit.OpenFrame(22, 7, 58, 19, 0x7F);
    lab.kit.PutText(9, 31, "Лабораторная работа"_cp866, 0x70);
    lab.kit.PutText(11, 36, "по курсу:"_cp866, 0x70);
    lab.kit.PutText(13, 27, "Цифровые системы коммутации"_cp866, 0x70);
    if (lab.practice) {
        lab.kit.PutText(15, 32, "Режим тренировки"_cp866, 0x71);
    }
    lab.kit.DrawButton(17, 37, "  OK  "_cp866);
    WaitForAnyKey(lab);
}

// NA, MA, KA and MB, then the network's input and output counts.
void AskStructure(Lab& lab) {
    lab.kit.OpenFrame(5, 3, 75, 22, 0x5F);
    lab.kit.PutText(3, 24, "   ВВОД СТРУКТУРНЫХ ПАРАМЕТРОВ КС   "_cp866, 0x5E);
    for (const StructureQuestion& q : kQuestions) {
        Ask(lab, q);
    }
    lab.data.InputCount = static_cast<std::int16_t>(lab.data.NA * lab.data.KA);
    lab.data.OutputCount = static_cast<std::int16_t>(lab.data.MA * lab.data.MB);
}

constexpr int kSetsFrameLeft = 2, kSetsFrameRight = 78;

// The line of the sets frame that says why the counts are asked again; blank while
// the counts are fine.
void ShowNoStageServable(Lab& lab, bool shown) {
    constexpr int kRow = 13, kColumn = 13;
    lab.kit.PutText(kRow, kSetsFrameLeft + 1,
                    std::string(kSetsFrameRight - kSetsFrameLeft - 1, ' '), 0x5F);
    if (shown) {
        lab.kit.PutText(kRow, kColumn,
                        " Ни для одного ЭОВ нет всех нужных СК - повторите ввод "_cp866, 0x5E);
    }
}

// Every kind's count and the outputs of its sets. False, right after the last count,
// when the counts leave no call stage that could be served.
bool AskSetsOfEveryKind(Lab& lab) {
    for (int kind = 1; kind <= kKindCount; ++kind) {
        // The count of a ШК set is asked once, under its А side.
        if (kind != set_kind::kShkB) {
            AskCount(lab, kind);
        }
        if (kind == set_kind::kShkA) {
            const bool servable = SomeStageHasSets(lab.data);
            ShowNoStageServable(lab, !servable);
            if (!servable) {
                return false;
            }
        }
        for (lab.data.SetIndex = 1; lab.data.SetIndex <= SetsOfKind(lab.data, kind);
             ++lab.data.SetIndex) {
            AskOutput(lab, kind);
        }
    }
    return true;
}

// For every kind the number of sets and the network output of each, again from the
// first kind while no call stage could be served.
void AskServiceSets(Lab& lab) {
    lab.kit.DrawDesktop();
    lab.kit.OpenFrame(kSetsFrameLeft, 3, kSetsFrameRight, 14, 0x5F);
    lab.kit.PutText(3, 10, " ВВОД ДАННЫХ О ВКЛЮЧЕНИИ СЛУЖЕБНЫХ"_cp866, 0x5E);
    lab.kit.PutText(3, 44, " КОМПЛЕКТОВ (CK) В ВЫХОДЫ КС "_cp866, 0x5E);
    while (!AskSetsOfEveryKind(lab)) {
        // The line says why; the counts start again from the first kind.
    }
}

// Exactly six of the ten packet buffers start free, chosen at random.
void ChooseFreeBuffersAtRandom(Lab& lab) {
    constexpr int kFreeBuffers = 6;
    LabData& data = lab.data;
    for (int i = 1; i <= kBufferCount; ++i) {
        data.Scratch[i] = static_cast<std::int16_t>(i);
    }
    data.PoolSize = kBufferCount;
    // Each draw takes one number out of the pool, so the six are distinct.
    for (int draw = 1; draw <= kFreeBuffers; ++draw) {
        data.RandomValue = lab.con.Random();
        const int drawn = static_cast<int>(std::floor(data.RandomValue * data.PoolSize + 1));
        // A source that ever returned 1.0 must not reach past the pool.
        const int idx = std::clamp(drawn, 1, static_cast<int>(data.PoolSize));
        data.BufferState[data.Scratch[idx]] = 1;
        data.Scratch[idx] = data.Scratch[data.PoolSize];
        --data.PoolSize;
    }
}

void AskRequestCount(Lab& lab) {
    lab.kit.DrawDesktop();
    lab.kit.OpenFrame(10, 10, 69, 12, 0x1F);
    // A re-ask writes the texts again but keeps the frame.
    const auto draw = [&lab] {
        lab.kit.PutText(10, 17, " Введите число заявок в БЗ на формирование ППК "_cp866, 0x1F);
        lab.kit.PutText(12, 34, " (от 1 до 6): "_cp866, 0x1F);
    };
    lab.data.RequestCount = AskNumberInRange(lab, draw, 11, 40, 1, 1, kMaxRequests);
}

} // namespace

void RunOpening(Lab& lab) {
    lab.con.ClrScr();
    lab.kit.DrawDesktop();
    ShowTitleScreen(lab);
    lab.kit.DrawDesktop();
    lab.con.Randomize();
    InitLabData(lab.data);
    AskStructure(lab);
    AskServiceSets(lab);
    ChooseFreeBuffersAtRandom(lab);
    lab.data.ErrorCount = 0;
    AskRequestCount(lab);
}

} // namespace commandlab
