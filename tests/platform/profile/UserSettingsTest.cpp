/*
 * Checks the per-user store through its public calls and the bytes of its file. ConfigHome points
 * XDG_CONFIG_HOME at a temporary folder, so the first test stays away from the real settings; the
 * second asks for the path alone and writes nothing.
 */
#include "platform/profile/UserSettings.h"

#include "support/FileContents.h"
#include "support/ScopedEnv.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

using namespace profile;

namespace {

// The store under a temporary configuration folder.
struct ConfigHome {
    TempDir tmp;
    // Declared after tmp because its initialiser uses tmp.path().
    ScopedEnv env{"XDG_CONFIG_HOME", tmp.path().toLocal8Bit()};
};

}  // namespace

TEST(UserSettings, StoresPerApplicationSectionAndKey)
{
    ConfigHome home;
    EXPECT_EQ(userSettingsFile(), home.tmp.file("Brinmor/settings.ini"));
    // Nothing has been stored yet, so the default comes back.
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
    // The default is returned with its trailing blank, whereas readString trims it.
    EXPECT_EQ(getUserSetting("Other", "FrmVerCheck", "ExeOpen", "none "), "none ");

    const QByteArray bytes = fileContents(userSettingsFile());
    // Application and section are joined by a backslash into one INI section name.
    EXPECT_TRUE(bytes.startsWith("[Brinmor\\QsHyoka]\r\nAppPath=/opt/qs/\r\n[Brinmor\\Quelbo]\r\n"));
    EXPECT_TRUE(bytes.contains("[QsHyoka\\FrmVerCheck]\r\nExeOpen=0\r\n"));
}

TEST(UserSettings, FallsBackToDotConfigAndNamesTheExecutable)
{
    {
        const ScopedEnv unset("XDG_CONFIG_HOME", QByteArray());
        EXPECT_TRUE(userSettingsFile().endsWith("/.config/Brinmor/settings.ini"));
    }
    // This is the name of the test program itself, so renaming its build target breaks the check.
    EXPECT_EQ(executableName(), "test_platform_profile");
}
