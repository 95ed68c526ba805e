/*
 * Replays the records of the given files on several threads and reports them in reading order.
 * Headings, problems and lines go into one batch as they are read; Flush replays the batch's lines
 * in parallel, then says its entries one after another on the calling thread, which also feeds the
 * tally and the class table. Finish flushes what is left, prints the summary and saves the table,
 * so it must come last. SaveReplacing stands apart and writes a file by way of a temporary one.
 */
#include "records/CheckFiles.h"

#include "records/ClassTable.h"
#include "records/ResultsPlace.h"

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>
#include <variant>

namespace records {

namespace {

using Clock = std::chrono::steady_clock;

// A batch holds this much of the files' text at most before its lines are replayed.
constexpr std::size_t kBatchBytes = 16 << 20;
// With 8 workers a batch is replayed once it holds 512 lines, or sooner if its text reaches
// kBatchBytes.
constexpr std::size_t kBatchLinesPerWorker = 64;
// A line this long is far beyond a real record (25 kB at most) and may take tens of megabytes
// to read: such lines are replayed one at a time on the first worker alone (the memory one
// thread freed is kept for that thread), so that a check's memory stays that of one of them
// however many workers there are.
constexpr std::size_t kLargeLineBytes = 64 << 10;

bool AccountDiffers(const RecordCheck& check, const std::string& owner) {
    return check.facts && !check.facts->header.login.empty() && check.facts->header.login != owner;
}

// A line that was no record has no facts, so it counts neither here nor as a differing account.
bool NamesNoAccount(const RecordCheck& check) {
    return check.facts && check.facts->header.login.empty();
}

// What the check found, in the order it is to be said.
struct FileHeading {
    std::string path;
    std::string owner;
};
// Held in the batch instead of printed at once, so that it comes after the lines read before it.
struct Problem {
    Message said;
};
// A line belongs to the file whose heading came last, in this batch or an earlier one.
struct LineToCheck {
    RecordLine line;
    int index;
    Clock::time_point deadline;
    RecordCheck result = {};
};
using Found = std::variant<FileHeading, Problem, LineToCheck>;

class Check {
public:
    Check(std::string_view program, const LineCheckMaker& makeCheck, const CheckSettings& settings)
        : program_(program), settings_(settings),
          language_(settings.language.value_or(CheckLanguage(std::getenv))) {
        // hardware_concurrency() may return 0 when the number is unknown; at least one check must
        // exist, since Flush uses checks_[0] and the batch limit is a multiple of their count.
        const unsigned cores = std::max(1u, std::thread::hardware_concurrency());
        const unsigned workers = settings.workers > 0 ? settings.workers : cores;
        for (unsigned i = 0; i < workers; ++i) {
            checks_.push_back(makeCheck());
        }
    }

    void File(const std::string& path) {
        Message error;
        auto reader = RecordFileReader::Open(path, error, settings_.maxFileBytes);
        if (!reader) {
            Fail(std::move(error));
            return;
        }
        batch_.emplace_back(FileHeading{path, reader->Owner()});
        // One deadline for the whole file: time spent replaying its earlier batches counts against
        // its later lines.
        const Clock::time_point deadline = reader->Deadline(settings_.fileSeconds);
        int index = 0;
        const bool read = reader->ReadLines(
            [&](const RecordLine& line) {
                batchBytes_ += line.text.size();
                ++batchLines_;
                batch_.emplace_back(LineToCheck{line, ++index, deadline});
                // The line that reaches a limit is already in the batch. A flush may fall in the
                // middle of a file; its later lines then rely on owner_, set when the heading was
                // said.
                if (batchBytes_ >= kBatchBytes ||
                    batchLines_ >= kBatchLinesPerWorker * checks_.size()) {
                    Flush();
                }
            },
            error, settings_.fileSeconds);
        // Lines read before the failure stay in the batch and are still checked; the problem is
        // said after them.
        if (!read) {
            Fail(std::move(error));
        }
    }

    void Fail(Message problem) {
        batch_.emplace_back(Problem{std::move(problem)});
        everyFileRead_ = false;
    }

