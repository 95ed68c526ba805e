#pragma once

#include "toolkit/ui/Settings.h"

#include <map>

namespace ui::qt {

// The settings file in the standard place: ~/.config/ORGANISATION/PROGRAM.conf (or under
// XDG_CONFIG_HOME), else /etc/xdg/ORGANISATION/PROGRAM.conf for the whole machine; an ini file
// in UTF-8, for example
//   [About]
//   university=МТУСИ
// Read once, when made.
class QtSettings : public Settings {
public:
    QtSettings(const std::string& organisation, const std::string& program);

    std::string value(const std::string& key) const override;

private:
    std::map<std::string, std::string> values_;
};

} // namespace ui::qt
