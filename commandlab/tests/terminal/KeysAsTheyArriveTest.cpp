// Bytes on a pseudo-terminal at the moments a keyboard, a link or a tool sends them, read by
// the backend as the trainer reads them: which keys reach it. These judge keys by when they
// arrive, so they run with the timing checks.
#include "commandlab/console/services/Keys.h"
#include "commandlab/console/terminal/TerminalConsole.h"
#include "commandlab/tests/terminal/PtyCapture.h"

#include <chrono>
#include <gtest/gtest.h>
#include <string>
#include <thread>
#include <vector>

namespace commandlab {

namespace {

using namespace std::chrono_literals;

constexpr const char* kTerminalType = "xterm-256color";
const std::string kLeft = "\x1b[D";

// Bytes to type, each `after` the one before.
struct Typing {
    std::chrono::milliseconds after;
    std::string bytes;
};

std::vector<Typing> Then(std::vector<Typing> first, const std::vector<Typing>& second) {
    first.insert(first.end(), second.begin(), second.end());
    return first;
}

// `count` times the same bytes, `every` apart, the first `after` the key before.
std::vector<Typing> Again(const std::string& bytes, int count, std::chrono::milliseconds every,
                          std::chrono::milliseconds after) {
    std::vector<Typing> typing;
    for (int i = 0; i < count; ++i) {
        typing.push_back({i == 0 ? after : every, bytes});
    }
    return typing;
}

// A key held: pressed, then after the keyboard's delay a repeat every 33 ms.
std::vector<Typing> Held(const std::string& bytes, int repeats) {
    return Then({{0ms, bytes}}, Again(bytes, repeats, 33ms, 500ms));
}

// Each character of `text`, `every` apart.
std::vector<Typing> TypedByATool(const std::string& text, std::chrono::milliseconds every) {
    std::vector<Typing> typing;
    for (const char c : text) {
        typing.push_back({every, std::string(1, c)});
    }
    return typing;
}

void TypeOut(PtyCapture& pty, const std::vector<Typing>& typing) {
    auto at = std::chrono::steady_clock::now();
    for (const Typing& each : typing) {
        at += each.after;
        std::this_thread::sleep_until(at);
        pty.Type(each.bytes);
    }
}

// Keys the console hands on, up to the "5" and Enter every case ends with (PC bytes).
std::string ReadToTheEnd(TerminalConsole& console) {
    std::string got;
    while (!got.ends_with("5\r")) {
        got += static_cast<char>(console.ReadKey());
    }
    return got;
}

struct ArrivalCase {
    const char* name;
    std::vector<Typing> typing;
    std::string reached;
    friend void PrintTo(const ArrivalCase& c, std::ostream* os) { *os << c.name; }
};

// Every case ends with "5" and Enter, typed 300 ms after the rest.
const ArrivalCase kCases[] = {
    {"DigitTwiceThirtyApart", {{0ms, "1"}, {30ms, "1"}}, "115\r"},
    {"DigitTwiceFiftyApart", {{0ms, "1"}, {50ms, "1"}}, "115\r"},
    {"ZerosTypedQuickly", Again("0", 4, 45ms, 0ms), "00005\r"},
    {"HeldDigit", Held("3", 30), "35\r"},
    {"PasteTypedByAToolAtTwelveMilliseconds",
     TypedByATool(std::string(250, '1') + std::string(250, '0'), 12ms), "5\r"},
    {"AnswerSentByAToolAtTwelveMilliseconds", TypedByATool("0110011110\r", 12ms),
     "0110011110\r5\r"},
};

class KeysAsTheyArriveTest : public testing::TestWithParam<ArrivalCase> {};

TEST_P(KeysAsTheyArriveTest, ReachTheTrainerAsTyped) {
    PtyCapture pty;
    TerminalConsole console(pty.TerminalFd(), pty.TerminalFd(), kTerminalType);
    std::thread typist([&pty] {
        TypeOut(pty, Then(GetParam().typing, {{300ms, "5"}, {90ms, "\r"}}));
    });
    const std::string got = ReadToTheEnd(console);
    typist.join();
    EXPECT_EQ(got, GetParam().reached);
}

INSTANTIATE_TEST_SUITE_P(Keys, KeysAsTheyArriveTest, testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

// An arrow held since before a pause repeats on into it: the pause takes the key pressed
// anew after the repeats end, not a repeat.
TEST(KeysAsTheyArrive, APauseTakesNoRepeatOfAKeyHeldSinceBefore) {
    PtyCapture pty;
    TerminalConsole console(pty.TerminalFd(), pty.TerminalFd(), kTerminalType);
    std::thread typist([&pty] { TypeOut(pty, Then(Held(kLeft, 40), {{300ms, "7"}})); });
    // The press and the first repeats move the caret; then the pause comes up.
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(console.ReadKey(), key::kExtended);
        EXPECT_EQ(console.ReadKey(), key::scan::kLeft);
    }
    console.ExpectNewPress();
    EXPECT_EQ(console.ReadKey(), '7');
    typist.join();
}

// The UTF-8 check over a slow link: the terminal's answers come late, or each in a read of its
// own. A terminal that is not in UTF-8 is still found out; answers later than any wait are no
// keys.
struct LateAnswerCase {
    const char* name;
    PtyCapture::Charset charset;
    std::chrono::milliseconds first;
    std::chrono::milliseconds between;
    bool refused;
    friend void PrintTo(const LateAnswerCase& c, std::ostream* os) { *os << c.name; }
};

const LateAnswerCase kLateAnswers[] = {
    {"NotUtf8HalfASecondAway", PtyCapture::Charset::EightBit, 500ms, 0ms, true},
    {"NotUtf8AnswersInReadsOfTheirOwn", PtyCapture::Charset::EightBit, 50ms, 100ms, true},
    {"NotUtf8SecondAnswerAsLateAgain", PtyCapture::Charset::EightBit, 500ms, 450ms, true},
    {"Utf8HalfASecondAway", PtyCapture::Charset::Utf8, 500ms, 0ms, false},
    {"Utf8AnswersLaterThanAnyWait", PtyCapture::Charset::Utf8, 2500ms, 0ms, false},
    {"Utf8SecondAnswerLaterThanAnyWait", PtyCapture::Charset::Utf8, 100ms, 1500ms, false},
};

class LateAnswerTest : public testing::TestWithParam<LateAnswerCase> {};

TEST_P(LateAnswerTest, FindsTheCharsetAndTakesNoAnswerForAKey) {
    PtyCapture pty(25, 80, GetParam().charset);
    pty.DelayAnswers(GetParam().first, GetParam().between);
    const auto started = std::chrono::steady_clock::now();
    testing::internal::CaptureStderr();
    try {
        TerminalConsole console(pty.TerminalFd(), pty.TerminalFd(), kTerminalType);
        testing::internal::GetCapturedStderr();
        ASSERT_FALSE(GetParam().refused) << "went on in a terminal that is not in UTF-8";
        // A key typed once every answer is in is the first key the trainer gets.
        std::this_thread::sleep_until(started + GetParam().first + GetParam().between + 300ms);
        pty.Type("5");
        EXPECT_EQ(console.ReadKey(), '5');
    } catch (const ProgramExit& exit) {
        testing::internal::GetCapturedStderr();
        EXPECT_TRUE(GetParam().refused) << "refused a terminal in UTF-8";
        EXPECT_EQ(exit.code, 1);
    }
}

INSTANTIATE_TEST_SUITE_P(Links, LateAnswerTest, testing::ValuesIn(kLateAnswers),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace

} // namespace commandlab
