// Times the standard condominium value screen frmH296 on a format-16 group
// of 100 units in 3 lots (with their lands and an income node): opened
// hidden (loaded and computed), CreateBun, closed (saved), as the full
// recalculation runs it; then one weight typed on an open screen, which
// recomputes every row and shows the tables again. Prints ms per phase;
// asserts nothing.
#include "ScreenBench.h"
#include "BenchTiming.h"
#include "document/OptionRows.h"
#include "platform/controls/ImNumber.h"
#include "platform/controls/SpreadGrid.h"
#include "platform/dao/Database.h"
#include "platform/notice/MsgRecorder.h"
#include "records/ClsTGroup.h"
#include "records/ClsTMan.h"
#include "records/ClsTShueki.h"
#include "records/ClsTToti.h"
#include "records/ClsTTree.h"
#include "screens/value/frmH296.h"
#include "support/ReportBuilder.h"

#include <QApplication>
#include <QTemporaryDir>

#include <chrono>
#include <cstdio>

namespace {

constexpr int kCondoUnits = 100;
constexpr int kCondoLots = 3;

// Fills the group through the builder and returns its code, which main uses for the group's
// options and for opening the screen.
std::int32_t buildCondoGroup(ReportBuilder& b)
{
    const auto d = [](double v) { return vb::Variant(v); };
    const std::int32_t g = b.group(QStringLiteral("Ｍ"), 16);
    b.row<ClsTGroup>(g, {{ClsTGroup::col("F_SEKISAN_KAJU"), d(1)}, {ClsTGroup::col("F_HIJUN_KAJU"), d(1)},
                         {ClsTGroup::col("F_SHUEKI_KAJU"), d(0)}});
    for (int l = 1; l <= kCondoLots; ++l) {
        const QString lot = QString::number(l);
        // The lot number is both the node's title and its F_KAKUTI_NO, so the lands are told apart
        // as 1, 2 and 3.
        const std::int32_t land = b.node(2, lot, g, {{ClsTTree::col("F_KAKUTI_NO"), vb::Variant(lot)}});
        b.row<ClsTToti>(land, {{ClsTToti::col("F_RUIKEI"), vb::Variant(std::int16_t(2))},
                               {ClsTToti::col("F_SIKITI_KAKAKU"), d(100000 * l)}});
    }
    for (int u = 1; u <= kCondoUnits; ++u) {
        const std::int32_t unit = b.node(5, QString::number(100 + u), g);
        // The amounts rise with u so that no two units have the same figures. Unit 1 (titled 101)
        // gets 1001000, 500700 and 1400900, and unit 100 (titled 200) gets 1100000, 570000 and
        // 1490000.
        b.row<ClsTMan>(unit, {{ClsTMan::col("F_KISO_KAKAKU"), d(1000000 + 1000 * u)},
                              {ClsTMan::col("F_SIKITI_KAKAKU"), d(500000 + 700 * u)},
                              {ClsTMan::col("F_HIJUN_KAKAKU"), d(1400000 + 900 * u)},
                              {ClsTMan::col("F_SIJO_RITU"), d(0.95)}, {ClsTMan::col("F_QUELBO_RITU"), d(0.7)}});
    }
    // The inner call makes the node first, and the code it returns is the one the row is stored
    // under.
    b.row<ClsTShueki>(b.node(6, QStringLiteral("収1"), g), {{ClsTShueki::col("F_SHUEKI_KAKAKU"), d(150000000)}});
    return g;
}

}  // namespace

int main(int argc, char** argv)
{
    ScreenBench bench(argc, argv, "condo_value_bench");
    if (!bench.ok)
        return 1;
    ui::MsgRecorder& boxes = bench.boxes;
    dao::Database& db = bench.db;
    const BenchReport& made = bench.made;
    ReportBuilder b(db, QStringLiteral("マンション標準"));
    const std::int32_t group = buildCondoGroup(b);
    // The report opened below is the builder's own, so its code comes from b and only the folder
    // from made.
    const std::int32_t report = b.report;
    {
        // The list is read, changed in one option and written back, so the write starts from what
        // the group already had and not from an empty list.
        clsOption o;
        ReadOptionList(o, db, report, group);
        o.Settei(clsOption::Ref("文章自動作成"), 1);
        WriteOptionList(o, db, report, group, true);
    }
    // Everything must be written by now, since the screens below get only the folder and the
    // codes.
    CloseDB(db);

    const int kRuns = bench::pick(10, 2);
    double openMs = 0, bunMs = 0, closeMs = 0;
    for (int i = 0; i < kRuns; ++i) {
        // The form lives on the heap so that its destruction can be timed by itself through
        // reset(). A local would be destroyed after the last clock had stopped. Construction falls
        // outside all three phases.
        auto s = std::make_unique<frmH296>();
        openMs += millis([&] { s->ShowForm(made.folder, report, group, false); });
        bunMs += millis([&] { s->CreateBun(); });
        closeMs += millis([&] { s.reset(); });
    }
    std::printf("condo_value_bench: frmH296 on a format-16 group of %d units in %d lots: opened hidden %.2f ms, "
                "CreateBun %.2f ms, closed (saved) %.2f ms per run (%d runs)%s\n",
                kCondoUnits, kCondoLots, openMs / kRuns, bunMs / kRuns, closeMs / kRuns, kRuns,
                boxes.count() == 0 ? "" : " (boxes shown)");

    const int kEdits = bench::pick(50, 10);
    double editMs = 0;
    {
        frmH296 s;
        s.ShowForm(made.folder, report, group, false);
        s.resize(1300, 900);
        // The form is shown and its pending events are handled before the first edit, so the work
        // of first appearing on screen is not charged to the edits.
        s.show();
        QApplication::processEvents();
        // The values run 1, 2, 3, 1 and so on, so each edit differs from the one before it and is
        // a real change of the weight.
        for (int i = 0; i < kEdits; ++i) {
            // A weight typed: the reconciliation, every valuation row and the tables shown again.
            editMs += millis([&] { s.ImNumber1[28]->setValue(1 + i % 3); });
        }
        s.close();
    }
    std::printf("condo_value_bench: one weight edit on the open screen %.2f ms (%d edits)%s\n", editMs / kEdits, kEdits,
                boxes.count() == 0 ? "" : " (boxes shown)");
    // Recorded boxes only add a remark to the printed lines here; they do not change the exit
    // code.
    return 0;
}
