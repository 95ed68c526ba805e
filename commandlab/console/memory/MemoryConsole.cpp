/*
 * Replays queued key bytes and logs tones and delays as events in call order instead of performing
 * them, so Delay returns at once.
 */
#include "commandlab/console/memory/MemoryConsole.h"

namespace commandlab {

void MemoryConsole::AddKeys(std::string_view keys) {
    for (const char k : keys) {
        keys_.push_back(static_cast<std::uint8_t>(k));
    }
}

std::uint8_t MemoryConsole::ReadKey() {
    // The refill is asked once per read, and its true counts only if it really queued a key; true
    // with an empty queue ends the run too.
    if (keys_.empty() && !(refill_ && refill_(*this) && !keys_.empty())) {
        throw ScriptEnded{};
    }
    const std::uint8_t k = keys_.front();
    keys_.pop_front();
    ++keysRead_;
    return k;
}

void MemoryConsole::Sound(unsigned hertz) {
    events_.push_back({SoundEvent::Kind::Sound, hertz});
}

void MemoryConsole::NoSound() {
    events_.push_back({SoundEvent::Kind::NoSound, 0});
}

void MemoryConsole::Delay(unsigned milliseconds) {
    events_.push_back({SoundEvent::Kind::Delay, milliseconds});
}

void MemoryConsole::Randomize() {
    ++randomizeCalls_;
}

double MemoryConsole::Random() {
    return random_.Next();
}

} // namespace commandlab
