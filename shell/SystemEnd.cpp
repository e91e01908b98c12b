#include "shell/SystemEnd.h"

#include "shell/frmMain.h"

#include "platform/dao/DbLockFile.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDialog>
#include <QSocketNotifier>

#include <atomic>
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <unistd.h>

namespace {

int pipeEnds[2] = {-1, -1};
bool early = false;
std::atomic<int> signalsTaken{0};  // lock-free: safe in the handler

void onSignal(int number)
{
    const int saved = errno;
    if (signalsTaken.fetch_add(1) == 0) {
        const char byte = char(number);
        // A full pipe holds an end already.
        [[maybe_unused]] const ssize_t n = ::write(pipeEnds[1], &byte, 1);
        errno = saved;
        return;
    }
    // A second signal is not asked to wait for the end in progress (a save,
    // a box): the program ends at once, as the signal ends it. Its locks go
    // first; a transaction it had begun is undone from its journal by the
    // file's next opener, so nothing half-written is ever read.
    dao::DbLockFile::releaseAllAtOnce();
    struct sigaction plain = {};
    plain.sa_handler = SIG_DFL;
    sigemptyset(&plain.sa_mask);
    ::sigaction(number, &plain, nullptr);
    ::raise(number);  // delivered as this handler returns
    errno = saved;
}

}  // namespace

void SystemEnd::watch()
{
    if (pipeEnds[0] >= 0)
        return;
    if (::pipe2(pipeEnds, O_CLOEXEC | O_NONBLOCK) != 0) {
        pipeEnds[0] = pipeEnds[1] = -1;
        return;
    }
    auto* notifier = new QSocketNotifier(pipeEnds[0], QSocketNotifier::Read, QCoreApplication::instance());
    QObject::connect(notifier, &QSocketNotifier::activated, notifier, [] {
        char bytes[64];
        while (::read(pipeEnds[0], bytes, sizeof bytes) > 0) {
        }
        if (frmMain* w = frmMain::instance())
            w->EndBySystem();
        else {
            early = true;
            // A dialog of the start (the folder options) would keep the
            // start waiting: it is closed as its cancel closes it.
            if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget()))
                dialog->reject();
        }
    });
    struct sigaction action = {};
    action.sa_handler = onSignal;
    // One at a time: a second signal is taken once the first's handler is through.
    sigemptyset(&action.sa_mask);
    for (const int number : {SIGTERM, SIGHUP, SIGINT})
        sigaddset(&action.sa_mask, number);
    action.sa_flags = SA_RESTART;
    for (const int number : {SIGTERM, SIGHUP, SIGINT})
        ::sigaction(number, &action, nullptr);
}

bool SystemEnd::received()
{
    return early;
}
