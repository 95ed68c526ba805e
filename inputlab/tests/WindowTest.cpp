/*
 * Tests the window as Qt shows it: its opening boxes, frame, tab order, names for screen readers,
 * keyboard and mouse handling, message boxes, placement and pasting. Tests on the WindowTest
 * fixture work on a ready window, while the plain ones build just the objects they need. A message
 * box blocks its caller, so those tests set a zero timer first; it fires inside the box's own
 * event loop, examines the box and must close it, or show() would not return. Double clicks and
 * held keys are sent as hand-made events, and the number of reseeds tells how many presses
 * CONTINUE took.
 */
#include "inputlab/tests/support/TrainerTest.h"
#include "inputlab/toolkit/qt/QtControls.h"
#include "inputlab/toolkit/qt/QtMessageBoxes.h"
#include "inputlab/toolkit/qt/QtWindowPlacement.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPushButton>
#include <QScreen>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <map>

namespace {

const char* const visibleAtStart[] = {"Label1",  "Edit1",   "Label2", "Edit2",
                                      "Button1", "Label24", "Edit10", "Button4"};

// Asks the accessibility interface, as a screen reader does, and not the widget's accessibleName
// property, which can be empty while the interface still finds a name. A widget without an
// interface gives an empty string.
std::string accessibleName(QWidget* widget) {
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(widget);
    return accessible ? accessible->text(QAccessible::Name).toStdString() : std::string();
}

class WindowTest : public TrainerTest {};

class MapSettings : public ui::Settings {
public:
    explicit MapSettings(std::map<std::string, std::string> values) : values_(std::move(values)) {}
    std::string value(const std::string& key) const override {
        const auto found = values_.find(key);
        // A missing key reads as an empty string, which is how the About cases leave a part unset.
        return found == values_.end() ? std::string() : found->second;
    }

private:
    std::map<std::string, std::string> values_;
};

} // namespace

// The window is built by hand here, so that the boxes its constructor shows are still in the
// record.
TEST(OpeningBoxesTest, ComeBeforeTheWindowIsShown) {
    ui::qt::QtControlFactory controls;
    ScriptedMessageBoxes boxes;
    SequenceRandomSource random;
    TForm1 window(controls, boxes, random);

    ASSERT_EQ(boxes.shown().size(), 2u);
    // The C of CИСТЕМЫ is the Latin letter.
    EXPECT_EQ(boxes.shown()[0].request,
              applicationBox("\t      Лабораторная работа №1\n\t\tпо курсу\n\t      ЦИФРОВЫЕ "
                             "\x43\u0418\u0421\u0422\u0415\u041C\u042B\n\nТема:Программная "
                             "организация процесса ввода"));
    EXPECT_EQ(
        boxes.shown()[1].request,
        (ui::MessageBoxRequest{
            .kind = ui::BoxKind::Plain,
            .caption = "Инструкция",
            .text =
                "---Перед началом работы введите размеры матрицы, свои фамилию, имя и группу\n\n"
                "---Ввод данных в программу осуществляется с помощью кнопки \"ПРОДОЛЖИТЬ\"\n\n"
                "---Номера абонентов, изменивших свое состояние, указываются через пробел \n\n"
                "---Удачного выполнения"}));
    EXPECT_FALSE(boxes.shown()[0].windowVisible);
    EXPECT_FALSE(boxes.shown()[1].windowVisible);
    // Building the window must not touch the random source; reseeding begins with START.
    EXPECT_EQ(random.reseeds(), 0);
}

