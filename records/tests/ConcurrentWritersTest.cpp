// Thirty students finish at the same moment on a results folder with about 20 kB free: every
// record a writer was told is saved is there whole, none is broken, and a failed one leaves
// nothing behind. Needs a tiny tmpfs of its own (root, a mount namespace); skipped elsewhere.
#include "records/RecordFile.h"
#include "records/ResultsPlace.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

constexpr int kWriters = 30;
constexpr int kRounds = 40;

// A record about as long as a real one, different for each writer.
std::string LineOf(int writer) {
    return "{\"writer\":" + std::to_string(writer) + ",\"keys\":\"" + std::string(2500, 'k') +
           "\"}";
}

struct Figures {
    int toldSaved = 0;
    int whole = 0;
    int broken = 0;     // a file that is not exactly one writer's whole line
    int leftBehind = 0; // dot-names and empty files
};

void RunRound(const fs::path& folder, Figures& figures) {
    std::vector<pid_t> writers;
    for (int w = 0; w < kWriters; ++w) {
        const pid_t child = fork();
        if (child == 0) {
            const auto destination = records::NewRecordDestination(
                folder.string(), "commandlab", "student", 0, records::UniqueTag());
            std::string problem;
            _exit(records::SaveRecordLine(destination, LineOf(w), problem) ? 0 : 1);
        }
        writers.push_back(child);
    }
    for (const pid_t child : writers) {
        int status = 0;
        waitpid(child, &status, 0);
        figures.toldSaved += WIFEXITED(status) && WEXITSTATUS(status) == 0;
    }
    for (const auto& entry : fs::directory_iterator(folder)) {
        const std::string name = entry.path().filename().string();
        std::ifstream in(entry.path(), std::ios::binary);
        const std::string text((std::istreambuf_iterator<char>(in)), {});
        if (name.front() == '.' || text.empty()) {
            ++figures.leftBehind;
            continue;
        }
        bool one = false;
        for (int w = 0; w < kWriters && !one; ++w) {
            one = text == LineOf(w) + "\n";
        }
        ++(one ? figures.whole : figures.broken);
    }
    fs::remove_all(folder);
    fs::create_directory(folder);
}

TEST(ConcurrentWritersTest, OnANearlyFullDiskWhatIsToldSavedIsWholeAndFailuresLeaveNothing) {
    char name[] = "/tmp/labs-full-disk-XXXXXX";
    const fs::path mountPoint = mkdtemp(name);
    // A mount of our own, seen by this test alone and gone with it.
    if (unshare(CLONE_NEWNS) != 0 || mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) ||
        mount("tmpfs", mountPoint.c_str(), "tmpfs", 0, "size=24k,mode=0755") != 0) {
        fs::remove(mountPoint);
        GTEST_SKIP() << "cannot mount a tmpfs here (needs root and mount namespaces)";
    }
    const fs::path folder = mountPoint / "results";
    fs::create_directory(folder);
    Figures figures;
    for (int round = 0; round < kRounds; ++round) {
        RunRound(folder, figures);
    }
    umount(mountPoint.c_str());
    fs::remove(mountPoint);
    std::cout << kWriters << " writers, " << kRounds << " rounds: " << figures.toldSaved
              << " told saved, " << figures.whole << " whole, " << figures.broken << " broken, "
              << figures.leftBehind << " left behind\n";
    EXPECT_GT(figures.toldSaved, 0);
    EXPECT_LT(figures.toldSaved, kWriters * kRounds) << "the disk was never full";
    EXPECT_EQ(figures.whole, figures.toldSaved);
    EXPECT_EQ(figures.broken, 0);
    EXPECT_EQ(figures.leftBehind, 0);
}

} // namespace
