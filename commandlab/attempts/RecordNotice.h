// What the student must know about the record itself, said on the cell screen over whatever it
// shows: before the exercise, that the results folder cannot be written; at its end, that the
// record could not be saved. The student acknowledges it with any key; neither the notice nor
// the key is part of the attempt, and the screen comes back exactly as it was.
#pragma once

#include "commandlab/console/services/Console.h"

#include <cstdint>
#include <functional>
#include <string_view>

namespace commandlab {

enum class RecordNotice { FolderNotWritable, RecordNotSaved };

// `detail` is UTF-8 (a path and why); `readKey` reads a key past the recording.
void ShowRecordNotice(Console& console, RecordNotice notice, std::string_view detail,
                      const std::function<std::uint8_t()>& readKey);

} // namespace commandlab
