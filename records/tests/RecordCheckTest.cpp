// The check's shared parts: the fingerprint kept of what the student saw, the report line
// of a replayed record, the summary, and `--check` over files as both programs run it.
#include "records/RecordCheck.h"

#include "records/CheckFiles.h"
#include "records/ClassTable.h"
#include "records/Digest.h"
#include "records/VisibleText.h"

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <pwd.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;
using records::RecordCheck;
using records::RecordLine;

// The empty text leaves the hash at its start value, so the first case pins that value, and the
// other two pin how bytes are mixed in.
TEST(DigestTest, IsThe32BitFnv1aInEightHexDigits) {
    EXPECT_EQ(records::Digest(""), "811c9dc5");
    EXPECT_EQ(records::Digest("a"), "e40c292c");
    EXPECT_EQ(records::Digest("foobar"), "bf9cf968");
    // Every byte counts, the high ones too.
    EXPECT_NE(records::Digest(std::string(4000, '\0')), records::Digest(std::string(3999, '\0')));
    // The two texts differ in one bit of a byte above 0x7f, so a digest that dropped the high
    // bytes would give the same result for both.
    EXPECT_NE(records::Digest("\xb0\x07"), records::Digest("\xb1\x07"));
}

// Name and times are fixed so that the tests can write out whole report lines. Login, mode and
// interruptions keep their defaults; a test that needs a break or practice noted at the end of the
// line sets it on its own copy.
records::AttemptHeader Header(const std::string& version) {
    return {.trainer = "inputlab",
            .version = version,
            .student = "Иванов И.",
            .started = "2025-03-14T09:26:53+03:00",
            .ended = "2025-03-14T09:40:00+03:00",
            .end = "grade"};
}

using records::Language;
using records::Message;

Message Place(int record, int line) {
    return {"place", {record, line}};
}

// "verdict, 1 error".
Message Outcome(const std::string& end, int errors) {
    return {"outcome", {errors}, {end}};
}

// Both outcomes are the same and nothing parted, so the report names the outcome once. The graded
// message carries two numbers, errors then answers, which is where "0 errors in 12 answers" comes
// from.
TEST(RecordCheckTest, AReplayThatEndsAsRecordedHolds) {
    const Message graded{"outcome-graded", {0, 12}, {"grade", "ОТЛИЧНО"}};
    const RecordCheck check = records::ReplayReport(Place(1, 2), Header("1.0"),
                                                    {.recorded = graded,
                                                     .replayed = graded,
                                                     .sameOutcome = true,
                                                     .parted = std::nullopt,
                                                     .inputFollowed = true,
                                                     .recordedErrors = 0,
                                                     .recordedRank = 5},
                                                    "1.0");
    EXPECT_TRUE(check.holds);
    EXPECT_EQ(check.Report(), "record 1 (line 2), Иванов И., started 2025-03-14T09:26:53+03:00: "
                              "holds: grade ОТЛИЧНО, 0 errors in 12 answers");
    // The check keeps messages, not finished sentences, so one result can be reported in either
    // language after the replay is done.
    EXPECT_EQ(check.Report(Language::Russian),
              "запись 1 (строка 2), Иванов И., начата 2025-03-14T09:26:53+03:00: сходится: "
              "оценка ОТЛИЧНО, 0 ошибок в 12 ответах");
    // The kind is a key, the same whatever language the report is asked for in.
    EXPECT_EQ(check.Kind(), "kind-holds");
}

TEST(RecordCheckTest, AResumedRecordSaysHowOftenItWentOnAfterABreakWhetherItHoldsOrNot) {
    records::AttemptHeader header = Header("1.0");
    // Only the number of interruptions reaches the report, hence "resumed after a break: 2" from
    // two entries; neither their key counts, 3 and 9, nor their times are shown, so "a" to "d"
    // will do for times.
    header.interruptions = {{"a", "b", 3}, {"c", "d", 9}};
    const std::string who = "record 1 (line 1), Иванов И., started 2025-03-14T09:26:53+03:00: ";
    const RecordCheck holds = records::ReplayReport(
        Place(1, 1), header,
        {Outcome("grade", 0), Outcome("grade", 0), true, std::nullopt, true, 0, 5}, "1.0");
    EXPECT_EQ(holds.Report(), who + "holds: grade, 0 errors; resumed after a break: 2");
    EXPECT_EQ(holds.Report(Language::Russian),
              "запись 1 (строка 1), Иванов И., начата 2025-03-14T09:26:53+03:00: сходится: "
              "оценка, 0 ошибок; продолжена после перерыва: 2");
    // The outcomes now differ by one error and sameOutcome is false, so the record fails; the note
    // on the breaks must still end the line.
    const RecordCheck edited = records::ReplayReport(
        Place(1, 1), header,
        {Outcome("grade", 0), Outcome("grade", 1), false, std::nullopt, true, 0, 5}, "1.0");
    EXPECT_EQ(edited.Report(), who + "DOES NOT HOLD: recorded grade, 0 errors, replayed grade, 1 "
                                     "error; resumed after a break: 2");
}

TEST(RecordCheckTest, APracticeRecordSaysSoWhetherItHoldsOrNot) {
    records::AttemptHeader header = Header("1.0");
    // The mode is the only thing changed in the header, so the added "practice" can come from
    // nowhere else.
    header.mode = records::kPracticeMode;
    const std::string who = "record 1 (line 1), Иванов И., started 2025-03-14T09:26:53+03:00: ";
    // The values follow the field order of ReplayComparison: recorded, replayed, sameOutcome,
    // parted, inputFollowed, recordedErrors, recordedRank. A field added in the middle would shift
    // those after it here and in the tests below.
    const RecordCheck holds = records::ReplayReport(
        Place(1, 1), header,
        {Outcome("grade", 1), Outcome("grade", 1), true, std::nullopt, true, 1, 5}, "1.0");
    EXPECT_EQ(holds.Report(), who + "holds: grade, 1 error; practice");
    EXPECT_EQ(holds.Report(Language::Russian),
              "запись 1 (строка 1), Иванов И., начата 2025-03-14T09:26:53+03:00: сходится: "
              "оценка, 1 ошибка; тренировка");
    const RecordCheck edited = records::ReplayReport(
        Place(1, 1), header,
        {Outcome("grade", 1), Outcome("grade", 2), false, std::nullopt, true, 1, 5}, "1.0");
    EXPECT_EQ(edited.Report(),
              who + "DOES NOT HOLD: recorded grade, 1 error, replayed grade, 2 errors; practice");
}

