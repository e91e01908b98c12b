// The tree window's commands that write records an open screen also writes,
// given as a person gives them with a screen open: the screens store what they
// hold and close before the dialog shows, so that what the dialog stores is
// what stays, and the node's screen comes back after it.
#include "desktop/DesktopTreeTest.h"

#include "common/Rounding.h"
#include "common/widgets/FormLifetime.h"
#include "common/widgets/FormRegistry.h"
#include "common/widgets/ReportScreens.h"
#include "platform/controls/ControlProps.h"
#include "platform/dao/Recordset.h"
#include "platform/notice/MsgRecorder.h"

#include <QApplication>
#include <QComboBox>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>

#include <functional>

namespace {

class TreeDialogOpenScreenTest : public DesktopTreeTest {
protected:
    static QStringList screensLoaded()
    {
        QStringList out;
        for (QWidget* w : LoadedForms())
            if (IsReportScreenName(FormClassName(w)))
                out << FormClassName(w);
        return out;
    }
    std::function<void()> treeButton(const char* name)
    {
        return [this, name] { desktop::click(window.tree->button(QString::fromLatin1(name))); };
    }
    std::function<void()> tool(const char* id)
    {
        return [this, id] {
            QToolButton* b = window.toolButton(QString::fromUtf8(id));
            ASSERT_NE(b, nullptr) << id;
            desktop::click(b);
        };
    }
    QString stored(const QString& sql, const dao::Params& params)
    {
        dao::Database db;
        if (!OpenProjectDB(db, data, "H", false))
            return QStringLiteral("<no database>");
        dao::Recordset rs = db.openSnapshot(sql, params);
        return rs.eof() ? QStringLiteral("<none>") : CnvStrVal(rs.value(0));
    }
};

}  // namespace

// Each command, with its node's screen open: no screen is loaded while its
// dialog shows, and after ｷｬﾝｾﾙ the node's screen is open again.
TEST_F(TreeDialogOpenScreenTest, TheOpenScreensStoreAndCloseBeforeTheDialogAndComeBackAfterIt)
{
    struct Row {
        const char* what;
        const char* node;  // its title; "" the report's own node
        const char* dialog;
        std::function<void()> press;
    };
    const Row rows[] = {
        {"評価書設定", "", "frmDlgHOption", treeButton("cmdDlgOption")},
        {"グループ毎設定", "Ａ", "frmDlgHOption", treeButton("cmdDlgOption")},
        {"物件毎設定, a land", "1-1", "frmDlgHOption", treeButton("cmdDlgOption")},
        {"物件毎設定, a building", "2", "frmDlgHOption", treeButton("cmdDlgOption")},
        {"物件毎設定, a condominium unit", "101", "frmDlgHOption", treeButton("cmdDlgOption")},
        {"土地格差率一括入力 over a land", "1-1", "frmWizKobetu", tool("ID_土地格差一括入力")},
        {"土地格差率一括入力 over a group", "Ａ", "frmWizKobetu", tool("ID_土地格差一括入力")},
        {"供用物件一括査定", "2", "frmWizKyoyo", tool("ID_供用一括査定")},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        QTreeWidgetItem* n = nodeTitled(QString::fromUtf8(row.node));
        ASSERT_NE(n, nullptr);
        EXPECT_TRUE(desktop::waitActive(window.main))
            << (QApplication::activeWindow() ? desktop::describe(QApplication::activeWindow()) : "none")
            << (QApplication::activeModalWidget() ? desktop::describe(QApplication::activeModalWidget()) : "none");
        clickNode(n);
        const QString screen = screenNameOf(n);
        ASSERT_TRUE(desktop::waitUntil([&] { return screensLoaded().contains(screen); }))
            << screen.toStdString() << " " << screensLoaded().join(QLatin1Char(',')).toStdString() << " "
            << (view()->currentItem() ? view()->currentItem()->text(0).toStdString() : "-") << " "
            << n->text(0).toStdString();
        QStringList whileShown{QStringLiteral("<not seen>")};
        const QString error = whenOpen(QString::fromLatin1(row.dialog), row.press,
                                       [&](QWidget*) { whileShown = screensLoaded(); });
        ASSERT_TRUE(error.isEmpty()) << error.toStdString();
        EXPECT_EQ(whileShown, QStringList()) << "open while the dialog showed";
        EXPECT_TRUE(desktop::waitUntil([&] { return screensLoaded() == QStringList{screen}; }))
            << screensLoaded().join(QLatin1Char(',')).toStdString();
    }
}

// グループ毎設定 with the group's screen open: the format chosen in the dialog
// is stored and the screen opens again on it.
TEST_F(TreeDialogOpenScreenTest, AFormatChosenWithTheGroupsScreenOpenIsKept)
{
    ui::MsgRecorder boxes;
    // A group without shared-use items, whose format may change.
    QTreeWidgetItem* group = nodeTitled(QStringLiteral("書式3"));
    ASSERT_NE(group, nullptr);
    ASSERT_TRUE(desktop::waitActive(window.main));
    clickNode(group);
    const std::int32_t code = ctl::TreeView::key(group).mid(1).toInt();
    // The tree is built again after OK.
    const QString screen = screenNameOf(group);
    group = nullptr;
    ASSERT_TRUE(desktop::waitUntil([&] { return screensLoaded() == QStringList{screen}; }));
    const QString before = stored(QStringLiteral("SELECT F_SHOSIKI_TYPE FROM T_TREE WHERE F_CODE = ?"), {vb::Variant(code)});
    int chosen = -1;
    const QString error = whenOpen(
        QStringLiteral("frmDlgHOption"), treeButton("cmdDlgOption"), [&](QWidget* dialog) {
            auto* format = dialog->findChild<QComboBox*>(QStringLiteral("cboShosiki"));
            ASSERT_NE(format, nullptr);
            ASSERT_TRUE(desktop::waitFocus(format));
            const int target = format->findText(QStringLiteral("８(新書式)農地"), Qt::MatchContains);
            ASSERT_GE(target, 0);
            for (int i = 0; i < 40 && format->currentIndex() != target; ++i) {
                const int was = format->currentIndex();
                if (was < target)
                    desktop::down();
                else
                    desktop::up();
                desktop::waitUntil([format, was] { return format->currentIndex() != was; }, 3000);
            }
            ASSERT_EQ(format->currentIndex(), target);
            chosen = target;
            QPushButton* ok = dialog->findChild<QPushButton*>(QStringLiteral("cmdOK"));
            ASSERT_NE(ok, nullptr);
            desktop::click(ok);
            EXPECT_TRUE(desktop::waitUntil([dialog] { return !dialog->isVisible(); })) << "OK left the dialog open";
        });
    ASSERT_TRUE(error.isEmpty()) << error.toStdString();
    EXPECT_EQ(boxes.count(), 0) << boxes.texts().join(QLatin1Char('|')).toStdString();
    ASSERT_GE(chosen, 0);
    ASSERT_NE(QString::number(chosen), before);
    EXPECT_TRUE(desktop::waitUntil([&] { return screensLoaded() == QStringList{screen}; }));
    EXPECT_EQ(stored(QStringLiteral("SELECT F_SHOSIKI_TYPE FROM T_TREE WHERE F_CODE = ?"), {vb::Variant(code)}),
              QString::number(chosen));
    // Once more after the reopened screen is left: it holds the new format.
    clickNode(nodeTitled(QString()));
    EXPECT_EQ(stored(QStringLiteral("SELECT F_SHOSIKI_TYPE FROM T_TREE WHERE F_CODE = ?"), {vb::Variant(code)}),
              QString::number(chosen));
}
