/*
 * Builds the practice explanations in a text buffer the caller passes in. Each function puts in
 * the data the answer follows from and then the right answer, all but freeCellHint through
 * answerLine. Both Fill and Append add to the end, so the order of the calls is the order of the
 * text. No answer is judged here: words, rows and yes flags come from the caller, who must pass
 * the values it compares with.
 */
#include "inputlab/trainer/Hints.h"

#include "inputlab/trainer/ScanWords.h"

namespace {

using records::FixedText;

void answerLine(FixedText& out, std::string_view answer) {
    out.Fill("\nПравильный ответ: {}", {answer});
}

std::string_view yesNo(bool yes) {
    return yes ? "Да" : "Нет";
}

// The digits of a word, as the window shows them.
void appendWord(FixedText& out, const Word& word, int columns) {
    for (int column = 0; column < columns; ++column) {
        out.Append(word[column]);
    }
}

} // namespace

void oldStateHint(FixedText& out, int line, std::string_view oldRow) {
    // The line number goes in twice because a line and its row in the grid share one number when
    // both count from 1.
    out.Fill("Старое состояние линейки {} записано в MSKTold, строка {}: {}.",
             {line, line, oldRow});
    answerLine(out, oldRow);
}

// pollGrid is the name shown for the poll's grid, COC1 or COC2, which lets both runs share this
// text.
void changeWordHint(FixedText& out, std::string_view oldRow, std::string_view pollGrid,
                    std::string_view pollRow, std::string_view word) {
    out.Fill("Старое состояние (MSKTold): {}\nРезультат опроса ({}): {}\n"
             "В слове изменения 1 там, где в старом состоянии 0, а опрос дал 1; "
             "во всех остальных позициях 0.",
             {oldRow, pollGrid, pollRow});
    answerLine(out, word);
}

void requestHint(FixedText& out, const Word& changeWord, int columns, bool yes) {
    out.Append("Слово изменения ");
    appendWord(out, changeWord, columns);
    // The flag picks the wording and is not checked against the word, so the two must agree.
    out.Append(yes ? " содержит 1: линейка подаёт заявку в БПЗ."
                   : " не содержит ни одной 1: заявки от линейки нет.");
    answerLine(out, yesNo(yes));
}

void freeCellHint(FixedText& out, int filled) {
    // With filled 2 the text reads 2 + 1 = 3, and the right answer is 3.
    out.Fill("Ячейки БПЗ заполняются по порядку с 1; заполнено {}, свободна следующая: "
             "{} + 1 = {}.\nПравильный ответ: {}",
             {filled, filled, filled + 1, filled + 1});
}

void requestsLeftHint(FixedText& out, int waiting) {
    if (waiting != 0) {
        out.Fill("В БПЗ ждут обслуживания заявок: {}.", {waiting});
    } else {
        out.Append("Все заявки БПЗ обслужены, ни одной не осталось.");
    }
    answerLine(out, yesNo(waiting != 0));
}

void stabilityWordHint(FixedText& out, const Word& filed, const Word& repeated, int columns,
                       std::string_view stability) {
    out.Append("Слово изменения из БПЗ (первый опрос): ");
    appendWord(out, filed, columns);
    out.Append("\nСлово изменения повторного опроса: ");
    appendWord(out, repeated, columns);
    out.Append("\nВ слове стабильности 1 там, где 1 в обоих словах: изменение подтвердилось.");
    answerLine(out, stability);
}

void changesHint(FixedText& out, const Word& stability, int columns, bool yes) {
    out.Append("Слово стабильности ");
    appendWord(out, stability, columns);
    out.Append(yes ? " содержит 1: есть абоненты, изменившие состояние, заявка идёт в БЗО."
                   : " не содержит ни одной 1: изменение не подтвердилось, заявка снимается.");
    answerLine(out, yesNo(yes));
}

void subscribersHint(FixedText& out, int line, int columns, const Word& stability,
                     std::string_view numbers) {
    out.Append("Слово стабильности ");
    appendWord(out, stability, columns);
    out.Fill(". Номер абонента = ({}-1)·{} + позиция 1 в слове (с 1):", {line, columns});
    for (int column = 0; column < columns; ++column) {
        if (stability[column] != 0) {
            out.Fill("\nпозиция {}: {} + {} = {}", {column + 1, (line - 1) * columns, column + 1,
                                                    subscriberNumber(line, column, columns)});
        }
    }
    out.Append("\nНомера вводятся по возрастанию, через один пробел.");
    answerLine(out, numbers);
}

// For example, the old row 0010 and the stability word 0100 give 0110.
void newStateHint(FixedText& out, std::string_view oldRow, const Word& stability, int columns,
                  std::string_view newState) {
    out.Fill("Старое состояние (MSKTold): {}\nСлово стабильности: ", {oldRow});
    appendWord(out, stability, columns);
    out.Append("\nНовое состояние - их сумма по позициям (1 в слове стабильности стоит только "
               "там, где старое состояние 0).");
    answerLine(out, newState);
}
