// How the exercise asks: a question repeated until its answer is right (each wrong
// answer counted), a number asked again silently until it lies in range, the yes/no
// questions, the edits of a shown 0/1 array, and the pause for any key.
#pragma once

#include "commandlab/trainer/LabData.h"

#include <cstdint>
#include <functional>

namespace commandlab {

// Runs `answeredRightly` (which asks and tells whether the answer matched) until it
// returns true; each wrong answer goes to ReportWrongAnswer with `step`.
void AskUntilRight(Lab& lab, std::int16_t step, const std::function<bool()>& answeredRightly);

// Draws the question and reads a number of up to maxDigits digits at (row, column),
// both again until the value lies in low..high and, if given, `refuses` does not
// refuse it. Nothing is counted; an out-of-range value is asked again silently, and
// `refuses` tells the student why before it returns true.
std::int16_t AskNumberInRange(Lab& lab, const std::function<void()>& drawQuestion, int row,
                              int column, int maxDigits, int low, int high,
                              const std::function<bool(std::int16_t)>& refuses = {});

// The expected answer of a yes/no question as the chooser returns it.
void SetYesNo(ShortString<1>& answer, bool yes);
bool IsYes(const ShortString<1>& answer);

// The yes/no chooser of every question, its box's top row at y1: 'y' or 'n'.
char ChooseYesNo(Lab& lab, int y1);

// Writes the question with `prompt` (if any) and opens the chooser with its top row at
// y1, again after each wrong choice, which is reported with `step`.
void AskYesNoUntilRight(Lab& lab, int y1, const ShortString<1>& expected, std::int16_t step,
                        const std::function<void()>& prompt = {});

// Which copy ReadBits shows, as BitSource holds it.
namespace bit_source {
inline constexpr std::int16_t kBufferState = 1;
inline constexpr std::int16_t kRequestField = 2;
inline constexpr std::int16_t kDeviceState = 3;
} // namespace bit_source

// One element-by-element edit: shows the copy chosen by `source` again, lets the student
// walk elements 1..length (LoopI, which ReadBits may step back), keeps the confirmed
// digits in Scratch and tells whether they equal the model array of that source.
bool EditBitsMatchModel(Lab& lab, std::int16_t source, int row, int base, int length,
                        std::uint8_t attribute);

// A pause for the student to read a pop-up or an end screen: any key goes on, an
// extended key with its scan code. The key is kept in KeyText and never examined.
void WaitForAnyKey(Lab& lab);

} // namespace commandlab
