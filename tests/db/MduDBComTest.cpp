#include "db/MduDBCom.h"

#include "platform/dao/Database.h"
#include "platform/dao/DbLockFile.h"
#include "platform/dao/JetError.h"
#include "platform/dao/Recordset.h"
#include "platform/dao/TableDef.h"
#include "platform/dao/Transaction.h"
#include "platform/notice/MessageBox.h"
#include "platform/vb/VbError.h"
#include "platform/dao/Compactor.h"
#include "support/DamagedPages.h"
#include "support/ErrorOf.h"
#include "support/FileContents.h"
#include "support/OtherMachineLock.h"
#include "support/TempDir.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QEvent>
#include <QFile>
#include <QDir>
#include <QFileInfo>
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <csignal>

using dao::Database;
using vb::Variant;

namespace {

constexpr std::int32_t kMax = 2147483647;

// A report-like table: F_CODE with "PrimaryKey", the "F_LINK_CODE" index, F_SEQUENCE.
dao::TableDef lineTable(const QString& name)
{
    dao::TableDef def;
    def.name = name;
    for (const char* f : {"F_CODE", "F_LINK_CODE", "F_BUKKEN_CODE", "F_SEQUENCE"}) {
        dao::FieldDef fd(QString::fromLatin1(f), dao::FieldType::Long);
        fd.defaultValue = Variant(std::int32_t(0));
        def.fields.push_back(fd);
    }
    def.fields.emplace_back(QStringLiteral("F_NAME"), dao::FieldType::Text, 100);
    def.indexes.emplace_back(QStringLiteral("PrimaryKey"), QStringList{QStringLiteral("F_CODE")}, true);
    def.indexes.emplace_back(QStringLiteral("F_LINK_CODE"),
                             QStringList{QStringLiteral("F_LINK_CODE"), QStringLiteral("F_BUKKEN_CODE")});
    return def;
}

void addCodes(Database& db, const QString& table, std::initializer_list<std::int32_t> codes)
{
    for (std::int32_t c : codes)
        db.execute(QStringLiteral("INSERT INTO %1 (F_CODE, F_SEQUENCE) VALUES (?, ?)").arg(table),
                   {Variant(c), Variant(std::int32_t(c % 100))});
}

class MduDBCom : public ::testing::Test {
protected:
    void SetUp() override
    {
        previous = ui::setMsgHandler([this](const ui::MsgRequest& r) {
            messages << r.text;
            return ui::MsgResult::Ok;
        });
        path = tmp.file(QStringLiteral("QsHyoka.mdb"));
    }
    void TearDown() override { ui::setMsgHandler(previous); }

    TempDir tmp;
    QString path;
    QStringList messages;
    ui::MsgHandler previous;
};

}  // namespace

TEST_F(MduDBCom, CreateDBMakesTheVersionTable)
{
    Database db;
    ASSERT_TRUE(CreateDB(db, path));
    EXPECT_TRUE(messages.isEmpty());
    const dao::TableDef def = db.tableDef(QStringLiteral("T_VERSION"));
    const struct {
        const char* name;
        dao::FieldType type;
        int size;
    } fields[] = {{"F_ID", dao::FieldType::Long, 0},
                  {"F_APPNAME", dao::FieldType::Text, 255},
                  {"F_MAJOR", dao::FieldType::Text, 20},
                  {"F_MINOR", dao::FieldType::Text, 20},
                  {"F_REVISION", dao::FieldType::Text, 20}};
    ASSERT_EQ(def.fields.size(), 5u);
    for (size_t i = 0; i < 5; ++i) {
        EXPECT_EQ(def.fields[i].name, QString::fromLatin1(fields[i].name));
        EXPECT_EQ(def.fields[i].type, fields[i].type);
        EXPECT_EQ(def.fields[i].size, fields[i].size);
    }
    EXPECT_TRUE(def.fields[0].autoIncrement);
    ASSERT_NE(def.index(QStringLiteral("PrimaryKey")), nullptr);
    EXPECT_EQ(def.index(QStringLiteral("PrimaryKey"))->fields, QStringList{QStringLiteral("F_ID")});

    dao::Recordset rs = db.openSnapshot(QStringLiteral("SELECT * FROM T_VERSION"));
    EXPECT_EQ(rs.recordCount(), 1);
    EXPECT_EQ(rs.value(QStringLiteral("F_ID")), Variant(std::int32_t(1)));
    EXPECT_EQ(rs.value(QStringLiteral("F_MAJOR")), Variant("2024"));
    EXPECT_EQ(rs.value(QStringLiteral("F_MINOR")), Variant("11"));
    EXPECT_EQ(rs.value(QStringLiteral("F_REVISION")), Variant("6"));
    EXPECT_TRUE(rs.value(QStringLiteral("F_APPNAME")).isNull());

    // Stamping again edits the one row.
    WriteVersion(db);
    EXPECT_EQ(db.openSnapshot(QStringLiteral("SELECT count(*) FROM T_VERSION")).value(0), Variant(std::int32_t(1)));
}

