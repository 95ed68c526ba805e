#include "commandlab/console/terminal/TypedKeys.h"

#include "commandlab/console/services/Keys.h"

#include <algorithm>

namespace commandlab {

namespace {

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
    const auto gap = at - lastArrival_;
    const bool sameAgain = MustNotRepeat(key) && key == lastKey_;
    // The same key at the same instant is two keys sent at once, not a repeat, unless the
    // key is already repeating.
    const bool repeat =
        sameAgain && gap < kRepeatGap && (gap >= kAtOnce || mayBeRepeat_ || repeating_);
    if (repeat && mayBeRepeat_) {
        // The key held back was the first repeat.
        run_.pop_back();
        mayBeRepeat_ = false;
    }
    if (gap > HoldBack()) {
        Settle();
    }
    ++runLength_;
    lastArrival_ = at;
    lastKey_ = key;
    repeating_ = repeat;
    if (runLength_ >= kBurstKeys) {
        run_.clear();
        mayBeRepeat_ = false;
    } else if (!repeat) {
        run_ += key;
        mayBeRepeat_ = sameAgain && gap >= kRepeatGap;
    }
}

std::string TypedKeys::Take(Clock::time_point now) {
    if (now - lastArrival_ > HoldBack()) {
        Settle();
    }
    std::string keys;
    keys.swap(settled_);
    return keys;
}

int TypedKeys::Patience(Clock::time_point now) const {
    if (run_.empty()) {
        return -1;
    }
    // One more, so that the wait ends past the hold rather than on it.
    const auto left = lastArrival_ + HoldBack() - now;
    const auto milliseconds = std::chrono::ceil<std::chrono::milliseconds>(left).count() + 1;
    return std::max(0, static_cast<int>(milliseconds));
}

void TypedKeys::Settle() {
    settled_ += run_;
    run_.clear();
    runLength_ = 0;
    mayBeRepeat_ = false;
}

TypedKeys::Clock::duration TypedKeys::HoldBack() const {
    return mayBeRepeat_ ? Clock::duration(kRepeatGap) : Clock::duration(kBurstGap);
}

} // namespace commandlab