    // Replays the batch's lines on every worker, then says all it holds in order.
    void Flush() {
        std::vector<LineToCheck*> lines;
        for (Found& found : batch_) {
            if (auto* line = std::get_if<LineToCheck>(&found)) {
                lines.push_back(line);
            }
        }
        const auto checkOne = [&](LineToCheck& line, const LineCheck& check) {
            // The clock is read when the line's turn comes, not when it was read, so a line that
            // waited too long is reported as not checked instead of being replayed.
            line.result = Clock::now() < line.deadline
                              ? CheckLine(line.line, line.index, check)
                              : RecordCheck{.said = {"not-checked",
                                                     {settings_.fileSeconds.count()},
                                                     {},
                                                     {RecordPlace(line.line, line.index)}}};
        };
        // The shared counter gives each index to one worker, so results are written into separate
        // lines without a lock.
        std::atomic<std::size_t> next = 0;
        const auto work = [&](const LineCheck& check) {
            for (std::size_t i = next++; i < lines.size(); i = next++) {
                if (lines[i]->line.text.size() < kLargeLineBytes) {
                    checkOne(*lines[i], check);
                }
            }
        };
        // The calling thread is the first worker: 3 lines with 8 checks start 2 threads, and a
        // batch without lines starts none.
        const std::size_t workers = std::min(checks_.size(), lines.size());
        std::vector<std::thread> threads;
        for (std::size_t i = 1; i < workers; ++i) {
            // std::thread copies its arguments; the reference makes the worker use its own check
            // in place.
            threads.emplace_back(work, std::cref(checks_[i]));
        }
        if (workers > 0) {
            work(checks_[0]);
        }
        for (std::thread& thread : threads) {
            thread.join();
        }
        // Runs after the join, so checks_[0] is no longer in use by the parallel pass.
        for (LineToCheck* line : lines) {
            if (line->line.text.size() >= kLargeLineBytes) {
                checkOne(*line, checks_[0]);
            }
        }
        for (const Found& found : batch_) {
            Say(found);
        }
        batch_.clear();
        batchBytes_ = 0;
        batchLines_ = 0;
    }

    int Finish(const std::optional<std::string>& csvPath) {
        // The shared names and the counts are complete only after the last batch has been said.
        Flush();
        for (const SharedName& name : table_.SharedNames()) {
            Print(SharedNameMessage(name));
            tally_.AddSharedName();
        }
        Print(tally_.Summary());
        std::fflush(stdout);
        bool saved = true;
        // The table is saved even when some records do not hold or a file was not read; the status
        // still tells of that.
        if (csvPath) {
            Message error;
            saved = SaveReplacing(*csvPath, ClassCsv(table_.Rows()), error);
            if (!saved) {
                Complain(error);
            }
        }
        return everyFileRead_ && saved && tally_.AllHold() ? 0 : 1;
    }

private:
    // One line of the report on standard output.
    void Print(const Message& said, const char* indent = "") {
        std::printf("%s%s\n", indent, Words(said, language_).c_str());
    }

    // A file that could not be read or a table that could not be saved, on standard error,
    // after what was said before it.
    void Complain(const Message& problem) {
        // Standard output may be buffered; without the flush the problem could appear ahead of
        // earlier report lines. The program's name is a view without a sure terminator, hence the
        // printed length.
        std::fflush(stdout);
        std::fprintf(stderr, "%.*s: %s\n", static_cast<int>(program_.size()), program_.data(),
                     Words(problem, language_).c_str());
    }

    void Say(const Found& found) {
        if (const auto* heading = std::get_if<FileHeading>(&found)) {
            owner_ = heading->owner;
            Print({"file-heading", {}, {heading->path, heading->owner}});
        } else if (const auto* problem = std::get_if<Problem>(&found)) {
            Complain(problem->said);
        } else {
            const RecordCheck& result = std::get<LineToCheck>(found).result;
            Message line = result.said;
            // The report line and its note become the two parts of one message, worded one after
            // the other.
            if (auto note = OwnerNote(result, owner_)) {
                line = {"joined", {}, {}, {result.said, *note}};
            }
            Print(line, "  ");
            tally_.Add(result);
            if (AccountDiffers(result, owner_)) {
                tally_.AddAccountMismatch();
            } else if (NamesNoAccount(result)) {
                tally_.AddNoAccount();
            }
            table_.Add(result, owner_);
        }
    }

