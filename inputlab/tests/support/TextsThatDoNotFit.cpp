/*
 * Walks the widgets below a window, picks one check by each widget's class, and gathers a sentence
 * for each text that needs more pixels than it has. A check measures the text in pixels, takes the
 * room from the widget's geometry or from its style, and appends to the one list handed down by
 * reference. No check stops at the first fault, so a single run reports them all. The sizes are
 * read as they stand at the call, so the window has to be laid out before it.
 */
#include "inputlab/tests/support/TextsThatDoNotFit.h"

#include "inputlab/toolkit/qt/QtTextFit.h"

#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTableWidget>

namespace {

// A text of 48 px in a label Label1 with 40 px to spare reads: Label1 "..." needs 48 px of 40.
std::string described(const QWidget* widget, const QString& text, int width, int room) {
    return widget->objectName().toStdString() + " \"" + text.toStdString() + "\" needs " +
           std::to_string(width) + " px of " + std::to_string(room);
}

// QFontMetrics::size honours line breaks, so a text of several lines counts as wide as its widest
// line, not as their sum.
int textWidth(const QFont& font, const QString& text) {
    return QFontMetrics(font).size(Qt::TextExpandTabs, text).width();
}

// Both widgets must have the same parent, since y() and geometry() are relative to it.
// QRect::bottom() is y + height - 1 and the comparison is strict, so an overlap of one pixel line
// does not count: beside a label at y 10, 20 high (bottom 29), a control at y 28 shares the row
// and one at y 29 does not.
bool sharesARow(const QWidget* one, const QWidget* other) {
    return one->y() < other->geometry().bottom() && other->y() < one->geometry().bottom();
}

// Up to the left edge of the nearest control shown to the right on the same row.
int rightLimit(const QWidget* label) {
    const QWidget* parent = label->parentWidget();
    int limit = parent->width();
    for (const QWidget* sibling : parent->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        // isHidden() reads the sibling's own flag, so this works even while the window is not on
        // screen. With a label at x 10 in a parent 300 wide and shown siblings on its row at 120
        // and 200, the limit is 120; with none it stays 300.
        if (sibling != label && !sibling->isHidden() && sibling->x() > label->x() &&
            sharesARow(label, sibling)) {
            limit = std::min(limit, sibling->x());
        }
    }
    return limit;
}

// The three checks are independent, so one label can add up to three faults.
void checkLabel(const QLabel* label, std::vector<std::string>& faults) {
    const int width = textWidth(label->font(), label->text());
    if (width > label->width()) {
        faults.push_back(described(label, label->text(), width, label->width()) + " (clipped)");
    }
    // The height covers all lines of the text, which catches a caption with more lines than its
    // label has room for.
    if (QFontMetrics(label->font()).size(0, label->text()).height() > label->height()) {
        faults.push_back(label->objectName().toStdString() + " is cut at the bottom");
    }
    const int room = rightLimit(label) - label->x();
    // Here the label's own width counts, not its text's: a label 120 wide at x 10 with a neighbour
    // at x 120 has room for 110 and is reported even if its text is short.
    if (label->width() > room) {
        faults.push_back(described(label, label->text(), label->width(), room));
    }
}

void checkButton(const QPushButton* button, std::vector<std::string>& faults) {
    QStyleOptionButton option;
    // The style works out the contents from the option, not from the button alone, so the option
    // must carry the button's rectangle and state before the room is asked for.
    option.initFrom(button);
    option.text = button->text();
    const int room =
        button->style()->subElementRect(QStyle::SE_PushButtonContents, &option, button).width();
    const int width = textWidth(button->font(), button->text());
    if (width > room) {
        faults.push_back(described(button, button->text(), width, room));
    }
}

void checkGroupBox(const QGroupBox* box, std::vector<std::string>& faults) {
    const int width = textWidth(box->font(), box->title());
    if (width > box->width()) {
        faults.push_back(described(box, box->title(), width, box->width()));
    }
}

// A view elides a cell text wider than the cell less its grid line and the text margins.
void checkGrid(const QTableWidget* grid, std::vector<std::string>& faults) {
    // The same sum by which Qt's common style insets the text of an item view on each side.
    const int textMargin =
        grid->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, grid) + 1;
    for (int row = 0; row < grid->rowCount(); ++row) {
        for (int column = 0; column < grid->columnCount(); ++column) {
            // The grid must hold an item in every cell, because QTableWidget returns null for a
            // cell that was never set.
            const QTableWidgetItem* item = grid->item(row, column);
            // With a focus margin of 2 the text margin is 3, so a column 40 wide leaves 40 - 1 - 6
            // = 33 px.
            const int room = grid->columnWidth(column) - 1 - 2 * textMargin;
            const int width = textWidth(item->font(), item->text());
            if (width > room) {
                faults.push_back(described(grid, item->text(), width, room) + " in cell (" +
                                 std::to_string(column) + ", " + std::to_string(row) + ")");
            }
        }
    }
}

// Only the texts the program writes into a box that is read-only and not meant to scroll.
void checkPollBox(const QLineEdit* box, std::vector<std::string>& faults) {
    QStyleOptionFrame option;
    option.initFrom(box);
    // initFrom fills only the fields common to all options, so the frame width is set by hand; the
    // style takes it off the contents, and a box without a frame loses nothing.
    option.lineWidth =
        box->hasFrame() ? box->style()->pixelMetric(QStyle::PM_DefaultFrameWidth) : 0;
    // QLineEdit keeps this margin inside the contents at both ends, so contents of 100 px leave 96
    // for the text.
    constexpr int lineEditTextMargin = 2;
    const int room =
        box->style()->subElementRect(QStyle::SE_LineEditContents, &option, box).width() -
        2 * lineEditTextMargin;
    const int width = QFontMetrics(box->font()).horizontalAdvance(box->text());
    if (width > room) {
        faults.push_back(described(box, box->text(), width, room));
    }
}

} // namespace

std::vector<std::string> textsThatDoNotFit(const QWidget* window) {
    std::vector<std::string> faults;
    // findChildren goes down through all levels, so controls inside group boxes are measured too,
    // but the window itself is not.
    for (const QWidget* widget : window->findChildren<QWidget*>()) {
        // True for a widget that would show if the window did, so a control inside a hidden box is
        // skipped although its own flag says visible.
        if (!widget->isVisibleTo(window)) {
            continue;
        }
        // A font sized in points has a pixelSize() of -1 and is therefore reported as well.
        if (widget->font().pixelSize() < ui::qt::smallestTextPixels) {
            faults.push_back(widget->objectName().toStdString() + " is drawn at " +
                             std::to_string(widget->font().pixelSize()) + " px, below legible");
        }
        if (const auto* label = qobject_cast<const QLabel*>(widget)) {
            checkLabel(label, faults);
        } else if (const auto* button = qobject_cast<const QPushButton*>(widget)) {
            checkButton(button, faults);
        } else if (const auto* box = qobject_cast<const QGroupBox*>(widget)) {
            checkGroupBox(box, faults);
        } else if (const auto* grid = qobject_cast<const QTableWidget*>(widget)) {
            checkGrid(grid, faults);
        } else if (const auto* edit = qobject_cast<const QLineEdit*>(widget);
                   edit && edit->objectName() == "Edit3") {
            // Other edits get only the font size check above.
            checkPollBox(edit, faults);
        }
    }
    return faults;
}
