#pragma once

#include "inputlab/trainer/ExerciseData.h"

#include <string>

// Practice: how the right answer of each counted question follows from the data in the window,
// from the same values the answer was compared with. Each is the text of the box «Подсказка»;
// its last line is "Правильный ответ: X".

// The old state of line `line` (from 1): its row of MSKTold.
std::string oldStateHint(int line, const std::string& oldRow);

// The change word of a poll: a 1 where the old state is 0 and the poll (in `pollGrid`) found 1.
std::string changeWordHint(const std::string& oldRow, const std::string& pollGrid,
                           const std::string& pollRow, const std::string& word);

// The first run's "Есть заявки в БПЗ?": yes when the change word holds a 1.
std::string requestHint(const std::string& changeWord, bool yes);

// The free cell of БПЗ: the one after the `filled` cells, which are numbered from 1.
std::string freeCellHint(int filled);

// The second run's "Есть ли заявки в БПЗ?": yes while requests wait.
std::string requestsLeftHint(int waiting);

// The stability word: a 1 where both the change word filed in БПЗ and the repeated poll's
// change word hold a 1.
std::string stabilityWordHint(const std::string& filed, const std::string& repeated,
                              const std::string& stability);

// "Есть заявки в БЗО?": yes when the stability word holds a 1.
std::string changesHint(const std::string& stability, bool yes);

// The numbers of the subscribers at the 1s of the stability word of line `line` (from 1).
std::string subscribersHint(int line, int columns, const Word& stability,
                            const std::string& numbers);

// The new state: the old state plus the stability word, position by position.
std::string newStateHint(const std::string& oldRow, const std::string& stability,
                         const std::string& newState);
