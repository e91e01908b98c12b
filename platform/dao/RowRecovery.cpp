#include "platform/dao/RowRecovery.h"

#include "platform/dao/JetError.h"
#include "platform/helper/HelperProcess.h"

#include <QFileInfo>
#include <QRegularExpression>
#include <sqlite3.h>

#include <algorithm>

namespace dao {

namespace {

// The shell of Debian's sqlite3 package; a test may name another.
QString shellProgram()
{
    const QString named = qEnvironmentVariable("QS_SQLITE_SHELL");
    return named.isEmpty() ? QStringLiteral("/usr/bin/sqlite3") : named;
}

// What the recovery's answer may do in the work file: add rows to the
// tables named (and to the orphan table), with literal values and the two
// functions that spell line breaks in them. Everything else is refused at
// its preparation, and such a statement is passed over.
struct Allowed {
    QStringList tables;
    QString orphans;  // empty until the answer made its table
    bool ours = false;  // a statement of this program's own, not the answer's
};

int authorize(void* data, int action, const char* a1, const char* a2, const char* database, const char* trigger)
{
    const auto* allowed = static_cast<const Allowed*>(data);
    if (allowed->ours)
        return SQLITE_OK;
    if (trigger)
        return SQLITE_DENY;
    const QString db = QString::fromUtf8(database ? database : "");
    switch (action) {
    case SQLITE_INSERT: {
        const QString table = QString::fromUtf8(a1 ? a1 : "");
        if (db == QLatin1String("main") && allowed->tables.contains(table, Qt::CaseInsensitive))
            return SQLITE_OK;
        if (db == QLatin1String("temp") && !allowed->orphans.isEmpty() &&
            table.compare(allowed->orphans, Qt::CaseInsensitive) == 0)
            return SQLITE_OK;
        return SQLITE_DENY;
    }
    case SQLITE_FUNCTION: {
        const QString name = QString::fromUtf8(a2 ? a2 : "");
        return name.compare(QLatin1String("replace"), Qt::CaseInsensitive) == 0 ||
                       name.compare(QLatin1String("char"), Qt::CaseInsensitive) == 0
                   ? SQLITE_OK
                   : SQLITE_DENY;
    }
    default: return SQLITE_DENY;
    }
}

// The authorizer on the work connection while the answer is run, taken off on every way out.
class AuthorizerScope {
public:
    AuthorizerScope(sqlite3* db, Allowed* allowed) : db_(db) { sqlite3_set_authorizer(db, authorize, allowed); }
    ~AuthorizerScope() { sqlite3_set_authorizer(db_, nullptr, nullptr); }
    AuthorizerScope(const AuthorizerScope&) = delete;
    AuthorizerScope& operator=(const AuthorizerScope&) = delete;

private:
    sqlite3* db_;
};

int exec(sqlite3* db, const char* sql)
{
    return sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
}

enum class Ran { Done, Unreadable };

// Runs the answer, statement by statement (a value may hold line breaks:
// a statement ends where SQLite's own tokenizer says it is complete).
Ran runAnswer(const QByteArray& answer, sqlite3* work, Allowed& allowed, const QString& file,
              const std::function<void(int)>& working)
{
    // The shell's own statement for the orphan table, and no other: the table is made here by its shape.
    static const QRegularExpression orphanTable(
        QStringLiteral("^CREATE TABLE %1\\(rootpgno INTEGER, pgno INTEGER, nfield INTEGER, id INTEGER((?:, c\\d+)*)\\);\\s*$")
            .arg(QLatin1String(RowRecovery::orphanTable())));
    std::string statement;
    qsizetype at = 0;
    int statements = 0;
    while (at < answer.size()) {
        if (working && ++statements % 256 == 0)
            working(static_cast<int>(at * 100 / answer.size()));
        qsizetype end = answer.indexOf('\n', at);
        end = end < 0 ? answer.size() : end + 1;
        statement.append(answer.constData() + at, static_cast<std::size_t>(end - at));
        at = end;
        if (!sqlite3_complete(statement.c_str())) {
            if (at < answer.size())
                continue;
            return Ran::Unreadable;  // cut off: the answer did not end
        }
        const QString text = QString::fromUtf8(statement.data(), static_cast<qsizetype>(statement.size()));
        statement.clear();
        if (const QRegularExpressionMatch made = orphanTable.match(text); made.hasMatch()) {
            if (!allowed.orphans.isEmpty())
                return Ran::Unreadable;
            const int fields = static_cast<int>(made.captured(1).count(QLatin1Char(',')));
            QString create = QStringLiteral("CREATE TEMP TABLE %1(rootpgno, pgno, nfield, id")
                                 .arg(QLatin1String(RowRecovery::orphanTable()));
            for (int i = 0; i < fields; ++i)
                create += QStringLiteral(", c%1").arg(i);
            create += QLatin1Char(')');
            allowed.ours = true;
            const int rc = exec(work, create.toUtf8().constData());
            allowed.ours = false;
            if (rc != SQLITE_OK)
                raiseJet(fileFailureNumber(rc) ? fileFailureNumber(rc) : ErrDiskIo, file);
            allowed.orphans = QLatin1String(RowRecovery::orphanTable());
            continue;
        }
        const QByteArray utf8 = text.toUtf8();
        sqlite3_stmt* stmt = nullptr;
        const char* tail = nullptr;
        int rc = sqlite3_prepare_v2(work, utf8.constData(), static_cast<int>(utf8.size()), &stmt, &tail);
        // Not the rows of a table of ours: its schema and settings (some of
        // which, SQLite's own tables, cannot even be prepared here).
        const bool insert = text.trimmed().startsWith(QLatin1String("INSERT "), Qt::CaseInsensitive);
        if (rc == SQLITE_AUTH || (rc != SQLITE_OK && !insert)) {
            sqlite3_finalize(stmt);
            continue;
        }
        const QByteArray rest(tail ? tail : "");
        const bool single =
            std::all_of(rest.begin(), rest.end(), [](char c) { return c == ';' || QChar::isSpace(uchar(c)); });
        if (rc != SQLITE_OK || !stmt || !single) {
            sqlite3_finalize(stmt);
            return Ran::Unreadable;
        }
        rc = sqlite3_step(stmt);
        sqlite3_finalize(stmt);
        if (rc != SQLITE_DONE) {
            if (const int number = fileFailureNumber(rc))
                raiseJet(number, file);
            return Ran::Unreadable;
        }
    }
    return statement.empty() ? Ran::Done : Ran::Unreadable;
}

}  // namespace

bool RowRecovery::run(const QString& canonicalPath, sqlite3* work, const QStringList& tables, const QString& file,
                      const std::function<void(int percent)>& working)
{
    const QString program = shellProgram();
    const QString pages = HelperProcess::find("QS_SQLITE_PAGES", QStringLiteral("qs_sqlite_pages.so"));
    const QFileInfo shell(program);
    // The page table's path goes into a dot-command in double quotes; the
    // database's is an argument of its own, which an absolute path never
    // lets the shell take for an option.
    if (!shell.isFile() || !shell.isExecutable() || !QFileInfo(pages).isFile() ||
        pages.contains(QLatin1Char('"')) || pages.contains(QLatin1Char('\n')) ||
        !QFileInfo(canonicalPath).isAbsolute())
        return false;

    const qint64 megabytes = QFileInfo(canonicalPath).size() / (1024 * 1024) + 1;
    HelperProcess::Limits bounds;
    bounds.cpuSeconds = static_cast<int>(std::min<qint64>(30 + 4 * megabytes, 3600));
    bounds.clockSeconds = bounds.cpuSeconds * 2;
    // Its scratch databases spill into temporary files; the file itself is only read.
    bounds.fileBytes = 64LL * 1024 * 1024 + 4 * megabytes * 1024 * 1024;
    // Text for the values, twice a blob's size in hexadecimal, and the statements around them.
    bounds.maxOutput = 64LL * 1024 * 1024 + 8 * megabytes * 1024 * 1024;
    HelperProcess recovery;
    recovery.setAnswerOnStandardOutput(true);
    const HelperProcess::End end = recovery.run(
        program,
        // The caller holds the file's lock: no byte-range locks of SQLite's,
        // which some shares refuse, and no start-up file of the user's.
        {QStringLiteral("-readonly"), QStringLiteral("-batch"), QStringLiteral("-bail"), QStringLiteral("-vfs"),
         QStringLiteral("unix-none"), QStringLiteral("-init"), QStringLiteral("/dev/null"), canonicalPath, QStringLiteral(".load \"%1\"").arg(pages),
         QStringLiteral(".recover --lost-and-found %1").arg(QLatin1String(orphanTable()))},
        QByteArray(), bounds, working ? std::function<void()>([&working] { working(-1); }) : std::function<void()>());
    if (!recovery.succeeded(end))
        return false;

    // All of it or nothing: an answer that cannot be read leaves work as it was.
    if (const int rc = exec(work, "SAVEPOINT recovery"); rc != SQLITE_OK)
        raiseJet(fileFailureNumber(rc) ? fileFailureNumber(rc) : ErrDiskIo, file);
    Ran ran = Ran::Unreadable;
    try {
        Allowed allowed{tables, QString()};
        AuthorizerScope scope(work, &allowed);
        ran = runAnswer(recovery.output(), work, allowed, file, working);
    } catch (...) {
        exec(work, "ROLLBACK TO recovery");
        exec(work, "RELEASE recovery");
        exec(work, "DROP TABLE IF EXISTS temp.qs_lost_rows");
        throw;
    }
    if (ran != Ran::Done) {
        exec(work, "ROLLBACK TO recovery");
        exec(work, "RELEASE recovery");
        exec(work, "DROP TABLE IF EXISTS temp.qs_lost_rows");
        return false;
    }
    if (const int rc = exec(work, "RELEASE recovery"); rc != SQLITE_OK)
        raiseJet(fileFailureNumber(rc) ? fileFailureNumber(rc) : ErrDiskIo, file);
    return true;
}

}  // namespace dao
