// The header every record carries: written and read back whole, the learner a
// learning-management system names only when there is one, and a header that is not
// texts refused.
#include "records/AttemptHeader.h"

#include "records/CheckWords.h"

#include <cstdlib>
#include <ctime>
#include <gtest/gtest.h>

namespace {

using records::AttemptHeader;

// The header the tests start from, without a learner, interruptions or a mode; a test adds what it
// is about.
AttemptHeader Header() {
    return {.trainer = "commandlab",
            .version = "1.0.2.2",
            .student = "Иванов И.",
            .started = "2025-03-14T09:26:53+03:00",
            .ended = "2025-03-14T09:40:00+03:00",
            .end = "verdict"};
}

// WriteHeader adds fields to an object that is already open, so the braces come from here.
std::string LineOf(const AttemptHeader& header) {
    records::JsonWriter writer;
    writer.BeginObject();
    records::WriteHeader(writer, header);
    writer.EndObject();
    return writer.Take();
}

// A line that is not JSON and a header that is refused both end as an empty result; error holds
// the reason of whichever step failed.
std::optional<AttemptHeader> ReadBack(const std::string& line, records::Message& error) {
    const auto json = records::ParseJson(line, error);
    return json ? records::ReadHeader(*json, error) : std::nullopt;
}

void ExpectSame(const AttemptHeader& read, const AttemptHeader& written) {
    EXPECT_EQ(read.trainer, written.trainer);
    EXPECT_EQ(read.version, written.version);
    EXPECT_EQ(read.student, written.student);
    EXPECT_EQ(read.started, written.started);
    EXPECT_EQ(read.ended, written.ended);
    EXPECT_EQ(read.end, written.end);
    EXPECT_EQ(read.learnerId, written.learnerId);
    EXPECT_EQ(read.learnerName, written.learnerName);
    EXPECT_EQ(read.mode, written.mode);
    // A differing count ends this helper at once; the loop would otherwise index past the end of
    // the shorter list. It returns only from the helper, and the calling test goes on.
    ASSERT_EQ(read.interruptions.size(), written.interruptions.size());
    for (std::size_t i = 0; i < read.interruptions.size(); ++i) {
        EXPECT_EQ(read.interruptions[i].stopped, written.interruptions[i].stopped);
        EXPECT_EQ(read.interruptions[i].resumed, written.interruptions[i].resumed);
        EXPECT_EQ(read.interruptions[i].inputs, written.interruptions[i].inputs);
    }
}

TEST(AttemptHeaderTest, OutsideALearningSystemTheRecordNamesNoLearner) {
    const std::string line = LineOf(Header());
    // The whole line is compared, so the order of the fields, "format":2 at the front and the
    // absence of learner, interruptions and mode are all fixed by this test.
    EXPECT_EQ(line,
              "{\"format\":2,\"trainer\":\"commandlab\",\"version\":\"1.0.2.2\",\"student\":"
              "\"Иванов И.\","
              "\"started\":\"2025-03-14T09:26:53+03:00\",\"ended\":\"2025-03-14T09:40:00+03:00\","
              "\"end\":\"verdict\"}");
    records::Message error;
    const auto read = ReadBack(line, error);
    // ASSERT leaves the test before an empty optional would be dereferenced below.
    ASSERT_TRUE(read) << error;
    ExpectSame(*read, Header());
}

TEST(AttemptHeaderTest, TheLearnerOfALearningSystemIsReadBack) {
    AttemptHeader header = Header();
    header.learnerId = "u-2731";
    header.learnerName = "Петрова, Анна";
    const std::string line = LineOf(header);
    EXPECT_NE(line.find("\"learnerId\":\"u-2731\",\"learnerName\":\"Петрова, Анна\""),
              std::string::npos)
        << line;
    records::Message error;
    const auto read = ReadBack(line, error);
    ASSERT_TRUE(read) << error;
    ExpectSame(*read, header);
}

TEST(AttemptHeaderTest, EachInterruptionIsReadBackInOrder) {
    AttemptHeader header = Header();
    // The second stop comes five minutes after the first resumption with the count still at 57: an
    // attempt may stop again with no input in between, so equal counts must be accepted.
    header.interruptions = {{"2025-03-14T09:30:00+03:00", "2025-03-14T10:05:00+03:00", 57},
                            {"2025-03-14T10:10:00+03:00", "2025-03-15T08:00:00+03:00", 57},
                            {"2025-03-15T08:01:00+03:00", "2025-03-15T08:02:00+03:00", 112}};
    const std::string line = LineOf(header);
    EXPECT_NE(line.find(R"("interruptions":[{"stopped":"2025-03-14T09:30:00+03:00","resumed":)"
                        R"("2025-03-14T10:05:00+03:00","inputs":57},)"),
              std::string::npos)
        << line;
    records::Message error;
    const auto read = ReadBack(line, error);
    ASSERT_TRUE(read) << error;
    ExpectSame(*read, header);
}

TEST(AttemptHeaderTest, ResumingCountsTheStopFromTheLastRecordedMoment) {
    AttemptHeader header = Header();
    // The header's end, 09:40, becomes the moment of the stop, and the 0 is the time of resuming.
    // That one is compared with LocalTimeStamp(0), so the test holds in any time zone.
    records::MarkResumed(header, 40, 0);
    ASSERT_EQ(header.interruptions.size(), 1u);
    EXPECT_EQ(header.interruptions[0].stopped, "2025-03-14T09:40:00+03:00");
    EXPECT_EQ(header.interruptions[0].resumed, records::LocalTimeStamp(0));
    EXPECT_EQ(header.interruptions[0].inputs, 40);
}

// Local time with its offset from UTC, east and west, whole hours and half ones.
TEST(AttemptHeaderTest, TimeStampsAreLocalTimeWithTheirOffset) {
    const char* const saved = std::getenv("TZ");
    // The value is copied because setenv may overwrite the text getenv points to; afterwards saved
    // only tells whether TZ was set at all.
    const std::string zone = saved ? saved : "";
    // In a POSIX TZ the sign is reversed: "<+0530>-5:30" lies east of UTC, so 06:26:53 becomes
    // 11:56:53 with +05:30. At twelve hours west the same moment falls on the day before.
    const struct {
        const char* zone;
        std::time_t when;
        const char* stamp;
    } cases[] = {
        {"UTC", 1710397613, "2024-03-14T06:26:53+00:00"},
        {"<+0530>-5:30", 1710397613, "2024-03-14T11:56:53+05:30"},
        {"<-0330>3:30", 1710397613, "2024-03-14T02:56:53-03:30"},
        {"<-12>12", 1710397613, "2024-03-13T18:26:53-12:00"},
        {"<+14>-14", 1710397613, "2024-03-14T20:26:53+14:00"},
        {"UTC", 0, "1970-01-01T00:00:00+00:00"},
        {"UTC", -62135596800, "0001-01-01T00:00:00+00:00"},
    };
    for (const auto& c : cases) {
        setenv("TZ", c.zone, 1);
        tzset();
        EXPECT_EQ(records::LocalTimeStamp(c.when), c.stamp) << c.zone;
    }
    // TZ belongs to the whole process, so later tests would run in the last zone if it were not
    // put back.
    saved ? setenv("TZ", zone.c_str(), 1) : unsetenv("TZ");
    tzset();
}

TEST(AttemptHeaderTest, InterruptionsThatAreNoListOfStopsAreRefused) {
    const std::string start =
        R"({"trainer":"commandlab","version":"1","student":"","started":"","ended":"","end":"verdict","interruptions":)";
    // Each entry breaks one rule: a list, all three fields, a count of at least 0, texts for the
    // times, counts that do not fall (9 then 8), and objects as entries.
    const char* bad[] = {
        R"({})",
        R"([{"stopped":"a","resumed":"b"}])",
        R"([{"stopped":"a","resumed":"b","inputs":-1}])",
        R"([{"stopped":1,"resumed":"b","inputs":1}])",
        R"([{"stopped":"a","resumed":"b","inputs":9},{"stopped":"a","resumed":"b","inputs":8}])",
        R"(["a"])",
    };
    for (const char* list : bad) {
        records::Message error;
        EXPECT_FALSE(ReadBack(start + list + "}", error)) << list;
        EXPECT_EQ(records::Words(error, records::Language::English), "no list of interruptions")
            << list;
    }
}

TEST(AttemptHeaderTest, ALearnerThatIsNoTextIsRefused) {
    struct Case {
        const char* line;
        const char* error;
    };
    // Leaving a learner field out is allowed, but one that is there must be text, and null is not.
    // The last line shows that "ended" cannot be left out.
    const Case cases[] = {
        {R"({"trainer":"commandlab","version":"1","student":"","started":"","ended":"","end":"verdict","learnerId":7})",
         "no text \"learnerId\""},
        {R"({"trainer":"commandlab","version":"1","student":"","started":"","ended":"","end":"verdict","learnerName":null})",
         "no text \"learnerName\""},
        {R"({"trainer":"commandlab","version":"1","student":"","started":"","end":"verdict"})",
         "no text \"ended\""},
    };
    for (const Case& c : cases) {
        records::Message error;
        EXPECT_FALSE(ReadBack(c.line, error)) << c.line;
        EXPECT_EQ(records::Words(error, records::Language::English), c.error) << c.line;
    }
}

// A practice attempt says so; an exam attempt writes no mode, and a record with none (every
// record before the mode came) or with "exam" is of the exam. Any other mode is refused, since
// the mode decides how the record is replayed.
TEST(AttemptHeaderTest, TheModeIsPracticeOrTheExam) {
    AttemptHeader practice = Header();
    practice.mode = records::kPracticeMode;
    const std::string line = LineOf(practice);
    EXPECT_NE(line.find("\"end\":\"verdict\",\"mode\":\"practice\"}"), std::string::npos) << line;
    EXPECT_EQ(LineOf(Header()).find("mode"), std::string::npos);
    struct Case {
        std::string line;
        bool read;
        bool practice;
    };
    // No "format" stands here, and the line closed right after this start must still be read as an
    // exam.
    const std::string head =
        R"({"trainer":"commandlab","version":"1","student":"","started":"","ended":"","end":"verdict")";
    const Case cases[] = {
        {line, true, true},
        {head + "}", true, false},
        {head + R"(,"mode":"exam"})", true, false},
        {head + R"(,"mode":"Practice"})", false, false},
        {head + R"(,"mode":""})", false, false},
        {head + R"(,"mode":1})", false, false},
    };
    for (const Case& c : cases) {
        records::Message error;
        const auto read = ReadBack(c.line, error);
        ASSERT_EQ(read.has_value(), c.read) << c.line << ": " << error.code;
        if (read) {
            EXPECT_EQ(read->Practice(), c.practice) << c.line;
        } else if (c.line.find("\"mode\":\"") != std::string::npos) {
            // Only a mode that is text must give this code; for the number 1 the test asks just
            // for a refusal.
            EXPECT_EQ(error.code, "no-mode") << c.line;
        }
    }
}

} // namespace
