/*
 * Gives number questions of the opening a value just outside their range and checks that the same
 * question comes back without a penalty. Cases() builds the table for both tests: the first stops
 * after the wrong number and looks at the screen, the sounds and ErrorCount, the second adds an
 * accepted number and looks at the field it lands in. The keys of a case must end exactly at its
 * question, since one answer more or fewer would send the wrong number to another question.
 */
#include "commandlab/cells/Cp866.h"
#include "commandlab/tests/support/KeyScript.h"
#include "commandlab/tests/support/ScreenText.h"
#include "commandlab/tests/support/ScriptedLab.h"
#include "commandlab/trainer/Opening.h"

#include <functional>
#include <gtest/gtest.h>

namespace commandlab {

namespace {

using screen_text::CaretAt;
using screen_text::TextAt;

// An out-of-range value typed at one question, then an accepted one.
struct ReaskCase {
    const char* name;
    KeyScript before; // valid keys up to the question
    int wrong;
    int right;
    int questionRow, questionColumn; // a text of the question
    std::string_view questionText;
    int caretRow, caretColumn;
    // Reads the field the accepted number must end up in.
    std::function<std::int16_t(const LabData&)> value;
};

// Answers the title screen and the structure questions, so that the next key goes to the first set
// count.
KeyScript ToSets(const OpeningAnswers& a) {
    return TitleKey().Then(StructureKeys(a));
}

std::vector<ReaskCase> Cases() {
    const std::string_view na = " Число входов в коммутатор звена А: "_cp866;
    const std::string_view ma = " Число выходов из коммутатора звена А: "_cp866;
    const std::string_view ka = " Число коммутаторов звена А: "_cp866;
    const std::string_view mb = " Число выходов из коммутатора звена В: "_cp866;
    const std::string_view count = "Введите число "_cp866;
    const std::string_view output = "Введите номер выхода КС, "_cp866;
    const std::string_view requests = " Введите число заявок в БЗ на формирование ППК "_cp866;
    // With four outputs, 5 is the first output number refused and 4 the last one accepted.
    const OpeningAnswers small; // four outputs
    // The structure and request cases try both ends of a range and then accept the opposite end:
    // NA refuses 0 and takes 16, refuses 17 and takes 1. Output65Of64 answers 0 to the count of
    // kind 1, which skips its outputs, and 1 to the count of kind 2, so 65 goes to the question
    // behind SetOutput[2][1].
    return {
        {"NA0", TitleKey(), 0, 16, 5, 24, na, 6, 43, [](auto& d) { return d.NA; }},
        {"NA17", TitleKey(), 17, 1, 5, 24, na, 6, 43, [](auto& d) { return d.NA; }},
        {"MA0", TitleKey().Number(2), 0, 8, 9, 24, ma, 10, 43, [](auto& d) { return d.MA; }},
        {"MA9", TitleKey().Number(2), 9, 1, 9, 24, ma, 10, 43, [](auto& d) { return d.MA; }},
        {"KA0", TitleKey().Number(2).Number(2), 0, 8, 13, 29, ka, 14, 43,
         [](auto& d) { return d.KA; }},
        {"KA9", TitleKey().Number(2).Number(2), 9, 1, 13, 29, ka, 14, 43,
         [](auto& d) { return d.KA; }},
        {"MB0", TitleKey().Number(2).Number(2).Number(2), 0, 8, 17, 24, mb, 18, 43,
         [](auto& d) { return d.MB; }},
        {"MB9", TitleKey().Number(2).Number(2).Number(2), 9, 1, 17, 24, mb, 18, 43,
         [](auto& d) { return d.MB; }},
        {"Count9", ToSets(small), 9, 8, 7, 30, count, 7, 50, [](auto& d) { return d.SetCount[1]; }},
        {"SharedSetCount9", ToSets(small).Then(ServiceSetKeys(small, 5)), 9, 0, 7, 30, count, 7, 50,
         [](auto& d) { return d.SetCount[6]; }},
        {"Output0", ToSets(small).Number(1), 0, 4, 7, 12, output, 7, 65,
         [](auto& d) { return d.SetOutput[1][1]; }},
        {"OutputAboveCount", ToSets(small).Number(1), 5, 4, 7, 12, output, 7, 65,
         [](auto& d) { return d.SetOutput[1][1]; }},
        {"Output65Of64", ToSets(LargestNetwork()).Number(0).Number(1), 65, 64, 7, 12, output, 7, 65,
         [](auto& d) { return d.SetOutput[2][1]; }},
        {"Requests0", ToSets(small).Then(ServiceSetKeys(small)), 0, 6, 10, 17, requests, 11, 40,
         [](auto& d) { return d.RequestCount; }},
        {"Requests7", ToSets(small).Then(ServiceSetKeys(small)), 7, 1, 10, 17, requests, 11, 40,
         [](auto& d) { return d.RequestCount; }},
    };
}

class OpeningReask : public ::testing::TestWithParam<ReaskCase> {};

TEST_P(OpeningReask, AsksTheSameQuestionAgainWithoutCountingAnError) {
    const ReaskCase& c = GetParam();
    ScriptedLab s;
    // The script runs out right after the wrong number, so Run returns false while the opening
    // waits for the next key, and the screen is the one the student would see at that moment.
    ASSERT_FALSE(s.Run(RunOpening, KeyScript().Then(c.before).Number(c.wrong)));
    EXPECT_TRUE(TextAt(s.Screen(), c.questionRow, c.questionColumn, c.questionText));
    EXPECT_TRUE(CaretAt(s.Screen(), c.caretRow, c.caretColumn));
    // The number is read afresh: no yes/no question came up, the wrong digits are gone.
    EXPECT_TRUE(TextAt(s.Screen(), c.caretRow, c.caretColumn + 1, "  "));
    EXPECT_TRUE(TextAt(s.Screen(), 1, 27, "Лабораторная работа No. 3"_cp866, 0x70));
    for (const SoundEvent& e : s.con.Events()) {
        EXPECT_NE(e.kind, SoundEvent::Kind::Sound) << "no tone for an out-of-range value";
    }
    EXPECT_EQ(s.lab.data.ErrorCount, 0);
}

TEST_P(OpeningReask, TakesTheNextValueInRange) {
    const ReaskCase& c = GetParam();
    ScriptedLab s;
    // The result of Run is not checked because it depends on the case: after NA many questions are
    // still open, after the request count none is.
    s.Run(RunOpening, KeyScript().Then(c.before).Number(c.wrong).Number(c.right));
    EXPECT_EQ(c.value(s.lab.data), c.right);
    EXPECT_EQ(s.lab.data.ErrorCount, 0);
}

// GoogleTest needs these suffixes to be unique and made of letters and digits, so a new case must
// have a name of that kind.
INSTANTIATE_TEST_SUITE_P(Values, OpeningReask, ::testing::ValuesIn(Cases()),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace

} // namespace commandlab
