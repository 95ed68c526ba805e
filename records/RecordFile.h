// The results folder's files: a record written into a file of its own, as mail delivery
// writes a message, and a file's records read back. A record's file is created under a
// dot-name no file has (O_CREAT|O_EXCL|O_NOFOLLOW, for its owner), written whole,
// synced, and renamed to a name no file has either: no two writers share a file, none adds
// to a file someone else made, and a reader sees a record whole or not at all.
#pragma once

#include "records/RecordLines.h"
#include "records/ResultsPlace.h"

#include <string>
#include <string_view>
#include <vector>

namespace records {

// Writes `size` bytes as the new file `path` by way of `temporary`, with the permissions `mode`.
// Returns 0 or the errno of the failure, and then leaves no file behind. Async-signal-safe: it
// allocates nothing and calls only open, fchmod, write, fsync, close, renameat2, link and unlink.
int WriteNewFile(const char* temporary, const char* path, unsigned mode, const char* data,
                 std::size_t size);

// The record's line, with its newline, as its place's new file; "" when saved, else why not
// ("path: reason").
std::string SaveRecordLine(const RecordDestination& place, std::string_view line);

// Whether a record could be saved in `folder` now, by making and removing a file of its own
// there: "" when it could, else why not ("folder: reason").
std::string FolderProblem(const std::string& folder);

// The non-blank lines of a results file. False, with `error` set, when it cannot be
// read or is larger than a results file can be.
bool ReadRecordLines(const std::string& path, std::vector<RecordLine>& lines, std::string& error);

} // namespace records
