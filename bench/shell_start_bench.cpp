// Times the start to the visible main window on a staged program folder (the
// built templates copied beside it) against a bare Qt main window, each the
// median of several runs. The goal is at most twice the bare window's time.
// Prints the figures; asserts nothing.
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

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    ui::MsgRecorder boxes;
    QTemporaryDir dir;
    qputenv("XDG_CONFIG_HOME", dir.filePath(QStringLiteral("config")).toLocal8Bit());
    const QString prog = dir.filePath(QStringLiteral("prog")) + QLatin1Char('/');
    if (!dir.isValid() || !StageProgramFolder(QStringLiteral(QS_BUILT_APP_DIR "/Kihon"), prog)) {
        std::printf("shell_start_bench: cannot stage the program folder\n");
        return 1;
    }
    SetAppFolder(prog);
    constexpr int kRuns = 7;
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
    const double b = StartBenchMedian(bare), s = StartBenchMedian(shell);
    std::printf("bare main window: %.1f ms, start to visible main window: %.1f ms (first %.1f ms), ratio %.2f "
                "(goal at most 2)\n",
                b, s, shell.front(), s / b);
    return 0;
}
