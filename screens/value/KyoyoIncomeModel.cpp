/*
 * Extends the income-approach model with shared-use machinery: three more grids, a machinery
 * total, a machinery lump sum and five group texts. Most overrides run the base model's step first
 * and then add the machinery's part through KyoyoMachinery or KyoyoIncomeRoutines. Cell changes
 * end in CalcIkkatuKakaku, which brings the lump-sum table and the sums up to date.
 */
#include "screens/value/KyoyoIncomeModel.h"

#include "platform/vb/VbRuntime.h"
#include "records/ClsTGroup.h"
#include "screens/value/KyoyoIncomeRoutines.h"
#include "screens/value/KyoyoLayout.h"
#include "screens/value/KyoyoMachinery.h"

#include <utility>

using namespace value;

KyoyoIncomeModel::KyoyoIncomeModel() : IncomeValueModel(ValueScreenKind::H221)
{
    // The three grids must exist before PrepareSums and Clear run, as both are given this model to
    // work on.
    for (int g : {0, int(kKyoyoHyoka), int(kIkkatu)})
        addGrid(g);
    KyoyoMachinery::PrepareSums(*this, kyoyoIkkatu);
    Clear();
}

// Gives null when the model's routines are of another class, so the callers test the result before
// using it.
KyoyoIncomeRoutines* KyoyoIncomeModel::kyoyoRoutines()
{
    return dynamic_cast<KyoyoIncomeRoutines*>(&routines());
}

void KyoyoIncomeModel::Clear()
{
    IncomeValueModel::Clear();
    KyoyoMachinery::ClearSums(*this, kyoyoIkkatu);
}

// The base rows come first, then the machinery items and their breakdown rows. The lump-sum rows
// come last, after the tables of real estate and machinery they bring together.
void KyoyoIncomeModel::LoadRecords(dao::Database& db)
{
    IncomeValueModel::LoadRecords(db);
    if (KyoyoIncomeRoutines* k = kyoyoRoutines()) {
        k->LoadKyoyoRows(*this, db);
        k->LoadKyoyoHyokaRows(*this, db);
    }
    KyoyoMachinery::LoadIkkatuRows(*this, db, kyoyoPages(kind()));
}

const std::vector<GroupText>& KyoyoIncomeModel::GroupTexts() const
{
    // Built once, by copying the base list and adding five entries. The number in each is the
    // text's index, which cmdBun also uses through genkaText and kyoyoRituText, so the two must
    // agree.
    static const std::vector<GroupText> texts = [] {
        std::vector<GroupText> t = incomeGroupTexts();
        t.push_back({9, "F_KYOYO_GAIYO_BUN", ""});
        t.push_back({4, "F_KYOYO_RIYU_BUN", ""});
        t.push_back({6, "F_KYOYO_GENKA_BUN", ""});
        t.push_back({11, "F_KYOYO_UTIWAKERIYU_BUN", ""});
        t.push_back({10, "F_KYOYO_UTIWAKE_BUN", ""});
        return t;
    }();
    return texts;
}

// A typed cell of the machinery breakdown is handled here in full and the base model does not see
// it; other grids go to the base first. A row outside the table changes nothing.
bool KyoyoIncomeModel::CellChanged(int gridIndex, int col, int row)
{
    KyoyoIncomeRoutines* k = kyoyoRoutines();
    if (gridIndex == kKyoyoHyoka) {
        if (!k || row < 1 || row > grid(kKyoyoHyoka).rowCount())
            return false;
        // A typed appraised value goes straight to the sums without running the row's computation,
        // which works the other way, from the rates to the value. Any other column recomputes the
        // row, and that ends in the sums too.
        if (col == kKhHyoka)
            k->CalcIkkatuKakaku(*this);
        else
            k->CalcKyoyoHyokaRow(*this, row);
        return false;
    }
    const bool result = IncomeValueModel::CellChanged(gridIndex, col, row);
    // A row of the valuation table ends with the lump-sum table and the sums.
    if (k && gridIndex == kHyoka)
        k->CalcIkkatuKakaku(*this);
    return result;
}

bool KyoyoIncomeModel::TakeKyoyoSijoUtiwake(int row, const QString& answer)
{
    ValueGrid& t = grid(kKyoyoHyoka);
    KyoyoIncomeRoutines* k = kyoyoRoutines();
    if (!k || answer.isEmpty() || row < 1 || row > t.rowCount())
        return false;
    // The part before the first comma is the rate: an answer of "0.8,x" puts 0.8 into the row.
    t.setValue(kKhSijo, row, vb::Val(answer.section(QLatin1Char(','), 0, 0)));
    k->CalcKyoyoHyokaRow(*this, row);
    return true;
}

void KyoyoIncomeModel::cmdBun(dao::Database& db, int index)
{
    const KyoyoPages& p = kyoyoPages(kind());
    // For this screen's pages, index 1 fills text 6 and index 2 fills text 10; index 0 and the
    // rest are left to the base model.
    switch (index) {
    case 1: texts[p.genkaText] = KyoyoMachinery::MakeKyoyoGenkaBun(*this, db, p); break;
    case 2: texts[p.kyoyoRituText] = KyoyoMachinery::MakeKyoyoHoseiRituBun(*this, db, p); break;
    default: IncomeValueModel::cmdBun(db, index); break;
    }
}

void KyoyoIncomeModel::ReadGroupExtras(const ClsTGroup& g)
{
    IncomeValueModel::ReadGroupExtras(g);
    totals[kKyoyoTotal].setValue(g.COLDATA("F_KYOYO_KEI").toDouble());
    kyoyoIkkatu.setValue(g.COLDATA("F_KYOYO_IKKATU_KAKAKU").toDouble());
}

void KyoyoIncomeModel::WriteGroupExtras(ClsTGroup& g) const
{
    IncomeValueModel::WriteGroupExtras(g);
    // The method is const, so the total is looked up with find, as operator[] could insert an
    // entry. A total that does not exist yet is stored as 0.
    const auto total = totals.find(kKyoyoTotal);
    g.COLDATA("F_KYOYO_KEI", vb::Variant(total == totals.end() ? 0.0 : total->second.number()));
    g.COLDATA("F_KYOYO_IKKATU_KAKAKU", vb::Variant(kyoyoIkkatu.number()));
}

void KyoyoIncomeModel::WriteBukkenExtras(TableRecord& rec, int row) const
{
    IncomeValueModel::WriteBukkenExtras(rec, row);
    KyoyoMachinery::WriteBukkenMachinery(*this, rec, row, kyoyoPages(kind()));
}

void KyoyoIncomeModel::SaveMoreRecords(dao::Database& db) const
{
    IncomeValueModel::SaveMoreRecords(db);
    KyoyoMachinery::SaveKyoyoData(*this, db, kyoyoPages(kind()));
}

// Column 3 holds the item number in both machinery tables, so item "5" gives the prefix "5 ".
QString KyoyoIncomeModel::RowPrefix(int gridIndex, int row) const
{
    // The machinery tables name their items by number alone.
    if (gridIndex == 0 || gridIndex == kKyoyoHyoka)
        return grid(gridIndex).text(3, row) + QLatin1Char(' ');
    return IncomeValueModel::RowPrefix(gridIndex, row);
}
