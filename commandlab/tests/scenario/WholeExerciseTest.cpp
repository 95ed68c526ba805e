// Whole exercises from the packet-forming program to one of the two ends, played by
// the scripted student.
#include "ScenarioSupport.h"
#include "ScriptedStudent.h"
#include "screen/Cp866.h"
#include "trainer/MainSequence.h"
#include "trainer/PacketForming.h"

#include <chrono>
#include <cstdio>
#include <ctime>

namespace {

class WholeExerciseTest : public LabTest {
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
        lab.d.RequestCount = 6;
        RequestPlan fourth{2, 4, 5};
        fourth.set = {0, 1, 1, 2, 2, 1, 2, 2};
        plans_ = {{6, 1}, {8, 2}, {1, 3, 7}, fourth, {3, 5, 4}, {5, 6}};
    }

    int Play(ScriptedStudent& student) {
        student.Attach(con);
        return Run([this] { RunPacketForming(lab); });
    }

    std::vector<RequestPlan> plans_;
};

TEST_F(WholeExerciseTest, NoWrongAnswerEndsWithNoErrors) {
    ScriptedStudent student(WorldOf(lab.d), plans_);
    EXPECT_EQ(Play(student), 0);
    ASSERT_EQ(student.seen[Question::Verdict].size(), 1u);
    const TextScreen& verdict = student.seen[Question::Verdict][0];
    EXPECT_EQ(CellText(verdict, 10, 23, 20), " ОШИБОК НЕ БЫЛО !!! "_cp866);
    EXPECT_EQ(verdict.Attribute(10, 23), 0x9E);
    EXPECT_EQ(lab.d.ErrorCount, 0);
    EXPECT_GT(lab.d.IssueRun, 1); // five units for six packets: some commands wait
    EXPECT_TRUE(student.seen[Question::Banner].empty());
}

TEST_F(WholeExerciseTest, NineWrongAnswersOverSeveralStepsEndWithTheirCount) {
    ScriptedStudent student(WorldOf(lab.d), plans_);
    student.wrongAnswers = {{1, 1}, {2, 1},  {3, 1},  {5, 1}, {6, 1},
                            {8, 1}, {11, 1}, {13, 1}, {14, 1}};
    EXPECT_EQ(Play(student), 0);
    EXPECT_EQ(student.wrongGiven, 9);
    EXPECT_EQ(lab.d.ErrorCount, 9);
    ASSERT_EQ(student.seen[Question::Verdict].size(), 1u);
    const TextScreen& verdict = student.seen[Question::Verdict][0];
    EXPECT_EQ(CellText(verdict, 10, 23, 16), " ЧИСЛО ОШИБОК- 9"_cp866);
    EXPECT_EQ(verdict.Attribute(10, 38), 0x9F);
}

TEST_F(WholeExerciseTest, TenthWrongAnswerEndsInTheFailureScreen) {
    ScriptedStudent student(WorldOf(lab.d), plans_);
    student.wrongAnswers = {{1, 2}, {2, 1}, {4, 1}, {5, 2}, {7, 1}, {9, 1}, {10, 1}, {12, 1}};
    EXPECT_EQ(Play(student), 0);
    EXPECT_EQ(student.wrongGiven, 10);
    EXPECT_EQ(lab.d.ErrorCount, 10);
    EXPECT_TRUE(student.seen[Question::Verdict].empty());
    ASSERT_EQ(student.seen[Question::Failure].size(), 1u);
    const TextScreen& tenth = student.seen[Question::Banner].back();
    std::string phrase(" НЕПРАВИЛЪНО !"_cp866);
    EXPECT_EQ(CellText(tenth, 1, 5, 14), phrase);
    phrase = "    У Вас      ошибок    "_cp866;
    EXPECT_EQ(CellText(tenth, 1, 27, 25), phrase.replace(11, 2, "10"));
    // Only the prompt after the failure screen was still to come.
    EXPECT_EQ(student.asked.back(), Question::FinalPrompt);
}

TEST_F(WholeExerciseTest, FromTheTitleScreenThroughTheOpeningToTheVerdict) {
    ScriptedStudent student(WorldOf(lab.d), plans_);
    student.wrongAnswers = {{1, 1}, {9, 1}};
    student.Attach(con);
    EXPECT_EQ(Run([this] { RunCommandLab(lab); }), 0);
    EXPECT_EQ(student.asked.front(), Question::Title);
    EXPECT_EQ(lab.d.RequestCount, 6);
    EXPECT_EQ(lab.d.ErrorCount, 2);
    ASSERT_EQ(student.seen[Question::Verdict].size(), 1u);
    EXPECT_EQ(CellText(student.seen[Question::Verdict][0], 10, 23, 16), " ЧИСЛО ОШИБОК- 2"_cp866);
}

// Six requests of ЭОВ 1..6 without wrong answers, for the record: the student's keys
// are replayed on a fresh lab so that only the program is timed.
TEST_F(WholeExerciseTest, SixRequestExerciseRunTime) {
    const LabData start = lab.d;
    ScriptedStudent student(WorldOf(lab.d), plans_);
    ASSERT_EQ(Play(student), 0);

    MemoryConsole replayConsole;
    Lab replay(replayConsole);
    replay.d = start;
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
