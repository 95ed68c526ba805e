// The fixture most trainer suites start from: the window on Qt offscreen, with the student, the
// boxes and the draws in the test's hands.
#pragma once

#include "inputlab/tests/support/DiligentStudent.h"
#include "inputlab/tests/support/ScriptedMessageBoxes.h"
#include "inputlab/tests/support/SequenceRandomSource.h"
#include "inputlab/tests/support/Student.h"
#include "inputlab/toolkit/qt/QtControlFactory.h"
#include "inputlab/trainer/Unit1.h"

#include <gtest/gtest.h>
#include <memory>

// Form1 on screen (offscreen), with scripted boxes and a fixed random sequence. The opening
// boxes are already forgotten; Yes/No questions get the right answer unless a test says else.
class TrainerTest : public ::testing::Test {
protected:
    static constexpr char studentName[] = "Иванов Иван, ЦСК-41";

    // In practice each counted wrong answer brings up the box «Подсказка».
    explicit TrainerTest(bool practice = false);

    // START with the old line states drawn as given, one text of digits per line.
    void start(const std::vector<std::string>& oldRows, const std::string& name = studentName);
    ExerciseData& data() { return form->data; }
    QWidget* window() const;

    ui::qt::QtControlFactory controls;
    ScriptedMessageBoxes boxes;
    SequenceRandomSource random;
    std::unique_ptr<TForm1> form;
    Student student;
    DiligentStudent diligent;
};
