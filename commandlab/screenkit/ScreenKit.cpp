/*
 * Draws the desktop, frames, buttons, pop-ups and notes into the console's cell screen. Frames,
 * pop-ups and notes share OpenFrame, which blanks the area, draws the border and dims the cells
 * beside it as a shadow. A pop-up or note saves the console before it is drawn and its close call
 * restores it, so opens and closes must pair; unpaired calls are counted in unpairedPopupCalls_.
 * frame_ holds the area whose inside ClearFrame blanks.
 */
#include "commandlab/screenkit/ScreenKit.h"

#include "commandlab/cells/Cp866.h"

namespace commandlab {

namespace {

constexpr std::uint8_t kTopLeft = 0xC9, kTopRight = 0xBB, kBottomLeft = 0xC8, kBottomRight = 0xBC,
                       kHorizontal = 0xCD, kVertical = 0xBA;
constexpr std::uint8_t kCloseMark = 0xFE, kDesktopFill = 0xB0;
constexpr std::uint8_t kButtonShadowRight = 0xDC, kButtonShadowBelow = 0xDF;

constexpr std::uint8_t kDesktop = 0x71, kTopic = 0x74, kButton = 0x2F, kButtonShadow = 0x70,
                       kPopup = 0x5F;

// The close mark is green on the frame's background, light green on a bright frame.
constexpr std::uint8_t CloseMarkAttribute(std::uint8_t frame) {
    // The mask keeps the background and the brightness bit, and 2 replaces the colour bits: the
    // pop-up's 0x5F gives 0x5A.
    return (frame & 0xF8) | 2;
}

} // namespace

void ScreenKit::PutText(int row, int column, std::string_view text, std::uint8_t attribute) {
    // Each byte fills one cell, so the text must already be in CP866.
    for (std::size_t i = 0; i < text.size(); ++i) {
        Screen().Put(row, column + static_cast<int>(i), static_cast<std::uint8_t>(text[i]),
                     attribute);
    }
}

void ScreenKit::DrawDesktop() {
    for (int column = 1; column <= kScreenColumns; ++column) {
        Screen().Put(1, column, ' ', kMenuBarAttribute);
        Screen().Put(kScreenRows, column, ' ', kMenuBarAttribute);
    }
    for (int row = 2; row < kScreenRows; ++row) {
        for (int column = 1; column <= kScreenColumns; ++column) {
            Screen().Put(row, column, kDesktopFill, kDesktop);
        }
    }
    PutText(1, kDesktopTitleColumn, kDesktopTitle, kMenuBarAttribute);
    PutText(25, 3, "Программная организация процессов"_cp866, kTopic);
    PutText(25, 37, "формирования и выдачи периферийных команд."_cp866, kTopic);
}

void ScreenKit::ClearRectangle(int x1, int y1, int x2, int y2, std::uint8_t attribute) {
    // The console ignores a rectangle that is inverted or leaves the screen; clearing
    // would then blank the whole screen instead of nothing.
    const bool fits =
        x1 >= 1 && y1 >= 1 && x2 <= kScreenColumns && y2 <= kScreenRows && x1 <= x2 && y1 <= y2;
    if (fits) {
        // ClrScr blanks the current window in TextAttr, so the caller's attribute is set aside and
        // put back.
        const std::uint8_t remembered = console_.TextAttr;
        console_.TextAttr = attribute;
        console_.Window(x1, y1, x2, y2);
        console_.ClrScr();
        console_.TextAttr = remembered;
    }
    // Also reached when the rectangle was refused, so the window is the whole screen after every
    // call.
    console_.Window(1, 1, kScreenColumns, kScreenRows);
}

void ScreenKit::OpenFrame(int x1, int y1, int x2, int y2, std::uint8_t attribute) {
    frame_ = {x1, y1, x2, y2};
    ClearRectangle(x1, y1, x2, y2, attribute);

    TextScreen& screen = Screen();
    screen.Put(y1, x1, kTopLeft, attribute);
    screen.Put(y1, x2, kTopRight, attribute);
    screen.Put(y2, x1, kBottomLeft, attribute);
    screen.Put(y2, x2, kBottomRight, attribute);
    for (int x = x1 + 1; x <= x2 - 1; ++x) {
        screen.Put(y1, x, kHorizontal, attribute);
        screen.Put(y2, x, kHorizontal, attribute);
    }
    for (int y = y1 + 1; y <= y2 - 1; ++y) {
        screen.Put(y, x1, kVertical, attribute);
        screen.Put(y, x2, kVertical, attribute);
    }
    // The brackets take over the attribute of the top edge, so they must follow the loop that
    // draws it.
    screen.PutCharacter(y1, x1 + 2, '[');
    screen.Put(y1, x1 + 3, kCloseMark, CloseMarkAttribute(attribute));
    screen.PutCharacter(y1, x1 + 4, ']');

    CastShadow(x1, y1, x2, y2);
    console_.Window(1, 1, kScreenColumns, kScreenRows);
}

void ScreenKit::CastShadow(int x1, int y1, int x2, int y2) {
    TextScreen& screen = Screen();
    // Dims what lies under the shadow to its low foreground bits on black. The shadow
    // is clipped at column 80 rather than wrapped onto the next row's first columns.
    auto dim = [&screen](int row, int column) {
        if (column <= kScreenColumns) {
            screen.PutAttribute(row, column, screen.Attribute(row, column) & 7);
        }
    };
    // A frame over columns 10..30 and rows 5..12 dims columns 12..32 of row 13 here, then columns
    // 31 and 32 of rows 6..13 below. The shared corner is dimmed twice, which changes nothing
    // more.
    for (int x = x1 + 2; x <= x2 + 2; ++x) {
        dim(y2 + 1, x);
    }
    for (int y = y1 + 1; y <= y2 + 1; ++y) {
        dim(y, x2 + 1);
        dim(y, x2 + 2);
    }
}

void ScreenKit::ClearFrame(std::uint8_t attribute) {
    // Leaves the border standing. A frame too small to have an inside gives an inverted rectangle,
    // which ClearRectangle skips.
    ClearRectangle(frame_.left + 1, frame_.top + 1, frame_.right - 1, frame_.bottom - 1, attribute);
}

void ScreenKit::DrawButton(int row, int column, std::string_view label) {
    const int length = static_cast<int>(label.size());
    PutText(row, column, label, kButton);
    Screen().Put(row, column + length, kButtonShadowRight, kButtonShadow);
    // The shadow below is shifted one column right: a four-letter label at column 10 fills 10..13,
    // with its shadow at 14 beside it and 11..14 beneath.
    for (int i = 1; i <= length; ++i) {
        Screen().Put(row + 1, column + i, kButtonShadowBelow, kButtonShadow);
    }
}

void ScreenKit::OpenPopup(int x1, int y1, int x2, int y2) {
    // A second open keeps the first save, so the screen under both still comes back.
    if (popup_) {
        ++unpairedPopupCalls_;
    } else {
        // The save has to come before OpenFrame draws over the cells it is to bring back.
        popup_.emplace(console_);
    }
    OpenFrame(x1, y1, x2, y2, kPopup);
}

void ScreenKit::ClosePopup() {
    if (!popup_) {
        ++unpairedPopupCalls_;
        return;
    }
    popup_->Restore(console_);
    popup_.reset();
}

void ScreenKit::OpenNote(int x1, int y1, int x2, int y2, std::uint8_t attribute) {
    if (note_) {
        ++unpairedPopupCalls_;
    } else {
        note_.emplace(console_);
        frameUnderNote_ = frame_;
    }
    OpenFrame(x1, y1, x2, y2, attribute);
    // OpenFrame has just pointed frame_ at the note; this returns it to the frame beneath, so
    // ClearFrame still works on that one.
    frame_ = frameUnderNote_;
}

void ScreenKit::CloseNote() {
    if (!note_) {
        ++unpairedPopupCalls_;
        return;
    }
    note_->Restore(console_);
    note_.reset();
}

} // namespace commandlab
