// JSON as the attempt records use it: one object a line. The reader is strict (RFC 8259,
// UTF-8 only) and bounded, because the files it reads come from students: nesting is limited
// and no object names a member twice. Reader and writer are as small as the browser pages
// need; the writer escapes every control character, and numbers go both ways exactly,
// whatever the program's locale (JsonNumber.h).
//
// Failures in this layer (records/) are reported one way: a function that can fail returns an
// std::optional, or false where it has no value to give (nullptr for a lookup), and says why in
// an `error` the caller passes: a text, or for what a check reports on, a Message. Nothing in
// records/ throws. The one exception is WriteNewFile (RecordFile.h), which runs in a signal
// handler, may not allocate, and returns an errno.
#pragma once

#include "records/CheckMessage.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace records {

struct JsonMember;

class JsonValue {
public:
    enum class Kind : std::uint8_t { Null, Boolean, Number, String, Array, Object };

    Kind kind = Kind::Null;
    bool boolean = false;
    double number = 0;
    std::string text;
    std::vector<JsonValue> items;
    std::vector<JsonMember> members; // in the order written

    // The member named `key` of an object; nullptr when absent or not an object.
    const JsonValue* Find(std::string_view key) const;
    // The member named `key` when it is a list of at most `longest` items; else nullptr. The
    // bound keeps a forged record from making a replay endless.
    const JsonValue* FindList(std::string_view key, std::size_t longest) const;
    // The value as a whole number in [low, high], if it is one.
    std::optional<std::int64_t> Integer(std::int64_t low, std::int64_t high) const;
};

struct JsonMember {
    std::string name;
    JsonValue value;
};

// Parses one JSON text. On failure returns nothing and says why in `error`.
std::optional<JsonValue> ParseJson(std::string_view text, Message& error);

// Builds one JSON text; commas and nesting are kept by the writer.
class JsonWriter {
public:
    JsonWriter& BeginObject();
    JsonWriter& EndObject();
    JsonWriter& BeginArray();
    JsonWriter& EndArray();
    // The name of the next member of the open object.
    JsonWriter& Key(std::string_view name);
    // Bytes that are not UTF-8 are written as U+FFFD.
    JsonWriter& String(std::string_view value);
    JsonWriter& Number(double value);
    JsonWriter& Integer(std::int64_t value);
    JsonWriter& Boolean(bool value);

    const std::string& Text() const { return out_; }
    std::string Take() { return std::move(out_); }

private:
    void BeforeValue();

    std::string out_;
    // Arrays and objects begun and not yet ended.
    int openContainers_ = 0;
    bool afterKey_ = false;
};

} // namespace records
