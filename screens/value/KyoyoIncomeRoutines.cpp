/*
 * Joins the income approach's table routines to the shared machinery code. The overrides for
 * columns, rows and sums run the base routine first and then KyoyoMachinery with the H221 page
 * description. Every row calculation ends in CalcIkkatuKakaku, which rebuilds the lump-sum rows
 * before it adds them up.
 */
#include "screens/value/KyoyoIncomeRoutines.h"

#include "screens/value/KyoyoIncomeModel.h"
#include "screens/value/KyoyoLayout.h"
#include "screens/value/KyoyoMachinery.h"

using namespace value;

namespace {

// The page description does not depend on the model passed to the routines; it is the H221 one for
// all calls here.
const KyoyoPages& incomePages()
{
    return kyoyoPages(ValueScreenKind::H221);
}

}  // namespace

void KyoyoIncomeRoutines::SetupSpreadCols(ValueScreenModel& m)
{
    IncomeRoutines::SetupSpreadCols(m);
    KyoyoMachinery::SetupColumns(m, incomePages());
}

void KyoyoIncomeRoutines::LoadHyokaRows(ValueScreenModel& m, dao::Database& db)
{
    // The breakdown prices are put into rows that the base routine has loaded, so this order must
    // stay.
    IncomeRoutines::LoadHyokaRows(m, db);
    KyoyoMachinery::LoadUtiwake(m, db, incomePages());
}

void KyoyoIncomeRoutines::LoadKyoyoRows(ValueScreenModel& m, dao::Database& db)
{
    KyoyoMachinery::LoadKyoyoRows(m, db, incomePages());
}

void KyoyoIncomeRoutines::LoadKyoyoHyokaRows(ValueScreenModel& m, dao::Database& db)
{
    KyoyoMachinery::LoadKyoyoHyokaRows(m, db, incomePages());
}

void KyoyoIncomeRoutines::RecalcAll(ValueScreenModel& m)
{
    // The reconciliation knows nothing of the machinery.
    IncomeRoutines::RecalcAll(m);
    // The rows are computed through KyoyoMachinery and not through this class's own
    // CalcKyoyoHyokaRow, which would run the sums after each row. For 20 items the closing call
    // sums once instead of 20 times.
    for (int r = 1; r <= m.grid(kKyoyoHyoka).rowCount(); ++r)
        KyoyoMachinery::CalcKyoyoHyokaRow(m, r, incomePages());
    CalcIkkatuKakaku(m);
}

void KyoyoIncomeRoutines::CalcKyoyoHyokaRow(ValueScreenModel& m, int row)
{
    KyoyoMachinery::CalcKyoyoHyokaRow(m, row, incomePages());
    CalcIkkatuKakaku(m);
}

// The base totals are computed for whatever model is passed. The machinery part needs
// KyoyoIncomeModel, which holds the second lump sum, and is left out for another model. The
// lump-sum rows are brought up to date before SumKyoyo adds them.
void KyoyoIncomeRoutines::CalcIkkatuKakaku(ValueScreenModel& m)
{
    IncomeRoutines::CalcIkkatuKakaku(m);
    auto* k = dynamic_cast<KyoyoIncomeModel*>(&m);
    if (!k)
        return;
    KyoyoMachinery::CalcIkkatuRows(m, incomePages());
    KyoyoMachinery::SumKyoyo(m, incomePages(), m.totals[kKyoyoTotal], k->kyoyoIkkatu);
}

const char* KyoyoIncomeRoutines::RateLabel(int col, const char* label) const
{
    // Columns 11 and 14 take wordings of their own; the label of any other column is handed back
    // as given. The full-width blanks keep the colons aligned.
    if (col == 11)
        return "　競売市場修正率　　：";
    if (col == 14)
        return "　その他の控除減価率：";
    return label;
}

QString KyoyoIncomeRoutines::MakeKyoyoHoseiRituBun(ValueScreenModel& m, dao::Database& db)
{
    return KyoyoMachinery::MakeKyoyoHoseiRituBun(m, db, incomePages());
}
