// The Qt backend as the rest of the program sees it: the desktop window, the replays of a check
// and the tests on Qt make their controls through it.
#pragma once

#include "inputlab/toolkit/ui/ControlFactory.h"

namespace ui::qt {

// The elements as Qt Widgets; a QApplication must exist while they do.
class QtControlFactory : public ControlFactory {
public:
    // The new window stays hidden until it is made visible.
    std::unique_ptr<FormBackend> form(const ControlLook& look, const std::string& caption) override;
    std::unique_ptr<LabelBackend> label(ControlBackend& parent, const ControlLook& look) override;
    std::unique_ptr<EditBackend> edit(ControlBackend& parent, const ControlLook& look) override;
    std::unique_ptr<ButtonBackend> button(ControlBackend& parent, const ControlLook& look,
                                          const std::string& caption) override;
    // The box can in turn be passed as the parent of further elements.
    std::unique_ptr<ControlBackend> groupBox(ControlBackend& parent, const ControlLook& look,
                                             const std::string& caption) override;
    std::unique_ptr<GridBackend> grid(ControlBackend& parent, const ControlLook& look,
                                      GridBorder border, int fixedColumns) override;
};

} // namespace ui::qt
