// Times the full recalculation (the tree window's ReCalc) on the real report
// screens: a report of one group with N properties, lands and buildings
// alternating, each screen opened hidden, loaded, its texts rebuilt, saved and
// closed. Each size runs in processes of its own, so its peak memory (VmHWM)
// is its own. Beside each size, the floor: the same properties' models without
// windows (load, compute, save) on the same report. Prints figures; asserts
// nothing.
//
//   recalc_bench            every size (0, 5, 20, 80, 320), five processes
//                           each, the sizes taking turns; 0 is the empty
//                           report (its group only)
//   recalc_bench --size N   one size, one line of figures
#include "BenchReport.h"
#include "BenchTiming.h"
#include "support/ReportBuilder.h"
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
#include "screens/general/GeneralForms.h"
#include "screens/land/LandForms.h"
#include "screens/land/TotiKakaku.h"
#include "screens/land/TotiRec.h"
#include "shell/PropertyTreeModel.h"
#include "shell/Recalculation.h"
#include "shell/frmMenu.h"

#include <sys/resource.h>

#include <QApplication>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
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

struct Property {
    std::int32_t node;
    bool land;
};

// The properties' models without windows, as their screens load, compute and
// save them (a save stamps the report, as the screens' saves do); the
// databases opened once.
double modelFloor(const QString& folder, std::int32_t report, const std::vector<Property>& props, double& cpu)
{
    dao::Database db;
    dao::Database mst;
    OpenProjectDB(db, folder, QStringLiteral("H"), true);
    OpenProjectDB(mst, MstFolder(), QStringLiteral("M"), true);
    const double cpuStart = cpuMs();
    const double ms = millis([&] {
        for (const Property& p : props) {
            if (p.land) {
                clsOption option;
                ReadOptionList(option, db, report, p.node);
                TotiState s(TotiVariant::Toti);
                SetTotiFieldStates(s, option, GetShosikiType(db, GetGroupNo(db, report, p.node)));
                LoadTotiRec(db, report, p.node, s);
                ApplyTotiRuikei(s, false);
                CalcTotiKakaku(s, option);
                dao::Transaction tx(db);
                SaveTotiRec(db, report, p.node, s);
                SetSikitiKakaku(db, report, p.node, s[10].number());
                TouchPropUpdate(db, report);
                tx.commit();
            } else {
                frmH40Model m;
                m.Load(db, &mst, report, p.node);
                dao::Transaction tx(db);
                m.Save(db);
                TouchPropUpdate(db, report);
                tx.commit();
            }
        }
    });
    cpu = cpuMs() - cpuStart;
    return ms;
}

int runSize(int properties, int runs)
{
    ui::MsgRecorder boxes;
    QTemporaryDir dir;
    dao::Database db;
    BenchReport made;
    if (!MakeBenchReport(dir, "recalc_bench", db, made))
        return 1;
    std::vector<Property> props;
    {
        ReportBuilder b(db, QStringLiteral("速度"));
        {
            // The empty report still has its group: without one the tree window asks for one.
            const std::int32_t group = b.group(QStringLiteral("グループ"), 0);
            for (int i = 0; i < properties; ++i) {
                const bool land = i % 2 == 0;
                const std::int32_t node =
                    b.node(land ? 2 : 3, (land ? QStringLiteral("土地%1") : QStringLiteral("建物%1")).arg(i + 1), group);
                props.push_back({node, land});
            }
        }
        made.report = b.report;
    }
    CloseDB(db);

    RegisterBuildingForms();
    RegisterLandForms();
    RegisterGeneralForms();
    frmMenu menu;
    menu.Load_Data(made.folder, made.report);
    int screens = 0;
    for (PropertyNode* n : Recalculation::order(menu.model().reportNode()))
        if (IsFormClassRegistered(menu.model().GetNodeFormName(n)))
            ++screens;
    const long rssBefore = statusKb("VmRSS");
    std::vector<double> walk, walkCpu, floor, floorCpu;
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
        floor.push_back(modelFloor(made.folder, made.report, props, cpu));
        floorCpu.push_back(cpu);
    }
    std::printf("RESULT %d %d %.1f %.1f %ld %ld %d %.1f %.1f %.1f %.1f\n", properties, screens, median(walk),
                median(floor), hwm, rssBefore, int(boxes.count()), median(walkCpu), median(floorCpu),
                *std::min_element(walk.begin(), walk.end()), *std::min_element(walkCpu.begin(), walkCpu.end()));
    return 0;
}

