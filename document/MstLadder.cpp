/*
 * Lists the upgrade steps for master databases and makes a new QsMST.mdb. MstLadderSteps mixes
 * steps tied to a version with everyOpen steps, which check the database itself and return whether
 * they changed it. The order matters: obsolete kinds go first, the completion then fills gaps in
 * registry and tables, and later steps work on the tables it has ensured. MstH01LadderSteps does
 * the same for the T_HYOJUN table alone. CreateMstDB makes the tables and hands the file to
 * ConvertMstDB.
 */
#include "document/MstLadder.h"

#include "document/ReportLadder.h"

#include "common/ErrorBoxes.h"
#include "common/FileOps.h"
#include "common/Folders.h"
#include "common/Rounding.h"
#include "db/ClsTMst.h"
#include "db/ClsTProp.h"
#include "db/MduDBCom.h"
#include "document/DbCreation.h"
#include "document/DbVersion.h"
#include "document/DefaultMst.h"
#include "document/ItemRegistry.h"
#include "document/MstCatalogue.h"
#include "document/ProjectDB.h"
#include "document/WarekiDates.h"
#include "platform/dao/Database.h"
#include "platform/dao/FieldDef.h"
#include "platform/dao/Recordset.h"
#include "platform/dao/Transaction.h"
#include "platform/vb/VbError.h"
#include "platform/vb/Variant.h"
#include "records/ClsTHyojun.h"
#include "records/SchemaRegistry.h"

#include <QFile>
#include <QSet>
#include <memory>

namespace {

const QString kMstLadderRegistry = QStringLiteral("T_PROPATY");
const QString kMstLadderEra = QStringLiteral("T_WAREKI");
const QString kMstLadderHyojun = QStringLiteral("T_HYOJUN");

// The special-notes kinds begin as copies of the general special-notes phrases.
const char* const kMstLadderTokkiTables[] = {"T_BUN_TOKKI_MOKUTEKI", "T_BUN_TOKKI_TOTI", "T_BUN_TOKKI_TATE",
                                             "T_BUN_TOKKI_FUZOKU",   "T_BUN_TOKKI_ITTO", "T_BUN_TOKKI_MAN",
                                             "T_BUN_TOKKI_HYOKA"};
const QString kMstLadderTokkiSource = QStringLiteral("T_BUN_TOKKI_JIKO");

bool mstLadderIsTokki(const QString& table)
{
    for (const char* t : kMstLadderTokkiTables) {
        if (table == QLatin1String(t))
            return true;
    }
    return false;
}

// Shared ownership lets a step's lambda keep the catalogue after MstLadderSteps has returned, and
// copies of the step share one vector.
std::shared_ptr<const std::vector<MstKind>> mstLadderCatalogue()
{
    auto catalogue = std::make_shared<std::vector<MstKind>>();
    GetMstCatalogue(*catalogue);
    return catalogue;
}

// The size less one is the last position, since entry 0 is the empty one. An unknown table gives
// 0, which is no kind.
std::int32_t mstLadderKindOf(const std::vector<MstKind>& catalogue, const QString& table)
{
    return FindMstIndex(catalogue, static_cast<std::int32_t>(catalogue.size()) - 1, table);
}

// Types other than Text and Memo get the default "0"; the two text types get none. The default is
// given as text even for a Double such as F_TAIZEN_RITU.
void mstLadderAddField(dao::Database& db, const QString& table, const char* name, dao::FieldType type,
                       int size = 0)
{
    dao::FieldDef f(QString::fromLatin1(name), type, size);
    if (type != dao::FieldType::Text && type != dao::FieldType::Memo)
        f.defaultValue = vb::Variant(QStringLiteral("0"));
    db.addField(table, f);
}

}  // namespace

