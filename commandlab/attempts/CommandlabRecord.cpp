/*
 * Turns an attempt's record into one JSON line and back, and holds the rules for screen digests
 * and ends. RecordLine writes the header first, then errors, draws, keys and screens. ReadRecord
 * takes them back through ReadArray, which checks each item's type and range, and gives up at the
 * first failure with a message naming the field. A record that comes back therefore has its
 * numbers within range, though whether its screens and end are true is left to the replay.
 */
#include "commandlab/attempts/CommandlabRecord.h"

#include "commandlab/trainer/LabData.h"
#include "records/Digest.h"

namespace commandlab {

namespace {

// Far beyond any real attempt; keeps a forged record from making a replay endless.
constexpr std::size_t kMaxKeys = 200000;
constexpr std::size_t kMaxDraws = 1000;

// Converts the list under `key` item by item; an empty optional from `convert` refuses the whole
// list. Items before the bad one stay in `out`, so a caller has to discard it on failure.
template <typename Item, typename Convert>
bool ReadArray(const records::JsonValue& record, const char* key, std::size_t limit,
               std::vector<Item>& out, Convert convert, records::Message& error) {
    const records::JsonValue* array = record.FindList(key, limit);
    if (array == nullptr) {
        error = {"no-list", {}, {key}};
        return false;
    }
    for (const records::JsonValue& item : array->items) {
        const std::optional<Item> value = convert(item);
        if (!value) {
            error = {"value-out-of-range", {}, {key}};
            return false;
        }
        out.push_back(*value);
    }
    return true;
}

} // namespace

std::string ScreenDigest(const TextScreen& screen) {
    const ScreenBytes& bytes = screen.Bytes();
    return records::Digest(
        std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

std::string EndOf(bool exitedAtAnEnd, int errors) {
    if (!exitedAtAnEnd) {
        return records::kAbandoned;
    }
    // Both ends exit the same way, so the error count tells them apart: reaching the limit, not
    // just passing it, is the error-limit end.
    return errors >= kErrorLimit ? kErrorLimitEnd : kVerdictEnd;
}

std::string RecordLine(const CommandlabRecord& record) {
    records::JsonWriter out;
    out.BeginObject();
    records::WriteHeader(out, record.header);
    out.Key("errors").Integer(record.errors);
    out.Key("draws").BeginArray();
    for (const double draw : record.draws) {
        out.Number(draw);
    }
    out.EndArray().Key("keys").BeginArray();
    for (const std::uint8_t key : record.keys) {
        out.Integer(key);
    }
    out.EndArray().Key("screens").BeginArray();
    for (const std::string& screen : record.screens) {
        out.String(screen);
    }
    out.EndArray().EndObject();
    return out.Take();
}

std::optional<CommandlabRecord> ReadRecord(const std::string& line, records::Message& error) {
    auto object = records::ReadRecordObject(line, kTrainerName, error);
    if (!object) {
        return std::nullopt;
    }
    // This refers into `object`, which must stay in scope until the lists are read; only the
    // header is moved out.
    const records::JsonValue& json = object->json;
    CommandlabRecord record;
    record.header = std::move(object->header);
    const records::JsonValue* errors = json.Find("errors");
    // A missing field and a count outside 0 to kErrorLimit are refused alike.
    const auto count = errors != nullptr ? errors->Integer(0, kErrorLimit) : std::nullopt;
    if (!count) {
        error = {"no-error-count", {kErrorLimit}};
        return std::nullopt;
    }
    record.errors = static_cast<int>(*count);
    using records::JsonValue;
    // The chain stops at the first list that fails, so `error` keeps that list's message. Screens
    // may number one more than keys, for the digest taken at the end or while a last key was
    // awaited.
    const bool read =
        ReadArray(
            json, "draws", kMaxDraws, record.draws,
            [](const JsonValue& v) -> std::optional<double> {
                // The range is half open: 0 is accepted, 1 is refused.
                if (v.kind != JsonValue::Kind::Number || v.number < 0 || v.number >= 1) {
                    return std::nullopt;
                }
                return v.number;
            },
            error) &&
        ReadArray(
            json, "keys", kMaxKeys, record.keys,
            [](const JsonValue& v) -> std::optional<std::uint8_t> {
                const auto key = v.Integer(0, 255);
                return key ? std::optional<std::uint8_t>(*key) : std::nullopt;
            },
            error) &&
        ReadArray(
            json, "screens", kMaxKeys + 1, record.screens,
            [](const JsonValue& v) -> std::optional<std::string> {
                if (v.kind != JsonValue::Kind::String) {
                    return std::nullopt;
                }
                return v.text;
            },
            error);
    if (!read) {
        return std::nullopt;
    }
    return record;
}

} // namespace commandlab
