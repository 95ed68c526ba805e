/*
 * Forwards showing, hiding and widening to the one platform element each control owns; no copy of
 * the visibility is kept here, so visible() asks the backend.
 */
#include "inputlab/toolkit/ui/Control.h"

namespace ui {

// The factory is only referenced and must outlive the control.
Control::Control(ControlFactory& factory, std::unique_ptr<ControlBackend> backend)
    : factory_(factory), backend_(std::move(backend)) {}

Control::~Control() = default;

void Control::show() {
    backend_->setVisible(true);
}

void Control::hide() {
    backend_->setVisible(false);
}

bool Control::visible() const {
    return backend_->visible();
}

void Control::setWidth(int pixels) {
    backend_->setWidth(pixels);
}

void showAll(std::initializer_list<Control*> controls) {
    for (Control* control : controls) {
        control->show();
    }
}

void hideAll(std::initializer_list<Control*> controls) {
    for (Control* control : controls) {
        control->hide();
    }
}

} // namespace ui
