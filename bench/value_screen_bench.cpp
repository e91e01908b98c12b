// Times the cost-approach value screen's life under the full recalculation:
// frmH21 opened hidden on a group of 50 properties, loaded, its texts
// composed, saved and closed, 20 times. Until the screen's own loaders are
// in, a stand-in fills the valuation and lot tables from the tree. Prints
// the time per screen; asserts nothing.
#include "BenchReport.h"
#include "BenchTiming.h"
#include "db/TableRecord.h"
#include "platform/dao/Database.h"
#include "platform/dao/Recordset.h"
#include "platform/controls/SpreadGrid.h"
#include "platform/notice/MsgRecorder.h"
#include "records/ClsTTate.h"
#include "records/ClsTToti.h"
#include "screens/value/CostValueScreen.h"
#include "support/ReportBuilder.h"

#include <QApplication>
#include <QTemporaryDir>

#include <chrono>
#include <cstdio>

namespace {

// The group's valued properties in tree order into the valuation table, its
// lots into the lot tables.
class BenchRoutines : public ValueRoutines {
public:
    void LoadHyokaRows(ValueScreenModel& m, dao::Database& db) override
    {
        dao::Recordset rs = db.openSnapshot(
            QStringLiteral("SELECT F_CODE, F_BUKKEN_TYPE, F_TITLE FROM T_TREE WHERE F_LINK_CODE = ? AND F_GROUP_NO = ? "
                           "AND F_HYOKA_CHK = 1 AND F_TOTI_TYPE IN (0, 2) ORDER BY F_ROW"),
            {vb::Variant(m.report), vb::Variant(m.group)});
        ValueGrid& t = m.grid(value::kHyoka);
        for (; !rs.eof(); rs.moveNext()) {
            const int r = t.addRow(CnvLngVal(rs.value(0)), CnvLngVal(rs.value(1)), QStringLiteral("土地"),
                                   CnvStrVal(rs.value(2)));
            t.setValue(m.hyoka().kiso, r, 1000000);
        }
    }
    void LoadKakutiRows(ValueScreenModel& m, dao::Database& db) override
    {
        dao::Recordset rs = db.openSnapshot(
            QStringLiteral("SELECT DISTINCT F_KAKUTI_NO FROM T_TREE WHERE F_LINK_CODE = ? AND F_GROUP_NO = ? "
                           "AND F_BUKKEN_TYPE = 2 ORDER BY F_KAKUTI_NO"),
            {vb::Variant(m.report), vb::Variant(m.group)});
        for (; !rs.eof(); rs.moveNext())
            for (int g : {value::kHosei, value::kKakutiBun}) {
                ValueGrid& t = m.grid(g);
                const int r = t.addRow(0, 0, QString(), CnvStrVal(rs.value(0)));
                t.setText(value::kLotNo, r, CnvStrVal(rs.value(0)));
            }
    }
    void CalcHyokaRow(ValueScreenModel& m, int row, int) override
    {
        ValueGrid& t = m.grid(value::kHyoka);
        t.setValue(m.hyoka().sisan, row, t.value(m.hyoka().kiso, row));
        t.setValue(m.hyoka().hyoka, row, t.value(m.hyoka().sisan, row));
    }
};

}  // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    ui::MsgRecorder boxes;
    QTemporaryDir dir;
    dao::Database db;
    BenchReport made;
    if (!MakeBenchReport(dir, "value_screen_bench", db, made))
        return 1;
    ReportBuilder b(db, QStringLiteral("評価額算出"));
    const std::int32_t group = b.group(QStringLiteral("Ａ"), 0);
    b.option(group, {{QStringLiteral("文章自動作成"), 1}});
    for (int i = 0; i < 50; ++i) {
        if (i < 30) {
            const std::int32_t land = b.node(2, QString::number(i + 1), group,
                                             {{ClsTTree::col("F_KAKUTI_NO"), vb::Variant(QString::number(i / 3 + 1))}});
            b.row<ClsTToti>(land);
        } else {
            b.row<ClsTTate>(b.node(3, QString::number(i + 1), group));
        }
    }
    const std::int32_t report = b.report;
    const QString folder = made.folder;
    CloseDB(db);
    ValueRoutines::SetFactory([](ValueScreenKind) { return std::make_unique<BenchRoutines>(); });

    constexpr int kScreens = 20;
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < kScreens; ++i) {
        CostValueScreen s(ValueScreenKind::H21);
        s.ShowForm(folder, report, group, false);
        s.CreateBun();
        s.close();
    }
    const double ms = msSince(start);
    std::printf("value_screen_bench: frmH21 on a 50-property group opened hidden, loaded, composed, saved and closed "
                "%.2f ms per screen (%d screens)%s\n",
                ms / kScreens, kScreens, boxes.count() == 0 ? "" : " (boxes shown)");
    return boxes.count() == 0 ? 0 : 1;
}
