// Times opening a node's screen from the tree as a person's click does: the
// main window (offscreen, 1366x768) with the tree and property windows in
// their docks, the report open, and a mouse click on a node of the tree; the
// time runs until the screen left has saved and closed and the new one is
// loaded, shown in the main window and painted. One node of every screen
// kind the report's tree opens (the middle one of its kind), in turns over
// several rounds after a first round that opens each kind once, at 5 and 320
// properties of every kind (see MixedReport.h). The master stays open, as the
// hidden home screen keeps it. Prints each kind's median and the median of
// all clicks beside the goal, and the first round's median; asserts nothing.
//
//   screen_switch_bench            both sizes, each in a process of its own;
//                                  under CI=true 5 properties and one round
//   screen_switch_bench --size N   one size
#include "BenchReport.h"
#include "BenchTiming.h"
#include "MixedReport.h"
#include "NodeScreens.h"
#include "common/widgets/FormLifetime.h"
#include "common/widgets/FormRegistry.h"
#include "document/DocumentSession.h"
#include "platform/controls/TreeView.h"
#include "platform/notice/MsgRecorder.h"
#include "platform/ui/EventLoopChoice.h"
#include "platform/vb/VbError.h"
#include "screens/building/BuildingForms.h"
#include "screens/general/GeneralForms.h"
#include "screens/income/IncomeForms.h"
#include "screens/land/LandForms.h"
#include "screens/value/ValueForms.h"
#include "shell/PropertyTreeModel.h"
#include "shell/Recalculation.h"
#include "shell/StartUp.h"
#include "shell/frmMain.h"
#include "shell/frmMenu.h"
#include "support/KeySend.h"
#include "support/MouseSend.h"

#include <QApplication>
#include <QDockWidget>
#include <QMap>
#include <QProcess>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

// The median click, every kind's together.
constexpr double kGoalMs = 150;

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

bool ciRun()
{
    return qEnvironmentVariable("CI") == QLatin1String("true");
}

