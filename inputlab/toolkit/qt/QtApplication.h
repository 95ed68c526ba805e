#pragma once

#include <memory>
#include <string>

class QApplication;

namespace ui {
class Form;
}

namespace ui::qt {

// The Qt application object: its title, version and message loop.
class QtApplication {
public:
    QtApplication(const std::string& title, const std::string& version);
    ~QtApplication();

    // Shows the main window and runs the message loop until it is closed.
    int run(Form& mainForm);

private:
    // Qt is given no command-line options: the program reads none.
    int argc_ = 1;
    char programName_[9] = "inputlab";
    char* argv_[2] = {programName_, nullptr};
    std::unique_ptr<QApplication> application_;
};

} // namespace ui::qt
