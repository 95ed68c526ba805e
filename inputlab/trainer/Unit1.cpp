/*
 * Builds the trainer's window and lends it, as a TaskBox, to the examiner and the two scanning
 * runs. START checks the typed counts and name, swaps the opening layout for the exercise layout
 * and fills the first grid with random rows. From then on a CONTINUE press steps the run that
 * data.step selects until a state asks for a pause. The states reach the window through the
 * TaskBox overrides, which turn a question into a label and an edit box, and they share the
 * exercise's progress with it through data.
 */
#include "inputlab/trainer/Unit1.h"

#include "inputlab/toolkit/ui/IntegerText.h"
#include "inputlab/toolkit/ui/RandomSource.h"
#include "inputlab/trainer/ApplicationTitle.h"
#include "inputlab/trainer/ScanWords.h"

#include <string>
#include <utility>

namespace {

constexpr int defaultFont = 11;
constexpr int captionFont = 16;
constexpr int statisticsFont = 19;
constexpr int taskEditFont = 13;
constexpr int taskEditHeight = 24;
// Width and height of each grid in pixels. sizeGrids divides it by the counts, so the grid keeps
// its place and the cells shrink: 2 columns are 102 wide, 10 columns are 20.
constexpr int gridSide = 205;

// "CИСТЕМЫ" begins with a Latin C, not the Cyrillic С: the title is shown exactly so.
constexpr char labTitle[] = "\t      Лабораторная работа №1\n"
                            "\t\tпо курсу\n"
                            "\t      ЦИФРОВЫЕ CИСТЕМЫ\n"
                            "\n"
                            "Тема:Программная организация процесса ввода";

constexpr char instruction[] =
    "---Перед началом работы введите размеры матрицы, свои фамилию, имя и группу\n"
    "\n"
    "---Ввод данных в программу осуществляется с помощью кнопки \"ПРОДОЛЖИТЬ\"\n"
    "\n"
    "---Номера абонентов, изменивших свое состояние, указываются через пробел \n"
    "\n"
    "---Удачного выполнения";

constexpr char examCaption[] = "Лабораторная работа";
constexpr char practiceCaption[] = "Лабораторная работа — Режим тренировки";
constexpr char practiceNote[] =
    "\n\n---Режим тренировки: после неверного ответа окно «Подсказка» показывает, "
    "как правильный ответ получается из данных";

// Ends with a line break, so that the text from creditLine stands on a line of its own.
constexpr char creditHead[] = "Разработал:\n"
                              "\n"
                              "проект switching-labs\n";
// Until an instructor names the university, faculty and group, the last line says what the
// trainer is for.
constexpr char creditDefaultLine[] = "для курса «Цифровые системы коммутации»";

// "МТУСИ, факультет ИТ, группа БИН-21" from the parts that are set.
std::string creditLine(const ui::Settings& settings) {
    // The university needs no heading or comma, as it can only come first; the other parts go
    // through append.
    std::string line = settings.value("About/university");
    // The comma depends on what is already in line, not on which part comes next. With only the
    // group БИН-21 set the result is "группа БИН-21", without a leading comma.
    const auto append = [&line](const std::string& heading, const std::string& part) {
        if (!part.empty()) {
            line += (line.empty() ? "" : ", ") + heading + part;
        }
    };
    append("факультет ", settings.value("About/faculty"));
    append("группа ", settings.value("About/group"));
    return line.empty() ? creditDefaultLine : line;
}

// Both ends are allowed: 2 and 10 pass, 1 and 11 do not. As 0 never passes, Button1Click can take
// a zero count to mean that none was accepted yet, and sizeGrids never divides by zero.
bool isMatrixSize(int count) {
    return count >= 2 && count <= 10;
}

// Takes the same top as taskEditAt, so that a question and its box stand on one row. The
// coordinates count from the corner of GroupBox2, not of the window.
ui::Rect taskLabelAt(int top) {
    return {30, top, 57, 20};
}

ui::Rect taskEditAt(int top) {
    return {360, top, 100, taskEditHeight};
}

ui::Rect gridAt(int left, int top) {
    return {left, top, gridSide, gridSide};
}

} // namespace

