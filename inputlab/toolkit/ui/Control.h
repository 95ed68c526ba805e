// What every control of the window shares, whichever platform draws it: the backend its window's
// factory made for it, and being shown, hidden and widened.
#pragma once

#include "inputlab/toolkit/ui/ControlBackends.h"

#include <initializer_list>
#include <memory>
#include <string>

namespace ui {

class ControlFactory;

// A window element. Its platform side is a backend made by the window's factory; an element
// placed on another is made by the same factory.
class Control {
public:
    Control(const Control&) = delete;
    Control& operator=(const Control&) = delete;

    void show();
    void hide();
    // The element's own flag: a control inside a hidden box still counts as visible.
    bool visible() const;
    void setWidth(int pixels);

    ControlBackend& backend() const { return *backend_; }
    ControlFactory& factory() const { return factory_; }

protected:
    Control(ControlFactory& factory, std::unique_ptr<ControlBackend> backend);
    ~Control();

private:
    ControlFactory& factory_;
    std::unique_ptr<ControlBackend> backend_;
};

void showAll(std::initializer_list<Control*> controls);
void hideAll(std::initializer_list<Control*> controls);

} // namespace ui
