#include "screens/value/KyoyoRoutines.h"

#include "common/Rounding.h"
#include "screens/value/KyoyoLayout.h"
#include "screens/value/KyoyoValueModel.h"

#include <exception>

using namespace value;

namespace {

// A column summed over the rows that hold data, with the sum's formula text.
double kyoyoSumColumn(const ValueGrid& t, int col, QString& tag)
{
    double sum = 0;
    tag.clear();
    for (int r = 1; r <= t.lastDataRow(); ++r) {
        sum += t.value(col, r);
        const QString text = t.text(col, r);
        if (!text.isEmpty())
            tag += QStringLiteral(" + ") + text;
    }
    return sum;
}

// A lump sum rounded by the group's "一括価格" unless its setting is 1.
double kyoyoRoundedLump(const clsOption& o, double sum)
{
    const clsOption::Ref item(QStringLiteral("一括価格"));
    if (o.Settei(item) == 1)
        return sum;
    try {
        std::int16_t position = o.RoundKeta(item, sum);
        double v = sum;
        return HasuShori(v, o.Round(item, 0), position);
    } catch (const std::exception&) {
        return sum;  // a failing step is skipped
    }
}

}  // namespace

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
    total.setValue(kyoyoSumColumn(m.grid(kKyoyo), kKyKiso, tag));
    total.tag = tag;
    const double kyoyo = kyoyoSumColumn(m.grid(kKyoyoHyoka), kKhHyoka, tag);
    k->kyoyoIkkatu.setValue(kyoyoRoundedLump(m.option, kyoyo));
    k->kyoyoIkkatu.tag = tag;
    const double all = kyoyoSumColumn(m.grid(kIkkatu), kIkHyoka, tag);
    m.ikkatu.setValue(kyoyoRoundedLump(m.option, all));
    m.ikkatu.tag = tag;
}
