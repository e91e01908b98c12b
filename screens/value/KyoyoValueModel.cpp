/*
 * Keeps the figures of a machinery value screen consistent from loading through editing to saving.
 * Rows are loaded table by table and then computed, and later edits come in through CellChanged or
 * the two market-breakdown methods. These paths end in afterRowChange, which refreshes the
 * combined table and then the totals. The calculations themselves lie in the routine set and in
 * KyoyoMachinery, while this class decides their order and holds the results. Saving copies the
 * held figures into the records without computing them again.
 */
#include "screens/value/KyoyoValueModel.h"
#include "common/Rounding.h"

#include "common/TextHelpers.h"
#include "document/BukkenRecord.h"
#include "document/KakusaTexts.h"
#include "document/TreeQueries.h"
#include "document/Touten.h"
#include "platform/dao/Database.h"
#include "platform/dao/Recordset.h"
#include "platform/vb/VbRuntime.h"
#include "records/ClsTGroup.h"
#include "records/ClsTKyoyo.h"
#include "screens/value/KyoyoLayout.h"
#include "screens/value/KyoyoMachinery.h"
#include "screens/value/KyoyoRoutines.h"

#include <utility>

using namespace value;

// The machinery grids are added before Clear runs. Called from a constructor, Clear resolves to
// this class's own version, even if a further class derives from it.
KyoyoValueModel::KyoyoValueModel(ValueScreenKind kind) : ValueScreenModel(kind)
{
    for (int g : kKyoyoGrids)
        addGrid(g);
    KyoyoMachinery::PrepareSums(*this, kyoyoIkkatu);
    Clear();
}

// Gives null for such a set, so callers test the pointer and leave the machinery step out.
KyoyoRoutines* KyoyoValueModel::kyoyoRoutines()
{
    // A set put in place by a test may know nothing of the machinery.
    return dynamic_cast<KyoyoRoutines*>(&routines());
}

void KyoyoValueModel::Clear()
{
    ValueScreenModel::Clear();
    KyoyoMachinery::ClearSums(*this, kyoyoIkkatu);
}

// --- loading -------------------------------------------------------------------------

void KyoyoValueModel::LoadRecords(dao::Database& db)
{
    step();
    LoadGroupData(db);
    ValueRoutines& r = routines();
    step();
    r.LoadTotiRows(*this, db);
    step();
    r.LoadTateRows(*this, db);
    KyoyoRoutines* k = kyoyoRoutines();
    if (k)
        k->LoadKyoyoRows(*this, db);
    r.LoadHyokaRows(*this, db);
    if (k)
        k->LoadKyoyoHyokaRows(*this, db);
    // Comes after both valuation tables, since the combined rows take their prices from them.
    LoadIkkatuRows(db);
    r.LoadKakutiRows(*this, db);
}

void KyoyoValueModel::LoadComputations()
{
    // Flag 0 means loading, as against -1 after a change. KyoyoRoutines holds its sums back during
    // each row, so a single afterRowChange after both loops brings the combined table and the
    // totals up to date.
    for (int r = 1; r <= grid(kHyoka).rowCount(); ++r)
        routines().CalcHyokaRow(*this, r, 0);
    if (KyoyoRoutines* k = kyoyoRoutines())
        for (int r = 1; r <= grid(kKyoyoHyoka).rowCount(); ++r)
            k->CalcKyoyoHyokaRow(*this, r, 0);
    afterRowChange();
}

const std::vector<GroupText>& KyoyoValueModel::GroupTexts() const
{
    return kyoyoGroupTexts();
}

void KyoyoValueModel::ReadGroupExtras(const ClsTGroup& g)
{
    // The same two column names are used in WriteGroupExtras; a change to one side must be made on
    // the other.
    totals[kKyoyoTotal].setValue(g.COLDATA("F_KYOYO_KEI").toDouble());
    kyoyoIkkatu.setValue(g.COLDATA("F_KYOYO_IKKATU_KAKAKU").toDouble());
}

void KyoyoValueModel::LoadIkkatuRows(dao::Database& db)
{
    KyoyoMachinery::LoadIkkatuRows(*this, db, kyoyoPages(kind()));
}

// --- computing --------------------------------------------------------------------------

void KyoyoValueModel::CalcIkkatuRows()
{
    KyoyoMachinery::CalcIkkatuRows(*this, kyoyoPages(kind()));
}

void KyoyoValueModel::afterRowChange()
{
    // The lump sum is the combined table's, so the table goes first.
    CalcIkkatuRows();
    routines().CalcIkkatuKakaku(*this);
}

