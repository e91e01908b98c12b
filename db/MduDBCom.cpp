/*
 * Creates, opens, compacts and repairs database files, stamps them with the program version and
 * finds record codes for new rows. CreateDB and OpenDB show a message and return false for the
 * errors they handle; when OpenDB meets a file that is corrupt or no database, it goes through
 * RepairCompactDB and opens once more, and errors from there reach the caller. RepairCompactDB
 * itself compacts first and rebuilds from readable rows only if compacting reports corruption. New
 * codes come from the highest F_CODE, either by probing the primary key or by one index read
 * inside the insert transaction.
 */
#include "db/MduDBCom.h"

#include "common/ErrorBoxes.h"
#include "common/FileOps.h"
#include "common/Rounding.h"
#include "platform/dao/Compactor.h"
#include "platform/dao/Database.h"
#include "platform/dao/DbLockFile.h"
#include "platform/dao/JetError.h"
#include "platform/dao/Recordset.h"
#include "platform/dao/RepeatedRefusal.h"
#include "platform/dao/SchemaSql.h"
#include "platform/dao/TableDef.h"
#include "platform/dao/Transaction.h"
#include "platform/notice/BusyNotice.h"
#include "platform/notice/MessageBox.h"
#include "platform/vb/VbError.h"
#include "platform/vb/VbRuntime.h"

#include <QFile>
#include <QFileInfo>
#include <limits>

namespace {

constexpr std::int32_t kMaxCode = std::numeric_limits<std::int32_t>::max();

const QString kVersionTable = QStringLiteral("T_VERSION");

QString createFailureText(int number)
{
    switch (number) {
    case 3015:
    case 3026: return QStringLiteral("ディスクの容量が不足しています。");
    case 3044:
    case 3244: return QStringLiteral("ファイル名が不正です。");
    case 3204: return QStringLiteral("指定ファイルは既に存在します。");
    default: return QStringLiteral("原因不明の異常によりファイルが作成できませんでした。");
    }
}

// The largest value of a column, 0 for an empty table.
std::int32_t maxOf(dao::Database& db, const QString& table, const char* column)
{
    const QString col = QString::fromLatin1(column);
    // Names cannot be bound as SQL parameters, so both are quoted into the text. In descending
    // order the first row holds the maximum, and SQLite puts NULLs last.
    dao::Recordset rs = db.openSnapshot(QStringLiteral("SELECT %1 FROM %2 ORDER BY %1 DESC LIMIT 1")
                                            .arg(dao::SchemaSql::quote(col), dao::SchemaSql::quote(table)));
    if (rs.eof())
        return 0;
    return vb::CLng(CnvNumVal(rs.value(0)));
}

}  // namespace

bool CreateDB(dao::Database& db, const QString& path)
{
    // Separates a file made by this call from one that was there before: if create itself throws,
    // for instance because the name is taken, nothing may be deleted.
    bool created = false;
    try {
        db = dao::Database::create(path);
        created = true;
        CreateVersionTable(db);
        return true;
    } catch (const vb::VbError& e) {
        if (created) {
            // A database without its version table would never be upgraded: take it back.
            db.close();
            QFile::remove(path);
        }
        ui::msgBox(createFailureText(e.number()), ui::MsgIcon::None, ui::MsgButtons::Ok);
        return false;
    }
}

void CreateVersionTable(dao::Database& db)
{
    dao::TableDef def;
    def.name = kVersionTable;
    dao::FieldDef id(QStringLiteral("F_ID"), dao::FieldType::Long);
    // WriteVersion never sets F_ID, so the database has to number the row itself.
    id.autoIncrement = true;
    def.fields = {
        id,
        dao::FieldDef(QStringLiteral("F_APPNAME"), dao::FieldType::Text, 255),
        dao::FieldDef(QStringLiteral("F_MAJOR"), dao::FieldType::Text, 20),
        dao::FieldDef(QStringLiteral("F_MINOR"), dao::FieldType::Text, 20),
        dao::FieldDef(QStringLiteral("F_REVISION"), dao::FieldType::Text, 20),
    };
    def.indexes.emplace_back(QStringLiteral("PrimaryKey"), QStringList{QStringLiteral("F_ID")}, true, true);
    // The table and its version row share one transaction, committed only once both are written.
    dao::Transaction tx(db);
    db.createTable(def);
    WriteVersion(db);
    tx.commit();
}

