// A console backend that tells the recorder of every key and every random draw on their
// way to the trainer; the backend itself is unchanged (the terminal, the page, or the
// memory console of the tests).
#pragma once

#include "commandlab/attempts/AttemptRecorder.h"

#include <cstdint>
#include <utility>

namespace commandlab {

template <typename Backend> class RecordingConsole : public Backend {
public:
    template <typename... Arguments>
    explicit RecordingConsole(AttemptRecorder& recorder, Arguments&&... arguments)
        : Backend(std::forward<Arguments>(arguments)...), recorder_(recorder) {}

    std::uint8_t ReadKey() override {
        if (!recording_) {
            return Backend::ReadKey();
        }
        recorder_.KeyWanted(this->Screen());
        const std::uint8_t key = Backend::ReadKey();
        recorder_.KeyRead(key);
        return key;
    }

    // A key that is no part of the attempt: the answer to a notice about the record itself.
    std::uint8_t ReadKeyUnrecorded() { return Backend::ReadKey(); }
    // Off: the keys read are no part of the attempt (the question whether to take one back).
    void SetRecording(bool on) { recording_ = on; }

    double Random() override {
        const double value = Backend::Random();
        recorder_.Drawn(value);
        return value;
    }

private:
    AttemptRecorder& recorder_;
    bool recording_ = true;
};

} // namespace commandlab
