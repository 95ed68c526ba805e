// Which charset the screen goes out in, and what curses is given for each CP866 code.
// A UTF-8 locale gets every glyph as it is. An 8-bit locale with Cyrillic letters
// (KOI8-R, CP1251, CP866, ISO-8859-5) gets the glyphs its charset has in that charset;
// frames it lacks come from the terminal's line-drawing set and the few pictograms left
// get a near stand-in.
#pragma once

#include <array>
#include <string_view>

namespace commandlab {

enum class ScreenCharset {
    Utf8,
    // The C or POSIX locale says nothing of the terminal; a terminal today is UTF-8 (and
    // is asked whether it is).
    AssumedUtf8,
    LocaleEightBit,
    // Refusals: Cyrillic cannot be shown as the locale stands.
    NoCyrillic,
    ScreenWithoutUtf8,
};

// `codeset` is the locale's (nl_langinfo(CODESET)); `hasCyrillic` whether its charset
// holds every Cyrillic letter of CP866; `insideGnuScreen` whether GNU screen runs the
// program, which translates output by the locale it was started in.
ScreenCharset ChooseCharset(std::string_view codeset, bool hasCyrillic, bool insideGnuScreen);

// Whether the current locale's charset holds every Cyrillic letter of CP866.
bool LocaleHasCyrillic();

struct Glyph {
    wchar_t character = L' ';
    // A character of the terminal's line-drawing set rather than of the charset.
    bool lineDrawing = false;
};

// For the current curses screen and locale; `unicode` when every glyph goes out as is.
std::array<Glyph, 256> GlyphTable(bool unicode);

} // namespace commandlab
