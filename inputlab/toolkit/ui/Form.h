// The toolkit's side of the trainer's window: the program's message boxes are shown through it,
// and it runs each button's handler so that a failure in it costs only that press.
#pragma once

#include "inputlab/toolkit/ui/Control.h"
#include "inputlab/toolkit/ui/MessageBoxes.h"

#include <functional>
#include <initializer_list>
#include <vector>

namespace ui {

class Button;
class ControlFactory;

// The main window: fixed size, only a close box in its title bar. It owns every control on it.
class Form : public Control {
public:
    void close();

    // The application's message box: caption is the application title, OK button.
    void applicationMessage(const std::string& text);
    BoxAnswer plainMessage(const std::string& caption, const std::string& text, BoxIcon icon,
                           BoxButtons buttons);
    // The standard error box: caption the application title, error icon, OK, the failure's
    // message with a full stop.
    void showFailure(const std::string& message);

protected:
    Form(ControlFactory& factory, const std::string& name, const std::string& caption,
         const Rect& clientBounds, int fontPixels, MessageBoxes& boxes,
         const std::string& applicationTitle);
    ~Form();

    // A failure that escapes the handler abandons the rest of it and is shown in the standard
    // error box; the program goes on. A handler that hides the focused control hands the focus
    // to the next shown control of the tab order.
    void onClick(Button& button, std::function<void()> handler);
    void setTabOrder(std::initializer_list<const Control*> order);
    // The focus a hidden control leaves never goes to `button`: it ends the work, and the
    // student's next Enter was meant for what the window asks next.
    void passFocusOver(const Button& button);

private:
    void runHandler(const std::function<void()>& handler);
    const Control* focusedControl() const;
    void handFocusOn(const Control& hidden);

    FormBackend& form_;
    std::vector<const Control*> tabOrder_;
    std::vector<const Control*> passedOver_;
    MessageBoxes& boxes_;
    std::string applicationTitle_;
};

} // namespace ui
