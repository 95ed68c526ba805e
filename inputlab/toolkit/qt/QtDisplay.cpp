/*
 * Probes the environment for a usable display and builds the stderr lines for when there is none.
 * displayAvailable tries the cheapest test first: the platform's name, then a Wayland socket on
 * disk, and only then a trial connection to the X server. The message functions share one language
 * choice, and platformFailedLine falls back to missingDisplayLine when no platform is named.
 */
#include "inputlab/toolkit/qt/QtDisplay.h"

#include "desktop/StandardErrorText.h"

#include <cstdlib>
#include <filesystem>
#include <string_view>
#include <xcb/xcb.h>

namespace ui::qt {

namespace {

// Unset and set to nothing both come back empty, so callers test only for that. The view points
// into the environment and owns nothing.
std::string_view environment(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

bool waylandAvailable() {
    const std::string_view display = environment("WAYLAND_DISPLAY");
    if (display.empty()) {
        return false;
    }
    const std::filesystem::path socket(display);
    // An absolute value is the socket's own path; a bare name such as wayland-0 is looked up under
    // XDG_RUNTIME_DIR.
    if (socket.is_absolute()) {
        return std::filesystem::exists(socket);
    }
    const std::string_view runtime = environment("XDG_RUNTIME_DIR");
    return !runtime.empty() && std::filesystem::exists(std::filesystem::path(runtime) / socket);
}

bool xServerAvailable() {
    if (environment("DISPLAY").empty()) {
        return false;
    }
    xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
    // xcb_connect returns an object even when it fails, so the error is asked for and the object
    // is released either way.
    const bool connected = xcb_connection_has_error(connection) == 0;
    xcb_disconnect(connection);
    return connected;
}

} // namespace

bool displayAvailable() {
    const std::string_view platform = environment("QT_QPA_PLATFORM");
    const bool desktopPlatform =
        platform.empty() || platform.starts_with("xcb") || platform.starts_with("wayland");
    return !desktopPlatform || waylandAvailable() || xServerAvailable();
}

std::string missingDisplayLine() {
    if (desktop::EnvironmentIsUtf8()) {
        return "inputlab: нужен графический сеанс: не удалось открыть дисплей (DISPLAY или "
               "WAYLAND_DISPLAY)";
    }
    return "inputlab: a graphical session is needed: no display could be opened (DISPLAY or "
           "WAYLAND_DISPLAY)";
}

std::string platformFailedLine() {
    const std::string platform =
        desktop::ShownOnTerminal(environment("QT_QPA_PLATFORM"), false, 40);
    if (platform.empty()) {
        return missingDisplayLine();
    }
    if (desktop::EnvironmentIsUtf8()) {
        return "inputlab: графическая платформа QT_QPA_PLATFORM=" + platform +
               " не запускается; уберите QT_QPA_PLATFORM или задайте QT_QPA_PLATFORM=xcb";
    }
    return "inputlab: the display platform QT_QPA_PLATFORM=" + platform +
           " does not start; unset QT_QPA_PLATFORM or set QT_QPA_PLATFORM=xcb";
}

} // namespace ui::qt
