// The measure behind the layout test: whether every text of the window can be read whole, at each
// matrix size it tries.
#pragma once

#include <string>
#include <vector>

class QWidget;

// Every text shown in the window that is not drawn whole in its space, in the fonts really used,
// described for a failure message. A caption's space reaches up to the next control shown on its
// row, or the edge of its box; a button's caption, a box's title and a cell's text must fit where
// the style draws them. No text is drawn below the smallest legible size.
std::vector<std::string> textsThatDoNotFit(const QWidget* window);
