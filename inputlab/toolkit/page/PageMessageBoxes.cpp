#include "inputlab/toolkit/page/PageMessageBoxes.h"

#include "inputlab/toolkit/page/PageBridge.h"

namespace ui::page {

BoxAnswer PageMessageBoxes::show(const MessageBoxRequest& request) {
    const bool yesNo = request.buttons == BoxButtons::YesNo;
    const int yes = page_show_box(request.caption.c_str(), request.text.c_str(),
                                  static_cast<int>(request.icon), yesNo ? 1 : 0);
    // A box without a choice has one possible answer, so the reply is not looked at.
    if (!yesNo) {
        return BoxAnswer::Ok;
    }
    return yes != 0 ? BoxAnswer::Yes : BoxAnswer::No;
}

} // namespace ui::page