// Three things together let this record hold although its replay parted at key 5: the outcome is
// the same, the input was followed to the end, and the checking version, 2.0, is not the 1.0 that
// saved it. With equal versions the same kind of difference fails, as the next test shows.
TEST(RecordCheckTest, ARecordOfAnotherVersionHoldsWhenOnlyTheScreensDiffer) {
    const RecordCheck check = records::ReplayReport(Place(1, 1), Header("1.0"),
                                                    {Outcome("verdict", 1), Outcome("verdict", 1),
                                                     true, Message{"at-key", {5, 9}}, true, 1, 999},
                                                    "2.0");
    EXPECT_TRUE(check.holds);
    EXPECT_TRUE(check.otherVersion);
    EXPECT_EQ(check.Report(),
              "record 1 (line 1), Иванов И., started 2025-03-14T09:26:53+03:00: holds: verdict, 1 "
              "error; saved by version 1.0: the screens differ from this version's, the outcome "
              "follows from the input");
    EXPECT_EQ(check.Report(Language::Russian),
              "запись 1 (строка 1), Иванов И., начата 2025-03-14T09:26:53+03:00: сходится: итог, 1 "
              "ошибка; сохранена версией 1.0: экраны не те, что у этой версии, исход следует из "
              "ввода");
    ASSERT_TRUE(check.facts);
    // The last field of the comparison, the recorded rank, is passed on in the check's facts.
    EXPECT_EQ(check.facts->rank, 999);
    records::CheckTally tally;
    tally.Add(check);
    // A record of another version is counted twice in the summary, among those that hold and again
    // in the part about versions.
    EXPECT_EQ(records::Words(tally.Summary(), Language::English),
              "1 record, 1 hold, 1 of them saved by another version");
    EXPECT_EQ(records::Words(tally.Summary(), Language::Russian),
              "1 запись, из них 1 сходится, 1 сохранена другой версией");
}

// Each row breaks one of the conditions for holding. The second has the same outcome and followed
// input but the same version, so its differing screen is enough to fail it; the last has the same
// outcome under another version, but its input was not followed. When the versions differ, the
// recording version is added at the end of the line.
TEST(RecordCheckTest, AReplayThatPartsOrEndsOtherwiseDoesNotHoldAndSaysWhere) {
    const std::string who = "record 3 (line 7), Иванов И., started 2025-03-14T09:26:53+03:00";
    const Message atKey{"at-key", {5, 9}};
    // A message may carry other messages as parts: "press" with the text "Button3" is put into
    // "action-not-reached" and comes out as "(press of Button3)" after the numbers 2 and 3.
    const struct {
        records::ReplayComparison comparison;
        const char* version;
        std::string report;
    } cases[] = {
        {{Outcome("verdict", 0), Outcome("verdict", 1), false, std::nullopt, true, 0, 0},
         "1.0",
         who + ": DOES NOT HOLD: recorded verdict, 0 errors, replayed verdict, 1 error"},
        // The same version shows the same screens: a screen that differs is an edit.
        {{Outcome("verdict", 1), Outcome("verdict", 1), true, atKey, true, 1, 0},
         "1.0",
         who + ": DOES NOT HOLD: recorded verdict, 1 error, replayed verdict, 1 error; the replay "
               "parts from the record at key 5 of 9"},
        {{Outcome("grade", 0), Outcome("abandoned", 0), false,
          Message{"action-not-reached", {2, 3}, {}, {{"press", {}, {"Button3"}}}}, false, 0, 0},
         "2.0",
         who + ": DOES NOT HOLD: recorded grade, 0 errors, replayed abandoned, 0 errors; the "
               "replay parts from the record at action 2 of 3 (press of Button3): the replay "
               "does not come to it (recorded by version 1.0)"},
        // Another version: an edited outcome or input still does not hold.
        {{Outcome("verdict", 0), Outcome("verdict", 1), false, atKey, true, 0, 0},
         "2.0",
         who + ": DOES NOT HOLD: recorded verdict, 0 errors, replayed verdict, 1 error; the replay "
               "parts from the record at key 5 of 9 (recorded by version 1.0)"},
        {{Outcome("verdict", 1), Outcome("verdict", 1), true, Message{"keys-more", {8, 1}}, false,
          1, 0},
         "2.0",
         who + ": DOES NOT HOLD: recorded verdict, 1 error, replayed verdict, 1 error; the replay "
               "parts from the record after key 8: the record has 1 key more (recorded by "
               "version 1.0)"},
    };
    for (const auto& [comparison, version, report] : cases) {
        const RecordCheck check =
            records::ReplayReport(Place(3, 7), Header("1.0"), comparison, version);
        EXPECT_FALSE(check.holds);
        EXPECT_EQ(check.Report(), report);
        EXPECT_EQ(check.Kind(), "kind-does-not-hold");
    }
    // Russian has its own order of words and its own plural forms, so counts of 0 and 10 are
    // checked here where the earlier Russian lines have 0, 1 and 12.
    const RecordCheck edited = records::ReplayReport(
        Place(3, 7), Header("1.0"),
        {Outcome("verdict", 0), Outcome("error-limit", 10), false, atKey, true, 0, 0}, "2.0");
    EXPECT_EQ(edited.Report(Language::Russian),
              "запись 3 (строка 7), Иванов И., начата 2025-03-14T09:26:53+03:00: НЕ СХОДИТСЯ: "
              "записано: итог, 0 ошибок; при повторе: предел ошибок, 10 ошибок; повтор "
              "расходится с записью на клавише 5 из 9 (записана версией 1.0)");
}

RecordCheck Checked(bool holds, Message said) {
    RecordCheck check;
    check.holds = holds;
    check.said = std::move(said);
    return check;
}

// An empty list gives a tally to which nothing was added, the case in which AllHold() must be
// false.
records::CheckTally Tally(const std::vector<RecordCheck>& checks) {
    records::CheckTally tally;
    for (const RecordCheck& check : checks) {
        tally.Add(check);
    }
    return tally;
}

std::string English(const Message& message) {
    return records::Words(message, Language::English);
}

