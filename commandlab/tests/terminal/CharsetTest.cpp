// The screen in the student's charset: UTF-8 as it is, an 8-bit Cyrillic charset in
// its own bytes with the frames from the terminal's line-drawing set where it has none,
// and a refusal where Cyrillic cannot be shown. The 8-bit locales are made for the test
// with localedef; where that is impossible those cases are skipped.
#include "commandlab/console/terminal/Charset.h"

#include "commandlab/cells/Cp866.h"
#include "commandlab/console/terminal/TerminalConsole.h"
#include "commandlab/screenkit/ScreenKit.h"
#include "commandlab/tests/terminal/PtyCapture.h"

#include <clocale>
#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <iconv.h>
#include <langinfo.h>
#include <optional>
#include <string_view>
#include <unistd.h>

namespace commandlab {

namespace {

struct ChoiceCase {
    const char* codeset;
    bool hasCyrillic;
    bool insideGnuScreen;
    ScreenCharset expected;
};

const ChoiceCase kChoices[] = {
    {"UTF-8", true, false, ScreenCharset::Utf8},
    {"UTF-8", true, true, ScreenCharset::Utf8},
    {"KOI8-R", true, false, ScreenCharset::LocaleEightBit},
    {"CP1251", true, true, ScreenCharset::LocaleEightBit},
    {"ANSI_X3.4-1968", false, false, ScreenCharset::AssumedUtf8},
    {"ANSI_X3.4-1968", false, true, ScreenCharset::AssumedUtf8},
    {"ISO-8859-1", false, false, ScreenCharset::NoCyrillic},
    {"ISO-8859-1", false, true, ScreenCharset::ScreenWithoutUtf8},
};

TEST(ChooseCharset, FollowsTheLocaleAndGnuScreen) {
    for (const auto& c : kChoices) {
        EXPECT_EQ(ChooseCharset(c.codeset, c.hasCyrillic, c.insideGnuScreen), c.expected)
            << c.codeset << (c.insideGnuScreen ? " inside screen" : "");
    }
}

// UTF-8 text in another charset, by the C library's own converter.
std::string Converted(const std::string& utf8, const char* charset) {
    iconv_t converter = iconv_open(charset, "UTF-8");
    std::string out(utf8.size() * 2, '\0');
    char* in = const_cast<char*>(utf8.data());
    std::size_t inLeft = utf8.size();
    char* to = out.data();
    std::size_t outLeft = out.size();
    iconv(converter, &in, &inLeft, &to, &outLeft);
    iconv_close(converter);
    out.resize(out.size() - outLeft);
    return out;
}

// Sets one environment variable for the life of the object.
class ScopedEnvironment {
public:
    ScopedEnvironment(const char* name, const char* value) : name_(name) {
        if (const char* old = std::getenv(name)) {
            old_ = old;
        }
        value != nullptr ? setenv(name, value, 1) : unsetenv(name);
    }
    ~ScopedEnvironment() { old_ ? setenv(name_, old_->c_str(), 1) : unsetenv(name_); }
    ScopedEnvironment(const ScopedEnvironment&) = delete;
    ScopedEnvironment& operator=(const ScopedEnvironment&) = delete;

private:
    const char* name_;
    std::optional<std::string> old_;
};

class EightBitLocaleTest : public testing::Test {
protected:
    static void SetUpTestSuite() {
        directory_ = std::filesystem::temp_directory_path() /
                     ("commandlab-locales-" + std::to_string(getpid()));
        std::filesystem::create_directories(directory_);
        for (const char* charset : {"KOI8-R", "CP1251"}) {
            const std::string command = "localedef -c -i ru_RU -f " + std::string(charset) + " '" +
                                        (directory_ / "ru_RU.").string() + charset +
                                        "' >/dev/null 2>&1";
            [[maybe_unused]] const int status = std::system(command.c_str());
        }
        const std::string command = "localedef -c -i en_US -f ISO-8859-1 '" +
                                    (directory_ / "en_US.ISO-8859-1").string() +
                                    "' >/dev/null 2>&1";
        [[maybe_unused]] const int status = std::system(command.c_str());
    }
    static void TearDownTestSuite() { std::filesystem::remove_all(directory_); }
    void TearDown() override { std::setlocale(LC_ALL, "C.UTF-8"); }

    // Runs the console in `locale` and returns what the title screen sent; the terminal shows
    // the locale's charset, UTF-8 or 8-bit.
    std::string TitleScreenIn(const char* locale) {
        ScopedEnvironment path("LOCPATH", directory_.c_str());
        ScopedEnvironment all("LC_ALL", locale);
        if (std::setlocale(LC_ALL, locale) == nullptr) {
            return {};
        }
        const bool utf8 = std::string_view(nl_langinfo(CODESET)) == "UTF-8" ||
                          std::string_view(nl_langinfo(CODESET)) == "ANSI_X3.4-1968";
        PtyCapture pty(25, 80, utf8 ? PtyCapture::Charset::Utf8 : PtyCapture::Charset::EightBit);
        TerminalConsole console(pty.TerminalFd(), pty.TerminalFd(), "xterm-256color");
        ScreenKit kit(console);
        kit.DrawDesktop();
        kit.OpenFrame(22, 7, 58, 19, 0x7F);
        kit.PutText(9, 31, "Лабораторная работа"_cp866, 0x70);
        console.Flush();
        return pty.TakeOutput();
    }

