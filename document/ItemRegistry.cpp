/*
 * Creates, names, stamps and looks up the items of the registry table. Creation is one transaction
 * in a fixed order: the registry row comes first because its code is the link code of the tree
 * root and the heading, and the root's own code then goes into the heading. The lookups by code
 * and by name share a helper that opens the table and seeks on one index; they differ in the index
 * they name, and test noMatch before touching the row. No state is kept between calls.
 */
#include "document/ItemRegistry.h"

#include "document/ItemRegistryBatch.h"

#include "common/Clock.h"
#include "common/ErrorBoxes.h"
#include "common/Rounding.h"
#include "db/ClsTProp.h"
#include "db/MduDBCom.h"
#include "platform/dao/Database.h"
#include "platform/dao/Recordset.h"
#include "platform/dao/Transaction.h"
#include "platform/notice/MessageBox.h"
#include "platform/vb/VbError.h"
#include "platform/vb/VbRuntime.h"
#include "records/ClsTHyodai.h"
#include "records/ClsTTree.h"

namespace {

QString registryTable()
{
    return QString::fromLatin1(ClsTProp::tableDef().tableName);
}

// Adds the record as a new row of its table under the table's next code.
std::int32_t addUnderNextCode(dao::Database& db, TableRecord& rec, int codeColumn)
{
    dao::Recordset rs = db.openTable(rec.TableName());
    // The code has to be in the record before ObjToRs, which carries the record's columns into the
    // new row.
    const std::int32_t code = GetNextCode(rs);
    rec.COLDATA(codeColumn, vb::Variant(code));
    rs.addNew();
    rec.ObjToRs(rs);
    rs.update();
    return code;
}

// The registry as a table-type set positioned by a seek on the index.
dao::Recordset seekRegistry(dao::Database& db, const QString& index, const vb::Variant& key, bool readOnly)
{
    // A seek needs a table-type set with its index chosen first. After a miss noMatch is true and
    // there is no row to read, so callers test it before anything else.
    dao::Recordset rs = db.openTable(registryTable(), readOnly);
    rs.setIndex(index);
    rs.seek(QStringLiteral("="), {key});
    return rs;
}

}  // namespace

QString registryTimeText()
{
    // Year first and zero-padded, so comparing two stamps as texts also compares them in time.
    return Clock::nowText(QStringLiteral("yyyy/MM/dd HH:mm:ss"));
}

std::int32_t CreateNewHyoka(dao::Database& db, const QString& kind, const QString& name)
{
    if (name.isEmpty() || !db.isOpen())
        return 0;
    try {
        // An exception leaves this block before the commit, so a failure in the tree root or the
        // heading also takes back the registry row.
        dao::Transaction tx(db);
        // The same registry row a run of many items writes for each.
        const std::int32_t code = ItemRegistryBatch(db).Add(name);
        // Items of other kinds have no tree here and consist of the registry row alone.
        if (kind == QLatin1String("H")) {
            ClsTTree root;
            root.Clear();
            root.COLDATA(ClsTTree::col("F_LINK_CODE"), vb::Variant(code));
            root.COLDATA(ClsTTree::col("F_BUKKEN_TYPE"), vb::Variant(std::int16_t{0}));
            root.COLDATA(ClsTTree::col("F_TITLE"), vb::Variant(QStringLiteral("評価書")));
            root.COLDATA(ClsTTree::col("F_ROW"), vb::Variant(std::int32_t{1}));
            root.COLDATA(ClsTTree::col("F_PARENT_NO"), vb::Variant(std::int32_t{-1}));
            root.COLDATA(ClsTTree::col("F_HYOKA_CHK"), vb::Variant(std::int16_t{1}));
            // The root's code is kept because the heading stores it as its F_BUKKEN_CODE; the root
            // therefore has to be written before the heading.
            const std::int32_t rootCode = addUnderNextCode(db, root, ClsTTree::col("F_CODE"));

            ClsTHyodai heading;
            heading.Clear();
            heading.COLDATA(ClsTHyodai::col("F_LINK_CODE"), vb::Variant(code));
            heading.COLDATA(ClsTHyodai::col("F_BUKKEN_CODE"), vb::Variant(rootCode));
            heading.COLDATA(ClsTHyodai::col("F_FONT_NAME"), vb::Variant(QStringLiteral("ＭＳ Ｐゴシック")));
            heading.COLDATA(ClsTHyodai::col("F_PAGE_NO_CHK"), vb::Variant(std::int16_t{1}));
            heading.COLDATA(ClsTHyodai::col("F_PAGE_NO_FORMAT"), vb::Variant(QStringLiteral("-#-")));
            heading.COLDATA(ClsTHyodai::col("F_PAGE_ALGIN"), vb::Variant(std::int16_t{0}));
            heading.COLDATA(ClsTHyodai::col("F_PAGE_START"), vb::Variant(std::int32_t{0}));
            heading.COLDATA(ClsTHyodai::col("F_PRINT_SCALE"), vb::Variant(100.0));
            addUnderNextCode(db, heading, ClsTHyodai::col("F_CODE"));
        }
        tx.commit();
        return code;
    } catch (const vb::VbError& e) {
        // The transaction object has gone out of scope by now, so the rows are undone before the
        // box is shown.
        ShowErrMsg(e);
        return 0;
    }
}