TEST(RecordCheckTest, LinesAreCheckedInOrderAndCountedInTheSummary) {
    const std::vector<RecordLine> lines = {{1, "a"}, {4, "b"}, {5, "a"}};
    const auto checks = records::CheckLines(lines, [](const RecordLine& line, int index) {
        return Checked(line.text == "a", records::RecordPlace(line, index));
    });
    ASSERT_EQ(checks.size(), 3u);
    EXPECT_EQ(checks[1].Report(), "record 2 (line 4)");
    EXPECT_EQ(English(Tally(checks).Summary()), "3 records, 2 hold");
    EXPECT_FALSE(Tally(checks).AllHold());
    EXPECT_TRUE(Tally({checks[0], checks[2]}).AllHold());
    // No record at all is no proof of anything.
    EXPECT_FALSE(Tally({}).AllHold());
    EXPECT_EQ(English(Tally({}).Summary()), "0 records, 0 hold");
    // Nor is a record in a file of another account, one that names no account, or a name
    // under two accounts.
    records::CheckTally mismatched = Tally({checks[0]});
    // The record itself still counts as holding, "1 hold"; the mismatch is counted apart from it
    // and makes AllHold() false by itself.
    mismatched.AddAccountMismatch();
    EXPECT_FALSE(mismatched.AllHold());
    EXPECT_EQ(English(mismatched.Summary()), "1 record, 1 hold; 1 in files of another account");
    records::CheckTally unnamed = Tally({checks[0]});
    unnamed.AddNoAccount();
    EXPECT_FALSE(unnamed.AllHold());
    records::CheckTally shared = Tally({checks[0]});
    shared.AddSharedName();
    EXPECT_FALSE(shared.AllHold());
    // The shared name comes after a semicolon, like the account mismatch above, and does not
    // change the count of records.
    EXPECT_EQ(records::Words(shared.Summary(), Language::Russian),
              "1 запись, из них 1 сходится; 1 имя под несколькими учётными записями");
}

TEST(RecordCheckTest, ALineLongerThanAnyRecordIsRefusedUnreadAndTheNextIsChecked) {
    // One byte over the limit is the shortest line that must be refused; the line of y's in the
    // text below has exactly the limit and must be read.
    const std::string huge(records::kMaxLineBytes + 1, 'x');
    std::vector<RecordLine> lines;
    records::RecordLineSplitter splitter(
        [&lines](const RecordLine& line) { lines.push_back(line); });
    // Fed in pieces, as a file is read.
    const std::string text =
        "a\n" + huge + "\r\n" + std::string(records::kMaxLineBytes, 'y') + "\na";
    // The long lines run over some 256 pieces each, so the splitter has to carry its state from
    // one Feed to the next, and line ends fall in the middle of pieces.
    for (std::size_t at = 0; at < text.size(); at += 4096) {
        splitter.Feed(std::string_view(text).substr(at, 4096));
    }
    // The last "a" has no newline after it, so the splitter can't tell that the line is complete
    // until Finish() is called.
    splitter.Finish();
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_TRUE(lines[1].tooLong);
    // The carriage return before the newline is part of the line end and is not counted: the line
    // is huge followed by "\r\n", and bytes is the length of huge alone.
    EXPECT_EQ(lines[1].bytes, huge.size());
    // Of a refused line only its length is kept, so a huge line costs no memory for its text.
    EXPECT_TRUE(lines[1].text.empty());
    EXPECT_FALSE(lines[2].tooLong) << "a line of the largest size is read";
    EXPECT_EQ(lines[2].text.size(), records::kMaxLineBytes);
    // A refused line still counts, so the lines after it keep their true numbers.
    EXPECT_EQ(lines[3].number, 4);
    const auto checks = records::CheckLines(lines, [](const RecordLine& line, int index) {
        return Checked(line.text == "a", records::RecordPlace(line, index));
    });
    // The check passed in would also fail an empty text, but with the bare place as its report.
    // The words "not read" show that CheckLines answers for such a line itself, without calling
    // the check.
    EXPECT_FALSE(checks[1].holds);
    EXPECT_EQ(checks[1].Report(), "record 2 (line 2): not read: " + std::to_string(huge.size()) +
                                      " bytes, longer than any record (1048576)");
    EXPECT_EQ(checks[1].Report(Language::Russian),
              "запись 2 (строка 2): не прочитана: 1 048 577 байт, длиннее любой записи "
              "(1 048 576)");
    EXPECT_EQ(checks[1].Kind(), "kind-not-read");
    EXPECT_TRUE(checks[3].holds);
}

TEST(RecordCheckTest, ControlCharactersInAReportAreMadeVisible) {
    const struct {
        std::string text;
        std::string shown;
    } cases[] = {
        {"Иванов\x1b[2K\rholds", "Иванов\\x1b[2K\\x0dholds"},
        {std::string("a\0b", 3), "a\\x00b"},
        {"\x7f\xc2\x9b", "\\x7f\\x9b"},
        {"\xe2\x80\xae"
         "evil",
         "\\u202eevil"},
        {"\xff\xc3(", "\\xff\\xc3("},
        {"Пётр, ЦСК-41: holds", "Пётр, ЦСК-41: holds"},
    };
    for (const auto& [text, shown] : cases) {
        EXPECT_EQ(records::VisibleText(text), shown);
        // Bound by name: clang does not capture a structured binding.
        const auto checks = records::CheckLines({{1, "x"}}, [&text = text](const RecordLine&, int) {
            return Checked(true, Message{"press", {}, {text}});
        });
        // The check returned the raw text, so it is the reporting that makes it visible, and it
        // does so in both languages.
        EXPECT_EQ(checks[0].Report(), "press of " + shown);
        EXPECT_EQ(checks[0].Report(Language::Russian), "нажатие " + shown);
    }
}

TEST(RecordCheckTest, EachLineGoesToTheCheckOfTheTrainerThatWroteItAndAnotherSaysWhyNot) {
    // Each check made here puts its own name into the message, so a result tells which check the
    // line was sent to. The inner lambda copies the pointer because it outlives the call that made
    // it; the string literal it points to lives on.
    const auto named = [](const char* name) {
        return [name](const RecordLine& line, int index) {
            return Checked(true,
                           Message{"written-by", {}, {name}, {records::RecordPlace(line, index)}});
        };
    };
    // Only the first two lines may reach a check. The others are another trainer, an array, a
    // member named twice, an object without "trainer", and 200 nested arrays. The fifth names a
    // known trainer and is still refused, so the whole line is read before its trainer is trusted.
    const std::vector<RecordLine> lines = {
        {1, R"({"trainer":"inputlab","errors":1})"},
        {2, R"({"trainer":"commandlab"})"},
        {3, R"({"trainer":"lab2"})"},
        {4, R"(["trainer","inputlab"])"},
        {5, R"({"trainer":"inputlab","errors":1,"errors":2})"},
        {6, R"({"student":"inputlab"})"},
        {7, std::string(200, '[') + std::string(200, ']')},
    };
    // The trainers' names appear in a refusal in the order given here, "commandlab or inputlab".
    const auto checks = records::CheckLines(
        lines,
        records::ByTrainer({{"commandlab", named("commandlab")}, {"inputlab", named("inputlab")}}));
    ASSERT_EQ(checks.size(), lines.size());
    EXPECT_EQ(checks[0].said.texts, std::vector<std::string>{"inputlab"});
    EXPECT_EQ(checks[1].said.texts, std::vector<std::string>{"commandlab"});
    // The reason the one reader gives, whichever trainer's check it would have gone to.
    const char* why[] = {"written by lab2", "not an object", "member named twice",
                         "no text \"trainer\"", "nested too deep"};
    // The first two lines were taken by their checks, so the reasons start at the third: line
    // index 2 goes with why[0], index 6 with why[4].
    for (std::size_t i = 2; i < checks.size(); ++i) {
        EXPECT_FALSE(checks[i].holds);
        EXPECT_EQ(checks[i].Kind(), "kind-not-a-record");
        EXPECT_EQ(checks[i].Report(),
                  English(records::RecordPlace(lines[i], static_cast<int>(i) + 1)) +
                      ": not a record of commandlab or inputlab: " + why[i - 2]);
    }
    EXPECT_EQ(checks[4].Report(Language::Russian),
              "запись 5 (строка 5): не запись commandlab или inputlab: член объекта назван дважды");
}

