/*
 * Passes one attempt's record line to up to two helpers: the keeper, present when a kept path was
 * given, and the signal line, present when a destination was given at construction. Start comes
 * first, then Progress after each input, then Finish, after which Progress does nothing.
 */
#include "records/AttemptSaving.h"

#include "records/RecordFile.h"

namespace records {

namespace {

std::string FileName(const std::optional<RecordDestination>& destination) {
    return destination ? destination->path.substr(destination->path.rfind('/') + 1) : "";
}

std::string FolderOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    // A slash at index 0 would leave an empty name, so the root is named outright: "/a" gives "/",
    // "/r/a" gives "/r".
    return slash == 0 ? "/" : path.substr(0, slash);
}

} // namespace

AttemptSaving::AttemptSaving(std::optional<RecordDestination> destination,
                             std::optional<std::string> keptPath, std::string warning)
    : destination_(std::move(destination)) {
    if (keptPath) {
        kept_.emplace(std::move(*keptPath));
    }
    if (destination_) {
        onSignal_.emplace(std::move(warning));
    }
}

void AttemptSaving::MoveTo(const RecordDestination& destination) {
    destination_ = destination;
}

std::string AttemptSaving::Start(const std::string& line) {
    std::string problem;
    if (kept_) {
        std::string reason;
        // A failed Keep is a problem of the results only when the kept file lies in their folder;
        // elsewhere it goes unreported.
        if (!kept_->Keep({FileName(destination_), line}, reason) && destination_ &&
            FolderOf(kept_->Path()) == FolderOf(destination_->path)) {
            problem = FolderOf(destination_->path) + ": " + reason;
        }
    } else if (destination_) {
        FolderWritable(FolderOf(destination_->path), problem);
    }
    Progress(line);
    return problem;
}

void AttemptSaving::Progress(const std::string& line) {
    // A late call would keep again what Finish has just dropped.
    if (finished_) {
        return;
    }
    if (onSignal_) {
        onSignal_->Update(*destination_, line);
    }
    if (kept_) {
        std::string ignored;
        kept_->Keep({FileName(destination_), line}, ignored);
    }
}

bool AttemptSaving::Finish(const std::string& line, bool reachedEnd, std::string& error) {
    finished_ = true;
    bool saved = true;
    if (onSignal_) {
        saved = onSignal_->Save(*destination_, line, error);
    }
    if (kept_) {
        std::string ignored;
        if (reachedEnd) {
            kept_->Drop();
        } else {
            kept_->Keep({FileName(destination_), line}, ignored);
        }
    }
    return saved;
}

} // namespace records
