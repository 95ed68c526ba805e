/*
 * Answers each box at once and records it together with whether a window was visible at that
 * moment. Plain boxes get Ok, and questions go to the responder the test has set.
 */
#include "inputlab/tests/support/ScriptedMessageBoxes.h"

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

// Lives in the namespace of the request type, where GoogleTest finds it by argument-dependent
// lookup when a comparison fails.
void ui::PrintTo(const MessageBoxRequest& box, std::ostream* out) {
    *out << "{kind " << static_cast<int>(box.kind) << ", caption \"" << box.caption << "\", text \""
         << box.text << "\", icon " << static_cast<int>(box.icon) << ", buttons "
         << static_cast<int>(box.buttons) << "}";
}

ui::MessageBoxRequest applicationBox(const std::string& text) {
    return {.kind = ui::BoxKind::Application, .caption = "Лабораторная работа", .text = text};
}

ui::MessageBoxRequest errorBox(const std::string& text) {
    return {.kind = ui::BoxKind::Error,
            .caption = "Лабораторная работа",
            .text = text,
            .icon = ui::BoxIcon::Error};
}

ui::BoxAnswer ScriptedMessageBoxes::show(const ui::MessageBoxRequest& request) {
    // Recorded before the responder runs, so an unexpected question is in the list too.
    shown_.push_back({request, anyWindowVisible()});
    if (request.buttons == ui::BoxButtons::Ok) {
        return ui::BoxAnswer::Ok;
    }
    // Without a responder the test fails, but No is still returned so that the caller can carry
    // on.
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
