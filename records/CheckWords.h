// The catalog of the check's words: every message code (CheckMessage.h) in English and in
// Russian, with each count in the form its noun takes. The terminal speaks Russian in a UTF-8
// Russian locale, English elsewhere; the check page always speaks Russian, and the class
// table's CSV always has the course's language.
//
// Nothing here fails: a code the catalog lacks is shown as the code itself.
#pragma once

#include "records/CheckMessage.h"

#include <functional>
#include <iosfwd>
#include <string>

namespace records {

enum class Language { English, Russian };

// Russian when the first of LC_ALL, LC_MESSAGES and LANG that is set names a Russian UTF-8
// locale ("ru_RU.UTF-8"), else English.
Language CheckLanguage(const std::function<const char*(const char*)>& environment);

// The message in words, every text from a record or a file made visible.
std::string Words(const Message& message, Language language);

// The message in English words, as tests and logs show it.
std::ostream& operator<<(std::ostream& out, const Message& message);

} // namespace records
