// Keys with the moments they came, as a held key, a paste and a student send them: which
// reach the trainer.
#include "commandlab/console/terminal/TypedKeys.h"

#include "commandlab/console/services/Keys.h"

#include <gtest/gtest.h>
#include <vector>

namespace commandlab {

namespace {

using namespace std::chrono_literals;

// A key, or with none the screen shown again after the terminal was too small.
struct Stroke {
    std::chrono::milliseconds at;
    std::string key;
    bool shown = true;
};

struct TimingCase {
    const char* name;
    std::vector<Stroke> strokes;
    std::string reached;
    friend void PrintTo(const TimingCase& c, std::ostream* os) { *os << c.name; }
};

const std::string kEnter(1, static_cast<char>(key::kEnter));
const std::string kBackspace(1, static_cast<char>(key::kBackspace));
const std::string kLeft = key::Extended(key::scan::kLeft);

// A key held from `start`: the keyboard's delay, then a repeat every `every`.
std::vector<Stroke> Held(const std::string& key, int repeats,
                         std::chrono::milliseconds every = 33ms,
                         std::chrono::milliseconds start = 0ms) {
    std::vector<Stroke> strokes{{start, key}};
    for (int i = 0; i < repeats; ++i) {
        strokes.push_back({start + 500ms + i * every, key});
    }
    return strokes;
}

std::vector<Stroke> Then(std::vector<Stroke> first, const std::vector<Stroke>& second) {
    first.insert(first.end(), second.begin(), second.end());
    return first;
}

// Keys as a link delivers them: sent `every` apart from `start`, each late by its own
// delay (ms), never before the one sent before it.
std::vector<Stroke> Delivered(const std::vector<std::string>& keys, std::chrono::milliseconds every,
                              const std::vector<int>& delays,
                              std::chrono::milliseconds start = 0ms) {
    std::vector<Stroke> strokes;
    std::chrono::milliseconds last = 0ms;
    for (std::size_t i = 0; i < keys.size(); ++i) {
        last = std::max(last, start + static_cast<int>(i) * every +
                                  std::chrono::milliseconds(delays[i % delays.size()]));
        strokes.push_back({last, keys[i]});
    }
    return strokes;
}

// A key held from `start` over a link: the press, then repeats every `every` after the
// keyboard's delay, each late by its own delay.
std::vector<Stroke> HeldOverALink(const std::string& key, int repeats,
                                  std::chrono::milliseconds every, const std::vector<int>& delays) {
    return Then({{0ms, key}},
                Delivered(std::vector<std::string>(static_cast<std::size_t>(repeats), key), every,
                          delays, 500ms));
}

// Keys one after the other, `every` apart.
std::vector<Stroke> Typed(const std::vector<std::string>& keys, std::chrono::milliseconds every,
                          std::chrono::milliseconds start = 0ms) {
    std::vector<Stroke> strokes;
    for (const std::string& key : keys) {
        strokes.push_back({start, key});
        start += every;
    }
    return strokes;
}

std::vector<std::string> Characters(const std::string& text) {
    std::vector<std::string> keys;
    for (const char c : text) {
        keys.emplace_back(1, c);
    }
    return keys;
}

const TimingCase kCases[] = {
    {"HeldDigitIsOneDigit", Held("1", 30), "1"},
    {"HeldDigitAtFiftyPerSecond", Held("7", 30, 20ms), "7"},
    {"HeldEnterIsOneEnter", Held(kEnter, 10), kEnter},
    {"HeldSpaceIsOneSpace", Held(" ", 10), " "},
    {"DigitPressedTwiceIsTwoDigits", Typed({"1", "1"}, 150ms), "11"},
    {"DigitTwiceAtTheRepeatHoldIsTwoDigits", Typed({"5", "5", "5"}, 70ms), "555"},
    {"HeldBackspaceRepeats", Held(kBackspace, 3),
     kBackspace + kBackspace + kBackspace + kBackspace},
    {"HeldArrowRepeats", Held(kLeft, 2), kLeft + kLeft + kLeft},
    {"HeldDigitThenAnother", Then(Held("3", 5), Typed({"4", kEnter}, 120ms, 800ms)), "34" + kEnter},
    {"TypingAtSpeed", Typed(Characters("1024\r"), 90ms), "1024" + kEnter},
    // A digit pressed twice quickly, or brought close by a link, is two digits.
    {"DigitTwiceThirtyApartIsTwoDigits", Typed({"1", "1"}, 30ms), "11"},
    {"DigitTwiceFiftyApartIsTwoDigits", Typed({"1", "1"}, 50ms), "11"},
    {"PairAfterAPauseIsTwoDigits", Then({{0ms, "1"}}, Typed({"1", "1"}, 30ms, 400ms)), "111"},
    {"DigitsTypedAtFifteenPerSecondOverAJitteryLink",
     Delivered(Characters("110000\r"), 66ms, {40, 0, 50, 0, 50, 10, 45}), "110000" + kEnter},
    {"HeldDigitOverAJitteryLink", HeldOverALink("0", 40, 33ms, {0, 50, 10, 40, 0, 30, 50, 0}), "0"},
    {"HeldArrowOverAJitteryLinkRepeats", HeldOverALink(kLeft, 3, 33ms, {0, 50, 10}),
     kLeft + kLeft + kLeft + kLeft},
    {"TwoKeysRolledOver", Typed({"1", "2"}, 3ms), "12"},
    {"PasteOfFiveHundredIsDropped",
     Typed(Characters(std::string(250, '1') + std::string(250, '0')), 0ms), ""},
    {"PasteTypedByAToolAtTwelveMillisecondsIsDropped",
     Delivered(Characters(std::string(250, '1') + std::string(250, '0')), 12ms,
               {0, 8, 1, 14, 3, 0}),
     ""},
    {"PasteOfSignsTypedByAToolIsDropped",
     Delivered(Characters("0101101001\r1100 1234567890 0101101001\r1100 1234567890"), 12ms,
               {0, 20, 0, 25, 2}),
     ""},
    {"BurstOfFortyKeysAtOnceIsDropped", Typed(Characters(std::string(39, '1') + "\r"), 0ms), ""},
    {"ThirtyNineKeysAtOnceCount", Typed(Characters(std::string(38, '0') + "\r"), 0ms),
     std::string(38, '0') + kEnter},
    {"PasteOfMixedKeysIsDropped",
     Typed(Characters("0101101001\r1100 1234567890 0101101001\r1100 1234567890"), 1ms), ""},
    {"KeysAfterAPasteCount",
     Then(Typed(Characters(std::string(60, '5')), 0ms), Typed({"9", kEnter}, 100ms, 200ms)),
     "9" + kEnter},
    // A program driving the terminal may send a whole answer at once, as long as any field.
    {"AnswerSentAtOnceCounts", Typed(Characters("01100111101100111010\r"), 0ms),
     "01100111101100111010" + kEnter},
    {"HeldDigitWhoseRepeatsComeBunched", Then(Held("8", 4), Typed(Characters("8888"), 0ms, 700ms)),
     "8"},
    {"KeysWhileTheScreenIsNotShownAreDropped",
     {{0ms, "1"}, {100ms, "2", false}, {200ms, kEnter, false}, {800ms, ""}, {900ms, "6"}},
     "16"},
    {"KeysJustBeforeWordOfTheLargerSizeCount",
     {{0ms, "1"}, {100ms, "2", false}, {900ms, "3", false}, {950ms, kEnter, false}, {1200ms, ""}},
     "13" + kEnter},
};

// Every key settled by `now`.
std::string TakeAll(TypedKeys& typed, TypedKeys::Clock::time_point now) {
    std::string keys;
    for (std::string key = typed.Take(now); !key.empty(); key = typed.Take(now)) {
        keys += key;
    }
    return keys;
}

class TypedKeysTest : public testing::TestWithParam<TimingCase> {};

// Taken as the console does: whenever it would wait, before each key and at the end.
TEST_P(TypedKeysTest, ReachTheTrainerAsAStudentTypedThem) {
    const auto start = TypedKeys::Clock::now();
    TypedKeys typed;
    std::string reached;
    for (const Stroke& stroke : GetParam().strokes) {
        reached += TakeAll(typed, start + stroke.at);
        if (stroke.key.empty()) {
            typed.ScreenShown(start + stroke.at);
        } else {
            typed.Arrive(stroke.key, start + stroke.at, stroke.shown);
        }
    }
    const auto end = start + GetParam().strokes.back().at;
    reached += TakeAll(typed, end + 1s);
    EXPECT_EQ(reached, GetParam().reached);
    EXPECT_EQ(typed.Patience(end + 1s), -1);
}

INSTANTIATE_TEST_SUITE_P(Strokes, TypedKeysTest, testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Keys are held back no longer than it takes to tell: a key alone is out soon, the same
// digit again after a pause (perhaps the first of its repeats) within the stretched gap.
TEST(TypedKeys, HoldKeysBackOnlyBriefly) {
    const auto start = TypedKeys::Clock::now();
    TypedKeys typed;
    typed.Arrive("4", start, true);
    EXPECT_LE(typed.Patience(start), 1 + TypedKeys::kLoneKeyHeld.count());
    EXPECT_EQ(typed.Take(start + TypedKeys::kLoneKeyHeld + 1ms), "4");
    typed.Arrive("4", start + 200ms, true);
    EXPECT_EQ(typed.Take(start + 200ms + TypedKeys::kLoneKeyHeld + 1ms), "");
    EXPECT_LE(typed.Patience(start + 200ms), 1 + TypedKeys::kStretchedRepeatGap.count());
    EXPECT_EQ(typed.Take(start + 200ms + TypedKeys::kStretchedRepeatGap + 1ms), "4");
}

// A pause waits for a key pressed anew: an arrow held since before it repeats on, and its
// repeats are passed over until the run of them ends; the same arrow pressed again counts.
TEST(TypedKeys, APauseTakesOnlyAKeyPressedAnew) {
    const auto start = TypedKeys::Clock::now();
    TypedKeys typed;
    std::string before;
    for (const Stroke& stroke : Held(kLeft, 10)) {
        typed.Arrive(stroke.key, start + stroke.at, true);
        before += TakeAll(typed, start + stroke.at);
    }
    before += TakeAll(typed, start + 850ms);
    std::string eleven;
    for (int i = 0; i < 11; ++i) {
        eleven += kLeft;
    }
    EXPECT_EQ(before, eleven);
    typed.ExpectNewPress();
    std::string after;
    const std::vector<std::string> heldOn(10, kLeft);
    for (const Stroke& stroke :
         Then(Typed(heldOn, 33ms, 500ms + 10 * 33ms), Typed({kLeft, "5"}, 300ms, 2s))) {
        typed.Arrive(stroke.key, start + stroke.at, true);
        after += TakeAll(typed, start + stroke.at);
    }
    after += TakeAll(typed, start + 3s);
    EXPECT_EQ(after, kLeft + "5");
}

} // namespace

} // namespace commandlab
