/*
 * Picks the folder for records, builds the file names in it, and finds the place of an attempt
 * still in progress. A student's or login name passes through FileNameOfStudent on its way into a
 * path, so it cannot add a folder of its own. Record files are only named here, while the state
 * folder for a kept attempt is also made. New and resumed records share PlaceIn, which derives the
 * final path, the temporary one and the file mode together.
 */
#include "records/ResultsPlace.h"

#include "records/NumberFields.h"
#include "records/VisibleText.h"

#include <pwd.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

namespace records {

namespace {

constexpr std::size_t kMaxStudentBytes = 120;

// The length of the UTF-8 character at the start of `s` that may stand in a file name as it
// is; 0 when its first byte must be written as %XX.
std::size_t PlainCharacterLength(std::string_view s) {
    const auto byte = static_cast<unsigned char>(s[0]);
    if (byte < 0x80) {
        return byte < 0x20 || byte == 0x7F || byte == '/' || byte == '\\' || byte == '%' ? 0 : 1;
    }
    // Lead bytes C0 and C1 could only begin overlong pairs, and 80 to BF only continue a
    // character, so both give 0.
    const std::size_t length = byte >= 0xF0 ? 4 : byte >= 0xE0 ? 3 : byte >= 0xC2 ? 2 : 0;
    if (length == 0 || byte > 0xF4 || s.size() < length) {
        return 0;
    }
    // The mask keeps the lead byte's payload: 0x1F, 0x0F or 0x07 for two, three or four bytes. E2
    // 80 AE starts as 2, becomes 0x80, then 0x202E, which is hidden, so the result is 0.
    char32_t code = byte & (0x3F >> (length - 1));
    for (std::size_t i = 1; i < length; ++i) {
        const auto next = static_cast<unsigned char>(s[i]);
        if ((next & 0xC0) != 0x80) {
            return 0;
        }
        code = code << 6 | (next & 0x3F);
    }
    const bool overlong = (length == 3 && code < 0x800) || (length == 4 && code < 0x10000);
    const bool invalid = overlong || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF);
    // C1 controls are control characters too, and bidi and zero-width ones hide or turn text
    // as they do.
    return invalid || code < 0xA0 || HiddenCharacter(code) ? 0 : length;
}

// A rejected byte is escaped alone and the next one is tried as a new start, so E2 80 AE becomes
// %E2%80%AE. Since '%' is escaped too, a typed "%2F" gives %252F and cannot be taken for a '/',
// which gives %2F.
std::string FileNameOfStudent(std::string_view student) {
    std::string name;
    while (!student.empty()) {
        const std::size_t plain = PlainCharacterLength(student);
        std::string unit(student.substr(0, plain));
        if (plain == 0) {
            unit = "%";
            AppendHex(unit, static_cast<unsigned char>(student[0]), 2, HexCase::Upper);
        }
        // The limit counts bytes of the escaped name; stopping before a unit that does not fit
        // keeps a plain character or a %XX whole.
        if (name.size() + unit.size() > kMaxStudentBytes) {
            break;
        }
        name += unit;
        student.remove_prefix(plain == 0 ? 1 : plain);
    }
    return name;
}

std::string FileNameTime(std::time_t when) {
    std::tm local{};
    // localtime_r fails when the year does not fit std::tm; the record still gets a name.
    if (localtime_r(&when, &local) == nullptr) {
        return "0000-00-00_00-00-00";
    }
    return DateAndTime(local, "--_--");
}

// The file `name` in `folder`, and the dot-name it is written under first.
RecordDestination PlaceIn(const std::string& folder, std::string_view name) {
    std::string prefix = folder;
    if (prefix.empty() || prefix.back() != '/') {
        prefix += '/';
    }
    struct stat status {};
    // When stat fails, as for a missing folder, the mode stays 0600.
    const bool dropBox = stat(folder.c_str(), &status) == 0 && (status.st_mode & S_ISGID) != 0;
    return {prefix + std::string(name), prefix + "." + std::string(name), dropBox ? 0640u : 0600u};
}

} // namespace

