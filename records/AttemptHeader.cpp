/*
 * Writes the header of an attempt record as JSON members and reads it back. Two tables tie each
 * text member to its key and drive both directions, so that writer and reader cannot drift apart;
 * the format number, the interruptions and the mode have rules of their own. A reader that refuses
 * a record returns no value and leaves the reason in error. ReadRecordObject goes from a line of
 * text to a checked header, while TrainerOf looks at no more than the trainer's name.
 */
#include "records/AttemptHeader.h"

#include "records/NumberFields.h"

#include <cstdlib>

namespace records {

namespace {

struct TextField {
    const char* key;
    std::string AttemptHeader::*field;
};
// WriteHeader follows this order. ReadHeader demands every key listed, so a new row here makes it
// refuse records written without that key; a member that may be absent belongs in kOptionalFields.
constexpr TextField kFields[] = {
    {"trainer", &AttemptHeader::trainer}, {"version", &AttemptHeader::version},
    {"student", &AttemptHeader::student}, {"started", &AttemptHeader::started},
    {"ended", &AttemptHeader::ended},     {"end", &AttemptHeader::end},
};
// Not in every record, and then not written: the account (a browser's record has none) and the
// learner (only a lesson's record in a learning-management system has one). Each is written
// after the member named.
struct OptionalField {
    TextField text;
    // Must be a field listed in kFields, because WriteHeader looks for optional members only after
    // writing one of those. With another field here the member would never be written.
    std::string AttemptHeader::*after;
};
// Rows with the same after are written in the order they have here, so "end" is followed by
// learnerId, learnerName and mode.
constexpr OptionalField kOptionalFields[] = {
    {{"login", &AttemptHeader::login}, &AttemptHeader::student},
    {{"learnerId", &AttemptHeader::learnerId}, &AttemptHeader::end},
    {{"learnerName", &AttemptHeader::learnerName}, &AttemptHeader::end},
    {{"mode", &AttemptHeader::mode}, &AttemptHeader::end},
};

// Far beyond any real attempt: a forged record cannot make the check print without end.
constexpr std::size_t kMaxInterruptions = 1000;
constexpr std::int64_t kMaxInputs = 1000000;

// Writes no key at all for an empty list, which ReadInterruptions takes as no interruptions.
void WriteInterruptions(JsonWriter& writer, const std::vector<Interruption>& interruptions) {
    if (interruptions.empty()) {
        return;
    }
    writer.Key("interruptions").BeginArray();
    for (const Interruption& i : interruptions) {
        writer.BeginObject();
        writer.Key("stopped").String(i.stopped).Key("resumed").String(i.resumed);
        writer.Key("inputs").Integer(i.inputs).EndObject();
    }
    writer.EndArray();
}

// Expects out to be empty, since each count is compared with the last one in it. On failure out
// may hold the items read so far; ReadHeader then drops the whole header.
bool ReadInterruptions(const JsonValue& record, std::vector<Interruption>& out, Message& error) {
    const JsonValue* list = record.Find("interruptions");
    if (list == nullptr) {
        return true;
    }
    // Set in advance for every return of false below, and cleared again once all items have
    // passed.
    error = {"no-interruptions"};
    list = record.FindList("interruptions", kMaxInterruptions);
    if (list == nullptr) {
        return false;
    }
    for (const JsonValue& item : list->items) {
        const JsonValue* stopped = item.Find("stopped");
        const JsonValue* resumed = item.Find("resumed");
        const JsonValue* inputs = item.Find("inputs");
        // -1 stands for a missing count as well as for one that is no integer in range, so the
        // single test for count < 0 refuses them all.
        const std::int64_t count =
            inputs != nullptr ? inputs->Integer(0, kMaxInputs).value_or(-1) : -1;
        // The counts may repeat but not fall: 5, 5, 9 is read, 5, 3 is refused. Two equal counts
        // mean that no input came between two interruptions.
        if (stopped == nullptr || stopped->kind != JsonValue::Kind::String || resumed == nullptr ||
            resumed->kind != JsonValue::Kind::String || count < 0 ||
            (!out.empty() && count < out.back().inputs)) {
            return false;
        }
        out.push_back({stopped->text, resumed->text, count});
    }
    error = {};
    return true;
}

} // namespace

// The attempt counts as stopped at its recorded end or, if it has none, at its start. The inputs
// must not be fewer than at the previous interruption, or ReadInterruptions will refuse the
// record.
void MarkResumed(AttemptHeader& header, std::int64_t inputs, std::time_t now) {
    header.interruptions.push_back(
        {header.ended.empty() ? header.started : header.ended, LocalTimeStamp(now), inputs});
}

// Writes members only. The caller opens and closes the object around them and can add members of
// its own.
void WriteHeader(JsonWriter& writer, const AttemptHeader& header) {
    writer.Key("format").Integer(kRecordFormat);
    for (const TextField& f : kFields) {
        writer.Key(f.key).String(header.*f.field);
        for (const OptionalField& o : kOptionalFields) {
            if (o.after == f.field && !(header.*o.text.field).empty()) {
                writer.Key(o.text.key).String(header.*o.text.field);
            }
        }
    }
    WriteInterruptions(writer, header.interruptions);
}

std::optional<AttemptHeader> ReadHeader(const JsonValue& record, Message& error) {
    // A record without a format number is accepted, and so is an older format. Only a number out
    // of range or above kRecordFormat is refused.
    if (const JsonValue* format = record.Find("format")) {
        const auto number = format->Integer(1, 1000000);
        if (!number) {
            error = {"no-format"};
            return std::nullopt;
        }
        if (*number > kRecordFormat) {
            error = {"newer-format", {*number, kRecordFormat}};
            return std::nullopt;
        }
    }
    AttemptHeader header;
    for (const TextField& f : kFields) {
        const JsonValue* value = record.Find(f.key);
        // The member must be present and be text, but the text may be empty; MarkResumed allows
        // for an empty end.
        if (value == nullptr || value->kind != JsonValue::Kind::String) {
            error = {"no-text", {}, {f.key}};
            return std::nullopt;
        }
        header.*f.field = value->text;
    }
    for (const OptionalField& o : kOptionalFields) {
        const JsonValue* value = record.Find(o.text.key);
        if (value == nullptr) {
            continue;
        }
        if (value->kind != JsonValue::Kind::String) {
            error = {"no-text", {}, {o.text.key}};
            return std::nullopt;
        }
        header.*o.text.field = value->text;
    }
    if (!ReadInterruptions(record, header.interruptions, error)) {
        return std::nullopt;
    }
    // The mode decides how a replay runs: nothing but the two is taken.
    if (header.mode == kExamMode) {
        // An exam is kept as an empty mode, the same as a record without the key, so WriteHeader
        // leaves the member out when such a header is written again.
        header.mode.clear();
    } else if (record.Find("mode") != nullptr && !header.Practice()) {
        error = {"no-mode"};
        return std::nullopt;
    }
    return header;
}

std::optional<RecordObject> ReadRecordObject(std::string_view line, std::string_view trainer,
                                             Message& error) {
    auto json = ParseJson(line, error);
    if (!json) {
        return std::nullopt;
    }
    if (json->kind != JsonValue::Kind::Object) {
        error = {"not-an-object"};
        return std::nullopt;
    }
    auto header = ReadHeader(*json, error);
    if (!header) {
        return std::nullopt;
    }
    // Compared only after the header has been read, so a damaged header is reported as such,
    // whichever trainer wrote it.
    if (header->trainer != trainer) {
        error = {"written-by", {}, {header->trainer}};
        return std::nullopt;
    }
    return RecordObject{std::move(*json), std::move(*header)};
}

// Does not go through ReadHeader, so it can still name the trainer of a record whose other members
// or format would be refused there.
std::optional<std::string> TrainerOf(std::string_view line, Message& error) {
    const auto json = ParseJson(line, error);
    if (!json) {
        return std::nullopt;
    }
    if (json->kind != JsonValue::Kind::Object) {
        error = {"not-an-object"};
        return std::nullopt;
    }
    const JsonValue* trainer = json->Find("trainer");
    if (trainer == nullptr || trainer->kind != JsonValue::Kind::String) {
        error = {"no-text", {}, {"trainer"}};
        return std::nullopt;
    }
    return trainer->text;
}

std::string LocalTimeStamp(std::time_t when) {
    std::tm local{};
    // A time that cannot be converted gives an empty stamp.
    if (localtime_r(&when, &local) == nullptr) {
        return {};
    }
    // Offsets lie within a day.
    const int offset = static_cast<int>(std::labs(local.tm_gmtoff) / 60 % (24 * 60));
    std::string text = DateAndTime(local, "--T::");
    // The offset above has lost its sign, so the sign comes from tm_gmtoff itself; an offset of
    // zero gets a plus.
    text += local.tm_gmtoff < 0 ? '-' : '+';
    // The offset is in minutes by now: 12600 seconds are 210 minutes, written as 3 hours and 30
    // minutes.
    AppendDecimal(text, offset / 60, 2);
    text += ':';
    AppendDecimal(text, offset % 60, 2);
    return text;
}

} // namespace records
