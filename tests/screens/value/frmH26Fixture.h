#pragma once

#include "frmH24Fixture.h"

#include "screens/value/frmH26Model.h"

// A cost-and-comparison condominium group with the site right valued
// separately (format 5) over the separate cost screen's properties: built-on
// land A, vacant land V, unit U1 under the group and U2 under an unvalued
// building, land P holding land M, unit U3 without its T_MAN row; U1's
// comparison price and the group's typed appraised value.
class H26Test : public H24Test {
protected:
    using M6 = frmH26Model;
    void buildH26(double appraised = 19000000)
    {
        buildH24(true, 5);
        setRecord("T_GROUP", group, "F_CHOSEI_KAKAKU", vb::Variant(appraised));
        setRecord("T_MAN", unit1, "F_HIJUN_KAKAKU", vb::Variant(9000000.0));
    }
    void setRecord(const char* table, std::int32_t node, const char* col, const vb::Variant& v)
    {
        hdb.execute(QStringLiteral("UPDATE %1 SET %2 = ? WHERE F_LINK_CODE = ? AND F_BUKKEN_CODE = ?")
                        .arg(QString::fromLatin1(table), QString::fromLatin1(col)),
                    {v, vb::Variant(report), vb::Variant(node)});
    }
    std::unique_ptr<M6> loadH26() { return loadAs<M6>(); }

    // A group of built-on lands (kind 2, lot "1"), units with their prices
    // and annexes (kind 4, no record), and the typed appraised value; `props`
    // their nodes in order.
    struct Prop {
        std::int32_t kind = 5;
        double kiso = 0, site = 0, hijun = 0;
    };
    void buildProps(const std::vector<Prop>& ps, double appraised)
    {
        ReportBuilder b(hdb, QStringLiteral("分離原価＋比準"));
        report = b.report;
        group = b.group(QStringLiteral("４－２"), 5);
        b.row<ClsTGroup>(group, {{ClsTGroup::col("F_CHOSEI_KAKAKU"), vb::Variant(appraised)}});
        props.clear();
        for (std::size_t i = 0; i < ps.size(); ++i) {
            const Prop& p = ps[i];
            const auto d = [](double v) { return vb::Variant(v); };
            if (p.kind == 2) {
                const std::int32_t n = b.node(2, QString::number(i + 1), group, lot("1"));
                b.row<ClsTToti>(n, {{ClsTToti::col("F_RUIKEI"), vb::Variant(std::int16_t(2))},
                                    {ClsTToti::col("F_KISO_KAKAKU"), d(p.kiso)},
                                    {ClsTToti::col("F_SIKITI_KAKAKU"), d(p.site)}});
                props.push_back(n);
            } else if (p.kind == 4) {
                props.push_back(b.node(4, QString::number(i + 1), group));
            } else {
                const std::int32_t n = b.node(5, QString::number(101 + int(i)), group);
                b.row<ClsTMan>(n, {{ClsTMan::col("F_KISO_KAKAKU"), d(p.kiso)},
                                   {ClsTMan::col("F_SIKITI_KAKAKU"), d(p.site)},
                                   {ClsTMan::col("F_HIJUN_KAKAKU"), d(p.hijun)}});
                props.push_back(n);
            }
        }
        for (const auto& [item, settei] : {std::pair{"評価額", 1}, std::pair{"一括価格", 0}, std::pair{"占有減価", 0},
                                           std::pair{"その他の控除減価", 0}, std::pair{"共有持分割合", 0},
                                           std::pair{"文章自動作成", 0}})
            setOption(group, item, settei);
    }

    std::vector<std::int32_t> props;
};
