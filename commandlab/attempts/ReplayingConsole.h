// A console that gives the trainer an interrupted attempt's keys and draws first, as --check's
// replay does, and then the backend's own: the trainer runs through the attempt again to the
// place it was left, without a sound or a wait, and the backend shows nothing of it until the
// first key of its own is wanted, when the screen is drawn once. What it gives is not passed
// down, so a recording backend below hears only the new input. The backend's own random source
// is still seeded when the trainer asks, for the draws that come after the record's.
#pragma once

#include "commandlab/attempts/CommandlabRecord.h"

#include <cstdint>
#include <utility>
#include <vector>

namespace commandlab {

template <typename Backend> class ReplayingConsole : public Backend {
public:
    template <typename... Arguments>
    explicit ReplayingConsole(Arguments&&... arguments)
        : Backend(std::forward<Arguments>(arguments)...) {}

    // The input to give first: every key and draw of `record`, in order.
    void Replay(const CommandlabRecord& record) {
        keys_ = record.keys;
        draws_ = record.draws;
        nextKey_ = nextDraw_ = 0;
        caughtUp_ = keys_.empty();
    }
    // Still within the record: no key of the backend's own has been wanted yet.
    bool Replaying() const { return !caughtUp_; }

    std::uint8_t ReadKey() override {
        if (nextKey_ < keys_.size()) {
            return keys_[nextKey_++];
        }
        caughtUp_ = true;
        return Backend::ReadKey();
    }
    double Random() override {
        return nextDraw_ < draws_.size() ? draws_[nextDraw_++] : Backend::Random();
    }
    void Sound(unsigned hertz) override {
        if (!Replaying()) {
            Backend::Sound(hertz);
        }
    }
    void NoSound() override {
        if (!Replaying()) {
            Backend::NoSound();
        }
    }
    void Delay(unsigned milliseconds) override {
        if (!Replaying()) {
            Backend::Delay(milliseconds);
        }
    }

private:
    std::vector<std::uint8_t> keys_;
    std::vector<double> draws_;
    std::size_t nextKey_ = 0;
    std::size_t nextDraw_ = 0;
    bool caughtUp_ = true;
};

} // namespace commandlab
