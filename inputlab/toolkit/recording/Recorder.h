// Writing an attempt's log as it happens: the trainer's boxes and draws pass through here, the
// recording controls report every press, and whoever keeps the record (the session on a
// desktop, the page in a browser) hears of each change.
#pragma once

#include "inputlab/toolkit/recording/ActionLog.h"
#include "inputlab/toolkit/recording/RecordingControls.h"
#include "inputlab/toolkit/ui/MessageBoxes.h"
#include "inputlab/toolkit/ui/RandomSource.h"

#include <functional>
#include <string>

namespace ui::recording {

// Hears how the log grows and when the attempt reaches its end.
class RecorderListener {
public:
    // After every action, and before every box is shown.
    virtual void logChanged() = 0;
    // The box that ends the attempt is about to be shown; the log is whole.
    virtual void endReached() = 0;

protected:
    ~RecorderListener() = default;
};

// Keeps the log of an attempt: every random draw, every press of a button with the texts in the
// boxes at that moment and the window once it was handled, every answer to a message box. The
// trainer is given its services through here and works as ever.
class Recorder : private PressWatcher {
public:
    enum class BoxRole {
        Seen,    // logged with its fingerprint
        Unknown, // logged without: what it shows depends on the machine, not on the attempt
        End,     // ends the attempt
    };
    // The role of a box shown during a press of `pressing` (empty outside any press).
    using BoxRule =
        std::function<BoxRole(const std::string& pressing, const MessageBoxRequest& box)>;

    Recorder(RecordingControlFactory& controls, MessageBoxes& boxes, RandomSource& random,
             BoxRule roleOf);
    ~Recorder();
    Recorder(const Recorder&) = delete;
    Recorder& operator=(const Recorder&) = delete;

    void setListener(RecorderListener* listener) { listener_ = listener; }

    MessageBoxes& boxes() { return boxes_; }
    RandomSource& random() { return random_; }

    const ActionLog& log() const { return log_; }
    // Once the end box has come, nothing more is logged.
    bool ended() const { return ended_; }
    // The box that ended the attempt; empty before.
    const MessageBoxRequest& endBox() const { return endBox_; }

private:
    class Boxes : public MessageBoxes {
    public:
        explicit Boxes(Recorder& recorder, MessageBoxes& shown)
            : recorder_(recorder), shown_(shown) {}
        BoxAnswer show(const MessageBoxRequest& request) override;

    private:
        Recorder& recorder_;
        MessageBoxes& shown_;
    };
    class Random : public RandomSource {
    public:
        explicit Random(Recorder& recorder, RandomSource& drawn)
            : recorder_(recorder), drawn_(drawn) {}
        void reseedFromClock() override { drawn_.reseedFromClock(); }
        int next() override;

    private:
        Recorder& recorder_;
        RandomSource& drawn_;
    };

    void pressStarting(const std::string& button) override;
    void pressEnded(const std::string& button) override;
    void logged();

    RecordingControlFactory& controls_;
    Boxes boxes_;
    Random random_;
    BoxRule roleOf_;
    RecorderListener* listener_ = nullptr;
    ActionLog log_;
    std::string pressing_;
    // The press being handled, by its place in the log.
    std::size_t pressAt_ = 0;
    bool ended_ = false;
    MessageBoxRequest endBox_;
};

// The fingerprint of a message box as the student saw it.
std::string boxDigest(const MessageBoxRequest& box);

} // namespace ui::recording
