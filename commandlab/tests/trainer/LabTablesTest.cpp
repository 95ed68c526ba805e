/*
 * Pins the constant tables that describe the call stages against expected values written out by
 * hand. kSteps gives the number of steps per stage and kStages the content of each step. The tests
 * count stages, steps and kinds from 1, as the accessors take them, and subtract 1 for the local
 * arrays. Positions past a stage's last step are checked as well, so a row that slipped by one
 * place shows up.
 */
#include "commandlab/trainer/LabTables.h"

#include "commandlab/cells/Cp866.h"
#include "commandlab/trainer/LabData.h"

#include <gtest/gtest.h>

namespace commandlab {

namespace {

// Steps of each call stage.
constexpr int kSteps[kCallStages] = {2, 2, 5, 4, 3, 1};

TEST(LabTables, EachCallStageHasItsNumberOfStepsAndTheRestNone) {
    for (int stage = 1; stage <= static_cast<int>(kStepsPerStage.size()); ++stage) {
        // The stage is compared first, so kSteps is not indexed past its six entries; a later
        // stage must hold 0.
        EXPECT_EQ(kStepsPerStage[stage - 1], stage <= kCallStages ? kSteps[stage - 1] : 0)
            << "stage " << stage;
    }
}

TEST(LabTables, KindNamesHaveFourCellsWithTheThreeLetterNamesAfterABlank) {
    const std::string_view names[] = {" КПН"_cp866, " КСГ"_cp866, " КПВ"_cp866, "ККПВ"_cp866,
                                      " КПЗ"_cp866, "ШК-А"_cp866, "ШК-Б"_cp866};
    for (int kind = 1; kind <= kKindCount; ++kind) {
        EXPECT_EQ(KindNames(kind), names[kind - 1]) << "kind " << kind;
    }
}

TEST(LabTables, KindWordsAreTheNamesInUtf8WithoutTheirBlank) {
    for (int kind = 1; kind <= kKindCount; ++kind) {
        // One leading blank is cut: " КПН" becomes "КПН", while "ШК-А" starts with a letter and
        // stays whole.
        std::string name = cp866::ToUtf8(KindNames(kind));
        EXPECT_EQ(KindWords(kind), name.substr(name.starts_with(' ') ? 1 : 0)) << "kind " << kind;
    }
}

// Per stage, the kind, whether commands are formed and their operation code, step by
// step; a packet has two commands per forming step.
struct StageSteps {
    int stage;
    std::vector<std::array<int, 3>> steps; // kind, has commands, operation (-1: not read)
    int commands;
};

const StageSteps kStages[] = {
    {1, {{1, 1, 1}, {2, 1, 1}}, 4},
    {2, {{1, 0, -1}, {2, 1, 0}}, 2},
    {3, {{1, 1, 0}, {3, 1, 1}, {4, 1, 1}, {6, 0, -1}, {7, 0, -1}}, 6},
    {4, {{3, 1, 0}, {4, 1, 0}, {6, 1, 1}, {7, 1, 1}}, 8},
    {5, {{6, 1, 0}, {7, 1, 0}, {5, 1, 1}}, 6},
    {6, {{5, 1, 0}}, 2},
};

TEST(LabTables, EachCallStageNamesItsKindsCommandsAndOperations) {
    for (const StageSteps& s : kStages) {
        // kSteps and kStages both state the number of steps and must agree; a mismatch ends the
        // test before this stage's steps are compared.
        ASSERT_EQ(static_cast<int>(s.steps.size()), kSteps[s.stage - 1]);
        int commands = 0;
        for (int i = 1; i <= static_cast<int>(s.steps.size()); ++i) {
            const auto& [kind, hasCommands, operation] = s.steps[i - 1];
            EXPECT_EQ(StepKind(i, s.stage), kind) << "stage " << s.stage << " step " << i;
            EXPECT_EQ(StepHasCommands(i, s.stage), hasCommands)
                << "stage " << s.stage << " step " << i;
            // A step marked -1 forms no commands, so there is no operation to compare.
            if (operation >= 0) {
                EXPECT_EQ(StepOperation(i, s.stage), operation)
                    << "stage " << s.stage << " step " << i;
            }
            // hasCommands is 0 or 1 and works as a factor: stage 3 forms commands in three of its
            // five steps, which gives 6.
            commands += 2 * hasCommands;
        }
        EXPECT_EQ(commands, s.commands) << "stage " << s.stage;
        // The fullest stage is 4 with eight commands, so kMaxCommands cannot go below 8.
        EXPECT_LE(commands, kMaxCommands);
    }
}

TEST(LabTables, PositionsNeverReadHoldNine) {
    for (int stage = 1; stage <= kCallStages; ++stage) {
        for (int i = kSteps[stage - 1] + 1; i <= kMaxSteps; ++i) {
            EXPECT_EQ(StepKind(i, stage), 9) << "stage " << stage << " step " << i;
            EXPECT_EQ(StepHasCommands(i, stage), 9) << "stage " << stage << " step " << i;
            // Operations are compared in the first four positions only. Stage 3 alone has a fifth
            // step, and that step forms no commands.
            if (i <= 4) {
                EXPECT_EQ(StepOperation(i, stage), 9) << "stage " << stage << " step " << i;
            }
        }
    }
    // Steps without commands leave their operation unread.
    EXPECT_EQ(StepOperation(1, 2), 9);
    EXPECT_EQ(StepOperation(4, 3), 9);
}

TEST(LabTables, StepLabelsPerStageAndStep) {
    const std::string_view kpn = " ПЛкпн ="_cp866, ksg = " ПЛксг ="_cp866, kpv = " ПЛкпв ="_cp866,
                           kkpv = "ПЛккпв ="_cp866, shkA = "ПЛшк-а ="_cp866,
                           shkB = "ПЛшк-б ="_cp866, kpz = " ПЛкпз ="_cp866;
    // Rows shorter than kMaxSteps are filled up with empty views, so a step past the stage's last
    // one must give an empty label: stage 6 has one label at step 1 and nothing from step 2 on.
    const std::array<std::string_view, kMaxSteps> labels[kCallStages] = {
        {kpn, ksg},        {kpn, ksg}, {kpn, kpv, kkpv, shkA, shkB}, {kpv, kkpv, shkA, shkB},
        {shkA, shkB, kpz}, {kpz},
    };
    for (int stage = 1; stage <= kCallStages; ++stage) {
        for (int i = 1; i <= kMaxSteps; ++i) {
            EXPECT_EQ(StepLabels(stage, i), labels[stage - 1][i - 1])
                << "stage " << stage << " step " << i;
            // CP866 uses one byte per character, so size() is the width in screen cells.
            EXPECT_LE(StepLabels(stage, i).size(), 8u);
        }
    }
}

TEST(LabTables, YesNoLabels) {
    EXPECT_EQ(YesNoLabels[0], "< Да >"_cp866);
    EXPECT_EQ(YesNoLabels[1], "< Нет >"_cp866);
}

} // namespace

} // namespace commandlab
