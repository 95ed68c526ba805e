#include "inputlab/toolkit/qt/QtWindowPlacement.h"

#include <algorithm>

namespace ui::qt {

namespace {

// One axis: pulled back over the far edge first, so that the near edge wins when both cannot.
int placedOnAxis(int start, int length, int areaStart, int areaLength) {
    const int pulledBack = std::min(start, areaStart + areaLength - length);
    return std::max(pulledBack, areaStart);
}

} // namespace

QPoint placedWithin(const QRect& frame, const QRect& available) {
    return {placedOnAxis(frame.x(), frame.width(), available.x(), available.width()),
            placedOnAxis(frame.y(), frame.height(), available.y(), available.height())};
}

} // namespace ui::qt
