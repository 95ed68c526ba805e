// The desktop program's life on Qt: made once before any control, it runs the window's message
// loop; a check of record files runs under it offscreen.
#pragma once

#include <memory>
#include <string>

namespace ui {
class Form;
}

namespace ui::qt {

class GuardedApplication;

// The Qt application object: its name, version and message loop. Window titles are exactly the
// captions given: Qt appends no application name to them. A display platform that cannot start
// ends the program with one line on stderr and status 1, where Qt would abort.
class QtApplication {
public:
    QtApplication(const std::string& programName, const std::string& version);
    ~QtApplication();

    // Shows the main window and runs the message loop until it is closed. A failure that escapes
    // the loop is shown in the main window's error box and ends the program with status 1.
    int run(Form& mainForm);

private:
    // Qt is given no command-line options: the program reads none.
    int argc_ = 1;
    char programName_[9] = "inputlab";
    char* argv_[2] = {programName_, nullptr};
    std::unique_ptr<GuardedApplication> application_;
};

} // namespace ui::qt
