// The window's grids in a browser, as tables of the page.
#pragma once

#include "inputlab/toolkit/page/PageControl.h"

#include <vector>

namespace ui::page {

// A table of the page: screen readers read it as one, with the fixed columns as row headings.
// The cell texts are kept here as well, so that reading a cell costs no trip to the page.
class PageStringGrid : public PageControl<GridBackend> {
public:
    PageStringGrid(const ControlBackend& parent, const ControlLook& look, GridBorder border,
                   int fixedColumns);

    void setRowCount(int rows) override;
    void setColumnCount(int columns) override;
    void setRowHeight(int pixels) override;
    void setColumnWidth(int pixels) override;
    std::string cell(int column, int row) const override;
    void setCell(int column, int row, const std::string& text) override;
    void clearSelection() override;

private:
    bool contains(int column, int row) const;
    // Keeps the texts of the cells that stay.
    void reshape(int rows, int columns);

    int rows_;
    int columns_;
    int rowHeight_;
    int columnWidth_;
    std::vector<std::string> cells_;
};

} // namespace ui::page
