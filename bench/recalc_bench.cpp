// Times the full recalculation (the tree window's ReCalc) on the real report
// screens, every screen registered as the program registers them: a report of
// N properties of every kind (lands, buildings with an annex and a shared-use
// machine, condominium units and sites, income with a DCF sheet, farmland,
// forest) over groups of their report formats, each node's screen opened
// hidden, loaded, its texts rebuilt, saved and closed. A node whose screen is
// not registered stops the bench with its name. Each size runs in processes
// of its own, so its peak memory (VmHWM) is its own. Beside each size, the
// floor: the same properties' models without windows (load, compute, save)
// on the same report. Prints figures beside their goal; asserts nothing.
//
//   recalc_bench            every size (0, 5, 20, 80, 320), five processes
//                           each, the sizes taking turns; 0 is the report
//                           with its groups only. Under CI=true: 0, 5 and 20,
//                           one process each, one walk.
//   recalc_bench --size N   one size, one line of figures
#include "BenchReport.h"
#include "BenchTiming.h"
#include "MixedReport.h"
#include "NodeScreens.h"
#include "common/widgets/FormRegistry.h"
#include "document/TreeQueries.h"
#include "document/TreeSums.h"
#include "document/ItemRegistry.h"
#include "document/clsOption.h"
#include "document/OptionRows.h"
#include "platform/dao/Database.h"
#include "platform/dao/Transaction.h"
#include "platform/notice/MsgRecorder.h"
#include "platform/ui/EventLoopChoice.h"
#include "platform/vb/VbError.h"
#include "screens/building/BuildingForms.h"
#include "screens/building/frmH40Model.h"
#include "screens/building/frmH42Model.h"
#include "screens/building/frmH50Model.h"
#include "screens/building/frmH60Model.h"
#include "screens/general/GeneralForms.h"
#include "screens/income/IncomeForms.h"
#include "screens/income/frmH70Model.h"
#include "screens/land/LandForms.h"
#include "screens/land/TotiKakaku.h"
#include "screens/land/TotiRec.h"
#include "screens/land/frmH34Model.h"
#include "screens/value/ValueForms.h"
#include "shell/MenuRecalcScreens.h"
#include "shell/PropertyTreeModel.h"
#include "shell/Recalculation.h"
#include "shell/StartUp.h"
#include "shell/frmMenu.h"

#include <sys/resource.h>

#include <QApplication>
#include <QFile>
#include <QMap>
#include <QProcess>
#include <QTemporaryDir>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

