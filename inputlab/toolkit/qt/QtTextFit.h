// Fitting a text to its control's room on Qt, whose fonts are not those the window was laid out
// for: labels, buttons and grid cells shrink a text that would not fit, and cut it only at the
// smallest legible size. The layout tests measure by the same rule.
#pragma once

#include <QFont>
#include <QString>
#include <functional>

namespace ui::qt {

// The smallest pixel size a text is ever drawn at; below it letters stop being readable.
inline constexpr int smallestTextPixels = 9;

// The font in which every line of text is at most room pixels wide: the designed one where it
// fits, else the same font just so much smaller that it does, but never below the smallest
// legible size. widthAt gives the width the text takes in a font; by default its widest line.
QFont fittedFont(const QFont& designed, int room, const QString& text);
QFont fittedFont(const QFont& designed, int room, const std::function<int(const QFont&)>& widthAt);

// Each line of text cut to at most room pixels in font, an ellipsis where it was cut; where the
// text is cut, the whole of it belongs in the control's tooltip.
QString elidedText(const QFont& font, int room, const QString& text);

} // namespace ui::qt
