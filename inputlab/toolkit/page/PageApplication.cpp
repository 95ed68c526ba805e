#include "PageApplication.h"

#include "Form.h"
#include "PageBridge.h"
#include "PageControls.h"

#include <exception>

namespace ui::page {

PageApplication::PageApplication(const std::string& title) : title_(title) {
    page_open();
}

int PageApplication::run(Form& mainForm) {
    const auto& window = dynamic_cast<const PageForm&>(mainForm.backend());
    try {
        mainForm.show();
        while (!window.closed()) {
            const int pressed = page_wait_press();
            if (pressed == window.element()) {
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
        page_end(1);
        return 1;
    }
    page_end(0);
    return 0;
}

} // namespace ui::page
