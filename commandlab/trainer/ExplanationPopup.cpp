#include "commandlab/trainer/ExplanationPopup.h"

#include "commandlab/cells/Cp866.h"
#include "commandlab/trainer/Explanations.h"
#include "commandlab/trainer/LabDisplay.h"
#include "commandlab/trainer/Questions.h"

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

namespace commandlab {

namespace {

constexpr std::uint8_t kFrame = 0x3F, kAnswer = 0x3E, kCaption = 0x3E;
// Blinking, as every "press any key" of the program.
constexpr std::uint8_t kKeyPrompt = 0xBF;
constexpr std::string_view kKeyText = " <PRESS ANY KEY> ";
constexpr int kShadowColumns = 2, kShadowRows = 1;
// Border and one blank on each side of the text.
constexpr int kFrameColumns = 4;

// Rows the pop-up may take, shadow included, and whether it keeps clear of the box of the
// request or buffer in work.
struct Band {
    int top, bottom;
    bool clearOfBox;
};

// In order of preference; the last band is the whole screen under the top line.
std::vector<Band> BandsOf(std::int16_t step) {
    constexpr int kBelowFrames = 7;    // packet forming: under the prompt and status frames
    constexpr int kBelowQuestion = 14; // under the pop-up of the first-free question
    constexpr int kBelowWork = 10;     // issuing: under the work and unit frames
    constexpr int kBelowMessage = 15;  // issuing: under the message frame
    constexpr int kLast = kScreenRows - 1;
    switch (step) {
    case 2:
        return {{kBelowQuestion, kLast, true}, {kBelowFrames, kLast, true}, {2, kLast, false}};
    case 1:
    case 3:
    case 4:
    case 5:
    case 6:
        return {{kBelowFrames, kLast, true}, {2, kLast, false}};
    case 7:
        return {{kBelowWork, kLast, false}, {2, kLast, false}};
    case 14:
        return {{kBelowMessage, kLast, false}, {kBelowWork, kLast, false}, {2, kLast, false}};
    default:
        return {{kBelowMessage, kLast, true}, {kBelowWork, kLast, true}, {2, kLast, false}};
    }
}

int Cells(std::string_view utf8) {
    return static_cast<int>(cp866::FromUtf8(utf8).size());
}

// The lines broken between words to at most `width` cells; a word longer than that is cut.
std::vector<std::string> Wrapped(const std::vector<std::string>& lines, int width) {
    std::vector<std::string> out;
    for (const std::string& line : lines) {
        const std::string cells = cp866::FromUtf8(line);
        std::string current;
        std::size_t at = 0;
        while (at < cells.size()) {
            std::size_t end = cells.find(' ', at);
            if (end == std::string::npos) {
                end = cells.size();
            }
            std::string word = cells.substr(at, end - at);
            at = end + 1;
            while (static_cast<int>(word.size()) > width) {
                if (!current.empty()) {
                    out.push_back(current);
                    current.clear();
                }
                out.push_back(word.substr(0, static_cast<std::size_t>(width)));
                word.erase(0, static_cast<std::size_t>(width));
            }
            if (current.empty()) {
                current = word;
            } else if (static_cast<int>(current.size() + 1 + word.size()) <= width) {
                current += ' ' + word;
            } else {
                out.push_back(current);
                current = word;
            }
        }
        out.push_back(current);
    }
    return out;
}

struct Placement {
    int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    std::vector<std::string> rows; // CP866
};

// The first band, and in it the wider side of the box in work, that holds the whole text.
Placement Place(const LabData& data, std::int16_t step, const std::vector<std::string>& lines) {
    int longest = Cells(kExplanationCaption) + 4;
    for (const std::string& line : lines) {
        longest = std::max(longest, Cells(line));
    }
    const int boxLeft = data.PacketColumn - 1, boxRight = boxLeft + box::kPitch - 1;
    Placement placement;
    for (const Band& band : BandsOf(step)) {
        std::vector<std::pair<int, int>> spans = {{1, kScreenColumns}};
        if (band.clearOfBox) {
            spans = {{1, boxLeft - 1}, {boxRight + 1, kScreenColumns}};
            std::sort(spans.begin(), spans.end(),
                      [](auto a, auto b) { return a.second - a.first > b.second - b.first; });
        }
        for (const auto& [left, right] : spans) {
            const int room = right - left + 1 - kShadowColumns;
            const int width = std::min(room, longest + kFrameColumns);
            if (width < kFrameColumns + 20) {
                continue;
            }
            std::vector<std::string> rows = Wrapped(lines, width - kFrameColumns);
            const int height = static_cast<int>(rows.size()) + 3; // border and the key line
            if (height + kShadowRows > band.bottom - band.top + 1) {
                continue;
            }
            placement.x1 = left + (room - width) / 2;
            placement.x2 = placement.x1 + width - 1;
            placement.y1 = band.top;
            placement.y2 = band.top + height - 1;
            placement.rows = std::move(rows);
            return placement;
        }
    }
    // Nothing so long is ever explained; the text is cut to the screen.
    placement = {1, 2, kScreenColumns - kShadowColumns, kScreenRows - kShadowRows, {}};
    placement.rows = Wrapped(lines, placement.x2 - placement.x1 + 1 - kFrameColumns);
    placement.rows.resize(static_cast<std::size_t>(placement.y2 - placement.y1 - 2));
    return placement;
}

} // namespace

void ShowExplanation(Lab& lab, std::int16_t step) {
    const std::vector<std::string> lines = ExplainAnswer(lab.data, step);
    if (lines.empty()) {
        return;
    }
    const Placement p = Place(lab.data, step, lines);
    lab.kit.OpenNote(p.x1, p.y1, p.x2, p.y2, kFrame);
    const std::string caption = cp866::FromUtf8(kExplanationCaption);
    const int width = p.x2 - p.x1 + 1;
    lab.kit.PutText(p.y1, p.x1 + (width - static_cast<int>(caption.size())) / 2, caption, kCaption);
    // The answer is the last line, and may have been broken: its rows stand out.
    const std::size_t answerRows = Wrapped({lines.back()}, width - kFrameColumns).size();
    for (std::size_t i = 0; i < p.rows.size(); ++i) {
        lab.kit.PutText(p.y1 + 1 + static_cast<int>(i), p.x1 + 2, p.rows[i],
                        i + answerRows >= p.rows.size() ? kAnswer : kFrame);
    }
    lab.kit.PutText(p.y2 - 1, p.x1 + (width - static_cast<int>(kKeyText.size())) / 2, kKeyText,
                    kKeyPrompt);
    WaitForAnyKey(lab);
    lab.kit.CloseNote();
}

} // namespace commandlab
