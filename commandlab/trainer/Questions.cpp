/*
 * Repeats questions until the reply is acceptable. Yes/no questions go through AskUntilRight,
 * which reports each wrong answer, while AskNumberInRange repeats without reporting.
 * EditBitsMatchModel makes a single attempt and leaves repetition to its caller. The position, the
 * digits and the last key are kept in the shared lab.data, so a later question overwrites them.
 */
#include "commandlab/trainer/Questions.h"

#include "commandlab/console/services/Keys.h"
#include "commandlab/screenkit/Widgets.h"
#include "commandlab/trainer/ErrorAccounting.h"
#include "commandlab/trainer/LabDisplay.h"
#include "commandlab/trainer/LabTables.h"

#include <span>
#include <string_view>

namespace commandlab {

namespace {

constexpr char kYes = 'y', kNo = 'n';

// The spans look into LabData and own nothing; index 0 is element 1.
struct SourceArrays {
    std::span<const std::int16_t> copy;
    std::span<const std::int16_t> model;
};

SourceArrays ArraysOf(const LabData& data, std::int16_t source) {
    switch (source) {
    case bit_source::kBufferState:
        return {data.BufferStateCopy.Span(), data.BufferState.Span()};
    case bit_source::kRequestField:
        return {data.RequestFieldCopy.Span(), data.RequestField.Span()};
    default:
        return {data.DeviceStateCopy.Span(), data.DeviceState.Span()};
    }
}

} // namespace

void AskUntilRight(Lab& lab, std::int16_t step, const std::function<bool()>& answeredRightly) {
    while (!answeredRightly()) {
        ReportWrongAnswer(lab, step);
    }
}

std::int16_t AskNumberInRange(Lab& lab, const std::function<void()>& drawQuestion, int row,
                              int column, int maxDigits, int low, int high,
                              const std::function<bool(std::int16_t)>& refuses) {
    for (;;) {
        drawQuestion();
        const std::int16_t value =
            ReadNumber(lab.kit, row, column, maxDigits, lab.data.DigitsTyped);
        // A refusal is asked for only when the value is in range, and an empty function is
        // skipped, since calling one throws. If low exceeds high the loop cannot end, so callers
        // must make sure the range holds a number.
        if (value >= low && value <= high && !(refuses && refuses(value))) {
            return value;
        }
    }
}

void SetYesNo(ShortString<1>& answer, bool yes) {
    const char c = yes ? kYes : kNo;
    answer = std::string_view(&c, 1);
}

bool IsYes(const ShortString<1>& answer) {
    return answer == std::string_view(&kYes, 1);
}

char ChooseYesNo(Lab& lab, int y1) {
    constexpr int kLeft = 25, kRight = 54;
    return AskYesNo(lab.kit, kLeft, y1, kRight, y1 + 2, YesNoLabels);
}

void AskYesNoUntilRight(Lab& lab, int y1, const ShortString<1>& expected, std::int16_t step,
                        const std::function<void()>& prompt) {
    AskUntilRight(lab, step, [&] {
        if (prompt) {
            prompt();
        }
        const char choice = ChooseYesNo(lab, y1);
        // The match is exact, so expected has to be the lower-case letter SetYesNo stores.
        return expected == std::string_view(&choice, 1);
    });
}

bool EditBitsMatchModel(Lab& lab, std::int16_t source, int row, int base, int length,
                        std::uint8_t attribute) {
    LabData& data = lab.data;
    data.BitSource = source;
    const SourceArrays arrays = ArraysOf(data, source);
    ShowBits(lab, row, base, arrays.copy, length, attribute);
    // The edit ends only when a digit is confirmed at the last element.
    for (data.LoopI = 1;; ++data.LoopI) {
        // Element i stands at column base + 2 * i, so element 3 is at base + 6. The length must be
        // at least 1, as LoopI starts there and would never meet 0.
        const std::uint8_t bit =
            ReadBits(lab.kit, row, base + 2 * data.LoopI, 0, attribute, data.LoopI, arrays.copy);
        // LoopI is read anew after the call, which may have moved it back, so a digit confirmed
        // again replaces the earlier one.
        data.Scratch[data.LoopI] = bit;
        if (data.LoopI == length) {
            break;
        }
    }
    for (int i = 1; i <= length; ++i) {
        if (data.Scratch[i] != arrays.model[i - 1]) {
            return false;
        }
    }
    return true;
}

void WaitForAnyKey(Lab& lab) {
    // An extended key is taken whole, so that its scan code does not also answer what
    // follows the pause.
    lab.con.ExpectNewPress();
    std::uint8_t k = lab.con.ReadKey();
    if (k == key::kExtended) {
        k = lab.con.ReadKey();
    }
    // For an extended key this is the scan code.
    const char c = static_cast<char>(k);
    lab.data.KeyText = std::string_view(&c, 1);
}

} // namespace commandlab
