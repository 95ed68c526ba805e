// The fixed tables that drive the exercise: service-set kind names, what each call
// stage does step by step, the labels of each step's link line, the yes/no labels.
#pragma once

#include "commandlab/cells/Cp866.h"

#include <array>
#include <cstdint>
#include <string_view>

namespace commandlab {

inline constexpr int kCallStages = 6; // ЭОВ 1..6
inline constexpr int kMaxSteps = 5;

// The number of steps of call stage s (1..10) at [s - 1]; stages past 6 have none.
inline constexpr std::array<std::int16_t, 10> kStepsPerStage = {2, 2, 5, 4, 3, 1, 0, 0, 0, 0};

// The four letters of kind k (1..7): КПН, КСГ, КПВ, ККПВ, КПЗ, ШК-А, ШК-Б. Three-letter
// names begin with a blank; a name is printed letter by letter, NameLength letters.
std::string_view KindNames(int kind);
// The same names as UTF-8 words, without the padding blank, for texts made as the program runs.
std::string_view KindWords(int kind);

// Step i (1..5) of call stage s (1..6).
std::int16_t StepKind(int step, int stage);
std::uint8_t StepHasCommands(int step, int stage);
// Read only where the step has commands (steps 1..4).
std::int16_t StepOperation(int step, int stage);
// The label of the step's link line; empty where the stage has no such step.
std::string_view StepLabels(int stage, int step);

// The two choices of the yes/no chooser.
inline constexpr std::array<std::string_view, 2> YesNoLabels = {"< Да >"_cp866, "< Нет >"_cp866};

} // namespace commandlab
