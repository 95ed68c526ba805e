// What every Qt control shares (its widget, font and place), and the way from a toolkit control
// back to its widget, which the backend and the tests use.
#pragma once

#include "inputlab/toolkit/ui/Control.h"
#include "inputlab/toolkit/ui/ControlBackends.h"

#include <QWidget>

namespace ui::qt {

// The Qt widget behind an element. The parent widget owns it; this only refers to it.
class QtWidgetHolder {
public:
    explicit QtWidgetHolder(QWidget* widget) : widget_(widget) {}

    QWidget* widget() const { return widget_; }

private:
    QWidget* widget_;
};

// Gives a new widget its name, font and place.
void applyLook(QWidget* widget, const ControlLook& look);

// The part every Qt element shares, under the interface of its kind.
template <class Interface> class QtControl : public Interface, public QtWidgetHolder {
public:
    QtControl(QWidget* widget, const ControlLook& look) : QtWidgetHolder(widget) {
        applyLook(widget, look);
    }

    void setVisible(bool visible) override { widget()->setVisible(visible); }
    bool visible() const override { return !widget()->isHidden(); }
    void setWidth(int pixels) override { widget()->resize(pixels, widget()->height()); }
    // Within the window, whether or not the window itself is on screen or active.
    bool shown() const override { return widget()->isVisibleTo(widget()->window()); }
    bool hasFocus() const override { return widget()->window()->focusWidget() == widget(); }
    void takeFocus() override { widget()->setFocus(Qt::TabFocusReason); }
};

// The widget of an element made by this backend; tests and the program's start use it.
QWidget* widgetOf(const ControlBackend& element);
QWidget* widgetOf(const Control& control);

} // namespace ui::qt