    static inline std::filesystem::path directory_;
};

TEST_F(EightBitLocaleTest, Koi8rGetsLettersAndFramesInKoi8r) {
    const std::string sent = TitleScreenIn("ru_RU.KOI8-R");
    if (sent.empty()) {
        GTEST_SKIP() << "no KOI8-R locale could be made";
    }
    EXPECT_NE(sent.find(Converted("Лабораторная", "KOI8-R")), std::string::npos);
    EXPECT_NE(sent.find(Converted("╔", "KOI8-R")), std::string::npos);
    EXPECT_EQ(sent.find("Лабораторная"), std::string::npos) << "UTF-8 sent";
}

TEST_F(EightBitLocaleTest, Cp1251GetsLettersInCp1251AndFramesFromTheLineDrawingSet) {
    const std::string sent = TitleScreenIn("ru_RU.CP1251");
    if (sent.empty()) {
        GTEST_SKIP() << "no CP1251 locale could be made";
    }
    EXPECT_NE(sent.find(Converted("Лабораторная", "CP1251")), std::string::npos);
    // xterm's line-drawing set is switched in ("ESC ( 0"); in it "l" is the upper-left
    // corner and "q" the line beside it.
    EXPECT_NE(sent.find("\x1b(0"), std::string::npos);
    EXPECT_NE(sent.find("lq"), std::string::npos);
    EXPECT_EQ(sent.find("╔"), std::string::npos) << "UTF-8 sent";
}

TEST_F(EightBitLocaleTest, CharsetWithoutCyrillicIsRefused) {
    ScopedEnvironment path("LOCPATH", directory_.c_str());
    ScopedEnvironment all("LC_ALL", "en_US.ISO-8859-1");
    if (std::setlocale(LC_ALL, "en_US.ISO-8859-1") == nullptr) {
        GTEST_SKIP() << "no ISO-8859-1 locale could be made";
    }
    PtyCapture pty;
    try {
        TerminalConsole console(pty.TerminalFd(), pty.TerminalFd(), "xterm-256color");
        FAIL() << "went on in a charset without Cyrillic";
    } catch (const ProgramExit& exit) {
        EXPECT_EQ(exit.code, 1);
    }
}

// `screen -U` passes UTF-8 on whatever the locale it runs in.
TEST_F(EightBitLocaleTest, CLocaleInsideAUtf8GnuScreenSendsUtf8) {
    ScopedEnvironment all("LC_ALL", "C");
    ScopedEnvironment screen("STY", "1234.pts-0.host");
    PtyCapture pty;
    TerminalConsole console(pty.TerminalFd(), pty.TerminalFd(), "screen");
    console.Screen().Put(1, 1, 0xC9, 0x1F);
    console.Flush();
    EXPECT_NE(pty.TakeOutput().find("╔"), std::string::npos);
}

struct NotUtf8Case {
    const char* name;
    const char* locale;
    const char* sty;
    const char* advice;
    friend void PrintTo(const NotUtf8Case& c, std::ostream* os) { *os << c.name; }
};

// A terminal that shows each byte of "ж" as a character of its own is refused, in ASCII
// since it would garble Russian, with what to change; nothing is left on the terminal.
class TerminalNotInUtf8Test : public EightBitLocaleTest,
                              public testing::WithParamInterface<NotUtf8Case> {};

TEST_P(TerminalNotInUtf8Test, IsRefusedInAsciiWithWhatToChange) {
    ScopedEnvironment all("LC_ALL", GetParam().locale);
    ScopedEnvironment screen("STY", GetParam().sty);
    PtyCapture pty(25, 80, PtyCapture::Charset::EightBit);
    testing::internal::CaptureStderr();
    try {
        TerminalConsole console(pty.TerminalFd(), pty.TerminalFd(), "xterm-256color");
        testing::internal::GetCapturedStderr();
        FAIL() << "went on in a terminal that is not in UTF-8";
    } catch (const ProgramExit& exit) {
        EXPECT_EQ(exit.code, 1);
    }
    const std::string line = testing::internal::GetCapturedStderr();
    EXPECT_NE(line.find(GetParam().advice), std::string::npos) << line;
    EXPECT_EQ(line.find_first_of("\x80\x81\xd0\xd1"), std::string::npos) << line;
    // The probe's "ж" is erased: back to the saved cursor, the line cleared after it.
    EXPECT_TRUE(pty.TakeOutput().ends_with("\x1b"
                                           "8\x1b[K"));
}

INSTANTIATE_TEST_SUITE_P(
    Terminals, TerminalNotInUtf8Test,
    testing::Values(NotUtf8Case{"CLocale", "C", nullptr, "switch the terminal to UTF-8"},
                    NotUtf8Case{"Utf8Locale", "C.UTF-8", nullptr, "switch the terminal to UTF-8"},
                    NotUtf8Case{"GnuScreenWithoutU", "C", "1234.pts-0.host", "screen -U"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(EightBitLocaleTest, CLocaleElsewhereSendsUtf8) {
    ScopedEnvironment all("LC_ALL", "C");
    ScopedEnvironment screen("STY", nullptr);
    PtyCapture pty;
    TerminalConsole console(pty.TerminalFd(), pty.TerminalFd(), "xterm-256color");
    console.Screen().Put(1, 1, 0xC9, 0x1F);
    console.Flush();
    EXPECT_NE(pty.TakeOutput().find("╔"), std::string::npos);
}

} // namespace

} // namespace commandlab
