// The results file: records appended whole, one line each (records/RecordFileReader.h reads
// them back).
#pragma once

#include <string>
#include <string_view>

namespace records {

// Appends `line` (ending in a newline) to the file at `path`, creating it, in one
// write() with O_APPEND; a short write is cut off again, so the file never keeps half a
// line. Returns 0 or the errno of the failure. Async-signal-safe: it allocates nothing
// and calls only open, fstat, write, ftruncate and close.
int AppendWhole(const char* path, const char* line, std::size_t size);

// AppendWhole with the newline added; "" when saved, else why not ("path: reason").
std::string AppendRecordLine(const std::string& path, std::string_view line);

} // namespace records
