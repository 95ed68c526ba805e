/*
 * Writes an attempt as one line of JSON and reads it back. recordLine and readRecord must agree on
 * the keys, and the kAnswers table serves both directions for box answers. Reading is strict: the
 * first part that is missing, of the wrong kind or beyond its limit ends it with no record and a
 * Message saying what was wrong. describe turns an outcome into such a Message too, a code with
 * its numbers and texts.
 */
#include "inputlab/attempts/InputlabRecord.h"

#include "records/Json.h"

#include <climits>

namespace inputlab {

namespace {

using records::JsonValue;
using ui::BoxAnswer;
using ui::recording::Action;

// Far beyond any real attempt; keeps a forged record from making a replay endless.
constexpr std::size_t kMaxActions = 100000;
constexpr std::size_t kMaxDraws = 100000;
// Counted in bytes, not characters: Cyrillic letters take two each in UTF-8, so at most 16383 of
// them fit.
constexpr std::size_t kMaxTextBytes = 32767;
// Small enough for an int, which makes the cast in readCount lossless.
constexpr std::int64_t kMaxCount = 1000000;

constexpr struct {
    BoxAnswer answer;
    const char* name;
} kAnswers[] = {{BoxAnswer::Ok, "ok"}, {BoxAnswer::Yes, "yes"}, {BoxAnswer::No, "no"}};

const char* answerName(BoxAnswer answer) {
    for (const auto& known : kAnswers) {
        if (known.answer == answer) {
            return known.name;
        }
    }
    // An answer outside the table is still written under a name that answerNamed knows, since
    // readAction refuses any other.
    return "ok";
}

std::optional<BoxAnswer> answerNamed(const std::string& name) {
    for (const auto& known : kAnswers) {
        if (name == known.name) {
            return known.answer;
        }
    }
    return std::nullopt;
}

// A press becomes {"press": button, "texts": {edit: text}, "seen": text}, and a box {"box": "yes",
// "seen": text}. readAction tells the two apart by the key "press", so a box must not carry it.
void writeAction(records::JsonWriter& out, const Action& action) {
    out.BeginObject();
    if (action.kind == Action::Kind::Press) {
        out.Key("press").String(action.button).Key("texts").BeginObject();
        for (const auto& typed : action.texts) {
            out.Key(typed.edit).String(typed.text);
        }
        out.EndObject();
    } else {
        out.Key("box").String(answerName(action.answer));
    }
    out.Key("seen").String(action.seen).EndObject();
}

// Null stands for a missing value, one that is not a string, and one that is too long, so callers
// need a single test. The pointer leads into the JsonValue and lasts no longer than it.
const std::string* textOf(const JsonValue* value) {
    return value && value->kind == JsonValue::Kind::String && value->text.size() <= kMaxTextBytes
               ? &value->text
               : nullptr;
}

std::optional<Action> readAction(const JsonValue& item) {
    if (item.kind != JsonValue::Kind::Object) {
        return std::nullopt;
    }
    Action action;
    const std::string* seen = textOf(item.Find("seen"));
    if (!seen) {
        return std::nullopt;
    }
    action.seen = *seen;
    // A usable "press" decides the kind, and "box" is then not looked at. A "press" that is no
    // string or too long falls through to "box", and without a known answer there the action is
    // refused.
    if (const std::string* button = textOf(item.Find("press"))) {
        action.button = *button;
        const JsonValue* texts = item.Find("texts");
        if (!texts || texts->kind != JsonValue::Kind::Object) {
            return std::nullopt;
        }
        // One unusable text refuses the whole action: a press replayed with a text left out would
        // not be the student's.
        for (const auto& [edit, text] : texts->members) {
            if (!textOf(&text)) {
                return std::nullopt;
            }
            action.texts.push_back({edit, text.text});
        }
        return action;
    }
    const std::string* answer = textOf(item.Find("box"));
    const auto known = answer ? answerNamed(*answer) : std::nullopt;
    if (!known) {
        return std::nullopt;
    }
    action.kind = Action::Kind::Box;
    action.answer = *known;
    return action;
}

// On failure count keeps its value and the error names the key, so "errors" and "answers" can be
// told apart in the report.
bool readCount(const JsonValue& json, const char* key, int& count, records::Message& error) {
    const JsonValue* value = json.Find(key);
    const auto read = value ? value->Integer(0, kMaxCount) : std::nullopt;
    if (!read) {
        error = {"no-count", {}, {key}};
        return false;
    }
    count = static_cast<int>(*read);
    return true;
}

const JsonValue* listOf(const JsonValue& json, const char* key, std::size_t limit,
                        records::Message& error) {
    const JsonValue* list = json.FindList(key, limit);
    if (!list) {
        error = {"no-list", {}, {key}};
        return nullptr;
    }
    return list;
}

} // namespace

std::string recordLine(const InputlabRecord& record) {
    records::JsonWriter out;
    out.BeginObject();
    records::WriteHeader(out, record.header);
    out.Key("errors").Integer(record.outcome.errors);
    out.Key("answers").Integer(record.outcome.answers);
    out.Key("grade").String(record.outcome.grade);
    out.Key("draws").BeginArray();
    for (const int draw : record.log.draws) {
        out.Integer(draw);
    }
    out.EndArray().Key("actions").BeginArray();
    for (const Action& action : record.log.actions) {
        writeAction(out, action);
    }
    out.EndArray().EndObject();
    return out.Take();
}

std::optional<InputlabRecord> readRecord(const std::string& line, records::Message& error) {
    auto object = records::ReadRecordObject(line, kTrainerName, error);
    if (!object) {
        return std::nullopt;
    }
    const records::JsonValue& json = object->json;
    InputlabRecord record;
    record.header = std::move(object->header);
    Outcome& outcome = record.outcome;
    // The outcome's end is taken from the header, because recordLine writes only errors, answers
    // and grade for the outcome.
    outcome.end = record.header.end;
    const std::string* grade = textOf(json.Find("grade"));
    if (!grade) {
        error = {"no-text", {}, {"grade"}};
        return std::nullopt;
    }
    outcome.grade = *grade;
    if (!readCount(json, "errors", outcome.errors, error) ||
        !readCount(json, "answers", outcome.answers, error)) {
        return std::nullopt;
    }
    // Both lists are looked up before either is tested, so when both are unusable the error names
    // "actions", the later one.
    const JsonValue* draws = listOf(json, "draws", kMaxDraws, error);
    const JsonValue* actions = listOf(json, "actions", kMaxActions, error);
    if (!draws || !actions) {
        return std::nullopt;
    }
    for (const JsonValue& item : draws->items) {
        // The upper bound keeps the cast to int exact; a negative draw is refused as well.
        const auto draw = item.Integer(0, INT_MAX);
        if (!draw) {
            error = {"draw-out-of-range"};
            return std::nullopt;
        }
        record.log.draws.push_back(static_cast<int>(*draw));
    }
    for (const JsonValue& item : actions->items) {
        auto action = readAction(item);
        if (!action) {
            // Numbered from 1 by the actions already read: with two stored, the one that failed is
            // reported as 3.
            error = {"action-unread", {static_cast<long long>(record.log.actions.size() + 1)}};
            return std::nullopt;
        }
        record.log.actions.push_back(std::move(*action));
    }
    return record;
}

// An attempt without a grade gets a code of its own, with only the end as text. Two errors in ten
// answers give the numbers {2, 10} in either case, errors first.
records::Message describe(const Outcome& outcome) {
    if (outcome.grade.empty()) {
        return {"outcome-answers", {outcome.errors, outcome.answers}, {outcome.end}};
    }
    return {"outcome-graded", {outcome.errors, outcome.answers}, {outcome.end, outcome.grade}};
}

} // namespace inputlab
