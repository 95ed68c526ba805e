/*
 * Runs the whole opening dialogue with scripted keys, from the title screen through the structure
 * parameters and service sets to the request count, and checks both the screen and LabData. Most
 * tests cut the script short on purpose: Run then returns false, and the screen is left at the
 * question under test. A script that answers everything makes Run return true. Each run has its
 * own ScriptedLab, so a test that looks at several moments replays the keys from the start with a
 * few more added.
 */
#include "commandlab/trainer/Opening.h"

#include "commandlab/cells/Cp866.h"
#include "commandlab/tests/support/KeyScript.h"
#include "commandlab/tests/support/ScreenText.h"
#include "commandlab/tests/support/ScriptedLab.h"

#include <gtest/gtest.h>
#include <set>

namespace commandlab {

namespace {

using screen_text::CaretAt;
using screen_text::TextAt;

// The last two lists belong to the two sides of the shared set and must have the same length,
// because only one count is asked for both. The third list is empty and the fourth names output 7
// twice, so a zero count and a repeated output are covered too.
OpeningAnswers FullNetwork() {
    OpeningAnswers a = LargestNetwork();
    a.outputs = {{{1, 64}, {5}, {}, {7, 7}, {64}, {3, 4}, {10, 11}}};
    a.requests = 6;
    return a;
}

TEST(Opening, TitleScreenWaitsForAKeyBeforeSeeding) {
    ScriptedLab s;
    ASSERT_FALSE(s.Run(RunOpening, KeyScript()));
    EXPECT_EQ(s.Screen().Character(7, 22), 0xC9);
    EXPECT_EQ(s.Screen().Character(19, 58), 0xBC);
    EXPECT_EQ(s.Screen().Attribute(12, 40), 0x7F);
    EXPECT_TRUE(TextAt(s.Screen(), 9, 31, "Лабораторная работа"_cp866, 0x70));
    EXPECT_TRUE(TextAt(s.Screen(), 11, 36, "по курсу:"_cp866, 0x70));
    EXPECT_TRUE(TextAt(s.Screen(), 13, 27, "Цифровые системы коммутации"_cp866, 0x70));
    EXPECT_TRUE(TextAt(s.Screen(), 17, 37, "  OK  "_cp866, 0x2F));
    EXPECT_TRUE(TextAt(s.Screen(), 1, 27, "Лабораторная работа No. 3"_cp866, 0x70));
    // The script is empty, so the run stops at the wait for a key. A count of 0 shows that the
    // seeding comes after that wait.
    EXPECT_EQ(s.con.RandomizeCalls(), 0);
}

TEST(Opening, AnyKeyLeadsToTheStructureQuestions) {
    ScriptedLab s;
    ASSERT_FALSE(s.Run(RunOpening, KeyScript().Key('q')));
    EXPECT_EQ(s.con.RandomizeCalls(), 1);
    EXPECT_TRUE(TextAt(s.Screen(), 3, 24, "   ВВОД СТРУКТУРНЫХ ПАРАМЕТРОВ КС   "_cp866, 0x5E));
    EXPECT_TRUE(TextAt(s.Screen(), 5, 24, " Число входов в коммутатор звена А: "_cp866, 0x1F));
    EXPECT_TRUE(TextAt(s.Screen(), 7, 35, " (от 1 до 16) "_cp866, 0x1F));
    EXPECT_TRUE(TextAt(s.Screen(), 6, 38, " NA= "_cp866, 0x1E));
    EXPECT_TRUE(CaretAt(s.Screen(), 6, 43));
    EXPECT_TRUE(TextAt(s.Screen(), 13, 18, " "_cp866, 0x5F)) << "later questions are not drawn yet";
}

TEST(Opening, ValidRunThroughTheRequestCount) {
    const OpeningAnswers a = FullNetwork();
    ScriptedLab s;
    // A leftover count makes the later check for 0 meaningful: the opening has to reset it.
    s.lab.data.ErrorCount = 3;
    ASSERT_TRUE(s.Run(RunOpening, OpeningKeys(a)));
    const LabData& d = s.lab.data;
    // No key may be left over, which shows that the opening asked as many questions as the script
    // answers.
    EXPECT_EQ(s.con.KeysLeft(), 0u);
    EXPECT_EQ(d.NA, 16);
    EXPECT_EQ(d.MA, 8);
    EXPECT_EQ(d.KA, 8);
    EXPECT_EQ(d.MB, 8);
    // 128 is NA times KA, 16 * 8.
    EXPECT_EQ(d.InputCount, 128);
    EXPECT_EQ(d.OutputCount, 64);
    for (int kind = 1; kind <= 7; ++kind) {
        const auto& outputs = a.outputs[kind - 1];
        // Kind 7 has no count of its own to compare; its number of sets is that of kind 6.
        if (kind <= 6) {
            EXPECT_EQ(d.SetCount[kind], static_cast<std::int16_t>(outputs.size()))
                << "kind " << kind;
        }
        for (int n = 1; n <= 8; ++n) {
            // Slots past the count must be 0: kind 1 has outputs 1 and 64 in slots 1 and 2 and
            // zeros in slots 3 to 8.
            const int expected = n <= static_cast<int>(outputs.size()) ? outputs[n - 1] : 0;
            EXPECT_EQ(d.SetOutput[kind][n], expected) << "kind " << kind << " set " << n;
        }
    }
    EXPECT_EQ(d.RequestCount, 6);
    EXPECT_EQ(d.ErrorCount, 0);
    EXPECT_EQ(d.StepCountTable[3], 5) << "the lab data was initialised";
    EXPECT_TRUE(
        TextAt(s.Screen(), 10, 17, " Введите число заявок в БЗ на формирование ППК "_cp866, 0x1F));
    EXPECT_TRUE(TextAt(s.Screen(), 12, 34, " (от 1 до 6): "_cp866, 0x1F));
    EXPECT_TRUE(TextAt(s.Screen(), 11, 40, "6 "_cp866, 0x1E));
}

TEST(Opening, ServiceSetScreenAndTheShortNameOfTheSharedSet) {
    OpeningAnswers a;
    ScriptedLab s;
    ASSERT_FALSE(s.Run(RunOpening, TitleKey().Then(StructureKeys(a))));
    EXPECT_TRUE(TextAt(s.Screen(), 3, 10, " ВВОД ДАННЫХ О ВКЛЮЧЕНИИ СЛУЖЕБНЫХ"_cp866, 0x5E));
    EXPECT_TRUE(TextAt(s.Screen(), 3, 44, " КОМПЛЕКТОВ (CK) В ВЫХОДЫ КС "_cp866, 0x5E));
    EXPECT_TRUE(TextAt(s.Screen(), 7, 30, "Введите число  КПН: "_cp866, 0x0F));
    EXPECT_TRUE(CaretAt(s.Screen(), 7, 50));

    // Five counts are answered here, so the sixth question is open. It shows the name without a
    // side, because its count holds for both ШК-А and ШК-Б.
    ScriptedLab t;
    ASSERT_FALSE(t.Run(RunOpening, TitleKey().Then(StructureKeys(a)).Then(ServiceSetKeys(a, 5))));
    EXPECT_TRUE(TextAt(t.Screen(), 7, 30, "Введите число ШК  : "_cp866, 0x0F));
    EXPECT_TRUE(CaretAt(t.Screen(), 7, 50));
}

TEST(Opening, SetQuestionOfTheSecondSideShowsItsFullName) {
    OpeningAnswers a;
    // Index 5 is kind 6, the first side. Its two outputs make the count 2, which the second side
    // takes over without being asked for it.
    a.outputs[5] = {3, 4};
    ScriptedLab s;
    ASSERT_FALSE(s.Run(RunOpening, TitleKey().Then(StructureKeys(a)).Then(ServiceSetKeys(a, 6))));
    EXPECT_TRUE(TextAt(s.Screen(), 6, 30, " Число ШК-Б: "_cp866, 0x1F));
    EXPECT_TRUE(TextAt(s.Screen(), 6, 43, "2"_cp866, 0x1E));
    EXPECT_TRUE(
        TextAt(s.Screen(), 7, 12, "Введите номер выхода КС, в который включен "_cp866, 0x1F));
    EXPECT_TRUE(TextAt(s.Screen(), 7, 55, "1-й"_cp866, 0x1E));
    EXPECT_TRUE(TextAt(s.Screen(), 7, 59, "ШК-Б:"_cp866, 0x1F));
    EXPECT_TRUE(CaretAt(s.Screen(), 7, 65));
    // The outputs of the first side are stored before the second side is asked.
    EXPECT_EQ(s.lab.data.SetOutput[6][2], 4);
}

TEST(Opening, ZeroCountsAskNoOutputsNotEvenForTheSecondSide) {
    OpeningAnswers a; // every kind but КПЗ without sets
    ScriptedLab s;
    // All set questions are answered with these keys. If a zero count still asked for an output on
    // either side, the run would stop there and not at the request count.
    ASSERT_FALSE(s.Run(RunOpening, TitleKey().Then(StructureKeys(a)).Then(ServiceSetKeys(a))));
    EXPECT_TRUE(CaretAt(s.Screen(), 11, 40)) << "the request count is asked next";
}

TEST(Opening, AYesToTheConfirmationRepeatsTheSameSet) {
    OpeningAnswers a; // four outputs
    // The 2 answers the first count, so two sets of kind 1 follow and the dialogue has a second
    // set to move on to.
    const KeyScript toFirstSet = TitleKey().Then(StructureKeys(a)).Number(2);
    ScriptedLab s;
    // The keys end after the output number, which leaves the confirmation on the screen.
    ASSERT_FALSE(s.Run(RunOpening, KeyScript().Then(toFirstSet).Number(3)));
    EXPECT_TRUE(TextAt(s.Screen(), 8, 13, "Есть ли ошибка при вводе информации: "_cp866, 0x1F));
    EXPECT_TRUE(TextAt(s.Screen(), 8, 50, "3"_cp866, 0x1E));
    EXPECT_TRUE(TextAt(s.Screen(), 10, 33, "< Да >"_cp866, 0x7E));
    EXPECT_TRUE(TextAt(s.Screen(), 10, 41, "< Нет >"_cp866, 0x0E));

    ScriptedLab again;
    ASSERT_FALSE(again.Run(RunOpening, KeyScript().Then(toFirstSet).Number(3).Yes()));
    EXPECT_TRUE(TextAt(again.Screen(), 7, 55, "1-й"_cp866, 0x1E));
    EXPECT_TRUE(CaretAt(again.Screen(), 7, 65));
    // The 37 blanks cover the whole confirmation text, columns 13 to 49; the typed number stood
    // right behind it at column 50.
    EXPECT_TRUE(TextAt(again.Screen(), 8, 13, std::string(37, ' '), 0x1F))
        << "the question starts afresh";

    ScriptedLab next;
    // After the yes, 4 replaces the 3 for the same set. Only the no lets the dialogue go on to the
    // second set.
    ASSERT_FALSE(next.Run(RunOpening, KeyScript().Then(toFirstSet).Number(3).Yes().Number(4).No()));
    EXPECT_EQ(next.lab.data.SetOutput[1][1], 4);
    EXPECT_TRUE(TextAt(next.Screen(), 7, 55, "2-й"_cp866, 0x1E));
    EXPECT_TRUE(CaretAt(next.Screen(), 7, 65));
}

// Output 2 is used twice within kind 1 and once more by kind 2; neither repetition is refused.
TEST(Opening, TwoSetsMayShareAnOutput) {
    OpeningAnswers a;
    a.outputs[0] = {2, 2};
    a.outputs[1] = {2};
    ScriptedLab s;
    ASSERT_TRUE(s.Run(RunOpening, OpeningKeys(a)));
    EXPECT_EQ(s.lab.data.SetOutput[1][1], 2);
    EXPECT_EQ(s.lab.data.SetOutput[1][2], 2);
    EXPECT_EQ(s.lab.data.SetOutput[2][1], 2);
}

// Counts that leave no call stage servable: every count, or only КПН and ККПВ sets.
class NoStageServable : public ::testing::TestWithParam<std::array<std::vector<int>, 7>> {};

TEST_P(NoStageServable, CountsAreAskedAgainWithTheReasonInTheSetsFrame) {
    OpeningAnswers a;
    a.outputs = GetParam();
    // The keys answer all six counts with their outputs, because the check for a servable stage
    // can only fail once the last count is known.
    const KeyScript toReask = TitleKey().Then(StructureKeys(a)).Then(ServiceSetKeys(a, 6));
    ScriptedLab s;
    ASSERT_FALSE(s.Run(RunOpening, toReask));
    const std::string_view reason = " Ни для одного ЭОВ нет всех нужных СК - повторите ввод "_cp866;
    // The reason is 55 cells wide and fills columns 13 to 67. The blanks checked on both sides
    // complete the row from 3 to 77, just inside the border at column 78.
    EXPECT_TRUE(TextAt(s.Screen(), 13, 13, reason, 0x5E));
    EXPECT_TRUE(TextAt(s.Screen(), 13, 3, std::string(10, ' '), 0x5F));
    EXPECT_TRUE(TextAt(s.Screen(), 13, 68, std::string(10, ' '), 0x5F));
    EXPECT_EQ(s.Screen().Character(13, 78), 0xBA) << "the frame's border stays";
    EXPECT_TRUE(TextAt(s.Screen(), 7, 30, "Введите число  КПН: "_cp866, 0x0F));
    EXPECT_TRUE(CaretAt(s.Screen(), 7, 50));
    EXPECT_EQ(s.lab.data.ErrorCount, 0);

    // Counts that serve a stage go on to the request count; the reason is gone.
    OpeningAnswers servable;
    // One set each of kinds 1 and 2 is enough, since stages 1 and 2 use no other kinds.
    servable.outputs = {{{2}, {3}, {}, {}, {}, {}, {}}};
    ScriptedLab t;
    ASSERT_FALSE(t.Run(RunOpening, KeyScript().Then(toReask).Then(ServiceSetKeys(servable))));
    EXPECT_TRUE(CaretAt(t.Screen(), 11, 40)) << "the request count is asked next";
    EXPECT_EQ(t.lab.data.SetCount[1], 1);
    EXPECT_EQ(t.lab.data.SetOutput[2][1], 3);
    // A count of 0 for kind 5 is kept, so a kind may stay without sets as long as some stage can
    // be served.
    EXPECT_EQ(t.lab.data.SetCount[5], 0);
}

// The second case has sets of kinds 1 and 4 only. Stages 1 and 2 then lack kind 2, stages 3 and 4
// lack kind 3, and stages 5 and 6 lack kind 5.
INSTANTIATE_TEST_SUITE_P(Counts, NoStageServable,
                         ::testing::Values(std::array<std::vector<int>, 7>{},
                                           std::array<std::vector<int>, 7>{
                                               {{1}, {}, {}, {2}, {}, {}, {}}}));

TEST(Opening, ExactlySixFreeBuffersInAPatternThatVariesWithTheSeed) {
    std::set<std::vector<std::int16_t>> patterns;
    constexpr int kRuns = 40;
    for (std::uint32_t seed = 1; seed <= kRuns; ++seed) {
        ScriptedLab s(seed);
        ASSERT_TRUE(s.Run(RunOpening, OpeningKeys(OpeningAnswers())));
        std::vector<std::int16_t> pattern(s.lab.data.BufferState.begin(),
                                          s.lab.data.BufferState.end());
        int free = 0;
        for (const std::int16_t state : pattern) {
            // Free buffers are counted by adding up the states, which works only if each state is
            // 0 or 1.
            ASSERT_TRUE(state == 0 || state == 1);
            free += state;
        }
        EXPECT_EQ(free, 6) << "seed " << seed;
        // The set keeps one copy of equal patterns, so its size is the number of different ones.
        patterns.insert(pattern);
    }
    // 210 possible patterns: a draw that ignored the seed would give one.
    EXPECT_GE(patterns.size(), 30u);
}

} // namespace

} // namespace commandlab
