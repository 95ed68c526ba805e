// Which of the keys that come from the terminal reach the trainer. The exercise takes
// keys a student types one by one: the repeats of a held digit, Enter or Space, a burst
// far faster than anyone types (a paste the terminal did not bracket) and keys typed
// while the screen cannot be shown would each cost answers the student never gave.
// Backspace, the arrows and other keys may repeat.
#pragma once

#include <chrono>
#include <cstddef>
#include <deque>
#include <string>
#include <utility>
#include <vector>

namespace commandlab {

class TypedKeys {
public:
    using Clock = std::chrono::steady_clock;

    // A held key repeats after the keyboard's delay, usually 250 to 600 ms (a link may
    // shorten it a little)...
    static constexpr std::chrono::milliseconds kShortestRepeatDelay{150};
    static constexpr std::chrono::milliseconds kLongestRepeatDelay{1000};
    // ...then again and again at a steady 20 to 50 ms: on average closer than this, and
    // each closer than the stretched gap, which a jittery link may make of one.
    static constexpr std::chrono::milliseconds kRepeatGap{60};
    static constexpr std::chrono::milliseconds kStretchedRepeatGap{100};
    // The same key after the delay and this many times in all so is held; fewer are keys
    // pressed again (a pair of presses that a link brought close). Nobody presses one key
    // again within the stretched gap but by a link's bunching, which has no delay before it.
    static constexpr std::size_t kRepeatsShown = 3;
    // Keys faster than one in this on average over the last kRateWindow belong to one
    // run, as a program or a paste sends them: nobody types 50 keys a second.
    static constexpr std::chrono::milliseconds kBurstMeanGap{20};
    static constexpr std::size_t kRateWindow = 8;
    // So a key alone is held back this long: one gap to spare for a tool's jitter.
    static constexpr std::chrono::milliseconds kLoneKeyHeld = 2 * kBurstMeanGap;
    // A run of this many is a burst, dropped whole: longer than any answer (a field of
    // bits has up to 32), which a program driving the terminal may send at once.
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
    // The PC bytes of the next key settled by `now`; empty when there is none.
    std::string Take(Clock::time_point now);
    // How long until the keys held back now are settled; -1 when none are.
    int Patience(Clock::time_point now) const;
    // The next key taken must be pressed anew (a pause waits for it): the repeats of a
    // key held since before are passed over until their run ends.
    void ExpectNewPress();

private:
    struct Key {
        std::string bytes;
        // It came within a run of the same key's repeats.
        bool repeat;
    };

    void Typed(const std::string& key, Clock::time_point at);
    // Follows the same key's arrivals; true when this one is a repeat of a held key.
    bool FollowRepeats(bool sameAgain, Clock::time_point at);
    void Settle();
    // Until when the keys held back may still turn out a burst or repeats.
    Clock::time_point HeldUntil() const;
    Clock::time_point RunDeadline() const;

    // Keys not yet settled: the run still going (from runBegin_), and before it keys that
    // may yet be the first repeats of a held key.
    std::vector<Key> held_;
    std::size_t runBegin_ = 0;
    // When the last kRateWindow keys of the run came, and how many the run has had.
    std::deque<Clock::time_point> runTimes_;
    std::size_t runLength_ = 0;
    // The last keys held back that may be the first repeats of the key before them.
    std::size_t maybeRepeats_ = 0;
    Clock::time_point firstMaybeRepeat_{};
    // The last key is repeating: the run of its repeats has shown.
    bool repeating_ = false;
    bool newPressWanted_ = false;
    std::deque<Key> settled_;
    Clock::time_point lastArrival_{};
    std::string lastKey_;
    // The keys of the last kLateSize that came while the screen was not shown.
    std::vector<std::pair<std::string, Clock::time_point>> unseen_;
};

} // namespace commandlab