// Members are built in the order of the class, whatever the order here. That order matters: a
// group box must exist before the labels placed in it, and data, the grids, random_ and examiner_
// before the two runs, since scanRun hands them on. The window keeps a reference to random, which
// must outlive it.
TForm1::TForm1(ui::ControlFactory& factory, ui::MessageBoxes& boxes, ui::RandomSource& random,
               const ui::Settings& settings, bool practice)
    : ui::Form(factory, "Form1", practice ? practiceCaption : examCaption, {305, 125, 890, 730},
               defaultFont, boxes, applicationTitle),
      Edit1(*this, "Edit1", {105, 5, 50, 21}, defaultFont),
      Edit2(*this, "Edit2", {285, 5, 50, 21}, defaultFont),
      Button1(*this, "Button1", {360, 5, 150, 20}, defaultFont, "НАЧАТЬ"),
      Label1(*this, "Label1", {0, 5, 99, 20}, captionFont, "Число строк:"),
      Label2(*this, "Label2", {155, 5, 128, 20}, captionFont, "Число столбцов:"),
      StringGrid1(*this, "StringGrid1", gridAt(0, 35), defaultFont, ui::GridBorder::Flat, 0),
      StringGrid2(*this, "StringGrid2", gridAt(225, 35), defaultFont, ui::GridBorder::Sunken, 0),
      StringGrid3(*this, "StringGrid3", gridAt(450, 35), defaultFont, ui::GridBorder::Sunken, 0),
      StringGrid4(*this, "StringGrid4", gridAt(675, 35), defaultFont, ui::GridBorder::Sunken, 0),
      Label3(*this, "Label3", {0, 5, 64, 20}, captionFont, "MSKTold"),
      Label4(*this, "Label4", {225, 5, 72, 20}, captionFont, "MSKTnew"),
      Label5(*this, "Label5", {450, 5, 43, 20}, captionFont, "COC1"),
      Label6(*this, "Label6", {675, 5, 43, 20}, captionFont, "COC2"),
      Button2(*this, "Button2", {225, 250, 205, 40}, defaultFont, "Выход из программы"),
      Button3(*this, "Button3", {225, 300, 205, 40}, defaultFont, "ПРОДОЛЖИТЬ"),
      StringGrid5(*this, "StringGrid5", gridAt(0, 290), defaultFont, ui::GridBorder::Flat, 1),
      Label7(*this, "Label7", {0, 250, 34, 20}, captionFont, "БПЗ"),
      GroupBox1(*this, "GroupBox1", {450, 250, 430, 113}, defaultFont, "СТАТИСТИКА"),
      Label8(GroupBox1, "Label8", {10, 45, 57, 20}, statisticsFont, "Строк:"),
      Label9(GroupBox1, "Label9", {190, 45, 57, 20}, statisticsFont, "Столбцов:"),
      Label10(GroupBox1, "Label10", {10, 80, 57, 20}, statisticsFont, "Количество ошибок:"),
      Label11(GroupBox1, "Label11", {90, 45, 57, 20}, statisticsFont, ""),
      Label12(GroupBox1, "Label12", {300, 45, 57, 20}, statisticsFont, ""),
      Label13(GroupBox1, "Label13", {210, 80, 57, 20}, statisticsFont, ""),
      GroupBox2(*this, "GroupBox2", {225, 368, 655, 297}, defaultFont, "ЗАДАНИЕ"),
      Label14(GroupBox2, "Label14", taskLabelAt(45), captionFont, "Label14"),
      Edit3(GroupBox2, "Edit3", taskEditAt(45), taskEditFont),
      Label15(GroupBox2, "Label15", taskLabelAt(85), captionFont, "Label15"),
      Label16(GroupBox2, "Label16", taskLabelAt(125), captionFont, "Label16"),
      Edit4(GroupBox2, "Edit4", taskEditAt(85), taskEditFont),
      Edit5(GroupBox2, "Edit5", taskEditAt(125), taskEditFont),
      Label17(GroupBox2, "Label17", taskLabelAt(165), captionFont, "Label17"),
      Edit6(GroupBox2, "Edit6", {360, 165, 50, taskEditHeight}, taskEditFont),
      Label19(GroupBox2, "Label19", taskLabelAt(205), captionFont, "Label19"),
      Edit7(GroupBox2, "Edit7", taskEditAt(205), taskEditFont),
      Button4(*this, "Button4", {816, 0, 75, 25}, defaultFont, "О программе"),
      Label18(GroupBox2, "Label18", taskLabelAt(20), captionFont, "Label18"),
      Label20(*this, "Label20", {0, 270, 75, 20}, captionFont, "Линейка||"),
      Label21(*this, "Label21", {72, 270, 134, 20}, captionFont, "Слово изменения"),
      Label22(GroupBox2, "Label22", taskLabelAt(255), captionFont, "Label22"),
      Edit8(GroupBox2, "Edit8", taskEditAt(255), taskEditFont),
      Label23(*this, "Label23", {0, 500, 34, 20}, captionFont, "БЗО"),
      Edit9(*this, "Edit9", {0, 528, 209, 21}, defaultFont),
      Label24(*this, "Label24", {0, 40, 176, 20}, captionFont, "Фамилия, имя и группа"),
      Edit10(*this, "Edit10", {200, 40, 310, 21}, defaultFont),
      Label25(GroupBox1, "Label25", {10, 15, 57, 20}, statisticsFont, ""),
      credit_(creditHead + creditLine(settings)), random_(random), examiner_(*this, data),
      firstRun_(scanRun()), secondRun_(scanRun()) {
    // Set before showOpeningBoxes, which reads it to decide whether the instruction gets the
    // practice note.
    data.practice = practice;
    // The exercise controls share places with the opening ones, Label3 with Label1 for example, so
    // the two layouts must not show together. The questions are hidden one by one as well as
    // through GroupBox2: when CONTINUE shows that box, only those asked so far may appear in it.
    ui::hideAll({&Label3,      &Label4,      &Label5,  &Label6,  &StringGrid1, &StringGrid2,
                 &StringGrid3, &StringGrid4, &Label7,  &Label20, &Label21,     &StringGrid5,
                 &Label23,     &Edit9,       &Button2, &Button3, &GroupBox1,   &GroupBox2,
                 &Label18,     &Label14,     &Edit3,   &Label15, &Edit4,       &Label16,
                 &Edit5,       &Label17,     &Edit6,   &Label19, &Edit7,       &Label22,
                 &Edit8});
    // Edit3 holds the poll and Edit9 the БЗО list. The program writes both and the student only
    // reads them.
    Edit3.setReadOnly(true);
    Edit9.setReadOnly(true);
    // The subscriber numbers (Edit7) are typed with spaces between them.
    for (ui::Edit* digits : {&Edit1, &Edit2, &Edit4, &Edit5, &Edit6, &Edit8}) {
        digits->preferDigits();
    }

    Label1.setFocusControl(Edit1);
    Label2.setFocusControl(Edit2);
    Label24.setFocusControl(Edit10);
    Label23.setFocusControl(Edit9);
    Label14.setFocusControl(Edit3);
    Label15.setFocusControl(Edit4);
    Label16.setFocusControl(Edit5);
    Label17.setFocusControl(Edit6);
    Label19.setFocusControl(Edit7);
    Label22.setFocusControl(Edit8);
    Label3.setHeadingOf(StringGrid1);
    Label4.setHeadingOf(StringGrid2);
    Label5.setHeadingOf(StringGrid3);
    Label6.setHeadingOf(StringGrid4);
    Label7.setHeadingOf(StringGrid5);
    giveCaptionsRoom();

    setTabOrder({&Edit1, &Edit2, &Button1, &Button2, &Button3, &Edit3, &Edit4, &Edit5, &Edit6,
                 &Edit7, &Edit8, &Button4, &Edit9, &Edit10});
    // START hides itself; the Enter after it is for CONTINUE, never for the exit.
    passFocusOver(Button2);

    // The handlers keep the address of this window, so it must stay where it was built for as long
    // as they can be called.
    onClick(Button1, [this] { Button1Click(); });
    onClick(Button2, [this] { Button2Click(); });
    onClick(Button3, [this] { Button3Click(); });
    onClick(Button4, [this] { Button4Click(); });

    // Comes last, because the boxes wait for an answer: by then each control has its place, its
    // visibility and its handler.
    showOpeningBoxes();
}

