#include "records/PageKeptAttempt.h"

#include "records/RecordLines.h"

#include <cstddef>
#include <emscripten/emscripten.h>

namespace {

EM_JS(void, page_show_progress, (const char* trainer, const char* line, double started), {
    document.dispatchEvent(new CustomEvent(
        "trainer-progress",
        {detail : {text : UTF8ToString(line) + "\n", trainer : UTF8ToString(trainer)}}));
    // The last one only: a long attempt leaves no trail of them.
    performance.clearMeasures("attempt-kept");
    performance.measure("attempt-kept", {start : started});
});

// The length of the record in UTF-8 bytes, and then the record into `buffer`.
EM_JS(int, page_interrupted_length, (const char* trainer), {
    const find = globalThis.interruptedAttempt;
    return find ? lengthBytesUTF8(String(find(UTF8ToString(trainer)))) : 0;
});
EM_JS(void, page_interrupted_attempt, (const char* trainer, char* buffer, int size), {
    stringToUTF8(String(globalThis.interruptedAttempt(UTF8ToString(trainer))), buffer, size);
});

EM_JS(void, page_tell_resumed, (const char* trainer, int resumed), {
    document.dispatchEvent(new CustomEvent(
        "attempt-resumed", {detail : {trainer : UTF8ToString(trainer), resumed : resumed != 0}}));
});

} // namespace

namespace records {

void ShowProgress(const std::string& trainer, const std::function<std::string()>& line) {
    const double started = emscripten_get_now();
    page_show_progress(trainer.c_str(), line().c_str(), started);
}

std::string InterruptedAttempt(const std::string& trainer) {
    const int length = page_interrupted_length(trainer.c_str());
    // A line longer than any record can be is none.
    if (length == 0 || static_cast<std::size_t>(length) > kMaxLineBytes) {
        return {};
    }
    std::string line(static_cast<std::size_t>(length) + 1, '\0');
    page_interrupted_attempt(trainer.c_str(), line.data(), length + 1);
    line.resize(static_cast<std::size_t>(length));
    return line;
}

void TellResumed(const std::string& trainer, bool resumed) {
    page_tell_resumed(trainer.c_str(), resumed ? 1 : 0);
}

} // namespace records
