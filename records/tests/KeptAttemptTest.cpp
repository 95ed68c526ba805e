// The attempt kept as it goes: written anew and synced the first time, over itself in place
// after, read back only from the account's own regular file of the right form, and an abandoned
// record left as it is when the student starts afresh.
#include "records/KeptAttempt.h"

#include "records/ResultsPlace.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

class KeptAttemptTest : public ::testing::Test {
protected:
    void TearDown() override { fs::remove_all(folder); }

    std::string Text(const fs::path& path) const {
        std::ifstream in(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

    const fs::path folder = [] {
        std::string pattern = (fs::temp_directory_path() / "kept-attempt-XXXXXX").string();
        return fs::path(mkdtemp(pattern.data()));
    }();
    const std::string path = (folder / ".commandlab-ivanov.attempt").string();
};

TEST_F(KeptAttemptTest, EachInputReplacesWhatWasKeptAndAShorterTextLeavesNothingBehind) {
    std::string error;
    {
        records::AttemptKeeper keeper(path);
        ASSERT_TRUE(keeper.Keep({"commandlab-a.jsonl", R"({"keys":[1,2,3,4,5,6]})"}, error))
            << error;
        EXPECT_EQ(fs::status(path).permissions() & fs::perms::all,
                  fs::perms::owner_read | fs::perms::owner_write);
        // What is kept comes back whole, whatever stood there before.
        ASSERT_TRUE(keeper.Keep({"inputlab-a.jsonl", R"({"n":1})"}, error)) << error;
        EXPECT_EQ(Text(path), "inputlab-a.jsonl\n{\"n\":1}\n");
    }
    const auto kept = records::ReadKeptAttempt(path);
    ASSERT_TRUE(kept);
    EXPECT_EQ(kept->recordFile, "inputlab-a.jsonl");
    EXPECT_EQ(kept->line, R"({"n":1})");
    records::AttemptKeeper next(path);
    ASSERT_TRUE(next.Keep({"", R"({"n":2})"}, error)) << error;
    EXPECT_EQ(Text(path), "\n{\"n\":2}\n");
    EXPECT_FALSE(fs::exists(path + ".new"));
    next.Drop();
    EXPECT_TRUE(fs::is_empty(folder));
}

// The same student starting the trainer a second time while the first still runs is not
// offered the attempt that goes on there.
TEST_F(KeptAttemptTest, AnAttemptStillGoingOnIsNotOffered) {
    std::optional<records::AttemptKeeper> running(path);
    std::string error;
    ASSERT_TRUE(running->Keep({"", "{}"}, error)) << error;
    ASSERT_TRUE(running->Keep({"", R"({"n":1})"}, error)) << error;
    EXPECT_FALSE(records::ReadKeptAttempt(path));
    running.reset();
    ASSERT_TRUE(records::ReadKeptAttempt(path));
    EXPECT_EQ(records::ReadKeptAttempt(path)->line, R"({"n":1})");
}

TEST_F(KeptAttemptTest, AFileThatIsNoKeptAttemptOfOursIsNotTakenBack) {
    const std::pair<const char*, const char*> forms[] = {
        {"no second line", "a.jsonl\n{}"},
        {"an empty record", "a.jsonl\n\n"},
        {"a path for the record", "../a.jsonl\n{}\n"},
        {"a dot-name for the record", ".a.jsonl\n{}\n"},
        {"not a record file", "a.txt\n{}\n"},
    };
    for (const auto& [what, text] : forms) {
        std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
        EXPECT_FALSE(records::ReadKeptAttempt(path)) << what;
    }
    std::ofstream(path, std::ios::binary | std::ios::trunc) << "a.jsonl\n{}\nleft over";
    EXPECT_EQ(records::ReadKeptAttempt(path)->line, "{}");

    fs::remove(path);
    std::ofstream(folder / "elsewhere") << "a.jsonl\n{}\n";
    fs::create_symlink(folder / "elsewhere", path);
    EXPECT_FALSE(records::ReadKeptAttempt(path)) << "a symbolic link is followed";
    fs::remove(path);
    // A FIFO in its place neither blocks the start nor is taken.
    ASSERT_EQ(mkfifo(path.c_str(), 0600), 0);
    EXPECT_FALSE(records::ReadKeptAttempt(path));
    fs::remove(path);
    std::ofstream(path, std::ios::binary) << "a.jsonl\n" << std::string(5 << 20, ' ') << "\n";
    EXPECT_FALSE(records::ReadKeptAttempt(path)) << "a huge file is read";
    EXPECT_FALSE(records::ReadKeptAttempt((folder / "missing").string()));
}

TEST_F(KeptAttemptTest, AnAbandonedRecordIsLeftAsItIsOrSavedWhenMissing) {
    const std::string name = "commandlab-a-2025-03-14_09-26-53-0123.jsonl";
    records::LeaveAbandoned(folder.string(), {name, R"({"n":1})"});
    EXPECT_EQ(Text(folder / name), "{\"n\":1}\n");
    records::LeaveAbandoned(folder.string(), {name, R"({"n":2})"});
    EXPECT_EQ(Text(folder / name), "{\"n\":1}\n") << "an abandoned record was overwritten";
    records::LeaveAbandoned(folder.string(), {"", R"({"n":3})"});
    EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator()), 1);
}

} // namespace
