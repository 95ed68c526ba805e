// How long the whole exercise takes the program itself, printed for the record. A
// wall-clock figure, so it runs apart from the default suite.
#include "commandlab/tests/support/SixRequestExercise.h"

#include <chrono>
#include <cstdio>
#include <ctime>

namespace commandlab {

namespace {

using ExerciseRunTimeTest = SixRequestExercise;

// Six requests of ЭОВ 1..6 without wrong answers, for the record: the student's keys
// are replayed on a fresh lab so that only the program is timed.
TEST_F(ExerciseRunTimeTest, SixRequestExerciseRunTime) {
    const LabData start = lab.data;
    ScriptedStudent student(WorldOf(lab.data), plans_);
    ASSERT_EQ(Play(student), 0);

    MemoryConsole replayConsole;
    Lab replay(replayConsole);
    replay.data = start;
    replayConsole.AddKeys(student.typed);

    const auto wallStart = std::chrono::steady_clock::now();
    const std::clock_t cpuStart = std::clock();
    int code = -1;
    try {
        RunPacketForming(replay);
    } catch (const ProgramExit& e) {
        code = e.code;
    }
    const double cpu = double(std::clock() - cpuStart) / CLOCKS_PER_SEC;
    const double wall =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
    EXPECT_EQ(code, 0);
    EXPECT_EQ(replayConsole.KeysLeft(), 0u);
    const double keys = static_cast<double>(replayConsole.KeysRead());
    std::printf("six-request exercise: %.0f keys, %.3f ms wall, %.3f ms CPU, %.2f us CPU per key\n",
                keys, wall * 1e3, cpu * 1e3, cpu * 1e6 / keys);
}

} // namespace

} // namespace commandlab
