#include "records/ClassTable.h"

#include "records/VisibleText.h"

#include <algorithm>
#include <cstdio>

namespace records {

namespace {

// Days from 1970-01-01 to the given date of the Gregorian calendar.
long long DaysFromCivil(long long year, unsigned month, unsigned day) {
    year -= month <= 2 ? 1 : 0;
    const long long era = (year >= 0 ? year : year - 399) / 400;
    const auto yearOfEra = static_cast<unsigned>(year - era * 400);
    const unsigned dayOfYear = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
    const unsigned dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    return era * 146097 + static_cast<long long>(dayOfEra) - 719468;
}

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

void ClassTable::Add(const RecordCheck& check) {
    if (!check.facts) {
        return;
    }
    const RecordFacts& facts = *check.facts;
    const AttemptHeader& header = facts.header;
    const std::string student =
        VisibleText(header.learnerId.empty() ? header.student : header.learnerId);
    const std::string trainer = VisibleText(facts.header.trainer);
    Gathered& gathered = rows_[{student, trainer}];
    ClassRow& row = gathered.row;
    row.student = student;
    row.trainer = trainer;
    ++row.attempts;
    row.errors += facts.errors;
    row.allHold = row.allHold && check.holds;
    const std::string outcome = VisibleText(facts.outcome);
    if (check.holds && (!gathered.bestRank || facts.rank > *gathered.bestRank)) {
        gathered.bestRank = facts.rank;
        row.best = outcome;
    }
    const auto started = TimeStampSeconds(facts.header.started);
    const auto ended = TimeStampSeconds(facts.header.ended);
    if (started && ended && *ended >= *started) {
        long long spent = *ended - *started;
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
        row.last = outcome;
    }
}

std::vector<ClassRow> ClassTable::Rows() const {
    std::vector<ClassRow> rows;
    rows.reserve(rows_.size());
    for (const auto& [key, gathered] : rows_) {
        rows.push_back(gathered.row);
    }
    return rows;
}

std::optional<long long> TimeStampSeconds(std::string_view stamp) {
    int year, month, day, hour, minute, second, offsetHours, offsetMinutes;
    char sign;
    int used = 0;
    const std::string text(stamp);
    if (std::sscanf(text.c_str(), "%4d-%2d-%2dT%2d:%2d:%2d%c%2d:%2d%n", &year, &month, &day, &hour,
                    &minute, &second, &sign, &offsetHours, &offsetMinutes, &used) != 9 ||
        static_cast<std::size_t>(used) != text.size() || (sign != '+' && sign != '-') ||
        month < 1 || month > 12 || day < 1 || day > 31 || hour > 23 || minute > 59 || second > 60 ||
        offsetHours > 23 || offsetMinutes > 59) {
        return std::nullopt;
    }
    const long long offset = (sign == '-' ? -1 : 1) * (offsetHours * 3600LL + offsetMinutes * 60);
    return DaysFromCivil(year, static_cast<unsigned>(month), static_cast<unsigned>(day)) * 86400 +
           hour * 3600LL + minute * 60 + second - offset;
}

std::string Duration(long long seconds) {
    char text[32];
    std::snprintf(text, sizeof text, "%lld:%02lld:%02lld", seconds / 3600, seconds / 60 % 60,
                  seconds % 60);
    return text;
}

std::string ClassCsv(const std::vector<ClassRow>& rows) {
    std::string csv = "\xEF\xBB\xBF";
    csv += "student,trainer,attempts,best outcome,last outcome,errors,time spent,"
           "продолжена после перерыва,all hold\r\n";
    for (const ClassRow& row : rows) {
        csv += CsvField(row.student) + "," + CsvField(row.trainer) + "," +
               std::to_string(row.attempts) + "," + CsvField(row.best) + "," + CsvField(row.last) +
               "," + std::to_string(row.errors) + "," + CsvField(Duration(row.seconds)) + "," +
               std::to_string(row.resumed) + "," + (row.allHold ? "yes" : "no") + "\r\n";
    }
    return csv;
}

} // namespace records
