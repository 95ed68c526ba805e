#include "AttemptSession.h"

#include "RecordFile.h"
#include "ResultsPlace.h"

#include <clocale>
#include <cstring>
#include <langinfo.h>

namespace inputlab {

AttemptSession::AttemptSession(std::optional<std::string> folder, ui::ControlFactory& platform,
                               ui::MessageBoxes& boxes, ui::RandomSource& random, Warn warn)
    : folder_(std::move(folder)), attempt_(platform, boxes, random), warn_(std::move(warn)) {
    attempt_.setLogin(records::LoginName());
    if (folder_) {
        onSignal_.emplace(recordNotSavedLine(*folder_ + ": cannot be written"));
        attempt_.recorder().setListener(this);
    }
}

AttemptSession::~AttemptSession() {
    attempt_.recorder().setListener(nullptr);
}

void AttemptSession::finish() {
    if (folder_ && !saved_) {
        save();
    }
}

void AttemptSession::logChanged() {
    if (!saved_) {
        InputlabRecord record = attempt_.record();
        onSignal_->Update(path(record), RecordLine(record));
    }
}

void AttemptSession::endReached() {
    save();
}

void AttemptSession::save() {
    saved_ = true;
    onSignal_->Disarm();
    const InputlabRecord record = attempt_.record();
    const std::string problem = records::AppendRecordLine(path(record), RecordLine(record));
    if (!problem.empty()) {
        warn_(recordNotSavedLine(problem));
    }
}

std::string AttemptSession::path(const InputlabRecord& record) const {
    return records::RecordFilePath(*folder_, kTrainerName, record.header.student);
}

std::string recordNotSavedLine(const std::string& problem) {
    std::setlocale(LC_CTYPE, "");
    const bool utf8 = std::strcmp(nl_langinfo(CODESET), "UTF-8") == 0;
    return std::string(utf8 ? "inputlab: результат не сохранён: "
                            : "inputlab: the result could not be saved: ") +
           problem;
}

} // namespace inputlab
