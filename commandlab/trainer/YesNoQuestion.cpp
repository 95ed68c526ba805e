/*
 * Holds yes/no answers as one-character strings and repeats a question until the choice equals the
 * expected one. SetYesNo prepares that expected answer beforehand.
 */
#include "YesNoQuestion.h"

#include "ErrorAccounting.h"
#include "LabTables.h"
#include "Widgets.h"

namespace {
constexpr char kYes = 'y', kNo = 'n';
constexpr int kChooserLeft = 25, kChooserRight = 54;
} // namespace

void SetYesNo(ShortString<1>& answer, bool yes) {
    const char c = yes ? kYes : kNo;
    answer = std::string_view(&c, 1);
}

bool IsYes(const ShortString<1>& answer) {
    return answer == std::string_view(&kYes, 1);
}

void AskYesNoUntilRight(Lab& lab, int y1, const ShortString<1>& expected, Int step,
                        const std::function<void()>& prompt) {
    for (;;) {
        if (prompt) {
            prompt();
        }
        const char choice = AskYesNo(lab.kit, kChooserLeft, y1, kChooserRight, y1 + 2, YesNoLabels);
        // The comparison comes before the report, so a right first choice is never counted as an
        // error.
        if (expected == std::string_view(&choice, 1)) {
            return;
        }
        ReportWrongAnswer(lab, step);
    }
}