// Each caption may take the width up to the next control on its row in the layout it is shown
// in, or up to the edge of its box where none follows; a wider text is drawn smaller.
void TForm1::giveCaptionsRoom() {
    // A label inside a group box counts its left edge from that box, so the right limit is the
    // width of the box, 430 or 655 as given in the constructor, less a margin of 10. Label12 at
    // 300 thus gets 420 - 300 = 120.
    constexpr int statisticsRight = 430 - 10;
    constexpr int taskBoxRight = 655 - 10;
    constexpr int taskEditLeft = 360;
    // Each room is the left edge of the next control less that of the label, copied by hand from
    // the constructor. Label4, for instance, gets 450 - 225 = 225. Moving or resizing a control
    // there means changing the numbers here too.
    const std::pair<ui::Label*, int> rooms[] = {
        {&Label1, 105 - 0},                // up to Edit1
        {&Label2, 285 - 155},              // Edit2
        {&Label24, 200 - 0},               // Edit10
        {&Label3, 225 - 0},                // Label4
        {&Label4, 450 - 225},              // Label5
        {&Label5, 675 - 450},              // Label6
        {&Label6, 816 - 675},              // Button4
        {&Label7, 225 - 0},                // Button2
        {&Label20, 72 - 0},                // Label21
        {&Label21, 225 - 72},              // Button2
        {&Label23, 225 - 0},               // GroupBox2
        {&Label25, statisticsRight - 10},  // edge of its box
        {&Label8, 90 - 10},                // Label11
        {&Label11, 190 - 90},              // Label9
        {&Label9, 300 - 190},              // Label12
        {&Label12, statisticsRight - 300}, // edge of its box
        {&Label10, 210 - 10},              // Label13
        {&Label13, statisticsRight - 210}, // edge of its box
        {&Label18, taskBoxRight - 30},     // edge of its box
        {&Label14, taskEditLeft - 30},     // Edit3
        {&Label15, taskEditLeft - 30},     // Edit4
        {&Label16, taskEditLeft - 30},     // Edit5
        {&Label17, taskEditLeft - 30},     // Edit6
        {&Label19, taskEditLeft - 30},     // Edit7
        {&Label22, taskEditLeft - 30},     // Edit8
    };
    for (const auto& [label, room] : rooms) {
        label->setRoom(room);
    }
}

