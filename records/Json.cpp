#include "records/Json.h"

#include <clocale>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace records {

namespace {

// The C library's number conversions follow the program's LC_NUMERIC, which may have a
// decimal comma (a Russian locale); a JSON number always has a point. These two swap one
// for the other, so a record reads and writes the same whatever the locale.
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

std::string InLocaleDecimal(std::string_view json) {
    return Replaced(json, ".", LocaleDecimalPoint());
}

std::string InJsonDecimal(std::string_view formatted) {
    return Replaced(formatted, LocaleDecimalPoint(), ".");
}

constexpr int kMaxDepth = 64;

// The code point of the UTF-8 sequence at `pos` (advanced past it), or nothing for a
// malformed, overlong or surrogate sequence (`pos` then past its first byte).
std::optional<char32_t> DecodeUtf8(std::string_view s, std::size_t& pos) {
    const auto lead = static_cast<unsigned char>(s[pos++]);
    if (lead < 0x80) {
        return lead;
    }
    int more;
    char32_t code;
    if ((lead & 0xE0) == 0xC0) {
        more = 1;
        code = lead & 0x1F;
    } else if ((lead & 0xF0) == 0xE0) {
        more = 2;
        code = lead & 0x0F;
    } else if ((lead & 0xF8) == 0xF0) {
        more = 3;
        code = lead & 0x07;
    } else {
        return std::nullopt;
    }
    const std::size_t start = pos;
    for (int i = 0; i < more; ++i) {
        if (pos >= s.size() || (static_cast<unsigned char>(s[pos]) & 0xC0) != 0x80) {
            pos = start;
            return std::nullopt;
        }
        code = code << 6 | (static_cast<unsigned char>(s[pos++]) & 0x3F);
    }
    constexpr char32_t kLeast[] = {0, 0x80, 0x800, 0x10000};
    if (code < kLeast[more] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) {
        pos = start;
        return std::nullopt;
    }
    return code;
}

void AppendUtf8(std::string& out, char32_t code) {
    if (code < 0x80) {
        out += static_cast<char>(code);
    } else if (code < 0x800) {
        out += static_cast<char>(0xC0 | code >> 6);
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
        out += static_cast<char>(0xE0 | code >> 12);
        out += static_cast<char>(0x80 | (code >> 6 & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | code >> 18);
        out += static_cast<char>(0x80 | (code >> 12 & 0x3F));
        out += static_cast<char>(0x80 | (code >> 6 & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    }
}

class Parser {
public:
    Parser(std::string_view text, std::string& error) : s_(text), error_(error) {}

    std::optional<JsonValue> Document() {
        JsonValue value;
        SkipBlanks();
        if (!Value(value, 0)) {
            return std::nullopt;
        }
        SkipBlanks();
        if (pos_ != s_.size()) {
            return Fail("text after the value");
        }
        return value;
    }

private:
    std::nullopt_t Fail(const char* why) {
        error_ = std::string(why) + " at byte " + std::to_string(pos_ + 1);
        return std::nullopt;
    }

    void SkipBlanks() {
        while (pos_ < s_.size() &&
               (s_[pos_] == ' ' || s_[pos_] == '\t' || s_[pos_] == '\n' || s_[pos_] == '\r')) {
            ++pos_;
        }
    }

    bool Literal(std::string_view word) {
        if (s_.substr(pos_, word.size()) != word) {
            Fail("unknown word");
            return false;
        }
        pos_ += word.size();
        return true;
    }

    bool Value(JsonValue& value, int depth) {
        if (depth > kMaxDepth) {
            Fail("nested too deep");
            return false;
        }
        if (pos_ >= s_.size()) {
            Fail("value missing");
            return false;
        }
        switch (s_[pos_]) {
        case '{':
            return Object(value, depth);
        case '[':
            return Array(value, depth);
        case '"':
            value.kind = JsonValue::Kind::String;
            return String(value.text);
        case 't':
            value.kind = JsonValue::Kind::Boolean;
            value.boolean = true;
            return Literal("true");
        case 'f':
            value.kind = JsonValue::Kind::Boolean;
            return Literal("false");
        case 'n':
            return Literal("null");
        default:
            value.kind = JsonValue::Kind::Number;
            return Number(value.number);
        }
    }

    bool Object(JsonValue& value, int depth) {
        value.kind = JsonValue::Kind::Object;
        ++pos_;
        SkipBlanks();
        if (pos_ < s_.size() && s_[pos_] == '}') {
            ++pos_;
            return true;
        }
        for (;;) {
            SkipBlanks();
            std::string key;
            if (pos_ >= s_.size() || s_[pos_] != '"') {
                Fail("member name expected");
                return false;
            }
            if (!String(key)) {
                return false;
            }
            SkipBlanks();
            if (pos_ >= s_.size() || s_[pos_] != ':') {
                Fail("':' expected");
                return false;
            }
            ++pos_;
            SkipBlanks();
            JsonValue member;
            if (!Value(member, depth + 1)) {
                return false;
            }
            if (value.Find(key) != nullptr) {
                Fail("member named twice");
                return false;
            }
            value.members.emplace_back(std::move(key), std::move(member));
            SkipBlanks();
            if (pos_ < s_.size() && s_[pos_] == ',') {
                ++pos_;
                continue;
            }
            if (pos_ < s_.size() && s_[pos_] == '}') {
                ++pos_;
                return true;
            }
            Fail("',' or '}' expected");
            return false;
        }
    }

    bool Array(JsonValue& value, int depth) {
        value.kind = JsonValue::Kind::Array;
        ++pos_;
        SkipBlanks();
        if (pos_ < s_.size() && s_[pos_] == ']') {
            ++pos_;
            return true;
        }
        for (;;) {
            SkipBlanks();
            JsonValue item;
            if (!Value(item, depth + 1)) {
                return false;
            }
            value.items.push_back(std::move(item));
            SkipBlanks();
            if (pos_ < s_.size() && s_[pos_] == ',') {
                ++pos_;
                continue;
            }
            if (pos_ < s_.size() && s_[pos_] == ']') {
                ++pos_;
                return true;
            }
            Fail("',' or ']' expected");
            return false;
        }
    }

    std::optional<unsigned> Hex4() {
        if (pos_ + 4 > s_.size()) {
            return std::nullopt;
        }
        unsigned code = 0;
        for (int i = 0; i < 4; ++i) {
            const char c = s_[pos_++];
            code <<= 4;
            if (c >= '0' && c <= '9') {
                code |= static_cast<unsigned>(c - '0');
            } else if (c >= 'a' && c <= 'f') {
                code |= static_cast<unsigned>(c - 'a' + 10);
            } else if (c >= 'A' && c <= 'F') {
                code |= static_cast<unsigned>(c - 'A' + 10);
            } else {
                return std::nullopt;
            }
        }
        return code;
    }

    bool Escape(std::string& out) {
        if (pos_ >= s_.size()) {
            Fail("unfinished escape");
            return false;
        }
        const char c = s_[pos_++];
        static constexpr std::string_view kFrom = "\"\\/bfnrt", kTo = "\"\\/\b\f\n\r\t";
        if (const auto at = kFrom.find(c); at != std::string_view::npos) {
            out += kTo[at];
            return true;
        }
        if (c != 'u') {
            Fail("unknown escape");
            return false;
        }
        auto code = Hex4();
        if (!code) {
            Fail("bad \\u escape");
            return false;
        }
        char32_t point = *code;
        if (point >= 0xD800 && point <= 0xDBFF) {
            std::optional<unsigned> low;
            if (s_.substr(pos_, 2) == "\\u") {
                pos_ += 2;
                low = Hex4();
            }
            if (!low || *low < 0xDC00 || *low > 0xDFFF) {
                Fail("lone surrogate");
                return false;
            }
            point = 0x10000 + ((point - 0xD800) << 10) + (*low - 0xDC00);
        } else if (point >= 0xDC00 && point <= 0xDFFF) {
            Fail("lone surrogate");
            return false;
        }
        AppendUtf8(out, point);
        return true;
    }

    bool String(std::string& out) {
        ++pos_;
        while (pos_ < s_.size()) {
            const auto c = static_cast<unsigned char>(s_[pos_]);
            if (c == '"') {
                ++pos_;
                return true;
            }
            if (c < 0x20) {
                Fail("control character in a string");
                return false;
            }
            if (c == '\\') {
                ++pos_;
                if (!Escape(out)) {
                    return false;
                }
                continue;
            }
            const std::size_t start = pos_;
            if (!DecodeUtf8(s_, pos_)) {
                Fail("not UTF-8");
                return false;
            }
            out.append(s_.substr(start, pos_ - start));
        }
        Fail("unfinished string");
        return false;
    }

    bool Number(double& number) {
        const std::size_t start = pos_;
        auto digits = [this] {
            const std::size_t from = pos_;
            while (pos_ < s_.size() && s_[pos_] >= '0' && s_[pos_] <= '9') {
                ++pos_;
            }
            return pos_ - from;
        };
        if (pos_ < s_.size() && s_[pos_] == '-') {
            ++pos_;
        }
        const std::size_t whole = pos_;
        if (digits() == 0 || (s_[whole] == '0' && pos_ - whole > 1)) {
            pos_ = start;
            Fail("bad number");
            return false;
        }
        if (pos_ < s_.size() && s_[pos_] == '.') {
            ++pos_;
            if (digits() == 0) {
                Fail("bad number");
                return false;
            }
        }
        if (pos_ < s_.size() && (s_[pos_] == 'e' || s_[pos_] == 'E')) {
            ++pos_;
            if (pos_ < s_.size() && (s_[pos_] == '+' || s_[pos_] == '-')) {
                ++pos_;
            }
            if (digits() == 0) {
                Fail("bad number");
                return false;
            }
        }
        const std::string text = InLocaleDecimal(s_.substr(start, pos_ - start));
        char* end = nullptr;
        number = std::strtod(text.c_str(), &end);
        if (end != text.c_str() + text.size() || !std::isfinite(number)) {
            Fail("number out of range");
            return false;
        }
        return true;
    }

    std::string_view s_;
    std::size_t pos_ = 0;
    std::string& error_;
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

std::optional<std::int64_t> JsonValue::Integer(std::int64_t low, std::int64_t high) const {
    if (kind != Kind::Number || number != std::floor(number) || number < static_cast<double>(low) ||
        number > static_cast<double>(high)) {
        return std::nullopt;
    }
    return static_cast<std::int64_t>(number);
}

std::optional<JsonValue> ParseJson(std::string_view text, std::string& error) {
    return Parser(text, error).Document();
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
        const std::size_t start = pos;
        const auto code = DecodeUtf8(value, pos);
        if (!code) {
            AppendUtf8(out_, 0xFFFD);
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
    out_ += std::to_string(value);
    return *this;
}

JsonWriter& JsonWriter::Boolean(bool value) {
    BeforeValue();
    out_ += value ? "true" : "false";
    return *this;
}

} // namespace records
