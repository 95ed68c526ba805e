/*
 * Puts a std::string face on a QLineEdit, converting between UTF-8 and QString on each call. The
 * text lives in the widget, so text() gives whatever was typed last.
 */
#include "Edit.h"

#include <QLineEdit>

namespace ui {

Edit::Edit(Control& parent, const std::string& name, const Rect& bounds, int fontPixels)
    : Control(new QLineEdit(parent.widget()), name, bounds, fontPixels),
      edit_(static_cast<QLineEdit*>(widget())) {}

std::string Edit::text() const {
    return edit_->text().toStdString();
}

void Edit::setText(const std::string& text) {
    edit_->setText(QString::fromStdString(text));
}

void Edit::setReadOnly(bool readOnly) {
    edit_->setReadOnly(readOnly);
}

void emptyAll(std::initializer_list<Edit*> edits) {
    for (Edit* edit : edits) {
        edit->setText("");
    }
}

} // namespace ui
