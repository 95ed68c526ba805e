#include "inputlab/toolkit/page/PageStringGrid.h"

#include "inputlab/toolkit/page/PageBridge.h"

namespace ui::page {

namespace {

// Until the exercise sizes it, a grid's cells have the designer's default size.
constexpr int defaultRowHeight = 24;
constexpr int defaultColumnWidth = 64;

} // namespace

PageStringGrid::PageStringGrid(const ControlBackend& parent, const ControlLook& look,
                               GridBorder border, int fixedColumns)
    : PageControl(page_create_grid(elementOf(parent), look.name.c_str(), look.bounds.left,
                                   look.bounds.top, look.bounds.width, look.bounds.height,
                                   look.fontPixels, border == GridBorder::Sunken ? 1 : 0,
                                   fixedColumns)),
      rows_(0), columns_(0), rowHeight_(defaultRowHeight), columnWidth_(defaultColumnWidth) {
    reshape(kUnsizedGridCount, kUnsizedGridCount);
}

void PageStringGrid::setRowCount(int rows) {
    reshape(rows, columns_);
}

void PageStringGrid::setColumnCount(int columns) {
    reshape(rows_, columns);
}

void PageStringGrid::setRowHeight(int pixels) {
    rowHeight_ = pixels;
    reshape(rows_, columns_);
}

void PageStringGrid::setColumnWidth(int pixels) {
    columnWidth_ = pixels;
    reshape(rows_, columns_);
}

std::string PageStringGrid::cell(int column, int row) const {
    // With 5 columns, column 2 of row 3 is at 3 * 5 + 2 = 17; a cell outside the grid reads as
    // empty.
    return contains(column, row) ? cells_[row * columns_ + column] : std::string();
}

void PageStringGrid::setCell(int column, int row, const std::string& text) {
    if (!contains(column, row)) {
        return;
    }
    cells_[row * columns_ + column] = text;
    page_grid_set_cell(element(), column, row, text.c_str());
}

// The page's cells cannot be selected, so there is never a selection to clear.
void PageStringGrid::clearSelection() {}

bool PageStringGrid::contains(int column, int row) const {
    return column >= 0 && column < columns_ && row >= 0 && row < rows_;
}

void PageStringGrid::reshape(int rows, int columns) {
    // A negative count would become a huge vector size once cast.
    rows = rows < 0 ? 0 : rows;
    columns = columns < 0 ? 0 : columns;
    std::vector<std::string> cells(static_cast<std::size_t>(rows) * columns);
    for (int row = 0; row < rows && row < rows_; ++row) {
        for (int column = 0; column < columns && column < columns_; ++column) {
            // The two strides differ: going from 3 columns to 4, column 1 of row 2 moves from
            // index 7 to 9.
            cells[row * columns + column] = cells_[row * columns_ + column];
        }
    }
    // The old counts are needed until the copy is done, so they change only here, together with
    // the cells.
    rows_ = rows;
    columns_ = columns;
    cells_ = std::move(cells);
    page_grid_shape(element(), rows_, columns_, rowHeight_, columnWidth_);
}

} // namespace ui::page
