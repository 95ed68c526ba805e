/*
 * Sorts check results into table rows and turns those rows into CSV text. Add is called once per
 * checked record and builds up a running row under the key of account, student, trainer and mode,
 * with the best rank and last start kept beside it for later comparisons. Rows and SharedNames
 * read that map without changing it, so they can be called at any point and show what has been
 * added so far. Time stamps become seconds since 1970, so that attempts and breaks with different
 * UTC offsets can be compared and subtracted.
 */
#include "records/ClassTable.h"

#include "records/NumberFields.h"
#include "records/VisibleText.h"

#include <algorithm>
#include <set>

namespace records {

namespace {

// Days from 1970-01-01 to the given date of the Gregorian calendar.
long long DaysFromCivil(long long year, unsigned month, unsigned day) {
    // The year is taken to begin in March, so that a leap day comes last and doesn't shift the
    // months after it. January and February thus belong to the year before: 1970-01-01 is counted
    // in 1969, with era 4, yearOfEra 369 and dayOfYear 306, and 584388 + 135080 - 719468 gives 0.
    year -= month <= 2 ? 1 : 0;
    // An era is 400 years, or 146097 days. Division truncates toward zero, so a negative year is
    // shifted by 399 first to round down: year -1 falls in era -1, which keeps yearOfEra within 0
    // to 399.
    const long long era = (year >= 0 ? year : year - 399) / 400;
    const auto yearOfEra = static_cast<unsigned>(year - era * 400);
    const unsigned dayOfYear = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
    const unsigned dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    return era * 146097 + static_cast<long long>(dayOfEra) - 719468;
}

// The time stamps' numbers are read as scanf's "%<width>d" reads them, without scanf (whose
// machinery the check page would otherwise carry): blanks skipped, then within `width`
// characters a sign and at least one digit.
bool ReadNumber(std::string_view text, std::size_t& at, std::size_t width, int& value) {
    while (at < text.size() && std::string_view(" \t\n\v\f\r").find(text[at]) != text.npos) {
        ++at;
    }
    // The width counts from after the blanks and includes the sign, so "+3" fills a width of 2.
    // The callers' widths of at most 4 also keep the magnitude far from overflowing an int.
    const std::size_t end = std::min(text.size(), at + width);
    const bool negative = at < end && text[at] == '-';
    if (at < end && (text[at] == '+' || negative)) {
        ++at;
    }
    const std::size_t digits = at;
    int magnitude = 0;
    for (; at < end && text[at] >= '0' && text[at] <= '9'; ++at) {
        magnitude = magnitude * 10 + (text[at] - '0');
    }
    value = negative ? -magnitude : magnitude;
    return at > digits;
}

// The character at `at` is `expected`, and is passed.
bool Pass(std::string_view text, std::size_t& at, char expected) {
    if (at >= text.size() || text[at] != expected) {
        return false;
    }
    ++at;
    return true;
}

// Quotes are doubled inside the field, and the apostrophe depends on the first character alone.
// The text =1+"a" becomes "'=1+""a""" with its outer quotes.
std::string CsvField(std::string_view text) {
    std::string field = "\"";
    if (!text.empty() &&
        std::string_view("=+-@\t\r").find(text.front()) != std::string_view::npos) {
        field += '\'';
    }
    for (const char c : text) {
        field += c;
        if (c == '"') {
            field += '"';
        }
    }
    return field + "\"";
}

} // namespace

void ClassTable::Add(const RecordCheck& check, const std::string& account) {
    if (!check.facts) {
        return;
    }
    const RecordFacts& facts = *check.facts;
    const AttemptHeader& header = facts.header;
    // The names are made visible before they form the key, so records whose texts look the same
    // after that share a row.
    const std::string who = VisibleText(header.learnerId.empty() ? account : header.learnerId);
    const std::string student = VisibleText(header.student);
    const std::string trainer = VisibleText(header.trainer);
    const std::string mode = header.Practice() ? kPracticeMode : kExamMode;
    Gathered& gathered = rows_[{who, student, trainer, mode}];
    ClassRow& row = gathered.row;
    row.account = who;
    row.student = student;
    row.trainer = trainer;
    row.mode = mode;
    ++row.attempts;
    // Errors, attempts and time are added up whether or not the record holds; the best outcome
    // alone requires that it does.
    row.errors += facts.errors;
    row.allHold = row.allHold && check.holds;
    // A higher rank is better. The comparison is strict, so among equal ranks the outcome read
    // first stays.
    if (check.holds && (!gathered.bestRank || facts.rank > *gathered.bestRank)) {
        gathered.bestRank = facts.rank;
        row.best = facts.outcome;
    }
    const auto started = TimeStampSeconds(facts.header.started);
    const auto ended = TimeStampSeconds(facts.header.ended);
    if (started && ended && *ended >= *started) {
        long long spent = *ended - *started;
        // A break is subtracted when both its stamps can be read and are in order; otherwise its
        // time stays in the total. An attempt from 10:00 to 11:00 with a break from 10:20 to 10:50
        // adds 3600 - 1800 = 1800 seconds. Breaks that add up to more than the attempt give 0, so
        // one record can't reduce the time of the others.
        for (const Interruption& i : header.interruptions) {
            const auto stopped = TimeStampSeconds(i.stopped);
            const auto resumed = TimeStampSeconds(i.resumed);
            if (stopped && resumed && *resumed >= *stopped) {
                spent -= *resumed - *stopped;
            }
        }
        row.seconds += std::max(spent, 0LL);
    }
    row.resumed += static_cast<int>(header.interruptions.size());
    // Of two attempts without a readable start, the one read later counts as the last.
    if (!started || !gathered.lastStarted || *started >= *gathered.lastStarted) {
        gathered.lastStarted = started;
        // A record that doesn't hold still takes the last place, so an older outcome isn't shown
        // as the latest one.
        row.last = check.holds ? facts.outcome : Message{"outcome-does-not-hold"};
    }
}

std::vector<ClassRow> ClassTable::Rows() const {
    const std::vector<SharedName> shared = SharedNames();
    std::vector<ClassRow> rows;
    rows.reserve(rows_.size());
    for (const auto& [key, gathered] : rows_) {
        ClassRow& row = rows.emplace_back(gathered.row);
        // The name alone is compared, so all rows of a shared name are flagged, whatever their
        // account, trainer or mode.
        row.sharedName = std::any_of(shared.begin(), shared.end(), [&row](const SharedName& name) {
            return name.student == row.student;
        });
    }
    return rows;
}

std::vector<SharedName> ClassTable::SharedNames() const {
    std::map<std::string, std::set<std::string>> accounts;
    for (const auto& [key, gathered] : rows_) {
        // The set counts an account once, however many rows it has for different trainers or
        // modes. A name with an exam row and a practice row under one account is therefore not
        // shared. The map and set also give the sorted order of the result.
        accounts[gathered.row.student].insert(gathered.row.account);
    }
    std::vector<SharedName> shared;
    for (const auto& [student, under] : accounts) {
        if (under.size() > 1) {
            shared.push_back({student, {under.begin(), under.end()}});
        }
    }
    return shared;
}

Message SharedNameMessage(const SharedName& name) {
    std::string accounts;
    for (const std::string& account : name.accounts) {
        // The separator depends on the text built so far, not on the account. This works even when
        // the first account is empty, because the dash has already been added: "" and "b" give "—,
        // b".
        accounts += (accounts.empty() ? "" : ", ") + (account.empty() ? "—" : account);
    }
    return {"shared-name", {}, {name.student, accounts}};
}

std::optional<long long> TimeStampSeconds(std::string_view stamp) {
    // "YYYY-MM-DDThh:mm:ss+hh:mm"
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0, offsetHours = 0,
        offsetMinutes = 0;
    std::size_t at = 0;
    // The chain stops at the first part that doesn't fit. Its last test makes sure there is a
    // character left to take as the sign of the offset.
    const bool read = ReadNumber(stamp, at, 4, year) && Pass(stamp, at, '-') &&
                      ReadNumber(stamp, at, 2, month) && Pass(stamp, at, '-') &&
                      ReadNumber(stamp, at, 2, day) && Pass(stamp, at, 'T') &&
                      ReadNumber(stamp, at, 2, hour) && Pass(stamp, at, ':') &&
                      ReadNumber(stamp, at, 2, minute) && Pass(stamp, at, ':') &&
                      ReadNumber(stamp, at, 2, second) && at < stamp.size();
    const char sign = read ? stamp[at++] : '\0';
    // Text after the offset is refused too. Second 60 is accepted for a leap second and counts as
    // the first second of the next minute.
    if (!read || !ReadNumber(stamp, at, 2, offsetHours) || !Pass(stamp, at, ':') ||
        !ReadNumber(stamp, at, 2, offsetMinutes) || at != stamp.size() ||
        (sign != '+' && sign != '-') || month < 1 || month > 12 || day < 1 || day > 31 ||
        hour > 23 || minute > 59 || second > 60 || offsetHours > 23 || offsetMinutes > 59) {
        return std::nullopt;
    }
    // The offset is what local time is ahead of UTC, so it is subtracted. For
    // 2025-03-14T09:26:53+03:00 that is 20161 days * 86400 + 34013 - 10800 = 1741933613.
    const long long offset = (sign == '-' ? -1 : 1) * (offsetHours * 3600LL + offsetMinutes * 60);
    return DaysFromCivil(year, static_cast<unsigned>(month), static_cast<unsigned>(day)) * 86400 +
           hour * 3600LL + minute * 60 + second - offset;
}

// Hours are not folded into days, so 90061 seconds give "25:01:01". Add keeps the seconds it sums
// from going below zero.
std::string Duration(long long seconds) {
    std::string text;
    AppendDecimal(text, seconds / 3600);
    text += ':';
    AppendDecimal(text, seconds / 60 % 60, 2);
    text += ':';
    AppendDecimal(text, seconds % 60, 2);
    return text;
}

std::string ClassCsv(const std::vector<ClassRow>& rows) {
    constexpr Language kCourse = Language::Russian;
    std::string csv = "\xEF\xBB\xBF";
    // The twelve headings must stay in the order in which the loop below writes the fields;
    // nothing checks that they match.
    csv += "Учётная запись,Студент,Тренажёр,Попыток,Лучший исход,Последний исход,Ошибок,Время,"
           "Продолжена после перерыва,Все записи сходятся,Имя под несколькими учётными "
           "записями,Режим\r\n";
    const auto yes = [](bool flag) { return flag ? "да" : "нет"; };
    for (const ClassRow& row : rows) {
        csv += CsvField(row.account) + "," + CsvField(row.student) + "," + CsvField(row.trainer) +
               "," + std::to_string(row.attempts) + "," +
               CsvField(row.best ? Words(*row.best, kCourse) : "") + "," +
               CsvField(Words(row.last, kCourse)) + "," + std::to_string(row.errors) + "," +
               CsvField(Duration(row.seconds)) + "," + std::to_string(row.resumed) + "," +
               yes(row.allHold) + "," + yes(row.sharedName) + "," +
               (row.mode == kPracticeMode ? "тренировка" : "экзамен") + "\r\n";
    }
    return csv;
}

} // namespace records
