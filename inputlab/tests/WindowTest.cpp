#include "QtMessageBoxes.h"
#include "TrainerTest.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QApplication>
#include <QMessageBox>
#include <QTableWidget>
#include <QTest>
#include <QTimer>

namespace {

const char* const visibleAtStart[] = {"Label1",  "Edit1",   "Label2", "Edit2",
                                      "Button1", "Label24", "Edit10", "Button4"};

std::string accessibleName(QWidget* widget) {
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(widget);
    return accessible ? accessible->text(QAccessible::Name).toStdString() : std::string();
}

class WindowTest : public TrainerTest {};

} // namespace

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
    EXPECT_EQ(random.reseeds(), 0);
}

TEST_F(WindowTest, StartsInItsInputLayoutWithFixedFrame) {
    QWidget* const frame = window();
    EXPECT_EQ(frame->windowTitle().toStdString(), "Лабораторная работа");
    EXPECT_EQ(frame->geometry(), QRect(305, 125, 890, 730));
    EXPECT_EQ(frame->minimumSize(), frame->maximumSize());
    EXPECT_FALSE(frame->windowFlags() & Qt::WindowMinimizeButtonHint);
    EXPECT_FALSE(frame->windowFlags() & Qt::WindowMaximizeButtonHint);
    EXPECT_TRUE(frame->windowFlags() & Qt::WindowCloseButtonHint);

    std::vector<std::string> visible;
    for (const QWidget* child : frame->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (!child->isHidden()) {
            visible.push_back(child->objectName().toStdString());
        }
    }
    std::sort(visible.begin(), visible.end());
    std::vector<std::string> expected(std::begin(visibleAtStart), std::end(visibleAtStart));
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(visible, expected);
}

TEST_F(WindowTest, FocusFollowsTheTabOrderOfTheLayout) {
    diligent.queuePolls({"0000"});
    start({"1111", "1111"});
    diligent.pressRight();
    const char* const order[] = {"Button2", "Button3", "Edit3", "Edit4", "Button4", "Edit9"};
    window()->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window()));
    student.control(order[0])->setFocus();
    for (const char* name : order) {
        EXPECT_EQ(QApplication::focusWidget(), student.control(name)) << name;
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    }
}

TEST_F(WindowTest, AboutChangesNothingDuringTheExercise) {
    diligent.queuePolls({"0110"});
    start({"0101", "1111"});
    diligent.pressRightUntil(Step::JudgeChangeWord);
    student.type("Edit5", "1");
    const std::string label13 = student.text("Label13");
    const float answers = data().answerCount;
    boxes.forget();

    student.click("Button4");

    ASSERT_EQ(boxes.shown().size(), 1u);
    EXPECT_EQ(boxes.shown()[0].request,
              applicationBox("Разработал:\n\nSwitchingLabs\nВУЗ, факультет ФАК, группа ГР"));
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
    EXPECT_TRUE(student.control("Button1")->accessibleName().isEmpty());

    diligent.queuePolls({"0110"});
    start({"0101", "1111"});
    diligent.pressRightUntil(Step::JudgeChangeWord);
    EXPECT_EQ(accessibleName(student.control("Edit9")), "БЗО");
    EXPECT_EQ(accessibleName(student.control("Edit3")), "Результат опроса 1 линейки:");
    EXPECT_EQ(accessibleName(student.control("Edit4")), "Введите информацию для сравнения:");
    EXPECT_EQ(accessibleName(student.control("Edit5")), "Слово изменения:");

    // Every cell of a grid is readable one by one.
    QAccessibleInterface* grid = QAccessible::queryAccessibleInterface(student.grid("StringGrid1"));
    ASSERT_NE(grid, nullptr);
    QAccessibleTableInterface* table = grid->tableInterface();
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->rowCount(), 2);
    EXPECT_EQ(table->cellAt(0, 1)->text(QAccessible::Name).toStdString(), "1");
}

TEST(QtMessageBoxesTest, SpeaksRussianYesNoAndShowsTextAsPlainText) {
    ui::qt::QtMessageBoxes boxes;
    std::vector<std::string> buttons;
    std::string shownText;
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        shownText = box->text().toStdString();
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
