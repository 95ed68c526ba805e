#include "records/Json.h"

#include "records/Utf8.h"

#include <algorithm>
#include <charconv>
#include <clocale>
#include <cmath>
#include <cstdio>
#include <nlohmann/json.hpp>
#include <string>

namespace records {

namespace {

// The C library's number formatting follows the program's LC_NUMERIC, which may have a
// decimal comma (a Russian locale); a JSON number always has a point. (nlohmann's reader
// makes the same swap on its side.)
std::string_view LocaleDecimalPoint() {
    const char* point = std::localeconv()->decimal_point;
    return point != nullptr && *point != '\0' ? point : ".";
}

std::string Replaced(std::string_view text, std::string_view from, std::string_view to) {
    std::string out;
    for (std::size_t pos = 0; pos < text.size();) {
        if (text.substr(pos, from.size()) == from) {
            out += to;
            pos += from.size();
        } else {
            out += text[pos++];
        }
    }
    return out;
}

std::string InJsonDecimal(std::string_view formatted) {
    return Replaced(formatted, LocaleDecimalPoint(), ".");
}

constexpr std::size_t kMaxDepth = 64;

// Builds our values from nlohmann's parse events. A value is appended to its parent when it
// starts, and the parent does not grow until it ends, so the pointers on the stack stay valid.
class ValueBuilder {
public:
    using Json = nlohmann::json;

    explicit ValueBuilder(Message& error) : error_(error) {}

    JsonValue& Root() { return root_; }

    // nlohmann::json calls these by the names of its SAX interface.
    // NOLINTBEGIN(readability-identifier-naming)
    bool null() {
        Next();
        return true;
    }
    bool boolean(bool value) {
        JsonValue& next = Next();
        next.kind = JsonValue::Kind::Boolean;
        next.boolean = value;
        return true;
    }
    bool number_integer(Json::number_integer_t value) { return Number(static_cast<double>(value)); }
    bool number_unsigned(Json::number_unsigned_t value) {
        return Number(static_cast<double>(value));
    }
    bool number_float(Json::number_float_t value, const Json::string_t&) { return Number(value); }
    bool string(Json::string_t& value) {
        JsonValue& next = Next();
        next.kind = JsonValue::Kind::String;
        next.text = std::move(value);
        return true;
    }
    bool binary(Json::binary_t&) { return false; }
    bool start_object(std::size_t) { return Open(JsonValue::Kind::Object); }
    bool key(Json::string_t& name) {
        open_.back()->members.push_back({std::move(name), {}});
        return true;
    }
    bool end_object() {
        if (NamesAMemberTwice(*open_.back())) {
            error_ = {"json-member-twice"};
            return false;
        }
        open_.pop_back();
        return true;
    }
    bool start_array(std::size_t) { return Open(JsonValue::Kind::Array); }
    bool end_array() {
        open_.pop_back();
        return true;
    }
    bool parse_error(std::size_t position, const std::string&,
                     const nlohmann::detail::exception& ex) {
        // "[json.exception.parse_error.101] parse error at line 1, column 4: syntax error while
        // parsing value - invalid literal; last read: '...'": the reason, without the bytes read.
        std::string_view why = ex.what();
        if (const auto colon = why.find(": "); colon != std::string_view::npos) {
            why.remove_prefix(colon + 2);
        }
        why = why.substr(0, why.find("; last read"));
        error_ = {"json-syntax", {static_cast<long long>(position)}, {std::string(why)}};
        return false;
    }
    // NOLINTEND(readability-identifier-naming)

private:
    static bool NamesAMemberTwice(const JsonValue& object) {
        std::vector<std::string_view> names;
        names.reserve(object.members.size());
        for (const JsonMember& member : object.members) {
            names.push_back(member.name);
        }
        std::sort(names.begin(), names.end());
        return std::adjacent_find(names.begin(), names.end()) != names.end();
    }

    bool Number(double value) {
        if (!std::isfinite(value)) {
            error_ = {"json-number-range"};
            return false;
        }
        JsonValue& next = Next();
        next.kind = JsonValue::Kind::Number;
        next.number = value;
        return true;
    }

    // Where the next value goes: the root, the open array's next item, or the value of the
    // open object's last member.
    JsonValue& Next() {
        if (open_.empty()) {
            return root_;
        }
        JsonValue& parent = *open_.back();
        if (parent.kind == JsonValue::Kind::Array) {
            return parent.items.emplace_back();
        }
        return parent.members.back().value;
    }

