#pragma once

// A screen benchmark's start: the offscreen platform unless another is asked
// for, the application, message boxes recorded instead of shown, and one new
// report in a temporary folder (`ok` false, after a line naming the bench,
// when it could not be made).

#include "BenchReport.h"

#include "platform/notice/MsgRecorder.h"

#include <QApplication>

struct ScreenBench {
    ScreenBench(int& argc, char** argv, const char* name)
        : offscreen(offscreenUnlessSet()), app(argc, argv), ok(MakeBenchReport(dir, name, db, made))
    {
    }

    bool offscreen;
    QApplication app;
    ui::MsgRecorder boxes;
    QTemporaryDir dir;
    dao::Database db;
    BenchReport made;
    bool ok;

private:
    static bool offscreenUnlessSet()
    {
        if (!qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
            return false;
        qputenv("QT_QPA_PLATFORM", "offscreen");
        return true;
    }
};
