#include "commandlab/trainer/ErrorAccounting.h"

#include "commandlab/cells/Cp866.h"
#include "commandlab/trainer/ExplanationPopup.h"
#include "commandlab/trainer/LabDisplay.h"
#include "commandlab/trainer/Questions.h"

#include <string>

namespace commandlab {

namespace {

constexpr std::uint8_t kAlarm = 0xF4;
constexpr std::uint8_t kEndFrame = 0x1F, kEndText = 0x1E, kEndBlinking = 0x9E, kEndCount = 0x9F,
                       kEndPrompt = 0x8F;
constexpr unsigned kAlarmHertz = 1500, kAlarmMilliseconds = 400;

// The end screens of a practice attempt say so under their message.
void MarkPractice(Lab& lab) {
    if (lab.practice) {
        lab.kit.PutText(12, 27, " тренировка "_cp866, kEndText);
    }
}

std::string_view CountPhrase(std::int16_t count) {
    return ByCount(count, "    У Вас      ошибка    "_cp866, "    У Вас      ошибки    "_cp866,
                   "    У Вас      ошибок    "_cp866);
}

void PutBlanks(Lab& lab, int column, int count) {
    lab.kit.PutText(1, column, std::string(count, ' '), kMenuBarAttribute);
}

// The whole screen becomes blanks in yellow on blue, the cursor goes to (1, 1).
void ClearToFinalScreen(Lab& lab) {
    constexpr std::uint8_t kFinalScreen = 0x1E;
    // The attribute and the full window are set before ClrScr, which fills the current window with
    // the current attribute.
    lab.con.TextAttr = kFinalScreen;
    lab.con.Window(1, 1, kScreenColumns, kScreenRows);
    lab.con.ClrScr();
}

// Both ends of the exercise leave a blank yellow-on-blue screen and exit with 0.
[[noreturn]] void ClearScreenAndExit(Lab& lab) {
    ClearToFinalScreen(lab);
    lab.con.Exit(0);
}

} // namespace

void ReportWrongAnswer(Lab& lab, std::int16_t step) {
    lab.data.ErrorStep = step;
    PutBlanks(lab, 3, 14);
    ++lab.data.ErrorCount;
    PutBlanks(lab, 67, 13);
    lab.kit.PutText(1, 5, " НЕПРАВИЛЪНО !"_cp866, kAlarm);
    lab.kit.PutText(1, 60, " <Press Any Key> "_cp866, kAlarm);
    lab.kit.PutText(1, kDesktopTitleColumn, CountPhrase(lab.data.ErrorCount), kMenuBarAttribute);
    PutDecimal(lab.kit, 1, 38, lab.data.ErrorCount, kAlarm);

    lab.con.Sound(kAlarmHertz);
    lab.con.Delay(kAlarmMilliseconds);
    lab.con.NoSound();
    if (lab.practice) {
        // The explanation follows: an arrow's scan code must not take it away unread.
        WaitForAnyKey(lab);
    } else {
        // Only the 0 of an extended key is taken: the repeated question reads its scan code.
        lab.con.ExpectNewPress();
        lab.con.ReadKey();
    }

    lab.kit.PutText(1, kDesktopTitleColumn, kDesktopTitle, kMenuBarAttribute);
    PutBlanks(lab, 5, 14);
    PutBlanks(lab, 60, 17);
    PutBlanks(lab, 3, 9);
    PutBlanks(lab, 67, 11);
    if (lab.practice) {
        ShowExplanation(lab, step);
    }
    if (lab.data.ErrorCount >= kErrorLimit) {
        ShowErrorLimit(lab);
    }
}

void ShowVerdict(Lab& lab) {
    lab.kit.DrawDesktop();
    lab.kit.OpenFrame(18, 8, 47, 13, kEndFrame);
    if (lab.data.ErrorCount != 0) {
        lab.kit.PutText(10, 23, " ЧИСЛО ОШИБОК- "_cp866, kEndText);
        PutDecimal(lab.kit, 10, 38, lab.data.ErrorCount, kEndCount);
    } else {
        lab.kit.PutText(10, 23, " ОШИБОК НЕ БЫЛО !!! "_cp866, kEndBlinking);
    }
    MarkPractice(lab);
    WaitForAnyKey(lab);
    ClearScreenAndExit(lab);
}

void ShowErrorLimit(Lab& lab) {
    lab.kit.DrawDesktop();
    lab.kit.OpenFrame(18, 8, 64, 13, kEndFrame);
    lab.kit.PutText(10, 21, "ВЫ НИЧЕГО НЕ ЗНАЕТЕ !!! ОСВОБОДИТЕ МЕСТО"_cp866, kEndBlinking);
    MarkPractice(lab);
    WaitForAnyKey(lab);
    ClearToFinalScreen(lab);
    lab.con.GotoXY(27, 15);
    lab.con.TextAttr = kEndPrompt;
    lab.con.WriteLine("НАЖМИТЕ < ENTER >"_cp866);
    WaitForAnyKey(lab);
    lab.con.Exit(0);
}

} // namespace commandlab
