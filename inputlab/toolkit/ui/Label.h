// The window's texts that are read, not typed into: captions, the grids' headings, the
// statistics, and the questions and headings of the task box.
#pragma once

#include "inputlab/toolkit/ui/Control.h"

namespace ui {

class Edit;
class StringGrid;

// A caption that sizes itself to its text.
class Label : public Control {
public:
    Label(Control& parent, const std::string& name, const Rect& bounds, int fontPixels,
          const std::string& caption);

    void setText(const std::string& text);
    // The edit this label asks for: assistive technology reads the label as the edit's name.
    void setFocusControl(Edit& edit);
    // The grid this label heads: assistive technology reads the label as the grid's name.
    void setHeadingOf(StringGrid& grid);
    // The width up to the next control on the label's row; a wider text is drawn smaller.
    void setRoom(int pixels);

private:
    LabelBackend& label_;
};

} // namespace ui
