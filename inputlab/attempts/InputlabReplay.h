// Replays a record on a platform's controls (offscreen on a desktop) with its own draws and
// actions, and says whether the replay ends as the record says and, if not, where it parted.
#pragma once

#include "inputlab/attempts/InputlabRecord.h"
#include "inputlab/attempts/RecordedAttempt.h"
#include "inputlab/toolkit/ui/MessageBoxes.h"
#include "inputlab/toolkit/ui/RandomSource.h"
#include "records/RecordCheck.h"

#include <optional>
#include <string>
#include <vector>

namespace ui {
class ControlFactory;
}

namespace inputlab {

// Thrown when the replay wants a draw or a box answer that the record does not have next.
struct RecordRanOut {};

// Answers each box with the log's next action, which must be a box answer that fits it. Past the
// log's end, `live` answers, where given (an attempt taken back goes on there).
class ReplayBoxes : public ui::MessageBoxes {
public:
    explicit ReplayBoxes(const ui::recording::ActionLog& log, ui::MessageBoxes* live = nullptr);
    ui::BoxAnswer show(const ui::MessageBoxRequest& request) override;

    // The next action is taken by a press.
    void skip() { ++next_; }
    std::size_t next() const { return next_; }

private:
    const ui::recording::ActionLog& log_;
    ui::MessageBoxes* live_;
    std::size_t next_ = 0;
};

// Draws the log's numbers in turn; past them, from `live`, where given.
class ReplayRandom : public ui::RandomSource {
public:
    explicit ReplayRandom(const ui::recording::ActionLog& log, ui::RandomSource* live = nullptr);
    void reseedFromClock() override;
    int next() override;

private:
    const ui::recording::ActionLog& log_;
    ui::RandomSource* live_;
    std::size_t used_ = 0;
};

// Plays the log's presses, with the texts typed for each, on the attempt's window, whose boxes
// `boxes` answers from the same log: until the log's end, the grade, or a press the window
// does not take.
void replayPresses(const ui::recording::ActionLog& log, RecordedAttempt& attempt,
                   ReplayBoxes& boxes);

struct ReplayResult {
    Outcome outcome;
    std::optional<records::Message> parted; // where it left the record, if it did
    // Every action and draw of the record was taken as it is, and no other.
    bool inputFollowed = false;
};

ReplayResult replayAttempt(const InputlabRecord& record, ui::ControlFactory& platform);

// The record on one line of a results file (the index-th record there), read and replayed.
records::RecordCheck checkRecord(const records::RecordLine& line, int index,
                                 ui::ControlFactory& platform);
// Every record of a results file, in order; a line that is no record fails.
std::vector<records::RecordCheck> checkRecordLines(const std::vector<records::RecordLine>& lines,
                                                   ui::ControlFactory& platform);

} // namespace inputlab
