/*
 * Passes the console's calls on to the page's JavaScript functions. The cell screen reaches the
 * page through Flush, which ReadKey, Delay and End call before the program waits or stops. Presses
 * come back as numbers, which PcKeyBytes turns into bytes queued in pendingKeys_.
 */
#include "commandlab/console/web/WebConsole.h"

#include "commandlab/cells/Cp866.h"
#include "commandlab/console/web/WebKeys.h"

namespace commandlab {

// The page's side, in WebConsolePage.js. The two waits are asynchronous: the program's
// stack is put aside while the browser runs and is resumed when they finish.
extern "C" {
void web_console_open(const char32_t* glyphs, std::int32_t extendedKey);
void web_console_paint(const std::uint8_t* cells);
std::int32_t web_console_wait_key();
void web_console_expect_new_press();
void web_console_sleep(unsigned milliseconds);
void web_console_sound(unsigned hertz);
void web_console_no_sound();
std::uint32_t web_console_time_seed();
void web_console_end(int failed);
}

WebConsole::WebConsole() {
    web_console_open(cp866::kToUnicode.data(), kExtendedKey);
}

void WebConsole::Flush() {
    web_console_paint(Screen().Bytes().data());
}

std::uint8_t WebConsole::ReadKey() {
    // Bytes left from an earlier press are handed out one per call, without painting or waiting. A
    // press that yields no bytes leaves the queue empty, so the loop waits for another.
    while (pendingKeys_.empty()) {
        Flush();
        pendingKeys_ = PcKeyBytes(web_console_wait_key());
    }
    const auto key = static_cast<std::uint8_t>(pendingKeys_.front());
    pendingKeys_.erase(0, 1);
    return key;
}

void WebConsole::ExpectNewPress() {
    web_console_expect_new_press();
}

void WebConsole::Sound(unsigned hertz) {
    web_console_sound(hertz);
}

void WebConsole::NoSound() {
    web_console_no_sound();
}

void WebConsole::Delay(unsigned milliseconds) {
    Flush();
    web_console_sleep(milliseconds);
}

void WebConsole::Randomize() {
    random_.Seed(web_console_time_seed());
}

double WebConsole::Random() {
    return random_.Next();
}

void WebConsole::End(bool failed) {
    NoSound();
    Flush();
    web_console_end(failed ? 1 : 0);
}

} // namespace commandlab
