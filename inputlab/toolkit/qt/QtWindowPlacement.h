#pragma once

#include <QPoint>
#include <QRect>

namespace ui::qt {

// Where a window's frame goes on a screen whose available area is given: where it is, if it
// fits there whole; else moved just enough to fit; with its top-left corner inside the area if
// it is larger than the area.
QPoint placedWithin(const QRect& frame, const QRect& available);

} // namespace ui::qt
