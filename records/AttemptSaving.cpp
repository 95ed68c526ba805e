#include "records/AttemptSaving.h"

#include "records/KeptAttempt.h"
#include "records/RecordFile.h"

namespace records {

namespace {

std::string FileName(const std::optional<RecordDestination>& destination) {
    return destination ? destination->path.substr(destination->path.rfind('/') + 1) : "";
}

std::string FolderOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    return slash == 0 ? "/" : path.substr(0, slash);
}

} // namespace

AttemptSaving::AttemptSaving(std::optional<RecordDestination> destination,
                             std::optional<std::string> keptPath, std::string warning)
    : destination_(std::move(destination)), keptPath_(std::move(keptPath)) {
    if (destination_) {
        onSignal_.emplace(std::move(warning));
    }
}

void AttemptSaving::MoveTo(const RecordDestination& destination) {
    destination_ = destination;
}

std::string AttemptSaving::Start(const std::string& line) {
    std::string problem;
    if (keptPath_) {
        std::string reason;
        if (!KeepAttempt(*keptPath_, {FileName(destination_), line}, true, reason) &&
            destination_ && FolderOf(*keptPath_) == FolderOf(destination_->path)) {
            problem = FolderOf(destination_->path) + ": " + reason;
        }
    } else if (destination_) {
        FolderWritable(FolderOf(destination_->path), problem);
    }
    Progress(line);
    return problem;
}

void AttemptSaving::Progress(const std::string& line) {
    if (finished_) {
        return;
    }
    if (onSignal_) {
        onSignal_->Update(*destination_, line);
    }
    if (keptPath_) {
        std::string ignored;
        KeepAttempt(*keptPath_, {FileName(destination_), line}, false, ignored);
    }
}

bool AttemptSaving::Finish(const std::string& line, bool reachedEnd, std::string& error) {
    finished_ = true;
    bool saved = true;
    if (onSignal_) {
        saved = onSignal_->Save(*destination_, line, error);
    }
    if (keptPath_) {
        if (reachedEnd) {
            DropKeptAttempt(*keptPath_);
        } else {
            std::string ignored;
            KeepAttempt(*keptPath_, {FileName(destination_), line}, true, ignored);
        }
    }
    return saved;
}

} // namespace records