namespace {

// A field of /proc/self/status in kB ("VmHWM", "VmRSS").
long statusKb(const char* field)
{
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray key = QByteArray(field) + ':';
    for (const QByteArray& line : f.readAll().split('\n'))
        if (line.startsWith(key))
            return line.mid(key.size()).trimmed().split(' ').value(0).toLong();
    return -1;
}

// User and system CPU milliseconds of this process so far: on a busy machine
// steadier than the clock.
double cpuMs()
{
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return (u.ru_utime.tv_sec + u.ru_stime.tv_sec) * 1e3 + (u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e3;
}

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

bool ciRun()
{
    return qEnvironmentVariable("CI") == QLatin1String("true");
}

// A land-like record: the land screen's, or the condominium site's.
void landFloor(dao::Database& db, std::int32_t report, std::int32_t node, TotiVariant variant)
{
    clsOption option;
    ReadOptionList(option, db, report, node);
    TotiState s(variant);
    SetTotiFieldStates(s, option, GetShosikiType(db, GetGroupNo(db, report, node)));
    LoadTotiRec(db, report, node, s);
    ApplyTotiRuikei(s, false);
    CalcTotiKakaku(s, option);
    dao::Transaction tx(db);
    SaveTotiRec(db, report, node, s);
    SetSikitiKakaku(db, report, node, s[10].number());
    TouchPropUpdate(db, report);
    tx.commit();
}

template <class Model>
void buildingFloor(dao::Database& db, dao::Database& mst, std::int32_t report, std::int32_t node)
{
    Model m;
    m.Load(db, &mst, report, node);
    dao::Transaction tx(db);
    m.Save(db);
    TouchPropUpdate(db, report);
    tx.commit();
}

void forestFloor(dao::Database& db, std::int32_t report, std::int32_t node)
{
    namespace F = frmH34Model;
    clsOption option;
    ReadOptionList(option, db, report, node);
    F::Sheets sheets = F::NewSheets();
    F::ResetSheets(sheets);
    F::SetRyubokuRateCols(sheets, option);
    F::Summary summary;
    F::LoadRyubokuRows(db, report, node, sheets, summary);
    for (int n = 1; n <= F::kSheets; ++n)
        F::CalcRyubokuSheet(sheets, n, option);
    dao::Transaction tx(db);
    F::SaveRyubokuRows(db, report, node, sheets, summary);
    TouchPropUpdate(db, report);
    tx.commit();
}

// The properties' models without windows, as their screens load, compute and
// save them (a save stamps the report, as the screens' saves do); the
// databases opened once. Each save is a transaction of its own, as a model
// saves alone, or (`batched`) the saves are synced in batches as the walk
// syncs them.
double modelFloor(const QString& folder, const MixedReport& made, bool batched, double& cpu)
{
    using K = MixedReport::Kind;
    dao::Database db;
    dao::Database mst;
    OpenProjectDB(db, folder, QStringLiteral("H"), true);
    OpenProjectDB(mst, MstFolder(), QStringLiteral("M"), true);
    const std::int32_t report = made.report;
    const double cpuStart = cpuMs();
    const double ms = millis([&] {
        std::unique_ptr<dao::Transaction> batch;
        int inBatch = 0;
        for (const MixedReport::Property& p : made.properties) {
            if (!batch)
                batch = std::make_unique<dao::Transaction>(db);
            switch (p.kind) {
            case K::Land:
            case K::Farmland: landFloor(db, report, p.node, TotiVariant::Toti); break;
            case K::UnitSite: landFloor(db, report, p.node, TotiVariant::ManSikiti); break;
            case K::Building: buildingFloor<frmH40Model>(db, mst, report, p.node); break;
            case K::Annex: buildingFloor<frmH50Model>(db, mst, report, p.node); break;
            case K::Unit: buildingFloor<frmH60Model>(db, mst, report, p.node); break;
            case K::Shared: buildingFloor<frmH42Model>(db, mst, report, p.node); break;
            case K::Income: {
                frmH70Model m;
                m.Load(db, report, p.node);
                dao::Transaction tx(db);
                m.Save(db);
                TouchPropUpdate(db, report);
                tx.commit();
                break;
            }
            case K::Forest: forestFloor(db, report, p.node); break;
            }
            if (++inBatch == (batched ? MenuRecalcScreens::kBatch : 1)) {
                batch->commit();
                batch.reset();
                inBatch = 0;
            }
        }
        if (batch)
            batch->commit();
    });
    cpu = cpuMs() - cpuStart;
    return ms;
}

int runSize(int properties, int runs)
{
    ui::MsgRecorder boxes;
    QTemporaryDir dir;
    BenchReport folder;
    MixedReport made;
    if (!MakeMixedBenchReport(dir, "recalc_bench", properties, folder, made))
        return 1;
    frmMenu menu;
    menu.Load_Data(folder.folder, made.report);
    int screens = 0;
    QMap<QString, std::vector<QString>> nodes;
    if (!NodesByScreen(menu, "recalc_bench", nodes))
        return 1;
    QMap<QString, int> byScreen;
    for (auto it = nodes.cbegin(); it != nodes.cend(); ++it) {
        byScreen[it.key()] = int(it.value().size());
        screens += int(it.value().size());
    }
    const long rssBefore = statusKb("VmRSS");
    std::vector<double> walk, walkCpu, floor, floorCpu, batchedFloor, batchedFloorCpu;
    // Walk and floor alternate, so that a change in the machine's load falls
    // on both alike.
    long hwm = 0;
    for (int i = 0; i < runs; ++i) {
        const double cpuStart = cpuMs();
        walk.push_back(millis([&] { menu.ReCalc(); }));
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        walkCpu.push_back(cpuMs() - cpuStart);
        hwm = std::max(hwm, statusKb("VmHWM"));
        double cpu = 0;
        floor.push_back(modelFloor(folder.folder, made, false, cpu));
        floorCpu.push_back(cpu);
        batchedFloor.push_back(modelFloor(folder.folder, made, true, cpu));
        batchedFloorCpu.push_back(cpu);
    }
    std::printf("RESULT %d %d %.1f %.1f %ld %ld %d %.1f %.1f %.1f %.1f %d %.1f %.1f\n", properties, screens,
                median(walk), median(floor), hwm, rssBefore, int(boxes.count()), median(walkCpu), median(floorCpu),
                *std::min_element(walk.begin(), walk.end()), *std::min_element(walkCpu.begin(), walkCpu.end()),
                int(made.properties.size()), median(batchedFloor), median(batchedFloorCpu));
    QStringList kinds;
    for (auto it = byScreen.cbegin(); it != byScreen.cend(); ++it)
        kinds << QStringLiteral("%1x%2").arg(it.key()).arg(it.value());
    std::printf("SCREENS %s\n", qPrintable(kinds.join(QLatin1Char(' '))));
    if (boxes.count())
        std::printf("BOXES %s\n", qPrintable(boxes.texts().join(QStringLiteral(" / "))));
    return 0;
}

struct SizeFigures {
    int properties = 0, screens = 0, boxes = 0, records = 0;
    double walkMs = 0, floorMs = 0, walkCpu = 0, floorCpu = 0;
    long hwmKb = 0, rssBeforeKb = 0;
    // The process's fastest walk: the one least slowed by the machine's other work.
    double walkMinMs = 0, walkMinCpu = 0;
    // The floor with its saves synced in the walk's batches.
    double batchedMs = 0, batchedCpu = 0;
};

// The walk per property against its models' own load, compute and save.
constexpr double kRatioGoal = 2.0;

}  // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // As the program runs: on Qt's own event loop.
    ui::useQtEventLoop();
    QApplication app(argc, argv);
    const QStringList args = app.arguments();
    const bool ci = ciRun();
    const int runs = qEnvironmentVariableIsSet("RECALC_BENCH_RUNS") ? qEnvironmentVariableIntValue("RECALC_BENCH_RUNS")
                                                                    : ci ? 1 : 3;
    try {
        if (args.size() > 2 && args[1] == QLatin1String("--size"))
            return runSize(args[2].toInt(), std::max(1, runs));
    } catch (const vb::VbError& e) {
        std::printf("recalc_bench: error %d %s\n", e.number(), qPrintable(e.description()));
        return 1;
    }

