#include "records/RecordOptions.h"

namespace records {

ParsedOptions ParseRecordOptions(const std::vector<std::string_view>& arguments,
                                 bool studentOption) {
    ParsedOptions parsed;
    RecordOptions& options = parsed.options;
    bool checking = false;
    for (std::size_t i = 0; i < arguments.size() && parsed.error.empty(); ++i) {
        std::string_view name = arguments[i];
        std::optional<std::string_view> value;
        if (const auto equals = name.find('='); name.starts_with("--") && equals != name.npos) {
            value = name.substr(equals + 1);
            name = name.substr(0, equals);
        }
        auto takeValue = [&]() -> std::optional<std::string> {
            if (!value && i + 1 < arguments.size()) {
                value = arguments[++i];
            }
            if (!value || value->empty()) {
                parsed.error = std::string(name) + " needs a value";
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
            if (auto file = takeValue()) {
                options.checkFiles.push_back(*file);
            }
        } else if ((name == "--help" || name == "-h") && !value) {
            options.help = true;
        } else if (checking && !name.starts_with("-")) {
            options.checkFiles.emplace_back(name);
        } else {
            parsed.error = "unknown option " + std::string(arguments[i]);
        }
    }
    if (parsed.error.empty() && checking && (options.results || options.student)) {
        parsed.error = "--check takes no other option";
    }
    return parsed;
}

std::string UsageLine(std::string_view program, bool studentOption) {
    return "usage: " + std::string(program) + " [--results DIR]" +
           (studentOption ? " [--student NAME]" : "") + " | --check FILE...";
}

} // namespace records