// Records the check takes as written by a trainer "t": "good" holds, "edited" does not, and a
// line "{"student": S, "login": L, ...}" is a record of S made under L that holds.
RecordCheck CheckOfTestLine(const RecordLine& line, int index) {
    // "good" and "edited" are not JSON, so parsing fails and the plain text decides. The error
    // filled in here is dropped; the one from ReadHeader below goes into the report.
    Message error;
    const auto json = records::ParseJson(line.text, error);
    if (!json) {
        return Checked(line.text == "good", records::RecordPlace(line, index));
    }
    // JSON that is no record of ours, such as the arrays of the hostile files, ends here as "not a
    // record" with the reader's reason.
    const auto header = records::ReadHeader(*json, error);
    if (!header) {
        return records::NotARecord(records::RecordPlace(line, index), {"t"}, error);
    }
    // An end of "edited" marks a record whose replay ends otherwise: the replayed outcome is then
    // "other" and sameOutcome is false. Any other end is replayed as recorded.
    const bool holds = header->end != "edited";
    // A line whose header can be read must also carry the numbers "errors" and "rank"; TestRecord
    // writes both.
    const int errors = static_cast<int>(json->Find("errors")->number);
    return records::ReplayReport(
        records::RecordPlace(line, index), *header,
        {Outcome(header->end, errors), Outcome(holds ? header->end : "other", errors), holds,
         std::nullopt, true, errors, static_cast<int>(json->Find("rank")->number)},
        "1.0");
}

std::string TestRecord(const std::string& student, const std::string& login,
                       const std::string& started, const std::string& ended, const std::string& end,
                       int errors, int rank, const std::string& learnerId = "",
                       std::vector<records::Interruption> interruptions = {},
                       const std::string& mode = "") {
    // WriteHeader puts its members into the object already open, so BeginObject has to come before
    // it, and "errors" and "rank" can follow in the same object before it is closed.
    records::JsonWriter out;
    out.BeginObject();
    records::WriteHeader(out, {.trainer = "t",
                               .version = "1.0",
                               .student = student,
                               .started = started,
                               .ended = ended,
                               .end = end,
                               .login = login,
                               .learnerId = learnerId,
                               .interruptions = std::move(interruptions),
                               .mode = mode});
    out.Key("errors").Integer(errors).Key("rank").Integer(rank).EndObject();
    // The newline ends the record's line, so a test can join several results into one file.
    return out.Take() + "\n";
}

// Each test works in a new folder of its own and runs the whole check over files written there.
// Check() returns the exit status and both output streams, so a test can tell what is reported
// from what is complained of.
class CheckFilesTest : public ::testing::Test {
protected:
    // remove_all removes a symbolic link itself and not what it points to, and it takes the FIFOs
    // and subfolders of the tests too.
    void TearDown() override { fs::remove_all(folder); }

    // The stream is a temporary that closes at the end of the statement, so the text is on file
    // before the path is returned. Binary mode keeps line ends and control bytes as given.
    std::string File(const std::string& name, const std::string& text) const {
        std::ofstream(folder / name, std::ios::binary) << text;
        return (folder / name).string();
    }

    // The status, and what was printed on standard output and on standard error.
    std::tuple<int, std::string, std::string> Check(const std::vector<std::string>& paths,
                                                    const std::optional<std::string>& csv = {},
                                                    records::CheckSettings settings = {}) {
        // A test that names no language gets English, so the expected texts don't depend on the
        // locale of the machine.
        if (!settings.language) {
            settings.language = Language::English;
        }
        ::testing::internal::CaptureStdout();
        ::testing::internal::CaptureStderr();
        // The check is handed over as a function that makes one. CheckOfTestLine keeps no state
        // between lines, so each one made answers alike, whichever worker uses it.
        const int status = records::CheckRecordFiles(
            "trainer", paths, [] { return records::LineCheck(CheckOfTestLine); }, csv, settings);
        // Both captures must be ended before Check() runs again, since GoogleTest allows one
        // capture per stream at a time.
        std::string out = ::testing::internal::GetCapturedStdout();
        return {status, out, ::testing::internal::GetCapturedStderr()};
    }

    // The files belong to the user who runs the tests, so expected reports are built from that
    // name. A user id without an entry in the password database, as happens in containers, stands
    // as its number.
    const std::string me = [] {
        const passwd* account = getpwuid(getuid());
        return account != nullptr ? std::string(account->pw_name) : std::to_string(getuid());
    }();
    // mkdtemp writes the final name over the X's in place, so it needs a writable buffer and not a
    // literal. The new folder is open to its owner only.
    const fs::path folder = [] {
        std::string pattern = (fs::temp_directory_path() / "check-files-XXXXXX").string();
        return fs::path(mkdtemp(pattern.data()));
    }();
};

TEST_F(CheckFilesTest, EveryRecordOfEveryFileIsReportedUnderItsFileAndOwner) {
    const std::string one = File("one.jsonl", "good\n\ngood\n");
    const std::string two = File("two.jsonl", "good\n");
    const auto [status, out, err] = Check({one, two});
    EXPECT_EQ(status, 0);
    EXPECT_EQ(out, one + " (file of " + me + "):\n  record 1 (line 1)\n  record 2 (line 3)\n" +
                       two + " (file of " + me + "):\n  record 1 (line 1)\n3 records, 3 hold\n");
    // The same in Russian, where the locale is.
    const auto [inRussian, russian, russianErrors] =
        Check({two}, {}, {.language = Language::Russian});
    EXPECT_EQ(russian, two + " (файл учётной записи " + me +
                           "):\n  запись 1 (строка 1)\n1 запись, из них 1 сходится\n");
    EXPECT_EQ(err, "");
}

