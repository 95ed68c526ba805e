// Whole exercises from the title screen, played by the scripted student on a recording
// memory console: the record replays to the same end, and an edited outcome or an
// edited key is caught, the key at its own position.
#include "commandlab/attempts/AttemptReplay.h"
#include "commandlab/attempts/RecordingConsole.h"
#include "commandlab/attempts/ReplayingConsole.h"
#include "commandlab/attempts/Resuming.h"
#include "commandlab/console/services/Keys.h"
#include "commandlab/tests/support/SixRequestExercise.h"
#include "commandlab/trainer/MainSequence.h"
#include "records/WallClock.h"

#include <fstream>
#include <map>

namespace commandlab {

namespace {

struct Attempt {
    const char* name;
    std::map<int, int> wrongAnswers;
    const char* end;
    int errors;
    // Practice: each wrong answer is explained in a pop-up the student takes away with a key.
    bool practice = false;
    std::string dismissKey = " ";
};

const std::map<int, int> kTenErrors = {{1, 2}, {2, 1}, {4, 1},  {5, 2},
                                       {7, 1}, {9, 1}, {10, 1}, {12, 1}};
const std::map<int, int> kNineErrors = {{1, 1}, {2, 1},  {3, 1},  {5, 1}, {6, 1},
                                        {8, 1}, {11, 1}, {13, 1}, {14, 1}};

const Attempt kAttempts[] = {
    {"perfect", {}, kVerdictEnd, 0},
    {"two errors", {{1, 1}, {9, 1}}, kVerdictEnd, 2},
    {"error limit", kTenErrors, kErrorLimitEnd, 10},
    {"practice, nine errors", kNineErrors, kVerdictEnd, 9, true},
    // An arrow takes the report and the explanation away whole.
    {"practice, error limit, arrows", kTenErrors, kErrorLimitEnd, 10, true,
     key::Extended(key::scan::kRight)},
};

class AttemptRecordTest : public SixRequestExercise {
protected:
    // The attempt played on a recording console; its record as the program saves it.
    CommandlabRecord Record(const Attempt& attempt) {
        AttemptRecorder recorder("Иванов И.");
        RecordingConsole<MemoryConsole> console(recorder, 7u);
        Lab played(console);
        recorder.WatchErrors(played.data.ErrorCount);
        if (attempt.practice) {
            recorder.SetPractice();
            played.practice = true;
        }
        ScriptedStudent student(WorldOf(lab.data), plans_);
        student.wrongAnswers = attempt.wrongAnswers;
        student.dismissKey = attempt.dismissKey;
        student.Attach(console);
        bool atAnEnd = false;
        try {
            RunCommandLab(played);
        } catch (const ProgramExit& exit) {
            atAnEnd = exit.code == 0;
        } catch (const ScriptEnded&) {
        }
        typed_ = student.typed;
        explanations_ = student.seen[Question::Explanation].size();
        return recorder.Finish(atAnEnd, console.Screen());
    }

    // The check of one line, as the program and the check page make it.
    static records::RecordCheck Check(const std::string& line) {
        return CheckRecordLines({{1, line}}).front();
    }

