// The one seam between the toolkit and the platforms (Qt on a desktop, the page in a browser,
// memory where there is no display); the recording can stand between the toolkit and any of them.
#pragma once

#include "inputlab/toolkit/ui/ControlBackends.h"

#include <memory>

namespace ui {

// Makes the platform's elements. A new platform is a new implementation of this interface in a
// folder of its own; the trainer only ever sees the interface.
class ControlFactory {
public:
    virtual ~ControlFactory() = default;

    virtual std::unique_ptr<FormBackend> form(const ControlLook& look,
                                              const std::string& caption) = 0;
    virtual std::unique_ptr<LabelBackend> label(ControlBackend& parent,
                                                const ControlLook& look) = 0;
    virtual std::unique_ptr<EditBackend> edit(ControlBackend& parent, const ControlLook& look) = 0;
    virtual std::unique_ptr<ButtonBackend> button(ControlBackend& parent, const ControlLook& look,
                                                  const std::string& caption) = 0;
    virtual std::unique_ptr<ControlBackend>
    groupBox(ControlBackend& parent, const ControlLook& look, const std::string& caption) = 0;
    // The first fixedColumns columns are painted as headings.
    virtual std::unique_ptr<GridBackend> grid(ControlBackend& parent, const ControlLook& look,
                                              GridBorder border, int fixedColumns) = 0;
};

} // namespace ui