    // The sizes take turns, a process each, so that a spell of load on the
    // machine falls on every size alike; each figure is the median of the
    // rounds' (the peak memory the highest).
    const std::vector<int> sizes = ci ? std::vector<int>{0, 5, 20} : std::vector<int>{0, 5, 20, 80, 320};
    const int processes = ci ? 1 : 5;
    std::vector<std::vector<SizeFigures>> rounds(sizes.size());
    QString screensOfLargest;
    for (int round = 0; round < processes; ++round) {
        for (std::size_t i = 0; i < sizes.size(); ++i) {
            const int n = sizes[i];
            QProcess p;
            p.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--size"), QString::number(n)});
            p.waitForFinished(-1);
            const QString out = QString::fromUtf8(p.readAllStandardOutput());
            SizeFigures f;
            for (const QString& line : out.split(QLatin1Char('\n'))) {
                if (line.startsWith(QLatin1String("SCREENS ")) && i + 1 == sizes.size())
                    screensOfLargest = line.mid(8);
                if (!line.startsWith(QLatin1String("RESULT ")))
                    continue;
                const QStringList v = line.split(QLatin1Char(' '));
                f = {v[1].toInt(), v[2].toInt(), v[7].toInt(), v[12].toInt(), v[3].toDouble(), v[4].toDouble(),
                     v[8].toDouble(), v[9].toDouble(), v[5].toLong(), v[6].toLong(), v[10].toDouble(),
                     v[11].toDouble(), v[13].toDouble(), v[14].toDouble()};
            }
            if (f.screens == 0 || p.exitCode() != 0) {
                std::printf("recalc_bench: size %d failed: %s\n", n, qPrintable(out));
                return 1;
            }
            rounds[i].push_back(f);
        }
    }
    std::vector<SizeFigures> all;
    for (const std::vector<SizeFigures>& r : rounds) {
        SizeFigures f = r.front();
        const auto mid = [&](double SizeFigures::*field) {
            std::vector<double> v;
            for (const SizeFigures& x : r)
                v.push_back(x.*field);
            return median(v);
        };
        f.walkMs = mid(&SizeFigures::walkMs);
        f.floorMs = mid(&SizeFigures::floorMs);
        f.walkCpu = mid(&SizeFigures::walkCpu);
        f.floorCpu = mid(&SizeFigures::floorCpu);
        f.batchedMs = mid(&SizeFigures::batchedMs);
        f.batchedCpu = mid(&SizeFigures::batchedCpu);
        for (const SizeFigures& x : r) {
            f.hwmKb = std::max(f.hwmKb, x.hwmKb);
            f.boxes = std::max(f.boxes, x.boxes);
        }
        all.push_back(f);
    }
    const SizeFigures& empty = all.front();
    std::printf("recalc_bench: full recalculation on every registered screen, N properties of every kind over "
                "five groups (lands, buildings with an annex and a shared-use machine, condominium units and "
                "sites, income with DCF, farmland, forest), median of %d runs in each of %d processes per size, "
                "the sizes taking turns; wall clock and, steadier on a busy machine, CPU time%s\n",
                std::max(1, runs), processes, ci ? " (short run: CI)" : "");
    std::printf("  screens opened at %d properties: %s\n", sizes.back(), qPrintable(screensOfLargest));
    std::printf("  (cpu per property: the walk's beyond the empty report's, its models' alone (floor/pr) and "
                "with the walk's batched syncs (batch/pr))\n");
    std::printf("  %10s %7s %7s %9s %9s %9s %9s %8s %8s %9s %9s %9s\n", "properties", "records", "screens",
                "walk ms", "ms/screen", "cpu ms", "cpu/scr", "peak MB", "+empty", "floor/pr", "batch/pr", "walk/pr");
    for (const SizeFigures& f : all) {
        const double perProp = f.properties ? (f.walkCpu - empty.walkCpu) / f.properties : 0;
        const double floorPerProp = f.properties ? f.floorCpu / f.properties : 0;
        const double batchedPerProp = f.properties ? f.batchedCpu / f.properties : 0;
        std::printf("  %10d %7d %7d %9.1f %9.2f %9.1f %9.2f %8.1f %8.1f %9.2f %9.2f %9.2f%s\n", f.properties,
                    f.records, f.screens, f.walkMs, f.walkMs / f.screens, f.walkCpu, f.walkCpu / f.screens,
                    f.hwmKb / 1024.0, (f.hwmKb - empty.hwmKb) / 1024.0, floorPerProp, batchedPerProp, perProp,
                    f.boxes ? " (boxes shown)" : "");
    }
    const SizeFigures& a = all[all.size() - 2];
    const SizeFigures& b = all.back();
    const double steps = std::log(double(b.screens) / a.screens);
    // Another tenant's work only ever adds time: each size's fastest walk over
    // all its processes is the nearest to a quiet machine's.
    const auto fastest = [&](std::size_t size, double SizeFigures::*field) {
        double best = 0;
        for (const SizeFigures& x : rounds[size])
            best = best == 0 ? x.*field : std::min(best, x.*field);
        return best;
    };
    const std::size_t ia = rounds.size() - 2, ib = rounds.size() - 1;
    std::printf("  growth exponent %d -> %d properties (time against screens; each size's fastest of its %d walks): "
                "wall %.2f, cpu %.2f (linear: 1)\n",
                a.properties, b.properties, processes * std::max(1, runs),
                std::log(fastest(ib, &SizeFigures::walkMinMs) / fastest(ia, &SizeFigures::walkMinMs)) / steps,
                std::log(fastest(ib, &SizeFigures::walkMinCpu) / fastest(ia, &SizeFigures::walkMinCpu)) / steps);
    std::printf("  the same from the medians above: wall %.2f, cpu %.2f\n", std::log(b.walkMs / a.walkMs) / steps,
                std::log(b.walkCpu / a.walkCpu) / steps);
    const double walkPerProp = (b.walkCpu - empty.walkCpu) / b.properties;
    const double ratio = walkPerProp / (b.floorCpu / b.properties);
    std::printf("  at %d properties: peak %.1f MB over the empty report's; walk per property %.2f ms cpu against "
                "its models' own load, compute and save %.2f ms: %.2f times (goal: at most %.2f)%s\n",
                b.properties, (b.hwmKb - empty.hwmKb) / 1024.0, walkPerProp, b.floorCpu / b.properties, ratio,
                kRatioGoal, ratio <= kRatioGoal ? "" : " -- over the goal");
    std::printf("  the same against the models with the walk's batched syncs (%.2f ms): %.2f times\n",
                b.batchedCpu / b.properties, walkPerProp / (b.batchedCpu / b.properties));
    return 0;
}
