/*
 * Creates a report in a temporary database and offers helpers that fill and read its tables
 * directly through SQL, so that tests can compare what the tree code stored with what it shows.
 * SetUp prepares the program folder first, then registers stub screens that log their calls, then
 * makes the main window and the report. The property rows come only from buildGroups or row, which
 * a test calls before it loads the tree. Their codes are fixed, while the codes of the report and
 * its root are read at run time.
 */
#pragma once

#include "MenuStubs.h"
#include "ProgramFolderFixture.h"

#include "common/Rounding.h"
#include "db/MduDBCom.h"
#include "document/ItemRegistry.h"
#include "document/ProjectDB.h"
#include "platform/dao/Database.h"
#include "platform/dao/Recordset.h"
#include "platform/vb/VbError.h"
#include "shell/PropertyTreeModel.h"
#include "shell/StartUp.h"
#include "shell/frmMain.h"

#include <QStringList>

// A report of three groups:
//   競売：評価書 (R)
//   ├ group Ａ, format 1 (100): land 1 (101), building 1 (102) ─ shared-use 機械 (103)
//   ├ group Ｂ, format 10 (200): land 2 (201)
//   └ group Ｃ, format 2 (300): unit 101 (301)
class PropertyTreeTest : public ProgramFolderTest {
protected:
    void SetUp() override
    {
        ProgramFolderTest::SetUp();
        RegisterMenuStubs();
        MenuStubLog::clear();
        // Not deleted in this class: the base TearDown closes and deletes the window that
        // frmMain::instance gives.
        main = new frmMain;
        main->confirmClose = false;
        data = dir.file("data") + QLatin1Char('/');
        ASSERT_TRUE(OpenProjectDB(db, data, QStringLiteral("H"), true));
        report = CreateNewHyoka(db, QStringLiteral("H"), QStringLiteral("競売"));
        ASSERT_NE(report, 0);
        // Read while no property row exists yet, so the code found is that of the row made with
        // the report.
        dao::Recordset rs = db.openSnapshot(QStringLiteral("SELECT F_CODE FROM T_TREE WHERE F_LINK_CODE = ?"),
                                            {vb::Variant(report)});
        root = CnvLngVal(rs.value(0));
    }
    void TearDown() override
    {
        CloseDB(db);
        MenuStubLog::clear();
        RegisterShellForms();  // the real windows again for the other tests
        ProgramFolderTest::TearDown();
    }

    // Writes past the model, so F_GROUP_NO, F_CHILDREN and F_TOTI_TYPE keep their defaults until
    // the tree is saved. The row starts out checked.
    void row(std::int32_t code, const QString& title, std::int16_t kind, std::int32_t order, std::int32_t parent,
             std::int16_t format = 0)
    {
        db.execute(QStringLiteral("INSERT INTO T_TREE (F_CODE, F_LINK_CODE, F_TITLE, F_BUKKEN_TYPE, F_ROW, "
                                  "F_PARENT_NO, F_HYOKA_CHK, F_SHOSIKI_TYPE) VALUES (?, ?, ?, ?, ?, ?, 1, ?)"),
                   {vb::Variant(code), vb::Variant(report), vb::Variant(title), vb::Variant(kind), vb::Variant(order),
                    vb::Variant(parent), vb::Variant(format)});
    }
    void buildGroups()
    {
        row(100, QStringLiteral("Ａ"), 1, 2, root, 1);
        row(101, QStringLiteral("1"), 2, 3, 100);
        row(102, QStringLiteral("1"), 3, 4, 100);
        row(103, QStringLiteral("機械"), 14, 5, 102);
        row(200, QStringLiteral("Ｂ"), 1, 6, root, 10);
        row(201, QStringLiteral("2"), 2, 7, 200);
        row(300, QStringLiteral("Ｃ"), 1, 8, root, 2);
        row(301, QStringLiteral("101"), 5, 9, 300);
        // Gives land 201 a data row of its own, so that copying and deleting it can be followed
        // into T_TOTI.
        db.execute(QStringLiteral("INSERT INTO T_TOTI (F_CODE, F_LINK_CODE, F_BUKKEN_CODE) VALUES (1, ?, 201)"),
                   {vb::Variant(report)});
    }

    // The column name goes into the SQL text, since a placeholder can bind only a value.
    QString treeValue(std::int32_t code, const char* column)
    {
        dao::Recordset rs = db.openSnapshot(QStringLiteral("SELECT %1 FROM T_TREE WHERE F_CODE = ?").arg(QLatin1String(column)),
                                            {vb::Variant(code)});
        return rs.eof() ? QStringLiteral("<none>") : CnvStrVal(rs.value(0));
    }
    // The statement needs exactly one placeholder, which receives the report code.
    int count(const QString& sql)
    {
        dao::Recordset rs = db.openSnapshot(sql, {vb::Variant(report)});
        return CnvLngVal(rs.value(0));
    }
    // Every stored row of the report as "code|row|title|parent|group|check|toti|children".
    QStringList storedTree()
    {
        QStringList out;
        // Sorted by code and not by place, so a moved node changes its F_ROW field but keeps its
        // position in the list.
        dao::Recordset rs = db.openSnapshot(
            QStringLiteral("SELECT F_CODE, F_ROW, F_TITLE, F_PARENT_NO, F_GROUP_NO, F_HYOKA_CHK, F_TOTI_TYPE, "
                           "F_CHILDREN FROM T_TREE WHERE F_LINK_CODE = ? ORDER BY F_CODE"),
            {vb::Variant(report)});
        for (; !rs.eof(); rs.moveNext()) {
            QStringList f;
            for (int i = 0; i < 8; ++i)
                f << CnvStrVal(rs.value(i));
            out << f.join(QLatin1Char('|'));
        }
        return out;
    }
    // The key must exist in the model, because the result of find is used without a check.
    QStringList childKeys(PropertyTreeModel& m, const QString& key)
    {
        QStringList out;
        for (const auto& c : m.find(key)->children)
            out << c->key;
        return out;
    }
    // With root 7, r() is "$7" and r("STEP1") is "STEP1$7".
    QString r(const char* prefix = "") { return QString::fromLatin1(prefix) + QStringLiteral("$%1").arg(root); }

    frmMain* main = nullptr;
    QString data;
    dao::Database db;
    std::int32_t report = 0;
    std::int32_t root = 0;
};
