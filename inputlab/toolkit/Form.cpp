/*
 * Makes a fixed-size top-level window, and runs the button handlers registered through it under a
 * guard that turns exceptions into an error box. Messages go through the MessageBoxes it was
 * given, which must outlive the form.
 */
#include "Form.h"

#include "Button.h"

#include <QWidget>
#include <exception>

namespace ui {

namespace {

// CustomizeWindowHint drops the default title bar buttons, so just those listed appear: no
// minimize or maximize.
constexpr Qt::WindowFlags onlyCloseBox = Qt::Window | Qt::CustomizeWindowHint |
                                         Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                                         Qt::WindowCloseButtonHint;

} // namespace

Form::Form(const std::string& name, const std::string& caption, const Rect& clientBounds,
           int fontPixels, MessageBoxes& boxes, const std::string& applicationTitle)
    : Control(new QWidget(nullptr, onlyCloseBox), name, clientBounds, fontPixels), boxes_(boxes),
      applicationTitle_(applicationTitle) {
    widget()->setWindowTitle(QString::fromStdString(caption));
    widget()->setFixedSize(clientBounds.width, clientBounds.height);
    widget()->setBackgroundRole(QPalette::Button);
    widget()->setAutoFillBackground(true);
}

Form::~Form() {
    // A window without a parent is deleted by nobody else. Its child widgets go with it, so the
    // handles of its controls must not be used afterwards.
    delete widget();
}

void Form::close() {
    widget()->close();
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

void Form::onClick(Button& button, std::function<void()> handler) {
    // The wrapper keeps an exception from passing through Qt's event loop. It holds this, and its
    // connection ends when the button is deleted with the form.
    button.onClick([this, handler = std::move(handler)] { runHandler(handler); });
}

void Form::setTabOrder(std::initializer_list<const Control*> order) {
    const Control* previous = nullptr;
    for (const Control* control : order) {
        if (previous) {
            // Qt links tab stops in pairs, so A, B, C becomes A to B, then B to C.
            QWidget::setTabOrder(previous->widget(), control->widget());
        }
        previous = control;
    }
}

void Form::runHandler(const std::function<void()>& handler) {
    try {
        handler();
    } catch (const std::exception& failure) {
        boxes_.show({.kind = BoxKind::Error,
                     .caption = applicationTitle_,
                     .text = std::string(failure.what()) + ".",
                     .icon = BoxIcon::Error});
    }
}

} // namespace ui
