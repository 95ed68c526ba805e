// A backend that draws nothing, so that a record can be replayed without a display: in the
// browser's check page and in the record tests.
#pragma once

#include "inputlab/toolkit/ui/ControlFactory.h"

namespace ui::memory {

// Elements that only keep what they are told, drawn nowhere: the platform of a replay where
// there is no display, such as the check page in a browser.
class MemoryControlFactory : public ControlFactory {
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
};

} // namespace ui::memory
