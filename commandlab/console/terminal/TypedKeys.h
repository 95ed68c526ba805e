// Which of the keys that come from the terminal reach the trainer. The exercise takes
// keys a student types one by one: the repeats of a held digit, Enter or Space, a burst
// far faster than anyone types (a paste the terminal did not bracket) and keys typed
// while the screen cannot be shown would each cost answers the student never gave.
// Backspace, the arrows and other keys may repeat.
#pragma once

#include <chrono>
#include <cstddef>
#include <string>
#include <utility>
#include <vector>

namespace commandlab {

class TypedKeys {
public:
    using Clock = std::chrono::steady_clock;

    // A digit, Enter or Space again this soon after the same key is its auto-repeat:
    // keyboards repeat every 20 to 50 ms, nobody presses one key twice that fast. The
    // first repeat comes after the keyboard's longer delay, so the same key again is
    // held back this long to see whether the steady repeats follow it.
    static constexpr std::chrono::milliseconds kRepeatGap{60};
    // Keys closer than this came at once (in one read), as a program or a paste sends
    // them; a keyboard's repeats never come so close.
    static constexpr std::chrono::milliseconds kAtOnce{1};
    // Keys this close together belong to one run...
    static constexpr std::chrono::milliseconds kBurstGap{10};
    // ...and a run of this many is a burst, dropped whole: longer than any answer (a field
    // of bits has up to 32), which a program driving the terminal may send at once.
    static constexpr std::size_t kBurstKeys = 40;
    // A terminal may tell of its larger size only after keys typed once it was larger
    // (tmux takes a fifth of a second): keys this close before the screen is shown again
    // count. Enlarging a window by hand takes longer.
    static constexpr std::chrono::milliseconds kLateSize{500};

    // One key (its PC bytes) that arrived at `at`; `shown` whether the screen was
    // shown then.
    void Arrive(const std::string& key, Clock::time_point at, bool shown);
    // The screen, too large for the terminal until now, is shown again.
    void ScreenShown(Clock::time_point now);
    // The PC bytes of the keys settled by `now`.
    std::string Take(Clock::time_point now);
    // How long until the keys held back now are settled; -1 when none are.
    int Patience(Clock::time_point now) const;

private:
    void Typed(const std::string& key, Clock::time_point at);
    void Settle();
    Clock::duration HoldBack() const;

    // Keys of the run still going, held back until it is known not to be a burst.
    std::string run_;
    std::size_t runLength_ = 0;
    // The last key of run_ is the same key again, perhaps the first of its repeats.
    bool mayBeRepeat_ = false;
    // The last key was dropped as a repeat.
    bool repeating_ = false;
    std::string settled_;
    Clock::time_point lastArrival_{};
    std::string lastKey_;
    // The keys of the last kLateSize that came while the screen was not shown.
    std::vector<std::pair<std::string, Clock::time_point>> unseen_;
};

} // namespace commandlab
