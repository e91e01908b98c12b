#include "screens/value/LandValueRoutines.h"

#include "common/Rounding.h"
#include "screens/value/LandValueLayout.h"
#include "screens/value/ValueScreenModel.h"

#include <exception>

using namespace value;

double LandValueRoutines::SumColumn(const ValueGrid& t, int col, QString& tag)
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

double LandValueRoutines::RoundIkkatu(const ValueScreenModel& m, double sum)
{
    const clsOption::Ref item(QStringLiteral("一括価格"));
    if (m.option.Settei(item) == 1)
        return sum;
    try {
        std::int16_t position = m.option.RoundKeta(item, sum);
        double v = sum;
        return HasuShori(v, m.option.Round(item, 0), position);
    } catch (const std::exception&) {
        return sum;  // a failing step is skipped
    }
}

void LandValueRoutines::CalcIkkatuKakaku(ValueScreenModel& m)
{
    const LandColumns c = landColumns(kind_);
    QString tag;
    const double land = SumColumn(m.grid(kToti), c.hyoka, tag);
    BuildingField& total = m.totals[3];
    if (kind_ == ValueScreenKind::H294) {
        total.setValue(land);
        total.tag = tag;
        const double lots = SumColumn(m.grid(kLotValue), kLotHyoka, tag);
        m.ikkatu.setValue(RoundIkkatu(m, lots));
        m.ikkatu.tag = tag;
        return;
    }
    const double lump = RoundIkkatu(m, land);
    total.setValue(lump);
    total.tag = tag;
    m.ikkatu.setValue(lump);
    m.ikkatu.tag = tag;
}
