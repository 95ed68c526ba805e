/*
 * Builds up a CommandlabRecord while the trainer runs. Each wanted key first adds the screen's
 * digest, then passes the stamped record to the progress listener, so the listener sees one more
 * screen than keys. Finish settles the end; until then the record reads as abandoned.
 */
#include "commandlab/attempts/AttemptRecorder.h"

#include "records/WallClock.h"

#include <ctime>

namespace commandlab {

AttemptRecorder::AttemptRecorder(std::string student, std::string login) {
    record_.header.trainer = kTrainerName;
    record_.header.version = LABS_VERSION;
    record_.header.student = std::move(student);
    record_.header.login = std::move(login);
    record_.header.started = records::LocalTimeStamp(records::Now());
    record_.header.end = records::kAbandoned;
}

void AttemptRecorder::Resume(const CommandlabRecord& kept, std::time_t now) {
    record_ = kept;
    // The screen the next key is wanted at comes again, from the replay.
    record_.screens.resize(kept.keys.size());
    record_.header.end = records::kAbandoned;
    records::MarkResumed(record_.header, static_cast<std::int64_t>(kept.keys.size()), now);
}

void AttemptRecorder::SetLearner(std::string id, std::string name) {
    record_.header.learnerId = std::move(id);
    record_.header.learnerName = std::move(name);
}

void AttemptRecorder::Stamp() {
    record_.header.ended = records::LocalTimeStamp(records::Now());
    record_.errors = errors_ != nullptr ? *errors_ : 0;
}

void AttemptRecorder::KeyWanted(const TextScreen& screen) {
    record_.screens.push_back(ScreenDigest(screen));
    if (progress_ != nullptr) {
        Stamp();
        progress_->Update(record_);
    }
}

const CommandlabRecord& AttemptRecorder::Record() {
    Stamp();
    return record_;
}

const CommandlabRecord& AttemptRecorder::Finish(bool exitedAtAnEnd, const TextScreen& screen) {
    // Stamp must come first: EndOf below decides from the error count it copies.
    Stamp();
    // At a proper exit no further key is wanted, so the last screen is added here: 5 keys give 6
    // digests, as when an attempt stops waiting for its sixth key.
    if (exitedAtAnEnd) {
        record_.screens.push_back(ScreenDigest(screen));
    }
    record_.header.end = EndOf(exitedAtAnEnd, record_.errors);
    return record_;
}

} // namespace commandlab
