/*
 * Builds a grid through the parent's factory and forwards each call to its backend, so the texts
 * written with setCell and read with cell are not copied here.
 */
#include "inputlab/toolkit/ui/StringGrid.h"

#include "inputlab/toolkit/ui/ControlFactory.h"

namespace ui {

StringGrid::StringGrid(Control& parent, const std::string& name, const Rect& bounds, int fontPixels,
                       GridBorder border, int fixedColumns)
    : Control(parent.factory(), parent.factory().grid(parent.backend(), {name, bounds, fontPixels},
                                                      border, fixedColumns)),
      grid_(static_cast<GridBackend&>(backend())) {}

// Like the other size setters, this goes straight to the backend without checking the value.
void StringGrid::setRowCount(int rows) {
    grid_.setRowCount(rows);
}

void StringGrid::setColumnCount(int columns) {
    grid_.setColumnCount(columns);
}

void StringGrid::setRowHeight(int pixels) {
    grid_.setRowHeight(pixels);
}

void StringGrid::setColumnWidth(int pixels) {
    grid_.setColumnWidth(pixels);
}

// Column comes before row, as in setCell; both are int, so swapped arguments would compile and
// address another cell.
std::string StringGrid::cell(int column, int row) const {
    return grid_.cell(column, row);
}

void StringGrid::setCell(int column, int row, const std::string& text) {
    grid_.setCell(column, row, text);
}

void StringGrid::clearSelection() {
    grid_.clearSelection();
}

} // namespace ui
