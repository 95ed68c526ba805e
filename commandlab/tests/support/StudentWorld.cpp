/*
 * Works out the right answers from a network and a request plan: PlaceOf turns a step's input and
 * set output into one-based group numbers, from which LinkOf and CommandsOf compute.
 */
#include "commandlab/tests/support/StudentWorld.h"

#include "commandlab/tests/support/KeyScript.h"

namespace commandlab {

std::string Typed(int value) {
    return std::to_string(value) + "\r";
}

std::string YesKeys() {
    return KeyScript().Yes().Text();
}
std::string NoKeys() {
    return KeyScript().No().Text();
}

World WorldOf(const LabData& d) {
    World w{{d.NA, d.MA, d.KA, d.MB}};
    for (int kind = 1; kind <= 7; ++kind) {
        for (int n = 1; n <= 8; ++n) {
            w.setOutput[kind][n] = d.SetOutput[kind][n];
        }
    }
    return w;
}

const std::vector<StepInfo>& StageSteps(int stage) {
    // Entry 0 is empty so that stages 1 to 6 index directly; a stage past 6 makes at() throw.
    static const std::array<std::vector<StepInfo>, 7> steps = {{
        {},
        {{1, true, 1}, {2, true, 1}},
        {{1, false, 0}, {2, true, 0}},
        {{1, true, 0}, {3, true, 1}, {4, true, 1}, {6, false, 0}, {7, false, 0}},
        {{3, true, 0}, {4, true, 0}, {6, true, 1}, {7, true, 1}},
        {{6, true, 0}, {7, true, 0}, {5, true, 1}},
        {{5, true, 0}},
    }};
    return steps.at(stage);
}

namespace {

struct StepPlace {
    int s, o, a, b;
};

StepPlace PlaceOf(const World& w, const RequestPlan& r, int kind) {
    const int s = kind == 3 || kind == 7 ? r.inputB : r.inputA;
    // Kind 7 has outputs of its own but shares kind 6's set number, so set[7] is not read here.
    const int o = w.setOutput[kind][r.set[kind == 7 ? 6 : kind]];
    return {s, o, (s - 1) / w.net.NA + 1, (o - 1) / w.net.MB + 1};
}

} // namespace

int LinkOf(const World& w, const RequestPlan& r, int kind) {
    const StepPlace p = PlaceOf(w, r, kind);
    return (p.a - 1) * w.net.MA + p.b;
}

std::vector<Fields> CommandsOf(const World& w, const RequestPlan& r) {
    std::vector<Fields> commands;
    for (const StepInfo& step : StageSteps(r.stage)) {
        if (step.forms) {
            const StepPlace p = PlaceOf(w, r, step.kind);
            const int op = step.operation;
            // With network {4, 3, 2, 2}, input 6 and output 5 give a = 2, b = 3, so the pair is
            // {1, op, 2, 2, 3} and {1, op, 5, 1, 2}.
            commands.push_back({1, op, p.a, p.s - (p.a - 1) * w.net.NA, p.b});
            commands.push_back({1, op, w.net.KA + p.b, p.o - (p.b - 1) * w.net.MB, p.a});
        }
    }
    return commands;
}

} // namespace commandlab
