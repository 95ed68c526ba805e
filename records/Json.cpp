/*
 * Reads JSON text into a tree of JsonValue and writes JSON piece by piece. Reading is recursive
 * descent: Scan cuts the text into tokens, and Value, Array and Object call one another to build
 * the tree from them. A token's content waits in a member that a later scan overwrites, so it has
 * to be taken before scanning on. The first refusal fills the caller's message, and false is
 * passed up until Read gives back nothing. JsonWriter works without a tree: each call appends to
 * the output, and commas are worked out from what was written last.
 */
#include "records/Json.h"

#include "records/JsonNumber.h"
#include "records/NumberFields.h"
#include "records/Utf8.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace records {

namespace {

// Limits how deep Value, Array and Object can recurse, and so how much stack an input can use. The
// outermost container has depth 0, so 64 nested arrays are read and the 65th is refused.
constexpr std::size_t kMaxDepth = 64;

// Reads one JSON text strictly (RFC 8259, UTF-8; a byte order mark first is skipped). A
// refusal gives the byte where the reading stopped, counted from 1 with the end of the text
// as one more byte, and the reason in the words of nlohmann's reader, which the trainers
// used before this one: records checked then are reported the same now. Where nlohmann's was
// at fault this one is not: a NUL byte does not end the text, -0 is read as -0, and a number
// too large for a double is out of range, not a syntax error.
class Reader {
public:
    // Both the text and the message are held by reference and must outlive the reader. The message
    // is written on a refusal alone, so after a success it still has its earlier content.
    Reader(std::string_view text, Message& error) : text_(text), error_(error) {}

    std::optional<JsonValue> Read() {
        JsonValue root;
        if (!Value(Scan(), root, 0)) {
            return std::nullopt;
        }
        // One value must be the whole text, apart from white space. For "1 2" the second number is
        // refused as an unexpected number literal where the end of input was expected.
        if (const Token after = Scan(); after != Token::End) {
            Refuse("value", after, Token::End);
            return std::nullopt;
        }
        return root;
    }

private:
    // The order of the enumerators is the order of the names in Name, which uses the token as an
    // index. Error comes last and has no name there, so Refuse deals with it before asking for
    // one.
    enum class Token : std::uint8_t {
        True,
        False,
        Null,
        String,
        Number,
        BeginArray,
        BeginObject,
        EndArray,
        EndObject,
        Colon,
        Comma,
        End,
        LiteralOrValue, // only ever expected
        Error,
    };

    static std::string_view Name(Token token) {
        static constexpr std::string_view kNames[] = {"true literal",
                                                      "false literal",
                                                      "null literal",
                                                      "string literal",
                                                      "number literal",
                                                      "'['",
                                                      "'{'",
                                                      "']'",
                                                      "'}'",
                                                      "':'",
                                                      "','",
                                                      "end of input",
                                                      "'[', '{', or a literal"};
        return kNames[static_cast<std::size_t>(token)];
    }

    // The next byte, or -1 past the end; past the end counts as read too.
    int Get() {
        const std::size_t at = at_++;
        // The cast keeps bytes from 0x80 up positive, so none of them can be mistaken for the -1
        // that marks the end.
        return at < text_.size() ? static_cast<unsigned char>(text_[at]) : -1;
    }

    // Stores the reason and returns Error, so a scanning method can end with it. Refuse puts the
    // reason into the message later.
    Token Fail(std::string_view why) {
        why_ = why;
        return Token::Error;
    }

    Token Scan() {
        // A byte order mark is looked for before anything has been read. Later on, a 0xEF outside
        // a string is an invalid literal like other stray bytes.
        if (at_ == 0 && text_.starts_with('\xEF')) {
            Get();
            if (Get() != 0xBB || Get() != 0xBF) {
                return Fail("invalid BOM; must be 0xEF 0xBB 0xBF if given");
            }
        }
        int c = Get();
        while (c == ' ' || c == '\t' || c == '\n' || c == '\r') {
            c = Get();
        }
        switch (c) {
        case '[':
            return Token::BeginArray;
        case ']':
            return Token::EndArray;
        case '{':
            return Token::BeginObject;
        case '}':
            return Token::EndObject;
        case ':':
            return Token::Colon;
        case ',':
            return Token::Comma;
        case 't':
            return Literal("rue", Token::True);
        case 'f':
            return Literal("alse", Token::False);
        case 'n':
            return Literal("ull", Token::Null);
        case '"':
            return ScanString();
        case -1:
            return Token::End;
        default:
            return c == '-' || IsDigit(c) ? ScanNumber(c) : Fail("invalid literal");
        }
    }

