// The program's message boxes in a browser: dialogs over the page's window, drawn by
// PageBoxes.js.
#pragma once

#include "inputlab/toolkit/ui/MessageBoxes.h"

namespace ui::page {

// Modal boxes over the page's window. show() waits while the browser runs, until a button of
// the box is pressed; a Yes/No question has no other way out.
class PageMessageBoxes : public MessageBoxes {
public:
    BoxAnswer show(const MessageBoxRequest& request) override;
};

} // namespace ui::page
