/*
 * Divides the table work of the two machinery screens three ways. Land, building and lot rows are
 * loaded by a second routine set of the matching family kind, the valuation table runs through the
 * base class, and the machinery pages go to KyoyoMachinery with the page data that kind_ selects.
 * The sums are held back while a valuation row is computed, so whoever computes rows must call
 * CalcIkkatuKakaku afterwards.
 */
#include "screens/value/KyoyoRoutines.h"

#include "screens/value/KyoyoLayout.h"
#include "screens/value/KyoyoMachinery.h"
#include "screens/value/KyoyoValueModel.h"

using namespace value;

// H298 borrows the loaders and totals of H295; any other kind gets those of H21.
KyoyoRoutines::KyoyoRoutines(ValueScreenKind kind)
    : kind_(kind),
      family_(ValueRoutines::Create(kind == ValueScreenKind::H298 ? ValueScreenKind::H295 : ValueScreenKind::H21))
{
}

KyoyoRoutines::~KyoyoRoutines() = default;

void KyoyoRoutines::SetupSpreadCols(ValueScreenModel& m)
{
    // The valuation table has no share columns, so the share step finds none.
    ValueRoutines::SetupSpreadCols(m);
    KyoyoMachinery::SetupColumns(m, kyoyoPages(kind_));
}

void KyoyoRoutines::LoadTotiRows(ValueScreenModel& m, dao::Database& db)
{
    family_->LoadTotiRows(m, db);
}

void KyoyoRoutines::LoadTateRows(ValueScreenModel& m, dao::Database& db)
{
    family_->LoadTateRows(m, db);
}

void KyoyoRoutines::LoadHyokaRows(ValueScreenModel& m, dao::Database& db)
{
    ValueRoutines::LoadHyokaRows(m, db);
    // Works on the rows the base loader has just put in the table, so it has to come second.
    KyoyoMachinery::LoadUtiwake(m, db, kyoyoPages(kind_));
}

void KyoyoRoutines::LoadKakutiRows(ValueScreenModel& m, dao::Database& db)
{
    family_->LoadKakutiRows(m, db);
}

void KyoyoRoutines::CalcHyokaRow(ValueScreenModel& m, int row, int flag)
{
    // While this is set, a CalcIkkatuKakaku call made from within the base calculation returns at
    // once; the combined table would still hold the figures from before this row.
    inRow_ = true;
    ValueRoutines::CalcHyokaRow(m, row, flag);
    inRow_ = false;
}

HoseiBunMaker::Style KyoyoRoutines::HoseiStyle(const ValueScreenModel& m) const
{
    (void)m;
    HoseiBunMaker::Style s;
    if (kind_ == ValueScreenKind::H298) {
        s.sijoLabel = QStringLiteral("　市場性修正　：");
        s.touten = false;
    }
    return s;
}

QString KyoyoRoutines::MakeHoseiBun(ValueScreenModel& m, dao::Database& db, int row)
{
    return HoseiBunMaker::Make(m, db, row, HoseiStyle(m));
}

QString KyoyoRoutines::MakeHoseiRituBun(ValueScreenModel& m, dao::Database& db)
{
    return KyoyoMachinery::MakeHoseiRituBun(m, db, kyoyoPages(kind_));
}

void KyoyoRoutines::CalcIkkatuKakaku(ValueScreenModel& m)
{
    if (inRow_)
        return;
    // The land, building and site-use totals are the family's; its lump sum
    // over the breakdown prices gives way to the combined table's below.
    family_->CalcIkkatuKakaku(m);
    auto* k = dynamic_cast<KyoyoValueModel*>(&m);
    if (!k)
        return;
    // Runs after the family's totals, so that the combined table's lump sum is the one that stays.
    // A model of another class has already left with the family's sums.
    KyoyoMachinery::SumKyoyo(m, kyoyoPages(kind_), m.totals[kKyoyoTotal], k->kyoyoIkkatu);
}

void KyoyoRoutines::LoadKyoyoRows(ValueScreenModel& m, dao::Database& db)
{
    KyoyoMachinery::LoadKyoyoRows(m, db, kyoyoPages(kind_));
}

void KyoyoRoutines::LoadKyoyoHyokaRows(ValueScreenModel& m, dao::Database& db)
{
    KyoyoMachinery::LoadKyoyoHyokaRows(m, db, kyoyoPages(kind_));
}

void KyoyoRoutines::CalcKyoyoHyokaRow(ValueScreenModel& m, int row, int flag)
{
    (void)flag;
    KyoyoMachinery::CalcKyoyoHyokaRow(m, row, kyoyoPages(kind_));
}

QString KyoyoRoutines::MakeKyoyoHoseiRituBun(ValueScreenModel& m, dao::Database& db)
{
    return KyoyoMachinery::MakeKyoyoHoseiRituBun(m, db, kyoyoPages(kind_));
}
