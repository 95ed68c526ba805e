#include "ScenarioSupport.h"

#include "KeyScript.h"

std::string Typed(int value) {
    return std::to_string(value) + "\r";
}

std::string YesKeys() {
    return KeyScript().Yes().Text();
}
std::string NoKeys() {
    return KeyScript().No().Text();
}

LabTest::LabTest() {
    InitLabData(lab.data);
}

void LabTest::SetNetwork(Network n) {
    LabData& d = lab.data;
    d.NA = static_cast<std::int16_t>(n.NA);
    d.MA = static_cast<std::int16_t>(n.MA);
    d.KA = static_cast<std::int16_t>(n.KA);
    d.MB = static_cast<std::int16_t>(n.MB);
    d.InputCount = static_cast<std::int16_t>(n.NA * n.KA);
    d.OutputCount = static_cast<std::int16_t>(n.MA * n.MB);
}

void LabTest::SetSets(int kind, std::initializer_list<int> outputs) {
    int n = 0;
    for (const int output : outputs) {
        lab.data.SetOutput[kind][++n] = static_cast<std::int16_t>(output);
    }
    if (kind <= 6) {
        lab.data.SetCount[kind] = static_cast<std::int16_t>(n);
    }
}

void LabTest::SetFreeBuffers(std::initializer_list<int> buffers) {
    lab.data.BufferState.Fill(0);
    for (const int b : buffers) {
        lab.data.BufferState[b] = 1;
    }
}

int LabTest::Run(const std::function<void()>& program) {
    try {
        program();
    } catch (const ProgramExit& e) {
        return e.code;
    } catch (const ScriptEnded&) {
        return -1;
    }
    return -2;
}

void LabTest::Feed(std::vector<Piece> pieces) {
    pieces_ = std::move(pieces);
    nextPiece_ = 0;
    con.SetRefill([this](MemoryConsole& console) {
        if (nextPiece_ >= pieces_.size()) {
            return false;
        }
        const Piece& piece = pieces_[nextPiece_++];
        if (piece.check) {
            piece.check(console.Screen());
        }
        console.AddKeys(piece.keys);
        return true;
    });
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
            commands.push_back({1, op, p.a, p.s - (p.a - 1) * w.net.NA, p.b});
            commands.push_back({1, op, w.net.KA + p.b, p.o - (p.b - 1) * w.net.MB, p.a});
        }
    }
    return commands;
}
