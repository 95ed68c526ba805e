// Turns the bytes a terminal sends for keys into the bytes a PC's ReadKey returned:
// extended keys as 0 and their scan code, Enter as 13, Backspace as 8, typed characters
// as their CP866 code. Escape sequences are taken apart by their form (CSI "ESC [",
// SS3 "ESC O"), not by a list of known strings, so a sequence that means nothing here
// is dropped whole instead of typing the digits inside it. What the terminal brackets as
// pasted is dropped too: the exercise takes typed keys.
#pragma once

#include <cstdint>
#include <cwchar>
#include <string>

namespace commandlab {

class KeyDecoder {
public:
    // A sequence's bytes come within this long of its Esc, or the Esc is the Esc key.
    static constexpr int kEscapeMilliseconds = 25;
    // Once a sequence has begun, a slow link may space its bytes this far apart.
    static constexpr int kSequenceMilliseconds = 500;

    // The PC bytes of the key that `byte` completes (often none).
    std::string Feed(std::uint8_t byte);
    // How long to wait for the next byte before calling Expire; -1 waits for ever.
    int Patience() const;
    // No byte came within Patience(): a lone Esc is the Esc key, a partial sequence is
    // dropped, a paste whose end never came is over.
    std::string Expire();

private:
    enum class State {
        Text,
        // An Esc with nothing after it yet.
        Escape,
        // An Esc gone out as a key; a "[" or "O" close behind it is the rest of a
        // sequence split by a slow link.
        AfterLoneEscape,
        Csi,
        Ss3,
    };

    std::string FeedByte(std::uint8_t byte);
    std::string FeedText(std::uint8_t byte);
    std::string FeedSequence(std::uint8_t byte);
    std::string Finish(char final);
    void Start(State state, bool keep);

    State state_ = State::Text;
    // The parameter and intermediate bytes of the sequence being read.
    std::string body_;
    // False for the tail of a split sequence, whose Esc already went out as a key.
    bool keep_ = true;
    // Between the terminal's marks of the start and end of a paste.
    bool pasting_ = false;
    std::mbstate_t multibyte_{};
};

// The PC bytes of one typed Unicode character: CR and LF as Enter, DEL and Ctrl+H as
// Backspace, Esc as itself, others as their CP866 code; empty when there is none.
std::string DecodeCharacter(char32_t character);

} // namespace commandlab
