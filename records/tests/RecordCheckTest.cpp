// The check's shared parts: the fingerprint kept of what the student saw, the report line
// of a replayed record, the summary, and `--check` over files as both programs run it.
#include "records/RecordCheck.h"

#include "records/CheckFiles.h"
#include "records/Digest.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>

namespace {

namespace fs = std::filesystem;
using records::RecordCheck;
using records::RecordLine;

TEST(DigestTest, IsThe32BitFnv1aInEightHexDigits) {
    EXPECT_EQ(records::Digest(""), "811c9dc5");
    EXPECT_EQ(records::Digest("a"), "e40c292c");
    EXPECT_EQ(records::Digest("foobar"), "bf9cf968");
    // Every byte counts, the high ones too.
    EXPECT_NE(records::Digest(std::string(4000, '\0')), records::Digest(std::string(3999, '\0')));
    EXPECT_NE(records::Digest("\xb0\x07"), records::Digest("\xb1\x07"));
}

records::AttemptHeader Header(const std::string& version) {
    return {.trainer = "inputlab",
            .version = version,
            .student = "Иванов И.",
            .started = "2025-03-14T09:26:53+03:00",
            .ended = "2025-03-14T09:40:00+03:00",
            .end = "grade"};
}

TEST(RecordCheckTest, AReplayThatEndsAsRecordedHolds) {
    const RecordCheck check = records::ReplayReport("record 1 (line 2)", Header("1.0"),
                                                    {.recorded = "grade ОТЛИЧНО",
                                                     .replayed = "grade ОТЛИЧНО",
                                                     .sameOutcome = true,
                                                     .parted = ""},
                                                    "1.0");
    EXPECT_TRUE(check.holds);
    EXPECT_EQ(
        check.report,
        "record 1 (line 2), Иванов И., started 2025-03-14T09:26:53+03:00: holds: grade ОТЛИЧНО");
}

TEST(RecordCheckTest, AReplayThatPartsOrEndsOtherwiseDoesNotHoldAndSaysWhere) {
    const std::string who = "record 3 (line 7), Иванов И., started 2025-03-14T09:26:53+03:00";
    const struct {
        records::ReplayComparison comparison;
        const char* version;
        std::string report;
    } cases[] = {
        {{"verdict, 0 errors", "verdict, 1 error", false, ""},
         "1.0",
         who + ": DOES NOT HOLD: recorded verdict, 0 errors, replayed verdict, 1 error"},
        {{"verdict, 1 error", "verdict, 1 error", true, "at key 5 of 9"},
         "1.0",
         who + ": DOES NOT HOLD: recorded verdict, 1 error, replayed verdict, 1 error; the replay "
               "parts from the record at key 5 of 9"},
        {{"grade", "abandoned", false, "at action 2 of 3"},
         "2.0",
         who + ": DOES NOT HOLD: recorded grade, replayed abandoned; the replay parts from the "
               "record at action 2 of 3 (recorded by version 1.0)"},
    };
    for (const auto& [comparison, version, report] : cases) {
        const RecordCheck check =
            records::ReplayReport("record 3 (line 7)", Header("1.0"), comparison, version);
        EXPECT_FALSE(check.holds);
        EXPECT_EQ(check.report, report);
    }
}

TEST(RecordCheckTest, LinesAreCheckedInOrderAndCountedInTheSummary) {
    const std::vector<RecordLine> lines = {{1, "a"}, {4, "b"}, {5, "a"}};
    const auto checks = records::CheckLines(lines, [](const RecordLine& line, int index) {
        return RecordCheck{line.text == "a", records::RecordPlace(line, index)};
    });
    ASSERT_EQ(checks.size(), 3u);
    EXPECT_EQ(checks[1].report, "record 2 (line 4)");
    EXPECT_EQ(records::CheckSummary(checks), "3 records, 2 hold");
    EXPECT_FALSE(records::AllHold(checks));
    EXPECT_TRUE(records::AllHold({checks[0], checks[2]}));
    // No record at all is no proof of anything.
    EXPECT_FALSE(records::AllHold({}));
    EXPECT_EQ(records::CheckSummary({}), "0 records, 0 hold");
}

TEST(RecordCheckTest, EachLineGoesToTheCheckOfTheTrainerThatWroteIt) {
    const auto named = [](const char* name) {
        return [name](const RecordLine& line, int index) {
            return RecordCheck{true, records::RecordPlace(line, index) + " " + name};
        };
    };
    const std::vector<RecordLine> lines = {
        {1, R"({"trainer":"inputlab","errors":1})"},
        {2, R"({"trainer":"commandlab"})"},
        {3, R"({"trainer":"lab2"})"},
        {4, R"(["trainer","inputlab"])"},
        {5, "not JSON"},
    };
    const auto checks = records::CheckLinesByTrainer(
        lines, {{"commandlab", named("commandlab")}, {"inputlab", named("inputlab")}});
    ASSERT_EQ(checks.size(), 5u);
    EXPECT_EQ(checks[0].report, "record 1 (line 1) inputlab");
    EXPECT_EQ(checks[1].report, "record 2 (line 2) commandlab");
    for (std::size_t i = 2; i < checks.size(); ++i) {
        EXPECT_FALSE(checks[i].holds);
        EXPECT_EQ(checks[i].report, records::RecordPlace(lines[i], static_cast<int>(i) + 1) +
                                        ": not a record of commandlab or inputlab");
    }
}

class CheckFilesTest : public ::testing::Test {
protected:
    void TearDown() override { fs::remove_all(folder); }

