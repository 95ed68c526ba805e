// Keeping the window and its message boxes within the screen's available area, as arithmetic on
// rectangles, so that it is tested without a screen.
#pragma once

#include <QPoint>
#include <QRect>

class QWidget;

namespace ui::qt {

// The window's frame on the screen; until the window manager has framed it, its title bar is
// taken to be as high as the style's.
QRect frameOf(const QWidget& window);

// Where a window's frame goes on a screen whose available area is given: where it is, if it
// fits there whole; else moved just enough to fit; with its top-left corner inside the area if
// it is larger than the area.
QPoint placedWithin(const QRect& frame, const QRect& available);

// Where a view of `view` pixels along one axis, now starting at `start`, starts to show the span
// [from, from + length) with `room` on both sides: where it is if it shows it, else moved just
// enough. A span larger than the view is shown from its start.
int scrolledToShow(int start, int view, int from, int length, int room);

} // namespace ui::qt
