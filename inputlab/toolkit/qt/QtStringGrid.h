// The window's grids on Qt: tables of cell texts that fit their cells and take no input.
#pragma once

#include "inputlab/toolkit/qt/QtControl.h"

class QTableWidget;
class QTableWidgetItem;

namespace ui::qt {

// A disabled item view without headers or scroll bars, so that assistive technology reads it
// as a table.
class QtStringGrid : public QtControl<GridBackend> {
public:
    QtStringGrid(QWidget* parent, const ControlLook& look, GridBorder border, int fixedColumns);

    void setRowCount(int rows) override;
    void setColumnCount(int columns) override;
    void setRowHeight(int pixels) override;
    void setColumnWidth(int pixels) override;
    std::string cell(int column, int row) const override;
    void setCell(int column, int row, const std::string& text) override;
    void clearSelection() override;

private:
    void fillEmptyCells();
    bool isHeading(int column) const { return column < fixedColumns_; }
    // Each cell text in the largest font up to the designed one that fits its cell.
    void fitCellText(QTableWidgetItem& item) const;

    QTableWidget* table_;
    int fixedColumns_;
};

} // namespace ui::qt
