// What the check says, as data: a code and its values, worded only by the catalog
// (CheckWords.h), in English or Russian, so that the terminal and the page say the same in
// either language. A message may hold others, such as the place and the outcome of a report.
#pragma once

#include <string>
#include <vector>

namespace records {

class JsonWriter;

struct Message {
    std::string code; // "holds", "at-key", ...; the catalog has the words of each
    std::vector<long long> numbers = {};
    // Texts from a record or a file, shown with their control characters made visible.
    std::vector<std::string> texts = {};
    std::vector<Message> parts = {};

    bool operator==(const Message&) const = default;
};

// {"code":..., "numbers":[...], "texts":[...], "parts":[...]}, for the page and for scripts.
void WriteMessage(JsonWriter& writer, const Message& message);

} // namespace records
