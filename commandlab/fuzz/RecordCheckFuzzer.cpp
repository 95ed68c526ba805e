// The check of records as `--check` runs it on files that students hand in: the bytes are cut
// into lines as a file is read (in pieces of a size the input chooses), and each line is read
// as JSON, as a record, and replayed. Checks what must hold whatever the file holds: a report
// is one line with nothing a terminal would act on, what holds replays to the record's own
// outcome, and each line is read as nlohmann's reader read it.
#include "commandlab/attempts/AttemptReplay.h"
#include "records/RecordCheck.h"
#include "records/tests/support/NlohmannReading.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>

namespace {

[[noreturn]] void Violation(const char* what, const std::string& report) {
    std::fprintf(stderr, "invariant broken: %s: %s\n", what, report.c_str());
    std::abort();
}

void CheckReport(const records::RecordCheck& check) {
    for (const auto language : {records::Language::English, records::Language::Russian}) {
        for (const char c : check.Report(language)) {
            const auto byte = static_cast<unsigned char>(c);
            if (byte < 0x20 || byte == 0x7F) {
                Violation("a control character reaches the report", check.Report(language));
            }
        }
    }
    if (check.holds && !check.facts) {
        Violation("a line that is no record holds", check.Report());
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) {
        return 0;
    }
    // The first byte chooses the size of the pieces the file is read in.
    const std::size_t piece = 1 + data[0] % 64;
    const std::string_view bytes(reinterpret_cast<const char*>(data + 1), size - 1);
    const records::LineCheck check =
        records::ByTrainer({{commandlab::kTrainerName, commandlab::CheckRecord}});
    int index = 0;
    records::RecordLineSplitter splitter([&](const records::RecordLine& line) {
        CheckReport(records::CheckLine(line, ++index, check));
        if (const std::string difference = records::DifferenceFromNlohmann(line.text);
            !difference.empty()) {
            Violation("the reading parts from nlohmann's", difference);
        }
        records::Message error;
        if (const auto json = records::ParseJson(line.text, error)) {
            records::ReadHeader(*json, error);
        }
    });
    for (std::size_t at = 0; at < bytes.size(); at += piece) {
        splitter.Feed(bytes.substr(at, piece));
    }
    splitter.Finish();
    return 0;
}
