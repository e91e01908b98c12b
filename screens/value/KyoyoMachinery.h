#pragma once

#include "screens/value/KyoyoLayout.h"

#include <QString>

class ValueScreenModel;
struct BuildingField;
class TableRecord;
namespace dao {
class Database;
}

// The machinery pages shared by the value screens of groups holding
// shared-use property (frmH211, frmH298, frmH221): the set-up, loading and
// rows of the machinery table and the machinery breakdown table, the
// lump-sum table of each property's breakdown price and its items, the
// items' saving and the sentences. Each screen passes its KyoyoPages; the
// model is any value-screen model holding those grids. Loaders and sentence
// builders raise database errors; the computations never raise.
class KyoyoMachinery {
public:
    // The machinery columns shown or hidden and their rate formats.
    static void SetupColumns(ValueScreenModel& m, const value::KyoyoPages& p);
    // The group's valued items (kind 14) in tree order, each item's own
    // option set read for its appraised value.
    static void LoadKyoyoRows(ValueScreenModel& m, dao::Database& db, const value::KyoyoPages& p);
    static void LoadKyoyoHyokaRows(ValueScreenModel& m, dao::Database& db, const value::KyoyoPages& p);
    // One machinery breakdown row: the trial price and, by the item's
    // option "評価額", the computed or the typed appraised value.
    static void CalcKyoyoHyokaRow(ValueScreenModel& m, int row, const value::KyoyoPages& p);
    // The valuation table's breakdown price column: each property's
    // breakdown price as the print run reads it (UnitMachinery::Of); a typed
    // value stored before the group had machinery (no breakdown price)
    // counts less the machinery stored beside it.
    static void LoadUtiwake(ValueScreenModel& m, dao::Database& db, const value::KyoyoPages& p);
    // The breakdown price, the machinery sums and the appraised value of a
    // valuation row into its property's record (a unit's lacks the first three).
    static void WriteBukkenMachinery(const ValueScreenModel& m, TableRecord& rec, int row, const value::KyoyoPages& p);
    // The lump-sum table's rows: the valuation table's selection.
    static void LoadIkkatuRows(ValueScreenModel& m, dao::Database& db, const value::KyoyoPages& p);
    // Columns 4 to 7 of the lump-sum table: an item counts in the row of
    // its parent property only.
    static void CalcIkkatuRows(ValueScreenModel& m, const value::KyoyoPages& p);
    // The machinery total and both lump sums locked (sums of their tables,
    // never typed); cleared.
    static void PrepareSums(ValueScreenModel& m, BuildingField& kyoyoIkkatu);
    static void ClearSums(ValueScreenModel& m, BuildingField& kyoyoIkkatu);
    // The two lump sums and the machinery total, each with its formula text.
    static void SumKyoyo(ValueScreenModel& m, const value::KyoyoPages& p, BuildingField& total,
                         BuildingField& kyoyoIkkatu);
    // Each breakdown row into its item's T_KYOYO row (an item without one is skipped).
    static void SaveKyoyoData(const ValueScreenModel& m, dao::Database& db, const value::KyoyoPages& p);

    // The correction-rate sentence of a table whose columns are `c`, the
    // first line signed after `sign`; the market line adds each row's
    // breakdown of kind 5.
    struct RateColumns {
        int senyuBefore, sijo, quelbo, senyuAfter, senyuGaku, kojoRitu, kojoGaku;
    };
    static QString RateSentence(const ValueScreenModel& m, dao::Database& db, int grid, const RateColumns& c,
                                const value::KyoyoRateLabels& l, const QString& sign, bool touten);
    // The machinery breakdown table's sentence (first sign イ).
    static QString MakeKyoyoHoseiRituBun(const ValueScreenModel& m, dao::Database& db, const value::KyoyoPages& p);
    // The valuation table's sentence of the cost screens (no share step: first sign ウ).
    static QString MakeHoseiRituBun(const ValueScreenModel& m, dao::Database& db, const value::KyoyoPages& p);
    // The present-value sentence of the machinery table.
    static QString MakeKyoyoGenkaBun(const ValueScreenModel& m, dao::Database& db, const value::KyoyoPages& p);
};
