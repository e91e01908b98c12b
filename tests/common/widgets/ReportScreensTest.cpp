/*
 * Checks which form names count as report screens and that unloading closes those forms and leaves
 * others loaded. The name test is a plain table. The unload test registers bare widgets under form
 * names and watches them through QPointer, because a form leaves the registry's list first and is
 * deleted later.
 */
#include "common/widgets/ReportScreens.h"

#include "common/widgets/FormRegistry.h"

#include <QCoreApplication>
#include <QPointer>
#include <QWidget>
#include <gtest/gtest.h>

TEST(ReportScreens, NamesBetweenFrmH00AndFrmH99)
{
    struct Case {
        const char* name;
        bool screen;
    };
    // The bounds compare as text: "frmH291" lies inside because '2' sorts before '9', while
    // "frmH990" is longer than "frmH99" and so lies after it.
    const Case cases[] = {
        {"frmH00", true},  {"frmH10", true},   {"frmH291", true}, {"frmH99", true}, {"frmHome", false},
        {"frmH", false},   {"frmH990", false}, {"FRMH10", false}, {"frmMain", false}, {"frmDlgKobetu", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(IsReportScreenName(c.name), c.screen) << c.name;
}

TEST(ReportScreens, UnloadsReportScreensOnly)
{
    auto window = [](const char* name) {
        auto* w = new QWidget;
        SetFormClassName(w, name);
        return QPointer<QWidget>(w);
    };
    QPointer<QWidget> cover = window("frmH10"), value = window("frmH291"), home = window("frmHome");
    UnloadReportScreens();
    const QList<QWidget*> loaded = LoadedForms();
    EXPECT_FALSE(loaded.contains(cover.data()));
    EXPECT_FALSE(loaded.contains(value.data()));
    EXPECT_TRUE(loaded.contains(home.data()));
    // No event loop runs here, so the deferred deletions must be sent by hand before the pointers
    // can turn null.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(cover.isNull());
    EXPECT_TRUE(value.isNull());
    ASSERT_FALSE(home.isNull());
    MarkFormUnloaded(home);
    delete home.data();
}
