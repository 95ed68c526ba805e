/*
 * Wraps the platform's window, sends messages to the shared message boxes and runs button handlers
 * under guard. A press goes through runHandler, which notes the focused control, calls the
 * handler, turns an exception into an error box and then moves the focus on if that control is no
 * longer on screen. Both the search for the focus and its move go through the tab order, so
 * setTabOrder must have been called for either to work.
 */
#include "inputlab/toolkit/ui/Form.h"

#include "inputlab/toolkit/ui/Button.h"
#include "inputlab/toolkit/ui/ControlFactory.h"

#include <algorithm>
#include <exception>

namespace ui {

Form::Form(ControlFactory& factory, const std::string& name, const std::string& caption,
           const Rect& clientBounds, int fontPixels, MessageBoxes& boxes,
           const std::string& applicationTitle)
    : Control(factory, factory.form({name, clientBounds, fontPixels}, caption)),
      form_(static_cast<FormBackend&>(backend())), boxes_(boxes),
      applicationTitle_(applicationTitle) {}

Form::~Form() = default;

void Form::close() {
    form_.close();
}

void Form::applicationMessage(const std::string& text) {
    boxes_.show({.kind = BoxKind::Application, .caption = applicationTitle_, .text = text});
}

BoxAnswer Form::plainMessage(const std::string& caption, const std::string& text, BoxIcon icon,
                             BoxButtons buttons) {
    return boxes_.show({.kind = BoxKind::Plain,
                        .caption = caption,
                        .text = text,
                        .icon = icon,
                        .buttons = buttons});
}

void Form::showFailure(const std::string& message) {
    boxes_.show({.kind = BoxKind::Error,
                 .caption = applicationTitle_,
                 .text = message + ".",
                 .icon = BoxIcon::Error});
}

// The stored closure holds this form's address, so the form must still exist whenever the button
// is pressed.
void Form::onClick(Button& button, std::function<void()> handler) {
    button.onClick([this, handler = std::move(handler)] { runHandler(handler); });
}

void Form::setTabOrder(std::initializer_list<const Control*> order) {
    tabOrder_.assign(order);
    std::vector<const ControlBackend*> backends;
    for (const Control* control : order) {
        backends.push_back(&control->backend());
    }
    form_.setTabOrder(backends);
}

void Form::passFocusOver(const Button& button) {
    passedOver_.push_back(&button);
}

void Form::runHandler(const std::function<void()>& handler) {
    // Read before the handler runs, because a platform may drop the focus from a control as soon
    // as it is hidden.
    const Control* focused = focusedControl();
    try {
        handler();
    } catch (const std::exception& failure) {
        showFailure(failure.what());
    }
    // Reached after a failure too. shown() also catches a control whose enclosing box was hidden,
    // which its own visible flag would miss.
    if (focused && !focused->backend().shown()) {
        handFocusOn(*focused);
    }
}

const Control* Form::focusedControl() const {
    const auto focused =
        std::find_if(tabOrder_.begin(), tabOrder_.end(),
                     [](const Control* control) { return control->backend().hasFocus(); });
    return focused == tabOrder_.end() ? nullptr : *focused;
}

void Form::handFocusOn(const Control& hidden) {
    const auto at = std::find(tabOrder_.begin(), tabOrder_.end(), &hidden);
    const auto size = static_cast<std::ptrdiff_t>(tabOrder_.size());
    // Starts after the hidden control and wraps round: with four controls and index 2 hidden, it
    // tries 3, 0 and 1. If none qualifies, the focus is left as it is.
    for (std::ptrdiff_t step = 1; step < size; ++step) {
        const Control* next = tabOrder_[((at - tabOrder_.begin()) + step) % size];
        const bool passedOver =
            std::find(passedOver_.begin(), passedOver_.end(), next) != passedOver_.end();
        if (!passedOver && next->backend().shown()) {
            next->backend().takeFocus();
            return;
        }
    }
}

} // namespace ui
