#include "commandlab/cells/Cp866.h"

#include <gtest/gtest.h>
#include <set>

namespace commandlab {

namespace {

static_assert("Лабораторная работа No. 3"_cp866.size() == 25);
static_assert("А"_cp866 == "\x80");
static_assert("п"_cp866 == "\xAF");
static_assert("р"_cp866 == "\xE0");
static_assert("я"_cp866 == "\xEF");
static_assert("Ёё"_cp866 == "\xF0\xF1");
static_assert("░╔═■"_cp866 == "\xB0\xC9\xCD\xFE");
// The Latin A of "AБ" and the Cyrillic А are different codes.
static_assert("AБ"_cp866 == "\x41\x81");
static_assert(""_cp866.empty());

TEST(Cp866, EveryCodeRoundTripsThroughItsGlyph) {
    // Code 0 is the only one never produced: its blank glyph is the space's.
    EXPECT_EQ(cp866::FromUnicode(cp866::kToUnicode[0]), 0x20);
    for (int code = 1; code < 256; ++code) {
        EXPECT_EQ(cp866::FromUnicode(cp866::kToUnicode[code]), code) << std::hex << code;
    }
}

TEST(Cp866, GlyphsAreDistinctApartFromTheBlankOfCodeZero) {
    const std::set<char32_t> glyphs(cp866::kToUnicode.begin() + 1, cp866::kToUnicode.end());
    EXPECT_EQ(glyphs.size(), 255u);
}

TEST(Cp866, CharactersOutsideTheCodePageHaveNoCode) {
    for (const char32_t c : {U'\0', U'\x7F', U'€', U'ґ', U'é', U'\uFFFD'}) {
        EXPECT_EQ(cp866::FromUnicode(c), cp866::kNoCode) << static_cast<unsigned>(c);
    }
}

} // namespace

} // namespace commandlab
