// Plays whole exercises with the scripted student, from the title screen on. The
// input describes the exercise the student means to play and where and how it strays
// from the right answers; once the input is used up every answer is right. Checks what
// must hold whatever the student does.
//
// Input, one byte each, a missing byte read as 0:
//   the console's random seed; NA, MA, KA, MB; whether every set count is 0 at first;
//   the set counts of kinds 1..6 (0..8) and the output of every set of kinds 1..7;
//   the request count (1..6), and per request АК-А, the ЭОВ (among the stages the
//   sets can serve), АК-Б and the set number of kinds 1..6;
//   then one byte per question: how the student strays there (see ChosenSlip).
#include "commandlab/console/memory/MemoryConsole.h"
#include "commandlab/tests/support/ScriptedStudent.h"
#include "commandlab/trainer/MainSequence.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

// The entry point, outside the namespace of what it runs.
using namespace commandlab;

namespace {

[[noreturn]] void Violation(const char* what) {
    std::fprintf(stderr, "invariant broken: %s\n", what);
    std::abort();
}

// Keys after the last slip within which right answers must end the exercise: far more
// than the largest exercise takes, far fewer than a dead end would.
constexpr std::size_t kRightAnswerKeys = 60000;

class Input {
public:
    Input(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}
    bool UsedUp() const { return next_ >= size_; }
    std::uint8_t Byte() { return UsedUp() ? 0 : data_[next_++]; }
    // 1..count
    int OneOf(int count) { return Byte() % count + 1; }

private:
    const std::uint8_t* data_;
    std::size_t size_;
    std::size_t next_ = 0;
};

Slip ChosenSlip(std::uint8_t byte) {
    switch (byte % 8) {
    case 3:
        return Slip::Wrong;
    case 4:
        return Slip::ExtraDigits;
    case 5:
        return Slip::Retyped;
    case 6:
        return Slip::StrayKeys;
    case 7:
        return Slip::ArrowKey;
    default:
        return Slip::None;
    }
}

bool Servable(const World& w, int stage) {
    for (const StepInfo& step : StageSteps(stage)) {
        if (w.setOutput[step.kind][1] == 0) {
            return false;
        }
    }
    return true;
}

World ChosenWorld(Input& in) {
    World w{};
    w.net = {in.OneOf(16), in.OneOf(8), in.OneOf(8), in.OneOf(8)};
    const int outputs = w.net.MA * w.net.MB;
    std::array<int, 8> counts{};
    for (int kind = 1; kind <= 6; ++kind) {
        counts[kind] = in.Byte() % 9;
    }
    counts[7] = counts[6];
    for (int kind = 1; kind <= 7; ++kind) {
        for (int n = 1; n <= counts[kind]; ++n) {
            w.setOutput[kind][n] = in.OneOf(outputs);
        }
    }
    // The student's own sets serve a stage; sets that serve none are the opening's
    // first counts (noSetsAtFirst).
    bool any = false;
    for (int stage = 1; stage <= 6; ++stage) {
        any = any || Servable(w, stage);
    }
    if (!any) {
        w.setOutput[5][1] = 1;
    }
    return w;
}

std::vector<RequestPlan> ChosenRequests(Input& in, const World& w) {
    std::vector<int> stages;
    for (int stage = 1; stage <= 6; ++stage) {
        if (Servable(w, stage)) {
            stages.push_back(stage);
        }
    }
    const int inputs = w.net.NA * w.net.KA;
    std::vector<RequestPlan> plans(static_cast<std::size_t>(in.OneOf(6)));
    for (RequestPlan& plan : plans) {
        plan.inputA = in.OneOf(inputs);
        plan.stage =
            stages[static_cast<std::size_t>(in.OneOf(static_cast<int>(stages.size())) - 1)];
        plan.inputB = in.OneOf(inputs);
        for (int kind = 1; kind <= 6; ++kind) {
            int sets = 0;
            while (sets < 8 && w.setOutput[kind][sets + 1] != 0) {
                ++sets;
            }
            plan.set[kind] = sets > 0 ? in.OneOf(sets) : 1;
        }
        plan.set[7] = plan.set[6];
    }
    return plans;
}

// Both ends leave every cell blank in yellow on blue, but for the failure end's prompt.
bool EndScreenShown(const Console& console, bool failureEnd) {
    const TextScreen& screen = console.Screen();
    for (int row = 1; row <= kScreenRows; ++row) {
        for (int column = 1; column <= kScreenColumns; ++column) {
            const bool prompt = failureEnd && row == 15 && column >= 27 && column < 44;
            if (!prompt &&
                (screen.Character(row, column) != ' ' || screen.Attribute(row, column) != 0x1E)) {
                return false;
            }
        }
    }
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Input in(data, size);
    MemoryConsole console(in.Byte());
    const bool noSetsAtFirst = in.Byte() % 2 == 1;
    const World world = ChosenWorld(in);
    ScriptedStudent student(world, ChosenRequests(in, world));
    student.noSetsAtFirst = noSetsAtFirst;
    student.chooseSlip = [&in](Question) { return ChosenSlip(in.Byte()); };
    student.onUnknownScreen = [](const TextScreen&) {
        Violation("the program showed a screen that asks nothing the student knows");
    };
    std::size_t keysAtLastSlip = 0;
    console.SetRefill([&](MemoryConsole& c) {
        if (!in.UsedUp()) {
            keysAtLastSlip = c.KeysRead();
        } else if (c.KeysRead() - keysAtLastSlip > kRightAnswerKeys) {
            Violation("right answers did not end the exercise");
        }
        return student.Refill(c);
    });

    Lab lab(console);
    try {
        RunCommandLab(lab);
    } catch (const ScriptEnded&) {
        Violation("the student was left without a question");
    } catch (const ProgramExit& exit) {
        if (exit.code != 0) {
            Violation("the program ended with a non-zero status");
        }
        if (!EndScreenShown(console, lab.data.ErrorCount == kErrorLimit)) {
            Violation("the program ended without one of its end screens");
        }
    }
    if (lab.data.ErrorCount < 0 || lab.data.ErrorCount > kErrorLimit) {
        Violation("error count outside 0..10");
    }
    if (lab.data.ErrorCount > student.wrongGiven) {
        Violation("an error was counted that the student did not make");
    }
    if (lab.kit.UnpairedPopupCalls() != 0) {
        Violation("a pop-up opened over another or closed twice");
    }
    return 0;
}
