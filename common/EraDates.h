#pragma once

#include <QDate>
#include <QString>
#include <QStringList>
#include <cstdint>

namespace vb {
class Variant;
}

// Date functions of the shared module: era formatting and reading, today's
// texts and stamps (all through Clock), and small date helpers. Western dates
// travel as "yyyymmdd" texts.

// The era names, oldest first (明治 ... 令和): the items of era combo boxes.
QStringList EraNameList();

// A date text ("yyyymmdd", "yyyy/mm/dd" or an era text) written by the format's
// tokens: ggg era name, g mark, eee/ee/e era year (元 for year 1: always with eee,
// with ee and e only when the format holds 年), yyyy Western year, mm/m month,
// dd/d day; other characters as they stand. Zero parts append nothing.
QString FormatWareki(const QString& date, const QString& format);
// An era text (令和6年1月5日, R6/1/5, 元 for year 1) as "yyyymmdd"; "" without a
// known era. More than three numbers raise vb::VbError 9.
QString WarekiTextToSeireki(const QString& text);

QString GetTodayGengo();    // era name of today (the default of era-name columns)
QString GetTodayEraYear();  // era year of today, without leading zero
QString GetTodayText();     // today as the short date text "yyyy/mm/dd"

// "元" when the number text reads as 1; else the number in format (or the text
// as it is when the format is empty).
QString FormatGannen(const QString& number, const QString& format);
// Prefix (trimmed) then year, month, day each in a two-character field with
// half-width blanks before 年, 月, 日 (year 1 is 元); a zero part is left out
// unless force is set. "" for an empty prefix with all parts 0.
QString FormatNenGappi(const QString& prefix, std::int16_t year, std::int16_t month,
                       std::int16_t day, bool force);

QString NowStamp();          // yyyy-mm-dd hh:nn
QString NowStampSlash();     // yyyy/mm/dd hh:nn
QString TodayShortText();    // yy/mm/dd
QString TodayShortStamp();   // yy/mm/dd hh:nn
QString NowText();           // date text, blank, time text
std::int32_t TodayNumber();  // yyyymmdd

QString SlashDate(const QString& yyyymmdd);      // yyyy/mm/dd; "" for ""
QString WeekdayKanji(const QString& yyyymmdd);   // 日 月 火 水 木 金 土; "" for no date
QString EnglishDate(const QString& yyyymmdd);    // NOV.,06,2024; "" for no date
// The year, month and day digits of a yymmdd or yyyymmdd date; false (parts
// untouched) for any other length.
bool SplitYMD(const QString& date, QString& y, QString& m, QString& d);
// yymmdd or yyyymmdd as year年month月day日; zero suppression drops leading zeros
// and widens the digits.
QString FormatYMDKanji(const QString& date, bool zeroSuppress);
// Whole months from one yyyymmdd to another, a day of 16 or later (15 or later
// in February) counting as the next month; 0 when either is not a date.
std::int32_t MonthsBetween(const QString& from, const QString& to);
bool IsLeapYear4(std::int32_t year);

// A text as the run time reads a date: y/m/d, y-m-d (a time may follow),
// y年m月d日 or an era text; an invalid QDate when it is not one.
QDate DateFromText(const QString& text);
// A date value, or a text that reads as a date; invalid otherwise.
QDate DateFromVariant(const vb::Variant& value);
