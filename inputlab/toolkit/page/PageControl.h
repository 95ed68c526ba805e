// What every page control shares: the number of its page element and the bridge calls every kind
// makes (show, widen, focus).
#pragma once

#include "inputlab/toolkit/ui/ControlBackends.h"

#include <string>

namespace ui::page {

// The page element behind a control, by the number the page gave it.
class PageElement {
public:
    explicit PageElement(int element) : element_(element) {}

    int element() const { return element_; }

private:
    int element_;
};

void showElement(int element, bool visible);
void widenElement(int element, int pixels);
bool elementShown(int element);
bool elementFocused(int element);
void focusElement(int element);

// The part every page control shares, under the interface of its kind.
template <class Interface> class PageControl : public Interface, public PageElement {
public:
    explicit PageControl(int element) : PageElement(element) {}

    void setVisible(bool visible) override {
        visible_ = visible;
        showElement(element(), visible);
    }
    bool visible() const override { return visible_; }
    void setWidth(int pixels) override { widenElement(element(), pixels); }
    bool shown() const override { return elementShown(element()); }
    bool hasFocus() const override { return elementFocused(element()); }
    void takeFocus() override { focusElement(element()); }

private:
    bool visible_ = true;
};

// Makes the page element of a control of `kind` ("label", "edit", "button", "group") on its
// parent.
int createElement(const char* kind, const ControlBackend& parent, const ControlLook& look,
                  const std::string& caption = {});
int elementOf(const ControlBackend& backend);

} // namespace ui::page
