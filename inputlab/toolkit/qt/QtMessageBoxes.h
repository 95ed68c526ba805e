#pragma once

#include "inputlab/toolkit/ui/MessageBoxes.h"

namespace ui::qt {

// Application-modal QMessageBox dialogs with Russian Yes/No buttons.
class QtMessageBoxes : public MessageBoxes {
public:
    BoxAnswer show(const MessageBoxRequest& request) override;
};

} // namespace ui::qt