// What the click left to the event loop: the old screen's deletion, the new
// one's layout and paint.
void settle()
{
    for (int i = 0; i < 3; ++i) {
        QCoreApplication::processEvents(QEventLoop::AllEvents);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

int runSize(int properties, int rounds)
{
    ui::MsgRecorder boxes;
    QTemporaryDir dir;
    BenchReport folder;
    MixedReport made;
    if (!MakeMixedBenchReport(dir, "screen_switch_bench", properties, folder, made))
        return 1;

    // The home screen, hidden behind an open report, keeps the master open.
    dao::Database homeMaster;
    OpenProjectDB(homeMaster, MstFolder(), QStringLiteral("M"), false);
    // As the home screen opens a report.
    auto* main = new frmMain;
    main->confirmClose = false;
    main->resize(1366, 768);
    main->show();
    keys::showActive(main);
    DocumentSession::instance().openItem(folder.folder, made.report);
    for (const QString& name : {QStringLiteral("frmMenu"), QStringLiteral("frmProperty")}) {
        QDockWidget* dock = main->Dock(name);
        if (dock && !dock->widget())
            dock->setWidget(NewFormByName(name));
        main->ShowDockForm(name);
    }
    QDockWidget* treeDock = main->Dock(QStringLiteral("frmMenu"));
    auto* menu = treeDock ? qobject_cast<frmMenu*>(treeDock->widget()) : nullptr;
    if (!menu) {
        std::printf("screen_switch_bench: no tree window\n");
        return 1;
    }
    menu->Load_Data(folder.folder, made.report);
    settle();

    // The middle node of every screen kind.
    QMap<QString, std::vector<QString>> byScreen;
    if (!NodesByScreen(*menu, "screen_switch_bench", byScreen))
        return 1;
    ctl::TreeView* tree = menu->tree();
    QMap<QString, std::vector<double>> times;
    std::vector<double> first;
    for (int round = 0; round < rounds + 1; ++round) {
        for (auto it = byScreen.cbegin(); it != byScreen.cend(); ++it) {
            QTreeWidgetItem* item = tree->node(it.value()[it.value().size() / 2]);
            if (!item) {
                std::printf("screen_switch_bench: no tree item for %s\n", qPrintable(it.key()));
                return 1;
            }
            tree->scrollToItem(item);
            settle();
            const QPoint at = tree->visualItemRect(item).center();
            const double ms = millis([&] {
                mouse::click(tree->viewport(), at);
                settle();
            });
            // The first round opens every kind for the first time in the process.
            if (round > 0)
                times[it.key()].push_back(ms);
            else
                first.push_back(ms);
        }
    }
    std::vector<double> all;
    for (auto it = times.cbegin(); it != times.cend(); ++it) {
        std::printf("KIND %s %.1f\n", qPrintable(it.key()), median(it.value()));
        all.insert(all.end(), it.value().begin(), it.value().end());
    }
    std::printf("ALL %d %.1f %.1f %d %.1f\n", properties, median(all), *std::max_element(all.begin(), all.end()),
                int(boxes.count()), median(first));
    if (boxes.count())
        std::printf("BOXES %s\n", qPrintable(boxes.texts().join(QStringLiteral(" / "))));
    QCoreApplication::processEvents();
    main->close();
    delete main;
    return 0;
}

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
    const int rounds = ci ? 1 : 5;
    try {
        if (args.size() > 2 && args[1] == QLatin1String("--size"))
            return runSize(args[2].toInt(), rounds);
    } catch (const vb::VbError& e) {
        std::printf("screen_switch_bench: error %d %s\n", e.number(), qPrintable(e.description()));
        return 1;
    }

    const std::vector<int> sizes = ci ? std::vector<int>{5} : std::vector<int>{5, 320};
    std::printf("screen_switch_bench: a click on a node of the tree opens its screen in the main window (the "
                "screen left saved, the new one loaded and painted), one node of every screen kind, median of %d "
                "rounds; goal: the median of all clicks under %.0f ms%s\n",
                rounds, kGoalMs, ci ? " (short run: CI)" : "");
    bool failed = false;
    for (const int n : sizes) {
        QProcess p;
        p.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--size"), QString::number(n)});
        p.waitForFinished(-1);
        const QString out = QString::fromUtf8(p.readAllStandardOutput());
        QStringList kinds;
        QString summary;
        for (const QString& line : out.split(QLatin1Char('\n'))) {
            const QStringList v = line.split(QLatin1Char(' '));
            if (v.first() == QLatin1String("KIND") && v.size() == 3)
                kinds << QStringLiteral("%1 %2").arg(v[1], v[2]);
            if (v.first() == QLatin1String("ALL") && v.size() == 6) {
                const double mid = v[2].toDouble();
                summary = QStringLiteral("  %1 properties: median %2 ms (goal: under %3 ms)%4, slowest %5 ms%6")
                              .arg(n)
                              .arg(mid, 0, 'f', 1)
                              .arg(kGoalMs, 0, 'f', 0)
                              .arg(mid < kGoalMs ? QString() : QStringLiteral(" -- over the goal"))
                              .arg(v[3])
                              .arg(v[4] != QLatin1String("0") ? QStringLiteral(" (boxes shown)") : QString())
                          + QStringLiteral("; each kind's first open in the process: median %1 ms").arg(v[5]);
            }
        }
        if (summary.isEmpty() || p.exitCode() != 0) {
            std::printf("screen_switch_bench: size %d failed: %s %s\n", n, qPrintable(out),
                        qPrintable(QString::fromUtf8(p.readAllStandardError()).right(2000)));
            failed = true;
            continue;
        }
        std::printf("%s\n", qPrintable(summary));
        std::printf("    per screen (ms): %s\n", qPrintable(kinds.join(QStringLiteral(", "))));
    }
    return failed ? 1 : 0;
}
