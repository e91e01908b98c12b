// Times a full recalculation (the tree window's ReCalc) of a report of 100
// stored nodes whose screens are stand-ins: each opens its own connection,
// reads the node's detail row when loaded and writes it back when unloaded, as
// report screens do. Prints the figure; asserts nothing.
#include "common/widgets/FormRegistry.h"
#include "common/widgets/ReportScreen.h"
#include "db/MduDBCom.h"
#include "db/TableRecord.h"
#include "document/BukkenRecord.h"
#include "document/ItemRegistry.h"
#include "document/ProjectDB.h"
#include "platform/dao/Database.h"
#include "platform/dao/Recordset.h"
#include "platform/dao/Transaction.h"
#include "platform/notice/MsgRecorder.h"
#include "platform/vb/VbError.h"
#include "shell/frmMenu.h"

#include <QApplication>
#include <QCloseEvent>
#include <QTemporaryDir>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>

namespace {

constexpr int kStoredNodes = 100;
int screensRun = 0;

class DetailRowScreen : public QWidget, public ReportScreen {
public:
    void ShowForm(const QString& folder, std::int32_t report, std::int32_t node, bool) override
    {
        report_ = report;
        node_ = node;
        if (!OpenProjectDB(db_, folder, QStringLiteral("H"), false))
            return;
        dao::Recordset rs = db_.openSnapshot(QStringLiteral("SELECT F_BUKKEN_TYPE FROM T_TREE WHERE F_CODE = ?"),
                                             {vb::Variant(node)});
        const std::int32_t kind = rs.eof() ? -1 : rs.value(0).toLong();
        rs.close();
        rec_ = NewBukkenRec(kind);
        if (rec_)
            ReadBukkenRec(db_, kind, report, node, rec_);
        ++screensRun;
    }
    void Load_Data() override {}
    void Save_Data() override
    {
        if (rec_ && db_.isOpen())
            rec_->WriteLinkRow(db_, {vb::Variant(report_), vb::Variant(node_)});
    }
    bool HasCreateBun() const override { return true; }
    void CreateBun() override {}

protected:
    void closeEvent(QCloseEvent* e) override
    {
        Save_Data();
        CloseDB(db_);
        QWidget::closeEvent(e);
    }

private:
    dao::Database db_;
    std::unique_ptr<TableRecord> rec_;
    std::int32_t report_ = 0, node_ = 0;
};

// Five groups of lands with member lots and buildings with shared-use items,
// each property with its detail row.
std::int32_t writeReport(dao::Database& db)
{
    const std::int32_t report = CreateNewHyoka(db, QStringLiteral("H"), QStringLiteral("速度"));
    dao::Recordset rs = db.openSnapshot(QStringLiteral("SELECT F_CODE FROM T_TREE WHERE F_LINK_CODE = ?"),
                                        {vb::Variant(report)});
    const std::int32_t root = rs.value(0).toLong();
    rs.close();
    dao::Transaction tx(db);
    std::int32_t code = 1000, row = 1, count = 1;
    auto add = [&](std::int16_t kind, std::int32_t parent, std::int16_t format = 0) {
        ++code;
        db.execute(QStringLiteral("INSERT INTO T_TREE (F_CODE, F_LINK_CODE, F_TITLE, F_BUKKEN_TYPE, F_ROW, "
                                  "F_PARENT_NO, F_HYOKA_CHK, F_SHOSIKI_TYPE) VALUES (?, ?, ?, ?, ?, ?, 1, ?)"),
                   {vb::Variant(code), vb::Variant(report), vb::Variant(QString::number(code)), vb::Variant(kind),
                    vb::Variant(++row), vb::Variant(parent), vb::Variant(format)});
        if (std::unique_ptr<TableRecord> rec = NewBukkenRec(kind))
            rec->WriteLinkRow(db, {vb::Variant(report), vb::Variant(code)});
        ++count;
        return code;
    };
    constexpr int kGroups = 5;
    for (int g = 0; g < kGroups; ++g) {
        const std::int32_t group = add(1, root, std::int16_t(g % 2));
        for (int n = 1; count < kStoredNodes && count < (g + 1) * kStoredNodes / kGroups; ++n) {
            const std::int32_t parent = add(n % 2 ? 2 : 3, group);
            if (count < kStoredNodes)
                add(n % 2 ? 2 : 14, parent);
        }
    }
    tx.commit();
    return report;
}

}  // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    ui::MsgRecorder boxes;
    QTemporaryDir dir;
    if (!dir.isValid()) {
        std::printf("recalc_bench: no temporary folder\n");
        return 1;
    }
    const char* screens[] = {"frmH00", "frmH01", "frmH10", "frmH11", "frmH12",  "frmH13",  "frmH14",
                             "frmH20", "frmH21", "frmH211", "frmH22", "frmH221", "frmH30", "frmH40", "frmH42"};
    for (const char* s : screens)
        RegisterForm(QString::fromLatin1(s), [] { return new DetailRowScreen; });
    try {
        const QString folder = dir.filePath(QStringLiteral("data")) + QLatin1Char('/');
        std::int32_t report = 0;
        {
            dao::Database db;
            if (!OpenProjectDB(db, folder, QStringLiteral("H"), true)) {
                std::printf("recalc_bench: the report database was not opened\n");
                return 1;
            }
            report = writeReport(db);
            CloseDB(db);
        }
        frmMenu menu;
        menu.Load_Data(folder, report);
        double best = 1e12;
        int visited = 0;
        for (int i = 0; i < 3; ++i) {
            screensRun = 0;
            const auto start = std::chrono::steady_clock::now();
            menu.ReCalc();
            best = std::min(best,
                            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
            visited = screensRun;
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
        std::printf("recalc_bench: full recalculation of %d stored nodes (%d nodes in the tree, %d screens "
                    "loaded, saved and closed): %.1f ms (best of 3), %.2f ms per screen; %d boxes\n",
                    kStoredNodes, menu.model().nodeCount(), visited, best, best / std::max(visited, 1),
                    boxes.count());
    } catch (const vb::VbError& e) {
        std::printf("recalc_bench: error %d %s\n", e.number(), qPrintable(e.description()));
        return 1;
    }
    return 0;
}
