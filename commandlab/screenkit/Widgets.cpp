/*
 * Runs the key loops that take an answer from the student and show it in place. Each loop blocks
 * in ReadKey, handles one key per pass and redraws the cells that key affects. The two typed
 * entries gather their digits in a ShortString and convert it on leaving; the chooser holds just
 * its current choice and puts the screen back at the end.
 */
#include "commandlab/screenkit/Widgets.h"

#include "commandlab/cells/ShortString.h"
#include "commandlab/console/services/Keys.h"

#include <limits>

namespace commandlab {

namespace {

constexpr std::uint8_t kTypedAttribute = 0x1E;
constexpr std::uint8_t kChooserFrame = 0x0F, kChoiceOn = 0x7E, kChoiceOff = 0x0E;
// ReadKey gives an arrow as 0 and then its scan code; the 0 is an unfitting key and
// ignored, the scan code moves.
constexpr std::uint8_t kLeftKey = key::scan::kLeft, kRightKey = key::scan::kRight;

constexpr unsigned kToneHertz = 4000, kToneMilliseconds = 100;

bool IsDigit(std::uint8_t k) {
    return k >= '0' && k <= '9';
}
bool IsBit(std::uint8_t k) {
    return k == '0' || k == '1';
}

// Values above 32767 are cut to it before the narrowing, so they cannot wrap: "99999" gives 32767,
// "123" gives 123. An empty text gives 0.
std::int16_t DecimalValue(std::string_view digits) {
    long value = 0;
    for (const char c : digits) {
        value = value * 10 + (c - '0');
    }
    return static_cast<std::int16_t>(
        std::min<long>(value, std::numeric_limits<std::int16_t>::max()));
}

// Low eight bits of the decimal value, without overflow on long texts.
std::uint8_t DecimalLowByte(std::string_view digits) {
    // Masking at each digit leaves the same low byte as masking the full value: "300" goes 3, 30,
    // 44, and 300 is 256 + 44.
    unsigned value = 0;
    for (const char c : digits) {
        value = (value * 10 + static_cast<unsigned>(c - '0')) & 0xFF;
    }
    return static_cast<std::uint8_t>(value);
}

// An index outside 1..size, or an element other than 1, reads as '0'.
std::uint8_t ShownBit(std::span<const std::int16_t> shown, int index) {
    const bool inside = index >= 1 && static_cast<std::size_t>(index) <= shown.size();
    return inside && shown[index - 1] == 1 ? '1' : '0';
}

} // namespace

void SoundEntryTone(Console& console) {
    console.Sound(kToneHertz);
    console.Delay(kToneMilliseconds);
    console.NoSound();
}

std::int16_t ReadNumber(ScreenKit& kit, int row, int column, int maxDigits,
                        std::int16_t& digitsTyped, int lastColumn) {
    TextScreen& screen = kit.Screen();
    // Nothing is written right of lastColumn: a full field shows no caret and takes
    // no further digit.
    const auto put = [&](int p, std::uint8_t character, std::uint8_t attribute) {
        if (p <= lastColumn) {
            screen.Put(row, p, character, attribute);
        }
    };
    ShortString<5> text;
    // p is the caret's cell, d the number of digits held; both move together with the text.
    int p = column;
    int d = 0;
    for (;;) {
        put(p, kCaret, kCaretAttribute);
        std::uint8_t k = kit.Con().ReadKey();
        if (k == key::kBackspace && d > 0) {
            text.DropLast();
            --d;
            --p;
            // The first blank removes the digit, the second the caret that stood after it.
            put(p, ' ', kTypedAttribute);
            put(p + 1, ' ', kTypedAttribute);
            --digitsTyped;
        }
        const bool digit = IsDigit(k) && p <= lastColumn;
        if (d <= maxDigits && digit) {
            ++d;
        }
        if (digit) {
            put(p, k, kTypedAttribute);
            ++p;
            text.Append(static_cast<char>(k));
            ++digitsTyped;
        }
        // With maxDigits 2, typing 1, 2, 3 makes d 3. The third digit is already in the text, so
        // the result is 123, and the substituted Enter leaves through the usual exit.
        if (d > maxDigits) {
            SoundEntryTone(kit.Con());
            k = key::kEnter;
        }
        // Enter with no digit held is ignored, so the entry cannot end empty.
        if (k == key::kEnter && d > 0) {
            break;
        }
    }
    put(p, ' ', kTypedAttribute);
    return DecimalValue(text);
}

std::uint8_t ReadBits(ScreenKit& kit, int row, int column, int maxBits, std::uint8_t attribute,
                      std::int16_t& loopI, std::span<const std::int16_t> shown) {
    TextScreen& screen = kit.Screen();
    ShortString<255> text;
    int p = column;
    int b = 0;
    for (;;) {
        screen.Put(row, p, ShownBit(shown, loopI), kCaretAttribute);
        std::uint8_t k = kit.Con().ReadKey();
        if ((k == key::kBackspace || k == kLeftKey) && loopI > 1) {
            text.DropLast();
            // Elements are two columns apart. The left one gets the caret colour, the one being
            // left its plain colour, and both are drawn before loopI changes because the indexes
            // count from the old value.
            p -= 2;
            screen.Put(row, p, ShownBit(shown, loopI - 1), kCaretAttribute);
            screen.Put(row, p + 2, ShownBit(shown, loopI), attribute);
            --loopI;
        }
        // Right arrow counts as typing the bit already shown, so it accepts the element unchanged.
        if (k == kRightKey) {
            k = ShownBit(shown, loopI);
        }
        if (b <= maxBits && IsBit(k)) {
            ++b;
        }
        if (IsBit(k)) {
            screen.Put(row, p, k, attribute);
            ++p;
            text.Append(static_cast<char>(k));
        }
        // No Enter is needed: with maxBits 0 the first bit makes b 1 and ends the entry.
        if (b > maxBits) {
            SoundEntryTone(kit.Con());
            break;
        }
    }
    screen.Put(row, p, ' ', attribute);
    return DecimalLowByte(text);
}

char AskYesNo(ScreenKit& kit, int x1, int y1, int x2, int y2,
              const std::array<std::string_view, 2>& labels) {
    const ScreenSnapshot before(kit.Con());
    kit.OpenFrame(x1, y1, x2, y2, kChooserFrame);
    int choice = 1;
    for (;;) {
        // Both labels are redrawn on every pass to move the highlight. The second starts eight
        // cells after the first and is drawn over it, so a longer first label loses its tail.
        kit.PutText(y1 + 1, x1 + 8, labels[0], choice == 1 ? kChoiceOn : kChoiceOff);
        kit.PutText(y1 + 1, x1 + 16, labels[1], choice == 2 ? kChoiceOn : kChoiceOff);
        const std::uint8_t k = kit.Con().ReadKey();
        if (k == kLeftKey) {
            choice = 1;
        } else if (k == kRightKey) {
            choice = 2;
        } else if (k == key::kEnter) {
            break;
        }
    }
    before.Restore(kit.Con());
    return choice == 1 ? 'y' : 'n';
}

} // namespace commandlab
