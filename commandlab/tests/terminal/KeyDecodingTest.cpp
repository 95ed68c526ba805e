// Key bytes as terminals send them, fed to the decoder: every alias of a key gives the
// same PC key, and sequences that are no key here type nothing.
#include "commandlab/console/terminal/KeyDecoding.h"

#include "commandlab/cells/Cp866.h"
#include "commandlab/console/services/Keys.h"

#include <clocale>
#include <gtest/gtest.h>

namespace commandlab {

namespace {

struct KeyCase {
    const char* name;
    std::string typed;
    std::string expected;
    friend void PrintTo(const KeyCase& k, std::ostream* os) { *os << k.name; }
};

std::string Byte(int b) {
    return std::string(1, static_cast<char>(b));
}

// Everything the bytes give, the waits after them included.
std::string Decode(KeyDecoder& decoder, std::string_view typed) {
    std::string out;
    for (const char c : typed) {
        out += decoder.Feed(static_cast<std::uint8_t>(c));
    }
    while (decoder.Patience() >= 0) {
        out += decoder.Expire();
    }
    return out;
}

std::string Decode(std::string_view typed) {
    KeyDecoder decoder;
    return Decode(decoder, typed);
}

const KeyCase kKeyCases[] = {
    {"LeftNormalMode", "\x1b[D", key::Extended(75)},
    {"LeftApplicationMode", "\x1bOD", key::Extended(75)},
    {"CtrlLeft", "\x1b[1;5D", key::Extended(75)},
    {"Right", "\x1b[C", key::Extended(77)},
    {"RightApplicationMode", "\x1bOC", key::Extended(77)},
    {"Up", "\x1b[A", key::Extended(72)},
    {"UpApplicationMode", "\x1bOA", key::Extended(72)},
    {"Down", "\x1b[B", key::Extended(80)},
    {"DownApplicationMode", "\x1bOB", key::Extended(80)},
    {"HomeXterm", "\x1b[H", key::Extended(71)},
    {"HomeApplicationMode", "\x1bOH", key::Extended(71)},
    {"HomeVt220Find", "\x1b[1~", key::Extended(71)},
    {"HomeRxvt", "\x1b[7~", key::Extended(71)},
    {"EndXterm", "\x1b[F", key::Extended(79)},
    {"EndApplicationMode", "\x1bOF", key::Extended(79)},
    {"EndVt220Select", "\x1b[4~", key::Extended(79)},
    {"EndRxvt", "\x1b[8~", key::Extended(79)},
    {"Insert", "\x1b[2~", key::Extended(82)},
    {"Delete", "\x1b[3~", key::Extended(83)},
    {"ShiftDelete", "\x1b[3;2~", key::Extended(83)},
    {"PageUp", "\x1b[5~", key::Extended(73)},
    {"PageDown", "\x1b[6~", key::Extended(81)},
    {"F1Xterm", "\x1bOP", key::Extended(59)},
    {"F1Vt220", "\x1b[11~", key::Extended(59)},
    {"F1Linux", "\x1b[[A", key::Extended(59)},
    {"F2Xterm", "\x1bOQ", key::Extended(60)},
    {"F3Vt220", "\x1b[13~", key::Extended(61)},
    {"F4Xterm", "\x1bOS", key::Extended(62)},
    {"F4Vt220", "\x1b[14~", key::Extended(62)},
    {"F5", "\x1b[15~", key::Extended(63)},
    {"F5Linux", "\x1b[[E", key::Extended(63)},
    {"F6", "\x1b[17~", key::Extended(64)},
    {"F10", "\x1b[21~", key::Extended(68)},
    {"F11", "\x1b[23~", key::Extended(key::scan::kF11)},
    {"F12", "\x1b[24~", key::Extended(key::scan::kF12)},
    {"ShiftF12", "\x1b[24;2~", key::Extended(key::scan::kF12)},
    {"Keypad0", "\x1bOp", Byte('0')},
    {"Keypad1", "\x1bOq", Byte('1')},
    {"Keypad5", "\x1bOu", Byte('5')},
    {"Keypad9", "\x1bOy", Byte('9')},
    {"KeypadEnter", "\x1bOM", Byte(13)},
    {"KeypadMinus", "\x1bOm", Byte('-')},
    {"CarriageReturn", "\r", Byte(13)},
    {"LineFeed", "\n", Byte(13)},
    {"BackspaceDelete", "\x7f", Byte(8)},
    {"BackspaceControlH", "\b", Byte(8)},
    {"Escape", "\x1b", Byte(27)},
    {"EscapeTwice", "\x1b\x1b", Byte(27) + Byte(27)},
    {"Digit", "7", Byte('7')},
    {"LatinLetter", "K", Byte('K')},
    {"CyrillicCapital", "Ж", Byte(0x86)},
    {"CyrillicSmall", "я", Byte(0xEF)},
    {"CyrillicYo", "ё", Byte(0xF1)},
    {"NumeroSign", "№", Byte(0xFC)},
    {"NoCp866Code", "€", ""},
    {"BrokenUtf8",
     "\xd0"
     "5",
     Byte('5')},
    {"Nul", std::string(1, '\0'), ""},
    // Sequences with no PC key are dropped whole, digits and all.
    {"PasteStart", "\x1b[200~", ""},
    // What the terminal marks as pasted is dropped, however it is made up; keys after the
    // paste count again.
    {"Paste", "\x1b[200~12\r3\x1b[15~\x1b\x1b[201~4", "4"},
    {"PasteOfCyrillic", "\x1b[200~ЖЖ\x1b[201~Ж", Byte(0x86)},
    {"DeviceReport", "\x1b[?1;2c", ""},
    {"CursorReport", "\x1b[25;80R", ""},
    // The late answers to the UTF-8 check, row 1 (where F3 with Shift or Ctrl looks the same).
    {"CursorReportsInRowOne", "\x1b[1;1R\x1b[1;2R\x1b[1;5R", ""},
    {"F3Unmodified", "\x1b[R", key::Extended(61)},
    {"KeypadBegin", "\x1b[E", ""},
    {"UnknownSs3", "\x1bOZ", ""},
    {"OverlongParameters", "\x1b[1;2;3;4;5;6;7;8;9;10~", ""},
    {"AltDigit",
     "\x1b"
     "5",
     ""},
    {"SequenceCutByEnter", "\x1b[1\r", Byte(13)},
    {"DigitsAroundASequence", "1\x1b[15~2", "1" + key::Extended(63) + "2"},
};

class DecodeKeyTest : public testing::TestWithParam<KeyCase> {
protected:
    void SetUp() override { ASSERT_NE(std::setlocale(LC_CTYPE, "C.UTF-8"), nullptr); }
};

TEST_P(DecodeKeyTest, GivesThePcBytes) {
    EXPECT_EQ(Decode(GetParam().typed), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Keys, DecodeKeyTest, testing::ValuesIn(kKeyCases),
                         [](const auto& info) { return std::string(info.param.name); });

class KeyDecoderTest : public testing::Test {
protected:
    void SetUp() override { ASSERT_NE(std::setlocale(LC_CTYPE, "C.UTF-8"), nullptr); }
    KeyDecoder decoder;

    std::string Feed(std::string_view bytes) {
        std::string out;
        for (const char c : bytes) {
            out += decoder.Feed(static_cast<std::uint8_t>(c));
        }
        return out;
    }
};

TEST_F(KeyDecoderTest, EveryCp866LetterComesBackAsItsCode) {
    for (int code = 0x80; code < 0x100; ++code) {
        EXPECT_EQ(DecodeCharacter(cp866::kToUnicode[code]), Byte(code)) << code;
    }
}

// A slow link: more than the Esc wait between the Esc and the rest. The Esc goes out as
// the Esc key; the rest is the tail of a key and types nothing.
TEST_F(KeyDecoderTest, SequenceSplitAfterItsEscTypesNothing) {
    for (const std::string_view tail : {"[3~", "[15~", "[1~", "OP", "Oq", "[1;5D"}) {
        EXPECT_EQ(Feed("\x1b"), "");
        EXPECT_EQ(decoder.Patience(), KeyDecoder::kEscapeMilliseconds);
        EXPECT_EQ(decoder.Expire(), Byte(27));
        EXPECT_EQ(Feed(tail), "") << tail;
        EXPECT_EQ(Feed("4"), "4") << "after " << tail;
    }
}

// What a console waiting on the decoder gives during `milliseconds` without a byte.
std::string Pause(KeyDecoder& decoder, int milliseconds) {
    std::string out;
    for (int waited = 0; decoder.Patience() >= 0 && waited + decoder.Patience() <= milliseconds;) {
        waited += decoder.Patience();
        out += decoder.Expire();
    }
    return out;
}

// A link slow enough to hold the rest of a key back well past the Esc wait: the Esc goes
// out as the Esc key, the rest still types nothing.
TEST_F(KeyDecoderTest, RestOfAKeyFarBehindItsEscTypesNothing) {
    for (const int pause : {50, 150, 400}) {
        for (const std::string_view tail : {"[3~", "[15~", "OP"}) {
            std::string got = Feed("\x1b");
            got += Pause(decoder, pause);
            got += Feed(tail);
            EXPECT_EQ(got, Byte(27)) << tail << " " << pause << " ms behind its Esc";
            EXPECT_EQ(Feed("4"), "4");
        }
    }
}

// A paste whose end never comes is over once the terminal has been quiet a while.
TEST_F(KeyDecoderTest, PasteWithoutItsEndIsOverAfterTheWait) {
    EXPECT_EQ(Feed("\x1b[200~123"), "");
    EXPECT_EQ(decoder.Patience(), KeyDecoder::kSequenceMilliseconds);
    EXPECT_EQ(Feed("4"), "");
    EXPECT_EQ(decoder.Expire(), "");
    EXPECT_EQ(decoder.Patience(), -1);
    EXPECT_EQ(Feed("5"), "5");
}

// Once "ESC [" has come, the bytes after it may take their time.
TEST_F(KeyDecoderTest, SequenceWithSlowBytesAfterItsStartIsOneKey) {
    EXPECT_EQ(Feed("\x1b["), "");
    EXPECT_EQ(decoder.Patience(), KeyDecoder::kSequenceMilliseconds);
    EXPECT_EQ(Feed("3"), "");
    EXPECT_EQ(Feed("~"), key::Extended(83));
    EXPECT_EQ(decoder.Patience(), -1);
}

// A sequence that never ends is dropped; what comes after the wait is typed.
TEST_F(KeyDecoderTest, UnfinishedSequenceIsDroppedAfterTheWait) {
    EXPECT_EQ(Feed("\x1b[12"), "");
    EXPECT_EQ(decoder.Expire(), "");
    EXPECT_EQ(Feed("5"), "5");
}

TEST_F(KeyDecoderTest, CharacterAfterALoneEscIsTyped) {
    EXPECT_EQ(Feed("\x1b"), "");
    EXPECT_EQ(decoder.Expire(), Byte(27));
    EXPECT_EQ(Feed("7"), "7");
    EXPECT_EQ(Feed("\x1b"), "");
    EXPECT_EQ(decoder.Expire(), Byte(27));
    EXPECT_EQ(Feed("\x1b[C"), key::Extended(77));
}

TEST_F(KeyDecoderTest, MultibyteCharacterSplitAcrossReadsIsOneKey) {
    EXPECT_EQ(Feed("\xd0"), "");
    EXPECT_EQ(decoder.Patience(), -1);
    EXPECT_EQ(Feed("\x96"), Byte(0x86)); // Ж
}

} // namespace

} // namespace commandlab
