// Drawing primitives of the trainer's text-mode interface: the desktop, framed
// windows with a close box and a shadow, the push button, and pop-ups that give the
// screen back exactly as they found it. All drawing goes into the console's cell
// screen; the window services are used only to clear rectangles.
#pragma once

#include "commandlab/cells/Cp866.h"
#include "commandlab/console/services/Console.h"
#include "commandlab/screenkit/ScreenSnapshot.h"

#include <cstdint>
#include <optional>
#include <string_view>

namespace commandlab {

// The title on the desktop's top row, also put back after a message has covered it.
inline constexpr std::string_view kDesktopTitle = "Лабораторная работа No. 3"_cp866;
inline constexpr int kDesktopTitleColumn = 27;
// The desktop's top and bottom rows, black on light grey.
inline constexpr std::uint8_t kMenuBarAttribute = 0x70;

class ScreenKit {
public:
    explicit ScreenKit(Console& console) : console_(console) {}

    Console& Con() { return console_; }
    TextScreen& Screen() { return console_.Screen(); }

    // Writes CP866 text into consecutive cells from (row, column).
    void PutText(int row, int column, std::string_view text, std::uint8_t attribute);
    void DrawDesktop();
    // Columns x1..x2, rows y1..y2, border included.
    void OpenFrame(int x1, int y1, int x2, int y2, std::uint8_t attribute);
    // Blanks the inside of the last frame opened.
    void ClearFrame(std::uint8_t attribute);
    void DrawButton(int row, int column, std::string_view label);
    // One slot: pop-ups do not nest.
    void OpenPopup(int x1, int y1, int x2, int y2);
    void ClosePopup();
    bool PopupOpen() const { return popup_.has_value(); }
    // A framed note over everything, an open pop-up too: it keeps its own copy of the screen,
    // and the last frame opened stays the one ClearFrame clears.
    void OpenNote(int x1, int y1, int x2, int y2, std::uint8_t attribute);
    void CloseNote();
    // Opens while one is open and closes with none open; always 0 in a sound program.
    int UnpairedPopupCalls() const { return unpairedPopupCalls_; }

    struct FrameRect {
        int left = 0, top = 0, right = 0, bottom = 0;
    };
    const FrameRect& LastFrame() const { return frame_; }

private:
    // Blanks the rectangle in `attribute` through the console's window services and
    // leaves the window at the full screen.
    void ClearRectangle(int x1, int y1, int x2, int y2, std::uint8_t attribute);
    void CastShadow(int x1, int y1, int x2, int y2);

    Console& console_;
    FrameRect frame_;
    std::optional<ScreenSnapshot> popup_;
    std::optional<ScreenSnapshot> note_;
    FrameRect frameUnderNote_;
    int unpairedPopupCalls_ = 0;
};

} // namespace commandlab
