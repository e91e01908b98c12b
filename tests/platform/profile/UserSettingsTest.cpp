#include "platform/profile/UserSettings.h"

#include "support/TempDir.h"

#include <QFile>
#include <gtest/gtest.h>

using namespace profile;

namespace {

// The store under a temporary configuration folder.
struct ConfigHome {
    TempDir tmp;
    QByteArray saved = qgetenv("XDG_CONFIG_HOME");
    ConfigHome() { qputenv("XDG_CONFIG_HOME", tmp.path().toLocal8Bit()); }
    ~ConfigHome()
    {
        if (saved.isNull())
            qunsetenv("XDG_CONFIG_HOME");
        else
            qputenv("XDG_CONFIG_HOME", saved);
    }
};

}  // namespace

TEST(UserSettings, StoresPerApplicationSectionAndKey)
{
    ConfigHome home;
    EXPECT_EQ(userSettingsFile(), home.tmp.file("Brinmor/settings.ini"));
    EXPECT_EQ(getUserSetting("Brinmor", "QsHyoka", "AppPath", "/opt/qs/"), "/opt/qs/");

    ASSERT_TRUE(saveUserSetting("Brinmor", "QsHyoka", "AppPath", "/opt/qs/"));
    ASSERT_TRUE(saveUserSetting("Brinmor", "Quelbo", "AppPath", QString::fromUtf8("/旧/クエルボ")));
    ASSERT_TRUE(saveUserSetting("QsHyoka", "FrmVerCheck", "ExeOpen", "1"));
    ASSERT_TRUE(saveUserSetting("QsHyoka", "FrmVerCheck", "ExeOpen", "0"));
    // Blanks and quotes at the ends come back as they were stored.
    ASSERT_TRUE(saveUserSetting("QsHyoka", "Misc", "Padded", "  a \"b\" "));
    ASSERT_TRUE(saveUserSetting("QsHyoka", "Misc", "Quoted", "\"q\""));

    EXPECT_EQ(getUserSetting("Brinmor", "QsHyoka", "AppPath", ""), "/opt/qs/");
    EXPECT_EQ(getUserSetting("brinmor", "quelbo", "apppath", ""), QString::fromUtf8("/旧/クエルボ"));
    EXPECT_EQ(getUserSetting("QsHyoka", "FrmVerCheck", "ExeOpen", ""), "0");
    EXPECT_EQ(getUserSetting("QsHyoka", "Misc", "Padded", ""), "  a \"b\" ");
    EXPECT_EQ(getUserSetting("QsHyoka", "Misc", "Quoted", ""), "\"q\"");
    EXPECT_EQ(getUserSetting("Other", "FrmVerCheck", "ExeOpen", "none "), "none ");

    QFile f(userSettingsFile());
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray bytes = f.readAll();
    EXPECT_TRUE(bytes.startsWith("[Brinmor\\QsHyoka]\r\nAppPath=/opt/qs/\r\n[Brinmor\\Quelbo]\r\n"));
    EXPECT_TRUE(bytes.contains("[QsHyoka\\FrmVerCheck]\r\nExeOpen=0\r\n"));
}

TEST(UserSettings, FallsBackToDotConfigAndNamesTheExecutable)
{
    const QByteArray saved = qgetenv("XDG_CONFIG_HOME");
    qunsetenv("XDG_CONFIG_HOME");
    EXPECT_TRUE(userSettingsFile().endsWith("/.config/Brinmor/settings.ini"));
    if (!saved.isNull())
        qputenv("XDG_CONFIG_HOME", saved);
    EXPECT_EQ(executableName(), "test_platform_profile");
}