TEST_F(MduDBCom, CreateDBFailuresShowTheirMessage)
{
    { Database first = Database::create(path); }
    const QByteArray before = fileContents(path);
    struct Case {
        QString path;
        const char* message;
    } cases[] = {
        {path, "指定ファイルは既に存在します。"},
        {tmp.file(QStringLiteral("none/QsHyoka.mdb")), "ファイル名が不正です。"},
    };
    for (const Case& c : cases) {
        messages.clear();
        Database db;
        EXPECT_FALSE(CreateDB(db, c.path));
        EXPECT_EQ(messages, QStringList{QString::fromUtf8(c.message)});
    }
    EXPECT_EQ(fileContents(path), before);
}

TEST_F(MduDBCom, CodesAsTheModuleDrawsThem)
{
    Database db = Database::create(path);
    const struct {
        const char* table;
        std::initializer_list<std::int32_t> codes;
        std::int32_t next, newCode, max;
    } cases[] = {
        {"T_EMPTY", {}, 1, 1, 0},
        {"T_SOME", {1, 2, 7}, 8, 8, 7},
        // GetNextCode does not see 2147483647; GetNewCode wraps past it.
        {"T_TOP", {1, 2, 3, kMax}, 4, 4, kMax},
        {"T_NEAR", {5, kMax - 1}, kMax, kMax, kMax - 1},
    };
    for (const auto& c : cases) {
        const QString table = QString::fromLatin1(c.table);
        SCOPED_TRACE(c.table);
        db.createTable(lineTable(table));
        addCodes(db, table, c.codes);
        dao::Recordset rs = db.openTable(table);
        rs.setIndex(QStringLiteral("F_LINK_CODE"));
        EXPECT_EQ(GetNextCode(rs), c.next);
        EXPECT_EQ(rs.index(), QStringLiteral("F_LINK_CODE"));  // restored
        rs.close();
        EXPECT_EQ(GetNewCode(db, table + QStringLiteral("  ")), c.newCode);
        EXPECT_EQ(GetMaxCode(db, table), c.max);
    }
    EXPECT_EQ(GetMaxSequence(db, QStringLiteral("T_SOME")), 7);
    EXPECT_EQ(GetMaxSequence(db, QStringLiteral("T_EMPTY")), 0);

    QStringList names{QStringLiteral("old")};
    EXPECT_EQ(GetIndexFields(db, QStringLiteral("T_SOME"), QStringLiteral("F_LINK_CODE"), names), 2);
    EXPECT_EQ(names, (QStringList{QStringLiteral("F_LINK_CODE"), QStringLiteral("F_BUKKEN_CODE")}));
    EXPECT_EQ(errorOf([&] { GetIndexFields(db, QStringLiteral("T_SOME"), QStringLiteral("F_NONE"), names); }),
              dao::ErrItemNotFound);
    EXPECT_TRUE(names.isEmpty());
    EXPECT_EQ(errorOf([&] { GetMaxCode(db, QStringLiteral("T_NONE")); }), dao::ErrNoSuchTable);
}