    Token Literal(std::string_view rest, Token token) {
        for (const char expected : rest) {
            // Reading stops at the first byte that differs, which is then the reported position:
            // "trux" is refused at byte 4.
            if (Get() != expected) {
                return Fail("invalid literal");
            }
        }
        return token;
    }

    static bool IsDigit(int c) { return c >= '0' && c <= '9'; }

    // Checks the grammar; the value is taken only where a number is wanted.
    Token ScanNumber(int c) {
        // Scan has already read the first character, so the number begins one byte back.
        const std::size_t start = at_ - 1;
        if (c == '-' && !IsDigit(c = Get())) {
            return Fail("invalid number; expected digit after '-'");
        }
        // A leading 0 stands alone.
        const bool zero = c == '0';
        c = Get();
        // After a leading 0 no more digits are taken, so "01" scans as the two numbers 0 and 1,
        // and the parser refuses the second as unexpected.
        while (!zero && IsDigit(c)) {
            c = Get();
        }
        if (c == '.') {
            if (!IsDigit(Get())) {
                return Fail("invalid number; expected digit after '.'");
            }
            while (IsDigit(c = Get())) {
            }
        }
        if (c == 'e' || c == 'E') {
            c = Get();
            if (c == '+' || c == '-') {
                if (!IsDigit(Get())) {
                    return Fail("invalid number; expected digit after exponent sign");
                }
            } else if (!IsDigit(c)) {
                return Fail("invalid number; expected '+', '-', or digit after exponent");
            }
            while (IsDigit(c = Get())) {
            }
        }
        // This also holds at the end of the text, because Get moves on there too. In "12" the
        // position goes to 3 after the failed read and back to 2, so both digits are kept.
        --at_; // the byte after the number is the next token's
        number_ = text_.substr(start, at_ - start);
        return Token::Number;
    }

    Token ScanString() {
        string_.clear();
        while (true) {
            // A run that needs no care goes at once.
            const std::size_t run = at_;
            while (at_ < text_.size()) {
                const auto byte = static_cast<unsigned char>(text_[at_]);
                if (byte < 0x20 || byte == '"' || byte == '\\' || byte >= 0x80) {
                    break;
                }
                ++at_;
            }
            string_.append(text_, run, at_ - run);
            const int c = Get();
            if (c == '"') {
                return Token::String;
            }
            // The end must be tested before the control characters: -1 is also less than 0x20 and
            // would be used as an index into their names.
            if (c == -1) {
                return Fail("invalid string: missing closing quote");
            }
            if (c == '\\') {
                if (!Escape()) {
                    return Token::Error;
                }
            } else if (c < 0x20) {
                return ControlCharacter(c);
            } else if (!Utf8Sequence(c)) {
                return Fail("invalid string: ill-formed UTF-8 byte");
            }
        }
    }

    bool Escape() {
        const int c = Get();
        static constexpr std::string_view kEscaped = "\"\\/bfnrt";
        static constexpr std::string_view kMeant = "\"\\/\b\f\n\r\t";
        // The two lists run in parallel: the character at a position in the first stands for the
        // one at the same position in the second. The end of the text, -1, becomes a byte that
        // isn't in the list and is refused below as a forbidden character.
        if (const auto which = kEscaped.find(static_cast<char>(c)); which != kEscaped.npos) {
            string_ += kMeant[which];
            return true;
        }
        if (c != 'u') {
            Fail("invalid string: forbidden character after backslash");
            return false;
        }
        constexpr std::string_view kHex = "invalid string: '\\u' must be followed by 4 hex digits";
        constexpr std::string_view kHigh =
            "invalid string: surrogate U+D800..U+DBFF must be followed by U+DC00..U+DFFF";
        long code = Hex4();
        if (code < 0) {
            Fail(kHex);
            return false;
        }
        if (code >= 0xD800 && code <= 0xDBFF) {
            if (Get() != '\\' || Get() != 'u') {
                Fail(kHigh);
                return false;
            }
            const long low = Hex4();
            if (low < 0) {
                Fail(kHex);
                return false;
            }
            if (low < 0xDC00 || low > 0xDFFF) {
                Fail(kHigh);
                return false;
            }
            code = 0x10000 + ((code - 0xD800) << 10) + (low - 0xDC00);
        } else if (code >= 0xDC00 && code <= 0xDFFF) {
            Fail("invalid string: surrogate U+DC00..U+DFFF must follow U+D800..U+DBFF");
            return false;
        }
        AppendUtf8(code);
        return true;
    }

