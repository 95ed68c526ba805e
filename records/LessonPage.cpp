#include "records/LessonPage.h"

#include <emscripten/emscripten.h>

namespace {

// scorm.js names the learner in globalThis.lessonLearner ({id, name}) once it has found the
// system.
EM_JS(int, page_in_lesson, (), { return globalThis.lessonLearner ? 1 : 0; });

// The learner's id (`field` 0) or name (1).
EM_JS(void, page_learner_field, (int field, char* buffer, int size), {
    const learner = globalThis.lessonLearner;
    stringToUTF8(String(field == 0 ? learner.id : learner.name), buffer, size);
});

EM_JS(int, page_asks_practice, (),
      { return new URLSearchParams(location.search).get("practice") == "1" ? 1 : 0; });

std::string LearnerField(int field) {
    char text[512] = {};
    page_learner_field(field, text, sizeof text);
    return text;
}

} // namespace

namespace records {

std::optional<Learner> LessonLearner() {
    if (page_in_lesson() == 0) {
        return std::nullopt;
    }
    return Learner{LearnerField(0), LearnerField(1)};
}

bool PracticeAsked(const std::optional<Learner>& learner) {
    return !learner && page_asks_practice() != 0;
}

} // namespace records
