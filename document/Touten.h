#pragma once

#include <QString>
#include <cstdint>

namespace dao {
class Database;
}

// The punctuation option of the open report and the formula marks of the
// report heading.

// The process-wide punctuation flag: on from start-up until a report is
// loaded; the tree window then sets it from that report (IsTotenConv).
bool TotenConvOn();
void SetTotenConvOn(bool on);

// True when the report heading's F_TOTEN_CHK is 1, and when no heading could
// be read. Database errors reach the caller.
bool IsTotenConv(dao::Database& db, std::int32_t report);
// The text through ConvToutenText while the flag is on, else unchanged.
QString ConvTouten(const QString& text);
// Every "，" becomes "、" unless it is neither the first nor the last character
// and both its neighbours are digits (full-width digits count, as the run
// time's number test reads them). The length stays.
QString ConvToutenText(const QString& text);

// The mark between a formula and its result: F_TOGO_CHK 1 "≒", 2 "", other
// values (a missing heading too) "＝". Database errors reach the caller.
QString GetTogoMark(dao::Database& db, std::int32_t report);

// The condominium unit's differentials from its quick-input row: "階層別格差",
// "位置別格差" and "品等格差", each with its value in `numberFormat` and a blank,
// for values other than 0 and 1; when there is none and the correction rate is
// neither 0 nor 1, the rate followed by "補正". A failure shows the shared
// error box and gives the text built so far.
QString MakeKaniKakusaText(dao::Database& db, std::int32_t report, std::int32_t property,
                           const QString& numberFormat, double correctionRate);
