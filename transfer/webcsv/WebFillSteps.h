#pragma once

#include "platform/dao/Database.h"
#include "platform/vb/Variant.h"
#include "transfer/webcsv/clsWebFmt2013.h"

#include <QString>
#include <cstdint>
#include <initializer_list>
#include <vector>

class ClsTToti;

// The fill steps both web CSV lines share. Each reads one kind of record of a
// report through the export run's open report database and stores values by
// column key into the line's writer; a key the file's set lacks is ignored, and
// the order of the steps decides which of two sources wins. A missing row
// stores nothing. A failed read raises and ends the line: it is never taken
// for "no row". Nothing is written to the database.
//
// Report code: the report's F_LINK_CODE. Group code: F_CODE of the chosen group
// node, the F_GROUP_NO of its properties. Node code: a node's F_CODE, the
// F_BUKKEN_CODE of its detail rows.
namespace webcsv {

// The report heading: court and officer, appraiser, case number, evaluation
// date, the time stamps, "SYSTEM" and del_flg 0. Without a heading row the
// values of a cleared heading are stored.
void FillHeadingCols(clsWebFmt2013& w, dao::Database& db, std::int32_t report);
// The group's quick-input row: station, planning rules, utilities; the
// distance in metres ("km" exactly: times 1000). Keys "tochi_..." / "shiki_...".
void FillTochiKaniCols(clsWebFmt2013& w, dao::Database& db, std::int32_t report, std::int32_t group);
void FillShikiKaniCols(clsWebFmt2013& w, dao::Database& db, std::int32_t report, std::int32_t group);
// The road width of the group's first frontage row.
void FillTochiFukuinCol(clsWebFmt2013& w, dao::Database& db, std::int32_t report, std::int32_t group);
void FillShikiFukuinCol(clsWebFmt2013& w, dao::Database& db, std::int32_t report, std::int32_t group);
// Construction date (era as stored), elapsed years and total life of the
// node's first construction row.
void FillKentikuCols(clsWebFmt2013& w, dao::Database& db, std::int32_t report, std::int32_t node);
// The standard lot: kind mark, point number and price; with `tiiki` also the
// regional difference rate and its factor rows.
void FillKoujiCols(clsWebFmt2013& w, dao::Database& db, std::int32_t report, std::int32_t hyojun, bool tiiki);
// Regional factor rows 1 to 4 of the standard lot's first case column; a
// missing row or a zero rate leaves its pair of columns, without closing up.
void FillTiikiCols(clsWebFmt2013& w, dao::Database& db, std::int32_t report, std::int32_t hyojun);
// Individual factor rows 1 to 10 of the land's first case column, likewise.
void FillKoseiCols(clsWebFmt2013& w, dao::Database& db, std::int32_t report, std::int32_t land);
// The group's first income node with an income record: price, then by the
// income method the returns, rates and rents.
void FillShuekiCols(clsWebFmt2013& w, dao::Database& db, std::int32_t report, std::int32_t group, bool mansion);
// The income breakdown: rent by its kind, upkeep and repairs; in mansion.csv
// also the taxes.
void FillShuekiUtiCols(clsWebFmt2013& w, dao::Database& db, std::int32_t report, std::int32_t shueki, bool mansion);
// The rent roll's totals row (F_ROW 0): monthly rents and twelve times them.
void FillChinryoCols(clsWebFmt2013& w, dao::Database& db, std::int32_t report, std::int32_t shueki);
void FillChinryoNo2Cols(clsWebFmt2013& w, dao::Database& db, std::int32_t report, std::int32_t shueki);
// The first year's income: the cash-flow cell of column 2, row 10.
void FillFirstShuekiCol(clsWebFmt2013& w, dao::Database& db, std::int32_t report, std::int32_t shueki);

// --- what the steps of both lines read and store alike ----------------------

// A property node of the report as the line steps select it.
struct FillNode {
    std::int32_t code = 0;
    std::int32_t group = 0;
    std::int32_t totiType = 0;
};
// The report's nodes of the kinds, in tree order (F_ROW), from every group;
// with `withoutUnified` the unified lots (F_TOTI_TYPE 1) are left out; with a
// group code only that group's nodes.
std::vector<FillNode> SelectFillNodes(dao::Database& db, std::int32_t report, std::initializer_list<int> kinds,
                                      bool withoutUnified, std::int32_t group = 0);

// Reads the node's row by key (F_LINK_CODE, F_BUKKEN_CODE) into a cleared
// record; false, the record cleared, when there is none.
template <class Rec>
bool ReadNodeRow(Rec& rec, dao::Database& db, std::int32_t report, std::int32_t node)
{
    static const QString keys = QString::fromLatin1(Rec::name("F_LINK_CODE")) + QLatin1Char(',')
                                + QString::fromLatin1(Rec::name("F_BUKKEN_CODE"));
    rec.Clear();
    rec.COLDATA(Rec::col("F_LINK_CODE"), vb::Variant(report));
    rec.COLDATA(Rec::col("F_BUKKEN_CODE"), vb::Variant(node));
    if (rec.ReadOtherKey(db, keys))
        return true;
    rec.Clear();
    return false;
}

// A land row (T_TOTI) of the node, read through the index into a cleared
// record; false, the record cleared, when there is none.
bool ReadTotiRow(ClsTToti& rec, dao::Database& db, std::int32_t report, std::int32_t node);

// Seeks the row of the leading keys on the index "F_LINK_CODE" into a cleared
// record; false, the record cleared, when there is none.
template <class Rec>
bool SeekRow(Rec& rec, dao::Database& db, const std::vector<vb::Variant>& keys)
{
    rec.Clear();
    return rec.ReadLinkRow(db, keys);
}

// Adds the value, read as a number, to the column's current number.
void AddToCol(clsWebFmt2013& w, const char* key, const vb::Variant& value);
// True when the column still holds an empty text / the number 0.
bool ColIsEmpty(const clsWebFmt2013& w, const char* key);
bool ColIsZero(const clsWebFmt2013& w, const char* key);
// The present-value ratio of the adopted method F_SAIYO_GENKA_CHK: 1 the
// declining-balance ratio, 2 the other one, anything else the straight-line one.
double AdoptedGenkaRitu(const vb::Variant& saiyo, const vb::Variant& genka, const vb::Variant& tei,
                        const vb::Variant& sonota);

}  // namespace webcsv
