// An attempt made in a page that runs as a lesson of a learning-management system (the site's
// scorm.js finds the system and talks to it): the page says who the system names as the
// learner.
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
} // namespace records
