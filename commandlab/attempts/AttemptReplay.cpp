/*
 * Runs the trainer again on a recorded attempt's keys and draws and reports how the outcome
 * compares. ReplayConsole feeds the input and checks the screen at every wanted key; ReplayAttempt
 * turns the way the run stops (an exit, the keys running out, a fault) into an end. CheckRecord
 * reads a line, replays it and hands both outcomes to the shared report. Differences don't stop
 * the run: the first is kept and the replay goes on, unless a draw is lacking.
 */
#include "commandlab/attempts/AttemptReplay.h"

#include "commandlab/console/memory/MemoryConsole.h"
#include "commandlab/trainer/MainSequence.h"

#include <exception>

namespace commandlab {

namespace {

constexpr const char* kFaultEnd = "fault";

long long Count(std::size_t count) {
    return static_cast<long long>(count);
}

// Thrown when the replay wants a draw the record does not have.
struct DrawsRanOut {};

// The memory console fed with the record's draws, comparing the screen with the
// record's digests whenever a key is wanted.
class ReplayConsole : public MemoryConsole {
public:
    explicit ReplayConsole(const CommandlabRecord& record) : record_(record) {
        AddKeys(std::string_view(reinterpret_cast<const char*>(record.keys.data()),
                                 record.keys.size()));
    }

    // The comparison comes before the key is taken, so the screen is also checked when the keys
    // have run out. That matches recording, where the digest is stored before the key is read.
    std::uint8_t ReadKey() override {
        Compare(Screen());
        return MemoryConsole::ReadKey();
    }

    double Random() override {
        // A missing draw can't be made up without leaving the record, so the run is cut short
        // here; the message counts from one.
        if (drawsUsed_ == record_.draws.size()) {
            Part({"draw-lacking", {Count(drawsUsed_ + 1)}});
            throw DrawsRanOut{};
        }
        return record_.draws[drawsUsed_++];
    }

    // The screen as the replay left it, compared with the record's last digest.
    void Compare(const TextScreen& screen) {
        // Digest 0 belongs to the screen before any key, digest 3 to the screen after the third
        // key, so the index serves as the key number in the message. Screens beyond the recorded
        // ones aren't compared.
        if (screensSeen_ < record_.screens.size() &&
            record_.screens[screensSeen_] != ScreenDigest(screen)) {
            Part(screensSeen_ == 0
                     ? records::Message{"before-first-key"}
                     : records::Message{"at-key",
                                        {Count(screensSeen_), Count(record_.keys.size())}});
        }
        // Counted even past the recorded digests, so that CheckAllUsed can report a surplus.
        ++screensSeen_;
    }

    // What the record holds that the replay never came to.
    void CheckAllUsed() {
        // Unread keys are named first because they usually leave screens and draws over as well;
        // the counts after them matter only when all keys were read.
        if (KeysRead() < record_.keys.size()) {
            Part({"keys-more", {Count(KeysRead()), Count(record_.keys.size() - KeysRead())}});
        } else if (screensSeen_ != record_.screens.size()) {
            Part({"screens-count", {Count(record_.screens.size()), Count(screensSeen_)}});
        } else if (drawsUsed_ != record_.draws.size()) {
            Part({"draws-count", {Count(record_.draws.size()), Count(drawsUsed_)}});
        }
    }

    const std::optional<records::Message>& Parted() const { return parted_; }
    bool TookAllInput() const {
        return KeysRead() == record_.keys.size() && drawsUsed_ == record_.draws.size();
    }

private:
    // Later differences mostly follow from the first, so the first one stays and the rest are
    // dropped.
    void Part(records::Message where) {
        if (!parted_) {
            parted_ = std::move(where);
        }
    }

    const CommandlabRecord& record_;
    std::size_t drawsUsed_ = 0;
    std::size_t screensSeen_ = 0;
    std::optional<records::Message> parted_;
};

records::Message Outcome(const std::string& end, int errors) {
    return {"outcome", {errors}, {end}};
}

// The verdict with fewer errors first, then the error limit, then an abandoned attempt.
int Rank(const CommandlabRecord& record) {
    // A verdict with 3 errors ranks 997, well above the 100 of an error limit.
    if (record.header.end == kVerdictEnd) {
        return 1000 - record.errors;
    }
    return record.header.end == kErrorLimitEnd ? 100 : 0;
}

} // namespace

ReplayResult ReplayAttempt(const CommandlabRecord& record) {
    // The console must outlive the lab, and it refers to the record without copying it, so the
    // record has to stay alive for the whole replay.
    ReplayConsole console(record);
    Lab lab(console);
    lab.practice = record.header.Practice();
    ReplayResult result;
    bool exited = false;
    try {
        RunCommandLab(lab);
    } catch (const ProgramExit& exit) {
        // Only exit code 0 counts as reaching an end; its last screen is then compared with the
        // digest that Finish added. Another code leaves the attempt abandoned.
        exited = exit.code == 0;
        if (exited) {
            console.Compare(console.Screen());
        }
    } catch (const ScriptEnded&) {
    } catch (const DrawsRanOut&) {
        // No message is set here, since the console already holds one for the lacking draw or for
        // an earlier difference.
        result.end = kFaultEnd;
    } catch (const std::exception& failure) {
        result.end = kFaultEnd;
        result.parted = records::Message{"fault", {}, {failure.what()}};
    }
    result.errors = lab.data.ErrorCount;
    // Still empty after an exit or after the keys ran out; in the latter case exited is false and
    // the end becomes abandoned.
    if (result.end.empty()) {
        result.end = EndOf(exited, result.errors);
    }
    console.CheckAllUsed();
    // The text of an exception takes precedence over a difference the console noted.
    if (!result.parted) {
        result.parted = console.Parted();
    }
    // Screens don't count here: a replay may differ in a digest and still have followed all the
    // input.
    result.inputFollowed = result.end != kFaultEnd && console.TookAllInput();
    return result;
}

records::RecordCheck CheckRecord(const records::RecordLine& line, int index) {
    const records::Message place = records::RecordPlace(line, index);
    records::Message error;
    const auto record = ReadRecord(line.text, error);
    if (!record) {
        return records::NotARecord(place, {kTrainerName}, std::move(error));
    }
    const ReplayResult replay = ReplayAttempt(*record);
    return records::ReplayReport(
        place, record->header,
        {.recorded = Outcome(record->header.end, record->errors),
         .replayed = Outcome(replay.end, replay.errors),
         .sameOutcome = replay.end == record->header.end && replay.errors == record->errors,
         .parted = replay.parted,
         .inputFollowed = replay.inputFollowed,
         .recordedErrors = record->errors,
         .recordedRank = Rank(*record)},
        LABS_VERSION);
}

std::vector<records::RecordCheck> CheckRecordLines(const std::vector<records::RecordLine>& lines) {
    return records::CheckLines(lines, CheckRecord);
}

} // namespace commandlab