TEST_F(WindowTest, StartsInItsInputLayoutWithFixedFrame) {
    QWidget* const frame = window();
    EXPECT_EQ(frame->windowTitle().toStdString(), "Лабораторная работа");
    EXPECT_EQ(frame->geometry(), QRect(305, 125, 890, 730));
    // Equal minimum and maximum sizes are what keep the frame from being resized.
    EXPECT_EQ(frame->minimumSize(), frame->maximumSize());
    EXPECT_FALSE(frame->windowFlags() & Qt::WindowMinimizeButtonHint);
    EXPECT_FALSE(frame->windowFlags() & Qt::WindowMaximizeButtonHint);
    EXPECT_TRUE(frame->windowFlags() & Qt::WindowCloseButtonHint);

    std::vector<std::string> visible;
    // Direct children only, so that the inner widgets of a grid or a group box do not enter the
    // list.
    for (const QWidget* child : frame->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        // isHidden() reads the child's own state, whereas isVisible() would also depend on the
        // window being shown.
        if (!child->isHidden()) {
            visible.push_back(child->objectName().toStdString());
        }
    }
    // Both lists are sorted, because the order in which the children were created is of no
    // interest here.
    std::sort(visible.begin(), visible.end());
    std::vector<std::string> expected(std::begin(visibleAtStart), std::end(visibleAtStart));
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(visible, expected);
}

TEST_F(WindowTest, FocusFollowsTheTabOrderOfTheLayout) {
    diligent.queuePolls({"0000"});
    start({"1111", "1111"});
    // The first press brings up Edit3 and Edit4, which the order below includes.
    diligent.pressRight();
    const char* const order[] = {"Button2", "Button3", "Edit3", "Edit4", "Button4", "Edit9"};
    window()->activateWindow();
    // Qt reports no focus widget for the application until one of its windows is active, so the
    // checks have to wait for that.
    ASSERT_TRUE(QTest::qWaitForWindowActive(window()));
    student.control(order[0])->setFocus();
    for (const char* name : order) {
        EXPECT_EQ(QApplication::focusWidget(), student.control(name)) << name;
        // Tab goes to whichever widget has the focus now, and the next pass checks where it led.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    }
}

TEST_F(WindowTest, AboutChangesNothingDuringTheExercise) {
    diligent.queuePolls({"0110"});
    start({"0101", "1111"});
    diligent.pressRightUntil(Step::JudgeChangeWord);
    // A half-typed answer is left in the box: About must neither judge it nor clear it.
    student.type("Edit5", "1");
    const std::string label13 = student.text("Label13");
    const float answers = data().answerCount;
    boxes.forget();

    student.click("Button4");

    ASSERT_EQ(boxes.shown().size(), 1u);
    EXPECT_EQ(boxes.shown()[0].request,
              applicationBox("Разработал:\n\nпроект switching-labs\nдля курса «Цифровые системы "
                             "коммутации»"));
    EXPECT_EQ(data().step, Step::JudgeChangeWord);
    EXPECT_EQ(data().answerCount, answers);
    EXPECT_EQ(student.text("Edit5"), "1");
    EXPECT_EQ(student.text("Label13"), label13);
}

TEST_F(WindowTest, ExitClosesTheWindowWithoutAQuestion) {
    start({"01", "10"});
    boxes.forget();
    student.click("Button2");
    EXPECT_FALSE(window()->isVisible());
    EXPECT_TRUE(boxes.shown().empty());
}

TEST_F(WindowTest, EditsAreNamedByTheLabelsThatAskForThem) {
    EXPECT_EQ(accessibleName(student.control("Edit1")), "Число строк:");
    EXPECT_EQ(accessibleName(student.control("Edit2")), "Число столбцов:");
    EXPECT_EQ(accessibleName(student.control("Edit10")), "Фамилия, имя и группа");
    EXPECT_EQ(accessibleName(student.control("Button1")), "НАЧАТЬ");
    // The property is empty, so the name read above comes from the button's own caption.
    EXPECT_TRUE(student.control("Button1")->accessibleName().isEmpty());

    diligent.queuePolls({"0110"});
    start({"0101", "1111"});
    diligent.pressRightUntil(Step::JudgeChangeWord);
    EXPECT_EQ(accessibleName(student.control("Edit9")), "БЗО");
    // This name follows a label whose text changes during the exercise, so it has to be read at
    // the current step.
    EXPECT_EQ(accessibleName(student.control("Edit3")), "Результат опроса 1 линейки:");
    EXPECT_EQ(accessibleName(student.control("Edit4")), "Введите информацию для сравнения:");
    EXPECT_EQ(accessibleName(student.control("Edit5")), "Слово изменения:");

    // Every cell of a grid is readable one by one.
    QAccessibleInterface* grid = QAccessible::queryAccessibleInterface(student.grid("StringGrid1"));
    ASSERT_NE(grid, nullptr);
    QAccessibleTableInterface* table = grid->tableInterface();
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->rowCount(), 2);
    // Row 0 was started with 0101, so the cell in its second column reads 1.
    EXPECT_EQ(table->cellAt(0, 1)->text(QAccessible::Name).toStdString(), "1");
}