TEST_F(MduDBCom, ACodeAndItsRowAreOneUnit)
{
    Database db = Database::create(path);
    db.createTable(lineTable(QStringLiteral("T_TOTI")));
    addCodes(db, QStringLiteral("T_TOTI"), {1, 2});
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(QFile::encodeName(path).constData(), &other), SQLITE_OK);
    sqlite3_busy_timeout(other, 0);

    dao::Recordset rs = db.openTable(QStringLiteral("T_TOTI"));
    rs.setIndex(QStringLiteral("F_LINK_CODE"));
    rs.seek(QStringLiteral("="), {Variant(std::int32_t(10)), Variant(std::int32_t(1))});
    ASSERT_TRUE(rs.noMatch());
    const std::int32_t code = GetNextCode(rs);
    EXPECT_EQ(code, 3);
    // Another connection cannot draw until the row is in.
    EXPECT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_BUSY);
    rs.addNew();
    rs.setValue(QStringLiteral("F_CODE"), Variant(code));
    rs.setValue(QStringLiteral("F_LINK_CODE"), Variant(std::int32_t(10)));
    rs.update();
    EXPECT_EQ(db.transactionDepth(), 0);
    EXPECT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE; INSERT INTO T_TOTI (F_CODE) VALUES (4); COMMIT", nullptr, nullptr,
                           nullptr),
              SQLITE_OK);
    sqlite3_close(other);

    // Inside the caller's own transaction nothing extra is begun, and a rollback takes the row back.
    {
        dao::Transaction tx(db);
        const std::int32_t next = GetNextCode(rs);
        EXPECT_EQ(next, 5);
        EXPECT_EQ(db.transactionDepth(), 1);
        rs.addNew();
        rs.setValue(QStringLiteral("F_CODE"), Variant(next));
        rs.update();
        EXPECT_EQ(db.transactionDepth(), 1);
    }
    EXPECT_EQ(GetMaxCode(db, QStringLiteral("T_TOTI")), 4);
}

TEST_F(MduDBCom, OpenDBRepairPathNeverLosesTheFile)
{
    // A sound file opens.
    {
        Database made;
        ASSERT_TRUE(CreateDB(made, path));
    }
    Database db;
    ASSERT_TRUE(OpenDB(db, path, false));
    CloseDB(db);
    CloseDB(db);  // already closed: nothing
    EXPECT_FALSE(db.isOpen());

    // A missing file shows the shared error box.
    EXPECT_FALSE(OpenDB(db, tmp.file(QStringLiteral("none.mdb")), false));
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages[0].startsWith(QStringLiteral("エラー番号：3024 "))) << messages[0].toStdString();

    // A foreign file, a text file, a file whose schema cannot be read and an
    // empty file go to the repair, which cannot rebuild them: reported and left
    // as they are, nothing beside them.
    const QString jet = tmp.file(QStringLiteral("Jet.mdb"));
    {
        QFile f(jet);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QByteArray("\x00\x01\x00\x00Standard Jet DB\x00", 20) + QByteArray(5000, 'j'));
    }
    const QString damaged = tmp.file(QStringLiteral("Damaged.mdb"));
    QFile::copy(path, damaged);
    {
        QFile f(damaged);
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        f.seek(100);  // the schema page's header
        f.write(QByteArray(8, '\xee'));
    }
    const QString empty = tmp.file(QStringLiteral("Empty.mdb"));
    ASSERT_TRUE(QFile(empty).open(QIODevice::WriteOnly));
    const QString text = tmp.file(QStringLiteral("Text.mdb"));
    ASSERT_TRUE(writeFileContents(text, "F_CODE,F_NAME\r\n1,甲野邸\r\n"));
    const struct {
        QString path;
        QString work;
        int number;
    } cases[] = {{jet, tmp.file(QStringLiteral("Jet.000")), dao::ErrNotDatabase},
                 {text, tmp.file(QStringLiteral("Text.000")), dao::ErrNotDatabase},
                 {damaged, tmp.file(QStringLiteral("Damaged.000")), dao::ErrCorrupt},
                 {empty, tmp.file(QStringLiteral("Empty.000")), dao::ErrNotDatabase}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path.toStdString());
        messages.clear();
        const QByteArray before = fileContents(c.path);
        Database d;
        EXPECT_EQ(errorOf([&] { OpenDB(d, c.path, false); }), c.number);
        EXPECT_TRUE(messages.isEmpty());
        EXPECT_FALSE(d.isOpen());
        EXPECT_EQ(fileContents(c.path), before);
        EXPECT_FALSE(QFileInfo::exists(c.work));
        EXPECT_FALSE(QFileInfo::exists(c.path + QStringLiteral(".damaged")));
    }
}

