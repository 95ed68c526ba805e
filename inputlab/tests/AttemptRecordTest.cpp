#include "inputlab/attempts/AttemptSession.h"
#include "inputlab/attempts/InputlabReplay.h"
#include "inputlab/attempts/Resuming.h"
#include "inputlab/tests/support/DiligentStudent.h"
#include "inputlab/tests/support/ScriptedMessageBoxes.h"
#include "inputlab/tests/support/SequenceRandomSource.h"
#include "inputlab/tests/support/Student.h"
#include "inputlab/toolkit/memory/MemoryControlFactory.h"
#include "inputlab/toolkit/qt/QtControl.h"
#include "inputlab/toolkit/qt/QtControlFactory.h"
#include "inputlab/trainer/Unit1.h"
#include "records/KeptAttempt.h"
#include "records/RecordFile.h"
#include "records/RecordFileReader.h"
#include "records/ResultsPlace.h"

#include <QWidget>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <optional>
#include <utility>

namespace {

namespace fs = std::filesystem;
using inputlab::InputlabRecord;
using ui::recording::Action;

// Cyrillic letters, a comma, a space and a hyphen: savedLines() expects all of them unchanged in
// the file's name, and the record must carry them through its JSON line.
constexpr char studentName[] = "Петрова Анна, ЦСК-42";

// mkdtemp fills in the X's inside `pattern` itself, hence a writable string and not a literal. The
// returned pointer is into that string and is copied into the path before the string goes.
fs::path freshFolder() {
    std::string pattern = (fs::temp_directory_path() / "inputlab-records-XXXXXX").string();
    return mkdtemp(pattern.data());
}

// The trainer's window as the program makes it with a results folder, worked by a student.
class RecordedWindow {
public:
    // `settingsWarning`: why the settings named no usable folder.
    // `keptPath`, `resumed`: where the attempt is kept, and the one it goes on from.
    explicit RecordedWindow(std::optional<std::string> folder, std::string settingsWarning = {},
                            std::optional<std::string> keptPath = std::nullopt,
                            std::optional<inputlab::AttemptSession::Resumed> resumed = std::nullopt,
                            bool practice = false)
        : session(
              {std::move(folder), std::move(settingsWarning), {}}, controls, boxes, random,
              [this](const std::string& line) { warnings.push_back(line); }, std::move(keptPath),
              std::move(resumed)),
          form(session.attempt().controls(), session.attempt().boxes(), session.attempt().random(),
               ui::noSettings, practice),
          student(window()), diligent(student, random, form.data) {
        if (practice) {
            session.attempt().setPractice();
        }
        session.attempt().watch(form.data);
        window()->show();
        boxes.setResponder(
            [this](const std::string& question) { return diligent.rightYesNo(question); });
    }

    // The form is built on recording controls that wrap the Qt ones, so the wrapper has to be
    // taken off before there is a widget to show or click in.
    QWidget* window() {
        return ui::qt::widgetOf(ui::recording::RecordingControlFactory::platformOf(form.backend()));
    }

    // Queues the old states as draws before START is pressed, then fills in the size to match:
    // three rows of four give "3" in Edit1, "4" in Edit2 and 12 draws. `oldRows` may not be empty,
    // and its rows must be equally long, as the width is read from the first one alone.
    void start(const std::vector<std::string>& oldRows, const std::string& name = studentName) {
        for (const std::string& row : oldRows) {
            random.queueBits(row);
        }
        student.type("Edit1", std::to_string(oldRows.size()));
        student.type("Edit2", std::to_string(oldRows.front().size()));
        student.type("Edit10", name);
        student.click("Button1");
    }

