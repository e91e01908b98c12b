#pragma once

#include <QString>
#include <cstdint>

namespace dao {
class Database;
}

// Era dates through the master database's era table T_WAREKI (F_COL1 the era
// name, F_COL2 the day before the era's first day as yyyymmdd), which the user
// may edit. Apart on purpose from ClsDate / EraDates, whose fixed table of
// eras never reads the master.

// The Western date "yyyy/mm/dd" of an era date (at least four digits of year,
// two of month and day, the parts as given, a calendar's or not); "" for an
// unopened database, an empty era name, a zero year, month or day, or an era
// the table lacks.
QString WarekiToDate(dao::Database& db, const QString& era, std::int64_t year, std::int64_t month,
                     std::int64_t day);

// The era date text (era, era year, "年", month, "月", day, "日") of a zero-padded
// "yyyy/mm/dd": the era is the latest row whose date, compared as a text with
// the day's yyyymmdd, is strictly earlier (an empty date is earlier than any). Without a match the era is "" and the era year
// the Western year. An empty text, or no database, gives the text itself, an
// empty era and zeros.
QString DateToWareki(dao::Database& db, const QString& date, QString& era, std::int32_t& eraYear,
                     std::int32_t& month, std::int32_t& day);

// Whole months from the first date to the second: a month counts once the
// second date's day of the month reaches the first's. A text that is no date
// raises error 13.
std::int32_t DiffMonths(const QString& first, const QString& second);

// The first day of the date's month when the day is at most 15 (14 in
// February), else of the next month; mode 1 always takes the next month. ""
// stays ""; a text that is no date raises error 13.
QString RoundDateToMonth(const QString& date, std::int32_t mode);