ResultsChoice ChooseResultsFolder(const std::optional<std::string>& option,
                                  const desktop::Environment& environment) {
    if (option) {
        return {option, {}, {}};
    }
    const auto set = desktop::SettingsFiles("labs.conf", environment).FindAll("results");
    if (set.empty()) {
        return {};
    }
    ResultsChoice choice;
    const desktop::SettingsFiles::Setting& first = set.front();
    // An unusable first setting leaves the folder unset; a later one is not tried in its place.
    if (first.value.empty() || first.value[0] != '/') {
        choice.warning = first.file + ": results must name an absolute folder";
    } else {
        choice.folder = first.value;
    }
    for (const auto& later : set) {
        if (later.value != first.value) {
            choice.notice = first.file + ": results = " + first.value + " overrides " + later.file +
                            ": results = " + later.value;
            break;
        }
    }
    return choice;
}

std::string LoginName() {
    // The account database is asked first; LOGNAME, which the user can set, only counts when there
    // is no entry.
    if (const passwd* account = getpwuid(getuid()); account != nullptr && account->pw_name) {
        return account->pw_name;
    }
    const char* user = std::getenv("LOGNAME");
    return user != nullptr ? user : "";
}

RecordDestination NewRecordDestination(const std::string& folder, std::string_view trainer,
                                       std::string_view student, std::time_t started,
                                       std::string_view unique) {
    std::string name(trainer);
    name.append("-").append(FileNameOfStudent(student)).append("-").append(FileNameTime(started));
    name.append("-").append(unique).append(".jsonl");
    return PlaceIn(folder, name);
}

RecordDestination ResumedRecordDestination(const std::string& folder, std::string_view file) {
    RecordDestination place = PlaceIn(folder, file);
    // SignalSavedLine passes kReplace for a place with this flag and kNewName for one without it.
    place.replaces = true;
    return place;
}

std::optional<std::string> KeptAttemptPath(const ResultsChoice& results, std::string_view trainer,
                                           std::string_view login,
                                           const desktop::Environment& environment) {
    const auto resume = desktop::SettingsFiles("labs.conf", environment).Find("resume");
    // A missing setting, or any other value, leaves resuming on.
    if (resume && (resume->value == "no" || resume->value == "false" || resume->value == "off" ||
                   resume->value == "0")) {
        return std::nullopt;
    }
    const std::string name = std::string(trainer) + "-" + FileNameOfStudent(login) + ".attempt";
    if (results.folder) {
        std::string folder = *results.folder;
        if (folder.empty() || folder.back() != '/') {
            folder += '/';
        }
        return folder + "." + name;
    }
    std::string state;
    if (const char* stateHome = environment("XDG_STATE_HOME");
        stateHome != nullptr && stateHome[0] == '/') {
        state = stateHome;
    } else if (const char* home = environment("HOME"); home != nullptr && home[0] == '/') {
        state = std::string(home) + "/.local/state";
    } else {
        return std::nullopt;
    }
    // Each folder on the way, for its owner alone where it is made.
    for (std::size_t slash = state.find('/', 1); slash != std::string::npos;
         slash = state.find('/', slash + 1)) {
        // For /home/u/.local/state this tries /home, /home/u and /home/u/.local in turn; one that
        // exists already makes mkdir fail and keeps its mode.
        mkdir(state.substr(0, slash).c_str(), 0700);
    }
    mkdir(state.c_str(), 0700);
    state += "/switching-labs";
    mkdir(state.c_str(), 0700);
    return state + "/" + name;
}

std::string UniqueTag() {
    unsigned char bytes[8] = {};
    // A short read counts as failure too, and then all eight bytes are overwritten.
    if (getrandom(bytes, sizeof bytes, 0) != static_cast<ssize_t>(sizeof bytes)) {
        // No random source: the process and the clock still tell attempts apart.
        const auto mixed = static_cast<unsigned long long>(getpid()) << 40 ^
                           static_cast<unsigned long long>(std::time(nullptr)) ^
                           static_cast<unsigned long long>(clock());
        for (std::size_t i = 0; i < sizeof bytes; ++i) {
            bytes[i] = static_cast<unsigned char>(mixed >> (8 * i));
        }
    }
    std::string tag;
    for (const unsigned char b : bytes) {
        AppendHex(tag, b, 2, HexCase::Lower);
    }
    return tag;
}

} // namespace records
