#include "commandlab/console/terminal/TypedKeys.h"

#include "commandlab/console/services/Keys.h"

#include <algorithm>

namespace commandlab {

namespace {

// Each of these answers or goes on: a repeat would answer again.
bool MustNotRepeat(const std::string& key) {
    if (key.size() != 1) {
        return false;
    }
    const char c = key.front();
    return (c >= '0' && c <= '9') || c == static_cast<char>(key::kEnter) || c == ' ';
}

} // namespace

void TypedKeys::Arrive(const std::string& key, Clock::time_point at, bool shown) {
    if (key.empty()) {
        return;
    }
    if (!shown) {
        std::erase_if(unseen_, [at](const auto& k) { return at - k.second > kLateSize; });
        unseen_.emplace_back(key, at);
        return;
    }
    Typed(key, at);
}

void TypedKeys::ScreenShown(Clock::time_point now) {
    for (const auto& [key, at] : unseen_) {
        if (now - at <= kLateSize) {
            Typed(key, at);
        }
    }
    unseen_.clear();
}

void TypedKeys::Typed(const std::string& key, Clock::time_point at) {
    if (at >= HeldUntil()) {
        Settle();
    }
    if (runTimes_.empty() || at >= RunDeadline()) {
        runBegin_ = held_.size();
        runTimes_.clear();
        runLength_ = 0;
    }
    runTimes_.push_back(at);
    if (runTimes_.size() > kRateWindow) {
        runTimes_.pop_front();
    }
    const bool repeat = FollowRepeats(key == lastKey_, at);
    // A held key's repeats are no burst, however fast the keyboard repeats.
    if (!repeat) {
        ++runLength_;
    }
    lastArrival_ = at;
    lastKey_ = key;
    if (runLength_ >= kBurstKeys) {
        held_.resize(runBegin_);
        maybeRepeats_ = 0;
    } else if (!repeat || !MustNotRepeat(key)) {
        held_.push_back({key, repeat});
    }
}

bool TypedKeys::FollowRepeats(bool sameAgain, Clock::time_point at) {
    const auto gap = at - lastArrival_;
    if (!sameAgain) {
        maybeRepeats_ = 0;
        repeating_ = false;
        return false;
    }
    if (repeating_ && gap < kShortestRepeatDelay) {
        return true;
    }
    repeating_ = false;
    if (maybeRepeats_ > 0 && gap < kStretchedRepeatGap) {
        if (++maybeRepeats_ < kRepeatsShown) {
            return false;
        }
        const auto steps = static_cast<int>(maybeRepeats_ - 1);
        if (at - firstMaybeRepeat_ >= steps * kRepeatGap) {
            // Too slow on average for repeats: keys pressed again.
            maybeRepeats_ = 0;
            return false;
        }
        // The keys held back since the delay were the first repeats.
        if (MustNotRepeat(lastKey_)) {
            held_.resize(held_.size() - std::min(held_.size(), maybeRepeats_ - 1));
            runBegin_ = std::min(runBegin_, held_.size());
        }
        maybeRepeats_ = 0;
        repeating_ = true;
        return true;
    }
    maybeRepeats_ = gap >= kShortestRepeatDelay && gap <= kLongestRepeatDelay ? 1 : 0;
    firstMaybeRepeat_ = at;
    return false;
}

std::string TypedKeys::Take(Clock::time_point now) {
    if (now >= HeldUntil()) {
        Settle();
    }
    while (!settled_.empty()) {
        Key key = std::move(settled_.front());
        settled_.pop_front();
        if (newPressWanted_ && key.repeat) {
            continue;
        }
        newPressWanted_ = false;
        return std::move(key.bytes);
    }
    return {};
}

void TypedKeys::ExpectNewPress() {
    newPressWanted_ = true;
}

int TypedKeys::Patience(Clock::time_point now) const {
    if (held_.empty()) {
        return -1;
    }
    // One more, so that the wait ends past the hold rather than on it.
    const auto left = HeldUntil() - now;
    const auto milliseconds = std::chrono::ceil<std::chrono::milliseconds>(left).count() + 1;
    return std::max(0, static_cast<int>(milliseconds));
}

void TypedKeys::Settle() {
    settled_.insert(settled_.end(), std::make_move_iterator(held_.begin()),
                    std::make_move_iterator(held_.end()));
    held_.clear();
    runBegin_ = 0;
    runTimes_.clear();
    runLength_ = 0;
}

TypedKeys::Clock::time_point TypedKeys::RunDeadline() const {
    // A key keeps the run while the last kRateWindow gaps, its own among them, average
    // less than the burst's, with one gap to spare for a tool's jitter.
    return runTimes_.front() + static_cast<int>(runTimes_.size() + 1) * kBurstMeanGap;
}

TypedKeys::Clock::time_point TypedKeys::HeldUntil() const {
    if (runTimes_.empty()) {
        return Clock::time_point::min();
    }
    Clock::time_point until = RunDeadline();
    if (maybeRepeats_ > 0 && MustNotRepeat(lastKey_)) {
        until = std::max(until, lastArrival_ + kStretchedRepeatGap);
    }
    return until;
}

} // namespace commandlab