// A page of an index or of a table overwritten with noise: the file opens
// rebuilt from every row its tables still give, passes its integrity check,
// and keeps its damaged original beside it. Rows lost with a table's page are
// named in one box; a repair that lost nothing says nothing.
TEST_F(MduDBCom, ADamagedReportIsRebuiltFromEveryRowItsTablesStillGive)
{
    constexpr int kRows = 1000;
    const QString taken = tmp.file(QStringLiteral("QsHyoka.000"));
    const QString kept = path + QStringLiteral(".damaged");
    const struct {
        const char* what;
        unsigned char pageKind;
        bool loses;
    } cases[] = {{"an index page", 0x0a, false}, {"a table page", 0x0d, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QFile::remove(path);
        QFile::remove(kept);
        {
            Database db;
            ASSERT_TRUE(CreateDB(db, path));
            db.createTable(lineTable(QStringLiteral("T_TOTI")));
            dao::Transaction tx(db);
            for (int i = 1; i <= kRows; ++i)
                db.execute(QStringLiteral("INSERT INTO T_TOTI (F_CODE, F_LINK_CODE, F_NAME) VALUES (?, ?, ?)"),
                           {Variant(std::int32_t(i)), Variant(std::int32_t(i % 50)), Variant(QString(60, u'名'))});
            tx.commit();
        }
        const int page = damaged::middleLeaf(path, c.pageKind);
        ASSERT_GT(page, 0);
        ASSERT_TRUE(damaged::overwritePage(path, page));
        ASSERT_EQ(errorOf([&] { Database::open(path); }), dao::ErrCorrupt);
        ASSERT_TRUE(writeFileContents(taken, "keep"));
        const QByteArray before = fileContents(path);
        messages.clear();

        Database db;
        ASSERT_TRUE(OpenDB(db, path, false));
        const int rows = static_cast<int>(db.openSnapshot(QStringLiteral("SELECT count(*) FROM T_TOTI")).value(0).toDouble());
        EXPECT_EQ(db.openSnapshot(QStringLiteral("PRAGMA integrity_check")).value(0), Variant("ok"));
        dao::Recordset rs = db.openTable(QStringLiteral("T_TOTI"));
        rs.setIndex(QStringLiteral("F_LINK_CODE"));  // made afresh
        rs.seek(QStringLiteral("="), {Variant(std::int32_t(7))});
        EXPECT_FALSE(rs.noMatch());
        rs.close();
        CloseDB(db);
        if (c.loses) {
            EXPECT_GT(rows, 0);
            EXPECT_LT(rows, kRows);
            ASSERT_EQ(messages.size(), 1);
            EXPECT_EQ(messages[0], QStringLiteral("データベース 'QsHyoka.mdb' は壊れていたため修復しましたが、"
                                                  "読み取れなかった行があります。\r\n  T_TOTI：%1 行\r\n"
                                                  "壊れていた元のファイルは次の名前で残してあります。\r\n%2")
                                       .arg(kRows - rows)
                                       .arg(kept));
        } else {
            EXPECT_EQ(rows, kRows);
            EXPECT_TRUE(messages.isEmpty()) << messages.join(QLatin1Char('|')).toStdString();
        }
        EXPECT_EQ(fileContents(kept), before);
        // The work file went through the next free name and is gone.
        EXPECT_EQ(fileContents(taken), QByteArray("keep"));
        QStringList left = QDir(tmp.path()).entryList({QStringLiteral("QsHyoka.*")}, QDir::Files, QDir::Name);
        left.removeAll(QStringLiteral("QsHyoka.mdb.lock"));
        EXPECT_EQ(left, (QStringList{QStringLiteral("QsHyoka.000"), QStringLiteral("QsHyoka.mdb"),
                                     QStringLiteral("QsHyoka.mdb.damaged")}));
        QFile::remove(taken);
    }
}

TEST_F(MduDBCom, CompactThroughTheNextFreeWorkFile)
{
    {
        Database db;
        ASSERT_TRUE(CreateDB(db, path));
        db.createTable(lineTable(QStringLiteral("T_TOTI")));
        addCodes(db, QStringLiteral("T_TOTI"), {1, 2, 7});
    }
    const QString taken = tmp.file(QStringLiteral("QsHyoka.000"));
    {
        QFile f(taken);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("keep");
    }
    EXPECT_EQ(CompactWorkFile(path), tmp.file(QStringLiteral("QsHyoka.001")));
    EXPECT_FALSE(CompactDB(path));
    EXPECT_EQ(fileContents(taken), QByteArray("keep"));
    EXPECT_FALSE(QFileInfo::exists(tmp.file(QStringLiteral("QsHyoka.001"))));
    Database db;
    ASSERT_TRUE(OpenDB(db, path, true));
    EXPECT_EQ(GetMaxCode(db, QStringLiteral("T_TOTI")), 7);
    // While a handle holds it the file is not compacted.
    EXPECT_EQ(errorOf([&] { RepairCompactDB(path); }), dao::ErrFileInUse);

    // Closing quietly: a closed or never opened set, twice.
    dao::Recordset rs = db.openTable(QStringLiteral("T_TOTI"));
    CloseRs(rs);
    CloseRs(rs);
    dao::Recordset never;
    CloseRs(never);
    EXPECT_FALSE(rs.isOpen());
    CloseRs(db);
    EXPECT_FALSE(db.isOpen());
}

// Another machine holds the file and the user says no to taking it over: the
// open fails with one box naming the holder. The program's further opens
// before the user's next key or click (windows activated again after the box)
// fail without a question or a box; after it, the user is asked again. So too
// when the open that asked only looked and failed quietly: the next one shows
// the box.
TEST_F(MduDBCom, ANoToTakingAFileOverShowsOneBoxUntilTheUsersNextAction)
{
    {
        Database made;
        ASSERT_TRUE(CreateDB(made, path));
    }
    const QByteArray other = otherMachineLock();
    ASSERT_TRUE(writeFileContents(dao::DbLockFile::lockPathOf(path), other));
    QObject window;
    for (int action = 0; action < 3; ++action) {
        SCOPED_TRACE(action);
        messages.clear();
        if (action == 2)
            EXPECT_NE(errorOf([&] { Database::open(path); }), 0);  // a look that tells nothing
        for (int open = 0; open < 3; ++open) {
            Database db;
            EXPECT_FALSE(OpenDB(db, path, false));
        }
        ASSERT_EQ(messages.size(), 2) << messages.join(QLatin1Char('\n')).toStdString();
        EXPECT_TRUE(messages[0].contains(QStringLiteral("コンピュータ 'PC-A' の電源が切れていて"))) << messages[0].toStdString();
        EXPECT_TRUE(messages[1].startsWith(QStringLiteral("エラー番号：3045 "))) << messages[1].toStdString();
        EXPECT_TRUE(messages[1].contains(QStringLiteral("コンピュータ 'PC-A' のユーザー 'someone' が使用中です")));
        QEvent press(QEvent::Shortcut);  // the user's next command
        QCoreApplication::sendEvent(&window, &press);
    }
    EXPECT_EQ(fileContents(dao::DbLockFile::lockPathOf(path)), other);
}

namespace {

// Every row of a table, in rowid order, each as its values' SQL literals, one a line.
std::string tableRows(const QString& path, const char* table)
{
    QStringList rows;
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(QFile::encodeName(path).constData(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* stmt = nullptr;
        const QByteArray sql = QByteArray("SELECT quote(F_CODE) || ',' || quote(F_LINK_CODE) || ',' || quote(F_BUKKEN_CODE)"
                                          " || ',' || quote(F_SEQUENCE) || ',' || quote(F_NAME) FROM ") +
                               table + " ORDER BY rowid";
        if (sqlite3_prepare_v2(db, sql.constData(), -1, &stmt, nullptr) == SQLITE_OK) {
            while (sqlite3_step(stmt) == SQLITE_ROW)
                rows << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0)));
        }
        sqlite3_finalize(stmt);
    }
    sqlite3_close(db);
    return rows.join(QLatin1Char('\n')).toStdString();
}

