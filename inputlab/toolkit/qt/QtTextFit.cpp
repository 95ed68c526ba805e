/*
 * Shrinks a font pixel by pixel until a text fits, and cuts lines that still do not.
 */
#include "inputlab/toolkit/qt/QtTextFit.h"

#include <QFontMetrics>
#include <QStringList>

namespace ui::qt {

QFont fittedFont(const QFont& designed, int room, const QString& text) {
    return fittedFont(designed, room, [&text](const QFont& font) {
        return QFontMetrics(font).size(Qt::TextExpandTabs, text).width();
    });
}

QFont fittedFont(const QFont& designed, int room, const std::function<int(const QFont&)>& widthAt) {
    QFont font = designed;
    // With a designed size of 12 and widths of 60, 54 and 49 at 12, 11 and 10 pixels, a room of 50
    // gives 10. A font sized in points has a pixelSize of -1 and comes back unchanged.
    for (int pixels = designed.pixelSize(); pixels > smallestTextPixels && widthAt(font) > room;
         --pixels) {
        font.setPixelSize(pixels - 1);
    }
    return font;
}
QString elidedText(const QFont& font, int room, const QString& text) {
    const QFontMetrics metrics(font);
    QStringList lines = text.split(QLatin1Char('\n'));
    for (QString& line : lines) {
        line = metrics.elidedText(line, Qt::ElideRight, room);
    }
    return lines.join(QLatin1Char('\n'));
}

} // namespace ui::qt
