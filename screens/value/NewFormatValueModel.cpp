/*
 * Holds the boxes and tables of these screens and sends each edit to the point of the routines'
 * chain where its effect begins. Starting too late would leave earlier results stale, while
 * starting earlier only repeats work. Loading and saving walk the list from newFormatNumbers(), so
 * a listed box with a column name is read and written without further code here.
 */
#include "screens/value/NewFormatValueModel.h"

#include "common/Rounding.h"
#include "db/TableRecord.h"
#include "platform/vb/VbRuntime.h"
#include "records/ClsTGroup.h"
#include "screens/value/NewFormatRoutines.h"

using namespace value;

NewFormatValueModel::NewFormatValueModel(ValueScreenKind kind) : IncomeValueModel(kind)
{
    for (const IncomeNumber& n : newFormatNumbers()) {
        BuildingField& f = numbers[n.index];
        // Price format and limits are the starting state; SetupSpreadCols replaces them for the
        // rate boxes once the options are known.
        f.format = QStringLiteral("#,##0");
        f.minValue = -ValueGrid::kPriceLimit;
        f.maxValue = ValueGrid::kPriceLimit;
    }
    for (int computed : {int(kStartBox), int(kSekisanMaeBox), int(kUtiwakeBox)})
        numbers[computed].showComputed();
    // The cost total after the occupancy depreciation is computed here.
    numbers[kSekisanBox].showComputed();
    ikkatu.showComputed();
    // Inside a constructor the call reaches this class's Clear, not one of a class derived from
    // it.
    Clear();
}

NewFormatRoutines* NewFormatValueModel::newFormatRoutines()
{
    return dynamic_cast<NewFormatRoutines*>(&routines());
}

void NewFormatValueModel::Clear()
{
    IncomeValueModel::Clear();
    utiwakeWarning = false;
}

bool NewFormatValueModel::CellChanged(int gridIndex, int col, int row)
{
    NewFormatRoutines* r = newFormatRoutines();
    if (!r)
        return false;
    if (gridIndex == kCost) {
        if (row >= 1 && row <= grid(kCost).rowCount())
            r->CalcSekisanKosei(*this);
        return false;
    }
    if (gridIndex == kHyoka) {
        if (row < 1 || row > grid(kHyoka).rowCount())
            return false;
        // A typed price survives the full run only where the option leaves the cell open;
        // CalcHyokaRow rewrites the locked ones.
        if (col == kNfUtiwake)
            r->SumTableTotals(*this);
        else
            r->CalcHyokaRow(*this, row, -1);
        return false;
    }
    return ValueScreenModel::CellChanged(gridIndex, col, row);
}

void NewFormatValueModel::NumberChanged(int index)
{
    NewFormatRoutines* r = newFormatRoutines();
    if (!r)
        return;
    switch (index) {
    // The occupancy depreciation changes the cost total, so the run starts at its head.
    case kSenyuBox: r->CalcSekisanKosei(*this); break;
    // A number typed as the start value does not last, since CalcChoseiKakaku sets that box again.
    case kStartBox:
    case kSekisanKajuBox:
    case kShuekiKajuBox:
    case kHyokaBox: r->CalcChoseiKakaku(*this); break;
    default: r->SumTableTotals(*this); break;
    }
}

bool NewFormatValueModel::TakeGroupSijo(const QString& answer)
{
    NewFormatRoutines* r = newFormatRoutines();
    if (answer.isEmpty() || !r)
        return false;
    // Only the part before the first comma counts: "0.95,1.1" gives 0.95. Text that is no number
    // gives 0, which the corrections skip.
    number(kSijoBox).setValue(vb::Val(answer.section(QLatin1Char(','), 0, 0)));
    r->SumTableTotals(*this);
    return true;
}

void NewFormatValueModel::cmdBun(dao::Database& db, int index)
{
    NewFormatRoutines* r = newFormatRoutines();
    if (!r)
        return;
    if (index == 0)
        texts[20] = r->MakeHoseiRituBun(*this, db);
    else if (index == 2)
        texts[4] = r->MakeChoseiRiyuBun(*this);
}

void NewFormatValueModel::SaveBukkenData(dao::Database& db) const
{
    const ValueGrid& t = grid(kHyoka);
    // The factors' columns stay hidden: they give back what they carry.
    const int senyu = t.hidden(8) ? 12 : 8;
    WriteRows(db, t,
              {{"F_KYOYU_BUNSI", 6}, {"F_KYOYU_BUNBO", 7}, {"F_QUELBO_RITU", 11}, {"F_SENYU_RITU", senyu},
               {"F_SENYU_GAKU", 13}, {"F_KOJO_RITU", 14}, {"F_KOJO_GAKU", 15}, {"F_SISAN_KAKAKU", kNfSisan},
               {"F_HYOKAGAKU", kNfUtiwake}});
}

void NewFormatValueModel::ReadGroupExtras(const ClsTGroup& g)
{
    IncomeValueModel::ReadGroupExtras(g);
    for (const IncomeNumber& n : newFormatNumbers())
        if (*n.column)
            numbers[n.index].setValue(CnvNumVal(g.COLDATA(QString::fromLatin1(n.column))));
}

void NewFormatValueModel::WriteGroupExtras(ClsTGroup& g) const
{
    // The base writes first, so a column written by both ends up with the value from this class.
    IncomeValueModel::WriteGroupExtras(g);
    // F_UTIWAKE_TOTAL is the breakdown total here, not the lump sum.
    for (const IncomeNumber& n : newFormatNumbers())
        if (*n.column)
            g.COLDATA(QString::fromLatin1(n.column), vb::Variant(number(n.index).number()));
}

// Takes one row number for both tables, which relies on their listing the properties in the same
// order.
void NewFormatValueModel::WriteBukkenExtras(TableRecord& rec, int row) const
{
    rec.COLDATA(QStringLiteral("F_CHOSEI_KAKAKU"), vb::Variant(grid(kHyoka).value(kNfChosei, row)));
    rec.COLDATA(QStringLiteral("F_SEKI_KAKAKU"), vb::Variant(grid(kCost).value(kNfCoSeki, row)));
    rec.COLDATA(QStringLiteral("F_KOSEIHI"), vb::Variant(grid(kHyoka).value(kNfShare, row)));
}
