// The program's message boxes on a desktop, as Qt dialogs that keep within the screen and that
// the rest of the click which brought one up cannot answer.
#pragma once

#include "inputlab/toolkit/ui/MessageBoxes.h"

namespace ui::qt {

// Application-modal QMessageBox dialogs with Russian Yes/No buttons.
class QtMessageBoxes : public MessageBoxes {
public:
    BoxAnswer show(const MessageBoxRequest& request) override;
};

} // namespace ui::qt
