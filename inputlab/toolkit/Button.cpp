/*
 * Makes a QPushButton on the parent's widget and turns its clicks into calls of a plain function.
 */
#include "Button.h"

#include <QPushButton>

namespace ui {

Button::Button(Control& parent, const std::string& name, const Rect& bounds, int fontPixels,
               const std::string& caption)
    : Control(new QPushButton(QString::fromStdString(caption), parent.widget()), name, bounds,
              fontPixels),
      button_(static_cast<QPushButton*>(widget())) {
    button_->setAutoDefault(false);
    button_->setDefault(false);
}

void Button::onClick(std::function<void()> handler) {
    // Connections add up: a second call adds another handler and keeps the first.
    QObject::connect(button_, &QPushButton::clicked, button_,
                     [handler = std::move(handler)] { handler(); });
}

} // namespace ui
