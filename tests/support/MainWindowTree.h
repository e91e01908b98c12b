#pragma once

// The main window with the property tree in its dock, opened on a report as
// the program opens it, for tests that work from the tree.

#include "common/widgets/FormLifetime.h"
#include "common/widgets/FormRegistry.h"
#include "common/widgets/ReportScreens.h"
#include "document/DocumentSession.h"
#include "shell/frmMain.h"
#include "shell/frmMenu.h"
#include "support/EventWait.h"
#include "support/KeySend.h"

#include <QCoreApplication>
#include <QDockWidget>
#include <QSize>
#include <QDeadlineTimer>
#include <QToolButton>

#include <gtest/gtest.h>

struct MainWindowTree {
    frmMain* main = nullptr;
    frmMenu* tree = nullptr;

    // The tree's class must be registered ("frmMenu").
    void open(const QString& folder, std::int32_t report, QSize size)
    {
        main = new frmMain;
        main->confirmClose = false;
        main->resize(size);
        main->show();
        keys::showActive(main);
        DocumentSession::instance().openItem(folder, report);
        QDockWidget* dock = main->Dock(QStringLiteral("frmMenu"));
        ASSERT_NE(dock, nullptr);
        tree = static_cast<frmMenu*>(NewFormByName(QStringLiteral("frmMenu")));
        ASSERT_NE(tree, nullptr);
        dock->setWidget(tree);
        main->ShowDockForm(QStringLiteral("frmMenu"));
        tree->Load_Data(folder, report);
    }
    // Unloads the report screens, then closes and deletes the window.
    void close()
    {
        UnloadReportScreens();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        if (main) {
            main->close();
            delete main;
            main = nullptr;
            tree = nullptr;
        }
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    // The shown tool bar button of a command, once the bar has laid out the
    // buttons the report shows (the report's bar shows once one of its
    // screens is open); nullptr when it does not show.
    QToolButton* toolButton(const QString& id) const
    {
        const QDeadlineTimer deadline(10000);
        for (;;) {
            for (auto* b : main->findChildren<QToolButton*>())
                if (b->defaultAction() == main->Tool(id) && b->isVisible())
                    return b;
            if (deadline.hasExpired())
                return nullptr;
            waitForEvents();
        }
    }
};
