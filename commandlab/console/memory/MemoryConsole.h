// A console in memory for tests: keys come from a script, tones and delays are
// recorded, randomness is seeded by the test.
#pragma once

#include "commandlab/console/services/Console.h"
#include "commandlab/console/services/RandomDraw.h"

#include <cstdint>
#include <deque>
#include <functional>
#include <string_view>
#include <vector>

namespace commandlab {

// Thrown by ReadKey when the script has run out: the test's run of the program ends.
struct ScriptEnded {};

struct SoundEvent {
    enum class Kind { Sound, NoSound, Delay };
    Kind kind;
    unsigned value; // hertz for Sound, milliseconds for Delay, 0 for NoSound
    friend bool operator==(const SoundEvent&, const SoundEvent&) = default;
};

class MemoryConsole : public Console {
public:
    explicit MemoryConsole(std::uint32_t seed = 1) : random_(seed) {}

    // Raw key bytes; an extended key is 0 followed by its scan code (see key::Extended).
    void AddKeys(std::string_view keys);
    std::size_t KeysLeft() const { return keys_.size(); }
    std::size_t KeysRead() const { return keysRead_; }

    // Called whenever the script is empty and a key is wanted; it may add keys (a
    // scripted student reading the screen). Returning false ends the run.
    void SetRefill(std::function<bool(MemoryConsole&)> refill) { refill_ = std::move(refill); }

    const std::vector<SoundEvent>& Events() const { return events_; }
    void ClearEvents() { events_.clear(); }
    int RandomizeCalls() const { return randomizeCalls_; }

    std::uint8_t ReadKey() override;
    void Sound(unsigned hertz) override;
    void NoSound() override;
    void Delay(unsigned milliseconds) override;
    // Keeps the test's seed: only counts the call.
    void Randomize() override;
    double Random() override;

private:
    std::deque<std::uint8_t> keys_;
    std::size_t keysRead_ = 0;
    std::function<bool(MemoryConsole&)> refill_;
    std::vector<SoundEvent> events_;
    RandomDraw random_;
    int randomizeCalls_ = 0;
};

} // namespace commandlab