// A report table of rows enough to span many pages.
void addLineTable(Database& db, const QString& table, int rows)
{
    db.createTable(lineTable(table));
    dao::Transaction tx(db);
    for (int i = 1; i <= rows; ++i)
        db.execute(QStringLiteral("INSERT INTO %1 (F_CODE, F_LINK_CODE, F_SEQUENCE, F_NAME) VALUES (?, ?, ?, ?)").arg(table),
                   {Variant(std::int32_t(i)), Variant(std::int32_t(i % 50)), Variant(std::int32_t(i % 7)),
                    Variant(QStringLiteral("%1 甲野邸").arg(i) + QString(50, u'名'))});
    tx.commit();
}

std::string filesBeside(const QString& folder)
{
    QStringList left = QDir(folder).entryList({QStringLiteral("QsHyoka.*")}, QDir::Files, QDir::Name);
    left.removeAll(QStringLiteral("QsHyoka.mdb.lock"));
    return left.join(QLatin1Char(' ')).toStdString();
}

int killAtStep = 0;

// SQLite's recovery cannot run while one lives: its shell is not there.
class WithoutPageReader {
public:
    explicit WithoutPageReader(bool on) : before_(qgetenv("QS_SQLITE_SHELL")), on_(on)
    {
        if (on_)
            qputenv("QS_SQLITE_SHELL", "/nonexistent/sqlite3");
    }
    ~WithoutPageReader()
    {
        if (!on_)
            return;
        if (before_.isEmpty())
            qunsetenv("QS_SQLITE_SHELL");
        else
            qputenv("QS_SQLITE_SHELL", before_);
    }
    WithoutPageReader(const WithoutPageReader&) = delete;
    WithoutPageReader& operator=(const WithoutPageReader&) = delete;

private:
    QByteArray before_;
    bool on_;
};

