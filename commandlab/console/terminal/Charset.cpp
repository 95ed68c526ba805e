/*
 * Classifies the locale's character set and builds the table of what to draw for each CP866 code.
 * GlyphTable tries the glyph itself, then a curses line-drawing character, then a plain space or
 * question mark. The program's locale must be set before these checks, and the curses screen must
 * exist before a table is built with unicode false.
 */
#include "commandlab/console/terminal/Charset.h"

#include "commandlab/cells/Cp866.h"

#include <climits>
#include <cstdlib>
#include <curses.h>
#include <cwchar>

namespace commandlab {

namespace {

// Asks wcrtomb, which converts under the current locale and returns -1 for a character it lacks.
// The fresh state keeps each check independent of the one before.
bool Representable(char32_t character) {
    char bytes[MB_LEN_MAX];
    std::mbstate_t state{};
    return std::wcrtomb(bytes, static_cast<wchar_t>(character), &state) !=
           static_cast<std::size_t>(-1);
}

// Two ranges, because CP866 puts the box-drawing characters between п and р. The second ends with
// Ё and ё at 0xF0 and 0xF1; the letters from Є on are left out, so a locale without them still
// passes.
bool IsCyrillicLetter(int code) {
    return (code >= 0x80 && code <= 0xAF) || (code >= 0xE0 && code <= 0xF1);
}

struct StandIn {
    char32_t glyph;
    const cchar_t* drawn;
};

// Curses' line-drawing characters exist once the screen does, so the table is made then.
const cchar_t* StandInFor(char32_t glyph) {
    // Double and mixed frames fold into the single lines curses has, so ╔═╗ is drawn as ┌─┐, and
    // half blocks share the entry of █.
    const StandIn kStandIns[] = {
        {U'─', WACS_HLINE},    {U'═', WACS_HLINE},    {U'│', WACS_VLINE},    {U'║', WACS_VLINE},
        {U'┌', WACS_ULCORNER}, {U'╔', WACS_ULCORNER}, {U'╓', WACS_ULCORNER}, {U'╒', WACS_ULCORNER},
        {U'┐', WACS_URCORNER}, {U'╗', WACS_URCORNER}, {U'╖', WACS_URCORNER}, {U'╕', WACS_URCORNER},
        {U'└', WACS_LLCORNER}, {U'╚', WACS_LLCORNER}, {U'╙', WACS_LLCORNER}, {U'╘', WACS_LLCORNER},
        {U'┘', WACS_LRCORNER}, {U'╝', WACS_LRCORNER}, {U'╜', WACS_LRCORNER}, {U'╛', WACS_LRCORNER},
        {U'├', WACS_LTEE},     {U'╠', WACS_LTEE},     {U'╞', WACS_LTEE},     {U'╟', WACS_LTEE},
        {U'┤', WACS_RTEE},     {U'╣', WACS_RTEE},     {U'╡', WACS_RTEE},     {U'╢', WACS_RTEE},
        {U'┬', WACS_TTEE},     {U'╦', WACS_TTEE},     {U'╤', WACS_TTEE},     {U'╥', WACS_TTEE},
        {U'┴', WACS_BTEE},     {U'╩', WACS_BTEE},     {U'╧', WACS_BTEE},     {U'╨', WACS_BTEE},
        {U'┼', WACS_PLUS},     {U'╬', WACS_PLUS},     {U'╪', WACS_PLUS},     {U'╫', WACS_PLUS},
        {U'░', WACS_CKBOARD},  {U'▒', WACS_CKBOARD},  {U'▓', WACS_CKBOARD},  {U'█', WACS_BLOCK},
        {U'▄', WACS_BLOCK},    {U'▀', WACS_BLOCK},    {U'▌', WACS_BLOCK},    {U'▐', WACS_BLOCK},
        {U'■', WACS_BULLET},   {U'♥', WACS_DIAMOND},  {U'♦', WACS_DIAMOND},  {U'•', WACS_BULLET},
        {U'∙', WACS_BULLET},   {U'·', WACS_BULLET},   {U'°', WACS_DEGREE},   {U'←', WACS_LARROW},
        {U'→', WACS_RARROW},   {U'↑', WACS_UARROW},   {U'↓', WACS_DARROW},   {U'◄', WACS_LARROW},
        {U'►', WACS_RARROW},   {U'▲', WACS_UARROW},   {U'▼', WACS_DARROW},
    };
    for (const auto [g, drawn] : kStandIns) {
        if (g == glyph) {
            return drawn;
        }
    }
    return nullptr;
}

// Keeps only the character and whether it belongs to the alternate set, which DrawCell needs to
// draw it again; the colour pair is dropped because each cell brings its own. The extra array
// element holds the terminating null.
Glyph GlyphOf(const cchar_t* drawn) {
    wchar_t characters[CCHARW_MAX + 1] = {};
    attr_t attributes = A_NORMAL;
    short pair = 0;
    getcchar(drawn, characters, &attributes, &pair, nullptr);
    return {characters[0], (attributes & A_ALTCHARSET) != 0};
}

} // namespace

// The order of the tests decides: a UTF-8 codeset wins over everything, and KOI8-R, which has the
// letters, gives LocaleEightBit. insideGnuScreen matters only for what is left, such as
// ISO-8859-1.
ScreenCharset ChooseCharset(std::string_view codeset, bool hasCyrillic, bool insideGnuScreen) {
    if (codeset == "UTF-8") {
        return ScreenCharset::Utf8;
    }
    if (hasCyrillic) {
        return ScreenCharset::LocaleEightBit;
    }
    // glibc's name for the C locale's charset. Inside GNU screen too: `screen -U` passes
    // UTF-8 on whatever the locale; what the terminal really does is asked of it.
    if (codeset == "ANSI_X3.4-1968") {
        return ScreenCharset::AssumedUtf8;
    }
    return insideGnuScreen ? ScreenCharset::ScreenWithoutUtf8 : ScreenCharset::NoCyrillic;
}

// One letter that cannot be converted is enough to fail.
bool LocaleHasCyrillic() {
    for (int code = 0; code < 0x100; ++code) {
        if (IsCyrillicLetter(code) && !Representable(cp866::kToUnicode[code])) {
            return false;
        }
    }
    return true;
}

std::array<Glyph, 256> GlyphTable(bool unicode) {
    std::array<Glyph, 256> table{};
    for (int code = 0; code < 0x100; ++code) {
        const char32_t glyph = cp866::kToUnicode[code];
        // With unicode true the locale is not asked, as the C locale would refuse nearly
        // everything outside ASCII.
        if (unicode || Representable(glyph)) {
            table[code] = {static_cast<wchar_t>(glyph), false};
        } else if (const cchar_t* drawn = StandInFor(glyph)) {
            table[code] = GlyphOf(drawn);
        } else if (glyph == U'\u00A0') {
            // A space looks the same as this blank, while the fallback below would put a visible
            // question mark in an empty cell.
            table[code] = {L' ', false};
        } else {
            table[code] = {L'?', false};
        }
    }
    return table;
}

} // namespace commandlab
