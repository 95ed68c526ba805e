// The program's own message boxes on the screen's available area, at any scale: the opening
// boxes (the instruction's long text among them) lie wholly on the screen with their buttons
// in view, and a text taller than the area scrolls within its box.
#include "inputlab/tests/support/SequenceRandomSource.h"
#include "inputlab/toolkit/qt/QtControlFactory.h"
#include "inputlab/toolkit/qt/QtMessageBoxes.h"
#include "inputlab/trainer/Unit1.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

struct SeenBox {
    std::string caption;
    QRect frame;
    QRect available;
    std::vector<QRect> buttons; // on the screen
    bool textWhole = false;     // shown whole, or every part of it within reach of its scroll bar
};

// Looks at each box as it comes up, then presses its first button by key.
class BoxWatcher {
public:
    BoxWatcher() {
        timer_.setInterval(10);
        QObject::connect(&timer_, &QTimer::timeout, [this] { look(); });
        timer_.start();
    }
    const std::vector<SeenBox>& seen() const { return seen_; }

private:
    void look() {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box || !box->isVisible()) {
            return;
        }
        SeenBox seen{box->windowTitle().toStdString(),
                     box->frameGeometry(),
                     box->screen()->availableGeometry(),
                     {},
                     false};
        for (const QAbstractButton* button : box->buttons()) {
            seen.buttons.emplace_back(button->mapToGlobal(QPoint(0, 0)), button->size());
        }
        // The label that shows the text: the box's own, or the one that scrolls in its place.
        for (const QLabel* label : box->findChildren<QLabel*>()) {
            if (label->isVisible() && label->text() == box->text()) {
                seen.textWhole = whole(*box, *label);
            }
        }
        seen_.push_back(seen);
        QTest::keyClick(box->buttons().front(), Qt::Key_Space);
    }

    // The label's lines all lie across the box's inside; its height is what its wrapped lines
    // take, and where it is higher than its view the view scrolls to every part of it.
    static bool whole(const QMessageBox& box, const QLabel& label) {
        const QRect inBox(label.mapTo(&box, QPoint(0, 0)), label.size());
        const bool across = inBox.left() >= 0 && inBox.right() <= box.rect().right();
        const bool tallEnough =
            !label.wordWrap() || label.heightForWidth(label.width()) <= label.height();
        auto* scroller = qobject_cast<QScrollArea*>(label.parentWidget()->parentWidget());
        if (!scroller) {
            return across && tallEnough && box.rect().contains(inBox);
        }
        const QScrollBar* bar = scroller->verticalScrollBar();
        return across && tallEnough && label.width() <= scroller->viewport()->width() &&
               bar->maximum() + scroller->viewport()->height() >= label.height();
    }

    QTimer timer_;
    std::vector<SeenBox> seen_;
};

TEST(BoxFitTest, OpeningBoxesLieWhollyOnTheScreenWithTheirButtons) {
    BoxWatcher watcher;
    ui::qt::QtControlFactory controls;
    ui::qt::QtMessageBoxes boxes;
    SequenceRandomSource random;
    TForm1 window(controls, boxes, random);
    ASSERT_EQ(watcher.seen().size(), 2u);
    EXPECT_EQ(watcher.seen()[1].caption, "Инструкция");
    for (const SeenBox& box : watcher.seen()) {
        SCOPED_TRACE(box.caption);
        EXPECT_TRUE(box.available.contains(box.frame))
            << box.frame.width() << "x" << box.frame.height() << " at " << box.frame.x() << ","
            << box.frame.y() << " on " << box.available.width() << "x" << box.available.height();
        for (const QRect& button : box.buttons) {
            EXPECT_TRUE(box.frame.contains(button) && box.available.contains(button));
        }
        EXPECT_TRUE(box.textWhole);
    }
}

} // namespace
