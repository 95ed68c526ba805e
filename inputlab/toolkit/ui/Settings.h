// What an instructor may set for the room, as the trainer asks for it: keys and texts, whatever
// holds them (the settings files on a desktop; a browser page has none).
#pragma once

#include <string>

namespace ui {

// Values an instructor may set for the room without rebuilding, by key such as
// "About/university". A key that is not set reads as empty.
class Settings {
public:
    virtual ~Settings() = default;
    virtual std::string value(const std::string& key) const = 0;
};

// Where nothing is set.
class NoSettings : public Settings {
public:
    std::string value(const std::string&) const override { return {}; }
};

inline const NoSettings noSettings;

} // namespace ui
