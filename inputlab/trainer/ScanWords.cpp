/*
 * Works out the words and texts the answers are judged against, from grid cells and Word arrays.
 * The caller keeps columns between 0 and 10, the size of a Word; elements beyond columns stay 0 in
 * a computed word.
 */
#include "inputlab/trainer/ScanWords.h"

#include "inputlab/toolkit/ui/IntegerText.h"
#include "inputlab/toolkit/ui/RandomSource.h"
#include "inputlab/toolkit/ui/StringGrid.h"

#include <algorithm>

std::string rowText(const ui::StringGrid& grid, int row, int columns) {
    std::string text;
    for (int column = 0; column < columns; ++column) {
        text += grid.cell(column, row);
    }
    return text;
}

std::string wordText(const Word& word, int columns) {
    std::string text;
    for (int column = 0; column < columns; ++column) {
        text += std::to_string(word[column]);
    }
    return text;
}

std::string fillRandomRow(ui::StringGrid& grid, int row, int columns, ui::RandomSource& random) {
    for (int column = 0; column < columns; ++column) {
        // One draw per cell from left to right, so the same draws give the same row.
        grid.setCell(column, row, random.next() % 2 == 0 ? "0" : "1");
    }
    return rowText(grid, row, columns);
}

Word changeWordOf(const ui::StringGrid& oldStates, const ui::StringGrid& poll, int row,
                  int columns) {
    Word word{};
    for (int column = 0; column < columns; ++column) {
        const int wasIdle = oldStates.cell(column, row) == "0" ? 1 : 0;
        // Old state 0011 and poll 0101 give 0100: only the second position went from 0 to 1.
        word[column] = wasIdle * ui::toInteger(poll.cell(column, row));
    }
    return word;
}

Word productOf(const Word& first, const Word& second, int columns) {
    Word word{};
    for (int column = 0; column < columns; ++column) {
        // With elements of 0 and 1 the product is 1 only where both words hold a 1.
        word[column] = first[column] * second[column];
    }
    return word;
}

bool holdsOne(const Word& word, int columns) {
    return std::any_of(word.begin(), word.begin() + columns, [](int bit) { return bit != 0; });
}

int subscriberNumber(int line, int column, int columns) {
    return (line - 1) * columns + column + 1;
}
