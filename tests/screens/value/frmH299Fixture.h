#pragma once

#include "frmH296Fixture.h"

#include "records/ClsTHyojun.h"
#include "screens/value/frmH299Model.h"

#include <functional>
#include <vector>

// A separate-type standard condominium group (format 17): lands first, each
// with its 建付地価格 and the land-use-right price it gives away, in lot "1"
// unless told, then units under the group with their building price, the
// land-use right they receive and their comparison price.
class H299Test : public H296Test {
protected:
    using M9 = frmH299Model;
    struct Land {
        double kiso = 0, sikiti = 0;
        std::int16_t ruikei = 2;
        const char* lot = "1";
    };
    // `more` adds what a case needs while the report is being built.
    void buildSeparate(const std::vector<Land>& ls, const std::vector<Unit>& us, bool withIncome = false,
                       const std::function<void(ReportBuilder&)>& more = {})
    {
        ReportBuilder b(hdb, QStringLiteral("分離型"));
        startGroup(b, 17);
        lands.clear();
        for (std::size_t i = 0; i < ls.size(); ++i) {
            const std::int32_t l = b.node(2, QString::number(int(i) + 1), group,
                                          {{ClsTTree::col("F_KAKUTI_NO"), vb::Variant(QString::fromLatin1(ls[i].lot))}});
            b.row<ClsTToti>(l, {{ClsTToti::col("F_KISO_KAKAKU"), vb::Variant(ls[i].kiso)},
                                {ClsTToti::col("F_SIKITI_KAKAKU"), vb::Variant(ls[i].sikiti)},
                                {ClsTToti::col("F_RUIKEI"), vb::Variant(ls[i].ruikei)},
                                {ClsTToti::col("F_KYOYU_BUNSI"), vb::Variant(7.0)}});
            lands.push_back(l);
        }
        addUnits(b, us);
        if (withIncome)
            addIncome(b);
        if (more)
            more(b);
        plainOptions();
    }
    std::unique_ptr<M9> loadH299() { return loadAs<M9>(); }
    void saveH299(M9& m) { saveH296(m); }

    std::vector<std::int32_t> lands;
};
