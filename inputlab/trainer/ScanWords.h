// The exercise's working on rows and words, shared by both runs and the window: the texts typed
// answers are compared with, a random row, change words and their products, and subscriber
// numbers.
#pragma once

#include "inputlab/trainer/ExerciseData.h"

#include <string>

namespace ui {
class RandomSource;
class StringGrid;
} // namespace ui

// The digits of one grid row, columns 0 to columns - 1, without separators.
std::string rowText(const ui::StringGrid& grid, int row, int columns);

// The digits of one word, elements 0 to columns - 1, without separators.
std::string wordText(const Word& word, int columns);

// Writes a random "0" or "1" into each cell of the row and returns its row text.
std::string fillRandomRow(ui::StringGrid& grid, int row, int columns, ui::RandomSource& random);

// A position changed when its old state is "0" and the poll found 1; a fall from 1 to 0 is not
// a change the scanning program reports.
Word changeWordOf(const ui::StringGrid& oldStates, const ui::StringGrid& poll, int row,
                  int columns);

// Element-wise product of two words.
Word productOf(const Word& first, const Word& second, int columns);

bool holdsOne(const Word& word, int columns);

// The number of the subscriber at position column (from 0) of line (from 1).
int subscriberNumber(int line, int column, int columns);
