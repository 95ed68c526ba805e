// An attempt made in a page that runs as a lesson of a learning-management system (the site's
// scorm.js finds the system and talks to it). The page says who the system names as the
// learner, and hears the record of the attempt as it stands after every input, as abandoned:
// when the student leaves the page mid-way the program cannot be asked for it any more.
#pragma once

#include <optional>
#include <string>

namespace records {

struct Learner {
    std::string id;
    std::string name;
};

// The learner, when the page runs in such a system; nothing otherwise.
std::optional<Learner> LessonLearner();

// Whether the page's address asks for practice (?practice=1). A lesson is graded: in one
// (`learner` given) it is always the exam.
bool PracticeAsked(const std::optional<Learner>& learner);

// Sends the page the event "trainer-progress" ({text, trainer}); `line` is the record's JSON
// line, without its newline.
void ShowProgress(const std::string& trainer, const std::string& line);

} // namespace records
