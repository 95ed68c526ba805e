// A lab on the memory console with the network, the service sets and the buffers set
// up directly, so that one program can be run on its own.
#pragma once

#include "commandlab/console/memory/MemoryConsole.h"
#include "commandlab/tests/support/CellText.h"
#include "commandlab/tests/support/ScriptedStudent.h"
#include "commandlab/tests/support/StudentWorld.h"
#include "commandlab/trainer/LabData.h"

#include <array>
#include <functional>
#include <gtest/gtest.h>
#include <initializer_list>
#include <string>
#include <vector>

namespace commandlab {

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
    // The student answers whenever the program wants a key; a screen it does not know
    // fails the test.
    void Attach(ScriptedStudent& student);

    const TextScreen& Screen() const { return con.Screen(); }

    MemoryConsole con;
    Lab lab{con};

private:
    std::vector<Piece> pieces_;
    std::size_t nextPiece_ = 0;
};

} // namespace commandlab
