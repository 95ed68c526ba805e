/*
 * Copies the settings into a map of trimmed strings at construction, so that later lookups never
 * touch the file.
 */
#include "toolkit/qt/QtSettings.h"

#include <QSettings>

namespace ui::qt {

QtSettings::QtSettings(const std::string& organisation, const std::string& program) {
    const QSettings file(QSettings::IniFormat, QSettings::UserScope,
                         QString::fromStdString(organisation), QString::fromStdString(program));
    for (const QString& key : file.allKeys()) {
        values_[key.toStdString()] = file.value(key).toString().trimmed().toStdString();
    }
}

// A missing key and one with an empty value give the same empty string.
std::string QtSettings::value(const std::string& key) const {
    const auto found = values_.find(key);
    return found == values_.end() ? std::string() : found->second;
}

} // namespace ui::qt
