#pragma once

#include "screens/value/HoseiBunMaker.h"
#include "screens/value/ValueLayout.h"

#include <QString>
#include <cstdint>
#include <functional>
#include <memory>

class ValueGrid;
class ValueScreenModel;
class clsOption;
namespace dao {
class Database;
}

// The routines that lay out, fill and recompute the tables of a cost-approach
// value screen: this set is the land-and-building family's (frmH21, frmH295,
// frmH217, by the model's columns); other screens derive their own. Loaders
// and sentence builders raise database errors; the computations never raise.
class ValueRoutines {
public:
    virtual ~ValueRoutines() = default;

    // The option-dependent columns shown or hidden, the rate columns' formats.
    virtual void SetupSpreadCols(ValueScreenModel& m);
    // The land and site-use right tables; the building table; the valuation
    // table; the two lot tables.
    virtual void LoadTotiRows(ValueScreenModel& m, dao::Database& db);
    virtual void LoadTateRows(ValueScreenModel& m, dao::Database& db);
    virtual void LoadHyokaRows(ValueScreenModel& m, dao::Database& db);
    virtual void LoadKakutiRows(ValueScreenModel& m, dao::Database& db);
    // One valuation row (flag 0 while loading, -1 after a change).
    virtual void CalcHyokaRow(ValueScreenModel& m, int row, int flag);
    // The tables' totals and the lump-sum value with its formula.
    virtual void CalcIkkatuKakaku(ValueScreenModel& m);
    // The correction breakdown of the lot in that row of the correction table ("" none).
    virtual QString MakeHoseiBun(ValueScreenModel& m, dao::Database& db, int row);
    // The correction-rate text of the valuation table.
    virtual QString MakeHoseiRituBun(ValueScreenModel& m, dao::Database& db);
    // How MakeHoseiBun composes on this screen (labels, parts, punctuation).
    virtual HoseiBunMaker::Style HoseiStyle(const ValueScreenModel& m) const;

    // Sums a column over the rows that hold data, with its formula text: " + "
    // and the text of every summed cell that is not empty.
    static double SumColumn(const ValueGrid& t, int col, QString& tag);
    // A lump sum rounded by the group's "一括価格" unless its setting is 1.
    static double RoundIkkatu(const ValueScreenModel& m, double sum);
    // HasuShori that never raises: an overflow leaves the value as it was.
    static double Rounded(double v, std::int32_t method, std::int16_t position);
    // A product or quotient a binary hair off a whole yen is that yen, so
    // that a truncating rounding does not cut it a whole unit lower; a real
    // fraction stays (the hair is a few units of the last place: a wider
    // margin would take the fraction of a large price for one).
    static double WithoutHair(double v);

protected:
    // A column's digits and bounds from an option item; shown or hidden (column 0: none).
    static void FormatFrom(ValueGrid& t, int col, const clsOption& o, const char* item);
    static void ShowColumn(ValueGrid& t, int col, bool shown);
    // The occupancy columns by the setting of "占有減価": 1 the rate before
    // the market corrections, 2 the amount, 3 `third` when the table has one,
    // else the rate after them, titled "占有減価(率)".
    static void SetupSenyuColumns(ValueGrid& t, const clsOption& o, int before, int after, int amount, int third = 0);
    // The other deductions by the setting of "その他の控除減価": 0 the rate,
    // 1 the amount, 2 neither, any other value as they are.
    static void SetupKojoColumns(ValueGrid& t, const clsOption& o, int rate, int amount);

public:
    // The columns of an applied-rate sentence and their labels; a column
    // below 1 or hidden gives no line.
    struct RateLines {
        int haigu = 0, senyuBefore = 0, sijo = 0, quelbo = 0, senyuAfter = 0, senyuGaku = 0, kojoRitu = 0, kojoGaku = 0;
    };
    struct RateLineLabels {
        const char* haigu = "";
        const char* senyuBefore = "";
        const char* sijo = "";
        const char* quelbo = "";
        const char* senyuAfter = "";
        const char* senyuGaku = "";
        const char* kojoRitu = "";
        const char* kojoGaku = "";
    };
    // One line per shown column of table `grid`, lettered from the kana after
    // `sign`: the rates or amounts by property, the market line with each
    // property's breakdown, the auction line's fixed sentence where its
    // setting asks for one; through ConvTouten when `touten`.
    static QString RateSentence(const ValueScreenModel& m, dao::Database& db, int grid, const RateLines& c,
                                const RateLineLabels& l, QString sign, bool touten);

    // The set of a screen; tests put their own in place (an empty factory
    // restores the screens' own sets).
    using Factory = std::function<std::unique_ptr<ValueRoutines>(ValueScreenKind)>;
    static std::unique_ptr<ValueRoutines> Create(ValueScreenKind kind);
    static void SetFactory(Factory factory);
};
