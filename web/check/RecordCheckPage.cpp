// The check of records in a browser page: the same replays as `commandlab --check` and
// `inputlab --check`, compiled to WebAssembly, each record replayed by the trainer that wrote
// it (inputlab's on controls that only keep their state). It runs in the page's worker, which
// hands over a file's bytes a piece at a time (check_feed) and gets back, as JSON, the records
// that piece completed; check_end gives the count of everything and the class table.
#include "commandlab/attempts/AttemptReplay.h"
#include "inputlab/attempts/InputlabReplay.h"
#include "inputlab/toolkit/memory/MemoryControlFactory.h"
#include "records/ClassTable.h"
#include "records/Json.h"
#include "records/VisibleText.h"

#include <emscripten/emscripten.h>
#include <optional>
#include <string>

namespace {

struct PageCheck {
    ui::memory::MemoryControlFactory controls;
    records::LineCheck check = records::ByTrainer(
        {{commandlab::kTrainerName, commandlab::CheckRecord},
         {inputlab::kTrainerName, [this](const records::RecordLine& line, int index) {
              return inputlab::checkRecord(line, index, controls);
          }}});
    records::CheckTally tally;
    records::ClassTable table;
    std::optional<records::RecordLineSplitter> file;
    int index = 0;
    records::JsonWriter found; // the records of the piece being fed, as an array's items
};

PageCheck& Check() {
    static PageCheck check;
    return check;
}

void Report(const records::RecordLine& line) {
    PageCheck& page = Check();
    const records::RecordCheck result = records::CheckLine(line, ++page.index, page.check);
    page.tally.Add(result);
    page.table.Add(result);
    records::JsonWriter& out = page.found;
    out.BeginObject().Key("holds").Boolean(result.holds).Key("report").String(result.report);
    out.Key("line").Integer(line.number).Key("otherVersion").Boolean(result.otherVersion);
    if (result.facts) {
        const records::AttemptHeader& header = result.facts->header;
        out.Key("trainer").String(records::VisibleText(header.trainer));
        out.Key("student").String(records::VisibleText(header.student));
        out.Key("version").String(records::VisibleText(header.version));
        out.Key("started").String(records::VisibleText(header.started));
        out.Key("outcome").String(records::VisibleText(result.facts->outcome));
    }
    out.EndObject();
}

const char* Answer(std::string text) {
    static std::string answer;
    answer = std::move(text);
    return answer.c_str();
}

} // namespace

// A new check: nothing counted yet.
extern "C" EMSCRIPTEN_KEEPALIVE void check_begin() {
    PageCheck& page = Check();
    page.tally = {};
    page.table = {};
    page.file.reset();
}

// The next file of the check.
extern "C" EMSCRIPTEN_KEEPALIVE void check_file() {
    PageCheck& page = Check();
    page.index = 0;
    page.file.emplace(Report);
}

// The next piece of the file's bytes, and the records it completed: [{holds, report, line,
// otherVersion, trainer?, student?, version?, started?, outcome?}, ...]; with `last` the end of
// the file.
extern "C" EMSCRIPTEN_KEEPALIVE const char* check_feed(const char* bytes, unsigned long length,
                                                       int last) {
    PageCheck& page = Check();
    page.found = {};
    page.found.BeginArray();
    page.file->Feed(std::string_view(bytes, length));
    if (last != 0) {
        page.file->Finish();
    }
    page.found.EndArray();
    return Answer(page.found.Take());
}

// The end of the check: {holds, summary, table: [{student, trainer, attempts, best, last,
// errors, seconds, time, resumed, allHold}], csv}.
extern "C" EMSCRIPTEN_KEEPALIVE const char* check_end() {
    PageCheck& page = Check();
    const std::vector<records::ClassRow> rows = page.table.Rows();
    records::JsonWriter out;
    out.BeginObject().Key("holds").Boolean(page.tally.AllHold());
    out.Key("summary").String(page.tally.Summary()).Key("table").BeginArray();
    for (const records::ClassRow& row : rows) {
        out.BeginObject().Key("student").String(row.student).Key("trainer").String(row.trainer);
        out.Key("attempts").Integer(row.attempts).Key("best").String(row.best);
        out.Key("last").String(row.last).Key("errors").Integer(row.errors);
        out.Key("seconds").Integer(row.seconds).Key("time").String(records::Duration(row.seconds));
        out.Key("resumed").Integer(row.resumed).Key("allHold").Boolean(row.allHold).EndObject();
    }
    out.EndArray().Key("csv").String(records::ClassCsv(rows)).EndObject();
    return Answer(out.Take());
}
