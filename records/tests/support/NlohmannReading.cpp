/*
 * Parses JSON text with nlohmann's event parser into the records' own JsonValue tree and checks
 * ParseJson against the outcome. ValueBuilder takes the events, keeps a stack of the open arrays
 * and objects, and stops the parse by returning false, with the reason put in the caller's Message
 * for bad syntax, depth, number range or repeated names. The comparison runs both readers on the
 * same text: two trees go to Parting, which names the first place where they differ, and two
 * refusals are compared by their messages. An empty string means no difference that counts.
 */
#include "records/tests/support/NlohmannReading.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <sstream>

namespace records {

namespace {

// Arrays and objects open at once: 64 are accepted and the 65th is refused. ParseJson has to
// refuse at the same depth, or the comparison reports a difference.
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
        // Only takes the slot and sets no kind, which relies on a new JsonValue being Null.
        Next();
        return true;
    }
    bool boolean(bool value) {
        JsonValue& next = Next();
        next.kind = JsonValue::Kind::Boolean;
        next.boolean = value;
        return true;
    }
    // Integers become doubles, so those beyond 2^53 may be rounded: 9007199254740993 is kept as
    // 9007199254740992.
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
        // Adds the member with an empty value before its value is parsed; the next value event
        // finds that slot through Next().
        open_.back()->members.push_back({std::move(name), {}});
        return true;
    }
    bool end_object() {
        // Names are checked when the object closes, so a syntax error inside it is reported first,
        // and a repeat in an inner object comes before one in the outer.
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
        // An overflow message has no ": " and so keeps its "[json.exception.out_of_range.406]"
        // prefix, which DifferenceFromNlohmann looks for.
        if (const auto colon = why.find(": "); colon != std::string_view::npos) {
            why.remove_prefix(colon + 2);
        }
        // Without "; last read" find gives npos, and substr then keeps the whole reason.
        why = why.substr(0, why.find("; last read"));
        error_ = {"json-syntax", {static_cast<long long>(position)}, {std::string(why)}};
        return false;
    }
    // NOLINTEND(readability-identifier-naming)

private:
    static bool NamesAMemberTwice(const JsonValue& object) {
        // Sorts views of the names, not the members, whose order Parting compares.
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
        // Set before any child arrives, because Next() chooses between items and members by the
        // parent's kind.
        value.kind = kind;
        open_.push_back(&value);
        return true;
    }

    JsonValue root_;
    // The first entry points at root_ itself, so the builder must not be copied or moved during a
    // parse.
    std::vector<JsonValue*> open_;
    Message& error_;
};

std::string Shown(const Message& message) {
    std::ostringstream out;
    out << message.code;
    for (const long long number : message.numbers) {
        out << " " << number;
    }
    for (const std::string& text : message.texts) {
        out << " \"" << text << "\"";
    }
    return out.str();
}

// Where two trees part, or empty. Numbers are compared bit for bit; nlohmann's +0 for an
// integer -0 is its fault.
std::string Parting(const JsonValue& ours, const JsonValue& theirs, const std::string& where) {
    if (ours.kind != theirs.kind) {
        return where + ": another kind";
    }
    switch (ours.kind) {
    case JsonValue::Kind::Null:
        return {};
    case JsonValue::Kind::Boolean:
        return ours.boolean == theirs.boolean ? "" : where + ": another boolean";
    case JsonValue::Kind::Number: {
        // Compared as bits because == takes -0 and +0 as equal. The exception below goes one way
        // only: ours -0, nlohmann's +0.
        const auto a = std::bit_cast<std::uint64_t>(ours.number);
        const auto b = std::bit_cast<std::uint64_t>(theirs.number);
        const bool integerMinusZero = ours.number == 0 && std::signbit(ours.number) && b == 0;
        if (a == b || integerMinusZero) {
            return {};
        }
        std::ostringstream out;
        // 17 digits tell any two different doubles apart; the default 6 could print both alike.
        out.precision(17);
        out << where << ": " << ours.number << " for " << theirs.number;
        return out.str();
    }
    case JsonValue::Kind::String:
        return ours.text == theirs.text
                   ? ""
                   : where + ": \"" + ours.text + "\" for \"" + theirs.text + "\"";
    case JsonValue::Kind::Array:
        if (ours.items.size() != theirs.items.size()) {
            return where + ": another count of items";
        }
        for (std::size_t i = 0; i < ours.items.size(); ++i) {
            // The path grows with each level, so a difference deep down reads like "the text.a[2]:
            // another kind".
            if (auto parting =
                    Parting(ours.items[i], theirs.items[i], where + "[" + std::to_string(i) + "]");
                !parting.empty()) {
                return parting;
            }
        }
        return {};
    case JsonValue::Kind::Object:
        if (ours.members.size() != theirs.members.size()) {
            return where + ": another count of members";
        }
        // Members are compared by position, so the same names in another order count as a
        // difference.
        for (std::size_t i = 0; i < ours.members.size(); ++i) {
            const std::string at = where + "." + theirs.members[i].name;
            if (ours.members[i].name != theirs.members[i].name) {
                return at + ": named \"" + ours.members[i].name + "\"";
            }
            if (auto parting = Parting(ours.members[i].value, theirs.members[i].value, at);
                !parting.empty()) {
                return parting;
            }
        }
        return {};
    }
    return {};
}

} // namespace

std::optional<JsonValue> ParseJsonWithNlohmann(std::string_view text, Message& error) {
    ValueBuilder builder(error);
    // The parse is strict by default: anything but whitespace after the first value is refused.
    if (!nlohmann::json::sax_parse(text.begin(), text.end(), &builder)) {
        return std::nullopt;
    }
    return std::move(builder.Root());
}

std::string DifferenceFromNlohmann(std::string_view text) {
    Message ourError;
    Message theirError;
    const auto ours = ParseJson(text, ourError);
    const auto theirs = ParseJsonWithNlohmann(text, theirError);
    // nlohmann takes a NUL byte as the end of the text: what it then reads is less than the
    // text, and what it refuses is refused for another reason.
    const bool nul = text.find('\0') != std::string_view::npos;
    // A NUL byte excuses nothing when both accept: the trees must still match.
    if (ours && theirs) {
        return Parting(*ours, *theirs, "the text");
    }
    if (ours) {
        return "accepted, nlohmann refuses: " + Shown(theirError);
    }
    if (theirs) {
        return nul ? "" : "refused (" + Shown(ourError) + "), nlohmann accepts";
    }
    const bool tooLarge = theirError.code == "json-syntax" &&
                          theirError.texts.at(0).starts_with("[json.exception.out_of_range.406]");
    // For a number such as 1e999 our reader must give exactly "json-number-range", NUL or not.
    // Other refusals must match in the whole message, position included, unless the text holds a
    // NUL.
    if (tooLarge ? ourError != Message{"json-number-range"} : !nul && ourError != theirError) {
        return "refused as " + Shown(ourError) + ", nlohmann as " + Shown(theirError);
    }
    return {};
}

} // namespace records