bool KyoyoValueModel::CellChanged(int gridIndex, int col, int row)
{
    if (gridIndex == kHyoka) {
        // Rows count from 1, so with three rows a change reported for row 0 or 4 ends here and
        // nothing is recomputed.
        if (row < 1 || row > grid(kHyoka).rowCount())
            return false;
        // A value typed into the result column itself must stand; recomputing the row would
        // replace it. The combined table and the totals still have to follow it.
        if (col != hyoka().hyoka)
            routines().CalcHyokaRow(*this, row, -1);
        afterRowChange();
        return false;
    }
    if (gridIndex == kKyoyoHyoka) {
        if (row < 1 || row > grid(kKyoyoHyoka).rowCount())
            return false;
        // The same rule as above: a typed appraised value is kept, and just the sums are renewed.
        if (col != kKhHyoka)
            if (KyoyoRoutines* k = kyoyoRoutines())
                k->CalcKyoyoHyokaRow(*this, row, -1);
        afterRowChange();
        return false;
    }
    return ValueScreenModel::CellChanged(gridIndex, col, row);
}

bool KyoyoValueModel::TakeSijoUtiwake(int row, const QString& answer)
{
    // When the base class does not take the answer, no row has changed and the sums are left as
    // they are.
    if (!ValueScreenModel::TakeSijoUtiwake(row, answer))
        return false;
    afterRowChange();
    return true;
}

bool KyoyoValueModel::TakeKyoyoSijoUtiwake(int row, const QString& answer)
{
    ValueGrid& t = grid(kKyoyoHyoka);
    if (answer.isEmpty() || row < 1 || row > t.rowCount())
        return false;
    // Just the part before the first comma goes into the cell: the answer "0.8,0.9" stores 0.8.
    t.setValue(kKhSijo, row, vb::Val(answer.section(QLatin1Char(','), 0, 0)));
    if (KyoyoRoutines* k = kyoyoRoutines())
        k->CalcKyoyoHyokaRow(*this, row, -1);
    afterRowChange();
    return true;
}

// --- saving -----------------------------------------------------------------------------

void KyoyoValueModel::WriteGroupExtras(ClsTGroup& g) const
{
    // The method is const, so the total is looked up with find; operator[] could add an entry. A
    // total that was never set is written as 0.
    const auto total = totals.find(kKyoyoTotal);
    g.COLDATA("F_KYOYO_KEI", vb::Variant(total == totals.end() ? 0.0 : total->second.number()));
    g.COLDATA("F_KYOYO_IKKATU_KAKAKU", vb::Variant(kyoyoIkkatu.number()));
}

void KyoyoValueModel::WriteBukkenExtras(TableRecord& rec, int row) const
{
    KyoyoMachinery::WriteBukkenMachinery(*this, rec, row, kyoyoPages(kind()));
}

void KyoyoValueModel::SaveKyoyoData(dao::Database& db) const
{
    KyoyoMachinery::SaveKyoyoData(*this, db, kyoyoPages(kind()));
}

// --- texts -----------------------------------------------------------------------------

void KyoyoValueModel::cmdBun(dao::Database& db, int index)
{
    // Each button fills one group text: 0 fills text 20, 1 text 1, 2 text 4 and 3 text 25. Button
    // 3 does nothing unless the screen is H298, and other indexes are ignored.
    switch (index) {
    case 0: texts[20] = routines().MakeHoseiRituBun(*this, db); break;
    case 1: texts[1] = MakeKyoyoGenkaBun(db); break;
    case 2:
        if (KyoyoRoutines* k = kyoyoRoutines())
            texts[4] = k->MakeKyoyoHoseiRituBun(*this, db);
        break;
    case 3:
        if (kind() == ValueScreenKind::H298)
            texts[25] = MakeRiyokenRituBun();
        break;
    default: break;
    }
}

QString KyoyoValueModel::RowPrefix(int gridIndex, int row) const
{
    // Column 3 and a blank form the prefix, so an item with "5" there gives "5 ".
    if (gridIndex == kKyoyo || gridIndex == kKyoyoHyoka)
        return grid(gridIndex).text(3, row) + QLatin1Char(' ');
    return ValueScreenModel::RowPrefix(gridIndex, row);
}

QString KyoyoValueModel::MakeKyoyoGenkaBun(dao::Database& db) const
{
    return KyoyoMachinery::MakeKyoyoGenkaBun(*this, db, kyoyoPages(kind()));
}
