// The trainer's window, its controls named as the form designer named them, with its four
// commands. The desktop program, the browser page, replays and the tests all make it.
#pragma once

#include "inputlab/toolkit/ui/Button.h"
#include "inputlab/toolkit/ui/Edit.h"
#include "inputlab/toolkit/ui/Form.h"
#include "inputlab/toolkit/ui/GroupBox.h"
#include "inputlab/toolkit/ui/Label.h"
#include "inputlab/toolkit/ui/Settings.h"
#include "inputlab/toolkit/ui/StringGrid.h"
#include "inputlab/trainer/Examiner.h"
#include "inputlab/trainer/ExerciseData.h"
#include "inputlab/trainer/FirstScanRun.h"
#include "inputlab/trainer/SecondScanRun.h"
#include "inputlab/trainer/TaskBox.h"

namespace ui {
class ControlFactory;
class MessageBoxes;
class RandomSource;
} // namespace ui

// The trainer's one window: the input layout, the five grids, the statistics and the task box.
// The scanning runs see it only as their task box.
class TForm1 final : public ui::Form, private TaskBox {
public:
    // Shows the lab title box and the instruction box before the window is first shown. The
    // settings may name the university, faculty and group in the About box. In practice the
    // caption says so, and each counted wrong answer is explained.
    TForm1(ui::ControlFactory& factory, ui::MessageBoxes& boxes, ui::RandomSource& random,
           const ui::Settings& settings = ui::noSettings, bool practice = false);

    void Button1Click();
    void Button2Click();
    void Button3Click();
    void Button4Click();

    // A name given to the program fills the name box; the student may still change it.
    void fillInStudentName(const std::string& name);

    ExerciseData data;

private:
    ui::Edit Edit1;
    ui::Edit Edit2;
    ui::Button Button1;
    ui::Label Label1;
    ui::Label Label2;
    ui::StringGrid StringGrid1;
    ui::StringGrid StringGrid2;
    ui::StringGrid StringGrid3;
    ui::StringGrid StringGrid4;
    ui::Label Label3;
    ui::Label Label4;
    ui::Label Label5;
    ui::Label Label6;
    ui::Button Button2;
    ui::Button Button3;
    ui::StringGrid StringGrid5;
    ui::Label Label7;
    ui::GroupBox GroupBox1;
    ui::Label Label8;
    ui::Label Label9;
    ui::Label Label10;
    ui::Label Label11;
    ui::Label Label12;
    ui::Label Label13;
    ui::GroupBox GroupBox2;
    ui::Label Label14;
    ui::Edit Edit3;
    ui::Label Label15;
    ui::Label Label16;
    ui::Edit Edit4;
    ui::Edit Edit5;
    ui::Label Label17;
    ui::Edit Edit6;
    ui::Label Label19;
    ui::Edit Edit7;
    ui::Button Button4;
    ui::Label Label18;
    ui::Label Label20;
    ui::Label Label21;
    ui::Label Label22;
    ui::Edit Edit8;
    ui::Label Label23;
    ui::Edit Edit9;
    ui::Label Label24;
    ui::Edit Edit10;
    ui::Label Label25;

    void showPoll(const std::string& heading, const std::string& poll,
                  const std::string& question) override;
    void showSource(const std::string& text) override;
    void ask(Question question, const std::string& caption) override;
    std::string answer(Question question) const override;
    void setAnswer(Question question, const std::string& text) override;
    void clearQuestions() override;
    void showErrorCount(float errors) override;
    void appendChangedSubscribers(const std::string& numbers) override;
    void message(const std::string& text) override;
    bool askYesNo(const std::string& question) override;
    void hint(const std::string& text) override;
    void finish(const std::string& text) override;

    // The label that asks the question and the box in which it is answered.
    struct QuestionPlace {
        ui::Label TForm1::*label;
        ui::Edit TForm1::*box;
    };
    static QuestionPlace placeOf(Question question);
    ScanRun scanRun();
    void giveCaptionsRoom();
    void showOpeningBoxes();
    void startExercise();
    void sizeGrids();

    const std::string credit_;
    ui::RandomSource& random_;
    Examiner examiner_;
    FirstScanRun firstRun_;
    SecondScanRun secondRun_;
};
