#pragma once

#include "common/Rounding.h"
#include "common/widgets/FormRegistry.h"
#include "db/MduDBCom.h"
#include "document/ItemRegistry.h"
#include "document/MstFixture.h"
#include "document/ProjectDB.h"
#include "document/Touten.h"
#include "platform/dao/Database.h"
#include "platform/dao/Recordset.h"
#include "records/ClsTTree.h"

#include <QApplication>
#include <QTimer>
#include <functional>
#include <utility>
#include <vector>

// A report database with one report and the master database from the build's
// template, both in a temporary program layout; the punctuation option off.
class QuickInputTest : public MstTest {
protected:
    void SetUp() override
    {
        MstTest::SetUp();
        openMaster();
        reportFolder = folder("Rep");
        ASSERT_TRUE(OpenProjectDB(hdb, reportFolder, "H", true));
        report = CreateNewHyoka(hdb, "H", "簡易入力");
        ASSERT_NE(report, 0);
        SetTotenConvOn(false);
    }
    void TearDown() override
    {
        SetTotenConvOn(true);
        CloseDB(hdb);
        MstTest::TearDown();
    }

    // A column of the node's T_KANI row as text; "<none>" without a row.
    QString kani(std::int32_t node, const QString& column)
    {
        dao::Recordset rs = hdb.openSnapshot(
            QStringLiteral("SELECT %1 FROM T_KANI WHERE F_LINK_CODE = ? AND F_BUKKEN_CODE = ?").arg(column),
            {vb::Variant(report), vb::Variant(node)});
        return rs.eof() ? QStringLiteral("<none>") : CnvStrVal(rs.value(0));
    }
    std::int32_t count(const QString& sql, const dao::Params& params = {})
    {
        dao::Recordset rs = hdb.openSnapshot(sql, params);
        return rs.eof() ? 0 : CnvLngVal(rs.value(0));
    }
    std::int32_t masterCount(const QString& table, const QString& word)
    {
        dao::Recordset rs = db.openSnapshot(
            QStringLiteral("SELECT COUNT(*) FROM %1 WHERE F_KBN = 0 AND F_COL1 = ?").arg(table), {vb::Variant(word)});
        return CnvLngVal(rs.value(0));
    }
    QString updateStamp()
    {
        dao::Recordset rs =
            hdb.openSnapshot("SELECT F_UPDATE FROM T_PROPATY WHERE F_CODE = ?", {vb::Variant(report)});
        return rs.eof() ? QString() : CnvStrVal(rs.value(0));
    }

    // Writes the record as a new row of its table.
    template <class Rec>
    void insertRecord(Rec& r)
    {
        dao::Recordset rs = hdb.openTable(r.TableName());
        rs.addNew();
        r.ObjToRs(rs);
        rs.update();
    }
    // A new row of a node's table: a new code, this report and the node, then
    // the (column, value) pairs.
    template <class Rec>
    void addNodeRow(std::int32_t node, const std::vector<std::pair<const char*, vb::Variant>>& values)
    {
        Rec r;
        r.Clear();
        r.COLDATA("F_CODE", vb::Variant(GetNewCode(hdb, r.TableName())));
        r.COLDATA("F_LINK_CODE", vb::Variant(report));
        r.COLDATA("F_BUKKEN_CODE", vb::Variant(node));
        for (const auto& [col, v] : values)
            r.COLDATA(QString::fromLatin1(col), v);
        insertRecord(r);
    }
    // A tree node of this report, titled with its code and placed in its
    // row by its code; the caller sets other columns and inserts it.
    ClsTTree treeNode(std::int32_t code, std::int16_t kind, std::int32_t parent, std::int32_t group,
                      std::int16_t format)
    {
        ClsTTree n;
        n.Clear();
        n.COLDATA("F_CODE", vb::Variant(code));
        n.COLDATA("F_LINK_CODE", vb::Variant(report));
        n.COLDATA("F_TITLE", vb::Variant(QString::number(code)));
        n.COLDATA("F_BUKKEN_TYPE", vb::Variant(kind));
        n.COLDATA("F_ROW", vb::Variant(code));
        n.COLDATA("F_PARENT_NO", vb::Variant(parent));
        n.COLDATA("F_GROUP_NO", vb::Variant(group));
        n.COLDATA("F_SHOSIKI_TYPE", vb::Variant(format));
        return n;
    }

    QString reportFolder;
    dao::Database hdb;
    std::int32_t report = 0;
};

// Runs `act` on the modal dialog of type T once it shows.
template <class T>
void whenModal(std::function<void(T&)> act)
{
    QTimer::singleShot(0, [act] {
        if (auto* d = qobject_cast<T*>(QApplication::activeModalWidget()))
            act(*d);
    });
}
