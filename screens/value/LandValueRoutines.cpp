#include "screens/value/LandValueRoutines.h"

#include "screens/value/LandValueLayout.h"
#include "screens/value/ValueScreenModel.h"

using namespace value;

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