// The box of a repair that lost rows of T_TOTI.
QString lossBox(const QString& lost, const QString& kept, bool withoutPageReader)
{
    return QStringLiteral("データベース 'QsHyoka.mdb' は壊れていたため修復しましたが、"
                          "読み取れなかった行があります。\r\n  T_TOTI：") +
           lost +
           (withoutPageReader ? QStringLiteral("\r\n修復に使う補助プログラムを実行できなかったため、読み取れた行が"
                                               "少なくなっていることがあります。プログラムを入れ直すと、元のファイルから"
                                               "さらに読み取れることがあります。")
                              : QString()) +
           QStringLiteral("\r\n壊れていた元のファイルは次の名前で残してあります。\r\n") + kept;
}

}  // namespace

// A report one byte short (a copy cut off, a share that filled while it was
// written) whose last page holds rows of a table: SQLite would read the
// missing byte as a zero and pass its checks. The file is damaged: it is
// repaired, with or without SQLite's recovery, every row kept reads as it was
// written, the rows of the cut page are named lost in one box, and the cut
// original is kept byte for byte.
TEST_F(MduDBCom, AReportCutInsideItsLastPageReadsNoRowOtherThanWritten)
{
    for (const bool withoutPageReader : {false, true}) {
        SCOPED_TRACE(withoutPageReader);
        for (const QString& name : QDir(tmp.path()).entryList(QDir::Files))
            QFile::remove(tmp.file(name));
        {
            Database db;
            ASSERT_TRUE(CreateDB(db, path));
            addLineTable(db, QStringLiteral("T_TOTI"), 1000);
        }
        const QStringList written = QString::fromStdString(tableRows(path, "T_TOTI")).split(QLatin1Char('\n'));
        ASSERT_EQ(written.size(), 1000);
        const qint64 size = QFileInfo(path).size();
        {
            QFile f(path);
            ASSERT_TRUE(f.open(QIODevice::ReadOnly));
            ASSERT_TRUE(f.seek(size - damaged::pageSize(path)));
            ASSERT_EQ(f.read(1), QByteArray(1, '\x0d'));  // a table's leaf
        }
        ASSERT_TRUE(QFile(path).resize(size - 1));
        ASSERT_EQ(errorOf([&] { Database::open(path); }), dao::ErrCorrupt);
        const QByteArray cut = fileContents(path);
        messages.clear();

        WithoutPageReader helper(withoutPageReader);
        Database db;
        ASSERT_TRUE(OpenDB(db, path, false));
        EXPECT_EQ(db.openSnapshot(QStringLiteral("PRAGMA integrity_check")).value(0), Variant("ok"));
        CloseDB(db);
        const QStringList kept = QString::fromStdString(tableRows(path, "T_TOTI")).split(QLatin1Char('\n'));
        EXPECT_GE(kept.size(), 900);
        EXPECT_LT(kept.size(), 1000);
        for (const QString& row : kept)
            EXPECT_TRUE(written.contains(row)) << row.toStdString();
        ASSERT_EQ(messages.size(), 1);
        EXPECT_EQ(messages[0], lossBox(QStringLiteral("%1 行").arg(1000 - kept.size()), path + QStringLiteral(".damaged"),
                                       withoutPageReader));
        EXPECT_EQ(fileContents(path + QStringLiteral(".damaged")), cut);
        EXPECT_EQ(filesBeside(tmp.path()), "QsHyoka.mdb QsHyoka.mdb.damaged");
    }
}

