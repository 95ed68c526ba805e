// The check of records in a browser page: the same replay as `commandlab --check`,
// compiled to WebAssembly. The page hands over the text of a dropped results file and
// gets back, as JSON, {holds, summary, records: [{holds, report}]}.
#include "AttemptReplay.h"
#include "Json.h"

#include <emscripten/emscripten.h>
#include <string>

extern "C" EMSCRIPTEN_KEEPALIVE const char* commandlab_check(const char* text,
                                                             unsigned long length) {
    static std::string answer;
    const std::vector<records::RecordCheck> checks =
        CheckRecordLines(records::SplitRecordLines(std::string_view(text, length)));
    records::JsonWriter out;
    out.BeginObject().Key("holds").Boolean(records::AllHold(checks));
    out.Key("summary").String(records::CheckSummary(checks)).Key("records").BeginArray();
    for (const records::RecordCheck& check : checks) {
        out.BeginObject().Key("holds").Boolean(check.holds).Key("report").String(check.report);
        out.EndObject();
    }
    out.EndArray().EndObject();
    answer = out.Take();
    return answer.c_str();
}
