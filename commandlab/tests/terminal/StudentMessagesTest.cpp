// The lines on standard error: each in Russian for a UTF-8 locale and in plain ASCII
// English otherwise, naming the program, telling what to do, and never passing on
// control characters from the environment.
#include "commandlab/console/terminal/StudentMessages.h"

#include <gtest/gtest.h>

namespace commandlab {

namespace {

// One row serves both languages, so advice and detail must be text that the Russian and the
// English line share, such as a setting to type. The name becomes part of the test's name.
struct MessageCase {
    const char* name;
    StudentMessage message;
    const char* detail;
    // What the student is told to do, in both languages.
    const char* advice;
    friend void PrintTo(const MessageCase& c, std::ostream* os) { *os << c.name; }
};

const MessageCase kMessages[] = {
    {"NoTerminal", StudentMessage::NoTerminal, "", "80x25"},
    {"CannotOpenTerminal", StudentMessage::CannotOpenTerminal, "", ""},
    {"UnknownTerminalType", StudentMessage::UnknownTerminalType, "xterm-kitty",
     "TERM=xterm-256color"},
    {"TermNotSet", StudentMessage::UnknownTerminalType, "", "TERM=xterm-256color"},
    {"NoCursorAddressing", StudentMessage::NoCursorAddressing, "dumb", "TERM=xterm-256color"},
    {"NoCyrillicCharset", StudentMessage::NoCyrillicCharset, "ISO-8859-1", "UTF-8"},
    {"ScreenWithoutUtf8", StudentMessage::ScreenWithoutUtf8, "ANSI_X3.4-1968", "screen -U"},
    {"InternalError", StudentMessage::InternalError, "out of memory", "out of memory"},
};

bool IsAscii(const std::string& text) {
    for (const char c : text) {
        // Where char is signed, the bytes of Cyrillic letters are negative: D0 would compare as
        // -48 and pass for ASCII without the cast.
        if (static_cast<unsigned char>(c) >= 0x80) {
            return false;
        }
    }
    return true;
}

class MessageLineTest : public testing::TestWithParam<MessageCase> {};

TEST_P(MessageLineTest, IsOneLineInTheStudentsLanguage) {
    const MessageCase& c = GetParam();
    for (const bool russian : {true, false}) {
        const std::string line = MessageLine(c.message, c.detail, russian);
        // Searching backwards from position 0 can match only at the very start of the line.
        EXPECT_EQ(line.rfind("commandlab", 0), 0u) << line;
        // The first newline is also the last character, so the message is one line and is ended.
        EXPECT_EQ(line.find('\n'), line.size() - 1) << line;
        EXPECT_NE(line.find(c.advice), std::string::npos) << line;
        EXPECT_NE(line.find(c.detail), std::string::npos) << line;
        // Russian has Cyrillic in it; English is readable in any charset.
        EXPECT_EQ(IsAscii(line), !russian) << line;
    }
}

INSTANTIATE_TEST_SUITE_P(Messages, MessageLineTest, testing::ValuesIn(kMessages),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(MessageLine, LeavesControlCharactersOfTheDetailOut) {
    const std::string line =
        MessageLine(StudentMessage::UnknownTerminalType, "x\x1b]0;owned\x07\n", false);
    // Only the control bytes go; the printable rest of the escape sequence stays and closes up
    // behind the x.
    EXPECT_NE(line.find("TERM=x]0;owned"), std::string::npos) << line;
    EXPECT_EQ(line.find('\x1b'), std::string::npos);
    EXPECT_EQ(line.find('\x07'), std::string::npos);
    EXPECT_EQ(line.find('\n'), line.size() - 1);
}

// TERM unset is said as such, not as a type that is not known.
TEST(MessageLine, SaysThatTermIsNotSetOnItsOwn) {
    for (const bool russian : {true, false}) {
        const std::string line = MessageLine(StudentMessage::UnknownTerminalType, "", russian);
        EXPECT_NE(line.find(russian ? "TERM не задан;" : "TERM is not set;"), std::string::npos)
            << line;
        EXPECT_EQ(line.find(russian ? "неизвест" : "not known"), std::string::npos) << line;
    }
}

// A results file named in Cyrillic keeps its folder and name: shown as it is in a UTF-8 locale,
// its bytes escaped elsewhere, with the reason after it; a broken sequence and a C1 control are
// escaped in UTF-8 too.
TEST(MessageLine, EscapesWhatTheCharsetCannotShow) {
    const std::string detail = "/home/s/Результаты/commandlab-Сидоров.jsonl: No space left";
    const std::string english = MessageLine(StudentMessage::RecordNotSaved, detail, false);
    EXPECT_NE(english.find("/home/s/\\xd0\\xa0\\xd0\\xb5"), std::string::npos) << english;
    EXPECT_NE(english.find(".jsonl: No space left\n"), std::string::npos) << english;
    EXPECT_TRUE(IsAscii(english)) << english;
    const std::string russian = MessageLine(StudentMessage::RecordNotSaved, detail, true);
    EXPECT_NE(russian.find(detail), std::string::npos) << russian;
    const std::string broken =
        MessageLine(StudentMessage::RecordNotSaved, "a\xd0 b\xc2\x9b[2Jc\xe2\x82", true);
    EXPECT_NE(broken.find("a\\xd0 b\\xc2\\x9b[2Jc\\xe2\\x82\n"), std::string::npos) << broken;
}

} // namespace

} // namespace commandlab
