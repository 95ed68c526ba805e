// A lab on the memory console with the network, the service sets and the buffers set
// up directly, so that one program can be run on its own.
#pragma once

#include "CellText.h"
#include "LabData.h"
#include "MemoryConsole.h"

#include <array>
#include <functional>
#include <gtest/gtest.h>
#include <initializer_list>
#include <string>
#include <vector>

// The digits of a number typed with Enter.
std::string Typed(int value);
// The keys that pick yes or no in the chooser, whatever its current choice.
std::string YesKeys();
std::string NoKeys();

struct Network {
    int NA, MA, KA, MB;
};

class LabTest : public ::testing::Test {
protected:
    LabTest();

    void SetNetwork(Network n);
    // Sets of `kind` (1..6, or 7 for the Б sides) connected to `outputs`.
    void SetSets(int kind, std::initializer_list<int> outputs);
    void SetFreeBuffers(std::initializer_list<int> buffers);

    // Runs `program` until the program exits (its code), the script ends (-1) or it
    // returns (-2).
    int Run(const std::function<void()>& program);

    // Script pieces fed one by one whenever the program wants a key; each piece may
    // first check the screen as it stands.
    struct Piece {
        std::string keys;
        std::function<void(const TextScreen&)> check;
    };
    void Feed(std::vector<Piece> pieces);

    const TextScreen& Screen() const { return con.Screen(); }

    MemoryConsole con;
    Lab lab{con};

private:
    std::vector<Piece> pieces_;
    std::size_t nextPiece_ = 0;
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
