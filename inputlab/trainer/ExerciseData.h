// Everything one exercise keeps between presses besides the grids' cell texts, with the steps of
// the CONTINUE machine; the record reads the attempt's outcome from it.
#pragma once

#include <array>
#include <cstdint>
#include <string>

// One element per subscriber position, each 0 or 1; only the first columnCount are used.
using Word = std::array<std::int32_t, 10>;

// The states of the CONTINUE step machine. The first run polls every line once and files a
// line with a change into БПЗ; the second serves each filed request, then the exercise is graded.
enum class Step : std::int32_t {
    PollLine = 0,
    JudgeOldState = 1,
    JudgeChangeWord = 2,
    AskForRequest = 3,
    FileRequest = 4,
    StartSecondRun = 5,
    AskForRequests = 6,
    ServeOrGrade = 7,
    JudgeRequestOldState = 8,
    JudgeRepeatedChangeWord = 9,
    JudgeStabilityWord = 10,
    AskForChanges = 11,
    JudgeNewState = 12,
    Finished = 13,
    JudgeSubscribers = 14,
};

inline bool inFirstRun(Step step) {
    return step <= Step::FileRequest;
}

// Everything one run of the exercise needs; nothing resets it, so a window serves one run.
struct ExerciseData {
    // Practice: each counted wrong answer is followed by the box «Подсказка».
    bool practice = false;
    std::int32_t rowCount = 0;
    std::int32_t columnCount = 0;
    std::string studentName;
    Step step = Step::PollLine;
    std::int32_t lineIndex = 0;
    std::int32_t requestRow = 0;
    // First run: buffer rows filled so far; second run: requests still waiting.
    std::int32_t filledCells = 0;
    std::int32_t requestLine = 0;
    std::int32_t firstRunPending = 1;
    std::int32_t expectedYes = 0;
    std::int32_t answeredYes = 0;
    float answerCount = 0.0f;
    float errorCount = 0.0f;
    Word changeWord{};
    Word changeWord2{};
    Word stabilityWord{};
    Word newLineState{};
    // Carries the repeated-poll change word, then the stability word, between presses.
    Word currentWord{};
};
