#pragma once

#include "inputlab/trainer/ExerciseData.h"
#include "records/TextFill.h"

#include <string_view>

// Practice: how the right answer of each counted question follows from the data in the window,
// from the same values the answer was compared with. Each appends the text of the box
// «Подсказка» to `out`; its last line is "Правильный ответ: X". Made in place, allocating
// nothing (see records/TextFill.h).

// The old state of line `line` (from 1): its row of MSKTold.
void oldStateHint(records::FixedText& out, int line, std::string_view oldRow);

// The change word of a poll: a 1 where the old state is 0 and the poll (in `pollGrid`) found 1.
void changeWordHint(records::FixedText& out, std::string_view oldRow, std::string_view pollGrid,
                    std::string_view pollRow, std::string_view word);

// The first run's "Есть заявки в БПЗ?": yes when the change word holds a 1.
void requestHint(records::FixedText& out, const Word& changeWord, int columns, bool yes);

// The free cell of БПЗ: the one after the `filled` cells, which are numbered from 1.
void freeCellHint(records::FixedText& out, int filled);

// The second run's "Есть ли заявки в БПЗ?": yes while requests wait.
void requestsLeftHint(records::FixedText& out, int waiting);

// The stability word: a 1 where both the change word filed in БПЗ and the repeated poll's
// change word hold a 1.
void stabilityWordHint(records::FixedText& out, const Word& filed, const Word& repeated,
                       int columns, std::string_view stability);

// "Есть заявки в БЗО?": yes when the stability word holds a 1.
void changesHint(records::FixedText& out, const Word& stability, int columns, bool yes);

// The numbers of the subscribers at the 1s of the stability word of line `line` (from 1);
// `numbers` as the student is to type them.
void subscribersHint(records::FixedText& out, int line, int columns, const Word& stability,
                     std::string_view numbers);

// The new state: the old state plus the stability word, position by position.
void newStateHint(records::FixedText& out, std::string_view oldRow, const Word& stability,
                  int columns, std::string_view newState);
