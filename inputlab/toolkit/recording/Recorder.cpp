/*
 * Stands between the trainer and its boxes and random numbers, passing each call on and logging
 * the result. A press is logged before its handler runs, the boxes and draws of that handler
 * follow, and pressEnded then completes the press's entry. Once the end box sets ended_, calls are
 * still passed on but the log stays as it is.
 */
#include "inputlab/toolkit/recording/Recorder.h"

#include "records/Digest.h"

namespace ui::recording {

Recorder::Recorder(RecordingControlFactory& controls, MessageBoxes& boxes, RandomSource& random,
                   BoxRule roleOf)
    : controls_(controls), boxes_(*this, boxes), random_(*this, random),
      roleOf_(std::move(roleOf)) {
    controls_.setPressWatcher(this);
}

Recorder::~Recorder() {
    controls_.setPressWatcher(nullptr);
}

BoxAnswer Recorder::Boxes::show(const MessageBoxRequest& request) {
    Recorder& r = recorder_;
    if (r.ended_) {
        return shown_.show(request);
    }
    const BoxRole role = r.roleOf_(r.pressing_, request);
    Action box;
    box.kind = Action::Kind::Box;
    if (role != BoxRole::Unknown) {
        box.seen = boxDigest(request);
    }
    if (role == BoxRole::End) {
        // Saved as the box comes up: the student has reached the end, whatever follows.
        r.log_.actions.push_back(box);
        // Set before the listener is told and the box is shown, so that nothing done meanwhile can
        // reach the log. The press that led here keeps an empty `seen`, as pressEnded then returns
        // early.
        r.ended_ = true;
        r.endBox_ = request;
        if (r.listener_) {
            r.listener_->endReached();
        }
        return shown_.show(request);
    }
    // What the student did up to here is saved should the attempt be cut off in the box.
    r.logged();
    box.answer = shown_.show(request);
    r.log_.actions.push_back(box);
    r.logged();
    return box.answer;
}

int Recorder::Random::next() {
    const int value = drawn_.next();
    if (!recorder_.ended_) {
        recorder_.log_.draws.push_back(value);
    }
    return value;
}

void Recorder::pressStarting(const std::string& button) {
    if (ended_) {
        return;
    }
    pressing_ = button;
    // An index and not a pointer: boxes shown by the handler add actions, which may move the
    // vector's contents.
    pressAt_ = log_.actions.size();
    Action press;
    press.button = button;
    press.texts = controls_.typedTexts();
    log_.actions.push_back(std::move(press));
    logged();
}

void Recorder::pressEnded(const std::string&) {
    pressing_.clear();
    if (ended_) {
        return;
    }
    log_.actions[pressAt_].seen = controls_.windowDigest();
    logged();
}

void Recorder::logged() {
    if (listener_) {
        listener_->logChanged();
    }
}

std::string boxDigest(const MessageBoxRequest& box) {
    std::string shown;
    for (const int part :
         {static_cast<int>(box.kind), static_cast<int>(box.icon), static_cast<int>(box.buttons)}) {
        // The separator keeps neighbouring parts from running together, as 1 and 12 would with 11
        // and 2.
        shown += std::to_string(part) + '\x1f';
    }
    shown.append(box.caption).append("\x1f").append(box.text);
    return records::Digest(shown);
}

} // namespace ui::recording