TEST_F(WindowTest, GridsAreNamedByTheirHeadings) {
    const std::pair<const char*, const char*> headings[] = {
        {"StringGrid1", "MSKTold"}, {"StringGrid2", "MSKTnew"}, {"StringGrid3", "COC1"},
        {"StringGrid4", "COC2"},    {"StringGrid5", "БПЗ"},
    };
    for (const auto& [grid, heading] : headings) {
        EXPECT_EQ(accessibleName(student.grid(grid)), heading) << grid;
    }
}

TEST(QtMessageBoxesTest, SpeaksRussianYesNoAndShowsTextAsPlainText) {
    ui::qt::QtMessageBoxes boxes;
    std::vector<std::string> buttons;
    std::string shownText;
    // Must be set before show(), which does not return until the box is closed.
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        shownText = box->text().toStdString();
        // As plain text the tags are shown as they were written; Qt's automatic format could take
        // them for markup.
        EXPECT_EQ(box->textFormat(), Qt::PlainText);
        EXPECT_EQ(box->icon(), QMessageBox::Question);
        for (QAbstractButton* button : box->buttons()) {
            buttons.push_back(button->text().toStdString());
        }
        box->button(QMessageBox::Yes)->click();
    });
    const ui::BoxAnswer answer = boxes.show({.kind = ui::BoxKind::Plain,
                                             .caption = "",
                                             .text = "<b>Есть заявки в БЗО?</b>",
                                             .icon = ui::BoxIcon::Question,
                                             .buttons = ui::BoxButtons::YesNo});
    EXPECT_EQ(answer, ui::BoxAnswer::Yes);
    EXPECT_EQ(shownText, "<b>Есть заявки в БЗО?</b>");
    // The order of the buttons depends on the platform's style, so only the set of captions is
    // compared.
    std::sort(buttons.begin(), buttons.end());
    EXPECT_EQ(buttons, (std::vector<std::string>{"Да", "Нет"}));
}

TEST(QtMessageBoxesTest, OkBoxKeepsItsOkButton) {
    ui::qt::QtMessageBoxes boxes;
    std::vector<std::string> buttons;
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        for (QAbstractButton* button : box->buttons()) {
            buttons.push_back(button->text().toStdString());
        }
        box->buttons().front()->click();
    });
    EXPECT_EQ(boxes.show({.kind = ui::BoxKind::Application, .caption = "t", .text = "x"}),
              ui::BoxAnswer::Ok);
    EXPECT_EQ(buttons, std::vector<std::string>{"OK"});
}

TEST(AboutBoxTest, NamesTheUniversityFacultyAndGroupTheInstructorSet) {
    struct Case {
        std::map<std::string, std::string> values;
        const char* line;
    };
    // The parts that are set are joined by commas in the order university, faculty, group. With
    // none set, the line about the course stands in their place.
    const Case cases[] = {
        {{{"About/university", "МТУСИ"}, {"About/faculty", "ИТ"}, {"About/group", "БИН-21"}},
         "МТУСИ, факультет ИТ, группа БИН-21"},
        {{{"About/university", "МТУСИ"}, {"About/group", "БИН-21"}}, "МТУСИ, группа БИН-21"},
        {{{"About/faculty", "ИТ"}}, "факультет ИТ"},
        {{}, "для курса «Цифровые системы коммутации»"},
    };
    for (const Case& given : cases) {
        ui::qt::QtControlFactory controls;
        ScriptedMessageBoxes boxes;
        SequenceRandomSource random;
        // Declared ahead of the window, so it is destroyed after it.
        const MapSettings settings(given.values);
        TForm1 window(controls, boxes, random, settings);
        // Drops the opening boxes, so that the count below covers About alone.
        boxes.forget();
        window.Button4Click();
        ASSERT_EQ(boxes.shown().size(), 1u);
        EXPECT_EQ(
            boxes.shown()[0].request,
            applicationBox(std::string("Разработал:\n\nпроект switching-labs\n") + given.line));
    }
}