    std::string typed_;
    std::size_t explanations_ = 0;
};

TEST_F(AttemptRecordTest, ARecordReplaysToItsEnd) {
    for (const Attempt& attempt : kAttempts) {
        SCOPED_TRACE(attempt.name);
        const CommandlabRecord record = Record(attempt);
        EXPECT_EQ(record.header.end, attempt.end);
        EXPECT_EQ(record.errors, attempt.errors);
        EXPECT_EQ(record.draws.size(), 6u);
        EXPECT_EQ(std::string(record.keys.begin(), record.keys.end()), typed_);
        EXPECT_EQ(record.screens.size(), record.keys.size() + 1);

        EXPECT_EQ(explanations_, attempt.practice ? static_cast<std::size_t>(attempt.errors) : 0u);
        EXPECT_EQ(record.header.Practice(), attempt.practice);

        const records::RecordCheck check = Check(RecordLine(record));
        EXPECT_TRUE(check.holds) << check.Report();
        EXPECT_NE(check.Report().find(std::string("holds: ") + attempt.end), std::string::npos)
            << check.Report();
        EXPECT_EQ(check.Report().find("; practice") != std::string::npos, attempt.practice)
            << check.Report();
    }
}

// The mode decides what the replay shows and reads: a practice record passed off as the
// exam (or the other way round) parts from the record at the title screen, which says the mode.
TEST_F(AttemptRecordTest, AnEditedModeFails) {
    for (const Attempt& attempt : kAttempts) {
        if (attempt.errors == 0) {
            continue;
        }
        SCOPED_TRACE(attempt.name);
        CommandlabRecord record = Record(attempt);
        record.header.mode = attempt.practice ? "" : records::kPracticeMode;
        const records::RecordCheck check = Check(RecordLine(record));
        EXPECT_FALSE(check.holds) << check.Report();
        EXPECT_NE(check.Report().find("parts from the record before the first key"),
                  std::string::npos)
            << check.Report();
    }
}

TEST_F(AttemptRecordTest, AnEditedOutcomeFails) {
    for (const Attempt& attempt : kAttempts) {
        SCOPED_TRACE(attempt.name);
        CommandlabRecord fewer = Record(attempt);
        fewer.errors = attempt.errors == 0 ? 1 : attempt.errors - 1;
        records::RecordCheck check = Check(RecordLine(fewer));
        EXPECT_FALSE(check.holds);
        EXPECT_NE(check.Report().find("DOES NOT HOLD"), std::string::npos) << check.Report();
        // Every key replays as recorded: only the outcome was changed.
        EXPECT_EQ(check.Report().find("parts"), std::string::npos) << check.Report();

        CommandlabRecord otherEnd = Record(attempt);
        otherEnd.header.end =
            attempt.end == std::string(kVerdictEnd) ? kErrorLimitEnd : kVerdictEnd;
        EXPECT_FALSE(Check(RecordLine(otherEnd)).holds);
    }
}

TEST_F(AttemptRecordTest, AnEditedKeyFailsAtThatKey) {
    for (const Attempt& attempt : kAttempts) {
        SCOPED_TRACE(attempt.name);
        CommandlabRecord record = Record(attempt);
        // A one-digit answer in the middle: a digit between two Enters.
        std::size_t at = record.keys.size() / 2;
        while (!(record.keys[at] >= '0' && record.keys[at] <= '9' && record.keys[at - 1] == 13 &&
                 record.keys[at + 1] == 13)) {
            ++at;
            ASSERT_LT(at + 1, record.keys.size());
        }
        const std::uint8_t digit = record.keys[at];
        record.keys[at] = digit == '0' ? '1' : digit == '1' ? '0' : digit == '9' ? '8' : digit + 1;
        const records::RecordCheck check = Check(RecordLine(record));
        EXPECT_FALSE(check.holds);
        const std::string where = "parts from the record at key " + std::to_string(at + 1) +
                                  " of " + std::to_string(record.keys.size());
        EXPECT_NE(check.Report().find(where), std::string::npos) << check.Report();
    }
}

TEST_F(AttemptRecordTest, EditedDrawsAndBrokenLinesFail) {
    CommandlabRecord record = Record(kAttempts[0]);
    CommandlabRecord fewerDraws = record;
    fewerDraws.draws.pop_back();
    EXPECT_NE(Check(RecordLine(fewerDraws)).Report().find("random draw 6"), std::string::npos);

    std::string line = RecordLine(record);
    const std::string cases[] = {
        line.substr(0, line.size() / 2),
        line.replace(line.find("\"draws\":[") + 9, 1, "5"),
        "{\"trainer\":\"inputlab\"}",
        "[]",
    };
    for (const std::string& broken : cases) {
        const records::RecordCheck check = Check(broken);
        EXPECT_FALSE(check.holds);
        EXPECT_NE(check.Report().find("not a record of commandlab"), std::string::npos)
            << check.Report();
    }
}

TEST_F(AttemptRecordTest, AnAttemptCutOffReplaysAsAbandonedWithItsErrors) {
    AttemptRecorder recorder("Петров");
    RecordingConsole<MemoryConsole> console(recorder, 3u);
    Lab played(console);
    recorder.WatchErrors(played.data.ErrorCount);
    ScriptedStudent student(WorldOf(lab.data), plans_);
    student.wrongAnswers = {{1, 2}};
    student.stopAtIssuing = true;
    student.Attach(console);
    EXPECT_THROW(RunCommandLab(played), ScriptEnded);
    const CommandlabRecord& record = recorder.Finish(false, console.Screen());
    EXPECT_EQ(record.header.end, "abandoned");
    EXPECT_EQ(record.errors, 2);
    const records::RecordCheck check = Check(RecordLine(record));
    EXPECT_TRUE(check.holds) << check.Report();
}

// The first sitting of `whole`, cut off after its first `keys` keys (the program ended at the
// next key wanted): its record as it is kept.
CommandlabRecord FirstSitting(const CommandlabRecord& whole, std::size_t keys) {
    AttemptRecorder recorder("Иванов И.");
    RecordingConsole<MemoryConsole> console(recorder, 7u);
    console.AddKeys(std::string_view(reinterpret_cast<const char*>(whole.keys.data()), keys));
    Lab played(console);
    recorder.WatchErrors(played.data.ErrorCount);
    EXPECT_THROW(RunCommandLab(played), ScriptEnded);
    return recorder.Record();
}

// The attempt taken back from `kept` and played on with the rest of `whole`'s keys. The live
// console's random source has another seed: nothing may be drawn from it.
struct SecondSitting {
    CommandlabRecord record;
    std::string screenWhenBack; // the digest of the screen at the first key of its own
    std::vector<SoundEvent> eventsWhenBack;
    std::size_t keysBeforeBack = 0;
};
SecondSitting TakeBack(const CommandlabRecord& kept, const CommandlabRecord& whole) {
    AttemptRecorder recorder("Иванов И.");
    ReplayingConsole<RecordingConsole<MemoryConsole>> console(recorder, 99u);
    recorder.Resume(kept, 0);
    console.Replay(kept);
    SecondSitting second;
    bool back = false;
    console.SetRefill([&](MemoryConsole& at) {
        if (!back) {
            back = true;
            second.screenWhenBack = ScreenDigest(at.Screen());
            second.eventsWhenBack = at.Events();
            second.keysBeforeBack = at.KeysRead();
            at.AddKeys(std::string_view(reinterpret_cast<const char*>(whole.keys.data()),
                                        whole.keys.size())
                           .substr(kept.keys.size()));
            return true;
        }
        return false;
    });
    Lab played(console);
    recorder.WatchErrors(played.data.ErrorCount);
    bool atAnEnd = false;
    try {
        RunCommandLab(played);
    } catch (const ProgramExit& exit) {
        atAnEnd = exit.code == 0;
    }
    second.record = recorder.Finish(atAnEnd, console.Screen());
    return second;
}

// An attempt cut off anywhere after its opening and taken back comes back to the same screen
// with the same errors, and, played on, is the same attempt as one made at one sitting: the
// same keys, draws and screens, with the interruption besides, and the check's replay holds.
TEST_F(AttemptRecordTest, AnAttemptTakenBackGoesOnWhereItWasLeftAsOneRecord) {
    const CommandlabRecord whole = Record(kAttempts[1]);
    for (const std::size_t keys :
         {whole.keys.size() / 3, whole.keys.size() / 2, whole.keys.size() - 1}) {
        SCOPED_TRACE(keys);
        const CommandlabRecord kept = FirstSitting(whole, keys);
        ASSERT_EQ(kept.keys.size(), keys);
        const auto resumable = ResumableAttempt(RecordLine(kept), "");
        ASSERT_TRUE(resumable);
        const SecondSitting second = TakeBack(*resumable, whole);
        EXPECT_EQ(second.screenWhenBack, kept.screens.back());
        // Nothing sounded, waited or was read from the console on the way back.
        EXPECT_TRUE(second.eventsWhenBack.empty());
        EXPECT_EQ(second.keysBeforeBack, 0u);

        const CommandlabRecord& record = second.record;
        EXPECT_EQ(record.header.end, kVerdictEnd);
        EXPECT_EQ(record.errors, whole.errors);
        EXPECT_EQ(record.keys, whole.keys);
        EXPECT_EQ(record.draws, whole.draws);
        EXPECT_EQ(record.screens, whole.screens);
        EXPECT_EQ(record.header.started, kept.header.started);
        ASSERT_EQ(record.header.interruptions.size(), 1u);
        EXPECT_EQ(record.header.interruptions[0].inputs, static_cast<std::int64_t>(keys));
        EXPECT_EQ(record.header.interruptions[0].stopped, kept.header.ended);
        const records::RecordCheck check = Check(RecordLine(record));
        EXPECT_TRUE(check.holds) << check.Report();
        EXPECT_NE(check.Report().find("holds: verdict, 2 errors; resumed after a break: 1"),
                  std::string::npos)
            << check.Report();
        EXPECT_NE(check.Report(records::Language::Russian)
                      .find("сходится: итог, 2 ошибки; продолжена после перерыва: 1"),
                  std::string::npos)
            << check.Report(records::Language::Russian);
    }
}

// Cut off at the title screen, before the network's buffers were drawn: taken back, the draws to
// come are the console's own, seeded as at any start, not a sequence every such attempt shares.
// The record's times are the clock's: when the attempt started, and when it was last noted.
TEST(AttemptRecorderTest, NotesTheTimesOfTheClock) {
    std::time_t now = 1710397613;
    const records::ClockForTest clock([&] { return now; });
    AttemptRecorder recorder("Иванов");
    now += 125;
    const CommandlabRecord& record = recorder.Record();
    EXPECT_EQ(record.header.started, records::LocalTimeStamp(1710397613));
    EXPECT_EQ(record.header.ended, records::LocalTimeStamp(1710397613 + 125));
}

TEST_F(AttemptRecordTest, AnAttemptCutOffBeforeItsDrawsSeedsTheConsolesRandomSource) {
    const CommandlabRecord kept = FirstSitting(Record(kAttempts[0]), 1);
    ASSERT_TRUE(kept.draws.empty());
    AttemptRecorder recorder("Иванов И.");
    ReplayingConsole<RecordingConsole<MemoryConsole>> console(recorder, 99u);
    recorder.Resume(kept, 0);
    console.Replay(kept);
    Lab played(console);
    EXPECT_THROW(RunCommandLab(played), ScriptEnded);
    EXPECT_EQ(console.RandomizeCalls(), 1);
}

// Only an abandoned attempt of the same account with input in it, which the check's replay
// follows, is offered back.
TEST_F(AttemptRecordTest, OnlyAnAttemptTheReplayFollowsIsOfferedBack) {
    const CommandlabRecord whole = Record(kAttempts[0]);
    CommandlabRecord kept = FirstSitting(whole, whole.keys.size() / 2);
    kept.header.login = "ivanov";
    EXPECT_TRUE(ResumableAttempt(RecordLine(kept), "ivanov"));
    EXPECT_FALSE(ResumableAttempt(RecordLine(kept), "petrov"));
    EXPECT_FALSE(ResumableAttempt(RecordLine(whole), ""));
    CommandlabRecord edited = kept;
    edited.keys[edited.keys.size() / 2] ^= 1;
    EXPECT_FALSE(ResumableAttempt(RecordLine(edited), "ivanov"));
    CommandlabRecord otherScreens = kept;
    otherScreens.screens[3] = "0badf00d";
    EXPECT_FALSE(ResumableAttempt(RecordLine(otherScreens), "ivanov"));
    EXPECT_FALSE(ResumableAttempt(RecordLine(FirstSitting(whole, 0)), ""));
    EXPECT_FALSE(ResumableAttempt("{\"trainer\":\"commandlab\"", ""));
}

// A lesson of a learning-management system keeps the record in SCORM 2004's cmi.suspend_data,
// 64000 characters (fewer than the line's UTF-8 bytes). The longest exercise that reaches the
// verdict: six requests with nine wrong answers.
TEST_F(AttemptRecordTest, TheLongestVerdictFitsWhatAScorm2004LessonKeeps) {
    const CommandlabRecord record = Record(
        {"nine errors", {{1, 2}, {2, 1}, {4, 1}, {5, 2}, {7, 1}, {9, 1}, {10, 1}}, kVerdictEnd, 9});
    ASSERT_EQ(record.header.end, kVerdictEnd);
    ASSERT_EQ(record.errors, 9);
    const std::size_t bytes = RecordLine(record).size();
    RecordProperty("recordBytes", static_cast<int>(bytes));
    EXPECT_LE(bytes, 64000u);
}

} // namespace

// A record saved by version 1.0.2.2, kept as it was written, and what a later version of the
// program, whose screens differ, makes of it.
class SavedRecordTest : public ::testing::Test {
protected:
    // Only the first line of the fixture is read. A file that cannot be opened gives an empty
    // line, which then fails in the tests.
    static std::string Saved() {
        std::ifstream in(std::string(ATTEMPT_FIXTURES) + "/commandlab-1.0.2.2.jsonl");
        std::string line;
        std::getline(in, line);
        return line;
    }

