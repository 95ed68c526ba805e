// The program's modal boxes as requests, not dialogs: each platform shows them its own way, and
// the recording and the tests see every box the trainer asks for.
#pragma once

#include <string>

namespace ui {

enum class BoxKind {
    Application, // caption is the application title
    Plain,       // caption given by the caller
    Error,       // the standard error box for a failure that escaped a handler
};

enum class BoxIcon { None, Question, Error };

enum class BoxButtons { Ok, YesNo };

enum class BoxAnswer { Ok, Yes, No };

struct MessageBoxRequest {
    BoxKind kind = BoxKind::Plain;
    std::string caption;
    std::string text;
    BoxIcon icon = BoxIcon::None;
    BoxButtons buttons = BoxButtons::Ok;

    bool operator==(const MessageBoxRequest&) const = default;
};

// Every modal message box of the program goes through here.
class MessageBoxes {
public:
    virtual ~MessageBoxes() = default;
    virtual BoxAnswer show(const MessageBoxRequest& request) = 0;
};

} // namespace ui