// The old numbering is recognised by the title 供用型式 standing at code 156. With the title absent or
// at another code, nothing is touched and the result is false. Otherwise codes 155 to 160 leave
// the registry along with the six tables, and CompleteMstCatalogue can then register the current
// kinds under those codes.
bool DropOldKyoyoKinds(dao::Database& db)
{
    if (!db.tableExists(kMstLadderRegistry))
        return false;  // the completion makes the registry
    dao::Recordset rs = db.openSnapshot(QStringLiteral("SELECT F_CODE FROM T_PROPATY WHERE F_KEY = ?"),
                                        {vb::Variant(QStringLiteral("供用型式"))});
    if (rs.eof() || CnvNumVal(rs.value(0)) != 156)
        return false;
    // The snapshot on T_PROPATY is closed before rows of that same table are deleted.
    rs.close();
    db.execute(QStringLiteral("DELETE FROM T_PROPATY WHERE F_CODE >= 155 AND F_CODE <= 160"));
    // A table an older master never had (or lost) counts as dropped: failing
    // on it would undo the registry rows' deletion with the run and refuse
    // the master on every open.
    for (const char* t : {"T_KYOYO_SHURUI", "T_KYOYO_KATASHIKI", "T_KYOYO_BIKO", "T_BUN_KYOYO_HYOKA",
                          "T_BUN_KYOYO_GAIYO", "T_BUN_KYOYO_GENKARITSU"})
        if (db.tableExists(QString::fromLatin1(t)))
            db.dropTable(QString::fromLatin1(t));
    return true;
}

// Registry row and table are checked separately for each kind, so a kind that lacks only one of
// them gets just that one. Existing tables are neither refilled nor altered here, which keeps the
// rows they hold. A second run on a complete database changes nothing and returns false.
bool CompleteMstCatalogue(dao::Database& db)
{
    std::vector<MstKind> catalogue;
    const std::int32_t count = GetMstCatalogue(catalogue);
    bool changed = false;

    // Table names compare without letter case, as the engine's do.
    QSet<QString> tables;
    for (const QString& name : db.tableNames())
        tables.insert(name.toUpper());
    if (!tables.contains(kMstLadderRegistry)) {
        CreateTableFromCls(db, *schema::findTable(schema::DbKind::Master, kMstLadderRegistry));
        tables.insert(kMstLadderRegistry);
        changed = true;
    }
    // Kinds are matched by title, not by code, and here letter case counts. A null F_KEY matches
    // no kind and is skipped.
    QSet<QString> titles;
    {
        dao::Recordset rs = db.openSnapshot(QStringLiteral("SELECT F_KEY FROM T_PROPATY"));
        for (; !rs.eof(); rs.moveNext()) {
            const vb::Variant& key = rs.value(0);
            if (!key.isNull())
                titles.insert(key.toString());
        }
    }

    for (std::int32_t i = 1; i <= count; ++i) {
        const MstKind& kind = catalogue[static_cast<std::size_t>(i)];
        if (!titles.contains(kind.Title)) {
            ClsTProp prop;
            prop.Clear();
            // The position becomes the code: a title missing at position 7 is registered with
            // F_CODE 7.
            prop.COLDATA(ClsTProp::col("F_CODE"), vb::Variant(i));
            prop.COLDATA(ClsTProp::col("F_KEY"), vb::Variant(kind.Title));
            prop.COLDATA(ClsTProp::col("F_CREATE"), vb::Variant(registryTimeText()));
            prop.COLDATA(ClsTProp::col("F_UPDATE"), vb::Variant(registryTimeText()));
            dao::Recordset rs = db.openTable(kMstLadderRegistry);
            rs.addNew();
            prop.ObjToRs(rs);
            rs.update();  // a code another title holds fails here and stops the ladder
            titles.insert(kind.Title);
            changed = true;
        }
        if (tables.contains(kind.Table.toUpper()))
            continue;
        if (mstLadderIsTokki(kind.Table)) {
            // The copy needs T_BUN_TOKKI_JIKO to exist by now, either from before or made earlier
            // in this loop. If it is missing too, its kind has to come before its copies in the
            // catalogue.
            CopyTableWithKey(db, kMstLadderTokkiSource, kind.Table);
        } else {
            CreateTableFromCls(db, schema::masterTable(kind.Table));
            LoadDefaultMst(db, i);
        }
        // Noting the new table keeps a later kind with the same table from creating and filling it
        // again.
        tables.insert(kind.Table.toUpper());
        changed = true;
    }
    return changed;
}