void WriteVersion(dao::Database& db)
{
    // Keeps the table at one row: the first call finds it empty and adds the row, later calls
    // overwrite that row.
    dao::Recordset rs = db.openTable(kVersionTable);
    if (rs.eof())
        rs.addNew();
    else
        rs.edit();
    const ProgramVersion v = GetProgramVersion();
    // 16-bit numbers into text columns: the row holds their decimal texts.
    rs.setValue(QStringLiteral("F_MAJOR"), vb::Variant(v.major));
    rs.setValue(QStringLiteral("F_MINOR"), vb::Variant(v.minor));
    rs.setValue(QStringLiteral("F_REVISION"), vb::Variant(v.revision));
    rs.update();
}

bool OpenDB(dao::Database& db, const QString& path, bool exclusive)
{
    try {
        db = dao::Database::open(path, exclusive, false);
        return true;
    } catch (const dao::RepeatedRefusal&) {
        return false;  // the user was told, and said no, a moment ago
    } catch (const vb::VbError& e) {
        // Only these two errors leave the handler and go on to the repair below; the others end
        // here with a message and false.
        if (e.number() != dao::ErrNotDatabase && e.number() != dao::ErrCorrupt) {
            ShowErrMsg(e);
            if (e.number() == dao::ErrFileInUse)
                dao::DbLockFile::refusalShown(path);
            return false;
        }
    }
    // Repair once; its failure, or that of the second open, is the caller's.
    RepairCompactDB(path);
    db = dao::Database::open(path, exclusive, false);
    return true;
}

void ShowMissingDBMsg(const QString& path)
{
    ShowErrMsg(dao::ErrFileNotFound, dao::jetDescription(dao::ErrFileNotFound).arg(path));
}

// For report.mdb this gives report.000, or report.002 when .000 and .001 exist; three digits are
// the minimum, so 1000 follows 999. The file is not created, so the name is free only as of this
// check.
QString CompactWorkFile(const QString& path)
{
    const QString base = RemoveExtension(path);
    for (int n = 0;; ++n) {
        const QString candidate = base + QLatin1Char('.') + QStringLiteral("%1").arg(n, 3, 10, QLatin1Char('0'));
        if (!FileExists(candidate))
            return candidate;
    }
}

// Failure reaches the caller only as an exception; the return value is false after success too.
bool RepairCompactDB(const QString& path)
{
    // Compacting rebuilds every index from a sound file; a damaged one, which
    // SQLite will not compact, is rebuilt from the rows it can still read.
    QString work = CompactWorkFile(path);
    try {
        // A large report takes a while: the pointer and the status bar say
        // which one is compacted, and the windows stay drawn.
        const QString compacting =
            QStringLiteral("データベース '%1' を最適化しています...").arg(QFileInfo(path).fileName());
        ui::BusyNotice busy(compacting);
        dao::Compactor::compactInPlace(path, work, [&](int) { busy.working(compacting); });
    } catch (const vb::VbError& e) {
        // Only damage justifies rebuilding, which can lose rows. Other errors, such as a file in
        // use, go to the caller and the repair is not tried.
        if (e.number() != dao::ErrCorrupt)
            throw;
        // The failed compacting may have left its work file behind, so a free name is looked for
        // again.
        work = CompactWorkFile(path);
        // A large report takes a minute or more: the pointer and the status
        // bar say which one is repaired and how far, and the windows stay drawn.
        const QString repairing =
            QStringLiteral("データベース '%1' を修復しています...").arg(QFileInfo(path).fileName());
        dao::RepairReport report;
        {
            // The enclosing block ends this notice before the message about lost rows opens.
            ui::BusyNotice busy(repairing);
            report = dao::Compactor::repairInPlace(path, work, [&](int percent) {
                // A negative percent shows the text without a figure; 40 appends " 40%". arg works
                // on the suffix alone, so a percent sign in the file name cannot be taken for a
                // placeholder.
                busy.working(percent < 0 ? repairing : repairing + QStringLiteral(" %1%").arg(percent));
            });
        }
        if (!report.losses.empty())
            ui::msgBox(RepairLossText(path, report), ui::MsgIcon::Exclamation, ui::MsgButtons::Ok);
    }
    return false;
}

