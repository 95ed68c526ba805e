// What a record keeps of an attempt for its replay, as the recording gathers it and the replay
// gives it back: the random draws and the student's actions, in order.
#pragma once

#include "inputlab/toolkit/ui/MessageBoxes.h"

#include <string>
#include <vector>

namespace ui::recording {

// The text in one box the student can type into, by the box's name.
struct TypedText {
    std::string edit;
    std::string text;

    bool operator==(const TypedText&) const = default;
};

// One thing the student did: pressed a button (with what the boxes held at that moment), or
// answered a message box. `seen` fingerprints what the student saw: for a press the window once
// the press was handled, for a box the box itself; empty where it is not known.
struct Action {
    enum class Kind { Press, Box };

    Kind kind = Kind::Press;
    std::string button;
    std::vector<TypedText> texts;
    BoxAnswer answer = BoxAnswer::Ok;
    std::string seen;
};

// Everything an attempt took from outside the trainer, in order: the random draws and the
// student's actions. Given both again, the trainer does the same.
struct ActionLog {
    std::vector<int> draws;
    std::vector<Action> actions;
};

} // namespace ui::recording
