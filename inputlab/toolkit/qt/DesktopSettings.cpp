#include "inputlab/toolkit/qt/DesktopSettings.h"

namespace ui::qt {

DesktopSettings::DesktopSettings(const std::string& program,
                                 const desktop::Environment& environment)
    : files_(program + ".conf", environment) {}

std::string DesktopSettings::value(const std::string& key) const {
    const auto found = files_.Find(key);
    return found ? found->value : std::string();
}

} // namespace ui::qt
