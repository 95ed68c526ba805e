// Where records go: the option before the settings, the user's settings before the
// machine's key by key; each attempt's own file, named so that no two share one and written
// whole or not at all, leaving nothing behind.
#include "records/ResultsPlace.h"

#include "records/KeptAttempt.h"
#include "records/RecordFile.h"
#include "records/RecordFileReader.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <map>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// Why a record could not be saved; "" when it was.
std::string SaveProblem(const records::RecordDestination& place, std::string_view line) {
    // Returning the text rather than a bool lets a test compare with "" and shows the reason when
    // it fails. The check below holds the writer to its contract: false exactly when there is an
    // error text.
    std::string error;
    const bool saved = records::SaveRecordLine(place, line, error);
    EXPECT_EQ(saved, error.empty());
    return error;
}

// Why a record could not be saved in the folder now; "" when it could.
std::string FolderProblem(const std::string& folder) {
    std::string error;
    const bool writable = records::FolderWritable(folder, error);
    EXPECT_EQ(writable, error.empty());
    return error;
}

namespace fs = std::filesystem;

// Gives each test its own empty folder and its own map of variables. Settings are looked up
// through Env(), so the real environment of whoever runs the tests does not decide which file is
// found.
class ResultsPlaceTest : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp writes the chosen name over the X's, so this must be a writable array and not a
        // pointer to a literal.
        char name[] = "/tmp/labs-records-XXXXXX";
        root_ = mkdtemp(name);
    }
    void TearDown() override { fs::remove_all(root_); }

    // A second call for the same folder replaces the earlier text. The unnamed stream closes at
    // the end of its statement, so the file is complete before anything reads it.
    void Settings(const std::string& configFolder, const std::string& text) {
        fs::create_directories(root_ / configFolder / "switching-labs");
        std::ofstream(root_ / configFolder / "switching-labs/labs.conf") << text;
    }
    // An unset variable gives nullptr, as getenv does. The returned pointer leads into env_, so it
    // holds only until that entry changes or the fixture goes.
    desktop::Environment Env() {
        return [this](const char* name) -> const char* {
            auto it = env_.find(name);
            return it == env_.end() ? nullptr : it->second.c_str();
        };
    }
    std::vector<std::string> Names(const fs::path& folder) const {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(folder)) {
            names.push_back(entry.path().filename().string());
        }
        // A directory is listed in no particular order; sorting makes two listings comparable.
        std::sort(names.begin(), names.end());
        return names;
    }
    // The time and the default tag are fixed, so calling this again with the same folder gives the
    // same names. Tests that need two records in one folder must pass different tags.
    records::RecordDestination In(const fs::path& folder, const std::string& unique = "0123") {
        return records::NewRecordDestination(folder.string(), "commandlab", "ivanov", 0, unique);
    }

    fs::path root_;
    std::map<std::string, std::string> env_;
};

TEST_F(ResultsPlaceTest, TheOptionComesFirstThenUserThenMachineSettings) {
    // The list of machine folders starts with a relative entry, which must not keep the later ones
    // from being found. Of those, "lab" stands before "site" and so outranks it.
    env_["XDG_CONFIG_HOME"] = (root_ / "user").string();
    env_["XDG_CONFIG_DIRS"] =
        "relative:" + (root_ / "lab").string() + ":" + (root_ / "site").string();
    EXPECT_FALSE(records::ChooseResultsFolder(std::nullopt, Env()).folder);

    // Files are added from the weakest to the strongest and none is removed, so each answer shows
    // the new file winning over those already there.
    Settings("site", "results = /srv/site\n");
    EXPECT_EQ(records::ChooseResultsFolder(std::nullopt, Env()).folder, "/srv/site");
    // Also shows that comments and blank lines are skipped, that "=" needs no spaces, and that
    // trailing spaces are not part of the value.
    Settings("lab", "# the lab PC\n\nresults=/srv/lab  \n");
    EXPECT_EQ(records::ChooseResultsFolder(std::nullopt, Env()).folder, "/srv/lab");
    Settings("user", "results = /home/me/results\n");
    EXPECT_EQ(records::ChooseResultsFolder(std::nullopt, Env()).folder, "/home/me/results");
    EXPECT_EQ(records::ChooseResultsFolder(std::string("/given"), Env()).folder, "/given");
}

