// The instructor's settings for the desktop program, from the settings files both desktop
// programs share.
#pragma once

#include "desktop/SettingsFiles.h"
#include "inputlab/toolkit/ui/Settings.h"

namespace ui::qt {

// The program's settings file on a desktop, read as every switching-labs settings file is:
// ~/.config/switching-labs/PROGRAM.conf (or under $XDG_CONFIG_HOME), then
// /etc/xdg/switching-labs/PROGRAM.conf (or each folder of $XDG_CONFIG_DIRS) for the whole
// machine, key by key. An ini file in UTF-8, for example
//   [About]
//   university=МТУСИ
class DesktopSettings : public Settings {
public:
    DesktopSettings(const std::string& program, const desktop::Environment& environment);

    std::string value(const std::string& key) const override;

private:
    desktop::SettingsFiles files_;
};

} // namespace ui::qt
