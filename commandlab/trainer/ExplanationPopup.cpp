#include "commandlab/trainer/ExplanationPopup.h"

#include "commandlab/cells/Cp866.h"
#include "commandlab/trainer/Explanations.h"
#include "commandlab/trainer/LabDisplay.h"
#include "commandlab/trainer/Questions.h"

#include <algorithm>
#include <array>
#include <span>
#include <string_view>

// The text is laid out in place, allocating nothing (see records/TextFill.h).
namespace commandlab {

namespace {

constexpr std::uint8_t kFrame = 0x3F, kAnswer = 0x3E, kCaption = 0x3E;
// Blinking, as every "press any key" of the program.
constexpr std::uint8_t kKeyPrompt = 0xBF;
constexpr std::string_view kKeyText = " <PRESS ANY KEY> ";
constexpr int kShadowColumns = 2, kShadowRows = 1;
// Border and one blank on each side of the text.
constexpr int kFrameColumns = 4;
constexpr int kNarrowest = 24;

// Rows the pop-up may take, shadow included, and whether it keeps clear of the box of the
// request or buffer in work.
struct Band {
    int top, bottom;
    bool clearOfBox;
};

constexpr int kLast = kScreenRows - 1;
constexpr int kBelowFrames = 7;    // packet forming: under the prompt and status frames
constexpr int kBelowQuestion = 14; // under the pop-up of the first-free question
constexpr int kBelowWork = 10;     // issuing: under the work and unit frames
constexpr int kBelowMessage = 15;  // issuing: under the message frame
constexpr Band kWholeScreen = {2, kLast, false};

constexpr Band kFirstFreeBands[] = {
    {kBelowQuestion, kLast, true}, {kBelowFrames, kLast, true}, kWholeScreen};
constexpr Band kFormingBands[] = {{kBelowFrames, kLast, true}, kWholeScreen};
constexpr Band kListBands[] = {{kBelowWork, kLast, false}, kWholeScreen};
constexpr Band kRestartBands[] = {
    {kBelowMessage, kLast, false}, {kBelowWork, kLast, false}, kWholeScreen};
constexpr Band kIssuingBands[] = {
    {kBelowMessage, kLast, true}, {kBelowWork, kLast, true}, kWholeScreen};

// In order of preference; the last band is the whole screen under the top line.
std::span<const Band> BandsOf(std::int16_t step) {
    switch (step) {
    case 2:
        return kFirstFreeBands;
    case 1:
    case 3:
    case 4:
    case 5:
    case 6:
        return kFormingBands;
    case 7:
        return kListBands;
    case 14:
        return kRestartBands;
    default:
        return kIssuingBands;
    }
}

// The text's rows in CP866, broken between words to a width.
struct Rows {
    std::array<std::array<char, kScreenColumns>, kScreenRows> cells;
    std::array<int, kScreenRows> lengths{};
    int count = 0;
    int answerFrom = 0; // the first row of the last line, the answer

