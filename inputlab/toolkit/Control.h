#pragma once

#include "Rect.h"

#include <initializer_list>
#include <string>

class QWidget;

namespace ui {

// A window element. The parent widget owns the Qt object; this handle only refers to it.
class Control {
public:
    Control(const Control&) = delete;
    Control& operator=(const Control&) = delete;

    void show();
    void hide();
    // The element's own flag: a control inside a hidden box still counts as visible.
    bool visible() const;
    void setWidth(int pixels);

    QWidget* widget() const { return widget_; }

protected:
    Control(QWidget* widget, const std::string& name, const Rect& bounds, int fontPixels);
    ~Control() = default;

private:
    QWidget* widget_;
};

void showAll(std::initializer_list<Control*> controls);
void hideAll(std::initializer_list<Control*> controls);

} // namespace ui
