// The header every record carries: written and read back whole, the learner a
// learning-management system names only when there is one, and a header that is not
// texts refused.
#include "records/AttemptHeader.h"

#include <gtest/gtest.h>

namespace {

using records::AttemptHeader;

AttemptHeader Header() {
    return {.trainer = "commandlab",
            .version = "1.0.2.2",
            .student = "Иванов И.",
            .started = "2025-03-14T09:26:53+03:00",
            .ended = "2025-03-14T09:40:00+03:00",
            .end = "verdict"};
}

std::string LineOf(const AttemptHeader& header) {
    records::JsonWriter writer;
    writer.BeginObject();
    records::WriteHeader(writer, header);
    writer.EndObject();
    return writer.Take();
}

std::optional<AttemptHeader> ReadBack(const std::string& line, std::string& error) {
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
}

TEST(AttemptHeaderTest, OutsideALearningSystemTheRecordNamesNoLearner) {
    const std::string line = LineOf(Header());
    EXPECT_EQ(line,
              "{\"format\":1,\"trainer\":\"commandlab\",\"version\":\"1.0.2.2\",\"student\":"
              "\"Иванов И.\","
              "\"started\":\"2025-03-14T09:26:53+03:00\",\"ended\":\"2025-03-14T09:40:00+03:00\","
              "\"end\":\"verdict\"}");
    std::string error;
    const auto read = ReadBack(line, error);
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
    std::string error;
    const auto read = ReadBack(line, error);
    ASSERT_TRUE(read) << error;
    ExpectSame(*read, header);
}

TEST(AttemptHeaderTest, ALearnerThatIsNoTextIsRefused) {
    struct Case {
        const char* line;
        const char* error;
    };
    const Case cases[] = {
        {R"({"trainer":"commandlab","version":"1","student":"","started":"","ended":"","end":"verdict","learnerId":7})",
         "no text \"learnerId\""},
        {R"({"trainer":"commandlab","version":"1","student":"","started":"","ended":"","end":"verdict","learnerName":null})",
         "no text \"learnerName\""},
        {R"({"trainer":"commandlab","version":"1","student":"","started":"","end":"verdict"})",
         "no text \"ended\""},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(ReadBack(c.line, error)) << c.line;
        EXPECT_EQ(error, c.error) << c.line;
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
        std::string error;
        const auto read = ReadBack(c.line, error);
        ASSERT_EQ(read.has_value(), c.read) << c.line << ": " << error;
        if (read) {
            EXPECT_EQ(read->Practice(), c.practice) << c.line;
        }
    }
}

} // namespace
