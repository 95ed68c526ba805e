/*
 * Holds the constant tables that say, for each step of each call stage, which kind of set it uses,
 * whether it produces commands, with which operation value, and how its link line is labelled. The
 * accessors take numbers from 1 and, except for KindWords, pass them through Slot, which reports
 * one outside the table. Slot checks only the table's bounds, so callers keep the step within
 * kStepsPerStage to avoid the filler entries.
 */
#include "commandlab/trainer/LabTables.h"

#include "commandlab/trainer/IndexedArray.h"

#include <algorithm>

namespace commandlab {

namespace {

using StageRow = std::array<std::int16_t, kCallStages>;

constexpr std::array<std::string_view, 7> kKindNames = {
    " КПН"_cp866, " КСГ"_cp866, " КПВ"_cp866, "ККПВ"_cp866,
    " КПЗ"_cp866, "ШК-А"_cp866, "ШК-Б"_cp866,
};

constexpr std::array<std::string_view, 7> kKindWords = {
    "КПН", "КСГ", "КПВ", "ККПВ", "КПЗ", "ШК-А", "ШК-Б",
};

// One row per step, one column per stage; 9 where nothing is ever read.
constexpr std::array<StageRow, kMaxSteps> kStepKind = {{
    {1, 1, 1, 3, 6, 5},
    {2, 2, 3, 4, 7, 9},
    {9, 9, 4, 6, 5, 9},
    {9, 9, 6, 7, 9, 9},
    {9, 9, 7, 9, 9, 9},
}};

// The filler 9 is nonzero and would pass for a yes if read for a step the stage lacks.
constexpr std::array<StageRow, kMaxSteps> kStepHasCommands = {{
    {1, 0, 1, 1, 1, 1},
    {1, 1, 1, 1, 1, 9},
    {9, 9, 1, 1, 1, 9},
    {9, 9, 0, 1, 9, 9},
    {9, 9, 0, 9, 9, 9},
}};

// Four rows suffice because no stage has commands in step 5. Stage 3 reads down as 0, 1, 1, then
// 9, since its step 4 has no commands either.
constexpr std::array<StageRow, 4> kStepOperation = {{
    {1, 9, 0, 0, 0, 0},
    {1, 0, 1, 0, 0, 9},
    {9, 9, 1, 1, 1, 9},
    {9, 9, 9, 1, 9, 9},
}};

// Indexed by stage first, the reverse of the tables above. Row 3 must name the same kinds as
// column 3 of kStepKind: 1, 3, 4, 6, 7.
constexpr std::array<std::array<std::string_view, kMaxSteps>, kCallStages> kStepLabels = {{
    {" ПЛкпн ="_cp866, " ПЛксг ="_cp866, {}, {}, {}},
    {" ПЛкпн ="_cp866, " ПЛксг ="_cp866, {}, {}, {}},
    {" ПЛкпн ="_cp866, " ПЛкпв ="_cp866, "ПЛккпв ="_cp866, "ПЛшк-а ="_cp866, "ПЛшк-б ="_cp866},
    {" ПЛкпв ="_cp866, "ПЛккпв ="_cp866, "ПЛшк-а ="_cp866, "ПЛшк-б ="_cp866, {}},
    {"ПЛшк-а ="_cp866, "ПЛшк-б ="_cp866, " ПЛкпз ="_cp866, {}, {}},
    {" ПЛкпз ="_cp866, {}, {}, {}, {}},
}};

std::size_t Slot(int index, int low, int high) {
    // The check comes before the cast, as a negative difference would turn into a huge unsigned
    // index.
    if (index < low || index > high) {
        IndexOutOfRange(index, low, high);
    }
    return static_cast<std::size_t>(index - low);
}

} // namespace

std::string_view KindNames(int kind) {
    return kKindNames[Slot(kind, 1, 7)];
}

// Unchecked, as texts are made where a fault report would need the program put aside.
std::string_view KindWords(int kind) {
    // Kind 0 gives the first name and kind 9 the last.
    return kKindWords[static_cast<std::size_t>(std::clamp(kind, 1, 7) - 1)];
}

std::int16_t StepKind(int step, int stage) {
    return kStepKind[Slot(step, 1, kMaxSteps)][Slot(stage, 1, kCallStages)];
}

std::uint8_t StepHasCommands(int step, int stage) {
    return static_cast<std::uint8_t>(
        kStepHasCommands[Slot(step, 1, kMaxSteps)][Slot(stage, 1, kCallStages)]);
}

std::int16_t StepOperation(int step, int stage) {
    return kStepOperation[Slot(step, 1, 4)][Slot(stage, 1, kCallStages)];
}

std::string_view StepLabels(int stage, int step) {
    return kStepLabels[Slot(stage, 1, kCallStages)][Slot(step, 1, kMaxSteps)];
}

} // namespace commandlab
