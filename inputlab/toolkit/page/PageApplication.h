// The browser program's application object: the controls and boxes of the page, the message loop
// that waits on it, and the page's end.
#pragma once

#include "inputlab/toolkit/page/PageControlFactory.h"
#include "inputlab/toolkit/page/PageMessageBoxes.h"

#include <string>

namespace ui {
class Form;
}

namespace ui::page {

// The application object of the page: the window's elements, its message boxes and its message
// loop. There is no desktop to return to, so when the window closes the page offers to start
// again.
class PageApplication {
public:
    explicit PageApplication(const std::string& title);

    ControlFactory& controls() { return controls_; }
    MessageBoxes& boxes() { return boxes_; }

    // Shows the main window and hands it every button press until it is closed; the status is
    // 1 when a failure ended it.
    int run(Form& mainForm);
    // Hands the page over to its end offer, once whatever the program does after the window has
    // been said.
    void end(int status);

private:
    std::string title_;
    PageControlFactory controls_;
    PageMessageBoxes boxes_;
};

} // namespace ui::page
