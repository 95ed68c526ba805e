/*
 * Builds the form, shows its window and forgets the boxes so far, then starts an exercise through
 * the same edits and button that a student uses.
 */
#include "inputlab/tests/support/TrainerTest.h"

#include "inputlab/toolkit/qt/QtControl.h"

#include <QWidget>

// Members are built in the order the class declares them: window() reads form, so form must come
// before student, and both before diligent.
TrainerTest::TrainerTest(bool practice)
    : form(std::make_unique<TForm1>(controls, boxes, random, ui::noSettings, practice)),
      student(window()), diligent(student, random, form->data) {
    window()->show();
    boxes.forget();
    boxes.setResponder(
        [this](const std::string& question) { return diligent.rightYesNo(question); });
}

QWidget* TrainerTest::window() const {
    return ui::qt::widgetOf(*form);
}

void TrainerTest::start(const std::vector<std::string>& oldRows, const std::string& name) {
    // The draws must be waiting before the click below starts the exercise.
    for (const std::string& row : oldRows) {
        random.queueBits(row);
    }
    student.type("Edit1", std::to_string(oldRows.size()));
    // The first row sets the column count, so oldRows must not be empty: "01", "10", "11" types 3
    // and 2.
    student.type("Edit2", std::to_string(oldRows.front().size()));
    student.type("Edit10", name);
    student.click("Button1");
}