    bool Open(JsonValue::Kind kind) {
        if (open_.size() >= kMaxDepth) {
            error_ = {"json-too-deep"};
            return false;
        }
        JsonValue& value = Next();
        value.kind = kind;
        open_.push_back(&value);
        return true;
    }

    JsonValue root_;
    std::vector<JsonValue*> open_;
    Message& error_;
};

} // namespace

const JsonValue* JsonValue::Find(std::string_view key) const {
    for (const auto& [name, value] : members) {
        if (name == key) {
            return &value;
        }
    }
    return nullptr;
}

const JsonValue* JsonValue::FindList(std::string_view key, std::size_t longest) const {
    const JsonValue* list = Find(key);
    return list != nullptr && list->kind == Kind::Array && list->items.size() <= longest ? list
                                                                                         : nullptr;
}

std::optional<std::int64_t> JsonValue::Integer(std::int64_t low, std::int64_t high) const {
    if (kind != Kind::Number || number != std::floor(number) || number < static_cast<double>(low) ||
        number > static_cast<double>(high)) {
        return std::nullopt;
    }
    return static_cast<std::int64_t>(number);
}

std::optional<JsonValue> ParseJson(std::string_view text, Message& error) {
    ValueBuilder builder(error);
    if (!nlohmann::json::sax_parse(text.begin(), text.end(), &builder)) {
        return std::nullopt;
    }
    return std::move(builder.Root());
}

void JsonWriter::BeforeValue() {
    if (afterKey_) {
        afterKey_ = false;
        return;
    }
    if (!filled_.empty()) {
        if (filled_.back()) {
            out_ += ',';
        }
        filled_.back() = true;
    }
}

JsonWriter& JsonWriter::BeginObject() {
    BeforeValue();
    out_ += '{';
    filled_.push_back(false);
    return *this;
}

JsonWriter& JsonWriter::EndObject() {
    out_ += '}';
    filled_.pop_back();
    return *this;
}

JsonWriter& JsonWriter::BeginArray() {
    BeforeValue();
    out_ += '[';
    filled_.push_back(false);
    return *this;
}

JsonWriter& JsonWriter::EndArray() {
    out_ += ']';
    filled_.pop_back();
    return *this;
}

JsonWriter& JsonWriter::Key(std::string_view name) {
    String(name);
    out_ += ':';
    afterKey_ = true;
    return *this;
}

JsonWriter& JsonWriter::String(std::string_view value) {
    BeforeValue();
    out_ += '"';
    std::size_t pos = 0;
    while (pos < value.size()) {
        // A run of ASCII that needs no escape goes at once: a record's texts are mostly that, and
        // a page writes its record after every key.
        const std::size_t run = pos;
        while (pos < value.size() && value[pos] >= 0x20 && value[pos] < 0x7F && value[pos] != '"' &&
               value[pos] != '\\') {
            ++pos;
        }
        out_.append(value, run, pos - run);
        if (pos == value.size()) {
            break;
        }
        const std::size_t start = pos;
        const auto code = DecodeUtf8(value, pos);
        if (!code) {
            out_ += "\xEF\xBF\xBD"; // U+FFFD
        } else if (*code == '"' || *code == '\\') {
            out_ += '\\';
            out_ += static_cast<char>(*code);
        } else if (*code < 0x20) {
            static constexpr char kHex[] = "0123456789abcdef";
            out_ += "\\u00";
            out_ += kHex[*code >> 4];
            out_ += kHex[*code & 0xF];
        } else {
            out_.append(value.substr(start, pos - start));
        }
    }
    out_ += '"';
    return *this;
}

JsonWriter& JsonWriter::Number(double value) {
    BeforeValue();
    // 17 significant digits read back as the same double.
    char text[32];
    std::snprintf(text, sizeof text, "%.17g", value);
    out_ += InJsonDecimal(text);
    return *this;
}

JsonWriter& JsonWriter::Integer(std::int64_t value) {
    BeforeValue();
    char text[24];
    out_.append(text, std::to_chars(text, text + sizeof text, value).ptr);
    return *this;
}

JsonWriter& JsonWriter::Boolean(bool value) {
    BeforeValue();
    out_ += value ? "true" : "false";
    return *this;
}

} // namespace records
