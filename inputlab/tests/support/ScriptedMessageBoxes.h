// Message boxes for the tests: every box shown is kept for the test to look at, and none waits
// for anyone.
#pragma once

#include "inputlab/toolkit/ui/MessageBoxes.h"

#include <functional>
#include <ostream>
#include <string>
#include <vector>

namespace ui {
void PrintTo(const MessageBoxRequest& box, std::ostream* out);
}

// The boxes whose caption is the application title.
ui::MessageBoxRequest applicationBox(const std::string& text);
ui::MessageBoxRequest errorBox(const std::string& text);

struct ShownBox {
    ui::MessageBoxRequest request;
    bool windowVisible; // whether any top-level window was visible when the box came up
};

// Records every box shown; Yes/No questions are answered by a responder given by the test.
class ScriptedMessageBoxes : public ui::MessageBoxes {
public:
    using Responder = std::function<bool(const std::string& question)>;

    ui::BoxAnswer show(const ui::MessageBoxRequest& request) override;

    void setResponder(Responder responder) { responder_ = std::move(responder); }
    const std::vector<ShownBox>& shown() const { return shown_; }
    std::vector<std::string> shownTexts() const;
    void forget() { shown_.clear(); }

private:
    Responder responder_;
    std::vector<ShownBox> shown_;
};