// A report whose last pages are missing (a copy cut off, a disk full while
// the file was copied onto a share): the header counts more pages than the
// file has. It is repaired, not refused: the table before the cut reads
// whole, the cut table keeps every row of the pages still there, one box names
// it, and the cut original is kept byte for byte.
TEST_F(MduDBCom, AReportCutShortKeepsEveryRowBeforeTheCut)
{
    {
        Database db;
        ASSERT_TRUE(CreateDB(db, path));
        addLineTable(db, QStringLiteral("T_KIHON"), 300);
        addLineTable(db, QStringLiteral("T_TOTI"), 1000);
    }
    const std::string kihon = tableRows(path, "T_KIHON");
    const QStringList toti = QString::fromStdString(tableRows(path, "T_TOTI")).split(QLatin1Char('\n'));
    ASSERT_EQ(toti.size(), 1000);
    {
        QFile f(path);
        ASSERT_TRUE(f.resize(f.size() - 7 * damaged::pageSize(path)));
    }
    ASSERT_EQ(errorOf([&] { Database::open(path); }), dao::ErrCorrupt);
    const QByteArray cut = fileContents(path);

    Database db;
    ASSERT_TRUE(OpenDB(db, path, false));
    EXPECT_EQ(db.openSnapshot(QStringLiteral("PRAGMA integrity_check")).value(0), Variant("ok"));
    CloseDB(db);
    EXPECT_EQ(tableRows(path, "T_KIHON"), kihon);
    const QStringList kept = QString::fromStdString(tableRows(path, "T_TOTI")).split(QLatin1Char('\n'));
    EXPECT_GE(kept.size(), 800);  // seven pages hold fewer rows
    EXPECT_LT(kept.size(), 1000);
    for (const QString& row : kept)
        EXPECT_TRUE(toti.contains(row)) << row.toStdString();
    ASSERT_EQ(messages.size(), 1);
    const QString lost = QStringLiteral("T_TOTI：%1 行").arg(1000 - kept.size());
    EXPECT_TRUE(messages[0].contains(lost) || messages[0].contains(QStringLiteral("T_TOTI：行数不明")))
        << messages[0].toStdString();
    EXPECT_FALSE(messages[0].contains(QStringLiteral("T_KIHON")));
    EXPECT_EQ(fileContents(path + QStringLiteral(".damaged")), cut);
    EXPECT_EQ(filesBeside(tmp.path()), "QsHyoka.mdb QsHyoka.mdb.damaged");
}

// The root page of a table overwritten with noise while its leaf pages stay
// whole: every row on those pages comes back, none is reported lost; so too
// where SQLite's recovery cannot run, the leaves then read by the repair itself.
TEST_F(MduDBCom, ADamagedPageAboveWholeLeavesLosesNoneOfTheirRows)
{
    for (const bool withoutPageReader : {false, true}) {
        SCOPED_TRACE(withoutPageReader);
        for (const QString& name : QDir(tmp.path()).entryList(QDir::Files))
            QFile::remove(tmp.file(name));
        messages.clear();
        WithoutPageReader helper(withoutPageReader);
        {
            Database db;
            ASSERT_TRUE(CreateDB(db, path));
            addLineTable(db, QStringLiteral("T_KIHON"), 300);
            addLineTable(db, QStringLiteral("T_TOTI"), 1000);
            // Rows that run over onto pages of their own come back whole too.
            db.execute(QStringLiteral("UPDATE T_TOTI SET F_NAME = F_NAME || ? WHERE F_CODE % 97 = 0"),
                       {Variant(QString(3000, u'長'))});
        }
        const std::string kihon = tableRows(path, "T_KIHON");
        const std::string toti = tableRows(path, "T_TOTI");
        ASSERT_TRUE(damaged::overwritePage(path, damaged::rootPages(path).value(QStringLiteral("T_TOTI"))));
        ASSERT_EQ(errorOf([&] { Database::open(path); }), dao::ErrCorrupt);
        const QByteArray before = fileContents(path);

        Database db;
        ASSERT_TRUE(OpenDB(db, path, false));
        EXPECT_EQ(db.openSnapshot(QStringLiteral("PRAGMA integrity_check")).value(0), Variant("ok"));
        dao::Recordset rs = db.openTable(QStringLiteral("T_TOTI"));
        rs.setIndex(QStringLiteral("PrimaryKey"));  // made afresh
        rs.seek(QStringLiteral("="), {Variant(std::int32_t(777))});
        EXPECT_FALSE(rs.noMatch());
        rs.close();
        CloseDB(db);
        EXPECT_TRUE(messages.isEmpty()) << messages.join(QLatin1Char('|')).toStdString();
        EXPECT_EQ(tableRows(path, "T_TOTI"), toti);
        EXPECT_EQ(tableRows(path, "T_KIHON"), kihon);
        EXPECT_EQ(fileContents(path + QStringLiteral(".damaged")), before);
    }
}

