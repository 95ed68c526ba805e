/*
 * Turns a message's code and values into English or Russian text. Words finds the template of the
 * code in the catalog, copies its plain text and hands each placeholder to Placeholder, which
 * picks a number, text or part by its index and calls Words again for parts. Number, FormOf and
 * Form fit numbers and nouns to the language. The tables are constant after they are first built,
 * and CheckLanguage chooses a language from the environment without touching the rest.
 */
#include "records/CheckWords.h"

#include "records/VisibleText.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <map>
#include <ostream>

namespace records {

namespace {

// Each code's words. In a template:
//   {n0}              the first number
//   {n0|one|many}     the number and its noun, English forms (Russian: one|few|many)
//   {n0:one|many}     the noun's form alone
//   {t0}              the first text, made visible; {t*} all texts, joined by "or"
//   {w0}              the first text as a word of the catalog's (an end), else as it is
//   {p0}              the first part in words; {p2...} every part from the third on
struct Wording {
    // English nouns need two forms and Russian ones three. The indexes mean the same values in
    // both templates, but either may reorder them or leave one out: the Russian "json-syntax"
    // shows the byte and not the text.
    std::string_view english;
    std::string_view russian;
};

// A new code needs an entry here, or Words shows the bare code. The keys and templates are views
// of string literals, which last as long as the program, so the views handed out stay valid.
const std::map<std::string_view, Wording>& Catalog() {
    static const std::map<std::string_view, Wording> catalog = {
        // A report line and what it is made of.
        {"place", {"record {n0} (line {n1})", "запись {n0} (строка {n1})"}},
        {"not-read",
         {"{p0}: not read: {n0|byte|bytes}, longer than any record ({n1})",
          "{p0}: не прочитана: {n0|байт|байта|байт}, длиннее любой записи ({n1})"}},
        {"not-checked",
         {"{p0}: not checked: the {n0|second|seconds} for its file ran out",
          "{p0}: не проверена: {n0|секунда|секунды|секунд} на файл истекли"}},
        {"joined", {"{p0...}", "{p0...}"}},
        {"not-a-record", {"{p0}: not a record of {t*}: {p1}", "{p0}: не запись {t*}: {p1}"}},
        {"holds",
         {"{p0}, {t0}, started {t1}: holds: {p1}{p2...}",
          "{p0}, {t0}, начата {t1}: сходится: {p1}{p2...}"}},
        {"does-not-hold",
         {"{p0}, {t0}, started {t1}: DOES NOT HOLD: recorded {p1}, replayed {p2}{p3...}",
          "{p0}, {t0}, начата {t1}: НЕ СХОДИТСЯ: записано: {p1}; при повторе: {p2}{p3...}"}},
        {"other-version",
         {"; saved by version {t0}: the screens differ from this version's, the outcome "
          "follows from the input",
          "; сохранена версией {t0}: экраны не те, что у этой версии, исход следует из ввода"}},
        {"parted",
         {"; the replay parts from the record {p0}", "; повтор расходится с записью {p0}"}},
        {"practice", {"; practice", "; тренировка"}},
        {"resumed", {"; resumed after a break: {n0}", "; продолжена после перерыва: {n0}"}},
        {"recorded-by-version", {" (recorded by version {t0})", " (записана версией {t0})"}},
        // Where a record lies.
        {"file-of", {" (file of {t0})", " (файл учётной записи {t0})"}},
        {"accounts-differ",
         {" (ACCOUNTS DIFFER: made by {t0}, the file belongs to {t1})",
          " (УЧЁТНЫЕ ЗАПИСИ РАЗНЫЕ: сделана под {t0}, файл принадлежит {t1})"}},
        {"no-account",
         {" (NO ACCOUNT: the record names none, the file belongs to {t0})",
          " (НЕТ УЧЁТНОЙ ЗАПИСИ: запись её не называет, файл принадлежит {t0})"}},
        // Outcomes.
        {"outcome", {"{w0}, {n0|error|errors}", "{w0}, {n0|ошибка|ошибки|ошибок}"}},
        {"outcome-answers",
         {"{w0}, {n0|error|errors} in {n1|answer|answers}",
          "{w0}, {n0|ошибка|ошибки|ошибок} в {n1|ответе|ответах|ответах}"}},
        {"outcome-graded",
         {"{w0} {t1}, {n0|error|errors} in {n1|answer|answers}",
          "{w0} {t1}, {n0|ошибка|ошибки|ошибок} в {n1|ответе|ответах|ответах}"}},
        {"outcome-does-not-hold", {"does not hold", "не сходится"}},
        // Where a commandlab replay parts from its record.
        {"before-first-key", {"before the first key", "до первой клавиши"}},
        {"at-key", {"at key {n0} of {n1}", "на клавише {n0} из {n1}"}},
        {"draw-lacking",
         {"at random draw {n0}, which the record lacks",
          "на случайном числе {n0}, которого нет в записи"}},
        {"keys-more",
         {"after key {n0}: the record has {n1|key|keys} more",
          "после клавиши {n0}: в записи ещё {n1|клавиша|клавиши|клавиш}"}},
        {"screens-count",
         {"at the end: the record has {n0|screen|screens}, the replay {n1}",
          "в конце: в записи {n0|экран|экрана|экранов}, при повторе {n1}"}},
        {"draws-count",
         {"in the draws: the record has {n0}, the replay used {n1}",
          "в случайных числах: в записи {n0}, при повторе взято {n1}"}},
        {"fault", {"with a fault: {t0}", "со сбоем: {t0}"}},
        // Where an inputlab replay parts from its record.
        {"press", {"press of {t0}", "нажатие {t0}"}},
        {"box-ok", {"box answered OK", "ответ в окне OK"}},
        {"box-yes", {"box answered Yes", "ответ в окне Да"}},
        {"box-no", {"box answered No", "ответ в окне Нет"}},
        {"action-window",
         {"at action {n0} of {n1} ({p0}): the window afterwards differs",
          "на действии {n0} из {n1} ({p0}): окно после него другое"}},
        {"action-window-boxes",
         {"at action {n0} of {n1} ({p0}, with the boxes up to action {n2}): the window "
          "afterwards differs",
          "на действии {n0} из {n1} ({p0}, с окнами до действия {n2}): окно после него другое"}},
        {"action-not-reached",
         {"at action {n0} of {n1} ({p0}): the replay does not come to it",
          "на действии {n0} из {n1} ({p0}): повтор до него не доходит"}},
        {"action-goes-on",
         {"at action {n0} of {n1}: the replay goes on with a {p0}",
          "на действии {n0} из {n1}: повтор продолжает: {p0}"}},
        {"action-other",
         {"at action {n0} of {n1} ({p0}): the replay has a {p1}",
          "на действии {n0} из {n1} ({p0}): при повторе: {p1}"}},
        {"action-texts",
         {"at action {n0} of {n1} ({p0}): the texts in the boxes differ",
          "на действии {n0} из {n1} ({p0}): тексты в полях различаются"}},
        {"action-box",
         {"at action {n0} of {n1} ({p0}): the box shown differs",
          "на действии {n0} из {n1} ({p0}): показано другое окно"}},
        // Why a line is no record.
        {"json-syntax", {"{t0} at byte {n0}", "не JSON: ошибка на байте {n0}"}},
        {"json-member-twice", {"member named twice", "член объекта назван дважды"}},
        {"json-too-deep", {"nested too deep", "слишком глубокая вложенность"}},
        {"json-number-range", {"number out of range", "число вне допустимых"}},
        {"not-an-object", {"not an object", "не объект JSON"}},
        {"no-format", {"no record format", "нет формата записи"}},
        {"no-interruptions", {"no list of interruptions", "нет списка перерывов"}},
        {"no-mode", {"no mode \"exam\" or \"practice\"", "нет режима «exam» или «practice»"}},
        {"newer-format",
         {"saved in record format {n0}, newer than format {n1} that this version reads",
          "сохранена в формате записи {n0}, новее формата {n1}, который читает эта версия"}},
        {"no-text", {"no text \"{t0}\"", "нет текста «{t0}»"}},
        {"no-list", {"no list \"{t0}\"", "нет списка «{t0}»"}},
        {"no-count", {"no count \"{t0}\"", "нет числа «{t0}»"}},
        {"value-out-of-range",
         {"a value of \"{t0}\" out of range", "значение «{t0}» вне допустимых"}},
        {"written-by", {"written by {t0}", "записана тренажёром {t0}"}},
        {"no-error-count", {"no error count from 0 to {n0}", "нет числа ошибок от 0 до {n0}"}},
        {"draw-out-of-range", {"a draw out of range", "случайное число вне допустимых"}},
        {"action-unread", {"action {n0} is not one", "действие {n0} не прочитано"}},
        // The count at the end.
        {"summary",
         {"{n0|record|records}, {n1} hold{p0...}",
          "{n0|запись|записи|записей}, из них {n1} {n1:сходится|сходятся|сходятся}{p0...}"}},
        {"summary-other-version",
         {", {n0} of them saved by another version",
          ", {n0} {n0:сохранена|сохранены|сохранены} другой версией"}},
        {"summary-accounts",
         {"; {n0} in files of another account", "; {n0} в файлах другой учётной записи"}},
        {"summary-no-account", {"; {n0} naming no account", "; {n0} без учётной записи"}},
        {"summary-shared-names",
         {"; {n0|name|names} under several accounts",
          "; {n0|имя|имени|имён} под несколькими учётными записями"}},
        // What the check says of the files.
        {"file-heading", {"{t0} (file of {t1}):", "{t0} (файл учётной записи {t1}):"}},
        {"shared-name",
         {"NAME UNDER SEVERAL ACCOUNTS: {t0}: {t1}",
          "ИМЯ ПОД НЕСКОЛЬКИМИ УЧЁТНЫМИ ЗАПИСЯМИ: {t0}: {t1}"}},
        {"file-failed", {"{t0}: {t1}", "{t0}: {t1}"}},
        {"symbolic-link", {"{t0}: a symbolic link, skipped", "{t0}: символьная ссылка, пропущена"}},
        {"not-regular", {"{t0}: not a regular file, skipped", "{t0}: не обычный файл, пропущен"}},
        {"too-large",
         {"{t0}: {n0|byte|bytes}, far more than any results file holds ({n1}), skipped",
          "{t0}: {n0|байт|байта|байт}, намного больше любого файла результатов ({n1}), "
          "пропущен"}},
        {"out-of-time",
         {"{t0}: not read to the end: stopped after {n0|second|seconds}, at line {n1}",
          "{t0}: не дочитан: остановлен через {n0|секунду|секунды|секунд}, на строке {n1}"}},
        {"csv-link",
         {"{t0}: a symbolic link, the table is not saved there",
          "{t0}: символьная ссылка, таблица туда не сохранена"}},
        // Kinds of report lines, and how many of a kind there were.
        {"kind-holds", {"hold", "сходятся"}},
        {"kind-does-not-hold", {"do not hold", "не сходятся"}},
        {"kind-not-a-record", {"not records", "не записи"}},
        {"kind-not-read", {"not read", "не прочитаны"}},
        {"lines-of-kind",
         {"{n0|line|lines}: {p0}; the first {n1} shown",
          "{n0|строка|строки|строк}: {p0}; показаны первые {n1}"}},
    };
    return catalog;
}

// The ends of attempts, as the catalog words them.
std::string_view EndWord(std::string_view end, Language language) {
    static const std::map<std::string_view, Wording> ends = {
        {"verdict", {"verdict", "итог"}}, {"error-limit", {"error-limit", "предел ошибок"}},
        {"grade", {"grade", "оценка"}},   {"abandoned", {"abandoned", "прервана"}},
        {"fault", {"fault", "сбой"}},
    };
    // An empty view tells the caller that the end is not in the table, so it can show the text as
    // it stands; no listed word is empty.
    const auto found = ends.find(end);
    if (found == ends.end()) {
        return {};
    }
    return language == Language::Russian ? found->second.russian : found->second.english;
}

std::string Number(long long number, Language language) {
    std::string digits = std::to_string(number);
    // Russian sets thousands apart from 10 000 on: «300 000 строк».
    if (language == Language::Russian && (number >= 10000 || number <= -10000)) {
        // Skips the minus sign, so that no gap opens right after it: without this -123456 would
        // get one between the sign and the 1.
        const std::size_t first = number < 0 ? 1 : 0;
        // Works from the end towards the front, so an insertion never shifts the places still to
        // come: 1234567 becomes "1234 567", then "1 234 567". The loop stops when three digits or
        // fewer are left in front.
        for (std::size_t at = digits.size(); at > first + 3; at -= 3) {
            digits.insert(at - 3, " ");
        }
    }
    return digits;
}

// Which of a noun's forms goes with `count`.
std::size_t FormOf(long long count, Language language) {
    // The sign plays no part in the choice: -1 takes the same form as 1.
    const long long n = count < 0 ? -count : count;
    if (language == Language::English) {
        // Zero takes the plural: "0 errors".
        return n == 1 ? 0 : 1;
    }
    // 11 to 14 take the third form whatever their last digit, also within larger numbers such as
    // 112; this must be tested before the last digit, or 11 would be treated like 1.
    if (n % 100 >= 11 && n % 100 <= 14) {
        return 2;
    }
    // By the last digit: 1, 21 and 101 give the first form, 2 to 4 and 22 the second, 0, 5 to 9
    // and 20 the third.
    return n % 10 == 1 ? 0 : n % 10 >= 2 && n % 10 <= 4 ? 1 : 2;
}

// Drops `which` leading forms and returns the text up to the next bar: "key|keys" with 1 gives
// "keys".
std::string_view Form(std::string_view forms, std::size_t which) {
    for (std::size_t i = 0; i < which; ++i) {
        const auto bar = forms.find('|');
        // With fewer forms than asked for, the last one serves.
        if (bar == std::string_view::npos) {
            break;
        }
        forms.remove_prefix(bar + 1);
    }
    return forms.substr(0, forms.find('|'));
}

std::size_t IndexOf(std::string_view digits) {
    // Stays 0 when there are no digits to read, as in "{t*}", where the index is not used.
    std::size_t index = 0;
    std::from_chars(digits.data(), digits.data() + digits.size(), index);
    return index;
}

// One placeholder (the text between braces) in words.
std::string Placeholder(std::string_view slot, const Message& message, Language language) {
    // Splits a slot into its kind, its index and what follows: "n1|key|keys" is kind n, index 1
    // and the rest "|key|keys", which with 3 as the second number gives "3 keys". An index beyond
    // the message's values does not fail: a number is then taken as 0, a text or a part as
    // nothing.
    if (slot.empty()) {
        return {};
    }
    const char kind = slot[0];
    slot.remove_prefix(1);
    const std::size_t digits =
        std::find_if(slot.begin(), slot.end(), [](char c) { return !std::isdigit(c); }) -
        slot.begin();
    const std::string_view rest = slot.substr(digits);
    const std::size_t index = IndexOf(slot.substr(0, digits));
    switch (kind) {
    case 'n': {
        const long long number = index < message.numbers.size() ? message.numbers[index] : 0;
        if (rest.empty()) {
            return Number(number, language);
        }
        // Skips the leading '|' or ':', which is not part of the first form but tells below
        // whether the number is written before the noun.
        const std::string form(Form(rest.substr(1), FormOf(number, language)));
        return rest[0] == ':' ? form : Number(number, language) + " " + form;
    }
    case 't': {
        if (rest == "*") {
            std::string all;
            for (const std::string& text : message.texts) {
                // The separator goes in front of each text but the first, so two texts "a" and "b"
                // read "a or b".
                all += (all.empty()                     ? ""
                        : language == Language::Russian ? " или "
                                                        : " or ") +
                       VisibleText(text);
            }
            return all;
        }
        return index < message.texts.size() ? VisibleText(message.texts[index]) : std::string();
    }
    case 'w': {
        const std::string text = index < message.texts.size() ? message.texts[index] : "";
        const std::string_view word = EndWord(text, language);
        // An end the table lacks comes from the record itself, so it is made visible like other
        // texts.
        return word.empty() ? VisibleText(text) : std::string(word);
    }
    case 'p': {
        std::string words;
        // Without the dots just one part is taken. With them "{p2...}" on four parts takes the
        // third and the fourth, and on two parts gives nothing, which is how optional additions
        // vanish from a line.
        const std::size_t last = rest == "..." ? message.parts.size() : index + 1;
        for (std::size_t i = index; i < last && i < message.parts.size(); ++i) {
            // Parts are joined without a separator; their own templates bring the leading "; " or
            // space, as "practice" and "file-of" do.
            words += Words(message.parts[i], language);
        }
        return words;
    }
    default:
        return {};
    }
}

} // namespace

// The lookup is passed in, so a caller can supply values other than the process's own. std::getenv
// fits as it is.
Language CheckLanguage(const std::function<const char*(const char*)>& environment) {
    // In order of precedence: the first variable that is set and not empty decides alone. LC_ALL=C
    // with LANG=ru_RU.UTF-8 therefore gives English.
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = environment(name);
        if (value == nullptr || *value == '\0') {
            continue;
        }
        std::string locale(value);
        // Lower case lets "UTF-8" and "utf8" spellings match below. The character goes in as
        // unsigned because std::tolower is undefined for negative values other than EOF.
        std::transform(locale.begin(), locale.end(), locale.begin(),
                       [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
        const bool utf8 =
            locale.find(".utf-8") != std::string::npos || locale.find(".utf8") != std::string::npos;
        // The Russian words are kept in UTF-8, so a Russian locale with another encoding, such as
        // ru_RU.KOI8-R, gets English.
        return locale.rfind("ru", 0) == 0 && utf8 ? Language::Russian : Language::English;
    }
    return Language::English;
}

std::string Words(const Message& message, Language language) {
    const auto entry = Catalog().find(message.code);
    if (entry == Catalog().end()) {
        // An uncatalogued code still yields something to read. It is made visible too, since it
        // goes straight to the output.
        return VisibleText(message.code);
    }
    const std::string_view pattern =
        language == Language::Russian ? entry->second.russian : entry->second.english;
    std::string words;
    for (std::size_t at = 0; at < pattern.size();) {
        const std::size_t open = pattern.find('{', at);
        const std::size_t close = open == std::string_view::npos ? open : pattern.find('}', open);
        // Covers two cases: no placeholder is left, or a brace is never closed. Either way the
        // rest of the template is copied as plain text, and the loop ends.
        if (close == std::string_view::npos) {
            words.append(pattern.substr(at));
            break;
        }
        words.append(pattern.substr(at, open - at));
        // The slot is passed without its braces: for "{n0}" at open 7 and close 10 it is the 2
        // characters from 8 on.
        words += Placeholder(pattern.substr(open + 1, close - open - 1), message, language);
        at = close + 1;
    }
    return words;
}

// Writes the English words whatever the environment's locale, so the output of this operator does
// not vary between machines.
std::ostream& operator<<(std::ostream& out, const Message& message) {
    return out << Words(message, Language::English);
}

} // namespace records
