// What a student knows of an exercise and how it types: the network, where the
// service sets are, the requests it means to make, and the answers that follow from
// them (links, commands). Shared by the tests and the fuzzer.
#pragma once

#include "commandlab/trainer/LabData.h"

#include <array>
#include <string>
#include <vector>

namespace commandlab {

// The digits of a number typed with Enter.
std::string Typed(int value);
// The keys that pick yes or no in the chooser, whatever its current choice.
std::string YesKeys();
std::string NoKeys();

struct Network {
    int NA, MA, KA, MB;
};

// What the student knows of the exercise: the network and where the sets are.
struct World {
    Network net;
    std::array<std::array<int, 9>, 8> setOutput{}; // [kind 1..7][set 1..8]
};
World WorldOf(const LabData& d);

// One request as the student means to answer it; set numbers per kind (the ШК-Б side
// uses the ШК-А one).
struct RequestPlan {
    int inputA;
    int stage;
    int inputB = 0;
    std::array<int, 8> set = {0, 1, 1, 1, 1, 1, 1, 1};
};

using Fields = std::array<int, 5>;

struct StepInfo {
    int kind;
    bool forms;
    int operation;
};
// The steps of call stage 1..6.
const std::vector<StepInfo>& StageSteps(int stage);

int LinkOf(const World& w, const RequestPlan& r, int kind);
// The commands of the request in composed order.
std::vector<Fields> CommandsOf(const World& w, const RequestPlan& r);

} // namespace commandlab
