// The check of records in a browser page: the same replays as `commandlab --check` and
// `inputlab --check`, compiled to WebAssembly, each record replayed by the trainer that wrote
// it (inputlab's on controls that only keep their state). It runs in the page's worker, which
// hands over a file's bytes a piece at a time (check_feed) and gets back, as JSON, the records
// that piece completed, each as its message (codes and values) and in the catalog's Russian
// words; check_end gives the count of everything and the class table. Of each kind of line
// (holds, does not hold, no record, not read) only the first few of a file are handed over and
// the rest counted, so that a file of a million broken lines costs the page a line of text.
#include "commandlab/attempts/AttemptReplay.h"
#include "inputlab/attempts/InputlabReplay.h"
#include "inputlab/toolkit/memory/MemoryControlFactory.h"
#include "records/CheckWords.h"
#include "records/ClassTable.h"
#include "records/Json.h"
#include "records/VisibleText.h"

#include <emscripten/emscripten.h>
#include <map>
#include <optional>
#include <string>

namespace {

constexpr records::Language kPage = records::Language::Russian;
// Lines of one kind a file shows before it only counts them.
constexpr int kShownOfAKind = 20;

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
    std::map<std::string, int> kinds; // the lines of each kind in the file
    records::JsonWriter found;        // the records of the piece being fed, as an array's items
};

PageCheck& Check() {
    static PageCheck check;
    return check;
}

void Report(const records::RecordLine& line) {
    PageCheck& page = Check();
    const records::RecordCheck result = records::CheckLine(line, ++page.index, page.check);
    page.tally.Add(result);
    // No file owner in a browser: the account is what the record says.
    page.table.Add(result, result.facts ? result.facts->header.login : "");
    if (++page.kinds[result.Kind()] > kShownOfAKind) {
        return;
    }
    records::JsonWriter& out = page.found;
    out.BeginObject().Key("holds").Boolean(result.holds).Key("kind").String(result.Kind());
    out.Key("text").String(result.Report(kPage)).Key("said");
    records::WriteMessage(out, result.said);
    out.Key("line").Integer(line.number).Key("otherVersion").Boolean(result.otherVersion);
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
    page.kinds.clear();
    page.file.emplace(Report);
}

// The next piece of the file's bytes and what it completed: {records: [{holds, kind, text,
// said, line, otherVersion}, ...], lines}, the first few lines of each kind and how many lines
// the file has had so far; with `last`, the end of the file, also {kinds: [{kind, count,
// text}]}: each kind of which more lines came than were shown, and how many.
extern "C" EMSCRIPTEN_KEEPALIVE const char* check_feed(const char* bytes, unsigned long length,
                                                       int last) {
    PageCheck& page = Check();
    page.found = {};
    page.found.BeginObject().Key("records").BeginArray();
    page.file->Feed(std::string_view(bytes, length));
    if (last != 0) {
        page.file->Finish();
    }
    page.found.EndArray().Key("lines").Integer(page.index);
    if (last != 0) {
        page.found.Key("kinds").BeginArray();
        for (const auto& [kind, count] : page.kinds) {
            if (count > kShownOfAKind) {
                const records::Message counted{
                    "lines-of-kind", {count, kShownOfAKind}, {}, {{kind}}};
                page.found.BeginObject().Key("kind").String(kind).Key("count").Integer(count);
                page.found.Key("text").String(records::Words(counted, kPage)).EndObject();
            }
        }
        page.found.EndArray();
    }
    page.found.EndObject();
    return Answer(page.found.Take());
}

// The end of the check: {holds, summary, sharedNames: [text], table: [{account, student,
// trainer, mode, attempts, best, last, errors, seconds, time, resumed, allHold, sharedName}], csv}.
extern "C" EMSCRIPTEN_KEEPALIVE const char* check_end() {
    PageCheck& page = Check();
    records::JsonWriter out;
    out.BeginObject().Key("sharedNames").BeginArray();
    for (const records::SharedName& name : page.table.SharedNames()) {
        out.String(records::Words(records::SharedNameMessage(name), kPage));
        page.tally.AddSharedName();
    }
    out.EndArray().Key("holds").Boolean(page.tally.AllHold());
    out.Key("summary")
        .String(records::Words(page.tally.Summary(), kPage))
        .Key("table")
        .BeginArray();
    const std::vector<records::ClassRow> rows = page.table.Rows();
    for (const records::ClassRow& row : rows) {
        out.BeginObject().Key("account").String(row.account).Key("student").String(row.student);
        out.Key("trainer").String(row.trainer).Key("mode").String(row.mode);
        out.Key("attempts").Integer(row.attempts);
        out.Key("best").String(row.best ? records::Words(*row.best, kPage) : "");
        out.Key("last").String(records::Words(row.last, kPage)).Key("errors").Integer(row.errors);
        out.Key("seconds").Integer(row.seconds).Key("time").String(records::Duration(row.seconds));
        out.Key("resumed").Integer(row.resumed).Key("allHold").Boolean(row.allHold);
        out.Key("sharedName").Boolean(row.sharedName).EndObject();
    }
    out.EndArray().Key("csv").String(records::ClassCsv(rows)).EndObject();
    return Answer(out.Take());
}
