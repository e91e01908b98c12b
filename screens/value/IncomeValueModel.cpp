/*
 * Keeps the number boxes, weights and extra totals of the income screens in step with the tables
 * and the stored records. Loading puts the default rates in, lets the family's loaders run after
 * them and then recomputes through the routines object, which writes its results back into this
 * model. Typed cells and number boxes choose the recomputation by their index. On saving, the
 * extras are copied into a group record and property records that the caller passes in.
 */
#include "screens/value/IncomeValueModel.h"

#include "common/Rounding.h"
#include "db/TableRecord.h"
#include "records/ClsTGroup.h"
#include "screens/value/IncomeLayout.h"
#include "screens/value/IncomeRoutines.h"

using namespace value;

// The grid and the number boxes have to exist before Clear, which empties both. Called from a
// constructor, Clear is this class's version even while a derived model is being built.
IncomeValueModel::IncomeValueModel(ValueScreenKind kind) : ValueScreenModel(kind)
{
    addGrid(kIncomeSikiti);
    SetupNumbers(incomeNumbers(), {kSekisanKajuBox, kShuekiKajuBox}, kChoseiBox, {kSekisanCopyBox, kSekisanBox, kShuekiBox});
    Clear();
}

void IncomeValueModel::SetupNumbers(const std::vector<value::IncomeNumber>& boxes, std::initializer_list<int> weights,
                                    int computed, std::initializer_list<int> summed)
{
    numbers.clear();
    for (const IncomeNumber& n : boxes) {
        BuildingField& f = numbers[n.index];
        f.format = QStringLiteral("#,##0");
        f.minValue = -ValueGrid::kPriceLimit;
        f.maxValue = ValueGrid::kPriceLimit;
    }
    // Weights are plain numbers: later screens quote their texts ("2：1").
    for (int w : weights) {
        numbers[w].format = QStringLiteral("0.##");
        numbers[w].minValue = 0;
        numbers[w].maxValue = 9999.99;
    }
    numbers[computed].showComputed();
    for (int s : summed)
        numbers[s].showSummed();
}

IncomeRoutines* IncomeValueModel::incomeRoutines()
{
    return dynamic_cast<IncomeRoutines*>(&routines());
}

void IncomeValueModel::Clear()
{
    ValueScreenModel::Clear();
    // The income screens have no total of grid 1 but one of the site-use right table.
    totals.erase(kCost);
    // Indexing creates the entry when it is absent. It comes after the family's Clear and before
    // the loop, so the new total is locked like the others.
    totals[kIncomeSikiti].clear();
    totals[kIncomeSikiti].tag.clear();
    for (auto& [index, total] : totals)
        total.locked = true;
    grid(kIncomeSikiti).clearRows();
    // Cleared number boxes show 0.
    for (auto& [index, f] : numbers) {
        f.setValue(0);
        f.tag.clear();
    }
    shareWarning = false;
}

void IncomeValueModel::SetDefaultRates()
{
    const std::pair<int, std::initializer_list<int>> columns[] = {
        {kToti, {5, 7, 8, 9}},
        {kTate, {6, 7}},
        {kIncomeSikiti, {5}},
        {kHyoka, {6, 7, 8, 10, 11, 12, 14}},
    };
    for (const auto& [index, cols] : columns) {
        ValueGrid& t = grid(index);
        for (int r = 1; r <= t.rowCount(); ++r)
            for (int c : cols)
                t.setValue(c, r, 1);
    }
}

void IncomeValueModel::LoadRecords(dao::Database& db)
{
    SetDefaultRates();
    ValueScreenModel::LoadRecords(db);
}

void IncomeValueModel::LoadComputations()
{
    if (IncomeRoutines* r = incomeRoutines())
        r->RecalcAll(*this);
    else
        ValueScreenModel::LoadComputations();
}

// In the cost-price table only the share column on a row from 1 to rowCount recomputes; any other
// cell there changes nothing, and the answer is false either way.
bool IncomeValueModel::CellChanged(int gridIndex, int col, int row)
{
    if (gridIndex == kCost) {
        if (col == kCoShare && row >= 1 && row <= grid(kCost).rowCount())
            LoadComputations();
        return false;
    }
    return ValueScreenModel::CellChanged(gridIndex, col, row);
}

void IncomeValueModel::NumberChanged(int index)
{
    IncomeRoutines* r = incomeRoutines();
    if (!r)
        return;
    if (index == kSekisanKajuBox || index == kShuekiKajuBox) {
        r->CalcChoseiKakaku(*this);
    } else if (index == kHyokaBox) {
        r->CalcAllRows(*this, -1);
    } else {
        r->CalcIkkatuKakaku(*this);
    }
}

void IncomeValueModel::ReadGroupExtras(const ClsTGroup& g)
{
    // A box with an empty column name has no place in the group record: it is passed over here and
    // again in WriteGroupExtras.
    for (const IncomeNumber& n : incomeNumbers())
        if (*n.column)
            numbers[n.index].setValue(CnvNumVal(g.COLDATA(QString::fromLatin1(n.column))));
    // Has to follow the loop, since the copy takes the cost total just read.
    numbers[kSekisanCopyBox].setValue(numbers[kSekisanBox].number());
}

void IncomeValueModel::WriteGroupExtras(ClsTGroup& g) const
{
    for (const IncomeNumber& n : incomeNumbers())
        if (*n.column)
            g.COLDATA(QString::fromLatin1(n.column), vb::Variant(number(n.index).number()));
}

void IncomeValueModel::WriteBukkenExtras(TableRecord& rec, int row) const
{
    const ValueGrid& t = grid(kHyoka);
    const std::pair<const char*, int> columns[] = {
        {"F_CHOSEI_KAKAKU", kIhChosei}, {"F_HIKIUKESAIMU", kIhHikiuke}, {"F_KOSEIHI", kIhShare}};
    // The record's present value goes to savedValue together with the cell, so it has to be read
    // before the column is overwritten.
    for (const auto& [name, col] : columns)
        rec.COLDATA(name, vb::Variant(t.savedValue(col, row, CnvNumVal(rec.COLDATA(name)))));
}
