/*
 * Turns a trainer's command line into options and runs one of two actions with them. Arguments are
 * read left to right into one set of options, and the rules about which options go together are
 * tested after the last one, so they hold in whatever order the options come. The first mistake
 * stops the reading and leaves its reason in the error text, which is then printed with the usage
 * line.
 */
#include "records/RecordOptions.h"

#include <algorithm>
#include <cstdio>

namespace records {

std::optional<RecordOptions> ParseRecordOptions(const std::vector<std::string_view>& arguments,
                                                bool studentOption, std::string& error) {
    error.clear();
    RecordOptions options;
    bool checking = false;
    for (std::size_t i = 0; i < arguments.size() && error.empty(); ++i) {
        std::string_view name = arguments[i];
        std::optional<std::string_view> value;
        // Only a name with two dashes is cut at '=', so a record file called a=b.jsonl keeps its
        // whole name.
        if (const auto equals = name.find('='); name.starts_with("--") && equals != name.npos) {
            value = name.substr(equals + 1);
            name = name.substr(0, equals);
        }
        // A value after '=' comes first, and "--results=" is refused rather than given the next
        // argument, since its value is there but empty. Taking the next argument moves i, so the
        // loop does not read it again as an option.
        auto takeValue = [&]() -> std::optional<std::string> {
            if (!value && i + 1 < arguments.size()) {
                value = arguments[++i];
            }
            if (!value || value->empty()) {
                error = std::string(name) + " needs a value";
                return std::nullopt;
            }
            return std::string(*value);
        };
        if (name == "--results") {
            options.results = takeValue();
        } else if (name == "--student" && studentOption) {
            options.student = takeValue();
        } else if (name == "--check") {
            checking = true;
            // Its files may come after the other options, as the usage line shows them.
            const bool optionNext =
                !value && i + 1 < arguments.size() && arguments[i + 1].starts_with("-");
            // In "--check --csv t.csv a.jsonl" nothing is taken here; a.jsonl arrives through the
            // branch for plain names, which is open once checking is set.
            if (!optionNext) {
                if (auto file = takeValue()) {
                    options.checkFiles.push_back(*file);
                }
            }
        } else if (name == "--csv") {
            options.csv = takeValue();
        } else if (name == "--practice" && !value) {
            options.practice = true;
        } else if ((name == "--help" || name == "-h") && !value) {
            options.help = true;
        } else if (checking && !name.starts_with("-")) {
            options.checkFiles.emplace_back(name);
        } else {
            error = "unknown option " + std::string(arguments[i]);
        }
    }
    if (error.empty() && checking && options.checkFiles.empty()) {
        error = "--check needs a value";
    }
    if (error.empty() && checking && (options.results || options.student || options.practice)) {
        error = "--check takes no other option than --csv";
    }
    if (error.empty() && options.csv && !checking) {
        error = "--csv goes with --check";
    }
    if (!error.empty()) {
        return std::nullopt;
    }
    return options;
}

std::string UsageLine(std::string_view program, bool studentOption) {
    return "usage: " + std::string(program) + " [--results DIR]" +
           (studentOption ? " [--student NAME]" : "") +
           " [--practice] | --check [--csv FILE] FILE|DIR...";
}

int RunWithOptions(std::string_view program, bool studentOption, int argc, char** argv,
                   const OptionsAction& check, const OptionsAction& exercise) {
    // An argc of 0 gives an empty range instead of one that starts past its end.
    const std::vector<std::string_view> arguments(argv + std::min(argc, 1), argv + argc);
    const std::string name(program);
    std::string error;
    const std::optional<RecordOptions> options =
        ParseRecordOptions(arguments, studentOption, error);
    if (!options) {
        std::fprintf(stderr, "%s: %s\n%s\n", name.c_str(), error.c_str(),
                     UsageLine(program, studentOption).c_str());
        return 2;
    }
    if (options->help) {
        std::printf("%s\n", UsageLine(program, studentOption).c_str());
        return 0;
    }
    // The parser refuses --check without a file, so an empty list can only mean the exercise.
    return options->checkFiles.empty() ? exercise(*options) : check(*options);
}

} // namespace records