TEST_F(CheckFilesTest, OneRecordThatFailsOrAFileThatCannotBeReadFailsTheWhole) {
    const std::string good = File("good.jsonl", "good\n");
    const std::string mixed = File("mixed.jsonl", "good\nedited\n");
    EXPECT_EQ(std::get<0>(Check({good, mixed})), 1);

    const std::string missing = (folder / "missing.jsonl").string();
    const auto [status, out, err] = Check({good, missing});
    // The one record that was read holds and the summary says so; the file that could not be read
    // is named on standard error and still turns the status to 1.
    EXPECT_EQ(status, 1);
    EXPECT_EQ(out, good + " (file of " + me + "):\n  record 1 (line 1)\n1 record, 1 hold\n");
    EXPECT_EQ(err.rfind("trainer: ", 0), 0u) << err;
    EXPECT_NE(err.find("missing.jsonl"), std::string::npos) << err;
    // No records, nothing proven.
    EXPECT_EQ(std::get<0>(Check({File("empty.jsonl", "\n")})), 1);
}

TEST_F(CheckFilesTest, AFolderIsReadAsItsRecordFilesAndWhatIsNoRegularFileIsSkipped) {
    // b is written before a, yet a is expected first: a folder's files are taken in the order of
    // their names. The hidden file and the notes hold "edited", so reading either would add a
    // failing record to the two that hold.
    File("b.jsonl", "good\n");
    File("a.jsonl", "good\n");
    File(".hidden.jsonl", "edited\n");
    File("notes.txt", "edited\n");
    ASSERT_EQ(mkfifo((folder / "fifo.jsonl").c_str(), 0600), 0);
    fs::create_directory(folder / "sub.jsonl");
    // Following this link would count the record of a.jsonl a second time.
    fs::create_symlink(folder / "a.jsonl", folder / "link.jsonl");
    // A FIFO given by name must not hang the check either, and a link given by name is not
    // followed either.
    const std::string fifo = (folder / "fifo.jsonl").string();
    const std::string link = (folder / "link.jsonl").string();
    const auto [status, out, err] = Check({folder.string(), fifo, link});
    // Both records hold, so the status comes from the skipped entries alone.
    EXPECT_EQ(status, 1);
    const std::string prefix = folder.string() + "/";
    EXPECT_EQ(out, prefix + "a.jsonl (file of " + me + "):\n  record 1 (line 1)\n" + prefix +
                       "b.jsonl (file of " + me + "):\n  record 1 (line 1)\n2 records, 2 hold\n");
    // The folder's entries come first, in name order, then the two paths given by name, so the
    // FIFO and the link are each named twice. The hidden file and the notes are passed over
    // without a word.
    EXPECT_EQ(err, "trainer: " + prefix + "fifo.jsonl: not a regular file, skipped\n" +
                       "trainer: " + prefix + "link.jsonl: a symbolic link, skipped\n" +
                       "trainer: " + prefix + "sub.jsonl: not a regular file, skipped\n" +
                       "trainer: " + fifo + ": not a regular file, skipped\n" + "trainer: " + link +
                       ": a symbolic link, skipped\n");
}

TEST_F(CheckFilesTest, TextFromAFileReachesTheTerminalWithItsControlCharactersVisible) {
    // The sequences clear the screen, or move up a line and erase it, and so could wipe out a
    // verdict already printed. They come in by two ways, the file's name and the student's name
    // inside the record.
    const std::string name =
        File("evil\x1b[2J.jsonl", TestRecord("Пётр\x1b[1A\r\x1b[2K", "", "s", "e", "grade", 0, 1));
    const auto [status, out, err] = Check({name});
    // Newlines are left out of this test, as the report's own lines need them; escape and carriage
    // return have no place in it at all.
    EXPECT_EQ(out.find('\x1b'), std::string::npos) << out;
    EXPECT_EQ(out.find('\r'), std::string::npos) << out;
    EXPECT_NE(out.find("evil\\x1b[2J.jsonl"), std::string::npos) << out;
    EXPECT_NE(out.find("Пётр\\x1b[1A\\x0d\\x1b[2K, started s: holds"), std::string::npos) << out;
}

TEST_F(CheckFilesTest, TheOwnerStandsBesideTheAccountARecordNamesAndAMismatchOrNoneIsFlagged) {
    // The three records differ only in the login: the file's owner, another account, and none. All
    // three hold on replay, so the status of 1 comes from the accounts.
    const std::string path =
        File("t-a.jsonl", TestRecord("A", me, "s", "e", "grade", 0, 1) +
                              TestRecord("A", me + "x", "s", "e", "grade", 0, 1) +
                              TestRecord("A", "", "s", "e", "grade", 0, 1));
    const auto [status, out, err] = Check({path});
    EXPECT_EQ(status, 1);
    EXPECT_NE(
        out.find("record 1 (line 1), A, started s: holds: grade, 0 errors (file of " + me + ")\n"),
        std::string::npos)
        << out;
    EXPECT_NE(
        out.find(
            "record 2 (line 2), A, started s: holds: grade, 0 errors (ACCOUNTS DIFFER: made by " +
            me + "x, the file belongs to " + me + ")\n"),
        std::string::npos)
        << out;
    // A record without the account that made it cannot be matched to its file.
    EXPECT_NE(out.find("record 3 (line 3), A, started s: holds: grade, 0 errors (NO ACCOUNT: the "
                       "record names none, the file belongs to " +
                       me + ")\n"),
              std::string::npos)
        << out;
    EXPECT_NE(out.find("3 records, 3 hold; 1 in files of another account; 1 naming no account"),
              std::string::npos)
        << out;
    // Alone in its file, the record fails for the missing account itself and not for the mismatch
    // beside it above.
    const std::string unnamed = File("t-b.jsonl", TestRecord("A", "", "s", "e", "grade", 0, 1));
    EXPECT_EQ(std::get<0>(Check({unnamed})), 1) << "a record that names no account fails";
}