    // The record as another version would have saved it: its version, and the screen after
    // the key given, differ.
    static std::string FromAnotherVersion(std::string line, std::size_t screen) {
        // If this exact text is not in the line, find gives npos and replace throws
        // std::out_of_range, so a changed fixture cannot pass unnoticed.
        const std::string saved = "\"version\":\"1.0.2.2\"";
        line.replace(line.find(saved), saved.size(), "\"version\":\"0.9\"");
        // The 12 is the length of the searched text, so at stands on the first character of screen
        // 0. Each round of the loop moves it to the start of the next entry; screen must therefore
        // be below the number of saved screens.
        std::size_t at = line.find("\"screens\":[\"") + 12;
        for (std::size_t i = 0; i < screen; ++i) {
            at = line.find(",\"", at) + 2;
        }
        // Eight characters replace eight, so the entries after this one keep their places.
        line.replace(at, 8, "0badf00d");
        return line;
    }

    static records::RecordCheck Check(const std::string& line) {
        return CheckRecordLines({{1, line}}).front();
    }
};

TEST_F(SavedRecordTest, ARecordOfThisVersionHolds) {
    const records::RecordCheck check = Check(Saved());
    EXPECT_TRUE(check.holds) << check.Report();
    EXPECT_NE(check.Report().find("holds: verdict, 2 errors"), std::string::npos) << check.Report();
}

TEST_F(SavedRecordTest, AnotherVersionsScreensDifferButTheOutcomeFollowsFromTheInput) {
    for (const std::size_t screen : {0u, 40u, 600u}) {
        const records::RecordCheck check = Check(FromAnotherVersion(Saved(), screen));
        EXPECT_TRUE(check.holds) << check.Report();
        EXPECT_TRUE(check.otherVersion);
        EXPECT_NE(check.Report().find("holds: verdict, 2 errors; saved by version 0.9: the screens "
                                      "differ from this version's, the outcome follows from the "
                                      "input"),
                  std::string::npos)
            << check.Report();
    }
    // The same change in a record of the version that made it is an edit.
    std::string edited = FromAnotherVersion(Saved(), 40);
    const std::string other = "\"version\":\"0.9\"";
    edited.replace(edited.find(other), other.size(), "\"version\":\"1.0.2.2\"");
    const records::RecordCheck check = Check(edited);
    EXPECT_EQ(check.holds, check.Report().find("saved by version 1.0.2.2") != std::string::npos)
        << check.Report();
}

TEST_F(SavedRecordTest, AnEditedOutcomeOrKeyOfAnotherVersionStillDoesNotHold) {
    const std::string other = FromAnotherVersion(Saved(), 40);
    auto edited = [&other](const std::string& from, const std::string& to) {
        std::string line = other;
        const std::size_t at = line.find(from);
        EXPECT_NE(at, std::string::npos) << from;
        return line.replace(at, from.size(), to);
    };
    const std::string cases[] = {
        edited("\"errors\":2", "\"errors\":1"),
        edited("\"end\":\"verdict\"", "\"end\":\"error-limit\""),
        // The keys start at the title; the second is the first answer, 4.
        edited("\"keys\":[32,52,", "\"keys\":[32,53,"),
        edited("\"keys\":[32,52,", "\"keys\":[32,"),
    };
    for (const std::string& line : cases) {
        const records::RecordCheck check = Check(line);
        EXPECT_FALSE(check.holds) << line.substr(0, 300) << "\n" << check.Report();
        EXPECT_NE(check.Report().find("DOES NOT HOLD"), std::string::npos) << check.Report();
    }
}
} // namespace commandlab
