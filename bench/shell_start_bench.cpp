// Times the start to the visible main window on a staged program folder (the
// built templates copied beside it) against a bare Qt main window, each the
// median of several runs: whole processes from launch to the first paint
// (the goal is at most twice the bare window's time), and within one process.
// Prints the figures; asserts nothing.
#include "BenchTiming.h"

#include "common/AppFolder.h"
#include "common/Folders.h"
#include "document/DefaultMst.h"
#include "document/ProjectDB.h"
#include "platform/notice/MsgRecorder.h"
#include "shell/StartUp.h"
#include "shell/frmMain.h"

#include <QApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QMainWindow>
#include <QProcess>
#include <QTemporaryDir>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

namespace {

double StartBenchMillis(const std::function<void()>& f)
{
    const auto start = std::chrono::steady_clock::now();
    f();
    QApplication::processEvents();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

double StartBenchMedian(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

bool StageProgramFolder(const QString& from, const QString& to)
{
    QDirIterator it(from, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString src = it.next();
        const QString dst = to + QStringLiteral("Kihon/") + QDir(from).relativeFilePath(src);
        if (!QDir().mkpath(QFileInfo(dst).path()) || !QFile::copy(src, dst))
            return false;
    }
    return true;
}

}  // namespace

// One start in a fresh process, as the user sees it: the program (or a bare
// main window) up to its first paint, then the process ends.
int StartBenchChild(QApplication& app, bool bare, const QString& prog)
{
    if (bare) {
        QMainWindow w;
        w.setWindowTitle(QStringLiteral("クエルボ"));
        w.resize(1024, 768);
        w.show();
        w.repaint();
        return 0;
    }
    ui::MsgRecorder boxes;
    SetAppFolder(prog);
    frmMain* w = Main();
    if (!w)
        return 1;
    w->repaint();
    w->confirmClose = false;
    w->close();
    delete w;
    return 0;
}

double StartBenchProcessMillis(const QStringList& args)
{
    QProcess p;
    const auto start = std::chrono::steady_clock::now();
    p.start(QCoreApplication::applicationFilePath(), args);
    p.waitForFinished(60000);
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    if (argc >= 2 && QByteArray(argv[1]) == "--bare")
        return StartBenchChild(app, true, QString());
    if (argc >= 3 && QByteArray(argv[1]) == "--shell")
        return StartBenchChild(app, false, QString::fromLocal8Bit(argv[2]));
    ui::MsgRecorder boxes;
    QTemporaryDir dir;
    qputenv("XDG_CONFIG_HOME", dir.filePath(QStringLiteral("config")).toLocal8Bit());
    const QString prog = dir.filePath(QStringLiteral("prog")) + QLatin1Char('/');
    if (!dir.isValid() || !StageProgramFolder(QStringLiteral(QS_BUILT_APP_DIR "/Kihon"), prog)) {
        std::printf("shell_start_bench: cannot stage the program folder\n");
        return 1;
    }
    SetAppFolder(prog);
    const int kRuns = bench::pick(7, 2);
    std::vector<double> bare, shell;
    for (int i = 0; i < kRuns; ++i) {
        bare.push_back(StartBenchMillis([] {
            QMainWindow w;
            w.setWindowTitle(QStringLiteral("クエルボ"));
            w.resize(1024, 768);
            w.show();
            w.repaint();
        }));
        // The first run also makes the folders and copies; later runs find them.
        shell.push_back(StartBenchMillis([] {
            ResetFolderSettings();
            frmMain* w = Main();
            if (w) {
                w->repaint();
                w->confirmClose = false;
                w->close();
                delete w;
            }
        }));
    }
    // The parts of the start that work on files.
    std::vector<double> ini, options;
    for (int i = 0; i < kRuns; ++i) {
        ini.push_back(StartBenchMillis([] { WriteDefaultMstIni(); }));
        options.push_back(StartBenchMillis([] { CreateOptionFolders(); }));
    }
    std::printf("of which DefaultMst.ini: %.1f ms, option folders: %.1f ms\n", StartBenchMedian(ini),
                StartBenchMedian(options));
    // Whole processes: start to the first paint of the main window.
    std::vector<double> bareProc, shellProc;
    for (int i = 0; i < 5; ++i) {
        bareProc.push_back(StartBenchProcessMillis({QStringLiteral("--bare")}));
        shellProc.push_back(StartBenchProcessMillis({QStringLiteral("--shell"), prog}));
    }
    const double bp = StartBenchMedian(bareProc), sp = StartBenchMedian(shellProc);
    std::printf("process start to painted window: bare %.1f ms, program %.1f ms, ratio %.2f (goal at most 2)\n", bp,
                sp, sp / bp);
    const double b = StartBenchMedian(bare), s = StartBenchMedian(shell);
    std::printf("in one process: bare main window %.1f ms, Main to visible main window %.1f ms (first %.1f ms), "
                "ratio %.2f\n",
                b, s, shell.front(), s / b);
    return 0;
}