// Reads CSV as a spreadsheet does: quoted fields, doubled quotes, CRLF rows.
std::vector<std::vector<std::string>> ReadCsv(const std::string& text) {
    // Starts with one row of one empty field, so a character always has a field to go to. A comma
    // adds a field, a line end a row.
    std::vector<std::vector<std::string>> rows(1, std::vector<std::string>(1));
    bool quoted = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        // This test must come before the one for a single quote: "a""b" in quotes gives a"b, and
        // taking the first of the pair for the closing quote would end the field early. The second
        // quote is skipped.
        if (quoted && c == '"' && i + 1 < text.size() && text[i + 1] == '"') {
            rows.back().back() += '"';
            ++i;
        } else if (c == '"') {
            quoted = !quoted;
        } else if (!quoted && c == ',') {
            rows.back().emplace_back();
        } else if (!quoted && c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') {
            // Only CR and LF together, outside quotes, end a row; a lone carriage return stays in
            // its field, which the formula test below relies on. The new row starts with one empty
            // field.
            rows.emplace_back(1);
            ++i;
        } else {
            rows.back().back() += c;
        }
    }
    // The last line end has opened a row that nothing follows. The text must therefore end with
    // CRLF, or a real row would be dropped here.
    rows.pop_back(); // after the last row's line end
    return rows;
}

std::string ReadAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {(std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>()};
}

TEST_F(CheckFilesTest, TheClassTableHasARowPerAccountStudentAndTrainerAndReadsBackFromItsCsv) {
    // Иванов's exam row adds up over both files: 2, 0 and 10 errors make 12, and 10:00 and 15:30
    // make 0:25:30. For Петров, 30:05 less breaks of 10 and 1 minutes is 19:05, and the minute of
    // the edited attempt brings it to 0:20:05. The second break is given in another time zone,
    // which must not matter to its length.
    const std::string one =
        File("one.jsonl",
             TestRecord("Иванов, \"И.\"", me, "2025-03-14T09:00:00+03:00",
                        "2025-03-14T09:10:00+03:00", "verdict", 2, 998) +
                 // Practice stands beside the exam, never for it.
                 TestRecord("Иванов, \"И.\"", me, "2025-03-14T13:00:00+03:00",
                            "2025-03-14T13:10:00+03:00", "verdict", 0, 1000, "", {},
                            records::kPracticeMode) +
                 // Taken back twice: the breaks are no time spent.
                 TestRecord("Петров", me, "2025-03-14T10:00:00+03:00", "2025-03-14T10:30:05+03:00",
                            "abandoned", 1, 0, "",
                            {{"2025-03-14T10:05:00+03:00", "2025-03-14T10:15:00+03:00", 12},
                             {"2025-03-14T07:20:00+00:00", "2025-03-14T07:21:00+00:00", 30}}) +
                 // Edited afterwards: the last attempt, which does not hold.
                 TestRecord("Петров", me, "2025-03-14T10:40:00+03:00", "2025-03-14T10:41:00+03:00",
                            "edited", 0, 1000));
    // These attempts are given in UTC: 06:30 is 09:30 at +03:00, later than the 09:00 attempt of
    // the first file. Comparing the stamps as text would put it first and make the wrong attempt
    // the last.
    const std::string two = File(
        "two.jsonl", TestRecord("Иванов, \"И.\"", me, "2025-03-14T06:20:00Z",
                                "2025-03-14T06:21:00+00:00", "edited", 0, 1000) +
                         TestRecord("Иванов, \"И.\"", me, "2025-03-14T06:30:00+00:00",
                                    "2025-03-14T06:45:30+00:00", "error-limit", 10, 100) +
                         TestRecord("=HYPERLINK(\"x\")", me, "s", "e", "verdict", 0, 1000) +
                         // One learner of a learning-management system, who typed the
                         // name two ways, and another who gave Петров's name.
                         TestRecord("Сидоров", "", "2025-03-14T11:00:00+03:00",
                                    "2025-03-14T11:01:00+03:00", "verdict", 1, 999, "s-1042") +
                         TestRecord("Sidorov", "", "2025-03-14T12:00:00+03:00",
                                    "2025-03-14T12:02:00+03:00", "error-limit", 10, 100, "s-1042") +
                         TestRecord("Петров", "", "2025-03-14T12:00:00+03:00",
                                    "2025-03-14T12:02:00+03:00", "verdict", 0, 1000, "s-2000"));
    const std::string csv = (folder / "class.csv").string();
    const auto [status, out, err] = Check({one, two}, csv);
    // The edited records and the name under two accounts each stand against a status of 0; the
    // table is written all the same.
    EXPECT_EQ(status, 1) << out;
    // The accounts are listed in sorted order, and the runner's name may fall on either side of
    // "s-2000", so the expected order is worked out here.
    EXPECT_NE(out.find("\nNAME UNDER SEVERAL ACCOUNTS: Петров: " +
                       std::string(me < "s-2000" ? me + ", s-2000" : "s-2000, " + me) + "\n"),
              std::string::npos)
        << out;
    EXPECT_NE(out.find("; 1 name under several accounts\n"), std::string::npos) << out;
    const std::string text = ReadAll(csv);
    ASSERT_EQ(text.rfind("\xEF\xBB\xBF", 0), 0u) << "UTF-8 with its byte order mark";
    EXPECT_EQ(text.substr(text.size() - 2), "\r\n") << "the last row ends as every row does";
    // The byte order mark takes three bytes; left in place, it would become part of the first
    // heading.
    const auto rows = ReadCsv(text.substr(3));
    // The account at the front and the mode at the end are the same for whole groups of rows and
    // are added by the loops below. The learner s-1042 gets a row for each spelling of the name,
    // as a row is one account with one name. The first row's times, "s" and "e", are no time
    // stamps and give 0:00:00.
    std::vector<std::vector<std::string>> expected = {
        {"'=HYPERLINK(\"x\")", "t", "1", "итог, 0 ошибок", "итог, 0 ошибок", "0", "0:00:00", "0",
         "да", "нет"},
        // The edited record (the best by what it says) does not count as the best, and the
        // attempt started last is the last whatever the order of the files; the time stamp
        // that is no time stamp of ours adds no time.
        {"Иванов, \"И.\"", "t", "3", "итог, 2 ошибки", "предел ошибок, 10 ошибок", "12", "0:25:30",
         "0", "нет", "нет"},
        // The last attempt does not hold: its outcome is not taken for one.
        {"Петров", "t", "2", "прервана, 1 ошибка", "не сходится", "1", "0:20:05", "2", "нет", "да"},
    };
    for (auto& row : expected) {
        row.insert(row.begin(), me);
    }
    expected.push_back({"s-1042", "Sidorov", "t", "1", "предел ошибок, 10 ошибок",
                        "предел ошибок, 10 ошибок", "10", "0:02:00", "0", "да", "нет"});
    expected.push_back({"s-1042", "Сидоров", "t", "1", "итог, 1 ошибка", "итог, 1 ошибка", "1",
                        "0:01:00", "0", "да", "нет"});
    expected.push_back({"s-2000", "Петров", "t", "1", "итог, 0 ошибок", "итог, 0 ошибок", "0",
                        "0:02:00", "0", "да", "да"});
    for (auto& row : expected) {
        row.push_back("экзамен");
    }
    // Where the runner's account falls among "s-1042" and "s-2000" is known only at run time, so
    // the expected rows are sorted and not written in order.
    std::sort(expected.begin(), expected.end());
    // The account is already in front, so index 1 is the student.
    const auto exam = std::find_if(expected.begin(), expected.end(),
                                   [](const auto& row) { return row[1] == "Иванов, \"И.\""; });
    // Practice is put in after the sort because it follows the exam row of the same student. A
    // plain sort would turn them round, as its "1" attempt comes before the exam's "3".
    expected.insert(exam + 1, {me, "Иванов, \"И.\"", "t", "1", "итог, 0 ошибок", "итог, 0 ошибок",
                               "0", "0:10:00", "0", "да", "нет", "тренировка"});
    // The headings go in last; sorted with the rest, they would not stay on top.
    expected.insert(expected.begin(),
                    {"Учётная запись", "Студент", "Тренажёр", "Попыток", "Лучший исход",
                     "Последний исход", "Ошибок", "Время", "Продолжена после перерыва",
                     "Все записи сходятся", "Имя под несколькими учётными записями", "Режим"});
    EXPECT_EQ(rows, expected);
}