    // The four hexadecimal digits after \u, or -1.
    long Hex4() {
        long code = 0;
        for (int i = 0; i < 4; ++i) {
            const int c = Get();
            const int digit = IsDigit(c)             ? c - '0'
                              : c >= 'A' && c <= 'F' ? c - 'A' + 10
                              : c >= 'a' && c <= 'f' ? c - 'a' + 10
                                                     : -1;
            if (digit < 0) {
                return -1;
            }
            code = code << 4 | digit;
        }
        return code;
    }

    // Writes the code as one to four bytes, with the top bits in the lead byte and six bits in
    // each byte after it. U+20AC has two more bytes: the lead is 0xE0 | 2 = 0xE2, then 0x82 and
    // 0xAC. Escape has joined or refused surrogates before this point.
    void AppendUtf8(long code) {
        const auto c = static_cast<unsigned long>(code);
        if (c < 0x80) {
            string_ += static_cast<char>(c);
            return;
        }
        const int more = c < 0x800 ? 1 : c < 0x10000 ? 2 : 3;
        static constexpr unsigned char kLead[] = {0, 0xC0, 0xE0, 0xF0};
        string_ += static_cast<char>(kLead[more] | c >> (6 * more));
        for (int shift = 6 * (more - 1); shift >= 0; shift -= 6) {
            string_ += static_cast<char>(0x80 | (c >> shift & 0x3F));
        }
    }

    // The bytes of a UTF-8 sequence from its first, `lead`, checked one by one: the reading
    // stops at the first that cannot follow, so overlong forms, surrogates and code points
    // past U+10FFFF are refused where they go wrong.
    bool Utf8Sequence(int lead) {
        int more;
        // These bounds are for the byte after the lead and are narrower for four leads. After
        // 0xED, for example, 0xA0 is refused because it would begin a surrogate. The loop sets
        // them back to the full range of 0x80 to 0xBF for the remaining bytes. The end of the
        // text, -1, is below either lower bound and so is refused as well.
        int low = 0x80;
        int high = 0xBF;
        if (lead >= 0xC2 && lead <= 0xDF) {
            more = 1;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            more = 2;
            low = lead == 0xE0 ? 0xA0 : low;
            high = lead == 0xED ? 0x9F : high;
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            more = 3;
            low = lead == 0xF0 ? 0x90 : low;
            high = lead == 0xF4 ? 0x8F : high;
        } else {
            return false;
        }
        string_ += static_cast<char>(lead);
        for (; more > 0; --more, low = 0x80, high = 0xBF) {
            const int c = Get();
            if (c < low || c > high) {
                return false;
            }
            string_ += static_cast<char>(c);
        }
        return true;
    }

    Token ControlCharacter(int c) {
        static constexpr std::string_view kNames[] = {
            "NUL", "SOH", "STX", "ETX", "EOT", "ENQ", "ACK", "BEL", "BS",  "HT",  "LF",
            "VT",  "FF",  "CR",  "SO",  "SI",  "DLE", "DC1", "DC2", "DC3", "DC4", "NAK",
            "SYN", "ETB", "CAN", "EM",  "SUB", "ESC", "FS",  "GS",  "RS",  "US"};
        std::string code;
        AppendHex(code, static_cast<unsigned>(c), 4, HexCase::Upper);
        why_ = "invalid string: control character U+" + code + " (" + std::string(kNames[c]) +
               ") must be escaped to \\u" + code;
        static constexpr std::string_view kShort = "\bb\tt\nn\ff\rr";
        if (const auto which = kShort.find(static_cast<char>(c)); which != kShort.npos) {
            why_ += " or \\";
            why_ += kShort[which + 1];
        }
        return Token::Error;
    }

