/*
 * Multiplies a chain of fields into one price, rounds it by the option set and stores it in field
 * 32, while building the matching formula text that becomes that field's tag.
 */
#include "screens/building/core/ManHijun.h"

#include "common/Rounding.h"
#include "document/KyoyuFactor.h"
#include "document/clsOption.h"
#include "platform/vb/VbError.h"
#include "platform/vb/VbRuntime.h"
#include "screens/building/core/BuildingField.h"

#include <cmath>

void CalcManHijun(BuildingFields& F, const clsOption& o)
{
    double p = F[15].number();
    QString t = F[15].text();
    auto factor = [&](double v) {
        if (v == 0)
            return;
        p *= v;
        t += QStringLiteral(" * ") + vb::CStr(v) + QStringLiteral(" ");
    };
    factor(F[29].number());
    factor(F[35].number());
    if (o.Settei(QStringLiteral("共有持分割合")) == 1 && F[37].number() != 0) {
        // With 300000 in field 15, 60 in 29, 1.05 in 35 and a share of 1/4, the product goes from
        // 18,900,000 to 4,725,000 before rounding. A zero numerator leaves the share out.
        const double s = F[36].number() / F[37].number();
        if (s != 0) {
            p *= s;
            t += KyoyuFactorText(F[36].number(), F[37].number());
        }
    }
    factor(F[34].number());
    if (!std::isfinite(p))
        return;
    try {
        const QString item = QStringLiteral("比準価格");
        std::int16_t position = o.RoundKeta(item, p);
        double v = p;
        const double rounded = HasuShori(v, o.Round(item, 0), position);
        // The tag changes only together with an accepted value, so formula and price stay in step.
        if (std::isfinite(rounded) && F[32].setValue(rounded))
            F[32].tag = t;
    } catch (const vb::VbError&) {
    }
}