    std::string file(const std::string& name, const std::string& text) const {
        std::ofstream(folder / name) << text;
        return (folder / name).string();
    }

    // The status, and what was printed on standard output and on standard error.
    std::tuple<int, std::string, std::string> check(const std::vector<std::string>& files) {
        ::testing::internal::CaptureStdout();
        ::testing::internal::CaptureStderr();
        const int status = records::CheckRecordFiles("trainer", files, [](const auto& lines) {
            return records::CheckLines(lines, [](const RecordLine& line, int index) {
                return RecordCheck{line.text == "good", records::RecordPlace(line, index)};
            });
        });
        std::string out = ::testing::internal::GetCapturedStdout();
        return {status, out, ::testing::internal::GetCapturedStderr()};
    }

    const fs::path folder = [] {
        std::string pattern = (fs::temp_directory_path() / "check-files-XXXXXX").string();
        return fs::path(mkdtemp(pattern.data()));
    }();
};

TEST_F(CheckFilesTest, EveryRecordOfEveryFileIsReportedUnderItsFile) {
    const std::string one = file("one.jsonl", "good\n\ngood\n");
    const std::string two = file("two.jsonl", "good\n");
    const auto [status, out, err] = check({one, two});
    EXPECT_EQ(status, 0);
    EXPECT_EQ(out, one + ":\n  record 1 (line 1)\n  record 2 (line 3)\n" + two +
                       ":\n  record 1 (line 1)\n3 records, 3 hold\n");
    EXPECT_EQ(err, "");
}

TEST_F(CheckFilesTest, OneRecordThatFailsOrAFileThatCannotBeReadFailsTheWhole) {
    const std::string good = file("good.jsonl", "good\n");
    const std::string mixed = file("mixed.jsonl", "good\nedited\n");
    EXPECT_EQ(std::get<0>(check({good, mixed})), 1);

    const std::string missing = (folder / "missing.jsonl").string();
    const auto [status, out, err] = check({good, missing});
    EXPECT_EQ(status, 1);
    EXPECT_EQ(out, good + ":\n  record 1 (line 1)\n1 records, 1 hold\n");
    EXPECT_EQ(err.rfind("trainer: ", 0), 0u) << err;
    EXPECT_NE(err.find("missing.jsonl"), std::string::npos) << err;
    // No records, nothing proven.
    EXPECT_EQ(std::get<0>(check({file("empty.jsonl", "\n")})), 1);
}

} // namespace
