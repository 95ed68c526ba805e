#include "ErrorAccounting.h"

#include "CountWord.h"
#include "Cp866.h"
#include "Decimal.h"
#include "Keys.h"
#include "ProgramEnd.h"

#include <string>

namespace {

constexpr std::uint8_t kMenuBar = 0x70, kAlarm = 0xF4;
constexpr std::uint8_t kEndFrame = 0x1F, kEndText = 0x1E, kEndBlinking = 0x9E, kEndCount = 0x9F,
                       kEndPrompt = 0x8F;
constexpr unsigned kAlarmHertz = 1500, kAlarmMilliseconds = 400;

std::string_view CountPhrase(Int count) {
    return ByCount(count, "    У Вас      ошибка    "_cp866, "    У Вас      ошибки    "_cp866,
                   "    У Вас      ошибок    "_cp866);
}

void PutBlanks(Lab& lab, int column, int count) {
    lab.kit.PutText(1, column, std::string(count, ' '), kMenuBar);
}

// One key press. An extended key is taken whole, so that its scan code does not also
// answer the next wait of an end screen.
void WaitForKeyPress(Lab& lab) {
    if (lab.con.ReadKey() == key::kExtended) {
        lab.con.ReadKey();
    }
}

} // namespace

void ReportWrongAnswer(Lab& lab, Int step) {
    lab.d.ErrorStep = step;
    PutBlanks(lab, 3, 14);
    ++lab.d.ErrorCount;
    PutBlanks(lab, 67, 13);
    lab.kit.PutText(1, 5, " НЕПРАВИЛЪНО !"_cp866, kAlarm);
    lab.kit.PutText(1, 60, " <Press Any Key> "_cp866, kAlarm);
    lab.kit.PutText(1, kDesktopTitleColumn, CountPhrase(lab.d.ErrorCount), kMenuBar);
    PutDecimal(lab.kit, 1, 38, lab.d.ErrorCount, kAlarm);

    lab.con.Sound(kAlarmHertz);
    lab.con.Delay(kAlarmMilliseconds);
    lab.con.NoSound();
    // Only the 0 of an extended key is taken: the repeated question reads its scan code.
    lab.con.ReadKey();

    lab.kit.PutText(1, kDesktopTitleColumn, kDesktopTitle, kMenuBar);
    PutBlanks(lab, 5, 14);
    PutBlanks(lab, 60, 17);
    PutBlanks(lab, 3, 9);
    PutBlanks(lab, 67, 11);
    if (lab.d.ErrorCount >= kErrorLimit) {
        ShowErrorLimit(lab);
    }
}

void ShowVerdict(Lab& lab) {
    lab.kit.DrawDesktop();
    lab.kit.OpenFrame(18, 8, 47, 13, kEndFrame);
    if (lab.d.ErrorCount != 0) {
        lab.kit.PutText(10, 23, " ЧИСЛО ОШИБОК- "_cp866, kEndText);
        PutDecimal(lab.kit, 10, 38, lab.d.ErrorCount, kEndCount);
    } else {
        lab.kit.PutText(10, 23, " ОШИБОК НЕ БЫЛО !!! "_cp866, kEndBlinking);
    }
    WaitForKeyPress(lab);
    ClearScreenAndExit(lab);
}

void ShowErrorLimit(Lab& lab) {
    lab.kit.DrawDesktop();
    lab.kit.OpenFrame(18, 8, 64, 13, kEndFrame);
    lab.kit.PutText(10, 21, "ВЫ НИЧЕГО НЕ ЗНАЕТЕ !!! ОСВОБОДИТЕ МЕСТО"_cp866, kEndBlinking);
    WaitForKeyPress(lab);
    ClearToFinalScreen(lab);
    lab.con.GotoXY(27, 15);
    lab.con.TextAttr = kEndPrompt;
    lab.con.WriteLine("НАЖМИТЕ < ENTER >"_cp866);
    WaitForKeyPress(lab);
    lab.con.Exit(0);
}