void TForm1::showOpeningBoxes() {
    applicationMessage(labTitle);
    // The std::string is needed because two character arrays cannot be joined with +. The note
    // brings its own blank line at its start.
    plainMessage("Инструкция", std::string(instruction) + (data.practice ? practiceNote : ""),
                 ui::BoxIcon::None, ui::BoxButtons::Ok);
}

// START. A count keeps the last value that passed its check, also from an earlier press.
void TForm1::Button1Click() {
    // A refused count leaves the stored one alone. Type 5 rows and 12 columns: 5 is kept, the
    // columns stay unset and both boxes are emptied. Type 12 rows and 4 columns next, and the
    // exercise starts with 5 rows and 4 columns.
    const int rows = ui::toInteger(Edit1.text());
    if (isMatrixSize(rows)) {
        data.rowCount = rows;
    }
    const int columns = ui::toInteger(Edit2.text());
    if (isMatrixSize(columns)) {
        data.columnCount = columns;
    }
    const std::string name = Edit10.text();
    if (!name.empty()) {
        data.studentName = name;
    }
    // The name is tested as typed, not as stored, so it must stand in its box at the press that
    // starts the exercise. After a refusal only the two count boxes are emptied; the name stays
    // for the next try.
    if (data.rowCount == 0 || data.columnCount == 0 || name.empty()) {
        ui::emptyAll({&Edit1, &Edit2});
        return;
    }
    startExercise();
}

