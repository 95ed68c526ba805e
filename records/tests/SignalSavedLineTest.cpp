#include "records/SignalSavedLine.h"

#include "records/RecordFile.h"
#include "records/RecordFileReader.h"

#include <csignal>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

class SignalSavedLineTest : public ::testing::Test {
protected:
    void TearDown() override { fs::remove_all(folder); }

    // Ends a child after `prepare` has run in it with `ending` (a signal number, or 0 for
    // exit(1) as a library calls it); its end status.
    int EndChild(int ending, void (*prepare)(const records::RecordDestination& destination)) {
        const pid_t child = fork();
        if (child == 0) {
            prepare(Destination());
            if (ending == 0) {
                std::exit(1);
            }
            raise(ending);
            _exit(0); // only when the signal did not end it
        }
        int status = 0;
        waitpid(child, &status, 0);
        return status;
    }

    records::RecordDestination Destination() const {
        return records::NewRecordDestination(folder.string(), "inputlab", "a", 0, "tag");
    }

    std::vector<records::RecordLine> Lines() const {
        std::vector<records::RecordLine> read;
        std::string error;
        records::ReadRecordLines(Destination().path, read, error);
        return read;
    }

    const fs::path folder = [] {
        std::string pattern = (fs::temp_directory_path() / "signal-saved-XXXXXX").string();
        return fs::path(mkdtemp(pattern.data()));
    }();
};

class EndingSignalTest : public SignalSavedLineTest, public ::testing::WithParamInterface<int> {};

TEST_P(EndingSignalTest, SavesTheLastLineAndEndsAsTheSignalWould) {
    const int status = EndChild(GetParam(), [](const records::RecordDestination& destination) {
        static records::SignalSavedLine saved("not saved");
        saved.Update(destination, R"({"n":1})");
        saved.Update(destination, R"({"n":2})");
    });
    EXPECT_TRUE(WIFSIGNALED(status));
    EXPECT_EQ(WTERMSIG(status), GetParam());
    const auto read = Lines();
    ASSERT_EQ(read.size(), 1u);
    EXPECT_EQ(read[0].text, R"({"n":2})");
}

INSTANTIATE_TEST_SUITE_P(EndingSignals, EndingSignalTest,
                         ::testing::Values(SIGINT, SIGTERM, SIGHUP));

// Qt ends the program so when the display's connection breaks, deep in its loop: what main()
// holds is never destroyed.
// The line is kept from a global, as main()'s would be from its frame, so that the leak checker
// does not count it.
records::SignalSavedLine* neverDestroyed = nullptr;

TEST_F(SignalSavedLineTest, AnExitFromALibrarySavesTheLineToo) {
    const int status = EndChild(0, [](const records::RecordDestination& destination) {
        neverDestroyed = new records::SignalSavedLine("not saved");
        neverDestroyed->Update(destination, R"({"n":1})");
    });
    EXPECT_TRUE(WIFEXITED(status));
    EXPECT_EQ(Lines().size(), 1u);
}

TEST_F(SignalSavedLineTest, SavesNothingOnceDisarmed) {
    for (const int ending : {SIGTERM, 0}) {
        EndChild(ending, [](const records::RecordDestination& destination) {
            static records::SignalSavedLine saved("not saved");
            saved.Update(destination, R"({"n":1})");
            saved.Disarm();
        });
        EXPECT_TRUE(fs::is_empty(folder)) << ending;
    }
}

// A record that cannot be saved when the signal comes is said on standard error with why.
TEST_F(SignalSavedLineTest, SaysWhyTheLineCouldNotBeSaved) {
    int pipeEnds[2];
    ASSERT_EQ(pipe(pipeEnds), 0);
    const pid_t child = fork();
    if (child == 0) {
        dup2(pipeEnds[1], STDERR_FILENO);
        static records::SignalSavedLine saved("commandlab: not saved: x.jsonl: cannot be written");
        records::RecordDestination nowhere = Destination();
        nowhere.path = (folder / "missing" / "x.jsonl").string();
        nowhere.temporary = (folder / "missing" / ".x.jsonl").string();
        saved.Update(nowhere, R"({"n":1})");
        raise(SIGTERM);
        _exit(0);
    }
    close(pipeEnds[1]);
    std::string said;
    char buffer[256];
    for (ssize_t got; (got = read(pipeEnds[0], buffer, sizeof buffer)) > 0;) {
        said.append(buffer, static_cast<std::size_t>(got));
    }
    close(pipeEnds[0]);
    waitpid(child, nullptr, 0);
    EXPECT_EQ(said, std::string("commandlab: not saved: x.jsonl: cannot be written: ") +
                        std::strerror(ENOENT) + "\n");
}

// A closed terminal: the program sees its input end and saves the record, and the hang-up
// signal comes while the save is still writing. The record lies whole under its name all the
// same, and nothing is left under the dot-name.
TEST_F(SignalSavedLineTest, AHangUpDuringTheProgramsOwnSaveWaitsUntilTheRecordIsWhole) {
    const records::RecordDestination place = Destination();
    // Long enough that the save is still writing when the hang-up comes.
    const std::string line = "{\"n\":\"" + std::string(32 << 20, 'x') + "\"}";
    const pid_t child = fork();
    if (child == 0) {
        static records::SignalSavedLine saved("not saved: ");
        saved.Update(place, R"({"n":1})");
        std::string error;
        saved.Save(place, line, error);
        // A hang-up that waited for the save ends the program here.
        pause();
        _exit(0);
    }
    while (!fs::exists(place.temporary) && !fs::exists(place.path)) {
        usleep(100);
    }
    kill(child, SIGHUP);
    int status = 0;
    waitpid(child, &status, 0);
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGHUP) << status;
    EXPECT_FALSE(fs::exists(place.temporary));
    ASSERT_TRUE(fs::exists(place.path));
    EXPECT_EQ(fs::file_size(place.path), line.size() + 1);
}

} // namespace
