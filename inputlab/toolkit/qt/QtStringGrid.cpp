#include "inputlab/toolkit/qt/QtStringGrid.h"

#include "inputlab/toolkit/qt/QtTextFit.h"

#include <QHeaderView>
#include <QStyle>
#include <QTableWidget>

namespace ui::qt {

namespace {

// A disabled view greys its text; the cells must stay as readable as in an enabled grid.
void keepTextReadableWhenDisabled(QWidget* widget) {
    QPalette palette = widget->palette();
    for (const QPalette::ColorRole role : {QPalette::Text, QPalette::Base, QPalette::Button,
                                           QPalette::ButtonText, QPalette::WindowText}) {
        palette.setColor(QPalette::Disabled, role, palette.color(QPalette::Active, role));
    }
    widget->setPalette(palette);
}

} // namespace

QtStringGrid::QtStringGrid(QWidget* parent, const ControlLook& look, GridBorder border,
                           int fixedColumns)
    : QtControl(new QTableWidget(kUnsizedGridCount, kUnsizedGridCount, parent), look),
      table_(static_cast<QTableWidget*>(widget())), fixedColumns_(fixedColumns) {
    table_->setFixedSize(look.bounds.width, look.bounds.height);
    table_->horizontalHeader()->hide();
    table_->verticalHeader()->hide();
    table_->horizontalHeader()->setMinimumSectionSize(1);
    table_->verticalHeader()->setMinimumSectionSize(1);
    table_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    table_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table_->setSelectionMode(QAbstractItemView::NoSelection);
    table_->setFocusPolicy(Qt::NoFocus);
    table_->setLayoutDirection(Qt::LeftToRight);
    table_->setFrameStyle(border == GridBorder::Flat ? QFrame::Box | QFrame::Plain
                                                     : QFrame::Panel | QFrame::Sunken);
    table_->setEnabled(false);
    keepTextReadableWhenDisabled(table_);
    fillEmptyCells();
}

void QtStringGrid::setRowCount(int rows) {
    table_->setRowCount(rows);
    fillEmptyCells();
}

void QtStringGrid::setColumnCount(int columns) {
    table_->setColumnCount(columns);
    fillEmptyCells();
}

void QtStringGrid::setRowHeight(int pixels) {
    table_->verticalHeader()->setDefaultSectionSize(pixels);
    for (int row = 0; row < table_->rowCount(); ++row) {
        table_->setRowHeight(row, pixels);
    }
}

void QtStringGrid::setColumnWidth(int pixels) {
    table_->horizontalHeader()->setDefaultSectionSize(pixels);
    for (int column = 0; column < table_->columnCount(); ++column) {
        table_->setColumnWidth(column, pixels);
        for (int row = 0; row < table_->rowCount(); ++row) {
            fitCellText(*table_->item(row, column));
        }
    }
}

std::string QtStringGrid::cell(int column, int row) const {
    const QTableWidgetItem* item = table_->item(row, column);
    return item ? item->text().toStdString() : std::string();
}

void QtStringGrid::setCell(int column, int row, const std::string& text) {
    if (QTableWidgetItem* item = table_->item(row, column)) {
        item->setText(QString::fromStdString(text));
        fitCellText(*item);
    }
}

void QtStringGrid::clearSelection() {
    table_->clearSelection();
    table_->setCurrentItem(nullptr);
}

// Every cell has an item from the start, so that empty cells read as empty to assistive
// technology and the heading column is painted even where no text is written yet.
void QtStringGrid::fillEmptyCells() {
    for (int row = 0; row < table_->rowCount(); ++row) {
        for (int column = 0; column < table_->columnCount(); ++column) {
            if (table_->item(row, column)) {
                continue;
            }
            auto* item = new QTableWidgetItem;
            item->setFlags(Qt::ItemIsEnabled);
            item->setTextAlignment(Qt::AlignCenter);
            if (isHeading(column)) {
                item->setBackground(table_->palette().button());
            }
            table_->setItem(row, column, item);
            fitCellText(*item);
        }
    }
}

// The view draws a cell's text inside the cell less its grid line and the style's text margin on
// either side, and elides what is wider.
void QtStringGrid::fitCellText(QTableWidgetItem& item) const {
    QFont designed = table_->font();
    designed.setBold(isHeading(item.column()));
    const int textMargin =
        table_->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, table_) + 1;
    const int gridLine = table_->showGrid() ? 1 : 0;
    const int room = table_->columnWidth(item.column()) - gridLine - 2 * textMargin;
    const QFont font = fittedFont(designed, room, item.text());
    item.setFont(font);
    // The view cuts what is still too wide; the tooltip shows it whole.
    const bool cut = elidedText(font, room, item.text()) != item.text();
    item.setToolTip(cut ? item.text() : QString());
}

} // namespace ui::qt
