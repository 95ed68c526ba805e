/*
 * Makes a QGroupBox with its caption on the parent's widget and leaves the rest to Control.
 */
#include "GroupBox.h"

#include <QGroupBox>

namespace ui {

GroupBox::GroupBox(Control& parent, const std::string& name, const Rect& bounds, int fontPixels,
                   const std::string& caption)
    : Control(new QGroupBox(QString::fromStdString(caption), parent.widget()), name, bounds,
              fontPixels) {}

} // namespace ui