// Touches the box alone. The name reaches data when START reads the box, so a call after that
// press changes nothing in the exercise.
void TForm1::fillInStudentName(const std::string& name) {
    Edit10.setText(name);
}

void TForm1::Button2Click() {
    close();
}

void TForm1::Button3Click() {
    // startExercise leaves this box hidden, so the first press of CONTINUE brings it up; on later
    // presses it is already there.
    GroupBox2.show();
    random_.reseedFromClock();
    bool goesOn = true;
    // A state that returns true has set the next step and wants it run within the same press;
    // false leaves the window to the student. The step is read again on each pass, so one press
    // can finish the first run and go straight on into the second.
    while (goesOn) {
        goesOn = inFirstRun(data.step) ? firstRun_.run() : secondRun_.run();
    }
}

void TForm1::Button4Click() {
    applicationMessage(credit_);
}

// Called from the constructor's initialisers, so whatever is named here must be declared before
// firstRun_ in the class. The window can pass itself as a TaskBox only from inside, because that
// base is private.
ScanRun TForm1::scanRun() {
    return {*this,
            {StringGrid1, StringGrid2, StringGrid3, StringGrid4, StringGrid5},
            data,
            examiner_,
            random_};
}

// Label15 and Edit4 are also the place of Question::OldState. The question for the old state is
// therefore put here, without a call of ask, and its answer is read with
// answer(Question::OldState).
void TForm1::showPoll(const std::string& heading, const std::string& poll,
                      const std::string& question) {
    Label14.setText(heading);
    Label15.setText(question);
    Edit3.setText(poll);
    ui::showAll({&Label14, &Label15, &Edit3, &Edit4});
}

void TForm1::showSource(const std::string& text) {
    Label18.setText(text);
    Label18.show();
}

// Returns pointers to members rather than references, so that the one table serves the const
// answer as well as ask and setAnswer.
TForm1::QuestionPlace TForm1::placeOf(Question question) {
    switch (question) {
    case Question::OldState:
        return {&TForm1::Label15, &TForm1::Edit4};
    case Question::ChangeWord:
        return {&TForm1::Label16, &TForm1::Edit5};
    // These two share one label and one box, so they cannot stand side by side. An answer to the
    // first is lost once the second is typed or set, and must be read before that.
    case Question::FreeCell:
    case Question::StabilityWord:
        return {&TForm1::Label17, &TForm1::Edit6};
    case Question::Subscribers:
        return {&TForm1::Label19, &TForm1::Edit7};
    case Question::NewState:
        // Leaves the switch for the return below it, which gives the function a result on every
        // path.
        break;
    }
    return {&TForm1::Label22, &TForm1::Edit8};
}

// Adds a question to those already shown and leaves the text of its box as it is. Old text goes
// only through setAnswer or clearQuestions.
void TForm1::ask(Question question, const std::string& caption) {
    const QuestionPlace place = placeOf(question);
    ui::Label& label = this->*place.label;
    ui::Edit& box = this->*place.box;
    label.setText(caption);
    if (question == Question::StabilityWord) {
        // Wide enough for a word of ten; it stays so for the rest of the run.
        box.setWidth(100);
    }
    ui::showAll({&label, &box});
}

std::string TForm1::answer(Question question) const {
    return (this->*placeOf(question).box).text();
}

void TForm1::setAnswer(Question question, const std::string& text) {
    (this->*placeOf(question).box).setText(text);
}

