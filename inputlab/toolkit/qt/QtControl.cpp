#include "inputlab/toolkit/qt/QtControl.h"

#include <QFont>
#include <QString>

namespace ui::qt {

namespace {

// The window is laid out for MS Sans Serif, which Debian does not have. Of Debian's sans-serif
// fonts with Cyrillic letters Roboto comes closest to its widths (the captions of the design
// measure within 3 px of their designed widths, never wider); the system's sans-serif stands in
// where Roboto is missing.
QFont layoutFont(int pixels) {
    QFont font(QStringLiteral("Roboto"));
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(pixels);
    return font;
}

} // namespace

void applyLook(QWidget* widget, const ControlLook& look) {
    widget->setObjectName(QString::fromStdString(look.name));
    widget->setFont(layoutFont(look.fontPixels));
    widget->setGeometry(look.bounds.left, look.bounds.top, look.bounds.width, look.bounds.height);
}

QWidget* widgetOf(const ControlBackend& element) {
    return dynamic_cast<const QtWidgetHolder&>(element).widget();
}

QWidget* widgetOf(const Control& control) {
    return widgetOf(control.backend());
}

} // namespace ui::qt