// Unlike the completion, this adds no registry row and loads no default rows; a table made here
// starts empty.
bool AddLookupOnlyMstTables(dao::Database& db)
{
    bool changed = false;
    for (const char* table : {"T_HYOKAIN", "T_BUNKAKAI", "T_TOTI_YOTO"}) {
        const QString name = QString::fromLatin1(table);
        if (db.tableExists(name))
            continue;
        CreateTableFromCls(db, schema::masterTable(name));
        changed = true;
    }
    return changed;
}

// The steps are not in ascending version order: 1.5.5 and 2018.12.3 stand before 1.3.0. Their
// places follow what each needs from the ones before, so a new step belongs where its tables and
// titles are already right, not where its number would sort.
std::vector<LadderStep> MstLadderSteps()
{
    const auto catalogue = mstLadderCatalogue();
    std::vector<LadderStep> steps;

    LadderStep dropOld;
    dropOld.everyOpen = [](dao::Database& db) { return DropOldKyoyoKinds(db); };
    steps.push_back(std::move(dropOld));

    // The new titles must be in place before the completion. It looks for titles, and on missing
    // one it would try to add a row under a code, 159 or 160, that is already taken.
    steps.push_back({1, 5, 5, {[](dao::Database& db) {
                                   const QString sql = QStringLiteral("UPDATE T_PROPATY SET F_KEY = ? WHERE F_CODE = ?");
                                   db.execute(sql, {vb::Variant(QStringLiteral("供用記号番号")), vb::Variant(159)});
                                   db.execute(sql, {vb::Variant(QStringLiteral("供用その他")), vb::Variant(160)});
                               }},
                     {}});
    // The era table is made again, with its factory rows, by the completion below.
    steps.push_back({2018, 12, 3, {[](dao::Database& db) { db.dropTable(kMstLadderEra); }}, {}});

    LadderStep complete;
    complete.everyOpen = [](dao::Database& db) { return CompleteMstCatalogue(db); };
    steps.push_back(std::move(complete));
    LadderStep lookupOnly;
    lookupOnly.everyOpen = [](dao::Database& db) { return AddLookupOnlyMstTables(db); };
    steps.push_back(std::move(lookupOnly));

    // This walks every kind's table, so it has to follow the completion, which creates the absent
    // ones. The loop starts at 1 because entry 0 has no table name.
    steps.push_back({1, 3, 0, {[catalogue](dao::Database& db) {
                                   for (std::size_t i = 1; i < catalogue->size(); ++i) {
                                       ClsTMst row;
                                       row.TableName((*catalogue)[i].Table);
                                       AddFieldFromCls(db, row);
                                   }
                               }},
                     {}});
    steps.push_back({1, 3, 72, {[](dao::Database& db) {
                                    ClsTMst row;
                                    row.TableName(QStringLiteral("T_DATE_TYPE"));
                                    ReplaceInColumn(db, row, QStringLiteral("F_COL1"), QStringLiteral("登記簿記載"),
                                                    QStringLiteral("登記記載"));
                                }},
                     {}});
    LadderStep refill{2012, 12, 12, {}, {}};
    for (const char* table : {"T_YAKU", "T_BOUKA_TIIKI", "T_SUIDO", "T_GESUI", "T_GASU", "T_BUN_YUKAMEN_GENKYO",
                              "T_BUN_TOTI_HOSEI", "T_BUN_SHUEKI_HANTEI", "T_TATE_KBN"}) {
        // The kind is looked up while the list is built and captured by value, so each of the nine
        // statements keeps its own number.
        const std::int32_t kind = mstLadderKindOf(*catalogue, QString::fromLatin1(table));
        refill.statements.push_back([kind](dao::Database& db) { LoadDefaultMst(db, kind); });
    }
    steps.push_back(std::move(refill));

    // This step stands after the completion, so nothing later in the list would bring a dropped
    // era table back. It therefore drops, creates and fills the table itself, in that order.
    const std::int32_t eraKind = mstLadderKindOf(*catalogue, kMstLadderEra);
    steps.push_back({2019, 4, 1, {[](dao::Database& db) { db.dropTable(kMstLadderEra); },
                                  [](dao::Database& db) { CreateTableFromCls(db, schema::masterTable(kMstLadderEra)); },
                                  [eraKind](dao::Database& db) { LoadDefaultMst(db, eraKind); }},
                     {}});
    return steps;
}