void TForm1::clearQuestions() {
    ui::hideAll({&Label14, &Label15, &Label16, &Label17, &Label19, &Label18, &Label22, &Edit3,
                 &Edit4, &Edit5, &Edit6, &Edit7, &Edit8});
    // Edit8 is hidden above but not emptied, so the answer for the new state can still be read
    // after this call. It also comes back with the next such question unless setAnswer replaces
    // it.
    ui::emptyAll({&Edit3, &Edit4, &Edit5, &Edit6, &Edit7});
}

// The cast drops the fraction, so 2.5 is shown as 2. Without it std::to_string would print a float
// with six decimals.
void TForm1::showErrorCount(float errors) {
    Label13.setText(std::to_string(static_cast<long long>(errors)));
}

// Puts nothing between the old text and the new, so the caller must include the separator: "3 "
// and then "5 " give "3 5 ".
void TForm1::appendChangedSubscribers(const std::string& numbers) {
    Edit9.setText(Edit9.text() + numbers);
}

void TForm1::message(const std::string& text) {
    plainMessage("", text, ui::BoxIcon::None, ui::BoxButtons::Ok);
}

// Whatever comes back other than Yes counts as no.
bool TForm1::askYesNo(const std::string& question) {
    return plainMessage("", question, ui::BoxIcon::Question, ui::BoxButtons::YesNo) ==
           ui::BoxAnswer::Yes;
}

void TForm1::hint(const std::string& text) {
    plainMessage("Подсказка", text, ui::BoxIcon::None, ui::BoxButtons::Ok);
}

// CONTINUE goes once the box has been answered, so no further state can be started from the
// window. The exit button stays.
void TForm1::finish(const std::string& text) {
    applicationMessage(text);
    Button3.hide();
}

// Expects both counts to be accepted already, which Button1Click makes sure of. GroupBox2 is
// missing from the list on purpose: it waits for the first CONTINUE.
void TForm1::startExercise() {
    ui::hideAll({&Label1, &Edit1, &Label2, &Edit2, &Button1, &Label24, &Edit10});
    ui::showAll({&StringGrid1, &StringGrid2, &StringGrid3, &StringGrid4, &StringGrid5, &Label3,
                 &Label4, &Label5, &Label6, &Label7, &Label20, &Label21, &Label23, &Edit9, &Button2,
                 &Button3, &GroupBox1});
    Label25.setText(data.studentName);
    // Must come before the random fill below, which writes into the rows and columns set here.
    sizeGrids();
    Label11.setText(std::to_string(data.rowCount));
    Label12.setText(std::to_string(data.columnCount));
    showErrorCount(data.errorCount);

    random_.reseedFromClock();
    // Only the first grid gets its values here. The others go to the scanning runs sized but not
    // filled.
    for (int line = 0; line < data.rowCount; ++line) {
        fillRandomRow(StringGrid1, line, data.columnCount, random_);
    }
}

void TForm1::sizeGrids() {
    for (ui::StringGrid* grid : {&StringGrid1, &StringGrid2, &StringGrid3, &StringGrid4}) {
        grid->setColumnCount(data.columnCount);
        // Whole-number division, so a few pixels may stay free at the edge: 3 columns of 68 take
        // 204 of the 205.
        grid->setColumnWidth(gridSide / data.columnCount);
    }
    // Column 0 of the buffer holds the line number.
    StringGrid5.setColumnCount(data.columnCount + 1);
    // Divides by the widened count so that the extra column fits into the same side: for 5
    // columns, 205 / 6 = 34.
    StringGrid5.setColumnWidth(gridSide / (data.columnCount + 1));
    for (ui::StringGrid* grid :
         {&StringGrid1, &StringGrid2, &StringGrid3, &StringGrid4, &StringGrid5}) {
        grid->setRowCount(data.rowCount);
        grid->setRowHeight(gridSide / data.rowCount);
        grid->clearSelection();
    }
}
