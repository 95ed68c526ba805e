// What a platform must give the toolkit for each kind of control, one interface per kind, with the
// behaviour the trainer counts on everywhere: the focus, no default button, texts that fit and a
// double click that presses only once.
#pragma once

#include "inputlab/toolkit/ui/Rect.h"

#include <functional>
#include <string>
#include <vector>

namespace ui {

// What every element is given when it is made: its name (for tests and assistive technology),
// its place within the parent's client area and its font size.
struct ControlLook {
    std::string name;
    Rect bounds;
    int fontPixels;
};

enum class GridBorder { Flat, Sunken };

// A platform's side of one window element. The toolkit's controls hold one each and do all their
// drawing and input through it; a platform gives them through a ControlFactory.
class ControlBackend {
public:
    virtual ~ControlBackend() = default;

    virtual void setVisible(bool visible) = 0;
    // The element's own flag: an element inside a hidden box still counts as visible.
    virtual bool visible() const = 0;
    virtual void setWidth(int pixels) = 0;

    // On screen: its own flag and that of every box it lies in. A platform that draws nothing
    // may leave this, and the focus below, as they are.
    virtual bool shown() const { return visible(); }
    virtual bool hasFocus() const { return false; }
    virtual void takeFocus() {}
};

class EditBackend : public ControlBackend {
public:
    virtual std::string text() const = 0;
    virtual void setText(const std::string& text) = 0;
    virtual void setReadOnly(bool readOnly) = 0;
    // What is typed here is digits: a touch screen offers its digit keyboard.
    virtual void preferDigits() {}
};

class GridBackend;

// Sizes itself to its text.
class LabelBackend : public ControlBackend {
public:
    virtual void setText(const std::string& text) = 0;
    // Assistive technology reads the label as the edit's name.
    virtual void setFocusControl(EditBackend& edit) = 0;
    // Assistive technology reads the label, the grid's heading, as the grid's name.
    virtual void setHeadingOf(GridBackend& grid) { static_cast<void>(grid); }
    // The width the layout leaves the label, up to the next control on its row: a text wider
    // than that in the designed font is drawn just so much smaller that it fits. A platform
    // whose texts always fit may leave it as it is.
    virtual void setRoom(int pixels) { static_cast<void>(pixels); }
};

// How long after a button's press, and after a message box shows, the mouse presses nothing
// more there: the second click of a double click must not answer what the first brought up.
// Keys are never held back.
inline constexpr int kDoublePressMs = 300;

// Never the window's default: Enter in an edit presses nothing; Enter or Space on the focused
// button presses it. A caption wider than the button is drawn just so much smaller that it fits.
class ButtonBackend : public ControlBackend {
public:
    virtual void onClick(std::function<void()> handler) = 0;
};

// Rows and columns of a grid, in every backend, until the exercise sizes it.
inline constexpr int kUnsizedGridCount = 21;

// Text cells addressed as (column, row) from 0; takes no input and never has the focus. A cell
// text wider than its cell is drawn just so much smaller that it fits.
class GridBackend : public ControlBackend {
public:
    virtual void setRowCount(int rows) = 0;
    virtual void setColumnCount(int columns) = 0;
    virtual void setRowHeight(int pixels) = 0;
    virtual void setColumnWidth(int pixels) = 0;
    // A cell outside the grid reads as empty; writing one does nothing.
    virtual std::string cell(int column, int row) const = 0;
    virtual void setCell(int column, int row, const std::string& text) = 0;
    virtual void clearSelection() = 0;
};

// A top-level window: fixed size, only a close box in its title bar. Its elements live as long
// as it does.
class FormBackend : public ControlBackend {
public:
    virtual void close() = 0;
    virtual void setTabOrder(const std::vector<const ControlBackend*>& order) = 0;
};

} // namespace ui
