#include "SignalSavedLine.h"

#include "RecordFile.h"
#include "RecordFileReader.h"

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

class SignalSavedLineTest : public ::testing::Test {
protected:
    void TearDown() override { fs::remove_all(folder); }

    // Ends a child with `signalNumber` after `prepare` has run in it; its end status.
    int endChild(int signalNumber, void (*prepare)(const std::string& path)) {
        const pid_t child = fork();
        if (child == 0) {
            prepare(path());
            raise(signalNumber);
            _exit(0); // only when the signal did not end it
        }
        int status = 0;
        waitpid(child, &status, 0);
        return status;
    }

    std::string path() const { return (folder / "inputlab-a.jsonl").string(); }

    std::vector<records::RecordLine> lines() const {
        std::vector<records::RecordLine> read;
        std::string error;
        records::ReadRecordLines(path(), read, error);
        return read;
    }

    const fs::path folder = [] {
        std::string pattern = (fs::temp_directory_path() / "signal-saved-XXXXXX").string();
        return fs::path(mkdtemp(pattern.data()));
    }();
};

class EndingSignalTest : public SignalSavedLineTest, public ::testing::WithParamInterface<int> {};

TEST_P(EndingSignalTest, AppendsTheLastLineAndEndsAsTheSignalWould) {
    const int status = endChild(GetParam(), [](const std::string& path) {
        static records::SignalSavedLine saved("not saved");
        saved.Update(path, R"({"n":1})");
        saved.Update(path, R"({"n":2})");
    });
    EXPECT_TRUE(WIFSIGNALED(status));
    EXPECT_EQ(WTERMSIG(status), GetParam());
    const auto read = lines();
    ASSERT_EQ(read.size(), 1u);
    EXPECT_EQ(read[0].text, R"({"n":2})");
}

INSTANTIATE_TEST_SUITE_P(EndingSignals, EndingSignalTest,
                         ::testing::Values(SIGINT, SIGTERM, SIGHUP));

TEST_F(SignalSavedLineTest, SavesNothingOnceDisarmed) {
    const int status = endChild(SIGTERM, [](const std::string& path) {
        static records::SignalSavedLine saved("not saved");
        saved.Update(path, R"({"n":1})");
        saved.Disarm();
    });
    EXPECT_TRUE(WIFSIGNALED(status));
    EXPECT_FALSE(fs::exists(path()));
}

} // namespace
