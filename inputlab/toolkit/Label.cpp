/*
 * Shows a plain text in a QLabel that takes the size of its text.
 */
#include "Label.h"

#include "Edit.h"

#include <QLabel>

namespace ui {

Label::Label(Control& parent, const std::string& name, const Rect& bounds, int fontPixels,
             const std::string& caption)
    : Control(new QLabel(parent.widget()), name, bounds, fontPixels),
      label_(static_cast<QLabel*>(widget())) {
    // Set before the text, so that markup characters are measured and shown as they are.
    label_->setTextFormat(Qt::PlainText);
    setText(caption);
}

void Label::setText(const std::string& text) {
    label_->setText(QString::fromStdString(text));
    // Replaces the width and height given in the bounds; the position stays.
    label_->adjustSize();
}

void Label::setFocusControl(Edit& edit) {
    label_->setBuddy(edit.widget());
}

} // namespace ui
