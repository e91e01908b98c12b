#pragma once

#include "platform/vb/Variant.h"

class QDate;
class QDateTime;

namespace vb {

// Date serials as the run time keeps them: days since 1899-12-30, the time of day as
// the fraction; before that day the whole part counts back while the time still runs
// forward (-1.25 is 1899-12-29 06:00).
DateValue dateFromQDate(const QDate& d);
DateValue dateFromQDateTime(const QDateTime& dt);
QDate toQDate(DateValue v);          // the calendar day (time rounded to the second first)
QDateTime toQDateTime(DateValue v);  // rounded to the second, local time spec
bool hasTimePart(DateValue v);       // a time of day other than midnight, to the second

// CStr of a date: "yyyy/mm/dd", plus " h:nn:ss" when a time part exists; a serial
// whose day is 1899-12-30 shows only "h:nn:ss".
QString dateText(DateValue v);

// Format$ of a date with a date picture: yyyy, yy, m, mm, d, dd, h, hh, n, nn, s, ss
// (m/mm after an hour token is the minute), aaa/aaaa the Japanese weekday ("月",
// "月曜日"), ddd/dddd and mmm/mmmm the English names; "/" and ":" and quoted or
// "\"-escaped text as they stand.
QString FormatDate(DateValue v, const QString& picture);

// The run time's window for a year written with one or two digits: 0-29 are
// 2000-2029 and 30-99 are 1930-1999; any other year is returned as it is.
int WindowYear(int year);

// The run time's reading of a date text: "y/m/d" or "y-m-d" (one kind of
// separator, blanks around it allowed) with an optional " h:nn" or " h:nn:ss";
// a year of one or two digits goes through WindowYear. False when the text is
// no such date or names no real day or time.
bool DateFromText(const QString& text, QDateTime& out);

// DateSerial: months and days outside their range roll over (month 13 is January of
// the next year, day 0 the last day of the previous month); years 0-29 are 2000-2029
// and 30-99 are 1930-1999. A result outside 100-01-01..9999-12-31 raises 5.
DateValue DateSerial(int year, int month, int day);

}  // namespace vb
