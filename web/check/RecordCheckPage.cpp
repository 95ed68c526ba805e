// The check of records in a browser page: the same replays as `commandlab --check` and
// `inputlab --check`, compiled to WebAssembly, each record replayed by the trainer that wrote
// it (inputlab's on controls that only keep their state). The page hands over the text of a
// dropped results file and gets back, as JSON, {holds, summary, records: [{holds, report}]}.
#include "attempts/AttemptReplay.h"
#include "attempts/InputlabReplay.h"
#include "records/Json.h"
#include "toolkit/memory/MemoryControlFactory.h"

#include <emscripten/emscripten.h>
#include <string>

extern "C" EMSCRIPTEN_KEEPALIVE const char* check_records(const char* text, unsigned long length) {
    static std::string answer;
    ui::memory::MemoryControlFactory controls;
    const std::vector<records::RecordCheck> checks = records::CheckLinesByTrainer(
        records::SplitRecordLines(std::string_view(text, length)),
        {{commandlab::kTrainerName, commandlab::CheckRecord},
         {inputlab::kTrainerName, [&controls](const records::RecordLine& line, int index) {
              return inputlab::CheckRecord(line, index, controls);
          }}});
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
