// Where records go: the option before the settings, the user's settings before the
// machine's, and a results file that cannot be written reports why and leaves nothing.
#include "ResultsPlace.h"

#include "RecordFile.h"
#include "RecordFileReader.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <map>
#include <sys/stat.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

class ResultsPlaceTest : public ::testing::Test {
protected:
    void SetUp() override {
        char name[] = "/tmp/labs-records-XXXXXX";
        root_ = mkdtemp(name);
    }
    void TearDown() override { fs::remove_all(root_); }

    void Settings(const std::string& configFolder, const std::string& text) {
        fs::create_directories(root_ / configFolder / "switching-labs");
        std::ofstream(root_ / configFolder / "switching-labs/labs.conf") << text;
    }
    records::Environment Env() {
        return [this](const char* name) -> const char* {
            auto it = env_.find(name);
            return it == env_.end() ? nullptr : it->second.c_str();
        };
    }

    fs::path root_;
    std::map<std::string, std::string> env_;
};

TEST_F(ResultsPlaceTest, TheOptionComesFirstThenUserThenMachineSettings) {
    env_["XDG_CONFIG_HOME"] = (root_ / "user").string();
    env_["XDG_CONFIG_DIRS"] =
        "relative:" + (root_ / "lab").string() + ":" + (root_ / "site").string();
    EXPECT_FALSE(records::ChooseResultsFolder(std::nullopt, Env()).folder);

    Settings("site", "results = /srv/site\n");
    EXPECT_EQ(records::ChooseResultsFolder(std::nullopt, Env()).folder, "/srv/site");
    Settings("lab", "# the lab PC\n\nresults=/srv/lab  \n");
    EXPECT_EQ(records::ChooseResultsFolder(std::nullopt, Env()).folder, "/srv/lab");
    Settings("user", "results = /home/me/results\n");
    EXPECT_EQ(records::ChooseResultsFolder(std::nullopt, Env()).folder, "/home/me/results");
    EXPECT_EQ(records::ChooseResultsFolder(std::string("/given"), Env()).folder, "/given");
}

TEST_F(ResultsPlaceTest, HomeConfigIsTheDefaultUserFolder) {
    env_["HOME"] = root_.string();
    env_["XDG_CONFIG_DIRS"] = (root_ / "none").string();
    Settings(".config", "results = /srv/home\n");
    EXPECT_EQ(records::ChooseResultsFolder(std::nullopt, Env()).folder, "/srv/home");
}

TEST_F(ResultsPlaceTest, ARelativeFolderInTheSettingsIsRefusedWithAWarning) {
    env_["XDG_CONFIG_HOME"] = (root_ / "user").string();
    env_["XDG_CONFIG_DIRS"] = (root_ / "none").string();
    Settings("user", "results = results\n");
    const auto choice = records::ChooseResultsFolder(std::nullopt, Env());
    EXPECT_FALSE(choice.folder);
    EXPECT_NE(choice.warning.find("absolute"), std::string::npos);
}

TEST_F(ResultsPlaceTest, TheFileNameCannotLeaveTheFolder) {
    EXPECT_EQ(records::RecordFilePath("/r", "commandlab", "ivanov"), "/r/commandlab-ivanov.jsonl");
    EXPECT_EQ(records::RecordFilePath("/r/", "commandlab", "../../etc/x\n"),
              "/r/commandlab-.._.._etc_x_.jsonl");
    EXPECT_EQ(records::RecordFilePath("/r", "inputlab", ""), "/r/inputlab-_.jsonl");
}

TEST_F(ResultsPlaceTest, LinesAreAppendedWholeAndReadBack) {
    const std::string path = (root_ / "r.jsonl").string();
    EXPECT_EQ(records::AppendRecordLine(path, "{\"a\":1}"), "");
    EXPECT_EQ(records::AppendRecordLine(path, "{\"a\":2}"), "");
    std::vector<records::RecordLine> lines;
    std::string error;
    ASSERT_TRUE(records::ReadRecordLines(path, lines, error)) << error;
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[1].text, "{\"a\":2}");
    EXPECT_EQ(lines[1].number, 2);
}

TEST_F(ResultsPlaceTest, AnUnwritableFolderSaysWhyAndWritesNothing) {
    const fs::path folder = root_ / "locked";
    fs::create_directory(folder);
    chmod(folder.c_str(), 0500);
    const std::string path = (folder / "r.jsonl").string();
    const std::string problem = records::AppendRecordLine(path, "{}");
    if (geteuid() == 0) {
        // root writes anyway; a missing folder fails for everyone.
        const std::string missing = (root_ / "missing/r.jsonl").string();
        EXPECT_NE(records::AppendRecordLine(missing, "{}").find(missing), std::string::npos);
    } else {
        EXPECT_NE(problem.find(path), std::string::npos);
        EXPECT_FALSE(fs::exists(path));
    }
    chmod(folder.c_str(), 0700);
}

TEST_F(ResultsPlaceTest, AFullDiskKeepsNoHalfLine) {
    if (access("/dev/full", W_OK) != 0) {
        GTEST_SKIP() << "no /dev/full";
    }
    EXPECT_NE(records::AppendRecordLine("/dev/full", "{\"a\":1}"), "");
}

} // namespace
