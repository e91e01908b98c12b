#pragma once

#include "frmH296Fixture.h"

#include <functional>
#include <vector>

// A comparison-only condominium group (format 6 unless told): units under
// the group with their T_MAN values as each test gives them, and the
// group's options set plainly: the occupancy rate after the auction rate,
// no other deduction, no share columns, computed appraised values.
class H27Test : public H296Test {
protected:
    using Fields = std::vector<std::pair<const char*, double>>;
    std::int32_t buildH27(const std::vector<Fields>& us, std::int16_t format = 6,
                          const std::function<void(ReportBuilder&)>& more = {})
    {
        ReportBuilder b(hdb, QStringLiteral("比準のみ"));
        report = b.report;
        group = b.group(QStringLiteral("Ｈ"), format);
        units.clear();
        for (std::size_t i = 0; i < us.size(); ++i) {
            const std::int32_t u = b.node(5, QString::number(int(i) + 1), group);
            b.row<ClsTMan>(u);
            for (const auto& [col, v] : us[i])
                hdb.execute(QStringLiteral("UPDATE T_MAN SET %1 = ? WHERE F_LINK_CODE = ? AND F_BUKKEN_CODE = ?")
                                .arg(QString::fromLatin1(col)),
                            {vb::Variant(v), vb::Variant(report), vb::Variant(u)});
            units.push_back(u);
        }
        if (more)
            more(b);
        for (const auto& [item, settei] : std::vector<std::pair<const char*, std::int32_t>>{
                 {"占有減価", 0}, {"その他の控除減価", 2}, {"共有持分割合", 0}, {"競売市場性修正率", 0},
                 {"一括価格", 0}, {"評価額", 1}})
            setOption(group, item, settei);
        return group;
    }
    void saveModel(ManValueModel& m)
    {
        dao::Transaction tx(hdb);
        m.Save(hdb);
        tx.commit();
    }
};
