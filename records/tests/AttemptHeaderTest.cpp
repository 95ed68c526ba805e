// The header every record carries: written and read back whole, the learner a
// learning-management system names only when there is one, and a header that is not
// texts refused.
#include "records/AttemptHeader.h"

#include "records/CheckWords.h"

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
}

TEST(AttemptHeaderTest, OutsideALearningSystemTheRecordNamesNoLearner) {
    const std::string line = LineOf(Header());
    EXPECT_EQ(line,
              "{\"format\":1,\"trainer\":\"commandlab\",\"version\":\"1.0.2.2\",\"student\":"
              "\"Иванов И.\","
              "\"started\":\"2025-03-14T09:26:53+03:00\",\"ended\":\"2025-03-14T09:40:00+03:00\","
              "\"end\":\"verdict\"}");
    records::Message error;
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
    records::Message error;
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
        records::Message error;
        EXPECT_FALSE(ReadBack(c.line, error)) << c.line;
        EXPECT_EQ(records::Words(error, records::Language::English), c.error) << c.line;
    }
}

} // namespace