TEST_F(WindowTest, EnterPressesTheFocusedButtonButNotFromAnEdit) {
    window()->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window()));
    student.type("Edit1", "2");
    student.type("Edit2", "2");
    student.type("Edit10", "Петров");
    // The boxes already hold all that START needs, so a press slipping through from any of them
    // would set the row count.
    for (const char* edit : {"Edit1", "Edit2", "Edit10"}) {
        student.control(edit)->setFocus();
        QTest::keyClick(student.control(edit), Qt::Key_Return);
        QTest::keyClick(student.control(edit), Qt::Key_Enter);
    }
    EXPECT_TRUE(boxes.shown().empty());
    EXPECT_EQ(data().rowCount, 0);

    student.control("Button4")->setFocus();
    QTest::keyClick(student.control("Button4"), Qt::Key_Return);
    EXPECT_EQ(boxes.shown().size(), 1u);
    // Four cells of old states for the START below.
    random.queueBits("0000");
    student.control("Button1")->setFocus();
    QTest::keyClick(student.control("Button1"), Qt::Key_Enter);
    EXPECT_EQ(data().rowCount, 2);

    student.control("Button3")->setFocus();
    // One poll of a two-column line, taken by the first press of CONTINUE.
    random.queueBits("00");
    QTest::keyClick(student.control("Button3"), Qt::Key_Return);
    EXPECT_TRUE(student.visible("GroupBox2"));
    student.control("Button2")->setFocus();
    QTest::keyClick(student.control("Button2"), Qt::Key_Return);
    EXPECT_FALSE(window()->isVisible());
}

// START pressed from the keyboard hides itself: the focus goes on to CONTINUE, never to the
// exit beside it, so that the next Enter goes on with the exercise.
TEST_F(WindowTest, StartByKeyHandsTheFocusToContinue) {
    window()->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window()));
    student.type("Edit1", "2");
    student.type("Edit2", "2");
    student.type("Edit10", "Петров");
    random.queueBits("0000");
    student.control("Button1")->setFocus();
    QTest::keyClick(student.control("Button1"), Qt::Key_Return);
    ASSERT_EQ(data().rowCount, 2);
    EXPECT_EQ(QApplication::focusWidget(), student.control("Button3"));
}

namespace {

// A double click as the mouse gives it: press, release, the double-click press and its release,
// a few milliseconds apart by the events' clock.
void doubleClick(QWidget* button, quint64 at) {
    const QPointF centre = QRectF(button->rect()).center();
    const std::pair<QEvent::Type, quint64> events[] = {{QEvent::MouseButtonPress, at},
                                                       {QEvent::MouseButtonRelease, at + 60},
                                                       {QEvent::MouseButtonDblClick, at + 120},
                                                       {QEvent::MouseButtonRelease, at + 180}};
    for (const auto& [type, time] : events) {
        // Qt lists the buttons still held after the event, so a release carries none.
        const Qt::MouseButtons held =
            type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
        QMouseEvent event(type, centre, button->mapToGlobal(centre), Qt::LeftButton, held,
                          Qt::NoModifier);
        // The times are set by hand, so the outcome does not depend on how fast the test runs.
        event.setTimestamp(time);
        QApplication::sendEvent(button, &event);
    }
}

} // namespace