// Within a step, a field is added before the statement that fills it: F_TAIZEN_RITU first, then
// the UPDATE that sets it to 0 in the rows already there. Swapping the two would name a column
// that does not exist yet.
std::vector<LadderStep> MstH01LadderSteps()
{
    using dao::FieldType;
    std::vector<LadderStep> steps;
    steps.push_back({1, 1, 2, {[](dao::Database& db) {
                                   // Value 3 is merged into 2, so afterwards the two former groups
                                   // can no longer be told apart.
                                   db.execute(QStringLiteral("UPDATE T_HYOJUN SET F_JIREI_KBN = 2 WHERE F_JIREI_KBN = 3"));
                               },
                               [](dao::Database& db) { mstLadderAddField(db, kMstLadderHyojun, "F_TETE_BUN", FieldType::Memo); },
                               [](dao::Database& db) { mstLadderAddField(db, kMstLadderHyojun, "F_SARA_BUN", FieldType::Memo); }},
                     {}});
    steps.push_back({1, 1, 51, {[](dao::Database& db) {
                                    mstLadderAddField(db, kMstLadderHyojun, "F_TAIZEN_RITU", FieldType::Double);
                                },
                                [](dao::Database& db) { db.execute(QStringLiteral("UPDATE T_HYOJUN SET F_TAIZEN_RITU = 0")); }},
                     {}});
    steps.push_back({1, 2, 3, {[](dao::Database& db) { mstLadderAddField(db, kMstLadderHyojun, "F_HOSEI_BUN", FieldType::Memo); },
                               [](dao::Database& db) { db.execute(QStringLiteral("UPDATE T_HYOJUN SET F_HOSEI_BUN = ''")); },
                               [](dao::Database& db) {
                                   mstLadderAddField(db, kMstLadderHyojun, "F_TOTI_RIYU_BUN", FieldType::Memo);
                               },
                               [](dao::Database& db) {
                                   mstLadderAddField(db, kMstLadderHyojun, "F_SARA_RIYU_BUN", FieldType::Memo);
                               }},
                     {}});
    steps.push_back({1, 2, 30, {[](dao::Database& db) {
                                    mstLadderAddField(db, kMstLadderHyojun, "F_JITEN_YYYYMMDD", FieldType::Text, 255);
                                },
                                [](dao::Database& db) { FillHyojunJitenDate(db); }},
                     {}});
    // The fields come from the ClsTHyojun class instead of being named here, so a change to that
    // class also changes what this step and the next one add.
    steps.push_back({1, 3, 6, {[](dao::Database& db) { AddFieldFromCls(db, ClsTHyojun()); }}, {}});
    steps.push_back({1, 4, 14, {[](dao::Database& db) { AddFieldFromCls(db, ClsTHyojun()); }}, {}});
    return steps;
}

// True means the file is there: one that already exists is accepted unopened, without conversion.
bool CreateMstDB(const QString& folder)
{
    const QString path = AddBackSlash(folder) + QStringLiteral("QsMST.mdb");
    if (FileExists(path))
        return true;
    dao::Database db;
    if (!FolderExists(folder) && !MakeFolders(folder))
        return false;
    if (!CreateDB(db, path))
        return false;
    bool made = false;
    try {
        {
            // The block ends the transaction before ConvertMstDB starts, so the conversion works
            // on committed tables.
            dao::Transaction tx(db);
            for (const schema::TableDef* def : schema::tables(schema::DbKind::Master))
                CreateTableFromCls(db, *def);
            tx.commit();
        }
        made = ConvertMstDB(db);
    } catch (const vb::VbError& e) {
        ShowErrMsg(e);
    }
    // The database is closed before the file is removed, as Windows refuses to delete an open
    // file. A half-made file must not stay behind, because the next call would find it and return
    // true at once.
    CloseDB(db);
    if (!made)
        QFile::remove(path);
    return made;
}