    // The order of these members matters, as they are built from top to bottom. The session uses
    // the controls, boxes, random source and warnings; the form uses the session's attempt; the
    // students use the form. Destruction runs the other way, so the form goes before the attempt
    // it was built on.
    ui::qt::QtControlFactory controls;
    ScriptedMessageBoxes boxes;
    SequenceRandomSource random;
    std::vector<std::string> warnings;
    inputlab::AttemptSession session;
    TForm1 form;
    Student student;
    DiligentStudent diligent;
};

// Three lines of four: one request confirmed, one dropped, one line without a request.
void perfectRun(RecordedWindow& run) {
    // Five polls of four bits make 20 draws, which come after the 12 of the old states.
    run.diligent.queuePolls({"1010", "0000", "0110", "1010", "0100"});
    run.start({"0001", "1111", "0001"});
    run.diligent.finishExercise();
}

// The same with errors of every kind: a typed answer, a Yes/No answer, and letters where a number
// is converted.
void runWithErrors(RecordedWindow& run) {
    // The same draws as in perfectRun, so only the student's input differs.
    run.diligent.queuePolls({"1010", "0000", "0110", "1010", "0100"});
    run.start({"0001", "1111", "0001"});
    run.diligent.pressRight();
    // The first line's old state is 0001, so 1111 is wrong. Later tests find this press again by
    // its text.
    run.student.type("Edit4", "1111");
    run.student.click("Button3");
    bool wrongOnce = true;
    // std::exchange hands back true once and false from then on, so just the first question is
    // answered wrongly. The lambda is mutable because it changes its own copy of the flag.
    run.boxes.setResponder([&run, wrongOnce](const std::string& question) mutable {
        const bool right = run.diligent.rightYesNo(question);
        const bool wrong = std::exchange(wrongOnce, false);
        return wrong ? !right : right;
    });
    run.diligent.pressRightUntil(Step::FileRequest);
    // Letters go in where a number is expected. RunWithErrorsHolds expects two errors in all from
    // the three wrong inputs of this run.
    run.student.type("Edit6", "один");
    run.student.click("Button3");
    run.diligent.finishExercise();
}

class AttemptRecordTest : public ::testing::Test {
protected:
    // GoogleTest makes a new fixture for each test, so each has its own folder, and this runs even
    // after a failed ASSERT.
    void TearDown() override { fs::remove_all(folder); }

    // The one file the attempt saved, named by the student, and nothing else.
    std::vector<records::RecordLine> savedLines() const {
        std::vector<fs::path> files;
        for (const auto& entry : fs::directory_iterator(folder)) {
            files.push_back(entry.path());
        }
        EXPECT_EQ(files.size(), 1u);
        std::vector<records::RecordLine> lines;
        // The EXPECT above doesn't stop the function, so an empty folder has to be caught before
        // files[0] is read.
        if (files.empty()) {
            return lines;
        }
        // rfind with position 0 can match only at the start, which makes this a prefix test; the
        // rest of the name is left open.
        EXPECT_EQ(
            files[0].filename().string().rfind(std::string("inputlab-") + studentName + "-", 0), 0u)
            << files[0];
        std::string error;
        EXPECT_TRUE(records::ReadRecordLines(files[0].string(), lines, error)) << error;
        return lines;
    }

    InputlabRecord savedRecord() const {
        const auto lines = savedLines();
        EXPECT_EQ(lines.size(), 1u);
        records::Message error;
        auto record = inputlab::readRecord(lines.empty() ? "" : lines[0].text, error);
        EXPECT_TRUE(record) << error;
        return record.value_or(InputlabRecord{});
    }

    // The check as the program makes it, offscreen; the check page's replay on controls that
    // only keep their state must say the same.
    static records::RecordCheck check(const InputlabRecord& record) {
        const records::RecordLine line{1, inputlab::recordLine(record)};
        ui::qt::QtControlFactory platform;
        const records::RecordCheck offscreen = inputlab::checkRecord(line, 1, platform);
        ui::memory::MemoryControlFactory memory;
        const records::RecordCheck inMemory = inputlab::checkRecord(line, 1, memory);
        EXPECT_EQ(inMemory.holds, offscreen.holds);
        EXPECT_EQ(inMemory.Report(), offscreen.Report());
        return offscreen;
    }