// CONTINUE reseeds the clock's random source on every press it takes.
TEST_F(WindowTest, ADoubleClickPressesContinueOnceAndTwoKeysPressItTwice) {
    start({"00", "00"});
    // The presses below answer with whatever the boxes hold, right or wrong; counting reseeds
    // makes that irrelevant. Twelve bits would serve six polls of two columns.
    random.queueBits("000000000000");
    const int before = random.reseeds();
    doubleClick(student.control("Button3"), 100000);
    EXPECT_EQ(random.reseeds(), before + 1);
    // The first double click ends at 100180, so this one begins kDoublePressMs + 20 after its last
    // event and even longer after its presses.
    doubleClick(student.control("Button3"), 100000 + ui::kDoublePressMs + 200);
    EXPECT_EQ(random.reseeds(), before + 2) << "a click after the pause is a press again";
    student.control("Button3")->setFocus();
    // Two separate strokes count as two presses however close they are; the pause holds for the
    // mouse only.
    QTest::keyClick(student.control("Button3"), Qt::Key_Space);
    QTest::keyClick(student.control("Button3"), Qt::Key_Space);
    EXPECT_EQ(random.reseeds(), before + 4);
}

namespace {

// A key held down on `widget`: the press, then `repeats` of the keyboard's auto-repeat.
void holdKey(QWidget* widget, Qt::Key key, int repeats) {
    // The pass with i = 0 is the real press, the only one not marked as auto-repeat, so 30 repeats
    // make 31 press events.
    for (int i = 0; i <= repeats; ++i) {
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, QString(), i > 0);
        QApplication::sendEvent(widget, &press);
    }
    // A Qt button clicks when Space is released, so without this event the Space case would count
    // no press.
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier);
    QApplication::sendEvent(widget, &release);
}

} // namespace

// A held Enter or Space presses CONTINUE once: each repeat would be a press of its own.
TEST_F(WindowTest, AHeldKeyPressesContinueOnce) {
    start({"00", "00"});
    random.queueBits("000000000000");
    student.control("Button3")->setFocus();
    for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Space}) {
        // Taken anew for each key, so that every key is judged by its own single press.
        const int before = random.reseeds();
        holdKey(student.control("Button3"), key, 30);
        EXPECT_EQ(random.reseeds(), before + 1) << "key " << key;
    }
}

// The repeats of the Enter that closed a box, or of one held since before a box came up,
// answer no box: the box after it stays up until a key is pressed anew.
TEST(QtMessageBoxesTest, RepeatsOfAHeldKeyAnswerNoBox) {
    ui::qt::QtMessageBoxes boxes;
    bool stillOpen = false;
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        // There may be no focus widget when the box is not active; its first button then receives
        // the keys.
        QWidget* focused = QApplication::focusWidget() != nullptr ? QApplication::focusWidget()
                                                                  : box->buttons().front();
        for (int i = 0; i < 20; ++i) {
            QKeyEvent repeat(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QString(), true);
            QApplication::sendEvent(focused, &repeat);
        }
        // Lets a close that was only posted take effect before the box is examined.
        QApplication::processEvents();
        stillOpen = box->isVisible();
        // A fresh stroke closes the box and so shows that only the repeats were ignored.
        QTest::keyClick(focused, Qt::Key_Return);
    });
    EXPECT_EQ(
        boxes.show({.kind = ui::BoxKind::Plain, .caption = "", .text = "Произошел запуск 1 ПСК"}),
        ui::BoxAnswer::Ok);
    EXPECT_TRUE(stillOpen);
}

// The БЗО list grows past its box in a large exercise; its first numbers stay in view.
TEST(QtEditTest, ATextTheProgramWritesIsShownFromItsStart) {
    ui::qt::QtControlFactory controls;
    const auto form = controls.form({"Form", {0, 0, 300, 100}, 11}, "");
    const auto list = controls.edit(*form, {"Edit9", {0, 0, 209, 21}, 11});
    ui::qt::widgetOf(*form)->show();
    std::string numbers;
    // Fifty numbers with their blanks make 49 * 3 + 4 = 151 characters, far more than a box 209
    // pixels wide can show.
    for (int subscriber = 51; subscriber <= 100; ++subscriber) {
        numbers += std::to_string(subscriber) + " ";
    }
    list->setText(numbers);
    auto* box = qobject_cast<QLineEdit*>(ui::qt::widgetOf(*list));
    ASSERT_NE(box, nullptr);
    // QLineEdit puts the cursor at the end when its text is set, which would scroll the first
    // numbers out of view; position 0 keeps them visible.
    EXPECT_EQ(box->cursorPosition(), 0);
}

