#include "document/UpgradeLadder.h"

#include "common/ErrorBoxes.h"
#include "db/MduDBCom.h"
#include "document/DbVersion.h"
#include "document/MstLadder.h"
#include "document/ReportLadder.h"
#include "platform/dao/Database.h"
#include "platform/dao/JetError.h"
#include "platform/dao/Transaction.h"
#include "platform/vb/VbError.h"

#include <optional>

namespace {

std::vector<LadderStep> hyokaSteps(bool totenDefault)
{
    return ReportLadderSteps(totenDefault);
}

std::vector<LadderStep> mstH01Steps()
{
    return MstH01LadderSteps();
}

std::vector<LadderStep> mstSteps()
{
    return MstLadderSteps();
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
    return RunUpgradeLadder(db, hyokaSteps(totenDefault));
}

bool ConvertMstH01DB(dao::Database& db)
{
    return RunUpgradeLadder(db, mstH01Steps());
}

bool ConvertMstDB(dao::Database& db)
{
    return RunUpgradeLadder(db, mstSteps());
}
