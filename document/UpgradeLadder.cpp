#include "document/UpgradeLadder.h"

#include "common/ErrorBoxes.h"
#include "db/MduDBCom.h"
#include "document/DbVersion.h"
#include "document/MstLadder.h"
#include "document/ReportLadder.h"
#include "document/StorageIndexes.h"
#include "platform/dao/Connection.h"
#include "platform/dao/Database.h"
#include "platform/dao/JetError.h"
#include "platform/dao/Statement.h"
#include "platform/dao/Transaction.h"
#include "platform/vb/VbError.h"

#include <sqlite3.h>

#include <algorithm>
#include <memory>
#include <optional>

namespace {

std::vector<LadderStep> hyokaSteps(bool totenDefault)
{
    std::vector<LadderStep> steps = ReportLadderSteps(totenDefault);
    LadderStep storage;
    storage.everyOpen = [](dao::Database& db) {
        EnsureStorageIndexes(db);
        return false;  // storage alone: nothing to stamp
    };
    storage.schemaOnly = true;
    steps.push_back(std::move(storage));
    return steps;
}

std::vector<LadderStep> mstH01Steps()
{
    return MstH01LadderSteps();
}

std::vector<LadderStep> mstSteps()
{
    return MstLadderSteps();
}

// A file as its ladder last left it through one connection: the changes the
// connection had made, the other connections' commits and the schema then.
struct LadderRun {
    std::weak_ptr<dao::Connection> conn;
    QString ladder;
    std::int64_t changes = -1;
    std::int64_t dataVersion = -1;
    std::int64_t schemaVersion = -1;
    // A ladder of versioned steps and checks of the schema alone: what it
    // finds to do follows from the version stamp, which is kept, and the
    // schema, which is compared anyway.
    bool stampOnly = false;
    std::optional<QString> stamp;
};

std::int64_t pragmaValue(dao::Connection& conn, const char* pragma)
{
    dao::Statement s = conn.prepare(QLatin1String(pragma));
    return s.step() ? s.columnInt(0) : -1;
}

LadderRun fileState(const std::shared_ptr<dao::Connection>& conn, const QString& ladder)
{
    return {conn, ladder, sqlite3_total_changes64(conn->db()), pragmaValue(*conn, "PRAGMA data_version"),
            pragmaValue(*conn, "PRAGMA schema_version"), false, std::nullopt};
}

bool sameStamp(dao::Database& db, const std::optional<QString>& stamp)
{
    try {
        return ReadVersionKey(db) == stamp;
    } catch (const vb::VbError&) {
        return false;  // unread: the ladder runs and reports it
    }
}

// The ladder on every open of a file, but not again through the same
// connection while nothing has changed the file since it last ran to its
// end: it would find nothing to do (a walk over the report's screens opens
// the held files once per screen).
bool runLadderOnChange(dao::Database& db, const QString& ladder, const std::function<std::vector<LadderStep>()>& steps)
{
    thread_local std::vector<LadderRun> runs;
    const std::shared_ptr<dao::Connection> conn = db.isOpen() ? db.connection() : nullptr;
    if (!conn)
        return RunUpgradeLadder(db, steps());
    std::erase_if(runs, [](const LadderRun& r) { return r.conn.expired(); });
    auto it = std::find_if(runs.begin(), runs.end(),
                           [&](const LadderRun& r) { return r.conn.lock() == conn && r.ladder == ladder; });
    if (it != runs.end()) {
        const LadderRun now = fileState(conn, ladder);
        if (now.dataVersion == it->dataVersion && now.schemaVersion == it->schemaVersion) {
            if (now.changes == it->changes)
                return true;
            // Only rows written through this connection since (a screen's
            // save): a ladder of versioned steps finds nothing new while the
            // stamp stands.
            if (it->stampOnly && sameStamp(db, it->stamp)) {
                it->changes = now.changes;
                return true;
            }
        }
        runs.erase(it);
    }
    const std::vector<LadderStep> list = steps();
    const bool ok = RunUpgradeLadder(db, list);
    // Only a run that is in the file: one inside a transaction may still be undone.
    if (ok && db.transactionDepth() == 0) {
        LadderRun run = fileState(conn, ladder);
        run.stampOnly = std::none_of(list.begin(), list.end(),
                                     [](const LadderStep& s) { return s.everyOpen && !s.schemaOnly; });
        try {
            if (run.stampOnly)
                run.stamp = ReadVersionKey(db);
        } catch (const vb::VbError&) {
            run.stampOnly = false;  // unread: the next open runs the ladder again
        }
        runs.push_back(run);
    }
    return ok;
}

}  // namespace

bool RunUpgradeLadder(dao::Database& db, const std::vector<LadderStep>& steps)
{
    if (!db.isOpen())
        return false;
    try {
        const std::optional<QString> stamp = ReadVersionKey(db);
        std::vector<const LadderStep*> due;
        bool versioned = false;
        for (const LadderStep& step : steps) {
            if (step.everyOpen) {
                due.push_back(&step);
            } else if (stamp && *stamp < MakeVersionKey(step.major, step.minor, step.revision)) {
                due.push_back(&step);
                versioned = true;
            }
        }
        if (due.empty())
            return true;
        // Steps and stamp are one unit: a rerun after a failure starts from the
        // old stamp on an unchanged file, so no data move runs twice.
        dao::Transaction run(db);
        bool ran = versioned;
        auto passOver = [&db](const auto& statement) {
            dao::Transaction one(db);
            try {
                statement();
                one.commit();
            } catch (const vb::VbError& e) {
                if (e.number() != dao::ErrFieldExists && e.number() != dao::ErrTableExists)
                    throw;
                one.rollback();
            }
        };
        for (const LadderStep* step : due) {
            if (step->everyOpen) {
                passOver([&] {
                    if (step->everyOpen(db))
                        ran = true;
                });
                continue;
            }
            for (const auto& statement : step->statements)
                passOver([&] { statement(db); });
        }
        if (ran && (stamp || db.tableExists(QStringLiteral("T_VERSION"))))
            WriteVersion(db);
        run.commit();
        return true;
    } catch (const vb::VbError& e) {
        ShowErrMsg(e);
        return false;
    }
}

bool ConvertHyokaDB(dao::Database& db, bool totenDefault)
{
    return runLadderOnChange(db, totenDefault ? QStringLiteral("H1") : QStringLiteral("H0"),
                             [totenDefault] { return hyokaSteps(totenDefault); });
}

bool ConvertMstH01DB(dao::Database& db)
{
    return runLadderOnChange(db, QStringLiteral("K"), mstH01Steps);
}

bool ConvertMstDB(dao::Database& db)
{
    return runLadderOnChange(db, QStringLiteral("M"), mstSteps);
}
