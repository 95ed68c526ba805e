/*
 * Gives a Qt widget its name, font and place, then passes showing, hiding and resizing on to it.
 */
#include "Control.h"

#include <QFont>
#include <QString>
#include <QWidget>

namespace ui {

namespace {

// The design asks for MS Sans Serif; where it is missing the system's sans-serif stands in.
QFont designFont(int pixels) {
    QFont font(QStringLiteral("MS Sans Serif"));
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(pixels);
    return font;
}

} // namespace

Control::Control(QWidget* widget, const std::string& name, const Rect& bounds, int fontPixels)
    : widget_(widget) {
    widget_->setObjectName(QString::fromStdString(name));
    widget_->setFont(designFont(fontPixels));
    widget_->setGeometry(bounds.left, bounds.top, bounds.width, bounds.height);
}

void Control::show() {
    widget_->show();
}

void Control::hide() {
    widget_->hide();
}

bool Control::visible() const {
    // isVisible() would be false for a control until its window is on screen; isHidden() is not,
    // so this works before the form is shown.
    return !widget_->isHidden();
}

void Control::setWidth(int pixels) {
    // The height stays. On a Label the next setText fits the size to the text again and undoes
    // this width.
    widget_->resize(pixels, widget_->height());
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
