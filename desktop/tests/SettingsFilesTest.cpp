// The settings files: each key through the user's file, then the machine's, sections as
// QSettings names them, and only regular files read.
#include "desktop/SettingsFiles.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <map>
#include <sys/stat.h>

namespace {

namespace fs = std::filesystem;

// Each test gets a temporary folder and an environment held in env_, so the variables of the
// account that runs the tests do not matter. Write() puts a file where the search looks for it,
// and Value() makes a new SettingsFiles for every lookup, since one reads its files only when
// made.
class SettingsFilesTest : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp writes the final name over the X's, so this must be a writable array and not a
        // pointer to a literal.
        char name[] = "/tmp/labs-settings-XXXXXX";
        root_ = mkdtemp(name);
        env_["XDG_CONFIG_HOME"] = (root_ / "user").string();
        // "lab" stands before "site" and so wins a key that both set. The relative entry comes
        // first to show that the search still gets to the folders after it.
        env_["XDG_CONFIG_DIRS"] =
            "relative:" + (root_ / "lab").string() + ":" + (root_ / "site").string();
    }
    void TearDown() override { fs::remove_all(root_); }

    std::string Write(const std::string& folder, const std::string& name, const std::string& text) {
        fs::create_directories(root_ / folder / "switching-labs");
        const fs::path path = root_ / folder / "switching-labs" / name;
        std::ofstream(path) << text;
        return path.string();
    }
    desktop::Environment Env() {
        // The pointer given out belongs to the string in env_, so it holds only until that entry
        // is changed or env_ is cleared.
        return [this](const char* name) -> const char* {
            auto it = env_.find(name);
            return it == env_.end() ? nullptr : it->second.c_str();
        };
    }
    std::string Value(const std::string& name, const std::string& key) {
        const auto found = desktop::SettingsFiles(name, Env()).Find(key);
        return found ? found->value : "(none)";
    }

    fs::path root_;
    std::map<std::string, std::string> env_;
};

TEST_F(SettingsFilesTest, EachKeyComesFromTheFirstFileThatSetsIt) {
    Write("site", "labs.conf", "results = /srv/site\n[About]\nuniversity = МТУСИ\n");
    Write("lab", "labs.conf", "# the lab PC\n\n[About]\ngroup=БИН-21  \n");
    const std::string user = Write("user", "labs.conf", "# only a comment\n");
    EXPECT_EQ(Value("labs.conf", "results"), "/srv/site");
    EXPECT_EQ(Value("labs.conf", "About/university"), "МТУСИ");
    EXPECT_EQ(Value("labs.conf", "About/group"), "БИН-21");
    EXPECT_EQ(Value("labs.conf", "About/faculty"), "(none)");

    // This replaces the user's file. [General] adds no section part, so both lines set "results"
    // and the later one wins: FindAll gives two settings, one per file, not three.
    Write("user", "labs.conf", "[General]\nresults=/home/me\nresults = /home/me/last\n");
    const auto all = desktop::SettingsFiles("labs.conf", Env()).FindAll("results");
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[0].value, "/home/me/last");
    EXPECT_EQ(all[0].file, user);
    EXPECT_EQ(all[1].value, "/srv/site");
}

TEST_F(SettingsFilesTest, OneFileNameIsNotAnother) {
    Write("site", "inputlab.conf", "[About]\nuniversity = МТУСИ\n");
    Write("site", "inputlab.ini", "[About]\nfaculty = ИТ\n");
    EXPECT_EQ(Value("inputlab.conf", "About/university"), "МТУСИ");
    EXPECT_EQ(Value("inputlab.conf", "About/faculty"), "(none)");
    EXPECT_EQ(Value("labs.conf", "About/university"), "(none)");
}

TEST_F(SettingsFilesTest, HomeConfigAndEtcXdgAreTheDefaults) {
    env_.clear();
    env_["HOME"] = root_.string();
    Write(".config", "labs.conf", "results = /srv/home\n");
    EXPECT_EQ(Value("labs.conf", "results"), "/srv/home");
}

TEST_F(SettingsFilesTest, AFifoInPlaceOfAFileIsPassedOver) {
    fs::create_directories(root_ / "user/switching-labs");
    // Opening a FIFO to read normally blocks until someone writes to it, so a reader that did not
    // check the file type would hang here.
    ASSERT_EQ(mkfifo((root_ / "user/switching-labs/labs.conf").c_str(), 0600), 0);
    Write("site", "labs.conf", "results = /srv/site\n");
    EXPECT_EQ(Value("labs.conf", "results"), "/srv/site");
}

} // namespace
