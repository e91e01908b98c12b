#pragma once

// The main window with its tree on a report holding every node kind, on the
// X server of tests/support/with_desktop.sh, and a screen opened by the
// user's click on its node.
#include "sweep/TreeWindowsFixture.h"

#include "common/widgets/FormRegistry.h"
#include "document/ProjectDB.h"
#include "screens/general/ReportScreenFrame.h"
#include "support/DesktopInput.h"
#include "support/ModalPoll.h"

#include <QApplication>
#include <QDialog>
#include <QPointer>
#include <QSet>
#include <QTreeWidgetItem>

#include <functional>

class DesktopTreeTest : public TreeWindowsTest {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(desktop::available()) << "run by tests/support/with_desktop.sh";
        TreeWindowsTest::SetUp();
        ASSERT_TRUE(desktop::waitActive(window.main));
    }

    // Another window takes the activation and gives it back, as a box closing does.
    void activatedAgain()
    {
        QWidget other;
        other.resize(200, 100);
        ASSERT_TRUE(desktop::showActive(&other));
        other.close();
        ASSERT_TRUE(desktop::showActive(window.main));
    }

    // In place of SetUp: the report of every node kind, its appraisal date
    // 令和 `nen`.`tuki`.`hi` (the standard lot's dialogs read it), open in the
    // window at 1366 x 768.
    void openReportDated(int nen, int tuki, int hi)
    {
        ASSERT_TRUE(desktop::available()) << "run by tests/support/with_desktop.sh";
        TreeScreensTest::SetUp();
        dao::Database hdb;
        ASSERT_TRUE(OpenProjectDB(hdb, data, "H", true));
        buildReport(hdb);
        hdb.execute("UPDATE T_HYODAI SET F_HYOKA_NENGO = '令和', F_HYOKA_NEN = ?, F_HYOKA_TUKI = ?, F_HYOKA_HI = ? "
                    "WHERE F_LINK_CODE = ?",
                    {vb::Variant(nen), vb::Variant(tuki), vb::Variant(hi), vb::Variant(report)});
        CloseDB(hdb);
        window.open(data, report, QSize(1366, 768));
        ASSERT_TRUE(desktop::waitActive(window.main));
    }

    // The screen of the `skip`-th node that opens it, opened by a click in
    // the tree (the first one's, when it is open already, as it is).
    ReportScreenFrame* openScreen(const QString& name, int skip = 0)
    {
        if (auto* open = qobject_cast<ReportScreenFrame*>(FindLoadedForm(name)); open && open->isVisible() && skip == 0)
            return open;
        for (QTreeWidgetItem* n : allItems())
            if (screenNameOf(n) == name && skip-- <= 0) {
                view()->scrollToItem(n);
                const QRect r = view()->visualItemRect(n);
                desktop::click(view()->viewport(), QPoint(r.left() + r.width() * 3 / 4, r.center().y()));
                auto* s = qobject_cast<ReportScreenFrame*>(FindLoadedForm(name));
                if (s)
                    desktop::waitUntil([s] { return s->isVisible(); });
                return s;
            }
        return nullptr;
    }

    // Each screen class the tree opens, once, opened by a click on its first node.
    void eachScreen(const std::function<void(const QString& name, ReportScreenFrame* screen)>& visit)
    {
        QSet<QString> seen;
        for (QTreeWidgetItem* n : allItems()) {
            const QString name = screenNameOf(n);
            if (name.isEmpty() || seen.contains(name))
                continue;
            seen << name;
            if (ReportScreenFrame* s = openScreen(name))
                visit(name, s);
        }
    }

    // The node of the title, or the report's own node for an empty title.
    QTreeWidgetItem* nodeTitled(const QString& title) const
    {
        if (title.isEmpty())
            return itemOf(QLatin1Char('$') + QString::number(root_));
        for (QTreeWidgetItem* n : allItems())
            if (n->text(0).endsWith(QStringLiteral("：") + title))
                return n;
        return nullptr;
    }

    // A click on the node, as a person makes it, until the tree has it current.
    void clickNode(QTreeWidgetItem* n)
    {
        view()->scrollToItem(n);
        const QRect r = view()->visualItemRect(n);
        desktop::click(view()->viewport(), QPoint(r.left() + r.width() * 3 / 4, r.center().y()));
        desktop::waitUntil([this, n] { return view()->currentItem() == n; });
    }

    // Presses (press) what opens the dialog of the class and, once the window
    // manager has made it active, runs act on it; a dialog act leaves open is
    // left with Esc. What went wrong, "" for nothing.
    QString whenOpen(const QString& cls, const std::function<void()>& press, const std::function<void(QWidget*)>& act)
    {
        ModalPoll modal(ModalPoll::Active, ModalPoll::ofClass(cls));
        modal.closeBoundMs = 3000;  // a failed step left a list open: shut after that
        const bool shown = modal.run(press, [&act](QWidget* m) {
            const QPointer<QWidget> dialog = m;
            act(m);
            if (dialog && dialog->isVisible())
                desktop::escape();
        });
        return shown ? QString() : cls + QStringLiteral(" did not open: ") + modal.fault();
    }
};