TEST(ClassCsvTest, EveryCharacterThatStartsAFormulaIsTakenAsText) {
    // Tab and carriage return are in the list too, since a formula can follow them. The failure
    // message prints the character's code, as these two can't be seen.
    for (const char start : {'=', '+', '-', '@', '\t', '\r'}) {
        records::ClassRow row;
        row.account = std::string(1, start) + "cmd|' /C calc'!A0";
        row.student = std::string(1, start) + "1+1";
        row.trainer = "t";
        const auto rows = ReadCsv(records::ClassCsv({row}).substr(3));
        ASSERT_EQ(rows.size(), 2u) << int(start);
        // One apostrophe goes in front and the rest stays as it was, in the account as well as in
        // the student's name.
        EXPECT_EQ(rows[1][0], "'" + row.account) << int(start);
        EXPECT_EQ(rows[1][1], "'" + row.student) << int(start);
    }
    // An ordinary name gets no apostrophe, so names in the table still match those in the records.
    records::ClassRow plain;
    plain.student = "Иванов";
    EXPECT_EQ(ReadCsv(records::ClassCsv({plain}).substr(3))[1][1], "Иванов");
}

TEST_F(CheckFilesTest, TheTableIsSavedByRenamingAndNeverThroughWhatAStudentPlanted) {
    const std::string record = File("a.jsonl", TestRecord("A", me, "s", "e", "grade", 0, 1));
    const std::string instructors = File("bashrc", "the instructor's own\n");
    // A link where the table goes is refused, and what it points to is kept.
    const std::string linked = (folder / "linked.csv").string();
    fs::create_symlink(instructors, linked);
    const auto [refused, out, err] = Check({record}, linked);
    // The record holds and its account matches, so the status of 1 comes from the table that was
    // not saved.
    EXPECT_EQ(refused, 1);
    EXPECT_EQ(err, "trainer: " + linked + ": a symbolic link, the table is not saved there\n");
    EXPECT_EQ(ReadAll(instructors), "the instructor's own\n");
    // The link itself must stay as well: renaming a new file over it would spare the target but
    // replace the link.
    EXPECT_TRUE(fs::is_symlink(linked));
    // A file already there, which another name shares, is replaced, not written into.
    const std::string planted = File("class.csv", "");
    // Both names now lead to one file. Writing into class.csv would show under the other name too;
    // a new file renamed over class.csv leaves the other name with the old, empty one.
    fs::create_hard_link(planted, folder / "student's.csv");
    EXPECT_EQ(std::get<0>(Check({record}, planted)), 0);
    EXPECT_EQ(ReadAll((folder / "student's.csv").string()), "");
    EXPECT_NE(ReadAll(planted).find("Учётная запись"), std::string::npos);
    // The word struct is needed because the function stat hides the type of the same name.
    struct stat status {};
    ASSERT_EQ(stat(planted.c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 0777, 0600u) << "the class's results are the instructor's";
    // The finished table has no dot in front of its name and is not counted; a leftover starting
    // with ".class.csv" is.
    std::size_t left = 0;
    for (const auto& entry : fs::directory_iterator(folder)) {
        left += entry.path().filename().string().rfind(".class.csv", 0) == 0 ? 1 : 0;
    }
    EXPECT_EQ(left, 0u) << "no temporary file is left behind";
}

TEST_F(CheckFilesTest, AFileFarLargerThanAnyResultsFileIsRefusedUnread) {
    // Sparse: no disk, but at memory speed hours to read.
    const std::string sparse = File("sparse.jsonl", "");
    // 1LL << 40 is 1099511627776, the size named in the message below; the LL matters, as shifting
    // a 32-bit int that far is undefined.
    ASSERT_EQ(truncate(sparse.c_str(), 1LL << 40), 0);
    const auto start = std::chrono::steady_clock::now();
    const auto [status, out, err] = Check({sparse});
    EXPECT_EQ(status, 1);
    // Ten seconds is far more than looking at the size takes and far less than reading the file
    // would.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(10));
    EXPECT_EQ(err, "trainer: " + sparse +
                       ": 1099511627776 bytes, far more than any results file holds (67108864), "
                       "skipped\n");
    const std::string small = File("small.jsonl", "good\ngood\n");
    // The file has exactly 10 bytes, twice "good" and a newline: a limit of 10 lets it in and 9
    // does not, so the limit itself is still allowed.
    EXPECT_EQ(std::get<0>(Check({small}, {}, {.maxFileBytes = 10})), 0);
    EXPECT_EQ(std::get<0>(Check({small}, {}, {.maxFileBytes = 9})), 1);
}

TEST_F(CheckFilesTest, TheTimeForOneFileIsBounded) {
    // With no time at all, the first piece read is the last, and nothing of it is replayed.
    std::string text;
    while (text.size() < (1 << 20)) {
        text += "good\n";
    }
    const std::string slow = File("slow.jsonl", text);
    const std::string next = File("next.jsonl", "good\n");
    const auto [status, out, err] = Check({slow}, {}, {.fileSeconds = std::chrono::seconds(0)});
    EXPECT_EQ(status, 1);
    // The message is compared only as far as "line ", because the number after it depends on how
    // much was read in the first piece. rfind with position 0 asks whether the text starts so.
    EXPECT_EQ(err.rfind("trainer: " + slow +
                            ": not read to the end: stopped after 0 seconds, at "
                            "line ",
                        0),
              0u)
        << err;
    // Records read before the time ran out are not dropped: each is reported as not checked, which
    // keeps a partly read file from looking like a short one that holds.
    EXPECT_NE(out.find("  record 1 (line 1): not checked: the 0 seconds for its file ran out\n"),
              std::string::npos)
        << out.substr(0, 400);
    EXPECT_EQ(std::get<0>(Check({next})), 0) << "the limit is the file's own";
}

// A run with one worker is the measure for a run with seven: status, both streams and the table
// must be the same to the byte.
TEST_F(CheckFilesTest, RecordsReplayedOnManyWorkersAreReportedInTheOrderRead) {
    std::vector<std::string> paths;
    for (int i = 0; i < 300; ++i) {
        std::string text;
        // The files have 1 to 5 records in turn, so the workers get uneven loads. Sixty rounds of
        // 1 + 2 + 3 + 4 + 5 make the 900 records expected at the end.
        for (int j = 0; j <= i % 5; ++j) {
            // The remainder spreads failing records over files and positions, beginning with the
            // first record of file 0, so a result put in the wrong place shows.
            text += TestRecord("S" + std::to_string(i), me, "s", "e",
                               (i * 7 + j) % 11 == 0 ? "edited" : "grade", j, 1);
        }
        paths.push_back(File("f" + std::to_string(1000 + i) + ".jsonl", text));
    }
    const auto one = Check(paths, (folder / "one.csv").string(), {.workers = 1});
    const auto many = Check(paths, (folder / "many.csv").string(), {.workers = 7});
    EXPECT_EQ(std::get<0>(many), std::get<0>(one));
    EXPECT_EQ(std::get<1>(many), std::get<1>(one));
    EXPECT_EQ(std::get<2>(many), std::get<2>(one));
    EXPECT_EQ(ReadAll((folder / "many.csv").string()), ReadAll((folder / "one.csv").string()));
    // Two equal runs could both have lost the same records; the count rules that out.
    EXPECT_NE(std::get<1>(one).find("900 records, "), std::string::npos);
}

// "[0,0,...,0]" of `bytes` bytes and its newline.
std::string ZeroArray(std::size_t bytes) {
    std::string text = "[0";
    // Each turn adds two bytes and leaves one for the bracket. For 6 bytes it stops at "[0,0",
    // giving a line of 5, so an even limit is missed by one byte and never passed.
    while (text.size() + 3 <= bytes) {
        text += ",0";
    }
    return text + "]\n";
}

#ifdef __SANITIZE_ADDRESS__
// A sanitized build runs some six times slower, and its allocator keeps freed memory aside.
constexpr double kSecondsBound = 60;
// Memory kept aside by the allocator still counts as resident, so the peak would say nothing about
// the check here.
constexpr bool kMemoryMeasured = false;
#else
constexpr double kSecondsBound = 10;
constexpr bool kMemoryMeasured = true;
#endif

// Adds time in user code and in the kernel, since reading large files is partly the kernel's work.
// Dividing by 1e6 turns the microseconds into a fraction of a second.
double ProcessorSeconds(const rusage& usage) {
    const auto seconds = [](const timeval& t) { return t.tv_sec + t.tv_usec / 1e6; };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

// Files a student could hand in to stall or exhaust the check: each is checked in time that
// grows with its size, and its memory stays near that of one record line.
TEST_F(CheckFilesTest, HostileFilesAreCheckedInBoundedTimeAndMemory) {
    // An object of members "0" to "N" of at most `bytes` bytes.
    auto members = [](std::size_t bytes) {
        std::string text = "{\"trainer\":\"t\"";
        // A member takes at most 11 bytes with a number of six digits, so the 16 spare bytes leave
        // room for it and the closing brace. The names all differ, so a search for doubles must go
        // through all of them; comparing each with all before it would take some five billion
        // steps for 100,000 members.
        for (int i = 0; text.size() + 16 < bytes; ++i) {
            text += ",\"" + std::to_string(i) + "\":0";
        }
        return text + "}\n";
    };
    // The cases fall on both sides of the line limit of 1048576 bytes: the first and the fourth
    // just fit and are parsed in full, while those of 1800000 bytes and 40 MB must be passed over
    // without being kept.
    const struct {
        const char* name;
        std::string text;
        int repeat;
    } cases[] = {
        {"an object of as many members as a line holds, 100 k", members(records::kMaxLineBytes), 1},
        {"an object of 160 k members, longer than a record", members(1800000), 1},
        {"one line of 40 MB", "[" + std::string(40 << 20, '1') + "]\n", 1},
        {"the most values a line may hold, 8 times", ZeroArray(records::kMaxLineBytes), 8},
        {"nesting 100 k deep", std::string(100000, '[') + "\n", 1},
        {"a million short lines", "x\n", 1000000},
    };
    // The trace puts the case's name into any failure inside the loop, where the line number alone
    // would not tell the cases apart.
    for (const auto& [name, text, repeat] : cases) {
        SCOPED_TRACE(name);
        {
            // The inner block closes the file, and so flushes it, before the check opens it.
            // Repeating the text while writing spares holding the whole file in memory.
            std::ofstream out(folder / "hostile.jsonl", std::ios::binary);
            for (int i = 0; i < repeat; ++i) {
                out << text;
            }
        }
        // Taken after the file is written, so the cost of making it stays out of the difference.
        rusage before{};
        getrusage(RUSAGE_SELF, &before);
        const auto [status, out, err] = Check({(folder / "hostile.jsonl").string()});
        rusage after{};
        getrusage(RUSAGE_SELF, &after);
        // No case holds a record that can be replayed, so each must fail and still come to an end.
        EXPECT_EQ(status, 1);
        // Processor time, every worker's: a busy machine stretches the wall clock, not this.
        EXPECT_LT(ProcessorSeconds(after) - ProcessorSeconds(before), kSecondsBound);
        // The largest resident size, in KB, may grow by a few lines' worth, not by the file.
        // The most values a line holds take some 60 MB; the file's size must not count.
        if (kMemoryMeasured) {
            // ru_maxrss is the highest size the process has had so far and never falls, so the
            // difference is growth beyond all earlier peaks. The bound is 100 MB, counted in KB.
            EXPECT_LT(after.ru_maxrss - before.ru_maxrss, 100 * 1024) << "KB more at the peak";
        }
    }
}

} // namespace