TEST_F(ResultsPlaceTest, AUserFileOverridesTheMachinesResultsOnlyWhereItSetsThemAndSaysSo) {
    env_["XDG_CONFIG_HOME"] = (root_ / "user").string();
    env_["XDG_CONFIG_DIRS"] = (root_ / "site").string();
    Settings("site", "results = /srv/site\n");
    // A user file that lacks the key does not hide the machine's value, and nothing was
    // overridden, so there is no notice.
    Settings("user", "# nothing but a comment\n");
    auto choice = records::ChooseResultsFolder(std::nullopt, Env());
    EXPECT_EQ(choice.folder, "/srv/site");
    EXPECT_EQ(choice.notice, "");
    // Setting the same value again changes nothing for the user, so it stays silent too.
    Settings("user", "results = /srv/site\n");
    EXPECT_EQ(records::ChooseResultsFolder(std::nullopt, Env()).notice, "");
    Settings("user", "results = /home/me\n");
    choice = records::ChooseResultsFolder(std::nullopt, Env());
    EXPECT_EQ(choice.folder, "/home/me");
    // The notice must give both values and the path of the machine's file, so that the reader can
    // find what was overridden.
    EXPECT_NE(choice.notice.find("results = /home/me overrides"), std::string::npos)
        << choice.notice;
    EXPECT_NE(choice.notice.find((root_ / "site/switching-labs/labs.conf").string() +
                                 ": results = /srv/site"),
              std::string::npos)
        << choice.notice;
    EXPECT_EQ(records::ChooseResultsFolder(std::string("/given"), Env()).notice, "");
}

TEST_F(ResultsPlaceTest, HomeConfigIsTheDefaultUserFolder) {
    // XDG_CONFIG_HOME stays unset, which makes the lookup fall back to .config under HOME. The
    // machine list points at a folder that does not exist, so no settings of the real machine can
    // answer instead.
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

TEST_F(ResultsPlaceTest, NamesStayInTheFolderAndDistinctNamesStayDistinct) {
    const std::time_t noon = 12 * 3600;
    setenv("TZ", "UTC", 1);
    tzset();
    const auto name = [&](const std::string& student) {
        const auto destination =
            records::NewRecordDestination("/r/", "commandlab", student, noon, "abc");
        EXPECT_EQ(destination.temporary, "/r/." + destination.path.substr(3));
        const std::string prefix = "/r/commandlab-";
        const std::string suffix = "-1970-01-01_12-00-00-abc.jsonl";
        EXPECT_EQ(destination.path.substr(0, prefix.size()), prefix);
        EXPECT_EQ(destination.path.substr(destination.path.size() - suffix.size()), suffix);
        return destination.path.substr(prefix.size(),
                                       destination.path.size() - prefix.size() - suffix.size());
    };
    const std::string cyrillic = "Сидоров Пётр, ЦСК-41";
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"ivanov", "ivanov"},
        {cyrillic, cyrillic},
        {"a/b", "a%2Fb"},
        {"a_b", "a_b"},
        {"a%2Fb", "a%252Fb"},
        {"../../etc/x\n", "..%2F..%2Fetc%2Fx%0A"},
        {"back\\slash\x7F", "back%5Cslash%7F"},
        {"\xFF\xC3(", "%FF%C3("}, // broken UTF-8
        {"\xC2\x85", "%C2%85"},   // a C1 control character
        // Characters that turn or hide text, which would make a name read otherwise.
        {"ivanov\xE2\x80\xAEgpj.exe", "ivanov%E2%80%AEgpj.exe"},
        {"a\xE2\x81\xA6"
         "b\xE2\x80\x8B"
         "c\xD8\x9C",
         "a%E2%81%A6b%E2%80%8Bc%D8%9C"},
        {"\xEF\xBB\xBFПётр", "%EF%BB%BFПётр"},
        {"", ""},
    };
    for (const auto& [student, expected] : cases) {
        EXPECT_EQ(name(student), expected) << student;
    }
    // 70 two-byte letters are 140 bytes: cut at 120, between letters.
    std::string letters;
    for (int i = 0; i < 70; ++i) {
        letters += "Ж";
    }
    EXPECT_EQ(name(letters), letters.substr(0, 120));
    EXPECT_EQ(name("a" + letters), "a" + letters.substr(0, 118));
    // An escape is never cut in two either.
    EXPECT_EQ(name(std::string(118, 'x') + "/"), std::string(118, 'x'));
}

