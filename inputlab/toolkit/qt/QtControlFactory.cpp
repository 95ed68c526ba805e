#include "inputlab/toolkit/qt/QtControlFactory.h"

#include "inputlab/toolkit/qt/QtControls.h"
#include "inputlab/toolkit/qt/QtStringGrid.h"

namespace ui::qt {

std::unique_ptr<FormBackend> QtControlFactory::form(const ControlLook& look,
                                                    const std::string& caption) {
    // Destroying the form deletes its window with the widgets inside, so the elements made in it
    // must not be used afterwards.
    return std::make_unique<QtForm>(look, caption);
}

std::unique_ptr<LabelBackend> QtControlFactory::label(ControlBackend& parent,
                                                      const ControlLook& look) {
    return std::make_unique<QtLabel>(widgetOf(parent), look);
}

std::unique_ptr<EditBackend> QtControlFactory::edit(ControlBackend& parent,
                                                    const ControlLook& look) {
    return std::make_unique<QtEdit>(widgetOf(parent), look);
}

std::unique_ptr<ButtonBackend> QtControlFactory::button(ControlBackend& parent,
                                                        const ControlLook& look,
                                                        const std::string& caption) {
    // The button fits its caption on creation, so a long one may appear in a smaller font or cut.
    return std::make_unique<QtButton>(widgetOf(parent), look, caption);
}

std::unique_ptr<ControlBackend> QtControlFactory::groupBox(ControlBackend& parent,
                                                           const ControlLook& look,
                                                           const std::string& caption) {
    return std::make_unique<QtGroupBox>(widgetOf(parent), look, caption);
}

std::unique_ptr<GridBackend> QtControlFactory::grid(ControlBackend& parent, const ControlLook& look,
                                                    GridBorder border, int fixedColumns) {
    return std::make_unique<QtStringGrid>(widgetOf(parent), look, border, fixedColumns);
}

} // namespace ui::qt
