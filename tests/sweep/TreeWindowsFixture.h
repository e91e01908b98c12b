#pragma once

// The main window with its tree window on a report holding every node kind
// and a group of every report format, and the user's click on a node.
#include "document/MstFixture.h"

#include "common/widgets/FormLifetime.h"
#include "common/widgets/FormRegistry.h"
#include "common/widgets/ReportScreens.h"
#include "document/Touten.h"
#include "masters/MasterForms.h"
#include "platform/controls/TreeView.h"
#include "platform/notice/MsgRecorder.h"
#include "screens/building/BuildingForms.h"
#include "screens/general/GeneralForms.h"
#include "screens/income/IncomeForms.h"
#include "screens/land/LandForms.h"
#include "screens/value/ValueForms.h"
#include "shell/StartUp.h"
#include "shell/frmMenu.h"
#include "support/MainWindowTree.h"
#include "support/MouseSend.h"
#include "support/ReportBuilder.h"
#include "sweep/TreeScreens.h"

#include <QCoreApplication>
#include <QTreeWidgetItemIterator>

class TreeWindowsTest : public TreeScreensTest {
protected:
    void SetUp() override
    {
        TreeScreensTest::SetUp();
        dao::Database hdb;
        ASSERT_TRUE(OpenProjectDB(hdb, data, "H", true));
        buildReport(hdb);
        CloseDB(hdb);
        window.open(data, report, QSize(1366, 768));
    }
    void TearDown() override
    {
        window.close();
        TreeScreensTest::TearDown();
    }

    // Group Ａ (format 1) holds every property kind, its standard lot first as
    // a user adds it; a group of every other format holds a land, and those
    // whose value screen changes with shared-use machinery a building with one too.
    void buildReport(dao::Database& hdb)
    {
        ReportBuilder b(hdb, QStringLiteral("段階"));
        report = b.report;
        root_ = b.root;
        const std::int32_t a = b.group(QStringLiteral("Ａ"), 1);
        b.node(9, QStringLiteral("標1"), a);
        const std::int32_t parent = b.node(2, QStringLiteral("1"), a);
        b.node(2, QStringLiteral("1-1"), parent);
        const std::int32_t building = b.node(3, QStringLiteral("2"), a);
        b.node(4, QStringLiteral("附1"), building);
        b.node(14, QStringLiteral("機1"), building);
        b.node(10, QStringLiteral("3"), a);
        b.node(15, QStringLiteral("4"), a);
        b.node(13, QStringLiteral("5"), a);
        b.node(11, QStringLiteral("比1"), a);
        b.node(6, QStringLiteral("収1"), a);
        const std::int32_t condo = b.group(QStringLiteral("Ｂ"), 2);
        b.node(5, QStringLiteral("101"), condo);
        b.node(12, QStringLiteral("敷1"), condo);
        for (int format = 0; format <= 20; ++format) {
            if (format == 2)
                continue;
            const std::int32_t g = b.group(QStringLiteral("書式%1").arg(format), std::int16_t(format));
            b.node(2, QStringLiteral("1"), g);
            if (format == 0 || format == 12) {
                const std::int32_t t = b.node(3, QStringLiteral("2"), g);
                b.node(14, QStringLiteral("機1"), t);
                // The same format again without machinery.
                const std::int32_t plain = b.group(QStringLiteral("書式%1無").arg(format), std::int16_t(format));
                b.node(2, QStringLiteral("1"), plain);
            }
        }
    }

    ctl::TreeView* view() const { return window.tree->tree(); }

    QTreeWidgetItem* itemOf(const QString& key) const
    {
        for (QTreeWidgetItemIterator it(view()); *it; ++it)
            if (ctl::TreeView::key(*it) == key)
                return *it;
        return nullptr;
    }

    // The user's click on the node in the tree window.
    void clickInTree(QTreeWidgetItem* n)
    {
        view()->scrollToItem(n);
        const QRect r = view()->visualItemRect(n);
        mouse::click(view()->viewport(), QPoint(r.left() + r.width() * 3 / 4, r.center().y()));
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    QString screenNameOf(QTreeWidgetItem* n) const
    {
        return window.tree->model().GetNodeFormName(window.tree->model().find(ctl::TreeView::key(n)));
    }

    // The screen the tree opened for the node (by its class name), nullptr when none.
    QWidget* openFromTree(QTreeWidgetItem* n)
    {
        clickInTree(n);
        return FindLoadedForm(screenNameOf(n));
    }
    // Every node of the tree window, in its order.
    QList<QTreeWidgetItem*> allItems() const
    {
        QList<QTreeWidgetItem*> out;
        for (QTreeWidgetItemIterator it(view()); *it; ++it)
            out << *it;
        return out;
    }
    // The first node the tree opens the named screen for, nullptr when none.
    QTreeWidgetItem* firstNodeOf(const QString& screen) const
    {
        for (QTreeWidgetItem* n : allItems())
            if (screenNameOf(n) == screen)
                return n;
        return nullptr;
    }

    std::int32_t report = 0, root_ = 0;
    MainWindowTree window;
    ui::MsgRecorder boxes;
};
