/*
 * Makes the page controls and gives them to the caller to own, keeping only plain pointers to the
 * first window and to the buttons. The message loop waits on that window and passes the number of
 * each other pressed element to press(), which finds the button and runs its handler. The kept
 * pointers are valid only as long as the caller keeps those controls alive.
 */
#include "inputlab/toolkit/page/PageControlFactory.h"

#include "inputlab/toolkit/page/PageControls.h"
#include "inputlab/toolkit/page/PageStringGrid.h"

namespace ui::page {

std::unique_ptr<FormBackend> PageControlFactory::form(const ControlLook& look,
                                                      const std::string& caption) {
    auto window = std::make_unique<PageForm>(look, caption);
    // A later form does not replace the first, so the message loop stays with the same window. The
    // pointer remains good after the return, as only the ownership moves.
    if (!mainWindow_) {
        mainWindow_ = window.get();
    }
    return window;
}

std::unique_ptr<LabelBackend> PageControlFactory::label(ControlBackend& parent,
                                                        const ControlLook& look) {
    return std::make_unique<PageLabel>(parent, look);
}

std::unique_ptr<EditBackend> PageControlFactory::edit(ControlBackend& parent,
                                                      const ControlLook& look) {
    return std::make_unique<PageEdit>(parent, look);
}

std::unique_ptr<ButtonBackend> PageControlFactory::button(ControlBackend& parent,
                                                          const ControlLook& look,
                                                          const std::string& caption) {
    auto button = std::make_unique<PageButton>(parent, look, caption);
    // The page has given the button its number by now, since the constructor creates the element.
    // If the page makes a button as element 7, a press reported as 7 leads back to it.
    buttons_[button->element()] = button.get();
    return button;
}

std::unique_ptr<ControlBackend> PageControlFactory::groupBox(ControlBackend& parent,
                                                             const ControlLook& look,
                                                             const std::string& caption) {
    return std::make_unique<PageGroupBox>(parent, look, caption);
}

std::unique_ptr<GridBackend> PageControlFactory::grid(ControlBackend& parent,
                                                      const ControlLook& look, GridBorder border,
                                                      int fixedColumns) {
    return std::make_unique<PageStringGrid>(parent, look, border, fixedColumns);
}

void PageControlFactory::press(int element) const {
    // Looks up with find because operator[] would insert a null button for an unknown number, and
    // cannot be used in a const method.
    if (const auto found = buttons_.find(element); found != buttons_.end()) {
        found->second->press();
    }
}

} // namespace ui::page
