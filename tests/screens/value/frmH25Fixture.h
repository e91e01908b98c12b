#pragma once

#include "frmH296Fixture.h"

#include "screens/value/frmH25Model.h"

// A cost-and-comparison condominium group (format 4): the units of the
// standard fixture, the comparison weight kept in F_SHUEKI_KAJU, and a
// typed appraised value the valuation rows start from.
class H25Test : public H296Test {
protected:
    using M25 = frmH25Model;
    void buildH25(const std::vector<Unit>& us, double appraised = 10000000)
    {
        buildGroup(us, 4);
        setGroup("F_CHOSEI_KAKAKU", appraised);
    }
    void setGroup(const char* col, double v)
    {
        hdb.execute(QStringLiteral("UPDATE T_GROUP SET %1 = ? WHERE F_LINK_CODE = ? AND F_BUKKEN_CODE = ?")
                        .arg(QString::fromLatin1(col)),
                    {vb::Variant(v), vb::Variant(report), vb::Variant(group)});
    }
    void setRecord(const char* table, std::int32_t node, const char* col, const vb::Variant& v)
    {
        hdb.execute(QStringLiteral("UPDATE %1 SET %2 = ? WHERE F_LINK_CODE = ? AND F_BUKKEN_CODE = ?")
                        .arg(QString::fromLatin1(table), QString::fromLatin1(col)),
                    {v, vb::Variant(report), vb::Variant(node)});
    }
    std::unique_ptr<M25> loadH25() { return loadAs<M25>(); }
    void saveModel(ManValueModel& m)
    {
        dao::Transaction tx(hdb);
        m.Save(hdb);
        tx.commit();
    }
};
