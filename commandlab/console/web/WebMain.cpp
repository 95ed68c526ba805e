// commandlab in a browser page: the same main sequence as on the terminal. There is no
// shell to return to, so both ends leave their last screen shown and the page offers to
// start again, and the record of the attempt to save.
#include "attempts/RecordingConsole.h"
#include "console/web/WebConsole.h"
#include "records/RecordOffer.h"
#include "trainer/MainSequence.h"

#include <cstdio>
#include <emscripten/emscripten.h>
#include <exception>

// The entry point, outside the namespace of what it runs.
using namespace commandlab;

// The student's name from the page's address (?student=NAME), "" without one.
EM_JS(int, page_student_name, (char* buffer, int size), {
    const name = new URLSearchParams(location.search).get("student") || "";
    return stringToUTF8(name, buffer, size);
});

int main() {
    char student[256] = {};
    page_student_name(student, sizeof student);
    AttemptRecorder recorder(student);
    RecordingConsole<WebConsole> console(recorder);
    Lab lab(console);
    recorder.WatchErrors(lab.data.ErrorCount);
    try {
        RunCommandLab(lab);
    } catch (const ProgramExit& exit) {
        const std::string line = RecordLine(recorder.Finish(exit.code == 0, console.Screen()));
        records::OfferRecord(kTrainerName, line, student);
        console.End(exit.code != 0);
        return exit.code;
    } catch (const std::exception& failure) {
        std::fprintf(stderr, "commandlab: %s\n", failure.what());
        console.End(true);
        return 1;
    }
}
