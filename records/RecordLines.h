// The lines of a results file: one record each, blank lines skipped, numbered as an
// editor numbers them so that a report can point at one. A file is read a piece at a time,
// so that what a check holds is one line, however large the file; a line longer than any
// record can be is not kept at all, only said.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace records {

// The longest whole attempt of either trainer is about 25 KB (commandlab, some 1800 keys);
// this leaves room for forty of them.
inline constexpr std::size_t kMaxLineBytes = 1 << 20;

struct RecordLine {
    int number; // from 1
    std::string text;
    // The line was longer than kMaxLineBytes: `text` is empty, `bytes` says how long it was.
    bool tooLong = false;
    std::size_t bytes = 0;
};

// Cuts bytes fed in pieces into record lines, handing each to `take` as it ends.
class RecordLineSplitter {
public:
    using Take = std::function<void(const RecordLine&)>;
    explicit RecordLineSplitter(Take take) : take_(std::move(take)) {}

    void Feed(std::string_view bytes);
    // The end of the bytes: a last line without its newline is handed over too.
    void Finish();

private:
    void EndLine();

    Take take_;
    std::string line_;
    std::size_t bytes_ = 0;
    char lastByte_ = '\0';
    int number_ = 0;
};

std::vector<RecordLine> SplitRecordLines(std::string_view text);

} // namespace records
