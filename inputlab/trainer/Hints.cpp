#include "inputlab/trainer/Hints.h"

#include "inputlab/trainer/ScanWords.h"

namespace {

std::string answerLine(const std::string& answer) {
    return "Правильный ответ: " + answer;
}

std::string yesNo(bool yes) {
    return yes ? "Да" : "Нет";
}

} // namespace

std::string oldStateHint(int line, const std::string& oldRow) {
    return "Старое состояние линейки " + std::to_string(line) + " записано в MSKTold, строка " +
           std::to_string(line) + ": " + oldRow + ".\n" + answerLine(oldRow);
}

std::string changeWordHint(const std::string& oldRow, const std::string& pollGrid,
                           const std::string& pollRow, const std::string& word) {
    return "Старое состояние (MSKTold): " + oldRow + "\nРезультат опроса (" + pollGrid +
           "): " + pollRow +
           "\nВ слове изменения 1 там, где в старом состоянии 0, а опрос дал 1; "
           "во всех остальных позициях 0.\n" +
           answerLine(word);
}

std::string requestHint(const std::string& changeWord, bool yes) {
    return "Слово изменения " + changeWord +
           (yes ? " содержит 1: линейка подаёт заявку в БПЗ."
                : " не содержит ни одной 1: заявки от линейки нет.") +
           "\n" + answerLine(yesNo(yes));
}

std::string freeCellHint(int filled) {
    return "Ячейки БПЗ заполняются по порядку с 1; заполнено " + std::to_string(filled) +
           ", свободна следующая: " + std::to_string(filled) +
           " + 1 = " + std::to_string(filled + 1) + ".\n" + answerLine(std::to_string(filled + 1));
}

std::string requestsLeftHint(int waiting) {
    return (waiting != 0 ? "В БПЗ ждут обслуживания заявок: " + std::to_string(waiting) + "."
                         : std::string("Все заявки БПЗ обслужены, ни одной не осталось.")) +
           "\n" + answerLine(yesNo(waiting != 0));
}

std::string stabilityWordHint(const std::string& filed, const std::string& repeated,
                              const std::string& stability) {
    return "Слово изменения из БПЗ (первый опрос): " + filed +
           "\nСлово изменения повторного опроса: " + repeated +
           "\nВ слове стабильности 1 там, где 1 в обоих словах: изменение подтвердилось.\n" +
           answerLine(stability);
}

std::string changesHint(const std::string& stability, bool yes) {
    return "Слово стабильности " + stability +
           (yes ? " содержит 1: есть абоненты, изменившие состояние, заявка идёт в БЗО."
                : " не содержит ни одной 1: изменение не подтвердилось, заявка снимается.") +
           "\n" + answerLine(yesNo(yes));
}

std::string subscribersHint(int line, int columns, const Word& stability,
                            const std::string& numbers) {
    std::string text = "Слово стабильности " + wordText(stability, columns) +
                       ". Номер абонента = (" + std::to_string(line) + "-1)·" +
                       std::to_string(columns) + " + позиция 1 в слове (с 1):";
    for (int column = 0; column < columns; ++column) {
        if (stability[column] != 0) {
            text += "\nпозиция " + std::to_string(column + 1) + ": " +
                    std::to_string((line - 1) * columns) + " + " + std::to_string(column + 1) +
                    " = " + std::to_string(subscriberNumber(line, column, columns));
        }
    }
    return text + "\nНомера вводятся по возрастанию, через один пробел.\n" + answerLine(numbers);
}

std::string newStateHint(const std::string& oldRow, const std::string& stability,
                         const std::string& newState) {
    return "Старое состояние (MSKTold): " + oldRow + "\nСлово стабильности: " + stability +
           "\nНовое состояние - их сумма по позициям (1 в слове стабильности стоит только там, "
           "где старое состояние 0).\n" +
           answerLine(newState);
}
