// The grids of the window, display and store at once: the trainer keeps the line matrices and the
// request buffer as their cell texts and reads its work back from them.
#pragma once

#include "inputlab/toolkit/ui/Control.h"

namespace ui {

// A grid of text cells addressed as (column, row) from 0. It takes no input and never has the
// focus; fixed columns on the left are painted as headings.
class StringGrid : public Control {
public:
    StringGrid(Control& parent, const std::string& name, const Rect& bounds, int fontPixels,
               GridBorder border, int fixedColumns);

    void setRowCount(int rows);
    void setColumnCount(int columns);
    // Every row, or every column, gets the same size.
    void setRowHeight(int pixels);
    void setColumnWidth(int pixels);

    std::string cell(int column, int row) const;
    void setCell(int column, int row, const std::string& text);
    void clearSelection();

private:
    GridBackend& grid_;
};

} // namespace ui