TEST_F(ResultsPlaceTest, EveryAttemptGetsANewFileThatOnlyItsOwnerCanRead) {
    const std::string first = records::UniqueTag();
    EXPECT_EQ(first.size(), 16u);
    EXPECT_EQ(first.find_first_not_of("0123456789abcdef"), std::string::npos) << first;
    EXPECT_NE(first, records::UniqueTag());
    const auto one = In(root_, "one");
    const auto two = In(root_, "two");
    EXPECT_EQ(SaveProblem(one, "{\"a\":1}"), "");
    EXPECT_EQ(SaveProblem(two, "{\"a\":2}"), "");
    EXPECT_EQ(Names(root_), (std::vector<std::string>{fs::path(one.path).filename().string(),
                                                      fs::path(two.path).filename().string()}));
    std::vector<records::RecordLine> lines;
    std::string error;
    ASSERT_TRUE(records::ReadRecordLines(two.path, lines, error)) << error;
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].text, "{\"a\":2}");
    struct stat status {};
    ASSERT_EQ(stat(one.path.c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 0777, 0600u);
    // A name that is taken, even by a file the writer made itself, is never written over.
    EXPECT_NE(SaveProblem(one, "{\"a\":3}"), "");
    lines.clear();
    ASSERT_TRUE(records::ReadRecordLines(one.path, lines, error)) << error;
    EXPECT_EQ(lines.at(0).text, "{\"a\":1}");
}

// What another student may have put in the record's way: nothing is followed, nothing
// blocks, nothing of theirs is written into.
TEST_F(ResultsPlaceTest, WhatStandsAtARecordsNamesIsNeverOpenedOrReplaced) {
    const fs::path victim = root_ / "victim";
    std::ofstream(victim) << "theirs\n";
    // The lambdas capture nothing, so they convert to plain function pointers; all take the
    // target, though only the symlink uses it.
    const std::vector<std::pair<const char*, void (*)(const std::string&, const fs::path&)>>
        obstacles = {
            {"fifo", [](const std::string& at, const fs::path&) { mkfifo(at.c_str(), 0666); }},
            {"symlink",
             [](const std::string& at, const fs::path& to) { fs::create_symlink(to, at); }},
            {"file", [](const std::string& at, const fs::path&) { std::ofstream(at) << "x"; }},
        };
    for (const auto& [what, plant] : obstacles) {
        for (const bool atTemporary : {true, false}) {
            // Each obstacle is tried at both names, in a folder of its own such as "fifo-t" or
            // "fifo-p", so no case meets what another left.
            const fs::path folder = root_ / (std::string(what) + (atTemporary ? "-t" : "-p"));
            fs::create_directory(folder);
            const auto destination = In(folder);
            plant(atTemporary ? destination.temporary : destination.path, victim);
            // Listed after planting, so the later comparison fails both if the obstacle was
            // removed and if the writer left its own temporary file. A fifo has no reader here: a
            // plain blocking open for writing would hang the test.
            const auto before = Names(folder);
            EXPECT_NE(SaveProblem(destination, "{}"), "") << what;
            EXPECT_EQ(Names(folder), before) << what << (atTemporary ? " at the dot-name" : "");
        }
    }
    // Read once after all cases: a write through any of the symlinks would have changed this text.
    std::ifstream in(victim);
    std::string text((std::istreambuf_iterator<char>(in)), {});
    EXPECT_EQ(text, "theirs\n");
}

TEST_F(ResultsPlaceTest, AnUnwritableFolderSaysWhyAndWritesNothing) {
    const fs::path folder = root_ / "locked";
    fs::create_directory(folder);
    std::ofstream(root_ / "plain") << "x";
    // One place does not exist and the other is a file, not a folder. The folder's problem must
    // start its reason with the place, while the record's must name the final path.
    const std::vector<fs::path> unwritable = {root_ / "missing", root_ / "plain"};
    for (const fs::path& place : unwritable) {
        EXPECT_NE(FolderProblem(place.string()).find(place.string() + ": "), std::string::npos);
        EXPECT_NE(SaveProblem(In(place), "{}").find(In(place).path), std::string::npos);
    }
    EXPECT_EQ(FolderProblem(folder.string()), "");
    EXPECT_TRUE(fs::is_empty(folder)) << "the probe was left behind";
    if (geteuid() != 0) { // root writes anyway
        // 0500 still lets the owner list and enter the folder but not create files in it. Root is
        // not held by these bits, hence the condition.
        chmod(folder.c_str(), 0500);
        EXPECT_NE(FolderProblem(folder.string()), "");
        EXPECT_NE(SaveProblem(In(folder), "{}"), "");
        chmod(folder.c_str(), 0700);
    }
    EXPECT_TRUE(fs::is_empty(folder));
}