    std::string_view Row(int i) const {
        return {cells[static_cast<std::size_t>(i)].data(),
                static_cast<std::size_t>(lengths[static_cast<std::size_t>(i)])};
    }
};

// The cells of one word (CP866; what it lacks shows as '?'), at most `width` of them.
int WordCells(std::string_view utf8, std::span<char> out) {
    int n = 0;
    for (std::size_t i = 0; i < utf8.size() && n < static_cast<int>(out.size());) {
        const int code = cp866::FromUnicode(cp866::DecodeUtf8(utf8, i));
        out[static_cast<std::size_t>(n++)] = code == cp866::kNoCode ? '?' : static_cast<char>(code);
    }
    return n;
}

// False when the text takes more than `maxRows` rows of `width`.
bool Wrap(std::string_view text, int width, int maxRows, Rows& rows) {
    rows.count = 0;
    for (std::size_t lineStart = 0; lineStart <= text.size();) {
        std::size_t lineEnd = text.find('\n', lineStart);
        if (lineEnd == std::string_view::npos) {
            lineEnd = text.size();
        }
        if (rows.count == maxRows) {
            return false;
        }
        rows.answerFrom = rows.count;
        rows.lengths[static_cast<std::size_t>(rows.count++)] = 0;
        for (std::size_t at = lineStart; at < lineEnd;) {
            std::size_t end = text.find(' ', at);
            end = end == std::string_view::npos || end > lineEnd ? lineEnd : end;
            std::array<char, kScreenColumns> word;
            const int cells = WordCells(text.substr(at, end - at), std::span(word).first(width));
            at = end + 1;
            int* length = &rows.lengths[static_cast<std::size_t>(rows.count - 1)];
            if (*length > 0 && *length + 1 + cells > width) {
                if (rows.count == maxRows) {
                    return false;
                }
                length = &rows.lengths[static_cast<std::size_t>(rows.count++)];
                *length = 0;
            }
            auto& row = rows.cells[static_cast<std::size_t>(rows.count - 1)];
            if (*length > 0) {
                row[static_cast<std::size_t>((*length)++)] = ' ';
            }
            for (int c = 0; c < cells; ++c) {
                row[static_cast<std::size_t>((*length)++)] = word[static_cast<std::size_t>(c)];
            }
        }
        lineStart = lineEnd + 1;
    }
    return true;
}

int LongestLine(std::string_view text) {
    int longest = 0, cells = 0;
    for (std::size_t i = 0; i < text.size();) {
        if (text[i] == '\n') {
            ++i;
            cells = 0;
            continue;
        }
        cp866::DecodeUtf8(text, i);
        longest = std::max(longest, ++cells);
    }
    return longest;
}

struct Placement {
    int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
};

// The first band, and in it the wider side of the box in work, that holds the whole text.
Placement Place(const LabData& data, std::int16_t step, std::string_view text, Rows& rows) {
    const int longest =
        std::max(LongestLine(text), static_cast<int>(kExplanationCaption.size()) + 4);
    const int boxLeft = data.PacketColumn - 1, boxRight = boxLeft + box::kPitch - 1;
    for (const Band& band : BandsOf(step)) {
        std::array<std::array<int, 2>, 2> spans = {{{1, kScreenColumns}, {0, -1}}};
        if (band.clearOfBox) {
            spans = {{{1, boxLeft - 1}, {boxRight + 1, kScreenColumns}}};
            if (spans[0][1] - spans[0][0] < spans[1][1] - spans[1][0]) {
                std::swap(spans[0], spans[1]);
            }
        }
        for (const auto& [left, right] : spans) {
            const int room = right - left + 1 - kShadowColumns;
            const int width = std::min(room, longest + kFrameColumns);
            // Border, the rows, the key line and the shadow.
            const int maxRows = band.bottom - band.top + 1 - 3 - kShadowRows;
            if (width < kNarrowest || !Wrap(text, width - kFrameColumns, maxRows, rows)) {
                continue;
            }
            const int x1 = left + (room - width) / 2;
            return {x1, band.top, x1 + width - 1, band.top + rows.count + 2};
        }
    }
    // Nothing so long is ever explained; the text is cut to the screen.
    constexpr int kRows = kScreenRows - 1 - 3 - kShadowRows;
    Wrap(text, kScreenColumns - kShadowColumns - kFrameColumns, kScreenRows, rows);
    rows.count = std::min(rows.count, kRows);
    return {1, 2, kScreenColumns - kShadowColumns, 2 + rows.count + 2};
}

} // namespace

void ShowExplanation(Lab& lab, std::int16_t step) {
    records::FixedText text;
    ExplainAnswer(lab.data, step, text);
    if (text.Empty()) {
        return;
    }
    Rows rows;
    const Placement p = Place(lab.data, step, text.View(), rows);
    lab.kit.OpenNote(p.x1, p.y1, p.x2, p.y2, kFrame);
    const int width = p.x2 - p.x1 + 1;
    lab.kit.PutText(p.y1, p.x1 + (width - static_cast<int>(kExplanationCaption.size())) / 2,
                    kExplanationCaption, kCaption);
    // The answer is the last line, and may have been broken: its rows stand out.
    for (int i = 0; i < rows.count; ++i) {
        lab.kit.PutText(p.y1 + 1 + i, p.x1 + 2, rows.Row(i),
                        i >= rows.answerFrom ? kAnswer : kFrame);
    }
    lab.kit.PutText(p.y2 - 1, p.x1 + (width - static_cast<int>(kKeyText.size())) / 2, kKeyText,
                    kKeyPrompt);
    WaitForAnyKey(lab);
    lab.kit.CloseNote();
}

} // namespace commandlab