QString RepairLossText(const QString& path, const dao::RepairReport& report)
{
    QString text = QStringLiteral("データベース '%1' は壊れていたため修復しましたが、読み取れなかった行があります。")
                       .arg(QFileInfo(path).fileName());
    for (const dao::RepairReport::TableLoss& loss : report.losses) {
        text += QStringLiteral("\r\n  ") + loss.table + QStringLiteral("：");
        // A negative count stands for an unknown number of lost rows.
        text += loss.rows < 0 ? QStringLiteral("行数不明") : QString::number(loss.rows) + QStringLiteral(" 行");
    }
    if (report.withoutPageReader)
        text += QStringLiteral("\r\n修復に使う補助プログラムを実行できなかったため、読み取れた行が少なくなっている"
                               "ことがあります。プログラムを入れ直すと、元のファイルからさらに読み取れることがあります。");
    text += QStringLiteral("\r\n壊れていた元のファイルは次の名前で残してあります。\r\n") + report.keptOriginal;
    return text;
}

bool CompactDB(const QString& path)
{
    RepairCompactDB(path);
    return false;
}

std::int32_t GetMaxCode(dao::Database& db, const QString& table)
{
    return maxOf(db, table, "F_CODE");
}

std::int32_t GetMaxSequence(dao::Database& db, const QString& table)
{
    return maxOf(db, table, "F_SEQUENCE");
}

// Takes the code after the highest one, and after the largest 32-bit value starts again from 1 to
// find a gap: a highest code of 41 gives 42, while 2147483647 with 1 and 2 taken gives 3. Nothing
// is written, so a second call before the caller inserts its row can return the same code.
std::int32_t GetNewCode(dao::Database& db, const QString& table)
{
    const QString name = vb::RTrim(table);
    dao::Recordset rs = db.openTable(name, true);
    rs.setIndex(QStringLiteral("PrimaryKey"));
    const std::int32_t max = GetMaxCode(db, name);
    // Tested before adding, because max + 1 would overflow at kMaxCode.
    std::int32_t candidate = max == kMaxCode ? 1 : max + 1;
    const std::int32_t first = candidate;
    for (;;) {
        // Normally the first seek misses at once, as max + 1 lies above every code; the loop has
        // work to do only after the wrap to 1.
        rs.seek(QStringLiteral("="), {vb::Variant(candidate)});
        if (rs.noMatch())
            break;
        candidate = candidate == kMaxCode ? 1 : candidate + 1;
        if (candidate == first)
            dao::raiseJet(dao::ErrDuplicateKey);  // every code is taken
    }
    rs.close();
    return candidate;
}

std::int32_t GetNextCode(dao::Recordset& rs)
{
    // Opened before the read, so that the highest code is read inside the transaction and the
    // caller's insert can follow in it. It is not ended here.
    rs.beginInsertTransaction();
    // One read of the key's index, not a seek that loads the whole top row.
    const vb::Variant top = rs.maxBelow(QStringLiteral("F_CODE"), vb::Variant(kMaxCode));
    // Null means no code was found, and numbering starts at 1. Unlike GetNewCode, this does not
    // search for gaps.
    return top.isNull() ? 1 : vb::CLng(CnvNumVal(top)) + 1;
}

std::int32_t GetIndexFields(dao::Database& db, const QString& table, const QString& index, QStringList& names)
{
    // Cleared first, so a missing table or index leaves the caller an empty list and not the names
    // of an earlier call.
    names.clear();
    const dao::TableDef def = db.tableDef(table);
    // ix points into def, so def must stay a named local that outlives it.
    const dao::IndexDef* ix = def.index(index);
    if (!ix)
        dao::raiseJet(dao::ErrItemNotFound, index);
    names = ix->fields;
    return static_cast<std::int32_t>(names.size());
}

void CloseRs(dao::Recordset& rs)
{
    rs.close();
}

void CloseRs(dao::Database& db)
{
    db.close();
}

void CloseDB(dao::Database& db)
{
    // A database that is not open is left alone here, whereas CloseRs passes it straight to close.
    if (!db.isOpen())
        return;
    db.close();
}
