// The page backend as the browser program sees it: the window's controls are made through it, and
// the message loop hands each press back to it.
#pragma once

#include "inputlab/toolkit/ui/ControlFactory.h"

#include <map>

namespace ui::page {

class PageButton;
class PageForm;

// The elements as parts of the page; the message loop hands each button press back here.
class PageControlFactory : public ControlFactory {
public:
    std::unique_ptr<FormBackend> form(const ControlLook& look, const std::string& caption) override;
    std::unique_ptr<LabelBackend> label(ControlBackend& parent, const ControlLook& look) override;
    std::unique_ptr<EditBackend> edit(ControlBackend& parent, const ControlLook& look) override;
    std::unique_ptr<ButtonBackend> button(ControlBackend& parent, const ControlLook& look,
                                          const std::string& caption) override;
    std::unique_ptr<ControlBackend> groupBox(ControlBackend& parent, const ControlLook& look,
                                             const std::string& caption) override;
    std::unique_ptr<GridBackend> grid(ControlBackend& parent, const ControlLook& look,
                                      GridBorder border, int fixedColumns) override;

    // Runs the click handler of the button behind the page element; an unknown one does nothing.
    void press(int element) const;
    // The first window made here, whichever layer between asked for it; nullptr before.
    const PageForm* mainWindow() const { return mainWindow_; }

private:
    const PageForm* mainWindow_ = nullptr;
    // The window owns the buttons and outlives every press.
    std::map<int, const PageButton*> buttons_;
};

} // namespace ui::page
