/*
 * Turns calls on controls into bridge calls by element number, with bool passed as 0 or 1 because
 * the bridge has C linkage.
 */
#include "inputlab/toolkit/page/PageControl.h"

#include "inputlab/toolkit/page/PageBridge.h"

namespace ui::page {

void showElement(int element, bool visible) {
    page_set_visible(element, visible ? 1 : 0);
}

void widenElement(int element, int pixels) {
    page_set_width(element, pixels);
}

// Asks the page, which also counts the boxes around the element, whereas PageControl::visible()
// returns only the stored flag.
bool elementShown(int element) {
    return page_is_shown(element) != 0;
}

bool elementFocused(int element) {
    return page_has_focus(element) != 0;
}

void focusElement(int element) {
    page_focus(element);
}

int createElement(const char* kind, const ControlBackend& parent, const ControlLook& look,
                  const std::string& caption) {
    return page_create(kind, elementOf(parent), look.name.c_str(), look.bounds.left,
                       look.bounds.top, look.bounds.width, look.bounds.height, look.fontPixels,
                       caption.c_str());
}

// ControlBackend does not derive from PageElement, so the cast goes across the object to its other
// base. A backend that is not a page control makes it throw std::bad_cast.
int elementOf(const ControlBackend& backend) {
    return dynamic_cast<const PageElement&>(backend).element();
}

} // namespace ui::page