    std::string_view program_;
    CheckSettings settings_;
    Language language_;
    std::vector<LineCheck> checks_;
    std::vector<Found> batch_;
    std::size_t batchBytes_ = 0;
    std::size_t batchLines_ = 0;
    std::string owner_; // of the file whose lines are being said
    CheckTally tally_;
    ClassTable table_;
    bool everyFileRead_ = true;
};

} // namespace

std::optional<Message> OwnerNote(const RecordCheck& check, const std::string& owner) {
    if (!check.facts) {
        return std::nullopt;
    }
    if (AccountDiffers(check, owner)) {
        return Message{"accounts-differ", {}, {check.facts->header.login, owner}};
    }
    if (NamesNoAccount(check)) {
        return Message{"no-account", {}, {owner}};
    }
    return Message{"file-of", {}, {owner}};
}

bool SaveReplacing(const std::string& path, std::string_view bytes, Message& error) {
    const std::size_t slash = path.rfind('/');
    const std::string folder = slash == std::string::npos ? "" : path.substr(0, slash + 1);
    const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    // For "out/class.csv" this is "out/.class.csv." and the tag: in the same folder, because
    // rename() cannot move a file to another file system.
    const std::string temporary = folder + "." + name + "." + UniqueTag();
    // Takes the error number as a value, since close() or unlink() may change errno before it is
    // worded.
    const auto failed = [&](int failure) {
        error = {"file-failed", {}, {path, std::strerror(failure)}};
        unlink(temporary.c_str());
        return false;
    };
    const int fd =
        open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    // Nothing is unlinked here: with O_EXCL the open also fails on an existing name, and that file
    // is not this call's own.
    if (fd < 0) {
        error = {"file-failed", {}, {path, std::strerror(errno)}};
        return false;
    }
    std::size_t written = 0;
    // write() may take fewer bytes than asked, so the rest is offered again; a signal before any
    // byte was written just repeats the call.
    while (written < bytes.size()) {
        const ssize_t wrote = write(fd, bytes.data() + written, bytes.size() - written);
        if (wrote < 0 && errno == EINTR) {
            continue;
        }
        if (wrote < 0) {
            const int failure = errno;
            close(fd);
            return failed(failure);
        }
        written += static_cast<std::size_t>(wrote);
    }
    // The bytes are synced before the rename, so that the final name is not given to contents
    // still waiting to be written.
    if (fsync(fd) != 0 || close(fd) != 0) {
        return failed(errno);
    }
    struct stat status {};
    // lstat() looks at the link itself, not its target. Where nothing exists at the path it fails,
    // and the rename goes ahead.
    if (lstat(path.c_str(), &status) == 0 && S_ISLNK(status.st_mode)) {
        unlink(temporary.c_str());
        error = {"csv-link", {}, {path}};
        return false;
    }
    // rename() replaces a link planted after the look above, never what it points to.
    if (rename(temporary.c_str(), path.c_str()) != 0) {
        return failed(errno);
    }
    return true;
}

int CheckRecordFiles(std::string_view program, const std::vector<std::string>& paths,
                     const LineCheckMaker& makeCheck, const std::optional<std::string>& csvPath,
                     const CheckSettings& settings) {
    Check check(program, makeCheck, settings);
    for (const std::string& path : paths) {
        Message error;
        const auto files = FilesToCheck(path, error);
        // A path that gives no list of files is reported in its place among the others, and the
        // remaining paths are still checked.
        if (!files) {
            check.Fail(std::move(error));
            continue;
        }
        for (const std::string& file : *files) {
            check.File(file);
        }
    }
    return check.Finish(csvPath);
}

} // namespace records