// Processes per size.
constexpr int kRounds = 5;

struct SizeFigures {
    int properties = 0, screens = 0, boxes = 0;
    double walkMs = 0, floorMs = 0, walkCpu = 0, floorCpu = 0;
    long hwmKb = 0, rssBeforeKb = 0;
    // The process's fastest walk: the one least slowed by the machine's other work.
    double walkMinMs = 0, walkMinCpu = 0;
};

}  // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // As the program runs: on Qt's own event loop.
    ui::useQtEventLoop();
    QApplication app(argc, argv);
    const QStringList args = app.arguments();
    const int runs = qEnvironmentVariableIsSet("RECALC_BENCH_RUNS") ? qEnvironmentVariableIntValue("RECALC_BENCH_RUNS") : 3;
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
    const std::vector<int> sizes{0, 5, 20, 80, 320};
    std::vector<std::vector<SizeFigures>> rounds(sizes.size());
    for (int round = 0; round < kRounds; ++round) {
        for (std::size_t i = 0; i < sizes.size(); ++i) {
            const int n = sizes[i];
            QProcess p;
            p.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--size"), QString::number(n)});
            p.waitForFinished(-1);
            const QString out = QString::fromUtf8(p.readAllStandardOutput());
            SizeFigures f;
            for (const QString& line : out.split(QLatin1Char('\n'))) {
                if (!line.startsWith(QLatin1String("RESULT ")))
                    continue;
                const QStringList v = line.split(QLatin1Char(' '));
                f = {v[1].toInt(), v[2].toInt(), v[7].toInt(), v[3].toDouble(), v[4].toDouble(),
                     v[8].toDouble(), v[9].toDouble(), v[5].toLong(), v[6].toLong(), v[10].toDouble(),
                     v[11].toDouble()};
            }
            if (f.screens == 0) {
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
        for (const SizeFigures& x : r) {
            f.hwmKb = std::max(f.hwmKb, x.hwmKb);
            f.boxes = std::max(f.boxes, x.boxes);
        }
        all.push_back(f);
    }
    const SizeFigures& empty = all.front();
    std::printf("recalc_bench: full recalculation on the real screens, one group of N properties (lands and "
                "buildings alternating), median of %d runs in each of %d processes per size, the sizes taking "
                "turns; wall clock and, steadier on a busy machine, CPU time\n", std::max(1, runs), kRounds);
    std::printf("  %10s %7s %9s %9s %9s %9s %8s %8s %9s %9s\n", "properties", "screens", "walk ms", "ms/screen",
                "cpu ms", "cpu/scr", "peak MB", "+empty", "floor/pr", "walk/pr");
    for (const SizeFigures& f : all) {
        // The walk's CPU per property beyond the empty report's screens, against its models' own.
        const double perProp = f.properties ? (f.walkCpu - empty.walkCpu) / f.properties : 0;
        const double floorPerProp = f.properties ? f.floorCpu / f.properties : 0;
        std::printf("  %10d %7d %9.1f %9.2f %9.1f %9.2f %8.1f %8.1f %9.2f %9.2f%s\n", f.properties, f.screens,
                    f.walkMs, f.walkMs / f.screens, f.walkCpu, f.walkCpu / f.screens, f.hwmKb / 1024.0,
                    (f.hwmKb - empty.hwmKb) / 1024.0, floorPerProp, perProp, f.boxes ? " (boxes shown)" : "");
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
                "wall %.2f, cpu %.2f\n",
                a.properties, b.properties, kRounds * std::max(1, runs),
                std::log(fastest(ib, &SizeFigures::walkMinMs) / fastest(ia, &SizeFigures::walkMinMs)) / steps,
                std::log(fastest(ib, &SizeFigures::walkMinCpu) / fastest(ia, &SizeFigures::walkMinCpu)) / steps);
    std::printf("  the same from the medians above: wall %.2f, cpu %.2f\n", std::log(b.walkMs / a.walkMs) / steps,
                std::log(b.walkCpu / a.walkCpu) / steps);
    std::printf("  at %d properties: peak %.1f MB over the empty report's; walk per property %.2f times its "
                "models' load, compute and save (cpu)\n", b.properties, (b.hwmKb - empty.hwmKb) / 1024.0,
                ((b.walkCpu - empty.walkCpu) / b.properties) / (b.floorCpu / b.properties));
    return 0;
}
