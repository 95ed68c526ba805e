#include "inputlab/toolkit/page/PageApplication.h"

#include "inputlab/toolkit/page/PageBridge.h"
#include "inputlab/toolkit/page/PageControls.h"
#include "inputlab/toolkit/ui/Form.h"

#include <exception>

namespace ui::page {

PageApplication::PageApplication(const std::string& title) : title_(title) {
    page_open();
}

int PageApplication::run(Form& mainForm) {
    // The window made first: the main form, made here directly or through a layer between.
    const PageForm* window = controls_.mainWindow();
    if (!window) {
        return 1;
    }
    try {
        mainForm.show();
        while (!window->closed()) {
            const int pressed = page_wait_press();
            if (pressed == window->element()) {
                mainForm.close();
            } else {
                controls_.press(pressed);
            }
        }
    } catch (const std::exception& failure) {
        // The handlers report their own failures; one that escapes the loop ends the program.
        boxes_.show({.kind = BoxKind::Error,
                     .caption = title_,
                     .text = std::string(failure.what()) + ".",
                     .icon = BoxIcon::Error});
        return 1;
    }
    return 0;
}

void PageApplication::end(int status) {
    page_end(status);
}

} // namespace ui::page
