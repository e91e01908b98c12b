#include "screens/value/KyoyoRoutines.h"

#include "screens/value/KyoyoLayout.h"
#include "screens/value/KyoyoValueModel.h"

using namespace value;

KyoyoRoutines::KyoyoRoutines(ValueScreenKind kind)
    : family_(ValueRoutines::Create(kind == ValueScreenKind::H298 ? ValueScreenKind::H295 : ValueScreenKind::H21))
{
}

KyoyoRoutines::~KyoyoRoutines() = default;

void KyoyoRoutines::LoadTotiRows(ValueScreenModel& m, dao::Database& db)
{
    family_->LoadTotiRows(m, db);
}

void KyoyoRoutines::LoadTateRows(ValueScreenModel& m, dao::Database& db)
{
    family_->LoadTateRows(m, db);
}

void KyoyoRoutines::LoadKakutiRows(ValueScreenModel& m, dao::Database& db)
{
    family_->LoadKakutiRows(m, db);
}

QString KyoyoRoutines::MakeHoseiBun(ValueScreenModel& m, dao::Database& db, int row)
{
    return family_->MakeHoseiBun(m, db, row);
}

void KyoyoRoutines::CalcIkkatuKakaku(ValueScreenModel& m)
{
    // The land, building and site-use totals are the family's; its lump sum
    // over the breakdown prices gives way to the combined table's below.
    family_->CalcIkkatuKakaku(m);
    auto* k = dynamic_cast<KyoyoValueModel*>(&m);
    if (!k)
        return;
    QString tag;
    BuildingField& total = m.totals[kKyoyoTotal];
    total.setValue(SumColumn(m.grid(kKyoyo), kKyKiso, tag));
    total.tag = tag;
    const double kyoyo = SumColumn(m.grid(kKyoyoHyoka), kKhHyoka, tag);
    k->kyoyoIkkatu.setValue(RoundIkkatu(m, kyoyo));
    k->kyoyoIkkatu.tag = tag;
    const double all = SumColumn(m.grid(kIkkatu), kIkHyoka, tag);
    m.ikkatu.setValue(RoundIkkatu(m, all));
    m.ikkatu.tag = tag;
}
