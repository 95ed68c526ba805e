// Six requests, one of each call stage, on a small network with two sets of every
// kind and six free buffers: the whole packet-forming and issuing programs played by
// the scripted student, in the scenario suite and in the run-time measurement.
#pragma once

#include "commandlab/tests/support/ScenarioSupport.h"
#include "commandlab/tests/support/ScriptedStudent.h"
#include "commandlab/trainer/PacketForming.h"

#include <vector>

namespace commandlab {

class SixRequestExercise : public LabTest {
protected:
    void SetUp() override {
        SetNetwork({4, 3, 2, 2});
        SetSets(1, {5, 1});
        SetSets(2, {2, 6});
        SetSets(3, {6, 3});
        SetSets(4, {1, 4});
        SetSets(5, {4, 2});
        SetSets(6, {3, 5});
        SetSets(7, {6, 1});
        SetFreeBuffers({1, 3, 4, 6, 8, 9});
        lab.data.RequestCount = 6;
        RequestPlan fourth{2, 4, 5};
        fourth.set = {0, 1, 1, 2, 2, 1, 2, 2};
        plans_ = {{6, 1}, {8, 2}, {1, 3, 7}, fourth, {3, 5, 4}, {5, 6}};
    }

    // The exit code of the packet-forming program (and the issuing one after it).
    int Play(ScriptedStudent& student) {
        Attach(student);
        return Run([this] { RunPacketForming(lab); });
    }

    std::vector<RequestPlan> plans_;
};

} // namespace commandlab
