/*
 * Carries labels, edits, buttons, group boxes and the window frame over to page elements. Each
 * constructor creates its element first and hands the number to the base, so every later call can
 * name it. Texts and settings go straight to the page, while a button's handler and the window's
 * closed flag stay here for the message loop to use.
 */
#include "inputlab/toolkit/page/PageControls.h"

#include "inputlab/toolkit/page/PageBridge.h"

#include <cstdlib>
#include <memory>

namespace ui::page {

PageLabel::PageLabel(const ControlBackend& parent, const ControlLook& look)
    : PageControl(createElement("label", parent, look)) {}

void PageLabel::setText(const std::string& text) {
    page_set_text(element(), text.c_str());
}

// The edit must be a page control too, or elementOf throws.
void PageLabel::setFocusControl(EditBackend& edit) {
    page_label_for(element(), elementOf(edit));
}

void PageLabel::setHeadingOf(GridBackend& grid) {
    page_heading_of(element(), elementOf(grid));
}

PageEdit::PageEdit(const ControlBackend& parent, const ControlLook& look)
    : PageControl(createElement("edit", parent, look)) {}

// What the student typed lives in the page; it is read whenever it is asked for.
std::string PageEdit::text() const {
    // The page hands over a copy from the C heap, so it is released with std::free, even if
    // building the string throws. A null result reads as an empty text.
    const std::unique_ptr<char, decltype(&std::free)> typed(page_edit_text(element()), &std::free);
    return typed ? std::string(typed.get()) : std::string();
}

void PageEdit::setText(const std::string& text) {
    page_set_text(element(), text.c_str());
}

void PageEdit::setReadOnly(bool readOnly) {
    page_set_read_only(element(), readOnly ? 1 : 0);
}

void PageEdit::preferDigits() {
    page_prefer_digits(element());
}

PageButton::PageButton(const ControlBackend& parent, const ControlLook& look,
                       const std::string& caption)
    : PageControl(createElement("button", parent, look, caption)) {}

// A new handler replaces the last one. The page is not told, as presses come back through the
// message loop.
void PageButton::onClick(std::function<void()> handler) {
    handler_ = std::move(handler);
}

void PageButton::press() const {
    // Calling an empty std::function would throw, so a button without a handler ignores the press.
    if (handler_) {
        handler_();
    }
}

PageGroupBox::PageGroupBox(const ControlBackend& parent, const ControlLook& look,
                           const std::string& caption)
    : PageControl(createElement("group", parent, look, caption)) {}

// The window has no parent element and passes 0 in its place. The visible flag starts as true, so
// hiding goes through setVisible to keep the flag and the page in step.
PageForm::PageForm(const ControlLook& look, const std::string& caption)
    : PageControl(page_create("form", 0, look.name.c_str(), look.bounds.left, look.bounds.top,
                              look.bounds.width, look.bounds.height, look.fontPixels,
                              caption.c_str())) {
    // Shown by the message loop, after the opening boxes.
    setVisible(false);
}

// Only marks the end: the loop looks at closed() once the current press has been handled, so a
// handler that closes the window still runs to its end.
void PageForm::close() {
    closed_ = true;
    page_form_close(element());
}

void PageForm::setTabOrder(const std::vector<const ControlBackend*>& order) {
    std::vector<int> elements;
    for (const ControlBackend* backend : order) {
        elements.push_back(elementOf(*backend));
    }
    // The array lives only during this call. For an empty order the count is 0 and the pointer may
    // be null.
    page_set_tab_order(elements.data(), static_cast<int>(elements.size()));
}

} // namespace ui::page