    // Returns false in all cases, so that a caller can report and give up in one statement. The
    // position is the number of bytes read, which points to the last byte of the offending token.
    bool Refuse(std::string_view context, Token found, Token expected) {
        std::string why = "syntax error while parsing " + std::string(context) + " - ";
        if (found == Token::Error) {
            why += why_;
        } else {
            why += "unexpected " + std::string(Name(found)) + "; expected " +
                   std::string(Name(expected));
        }
        error_ = {"json-syntax", {static_cast<long long>(at_)}, {std::move(why)}};
        return false;
    }

    bool Value(Token token, JsonValue& into, std::size_t depth) {
        switch (token) {
        case Token::True:
        case Token::False:
            into.kind = JsonValue::Kind::Boolean;
            into.boolean = token == Token::True;
            return true;
        case Token::Null:
            // Nothing is set here, so the method relies on being given a fresh value that starts
            // out as null.
            return true;
        case Token::String:
            into.kind = JsonValue::Kind::String;
            // Moving the text out leaves string_ unspecified, which does no harm because
            // ScanString clears it before use.
            into.text = std::move(string_);
            return true;
        case Token::Number:
            if (const auto number = ReadJsonNumber(number_)) {
                into.kind = JsonValue::Kind::Number;
                into.number = *number;
                return true;
            }
            error_ = {"json-number-range"};
            return false;
        case Token::BeginArray:
            return Array(into, depth);
        case Token::BeginObject:
            return Object(into, depth);
        default:
            // This also catches a trailing comma in an array: for "[1,]" the closing bracket
            // arrives here where a value is expected.
            return Refuse("value", token, Token::LiteralOrValue);
        }
    }

    bool Open(JsonValue& value, JsonValue::Kind kind, std::size_t depth) {
        if (depth >= kMaxDepth) {
            error_ = {"json-too-deep"};
            return false;
        }
        value.kind = kind;
        return true;
    }

    bool Array(JsonValue& array, std::size_t depth) {
        if (!Open(array, JsonValue::Kind::Array, depth)) {
            return false;
        }
        Token token = Scan();
        if (token == Token::EndArray) {
            return true;
        }
        while (true) {
            // The element is added first and then filled in place. Nested values go into the
            // element's own lists, so this list doesn't grow and the reference stays valid during
            // the call.
            if (!Value(token, array.items.emplace_back(), depth + 1)) {
                return false;
            }
            token = Scan();
            if (token == Token::EndArray) {
                return true;
            }
            if (token != Token::Comma) {
                return Refuse("array", token, Token::EndArray);
            }
            token = Scan();
        }
    }

    bool Object(JsonValue& object, std::size_t depth) {
        if (!Open(object, JsonValue::Kind::Object, depth)) {
            return false;
        }
        Token token = Scan();
        if (token == Token::EndObject) {
            return true;
        }
        while (true) {
            // The first key and a key after a comma both come through here, so a trailing comma as
            // in {"a":1,} is refused as an unexpected '}'.
            if (token != Token::String) {
                return Refuse("object key", token, Token::String);
            }
            // The members do not grow while the value is read, so `member` stays valid.
            JsonMember& member = object.members.emplace_back();
            // The name must be taken before the value is scanned, since a string value would
            // overwrite string_.
            member.name = std::move(string_);
            if (const Token colon = Scan(); colon != Token::Colon) {
                return Refuse("object separator", colon, Token::Colon);
            }
            if (!Value(Scan(), member.value, depth + 1)) {
                return false;
            }
            token = Scan();
            if (token == Token::EndObject) {
                // Checked once, when the object closes, so a syntax error inside the object is
                // reported ahead of a repeated name.
                if (NamesAMemberTwice(object)) {
                    error_ = {"json-member-twice"};
                    return false;
                }
                return true;
            }
            if (token != Token::Comma) {
                return Refuse("object", token, Token::EndObject);
            }
            token = Scan();
        }
    }

    static bool NamesAMemberTwice(const JsonValue& object) {
        std::vector<std::string_view> names;
        names.reserve(object.members.size());
        for (const JsonMember& member : object.members) {
            names.push_back(member.name);
        }
        std::sort(names.begin(), names.end());
        return std::adjacent_find(names.begin(), names.end()) != names.end();
    }

    std::string_view text_;
    std::size_t at_ = 0;
    Message& error_;
    // The last string, number and reason for refusal scanned.
    std::string string_;
    // A view into text_, not a copy; Value converts it to a double before the next number is
    // scanned.
    std::string_view number_;
    std::string why_;
};

} // namespace

