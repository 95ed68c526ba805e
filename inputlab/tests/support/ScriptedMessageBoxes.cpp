#include "ScriptedMessageBoxes.h"

#include <QApplication>
#include <QWidget>
#include <gtest/gtest.h>

namespace {

bool anyWindowVisible() {
    const auto windows = QApplication::topLevelWidgets();
    return std::any_of(windows.begin(), windows.end(),
                       [](const QWidget* window) { return window->isVisible(); });
}

} // namespace

ui::BoxAnswer ScriptedMessageBoxes::show(const ui::MessageBoxRequest& request) {
    shown_.push_back({request, anyWindowVisible()});
    if (request.buttons == ui::BoxButtons::Ok) {
        return ui::BoxAnswer::Ok;
    }
    if (!responder_) {
        ADD_FAILURE() << "unexpected question: " << request.text;
        return ui::BoxAnswer::No;
    }
    return responder_(request.text) ? ui::BoxAnswer::Yes : ui::BoxAnswer::No;
}

std::vector<std::string> ScriptedMessageBoxes::shownTexts() const {
    std::vector<std::string> texts;
    for (const ShownBox& box : shown_) {
        texts.push_back(box.request.text);
    }
    return texts;
}
