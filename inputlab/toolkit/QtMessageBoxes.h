#pragma once

#include "MessageBoxes.h"

namespace ui {

// Application-modal QMessageBox dialogs with Russian Yes/No buttons.
class QtMessageBoxes : public MessageBoxes {
public:
    BoxAnswer show(const MessageBoxRequest& request) override;
};

} // namespace ui
