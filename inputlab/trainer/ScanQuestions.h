// Texts both scanning runs show, written once so that the runs cannot word them differently.
#pragma once

#include <string>

// The task box's texts that both scanning runs show.
inline constexpr char oldStateQuestion[] = "Введите информацию для сравнения:";
inline constexpr char changeWordQuestion[] = "Слово изменения:";

// The heading over the poll result of a line, numbered from 1.
inline std::string pollHeading(int line) {
    return "Результат опроса " + std::to_string(line) + " линейки:";
}
