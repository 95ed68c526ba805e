/*
 * Shows a popup about the attempt's record, waits for one key and closes the popup again. The
 * detail text is converted to CP866 first, so one byte is one cell and it can be cut into rows by
 * length. The popup's height follows from the number of rows.
 */
#include "commandlab/attempts/RecordNotice.h"

#include "commandlab/cells/Cp866.h"
#include "commandlab/screenkit/ScreenKit.h"
#include "commandlab/trainer/LabDisplay.h"

#include <algorithm>
#include <string>

namespace commandlab {

namespace {

constexpr int kLeft = 5, kRight = 76, kTop = 7;
constexpr int kTextColumn = kLeft + 2;
// 76 - 5 - 3 gives 68 cells a row.
constexpr std::size_t kTextWidth = kRight - kLeft - 3;
constexpr int kDetailRows = 4;

} // namespace

void ShowRecordNotice(Console& console, RecordNotice notice, std::string_view detail,
                      const std::function<std::uint8_t()>& readKey) {
    const std::string text = cp866::FromUtf8(detail);
    // Rounds up: 100 characters take (100 + 67) / 68 = 2 rows, an empty text none. Anything past
    // four rows, 272 characters, is cut off.
    const int detailRows =
        std::min<int>(kDetailRows, static_cast<int>((text.size() + kTextWidth - 1) / kTextWidth));
    const int bottom = kTop + 5 + detailRows;
    ScreenKit kit(console);
    kit.OpenPopup(kLeft, kTop, kRight, bottom);
    kit.PutText(kTop + 1, kTextColumn,
                notice == RecordNotice::FolderNotWritable
                    ? "Результат этой попытки не будет сохранён: папка недоступна"_cp866
                    : "Результат этой попытки не сохранён:"_cp866,
                colour::kPopup);
    for (int row = 0; row < detailRows; ++row) {
        kit.PutText(kTop + 2 + row, kTextColumn,
                    std::string_view(text).substr(row * kTextWidth, kTextWidth),
                    colour::kPopupValue);
    }
    kit.PutText(bottom - 2, kTextColumn, "Сообщите об этом преподавателю."_cp866, colour::kPopup);
    kit.PutText(bottom - 1, (kLeft + kRight) / 2 - 8, " <PRESS ANY KEY> "_cp866,
                colour::kPopupValue);
    // An extended key comes as 0 and its scan code: both belong to this notice.
    if (readKey() == 0) {
        readKey();
    }
    kit.ClosePopup();
}

} // namespace commandlab
