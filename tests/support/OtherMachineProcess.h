#pragma once

#include "support/LineProcess.h"

#include <QCoreApplication>
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>

#include <memory>

// The other machine on the same share: this test program run again as
// TakenOverOtherMachine.Run (tests/desktop/TakenOverReportTest.cpp), with
// locks that do not reach across processes and the machine name "PC-A". Its
// user takes the report over when asked (until told "no"); it answers each
// line: "save N" a row of its own ("saved=N", or "failed=" the error and
// "why=" its text), "close" ("closed"), "open" an open that only looks
// ("opened=" 1 or 0, "asked=" the questions), "set ..." a
// column of rows and "stamp N" the report's update time ("set=" the rows).
struct OtherMachineProcess : LineProcess {
    explicit OtherMachineProcess(const QString& path)
    {
        p = std::make_unique<QProcess>();
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("QS_DESKTOP_OTHER_MACHINE"), path);
        p->setProcessEnvironment(env);
        p->setProgram(QCoreApplication::applicationFilePath());
        p->setArguments({QStringLiteral("--gtest_filter=TakenOverOtherMachine.Run")});
        p->start();
    }
    ~OtherMachineProcess()
    {
        p->closeWriteChannel();
        p->waitForFinished(60000);
    }
};
