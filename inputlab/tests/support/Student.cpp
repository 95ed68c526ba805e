/*
 * Drives the window as a user would, with key and mouse events, and reads back what its controls
 * show. Controls are looked up by object name through one method, which fails the test for an
 * unknown name.
 */
#include "inputlab/tests/support/Student.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <gtest/gtest.h>

QWidget* Student::control(const QString& name) const {
    // findChild searches descendants only, so the window's own name is compared first.
    auto* found = window_->objectName() == name ? window_ : window_->findChild<QWidget*>(name);
    if (!found) {
        ADD_FAILURE() << "no control " << name.toStdString();
    }
    return found;
}

void Student::type(const QString& edit, const std::string& text) {
    auto* box = qobject_cast<QLineEdit*>(control(edit));
    // On failure the function returns here and nothing is typed.
    ASSERT_TRUE(box && box->isVisible() && !box->isReadOnly())
        << edit.toStdString() << " is not an edit box on screen";
    box->clear();
    // keyClicks takes only Latin letters; names are typed in Cyrillic. One key per code point,
    // since an edit drops half a surrogate pair.
    const QString typed = QString::fromStdString(text);
    for (qsizetype at = 0; at < typed.size();) {
        // A character outside the basic plane takes two UTF-16 units and goes out as one event; an
        // unpaired half goes alone.
        const qsizetype length = typed[at].isHighSurrogate() && at + 1 < typed.size() ? 2 : 1;
        QTest::sendKeyEvent(QTest::Click, box, Qt::Key_unknown, typed.mid(at, length),
                            Qt::NoModifier);
        at += length;
    }
}

void Student::click(const QString& button) {
    auto* pushButton = qobject_cast<QPushButton*>(control(button));
    ASSERT_TRUE(pushButton && pushButton->isVisible())
        << button.toStdString() << " is not a button on screen";
    // The event is delivered before this returns, so callers can read the result straight away.
    QTest::mouseClick(pushButton, Qt::LeftButton);
}

std::string Student::text(const QString& name) const {
    QWidget* widget = control(name);
    if (auto* label = qobject_cast<QLabel*>(widget)) {
        return label->text().toStdString();
    }
    if (auto* edit = qobject_cast<QLineEdit*>(widget)) {
        return edit->text().toStdString();
    }
    if (auto* button = qobject_cast<QPushButton*>(widget)) {
        return button->text().toStdString();
    }
    if (auto* box = qobject_cast<QGroupBox*>(widget)) {
        return box->title().toStdString();
    }
    ADD_FAILURE() << name.toStdString() << " has no text";
    return {};
}

std::string Student::caption(const QString& edit) const {
    const QWidget* box = control(edit);
    for (const QLabel* label : window_->findChildren<QLabel*>()) {
        // The buddy link ties a label to its edit. Labels without a buddy return null, so a
        // missing box must not be compared with them.
        if (box && label->buddy() == box) {
            return label->text().toStdString();
        }
    }
    return {};
}

bool Student::visible(const QString& name) const {
    QWidget* widget = control(name);
    // Tests the control's own hidden flag, so a control counts as visible even while a parent is
    // hidden, unlike isVisible() above.
    return widget && !widget->isHidden();
}

QTableWidget* Student::grid(const QString& name) const {
    return qobject_cast<QTableWidget*>(control(name));
}

std::string Student::cell(const QString& gridName, int column, int row) const {
    // Qt takes the row first, this class the column. A cell that was never set has no item and
    // reads as empty.
    const QTableWidgetItem* item = grid(gridName)->item(row, column);
    return item ? item->text().toStdString() : std::string();
}

// Joins the cells without separators; an empty cell adds nothing, so later digits move left.
std::string Student::row(const QString& gridName, int row) const {
    std::string text;
    for (int column = 0; column < grid(gridName)->columnCount(); ++column) {
        text += cell(gridName, column, row);
    }
    return text;
}
