/*
 * Writes a message as one JSON object, calling itself for each part, so that nested messages
 * become nested objects. All four members are written even when a list is empty, so readers need
 * not test for them.
 */
#include "records/CheckMessage.h"

#include "records/Json.h"

namespace records {

void WriteMessage(JsonWriter& writer, const Message& message) {
    writer.BeginObject().Key("code").String(message.code).Key("numbers").BeginArray();
    for (const long long number : message.numbers) {
        writer.Integer(number);
    }
    writer.EndArray().Key("texts").BeginArray();
    for (const std::string& text : message.texts) {
        writer.String(text);
    }
    writer.EndArray().Key("parts").BeginArray();
    for (const Message& part : message.parts) {
        WriteMessage(writer, part);
    }
    writer.EndArray().EndObject();
}

} // namespace records
