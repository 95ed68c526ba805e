// The results folder's files: a record written into a file of its own, as mail delivery
// writes a message (records/RecordFileReader.h reads them back). A record's file is created
// under a dot-name no file has (O_CREAT|O_EXCL|O_NOFOLLOW, for its owner), written whole,
// synced, and renamed to a name no file has either: no two writers share a file, none adds
// to a file someone else made, and a reader sees a record whole or not at all.
//
// Failures: false, with the reason in the `error` text the caller passes; only WriteNewFile,
// which runs in a signal handler and may not allocate, returns an errno instead.
#pragma once

#include "records/ResultsPlace.h"

#include <string>
#include <string_view>

namespace records {

// How WriteNewFile puts its file in place.
enum WriteFlags : unsigned {
    kNewName = 0,
    // A file of ours already there is replaced: a record saved again, the kept attempt.
    kReplace = 1,
    // Not synced: what is written at every input, where the cost counts and a crash of the whole
    // machine may cost the last version.
    kNoSync = 2,
};

// Writes `size` bytes as the new file `path` by way of `temporary`, with the permissions `mode`.
// Returns 0 or the errno of the failure, and then leaves no file behind. Async-signal-safe: it
// allocates nothing and calls only open, fchmod, write, fsync, close, renameat2, rename, link and
// unlink.
int WriteNewFile(const char* temporary, const char* path, unsigned mode, const char* data,
                 std::size_t size, unsigned flags = kNewName);

// The record's line, with its newline, as its place's new file. False, with `error` set
// ("path: reason"), when it could not be saved.
bool SaveRecordLine(const RecordDestination& place, std::string_view line, std::string& error);

// Whether a record could be saved in `folder` now, by writing, syncing and removing a file of its
// own there (a full disk still lets an empty file be made). False, with `error` set ("folder:
// reason"), when it could not.
bool FolderWritable(const std::string& folder, std::string& error);

} // namespace records
