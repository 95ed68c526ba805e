/*
 * Cuts bytes into numbered lines, whatever the piece boundaries. Feed gathers a line in line_ and
 * its length in bytes_, EndLine trims, judges and hands it over, and Finish must follow the last
 * Feed or an unterminated line is lost.
 */
#include "records/RecordLines.h"

namespace records {

void RecordLineSplitter::Feed(std::string_view bytes) {
    while (!bytes.empty()) {
        const std::size_t end = bytes.find('\n');
        const std::string_view piece = bytes.substr(0, end);
        bytes_ += piece.size();
        if (!piece.empty()) {
            lastByte_ = piece.back();
        }
        // 1048577 bytes ending in '\r' come to 1048576 in EndLine and are kept; without the '\r'
        // they are too long.
        if (bytes_ <= kMaxLineBytes + 1) { // one more for a '\r' before the newline
            line_.append(piece);
        } else {
            // Past any record: what was kept is let go, the rest only counted.
            std::string().swap(line_);
        }
        if (end == std::string_view::npos) {
            return;
        }
        EndLine();
        bytes.remove_prefix(end + 1);
    }
}

void RecordLineSplitter::Finish() {
    if (bytes_ > 0) {
        EndLine();
    }
}

void RecordLineSplitter::EndLine() {
    ++number_;
    // lastByte_ is asked because line_ is already empty when an overlong line was let go.
    if (bytes_ > 0 && lastByte_ == '\r') {
        if (!line_.empty()) {
            line_.pop_back();
        }
        --bytes_;
    }
    if (bytes_ > kMaxLineBytes) {
        take_({.number = number_, .text = {}, .tooLong = true, .bytes = bytes_});
    } else if (line_.find_first_not_of(" \t") != std::string::npos) {
        take_({.number = number_, .text = line_, .tooLong = false, .bytes = bytes_});
    }
    line_.clear();
    bytes_ = 0;
    lastByte_ = '\0';
}

std::vector<RecordLine> SplitRecordLines(std::string_view text) {
    std::vector<RecordLine> lines;
    RecordLineSplitter splitter([&lines](const RecordLine& line) { lines.push_back(line); });
    splitter.Feed(text);
    splitter.Finish();
    return lines;
}

} // namespace records
