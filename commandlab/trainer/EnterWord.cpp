/*
 * Writes the word one letter per row, from row 18 down to 22, using the shared ClearFrom as its
 * counter, which ends at 6.
 */
#include "EnterWord.h"

namespace {
constexpr int kFirstRow = 18;
constexpr std::uint8_t kLetters = 0x1E;
} // namespace

void ShowEnterWord(Lab& lab, int column) {
    LabData& d = lab.d;
    d.EnterWord = "ENTER";
    for (d.ClearFrom = 1; d.ClearFrom <= static_cast<Int>(d.EnterWord.Length()); ++d.ClearFrom) {
        const char letter = d.EnterWord[d.ClearFrom];
        lab.kit.PutText(kFirstRow + d.ClearFrom - 1, column, std::string_view(&letter, 1),
                        kLetters);
    }
}
