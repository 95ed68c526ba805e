/*
 * Passes text and settings straight to the platform's edit box, which holds the only copy of the
 * text, so each read gives its current content.
 */
#include "inputlab/toolkit/ui/Edit.h"

#include "inputlab/toolkit/ui/ControlFactory.h"

namespace ui {

// The cast holds because the factory's edit() returns an EditBackend, which the base already owns
// by then.
Edit::Edit(Control& parent, const std::string& name, const Rect& bounds, int fontPixels)
    : Control(parent.factory(),
              parent.factory().edit(parent.backend(), {name, bounds, fontPixels})),
      edit_(static_cast<EditBackend&>(backend())) {}

std::string Edit::text() const {
    return edit_.text();
}

void Edit::setText(const std::string& text) {
    edit_.setText(text);
}

void Edit::setReadOnly(bool readOnly) {
    edit_.setReadOnly(readOnly);
}

void Edit::preferDigits() {
    edit_.preferDigits();
}

void emptyAll(std::initializer_list<Edit*> edits) {
    for (Edit* edit : edits) {
        edit->setText("");
    }
}

} // namespace ui
