// Keeps the record of the attempt in progress: fed by the recording console with every
// draw, every key and the screen whenever a key is wanted, and told by the program
// where the error count lives. Whoever must save an attempt that is cut off hears of the
// record after every key.
#pragma once

#include "commandlab/attempts/CommandlabRecord.h"
#include "commandlab/cells/TextScreen.h"

#include <cstdint>
#include <ctime>
#include <string>

namespace commandlab {

class AttemptProgress {
public:
    virtual ~AttemptProgress() = default;
    // The record as it stands, as an abandoned attempt.
    virtual void Update(const CommandlabRecord& record) = 0;
};

class AttemptRecorder {
public:
    // The attempt starts now; `login` is the account on a desktop, "" elsewhere.
    explicit AttemptRecorder(std::string student, std::string login = {});

    // The attempt goes on from `kept`, an interrupted attempt's record, taken back now: it holds
    // what was done before, the interruption, and what comes from now on.
    void Resume(const CommandlabRecord& kept, std::time_t now);
    // Who a learning-management system names as the learner.
    void SetLearner(std::string id, std::string name);
    // The attempt is one of practice.
    void SetPractice() { record_.header.mode = records::kPracticeMode; }
    void WatchErrors(const std::int16_t& errorCount) { errors_ = &errorCount; }
    void SetProgress(AttemptProgress* progress) { progress_ = progress; }

    void KeyWanted(const TextScreen& screen);
    void KeyRead(std::uint8_t key) { record_.keys.push_back(key); }
    void Drawn(double value) { record_.draws.push_back(value); }

    // The record as it stands now, as an abandoned attempt.
    const CommandlabRecord& Record();
    // The attempt is over, at one of its ends or not; `screen` as it was left.
    const CommandlabRecord& Finish(bool exitedAtAnEnd, const TextScreen& screen);

private:
    void Stamp();

    CommandlabRecord record_;
    const std::int16_t* errors_ = nullptr;
    AttemptProgress* progress_ = nullptr;
};

} // namespace commandlab