// Whether `holds` is true when run in a child whose files can take no more than 10 bytes, as on
// a nearly full disk.
bool HoldsUnderAFileSizeLimit(const std::function<bool()>& holds) {
    const pid_t child = fork();
    if (child == 0) {
        signal(SIGXFSZ, SIG_IGN);
        const rlimit limit{10, 10};
        setrlimit(RLIMIT_FSIZE, &limit);
        _exit(holds() ? 0 : 1);
    }
    int status = 0;
    waitpid(child, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// A write cut short (as on a nearly full disk, here by a file size limit) and a write that
// fails outright both leave no file, not even an empty one.
TEST_F(ResultsPlaceTest, AWriteCutShortLeavesNothingBehind) {
    const std::string folder = root_.string();
    EXPECT_TRUE(HoldsUnderAFileSizeLimit([&] {
        const auto destination =
            records::NewRecordDestination(folder, "inputlab", "ivanov", 0, "cut");
        return SaveProblem(destination, std::string(100, 'x')).find("File too large") !=
               std::string::npos;
    })) << "no failure reported";
    EXPECT_TRUE(fs::is_empty(root_)) << Names(root_).front();
}

// A folder where a file can be made but nothing written into it (a full disk, here a file size
// limit) cannot take a record: the start-up probe says so with why, and leaves nothing.
TEST_F(ResultsPlaceTest, TheProbeWritesDataNotAnEmptyFile) {
    const std::string folder = root_.string();
    EXPECT_TRUE(HoldsUnderAFileSizeLimit([&] {
        return FolderProblem(folder).find(folder + ": File too large") == 0;
    })) << "the probe passed";
    EXPECT_TRUE(fs::is_empty(root_));
}

// The attempt is kept beside the records, else in the state folder (made for its owner alone),
// and nowhere when the settings turn resuming off.
TEST_F(ResultsPlaceTest, TheAttemptIsKeptBesideTheRecordsOrInTheStateFolder) {
    env_["XDG_CONFIG_HOME"] = (root_ / "user").string();
    env_["XDG_CONFIG_DIRS"] = (root_ / "lab").string();
    env_["HOME"] = (root_ / "home").string();
    const records::ResultsChoice results{"/srv/labs/results/", {}, {}};
    EXPECT_EQ(records::KeptAttemptPath(results, "commandlab", "ivanov/x", Env()),
              "/srv/labs/results/.commandlab-ivanov%2Fx.attempt");
    EXPECT_EQ(records::KeptAttemptPath({}, "inputlab", "ivanov", Env()),
              (root_ / "home/.local/state/switching-labs/inputlab-ivanov.attempt").string());
    EXPECT_EQ(fs::status(root_ / "home/.local/state/switching-labs").permissions() & fs::perms::all,
              fs::perms::owner_all);
    env_["XDG_STATE_HOME"] = (root_ / "state").string();
    EXPECT_EQ(records::KeptAttemptPath({}, "inputlab", "ivanov", Env()),
              (root_ / "state/switching-labs/inputlab-ivanov.attempt").string());

    for (const char* off : {"no", "false", "off", "0"}) {
        Settings("lab", std::string("resume = ") + off + "\n");
        EXPECT_FALSE(records::KeptAttemptPath(results, "commandlab", "ivanov", Env())) << off;
        EXPECT_FALSE(records::KeptAttemptPath({}, "commandlab", "ivanov", Env())) << off;
    }
    // A user's file that says nothing of it changes nothing; one that says yes overrides.
    Settings("user", "# resume = yes\n");
    EXPECT_FALSE(records::KeptAttemptPath(results, "commandlab", "ivanov", Env()));
    Settings("user", "resume = yes\n");
    EXPECT_TRUE(records::KeptAttemptPath(results, "commandlab", "ivanov", Env()));
}

} // namespace