QString MakeNewPropName(dao::Database& db, const QString& kind, const QString& wish)
{
    QString base = wish;
    if (base.isEmpty()) {
        if (kind == QLatin1String("H"))
            base = QStringLiteral("新しい評価書");
        else if (kind == QLatin1String("K"))
            base = QStringLiteral("新しい標準画地");
    }
    dao::Recordset rs = db.openTable(registryTable(), true);
    rs.setIndex(QString::fromLatin1(ClsTProp::name("F_KEY")));
    QString candidate = base;
    // The number goes onto the base, not onto the last candidate: with "A" and "A1" taken the
    // result is "A2", not "A12". Nothing is written here, so the name is taken just when the
    // caller creates the row.
    for (std::int64_t n = 1;; ++n) {
        rs.seek(QStringLiteral("="), {vb::Variant(candidate)});
        if (rs.noMatch())
            return candidate;
        candidate = base + QString::number(n);
    }
}

int ItemNameMaxLength()
{
    // The column numbers count from 1 and the array from 0, hence the - 1.
    return ClsTProp::kColumns[ClsTProp::col("F_KEY") - 1].length;
}

bool CheckItemName(const QString& name)
{
    // The first rule broken decides the message: a name with both "," and "$" is refused for the
    // comma.
    QString refusal;
    if (name.isEmpty())
        refusal = QStringLiteral("名前は省略できません。");
    else if (name.contains(QLatin1Char(',')))
        refusal = QStringLiteral("「，（半角カンマ）」は使用できない文字です。");
    else if (name.contains(QLatin1Char('$')))
        refusal = QStringLiteral("「$（半角ドルマーク）」は使用できない文字です。");
    if (refusal.isEmpty())
        return true;
    ui::msgBox(refusal, ui::MsgIcon::Exclamation, ui::MsgButtons::Ok);
    return false;
}

void TouchPropUpdate(dao::Database& db, std::int32_t code)
{
    dao::Recordset rs = seekRegistry(db, QString::fromLatin1(schema::kPrimaryIndex), vb::Variant(code), false);
    if (rs.noMatch())
        return;
    ClsTProp prop;
    // The whole row is read into the record and written back, so the columns other than F_UPDATE
    // keep their values.
    rs.edit();
    prop.RsToObj(rs);
    prop.COLDATA(ClsTProp::col("F_UPDATE"), vb::Variant(registryTimeText()));
    prop.ObjToRs(rs);
    rs.update();
}

QString GetPropKey(dao::Database& db, std::int32_t code)
{
    if (!db.isOpen())
        return QString();
    dao::Recordset rs = seekRegistry(db, QString::fromLatin1(schema::kPrimaryIndex), vb::Variant(code), true);
    if (rs.noMatch())
        return QString();
    ClsTProp prop;
    prop.RsToObj(rs);
    return prop.COLDATA(ClsTProp::col("F_KEY")).toString();
}

std::int32_t GetPropCode(dao::Database& db, const QString& name)
{
    if (!db.isOpen())
        return 0;
    dao::Recordset rs = seekRegistry(db, QString::fromLatin1(ClsTProp::name("F_KEY")), vb::Variant(name), true);
    if (rs.noMatch())
        return 0;
    return vb::CLng(CnvNumVal(rs.value(QString::fromLatin1(ClsTProp::name("F_CODE")))));
}

QString GetHyokaKindName(std::int16_t kind)
{
    static const char* const names[] = {"通常評価", "評価書（再）", "評価書（再々）", "補充書", "補充評価書",
                                        "再評価書", "再々評価書",   "補正書",         "その他"};
    // 8 is the last index of the list above; a name added there needs this bound raised, or its
    // code falls back to the first name.
    if (kind < 0 || kind > 8)
        return QString::fromUtf8(names[0]);
    return QString::fromUtf8(names[kind]);
}