TEST(QtMessageBoxesTest, AYesNoQuestionIsAnsweredOnlyByItsButtons) {
    ui::qt::QtMessageBoxes boxes;
    bool stillOpen = false;
    // Starts as true, so the test fails if the callback never gets as far as reading the flags.
    bool closeBox = true;
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        // Without CustomizeWindowHint the platform may add its default title-bar buttons, so a
        // missing close hint alone is not enough.
        closeBox = box->windowFlags().testFlag(Qt::WindowCloseButtonHint) ||
                   !box->windowFlags().testFlag(Qt::CustomizeWindowHint);
        // Four ways to dismiss a dialog without choosing: Escape, Alt+F4, closing the widget and
        // closing its native window. None may count as an answer.
        QTest::keyClick(box, Qt::Key_Escape);
        QTest::keyClick(box, Qt::Key_F4, Qt::AltModifier);
        box->close();
        box->windowHandle()->close();
        QApplication::processEvents();
        stillOpen = box->isVisible();
        // The only way out that is left, and it must give Yes.
        box->button(QMessageBox::Yes)->click();
    });
    EXPECT_EQ(boxes.show({.kind = ui::BoxKind::Plain,
                          .caption = "",
                          .text = "Есть заявки в БПЗ?",
                          .icon = ui::BoxIcon::Question,
                          .buttons = ui::BoxButtons::YesNo}),
              ui::BoxAnswer::Yes);
    EXPECT_TRUE(stillOpen);
    EXPECT_FALSE(closeBox);
}

TEST(QtMessageBoxesTest, AnOkBoxStillClosesWithEscape) {
    ui::qt::QtMessageBoxes boxes;
    QTimer::singleShot(0, [] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        // With a single button there is no choice to skip, so Escape may stand for OK.
        QTest::keyClick(box, Qt::Key_Escape);
    });
    EXPECT_EQ(boxes.show({.kind = ui::BoxKind::Plain, .caption = "", .text = "x"}),
              ui::BoxAnswer::Ok);
}

// A box that comes up under the pointer takes no click at first; keys it takes at once.
TEST(QtMessageBoxesTest, TakesNoClickInItsFirstMomentsButKeysAtOnce) {
    struct Case {
        bool byKey;
        int waitMs;
        bool closes;
    };
    // The first click comes at once and must be ignored, the second comes 50 ms after the guard
    // time has passed, and the key needs no wait.
    const Case cases[] = {
        {false, 0, false},
        {false, ui::kDoublePressMs + 50, true},
        {true, 0, true},
    };
    for (const Case& given : cases) {
        ui::qt::QtMessageBoxes boxes;
        bool closedByIt = false;
        QTimer::singleShot(0, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            ASSERT_NE(box, nullptr);
            // Keeps the event loop running while it waits, so the box's own timers can go on.
            QTest::qWait(given.waitMs);
            QAbstractButton* ok = box->buttons().front();
            if (given.byKey) {
                QTest::keyClick(ok, Qt::Key_Space);
            } else {
                QTest::mouseClick(ok, Qt::LeftButton);
            }
            closedByIt = !box->isVisible();
            if (!closedByIt) {
                // click() presses the button without a mouse event, so it closes even a box that
                // still ignores the mouse.
                ok->click();
            }
        });
        EXPECT_EQ(boxes.show({.kind = ui::BoxKind::Plain, .caption = "", .text = "x"}),
                  ui::BoxAnswer::Ok);
        EXPECT_EQ(closedByIt, given.closes)
            << "by key " << given.byKey << ", after " << given.waitMs << " ms";
    }
}

