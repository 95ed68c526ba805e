// What keeping an attempt costs at every key, and what taking one back costs at a start: a whole
// six-request attempt (1793 keys, 25 KB of record), kept in a folder on the disk the build is on.
#include "commandlab/attempts/AttemptRecorder.h"
#include "commandlab/attempts/CommandlabRecord.h"
#include "commandlab/attempts/RecordingConsole.h"
#include "commandlab/attempts/ReplayingConsole.h"
#include "commandlab/attempts/Resuming.h"
#include "commandlab/console/memory/MemoryConsole.h"
#include "commandlab/trainer/MainSequence.h"
#include "records/AttemptSaving.h"
#include "records/ResultsPlace.h"

#include <benchmark/benchmark.h>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace commandlab {

namespace {

namespace fs = std::filesystem;

// The attempt of the fixture, cut off just before its last key.
CommandlabRecord CutOffAttempt() {
    std::ifstream in(KEEPING_BENCH_FIXTURE);
    std::string line;
    std::getline(in, line);
    records::Message error;
    CommandlabRecord record = ReadRecord(line, error).value();
    record.keys.pop_back();
    record.screens.resize(record.keys.size() + 1);
    record.header.end = records::kAbandoned;
    return record;
}

struct Folder {
    fs::path path = [] {
        std::string pattern = (fs::path(KEEPING_BENCH_FOLDER) / "keeping-XXXXXX").string();
        return fs::path(mkdtemp(pattern.data()));
    }();
    ~Folder() { fs::remove_all(path); }
};

// At every key the record as it stands is written out and kept, and made ready for a signal.
void KeepAttemptAtAKey(benchmark::State& state) {
    const CommandlabRecord record = CutOffAttempt();
    const Folder folder;
    records::AttemptSaving saving(
        records::NewRecordDestination(folder.path.string(), kTrainerName, "student", 0, "tag"),
        (folder.path / ".commandlab-student.attempt").string(), "not saved");
    saving.Start(RecordLine(record));
    for (auto _ : state) {
        saving.Progress(RecordLine(record));
    }
    state.counters["recordBytes"] = static_cast<double>(RecordLine(record).size());
}
BENCHMARK(KeepAttemptAtAKey)->Unit(benchmark::kMicrosecond);

// At a start: the kept record read and checked by the check's replay, then replayed on the
// console to the place it was left.
void TakeBackSixRequests(benchmark::State& state) {
    const std::string line = RecordLine(CutOffAttempt());
    for (auto _ : state) {
        const auto back = ResumableAttempt(line, "");
        AttemptRecorder recorder("student");
        ReplayingConsole<RecordingConsole<MemoryConsole>> console(recorder, 1u);
        recorder.Resume(*back, 0);
        console.Replay(*back);
        Lab lab(console);
        try {
            RunCommandLab(lab);
        } catch (const ScriptEnded&) {
            // Back at the place it was left: the next key would be the student's own.
        }
        benchmark::DoNotOptimize(lab.data.ErrorCount);
    }
}
BENCHMARK(TakeBackSixRequests)->Unit(benchmark::kMillisecond);

} // namespace

} // namespace commandlab

BENCHMARK_MAIN();