// Bit rot in the cells of a table's page: the recovery decodes what the page
// now holds, but a row whose key or rowid the table's index never held is no
// row of the report's. It is left out and counted as lost: every row kept has
// the key of a row the report had.
TEST_F(MduDBCom, ARottedPageGivesNoRowTheReportNeverHad)
{
    {
        Database db;
        ASSERT_TRUE(CreateDB(db, path));
        addLineTable(db, QStringLiteral("T_TOTI"), 1000);
    }
    ASSERT_TRUE(damaged::rotCells(path, damaged::middleLeaf(path, 0x0d), 200));
    const QByteArray before = fileContents(path);

    Database db;
    ASSERT_TRUE(OpenDB(db, path, false));
    CloseDB(db);
    const QStringList kept = QString::fromStdString(tableRows(path, "T_TOTI")).split(QLatin1Char('\n'));
    for (const QString& row : kept) {
        const QStringList values = row.split(QLatin1Char(','));
        ASSERT_GE(values.size(), 3);
        const int code = values[0].toInt();
        EXPECT_TRUE(code >= 1 && code <= 1000 && values[1].toInt() == code % 50 && values[2] == QLatin1String("0"))
            << row.toStdString();
    }
    EXPECT_LT(kept.size(), 1000);
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages[0].contains(QStringLiteral("T_TOTI：%1 行").arg(1000 - kept.size()))) << messages[0].toStdString();
    EXPECT_EQ(fileContents(path + QStringLiteral(".damaged")), before);
}

// The program ended (a crash, kill -9) while a repair wrote its work file:
// the next open removes the dead repair's work file and journal, then
// repairs again through the same name, and the report opens with every row.
TEST_F(MduDBCom, ARepairCutOffByACrashLeavesNoWorkFileAfterTheNextOpen)
{
    GTEST_FLAG_SET(death_test_style, "fast");  // the child works on this test's files
    const QString work = tmp.file(QStringLiteral("QsHyoka.000"));
    for (int step : {1, 2}) {
        SCOPED_TRACE(step);
        for (const QString& name : QDir(tmp.path()).entryList(QDir::Files))
            QFile::remove(tmp.file(name));
        {
            Database db;
            ASSERT_TRUE(CreateDB(db, path));
            addLineTable(db, QStringLiteral("T_TOTI"), 1000);
        }
        const std::string toti = tableRows(path, "T_TOTI");
        ASSERT_TRUE(damaged::overwritePage(path, damaged::middleLeaf(path, 0x0a)));
        killAtStep = step;
        dao::Compactor::setRepairStepHook([](int at) {
            if (at == killAtStep)
                std::raise(SIGKILL);
        });
        EXPECT_EXIT(
            {
                Database db;
                OpenDB(db, path, false);
            },
            testing::KilledBySignal(SIGKILL), "");
        dao::Compactor::setRepairStepHook(nullptr);
        ASSERT_TRUE(QFileInfo::exists(work));
        // An earlier build's repair wrote a journal beside its work file.
        ASSERT_TRUE(writeFileContents(work + QStringLiteral("-journal"), QByteArray(4096, 'j')));

        messages.clear();
        Database db;
        ASSERT_TRUE(OpenDB(db, path, false));
        CloseDB(db);
        EXPECT_TRUE(messages.isEmpty()) << messages.join(QLatin1Char('|')).toStdString();
        EXPECT_EQ(tableRows(path, "T_TOTI"), toti);
        EXPECT_EQ(filesBeside(tmp.path()), "QsHyoka.mdb QsHyoka.mdb.damaged");
    }
}
