#pragma once

#include <QByteArray>
#include <QProcess>

#include <memory>

// A test program run again as another machine, talked to a line at a time:
// it reads a line it is sent and answers with lines of its own.
struct LineProcess {
    std::unique_ptr<QProcess> p;
    QByteArray out;

    // Waits for a line of its output that starts with prefix; its remainder,
    // or "timeout".
    QByteArray waitFor(const QByteArray& prefix)
    {
        for (;;) {
            const qsizetype at = out.indexOf(prefix);
            if (at >= 0) {
                const qsizetype end = out.indexOf('\n', at);
                if (end >= 0) {
                    const QByteArray rest = out.mid(at + prefix.size(), end - at - prefix.size());
                    out.remove(0, end + 1);
                    return rest;
                }
            }
            if (!p->waitForReadyRead(60000))
                return QByteArray("timeout");
            out += p->readAllStandardOutput();
        }
    }
    void send(const QByteArray& line)
    {
        p->write(line + '\n');
        p->waitForBytesWritten(60000);
    }
};
