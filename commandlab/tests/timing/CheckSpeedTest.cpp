// How fast `--check` goes through a class's records: the same files checked on one worker and
// on eight, with the same report, and the time each took. A wall-clock figure, so it runs
// apart from the default suite.
#include "commandlab/attempts/AttemptReplay.h"
#include "records/CheckFiles.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <thread>

namespace commandlab {

namespace {

namespace fs = std::filesystem;

// The report and the status of a check, the seconds it took and the processor seconds it used.
struct Timed {
    std::string out;
    int status;
    double seconds;
    double processorSeconds;
};

double ProcessorSeconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
           static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

Timed TimedCheck(const fs::path& folder, unsigned workers) {
    ::testing::internal::CaptureStdout();
    const double processorStart = ProcessorSeconds();
    const auto start = std::chrono::steady_clock::now();
    const int status = records::CheckRecordFiles(
        "commandlab", {folder.string()}, [] { return records::LineCheck(CheckRecord); }, {},
        {.language = records::Language::English, .workers = workers});
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    return {::testing::internal::GetCapturedStdout(), status, seconds,
            ProcessorSeconds() - processorStart};
}

TEST(CheckSpeedTest, RecordsAreReplayedOnEveryCoreInTheirOrder) {
    constexpr int kRecords = 1000;
    std::ifstream in(ATTEMPT_FIXTURES "/commandlab-1.0.2.2.jsonl", std::ios::binary);
    const std::string record((std::istreambuf_iterator<char>(in)),
                             std::istreambuf_iterator<char>());
    ASSERT_FALSE(record.empty());
    std::string pattern = (fs::temp_directory_path() / "check-speed-XXXXXX").string();
    const fs::path folder(mkdtemp(pattern.data()));
    // One file an attempt, as a drop box holds them; every tenth edited.
    for (int i = 0; i < kRecords; ++i) {
        std::string text = record;
        if (i % 10 == 0) {
            text.replace(text.find("\"errors\":2"), 10, "\"errors\":1");
        }
        char name[32];
        std::snprintf(name, sizeof name, "commandlab-%05d.jsonl", i);
        std::ofstream(folder / name, std::ios::binary) << text;
    }
    const Timed one = TimedCheck(folder, 1);
    const Timed eight = TimedCheck(folder, 8);
    fs::remove_all(folder);
    EXPECT_EQ(eight.out, one.out) << "the same report in the same order";
    EXPECT_EQ(eight.status, one.status);
    EXPECT_NE(one.out.find(std::to_string(kRecords) + " records, " +
                           std::to_string(kRecords - kRecords / 10) + " hold"),
              std::string::npos);
    const double speedUp = one.seconds / eight.seconds;
    // On a machine others keep busy the eight get less than eight cores: the processor
    // seconds over the wall seconds say how many they had.
    std::printf("%d records: %.2f s on one worker (%.2f ms a record), %.2f s on eight: %.1fx, "
                "with %.1f cores busy of %u\n",
                kRecords, one.seconds, 1000 * one.seconds / kRecords, eight.seconds, speedUp,
                eight.processorSeconds / eight.seconds, std::thread::hardware_concurrency());
    // Splitting the work costs no work: every worker's processor time together is about one's.
    EXPECT_LT(eight.processorSeconds, 1.5 * one.processorSeconds);
    // Six times as fast needs eight cores free; on a machine others keep busy that is not
    // this program's to show.
    double load = 0;
    const bool eightFree = getloadavg(&load, 1) == 1 &&
                           load + 8 <= static_cast<double>(std::thread::hardware_concurrency());
    if (eightFree) {
        EXPECT_GE(speedUp, 6.0);
    } else {
        std::printf("the speed-up is not judged: a load of %.1f on %u cores leaves no eight free\n",
                    load, std::thread::hardware_concurrency());
    }
}

} // namespace

} // namespace commandlab
