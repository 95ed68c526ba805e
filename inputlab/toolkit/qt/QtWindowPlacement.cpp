/*
 * Works out where frames and scrolled views go, one axis at a time.
 */
#include "inputlab/toolkit/qt/QtWindowPlacement.h"

#include <QStyle>
#include <QWidget>
#include <algorithm>

namespace ui::qt {

namespace {

// One axis: pulled back over the far edge first, so that the near edge wins when both cannot.
int placedOnAxis(int start, int length, int areaStart, int areaLength) {
    // In an area from 0 to 1000, a length of 300 starting at 900 goes to 700; a length of 1200
    // gives -200, which the next line raises to 0.
    const int pulledBack = std::min(start, areaStart + areaLength - length);
    return std::max(pulledBack, areaStart);
}

} // namespace

QRect frameOf(const QWidget& window) {
    QRect frame = window.frameGeometry();
    // Equal rectangles mean there is no frame yet. Moving only the top edge makes the rectangle
    // taller by the title bar.
    if (frame == window.geometry()) {
        frame.setTop(frame.top() - window.style()->pixelMetric(QStyle::PM_TitleBarHeight));
    }
    return frame;
}

QPoint placedWithin(const QRect& frame, const QRect& available) {
    return {placedOnAxis(frame.x(), frame.width(), available.x(), available.width()),
            placedOnAxis(frame.y(), frame.height(), available.y(), available.height())};
}

int scrolledToShow(int start, int view, int from, int length, int room) {
    const int first = from - room;
    const int end = from + length + room;
    // With start 0, view 100, from 150, length 20 and room 5, the span is 145 to 175 and the view
    // moves to 75.
    if (end - first > view || first < start) {
        return first;
    }
    return end > start + view ? end - view : start;
}

} // namespace ui::qt
