// The window at the screen's scale: where it fits the screen's available area it is the window
// as designed; where it does not (run with QT_SCALE_FACTOR on a small screen), it takes the
// available area and scrolls, and every control the student works comes into view when it has
// the focus, by program or by Tab.
#include "inputlab/tests/support/TrainerTest.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QTableWidget>
#include <QTest>
#include <set>

namespace {

class ScaledWindowTest : public TrainerTest {
protected:
    ScaledWindowTest() {
        // Shown through the form, as the program shows it, so that it is placed on the screen.
        window()->hide();
        form->show();
        QApplication::processEvents();
    }

    QWidget* topLevel() const { return window()->window(); }

    bool fitsUnscaled() const {
        const QRect available = window()->screen()->availableGeometry();
        return window()->width() <= available.width() && window()->height() <= available.height();
    }

    // The controls a student may work with now.
    std::vector<QWidget*> workedControls() const {
        std::vector<QWidget*> controls;
        for (QWidget* child : window()->findChildren<QWidget*>()) {
            const bool worked = qobject_cast<QLineEdit*>(child) ||
                                qobject_cast<QPushButton*>(child) ||
                                qobject_cast<QTableWidget*>(child);
            if (worked && child->isVisibleTo(window()) && child->isEnabled()) {
                controls.push_back(child);
            }
        }
        return controls;
    }

    // Whether the control lies wholly where the screen shows the window's content (the part of
    // it inside the window as designed).
    ::testing::AssertionResult inView(const QWidget* control) const {
        QRect shown = window()->screen()->availableGeometry();
        if (auto* scroller = qobject_cast<QScrollArea*>(topLevel())) {
            const QWidget* viewport = scroller->viewport();
            shown &= QRect(viewport->mapToGlobal(QPoint(0, 0)), viewport->size());
        }
        const QRect content(window()->mapToGlobal(QPoint(0, 0)), window()->size());
        const QRect where = QRect(control->mapToGlobal(QPoint(0, 0)), control->size()) & content;
        if (shown.contains(where)) {
            return ::testing::AssertionSuccess();
        }
        return ::testing::AssertionFailure()
               << control->objectName().toStdString() << " at " << where.x() << "," << where.y()
               << " " << where.width() << "x" << where.height() << " outside " << shown.x() << ","
               << shown.y() << " " << shown.width() << "x" << shown.height();
    }

    ::testing::AssertionResult reachable(QWidget* control) const {
        control->setFocus();
        // The window follows the focus once the event loop has run.
        QTest::qWait(20);
        return inView(control);
    }
};

} // namespace

TEST_F(ScaledWindowTest, TakesTheAvailableAreaOnlyWhereItDoesNotFit) {
    const QRect available = window()->screen()->availableGeometry();
    EXPECT_TRUE(available.contains(topLevel()->frameGeometry()));
    if (fitsUnscaled()) {
        EXPECT_EQ(topLevel(), window()) << "changed although it fits";
        EXPECT_EQ(window()->size(), QSize(890, 730));
    } else {
        EXPECT_NE(qobject_cast<QScrollArea*>(topLevel()), nullptr);
        EXPECT_EQ(topLevel()->windowTitle(), "Лабораторная работа");
        EXPECT_EQ(topLevel()->minimumSize(), topLevel()->maximumSize());
    }
}

// Every control of the input layout and of the exercise, the free-cell edit and ПРОДОЛЖИТЬ
// among them, comes into view when focused; the exercise goes on by them to its end.
TEST_F(ScaledWindowTest, EveryControlComesIntoViewWhenFocused) {
    for (QWidget* control : workedControls()) {
        EXPECT_TRUE(reachable(control));
    }
    diligent.queuePolls(std::vector<std::string>(6, "111"));
    start({"000", "000", "000"});
    std::set<std::string> seen;
    while (data().step != Step::Finished) {
        for (QWidget* control : workedControls()) {
            if (seen.insert(control->objectName().toStdString()).second) {
                EXPECT_TRUE(reachable(control)) << "at step " << static_cast<int>(data().step);
            }
        }
        diligent.pressRight();
        QTest::qWait(20);
    }
    EXPECT_GE(seen.size(), 10u);
}

// The focus moved by Tab brings each control into view too.
TEST_F(ScaledWindowTest, TabBringsEachControlIntoView) {
    start({"00", "00"});
    ASSERT_NE(QApplication::focusWidget(), nullptr);
    for (int presses = 0; presses < 20; ++presses) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QTest::qWait(20);
        QWidget* focused = QApplication::focusWidget();
        ASSERT_NE(focused, nullptr);
        EXPECT_TRUE(inView(focused));
    }
}

// Tab goes round the window's controls only, in the input layout and in the exercise: the
// scrolling window itself is no stop.
TEST_F(ScaledWindowTest, TabGoesRoundTheWindowsControlsOnly) {
    for (const bool started : {false, true}) {
        if (started) {
            start({"00", "00"});
        } else {
            student.control("Edit1")->setFocus();
        }
        for (int presses = 0; presses < 12; ++presses) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            const QWidget* focused = QApplication::focusWidget();
            ASSERT_NE(focused, nullptr);
            EXPECT_TRUE(window()->isAncestorOf(focused))
                << (started ? "in the exercise" : "before START") << ": "
                << focused->metaObject()->className() << " after " << presses + 1 << " Tabs";
        }
    }
}

// Each question comes into view with its edit as ПРОДОЛЖИТЬ brings it up, and the focus stays
// on ПРОДОЛЖИТЬ, where the student pressed it.
TEST_F(ScaledWindowTest, EachQuestionComesIntoViewWithoutMovingTheFocus) {
    diligent.queuePolls(std::vector<std::string>(6, "101"));
    start({"011", "000", "110"});
    QWidget* proceed = student.control("Button3");
    proceed->setFocus();
    QTest::qWait(20);
    int questions = 0;
    while (data().step != Step::Finished) {
        diligent.pressRight();
        QTest::qWait(20);
        const QString box = diligent.answerBox();
        if (box.isEmpty() || !proceed->isVisible()) {
            continue;
        }
        ++questions;
        SCOPED_TRACE("at step " + std::to_string(static_cast<int>(data().step)) + ", " +
                     box.toStdString());
        EXPECT_EQ(QApplication::focusWidget(), proceed);
        QWidget* edit = student.control(box);
        EXPECT_TRUE(inView(edit));
        for (QLabel* label : window()->findChildren<QLabel*>()) {
            if (label->buddy() == edit) {
                EXPECT_TRUE(inView(label));
            }
        }
    }
    EXPECT_GE(questions, 10);
}