TEST(WindowPlacementTest, KeepsTheDesignedPlaceWhereTheWholeWindowFits) {
    struct Case {
        QRect available;
        QPoint placed;
    };
    // The frame of 890 x 760 designed at 305, 125.
    const QRect frame(305, 125, 890, 760);
    // The window moves only as far as it must. On 1366 x 768 the left edge stays, since 305 + 890
    // = 1195 fits, and the top becomes 768 - 760 = 8; on 1024 x 768 the left edge becomes 1024 -
    // 890 = 134. Where a side is too long, as 760 in a height of 741, the window begins at the
    // edge of the available area.
    const Case cases[] = {
        {QRect(0, 0, 1920, 1080), QPoint(305, 125)},
        {QRect(0, 0, 1366, 768), QPoint(305, 8)},
        {QRect(0, 27, 1366, 741), QPoint(305, 27)}, // a panel at the top
        {QRect(0, 0, 1024, 768), QPoint(134, 8)},
        {QRect(0, 0, 800, 600), QPoint(0, 0)},           // too small: top-left inside
        {QRect(1920, 0, 1280, 1024), QPoint(1920, 125)}, // a second screen to the right
    };
    for (const Case& given : cases) {
        EXPECT_EQ(ui::qt::placedWithin(frame, given.available), given.placed)
            << given.available.width() << "x" << given.available.height();
    }
}

// One axis of the scrolling window: moved no more than it takes to show a control with room
// around it; a control larger than the view is shown from its start.
TEST(WindowPlacementTest, ScrollsJustEnoughToShowAControl) {
    struct Case {
        int start, view, from, length;
        int scrolled;
    };
    // The room is 8 on either side. A control at 480 of length 50 needs 480 + 50 + 8 - 500 = 38,
    // and one above the view goes to 200 - 8 = 192. A length of 484 with its room is exactly 500
    // and fits; 485 makes 501, so the start wins: 10 - 8 = 2.
    const Case cases[] = {
        {0, 500, 100, 50, 0},      // in view: stays
        {0, 500, 480, 50, 38},     // below: its end and the room come in
        {300, 500, 200, 50, 192},  // above: its start and the room come in
        {300, 500, 304, 50, 296},  // its room above is cut
        {0, 500, 400, 600, 392},   // larger than the view: its start shows
        {200, 500, 400, 600, 392}, // the same from anywhere
        {100, 500, 200, 484, 192}, // just fits with its room
        {0, 500, 10, 485, 2},      // one pixel too large: its start
    };
    for (const Case& given : cases) {
        EXPECT_EQ(ui::qt::scrolledToShow(given.start, given.view, given.from, given.length, 8),
                  given.scrolled)
            << given.from << "+" << given.length << " in " << given.start << "+" << given.view;
    }
}

struct PasteCase {
    const char* typed;
    // Where the paste goes in: "2 3" put after the 1 of "19" gives "12 39".
    int cursor;
    const char* pasted;
    const char* shown;
};

// A single-line edit takes the first line of what is pasted, wherever it goes in.
TEST_F(WindowTest, PasteIntoAnEditTakesItsFirstLineOnly) {
    const PasteCase cases[] = {
        {"", 0, "00\n", "00"},        {"", 0, "00\r\n", "00"},      {"", 0, "12\n34\n56", "12"},
        {"19", 1, "2 3\n4", "12 39"}, {"", 0, "\nlater lines", ""}, {"5", 1, "7", "57"},
    };
    auto* edit = qobject_cast<QLineEdit*>(window()->findChild<QWidget*>("Edit10"));
    ASSERT_NE(edit, nullptr);
    for (const PasteCase& c : cases) {
        edit->setFocus();
        edit->clear();
        QTest::keyClicks(edit, QString::fromUtf8(c.typed));
        // Typing leaves the cursor at the end, so it is moved only after the text is in.
        edit->setCursorPosition(c.cursor);
        QGuiApplication::clipboard()->setText(QString::fromUtf8(c.pasted));
        QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
        EXPECT_EQ(edit->text().toStdString(), c.shown) << "pasted " << c.pasted;
    }
}

TEST_F(WindowTest, IsPlacedWhollyOnTheScreen) {
    // The available area leaves out panels and docks, and frameGeometry() includes the title bar
    // and borders, so the whole frame has to fit.
    const QRect available = window()->screen()->availableGeometry();
    EXPECT_TRUE(available.contains(window()->frameGeometry())) << available.width();
}