// Searches in the order of the text. ParseJson refuses repeated names, so in an object it has read
// the first match is the sole one.
const JsonValue* JsonValue::Find(std::string_view key) const {
    for (const auto& [name, value] : members) {
        if (name == key) {
            return &value;
        }
    }
    return nullptr;
}

// Gives null for a missing member, for one that is no array and for one with more than `longest`
// items, so the caller can't tell these cases apart.
const JsonValue* JsonValue::FindList(std::string_view key, std::size_t longest) const {
    const JsonValue* list = Find(key);
    return list != nullptr && list->kind == Kind::Array && list->items.size() <= longest ? list
                                                                                         : nullptr;
}

std::optional<std::int64_t> JsonValue::Integer(std::int64_t low, std::int64_t high) const {
    // What counts is the value, not how it was written: 1e2 and 100.0 both give 100, while 3.5 is
    // refused. Both bounds are inclusive. NaN differs from itself and so fails the comparison with
    // its floor.
    if (kind != Kind::Number || number != std::floor(number) || number < static_cast<double>(low) ||
        number > static_cast<double>(high)) {
        return std::nullopt;
    }
    return static_cast<std::int64_t>(number);
}

std::optional<JsonValue> ParseJson(std::string_view text, Message& error) {
    return Reader(text, error).Read();
}

void JsonWriter::BeforeValue() {
    // A value after a key belongs to that key and takes no comma. The comma between members comes
    // before the next key, because Key writes its name through String, which calls this method
    // too.
    if (afterKey_) {
        afterKey_ = false;
        return;
    }
    // The open array or object holds an element already unless its bracket was written last.
    if (openContainers_ > 0 && out_.back() != '[' && out_.back() != '{') {
        out_ += ',';
    }
}

JsonWriter& JsonWriter::BeginObject() {
    BeforeValue();
    out_ += '{';
    ++openContainers_;
    return *this;
}

// The kind of bracket isn't checked against the one that was opened, so the caller must close
// containers in the reverse order of opening them.
JsonWriter& JsonWriter::EndObject() {
    out_ += '}';
    --openContainers_;
    return *this;
}

JsonWriter& JsonWriter::BeginArray() {
    BeforeValue();
    out_ += '[';
    ++openContainers_;
    return *this;
}

JsonWriter& JsonWriter::EndArray() {
    out_ += ']';
    --openContainers_;
    return *this;
}

JsonWriter& JsonWriter::Key(std::string_view name) {
    String(name);
    out_ += ':';
    // Set after String has run, because BeforeValue inside it would clear the flag and the value
    // would then get a comma after the colon.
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
        // The bounds work whether char is signed or not: a byte from 0x80 up is either negative or
        // above 0x7E, and ends the run in both cases.
        while (pos < value.size() && value[pos] >= 0x20 && value[pos] < 0x7F && value[pos] != '"' &&
               value[pos] != '\\') {
            ++pos;
        }
        out_.append(value, run, pos - run);
        if (pos == value.size()) {
            break;
        }
        const std::size_t start = pos;
        // DecodeUtf8 moves `pos` past what it read. The loop depends on that for ill-formed bytes
        // too, since each round must get further to reach the end.
        const auto code = DecodeUtf8(value, pos);
        if (!code) {
            out_ += "\xEF\xBF\xBD"; // U+FFFD
        } else if (*code == '"' || *code == '\\') {
            out_ += '\\';
            out_ += static_cast<char>(*code);
        } else if (*code < 0x20) {
            out_ += "\\u";
            AppendHex(out_, *code, 4, HexCase::Lower);
        } else {
            out_.append(value.substr(start, pos - start));
        }
    }
    out_ += '"';
    return *this;
}

JsonWriter& JsonWriter::Number(double value) {
    BeforeValue();
    AppendJsonNumber(out_, value);
    return *this;
}

JsonWriter& JsonWriter::Integer(std::int64_t value) {
    BeforeValue();
    // Written directly from the integer and not through Number, because a double can't hold all
    // 64-bit values: 9007199254740993 would lose its last digit.
    AppendDecimal(out_, value);
    return *this;
}

JsonWriter& JsonWriter::Boolean(bool value) {
    BeforeValue();
    out_ += value ? "true" : "false";
    return *this;
}

} // namespace records