    const fs::path folder = freshFolder();
};

TEST_F(AttemptRecordTest, PerfectRunIsSavedAtTheGradeBoxAndHolds) {
    RecordedWindow run(folder.string());
    perfectRun(run);
    // Saved as the grade box came up, before the student closed the window.
    const InputlabRecord record = savedRecord();

    EXPECT_EQ(record.header.trainer, "inputlab");
    EXPECT_EQ(record.header.student, studentName);
    EXPECT_EQ(record.header.end, "grade");
    EXPECT_EQ(record.outcome.errors, 0);
    EXPECT_EQ(record.outcome.answers, static_cast<int>(run.form.data.answerCount));
    EXPECT_EQ(record.outcome.grade, "ОТЛИЧНО");
    EXPECT_EQ(record.log.draws.size(), 12u + 5 * 4u);
    ASSERT_GE(record.log.actions.size(), 3u);
    // The two opening boxes, then START with what the boxes held.
    EXPECT_EQ(record.log.actions[0].kind, Action::Kind::Box);
    EXPECT_EQ(record.log.actions[2].button, "Button1");
    EXPECT_EQ(record.log.actions[2].texts,
              (std::vector<ui::recording::TypedText>{
                  {"Edit1", "3"}, {"Edit2", "4"}, {"Edit10", studentName}}));
    EXPECT_EQ(record.log.actions.back().kind, Action::Kind::Box);
    EXPECT_TRUE(run.warnings.empty());

    const records::RecordCheck result = check(record);
    EXPECT_TRUE(result.holds) << result.Report();
    EXPECT_NE(result.Report().find("holds: grade ОТЛИЧНО, 0 errors"), std::string::npos)
        << result.Report();

    // Nothing more is written, whatever the student does after the grade.
    run.student.click("Button4");
    run.student.click("Button2");
    run.session.finish();
    EXPECT_EQ(savedLines().size(), 1u);
}

TEST_F(AttemptRecordTest, RunWithErrorsHolds) {
    RecordedWindow run(folder.string());
    runWithErrors(run);
    const InputlabRecord record = savedRecord();
    EXPECT_EQ(record.outcome.errors, 2);
    EXPECT_EQ(record.outcome.errors, static_cast<int>(run.form.data.errorCount));
    EXPECT_EQ(record.outcome.answers, static_cast<int>(run.form.data.answerCount));
    EXPECT_EQ(record.outcome.grade, run.boxes.shown().back().request.text.substr(
                                        run.boxes.shown().back().request.text.rfind('\t') + 1));
    const records::RecordCheck result = check(record);
    EXPECT_TRUE(result.holds) << result.Report();
}

// The boxes «Подсказка» are answered like any other box, and replayed with the record's mode;
// without it the replay parts from the record at the first of them.
TEST_F(AttemptRecordTest, APracticeRunHoldsAndSaysItsMode) {
    RecordedWindow run(folder.string(), {}, std::nullopt, std::nullopt, true);
    runWithErrors(run);
    InputlabRecord record = savedRecord();
    EXPECT_TRUE(record.header.Practice());
    EXPECT_EQ(record.outcome.errors, 2);
    int hints = 0;
    for (const ShownBox& box : run.boxes.shown()) {
        hints += box.request.caption == "Подсказка" ? 1 : 0;
    }
    EXPECT_EQ(hints, 2);
    const records::RecordCheck result = check(record);
    EXPECT_TRUE(result.holds) << result.Report();
    EXPECT_NE(result.Report().find("holds: grade"), std::string::npos) << result.Report();
    EXPECT_TRUE(result.Report().ends_with("; practice")) << result.Report();

    record.header.mode.clear();
    const records::RecordCheck asExam = check(record);
    EXPECT_FALSE(asExam.holds) << asExam.Report();
    EXPECT_NE(asExam.Report().find("parts from the record"), std::string::npos) << asExam.Report();
}

TEST_F(AttemptRecordTest, AnEditedOutcomeFailsTheCheck) {
    RecordedWindow run(folder.string());
    runWithErrors(run);
    const InputlabRecord saved = savedRecord();
    const std::vector<std::pair<const char*, std::function<void(InputlabRecord&)>>> edits = {
        {"fewer errors", [](InputlabRecord& r) { r.outcome.errors -= 1; }},
        {"more answers", [](InputlabRecord& r) { r.outcome.answers += 5; }},
        {"another grade", [](InputlabRecord& r) { r.outcome.grade = "ХОРОШО"; }},
        {"abandoned", [](InputlabRecord& r) { r.outcome.end = r.header.end = "abandoned"; }},
    };
    ASSERT_NE(saved.outcome.grade, "ХОРОШО");
    for (const auto& [what, edit] : edits) {
        InputlabRecord record = saved;
        edit(record);
        const records::RecordCheck result = check(record);
        EXPECT_FALSE(result.holds) << what;
        EXPECT_NE(result.Report().find("DOES NOT HOLD"), std::string::npos) << result.Report();
    }
}

// The place of the press whose texts hold `typed` in `edit`.
std::size_t pressTyping(const InputlabRecord& record, const std::string& edit,
                        const std::string& typed) {
    // Gives the first matching action's index, counted from 0. Without a match the test is marked
    // failed and 0 is returned, so the caller still has an index to use.
    for (std::size_t i = 0; i < record.log.actions.size(); ++i) {
        for (const auto& text : record.log.actions[i].texts) {
            if (text.edit == edit && text.text == typed) {
                return i;
            }
        }
    }
    ADD_FAILURE() << "no press with " << edit << " = " << typed;
    return 0;
}

// Reports count actions from 1, so index 4 gives "at action 5 of". The total is left off, which
// lets this match the start of the report's wording.
std::string atAction(std::size_t index) {
    return "at action " + std::to_string(index + 1) + " of";
}

TEST_F(AttemptRecordTest, AnEditedActionFailsTheCheckWhereItWasEdited) {
    RecordedWindow run(folder.string());
    runWithErrors(run);
    const InputlabRecord saved = savedRecord();

    // The wrong old state typed made right.
    InputlabRecord typed = saved;
    const std::size_t wrongPress = pressTyping(saved, "Edit4", "1111");
    for (auto& text : typed.log.actions[wrongPress].texts) {
        if (text.edit == "Edit4") {
            text.text = "0001";
        }
    }
    // The wrong Yes/No answer made right: the box follows its press.
    InputlabRecord answered = saved;
    std::size_t wrongBox = 0;
    for (std::size_t i = 0; i < saved.log.actions.size(); ++i) {
        if (saved.log.actions[i].kind == Action::Kind::Box &&
            saved.log.actions[i].answer == ui::BoxAnswer::No &&
            saved.log.actions[i - 1].kind == Action::Kind::Press && wrongBox == 0 &&
            i > wrongPress) {
            wrongBox = i;
        }
    }
    ASSERT_NE(wrongBox, 0u);
    answered.log.actions[wrongBox].answer = ui::BoxAnswer::Yes;
    // A text put into a box no student can type into.
    InputlabRecord forged = saved;
    forged.log.actions[wrongPress].texts.push_back({"Edit3", "0001"});
    // A press of a button that is not on screen: START again after the start.
    InputlabRecord pressed = saved;
    pressed.log.actions[wrongPress].button = "Button1";
    // A poll drawn otherwise.
    InputlabRecord drawn = saved;
    drawn.log.draws[12] += 1;

    const std::vector<std::tuple<const char*, const InputlabRecord*, std::string>> cases = {
        {"typed text", &typed, atAction(wrongPress)},
        {"box answer", &answered, atAction(wrongBox - 1)},
        {"forged text", &forged, atAction(wrongPress)},
        {"hidden button", &pressed, atAction(wrongPress)},
        {"draw", &drawn, "at action"},
    };
    for (const auto& [what, record, where] : cases) {
        const records::RecordCheck result = check(*record);
        EXPECT_FALSE(result.holds) << what;
        EXPECT_NE(result.Report().find("parts from the record " + where), std::string::npos)
            << what << ": " << result.Report();
    }
}

// Said in a box before the exercise and again when the record is not saved, and on standard
// error; between the two the exercise is the same as without a folder.
TEST_F(AttemptRecordTest, AnUnwritableFolderIsSaidAtTheStartAndAtTheEndAndChangesNothingElse) {
    RecordedWindow plain(std::nullopt);
    perfectRun(plain);
    // A regular file stands where a parent folder is needed, so making the folder below it fails
    // with "Not a directory" whatever the user's rights. Taking away write permission would not
    // stop root.
    std::ofstream(folder / "not-a-folder") << "x";
    const std::string unwritableFolder = (folder / "not-a-folder" / "results").string();
    RecordedWindow unwritable(unwritableFolder);
    perfectRun(unwritable);
    unwritable.session.finish();

    std::vector<std::string> shown = unwritable.boxes.shownTexts();
    // Two boxes more than in the plain run, one at the start and one at the end. Fatal, because
    // the lines below index and erase by position.
    ASSERT_EQ(shown.size(), plain.boxes.shownTexts().size() + 2);
    EXPECT_EQ(shown.front().rfind("Результат этой попытки не будет сохранён", 0), 0u)
        << shown.front();
    EXPECT_NE(shown.front().find(unwritableFolder + ": Not a directory"), std::string::npos);
    // The end box comes before the grade box it precedes.
    const std::string saying = shown[shown.size() - 2];
    EXPECT_EQ(saying.rfind("Результат этой попытки не сохранён.", 0), 0u) << saying;
    EXPECT_NE(saying.find(unwritableFolder + "/inputlab-"), std::string::npos) << saying;
    // With the two extra boxes taken out, the rest must match the plain run text for text and in
    // the same order.
    shown.erase(shown.end() - 2);
    shown.erase(shown.begin());
    EXPECT_EQ(shown, plain.boxes.shownTexts());
    EXPECT_EQ(unwritable.student.text("Label13"), plain.student.text("Label13"));
    EXPECT_FALSE(unwritable.student.visible("Button3"));
    // One warning for each of the two boxes; index 1 is the one about the record that wasn't
    // saved.
    ASSERT_EQ(unwritable.warnings.size(), 2u);
    EXPECT_NE(unwritable.warnings[1].find("not-a-folder/results/inputlab-"), std::string::npos)
        << unwritable.warnings[1];
    for (const std::string& line : unwritable.warnings) {
        // A box text may run over several lines, but a warning has to stay on one line of standard
        // error.
        EXPECT_EQ(line.find('\n'), std::string::npos);
    }
    EXPECT_TRUE(plain.warnings.empty());
}

TEST_F(AttemptRecordTest, AFolderTheSettingsNameWronglyIsSaidAtTheStart) {
    // No folder, but a reason why: this is what sets the case apart from
    // WithoutAFolderNothingIsWritten, where the reason is empty and nothing is said.
    RecordedWindow run(std::nullopt, "/etc/xdg/switching-labs/labs.conf: results must name an "
                                     "absolute folder");
    perfectRun(run);
    run.session.finish();
    const std::vector<std::string> shown = run.boxes.shownTexts();
    ASSERT_FALSE(shown.empty());
    EXPECT_EQ(shown.front().rfind("Результат этой попытки не будет сохранён", 0), 0u);
    EXPECT_NE(shown.front().find("labs.conf: results must name an absolute folder"),
              std::string::npos);
    // One warning, not two as with the unwritable folder: with no folder chosen there is no failed
    // save to report at the end.
    EXPECT_EQ(run.warnings.size(), 1u);
    EXPECT_TRUE(fs::is_empty(folder));
}

TEST_F(AttemptRecordTest, AClosedWindowBeforeTheGradeIsSavedAsAbandonedAndHolds) {
    RecordedWindow run(folder.string());
    run.diligent.queuePolls({"1010"});
    run.start({"0001", "1111", "0001"});
    run.diligent.pressRight();
    run.student.type("Edit4", "0000");
    run.student.click("Button3");
    run.student.click("Button2");
    EXPECT_FALSE(run.window()->isVisible());
    run.session.finish();

    const InputlabRecord record = savedRecord();
    EXPECT_EQ(record.header.end, "abandoned");
    EXPECT_EQ(record.outcome.errors, 1);
    EXPECT_EQ(record.outcome.answers, 1);
    EXPECT_EQ(record.outcome.grade, "");
    EXPECT_EQ(record.log.actions.back().button, "Button2");
    const records::RecordCheck result = check(record);
    EXPECT_TRUE(result.holds) << result.Report();
    EXPECT_NE(result.Report().find("holds: abandoned, 1 error in 1 answer"), std::string::npos)
        << result.Report();
}

// An attempt cut off in the middle of the first run and taken back at the next start comes back
// to the same window with the same counters, goes on as one attempt, and is saved as one record,
// in the file of the first sitting, with the interruption; the kept attempt goes at the grade.
TEST_F(AttemptRecordTest, AnAttemptTakenBackGoesOnWhereItWasLeftAsOneRecord) {
    const std::string keptPath = (folder / ".inputlab-student.attempt").string();
    const std::vector<std::string> polls = {"1010", "0000", "0110", "1010", "0100"};
    std::string windowLeft;
    double errorsLeft = 0, answersLeft = 0;
    std::size_t actionsLeft = 0;
    {
        RecordedWindow first(folder.string(), {}, keptPath);
        first.diligent.queuePolls(polls);
        first.start({"0001", "1111", "0001"});
        first.diligent.pressRight();
        first.student.type("Edit4", "0000");
        first.student.click("Button3");
        first.diligent.pressRight();
        windowLeft = first.session.attempt().recordingControls().windowDigest();
        errorsLeft = first.form.data.errorCount;
        answersLeft = first.form.data.answerCount;
        actionsLeft = first.session.attempt().recorder().log().actions.size();
        // The program is cut off here: nothing more is saved.
    }
    ASSERT_EQ(errorsLeft, 1);
    const auto kept = records::ReadKeptAttempt(keptPath);
    ASSERT_TRUE(kept);
    // The next start asks first, in the application's Yes/No box.
    ScriptedMessageBoxes asked;
    asked.setResponder([](const std::string&) { return true; });
    auto back = inputlab::offerKeptAttempt(keptPath, folder.string(), asked);
    ASSERT_TRUE(back);
    ASSERT_EQ(asked.shown().size(), 1u);
    EXPECT_EQ(asked.shown()[0].request,
              (ui::MessageBoxRequest{.kind = ui::BoxKind::Application,
                                     .caption = "Лабораторная работа",
                                     .text = "Продолжить прерванную работу?",
                                     .icon = ui::BoxIcon::Question,
                                     .buttons = ui::BoxButtons::YesNo}));
    EXPECT_EQ(back->recordFile, kept->recordFile);

    RecordedWindow second(folder.string(), {}, keptPath, std::move(back));
    second.diligent.queuePolls(polls);
    second.session.replay();
    EXPECT_EQ(second.session.attempt().recordingControls().windowDigest(), windowLeft);
    EXPECT_EQ(second.form.data.errorCount, errorsLeft);
    EXPECT_EQ(second.form.data.answerCount, answersLeft);
    // Nothing was asked of the student on the way back; the live random source was reseeded as
    // the trainer asked, for the draws to come.
    EXPECT_TRUE(second.boxes.shown().empty());
    EXPECT_GT(second.random.reseeds(), 0);
    second.diligent.finishExercise();

    EXPECT_FALSE(fs::exists(keptPath));
    const InputlabRecord record = savedRecord();
    EXPECT_TRUE(fs::exists(folder / kept->recordFile)) << kept->recordFile;
    records::Message unread;
    EXPECT_EQ(record.header.end, "grade");
    EXPECT_EQ(record.outcome.errors, 1);
    EXPECT_EQ(record.header.started, inputlab::readRecord(kept->line, unread)->header.started);
    ASSERT_EQ(record.header.interruptions.size(), 1u);
    EXPECT_EQ(record.header.interruptions[0].inputs, static_cast<std::int64_t>(actionsLeft));
    const records::RecordCheck result = check(record);
    EXPECT_TRUE(result.holds) << result.Report();
    EXPECT_NE(result.Report().find("holds: grade " + record.outcome.grade + ", 1 error in " +
                                   std::to_string(record.outcome.answers) +
                                   " answers; resumed after a break: 1"),
              std::string::npos)
        << result.Report();
    EXPECT_NE(result.Report(records::Language::Russian).find("продолжена после перерыва: 1"),
              std::string::npos)
        << result.Report(records::Language::Russian);
}

// No starts afresh: the interrupted attempt's record, saved when it was cut off, stays as it
// is beside the new attempt's; an attempt the check's replay does not follow is not offered.
TEST_F(AttemptRecordTest, AnAttemptNotTakenBackKeepsItsAbandonedRecord) {
    const std::string keptPath = (folder / ".inputlab-student.attempt").string();
    {
        RecordedWindow first(folder.string(), {}, keptPath);
        first.start({"0001", "1111", "0001"});
        // Closed before the grade: saved as abandoned, and kept.
        first.student.click("Button2");
        first.session.finish();
    }
    // The record file, beside the kept attempt.
    const auto recordText = [this] {
        std::string text;
        for (const auto& entry : fs::directory_iterator(folder)) {
            if (entry.path().extension() == ".jsonl") {
                std::ifstream in(entry.path());
                std::getline(in, text);
            }
        }
        return text;
    };
    const std::string abandoned = recordText();
    ASSERT_NE(abandoned.find("\"end\":\"abandoned\""), std::string::npos) << abandoned;
    ScriptedMessageBoxes asked;
    asked.setResponder([](const std::string&) { return false; });
    EXPECT_FALSE(inputlab::offerKeptAttempt(keptPath, folder.string(), asked));
    EXPECT_EQ(asked.shown().size(), 1u);
    EXPECT_EQ(recordText(), abandoned);

    {
        RecordedWindow fresh(folder.string(), {}, keptPath);
        perfectRun(fresh);
    }
    std::size_t records = 0;
    for (const auto& entry : fs::directory_iterator(folder)) {
        records += entry.path().extension() == ".jsonl" ? 1 : 0;
    }
    EXPECT_EQ(records, 2u) << "the abandoned record was replaced";
    EXPECT_FALSE(fs::exists(keptPath));

    // What another version kept, or an edited one, is not offered.
    std::string edited = abandoned;
    edited.replace(edited.find("\"seen\":\"") + 8, 8, "0badf00d");
    std::ofstream(keptPath) << "\n" << edited << "\n";
    EXPECT_FALSE(inputlab::offerKeptAttempt(keptPath, folder.string(), asked));
    EXPECT_EQ(asked.shown().size(), 1u) << "asked about an attempt that cannot come back";
}

// Opened and closed with only the opening boxes answered: there is no work to go on with, so
// the next start asks nothing.
TEST_F(AttemptRecordTest, AnAttemptWithNoStepIsNotOffered) {
    const std::string keptPath = (folder / ".inputlab-student.attempt").string();
    {
        RecordedWindow first(folder.string(), {}, keptPath);
        first.session.finish();
    }
    ASSERT_TRUE(fs::exists(keptPath)) << "the opening boxes' answers were not kept";
    ScriptedMessageBoxes asked;
    asked.setResponder([](const std::string&) { return true; });
    EXPECT_FALSE(inputlab::offerKeptAttempt(keptPath, folder.string(), asked));
    EXPECT_TRUE(asked.shown().empty());
}

TEST_F(AttemptRecordTest, WithoutAFolderNothingIsWritten) {
    RecordedWindow run(std::nullopt);
    perfectRun(run);
    run.session.finish();
    // The fixture's folder exists but was never given to the window, so a file in it would have
    // come from somewhere it shouldn't.
    EXPECT_TRUE(fs::is_empty(folder));
    // Working without a folder is an ordinary choice and gives no warning.
    EXPECT_TRUE(run.warnings.empty());
}

// A lesson of a learning-management system keeps the record in SCORM 2004's cmi.suspend_data,
// 64000 characters (fewer than the line's UTF-8 bytes). The longest right exercise: ten lines of
// ten that all change, so that every line is filed, served and every subscriber named.
TEST_F(AttemptRecordTest, TheLongestRightExerciseFitsWhatAScorm2004LessonKeeps) {
    RecordedWindow run(folder.string());
    // Two polls for each of the ten lines, every bit the opposite of the old state.
    run.diligent.queuePolls(std::vector<std::string>(20, std::string(10, '1')));
    run.start(std::vector<std::string>(10, std::string(10, '0')));
    run.diligent.finishExercise();
    const InputlabRecord record = savedRecord();
    // A run that stopped early would leave a short record and pass the size test without proving
    // anything.
    ASSERT_EQ(record.header.end, "grade");
    const std::size_t bytes = inputlab::recordLine(record).size();
    // Puts the size into GoogleTest's XML or JSON report, so its growth can be followed while the
    // test still passes.
    RecordProperty("recordBytes", static_cast<int>(bytes));
    EXPECT_LE(bytes, 64000u);
}

} // namespace

// The line on standard error keeps the folder's name readable in the student's charset: as it
// is in UTF-8, its bytes written out elsewhere, with the reason after it.
TEST(RecordNotSavedLine, ShowsTheFolderInTheLocalesCharset) {
    const char* before = std::getenv("LC_ALL");
    const std::string saved = before ? before : "";
    const std::string problem = "/home/s/Результаты: Permission denied";
    setenv("LC_ALL", "C", 1);
    const std::string ascii = inputlab::recordNotSavedLine(problem);
    setenv("LC_ALL", "C.UTF-8", 1);
    const std::string utf8 = inputlab::recordNotSavedLine(problem);
    before ? setenv("LC_ALL", saved.c_str(), 1) : unsetenv("LC_ALL");
    EXPECT_EQ(
        ascii,
        "inputlab: the record of this attempt was not saved: /home/s/\\xd0\\xa0\\xd0\\xb5\\xd0"
        "\\xb7\\xd1\\x83\\xd0\\xbb\\xd1\\x8c\\xd1\\x82\\xd0\\xb0\\xd1\\x82\\xd1\\x8b: "
        "Permission denied");
    EXPECT_EQ(utf8, "inputlab: результат не сохранён: " + problem);
}
