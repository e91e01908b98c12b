#include "PropertyTreeFixture.h"

#include "common/widgets/FormRegistry.h"
#include "common/widgets/ReportScreens.h"
#include "platform/controls/TreeView.h"
#include "shell/Recalculation.h"
#include "shell/frmMenu.h"

#include <QDockWidget>

namespace {

// The order of a full recalculation of the fixture's report: each node's
// screen after those of its children, the report node last.
QStringList fullRecalcOrder(std::int32_t root)
{
    const QString r = QString::number(root);
    return {"frmH10:" + r, "frmH11:" + r,
            // group Ａ: land, shared-use item before its building, value, reference, group
            "frmH20:100", "frmH30:101", "frmH42:103", "frmH40:102", "frmH221:100", "frmH14:100", "frmH01:100",
            // group Ｂ, format 10: the lease step after the reference step
            "frmH20:200", "frmH30:201", "frmH293:200", "frmH14:200", "frmH15:200", "frmH01:200",
            // group Ｃ, a condominium format
            "frmH20:300", "frmH201:300", "frmH60:301", "frmH23:300", "frmH14:300", "frmH01:300",
            "frmH12:" + r, "frmH13:" + r};
}

QStringList loadedReportScreens()
{
    QStringList out;
    for (QWidget* w : LoadedForms())
        if (IsReportScreenName(FormClassName(w)))
            out << FormClassName(w);
    return out;
}

class RecordingScreens : public RecalcScreens {
public:
    bool unloadAll() override
    {
        calls << QStringLiteral("unload");
        return true;
    }
    bool recalc(const QString& screen, const QString&, std::int32_t code) override
    {
        calls << screen + QStringLiteral(":%1").arg(code);
        return true;
    }
    QStringList calls;
};

}  // namespace

TEST_F(PropertyTreeTest, RecalculationVisitsChildrenBeforeTheirNodeAndReopensTheSelectedNode)
{
    buildGroups();
    frmMenu menu;
    menu.Load_Data(data, report);
    menu.clickNode("$101");
    MenuStubLog::clear();

    menu.ReCalc();
    // The report node's screen opens first, shown; then every screen hidden.
    EXPECT_EQ(MenuStubLog::screens().first(), QStringLiteral("frmH13:%1").arg(root));
    EXPECT_EQ(MenuStubLog::hidden(), fullRecalcOrder(root));
    // Each screen of the walk was gone before the next one loaded.
    EXPECT_EQ(MenuStubLog::hiddenAlive(), QList<int>(MenuStubLog::hidden().size(), 1));
    // Each rebuilt its texts and saved as it was unloaded.
    EXPECT_EQ(MenuStubLog::texts(), fullRecalcOrder(root));
    for (const QString& s : fullRecalcOrder(root))
        EXPECT_TRUE(MenuStubLog::saves().contains(s)) << s.toStdString();
    // Back on the node selected before, its screen the only one open.
    EXPECT_EQ(menu.selectedKey(), QStringLiteral("$101"));
    EXPECT_EQ(MenuStubLog::screens().last(), QStringLiteral("frmH30:101"));
    EXPECT_EQ(loadedReportScreens(), QStringList({"frmH30"}));
    EXPECT_EQ(boxes.count(), 0);
}

TEST_F(PropertyTreeTest, RecalculationPassesOverMissingScreensIgnoresTextFailuresAndGoesOnAfterErrors)
{
    buildGroups();
    frmMenu menu;
    menu.Load_Data(data, report);
    // Group Ａ's value screen becomes frmH298, which is not registered.
    db.execute(QStringLiteral("UPDATE T_TREE SET F_SHOSIKI_TYPE = 12 WHERE F_CODE = 100"));
    menu.tree()->setCurrentItem(nullptr);
    MenuStubLog::clear();
    MenuStubLog::failingTexts() << QStringLiteral("frmH40");
    MenuStubLog::failingLoads() << QStringLiteral("frmH60");

    menu.ReCalc();
    QStringList expected = fullRecalcOrder(root);
    expected.removeAll(QStringLiteral("frmH221:100"));
    EXPECT_EQ(MenuStubLog::hidden(), expected);
    // A screen whose load raised is gone too before the next one loads.
    EXPECT_EQ(MenuStubLog::hiddenAlive(), QList<int>(expected.size(), 1));
    // The building's texts failed quietly; it was saved all the same.
    EXPECT_TRUE(MenuStubLog::saves().contains(QStringLiteral("frmH40:102")));
    // The unit's load failed: one box, and the walk went on to the report node.
    ASSERT_EQ(boxes.count(), 1);
    EXPECT_TRUE(boxes.last().text.startsWith(QStringLiteral("エラー番号：3021 "))) << boxes.last().text.toStdString();
    // Nothing was selected before: the navigation node opens.
    EXPECT_EQ(menu.selectedKey(), QStringLiteral("$NAVI"));
    EXPECT_EQ(MenuStubLog::screens().last(), QStringLiteral("frmH00:0"));
}

TEST_F(PropertyTreeTest, TheMainWindowsRecalculateCommandAsksFirst)
{
    buildGroups();
    RegisterForm(QStringLiteral("frmMenu"), [] { return new frmMenu; });
    main->ShowDockForm(QStringLiteral("frmMenu"));
    auto* menu = static_cast<frmMenu*>(main->Dock(QStringLiteral("frmMenu"))->widget());
    menu->Load_Data(data, report);
    MenuStubLog::clear();

    boxes.answer(ui::MsgResult::Cancel);
    main->Dispatch(QStringLiteral("ID_再計算"));
    EXPECT_EQ(boxes.last().text, QStringLiteral("すべて再計算します。\r\nよろしいですか？"));
    EXPECT_EQ(boxes.last().buttons, ui::MsgButtons::OkCancel);
    EXPECT_TRUE(MenuStubLog::hidden().isEmpty());

    boxes.answer(ui::MsgResult::Ok);
    main->Dispatch(QStringLiteral("ID_再計算"));
    EXPECT_EQ(MenuStubLog::hidden(), fullRecalcOrder(root));
}

TEST_F(PropertyTreeTest, AStoppedRecalculationEndsAfterTheNodeItFinished)
{
    buildGroups();
    PropertyTreeModel m;
    ASSERT_TRUE(m.open(data, report));
    m.load();
    m.saveTree();
    RecordingScreens screens;
    QList<int> seen;
    Recalculation walk(m, screens, [&](int done, int total) {
        seen << done;
        EXPECT_EQ(total, 23);
        return done < 2;
    });
    EXPECT_FALSE(walk.run(m.reportNode()));
    const QString r = QString::number(root);
    EXPECT_EQ(screens.calls,
              QStringList({"unload", "frmH10:" + r, "unload", "unload", "frmH11:" + r, "unload"}));
    EXPECT_EQ(seen, QList<int>({1, 2}));

    // A step without a screen is passed over, but the screens are unloaded for it.
    screens.calls.clear();
    PropertyNode odd;
    odd.key = QStringLiteral("STEP2$200");
    odd.image = QStringLiteral("ID_STEP");
    Recalculation(m, screens).run(&odd);
    EXPECT_EQ(screens.calls, QStringList({"unload"}));
}
