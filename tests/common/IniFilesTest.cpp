/*
 * Checks reading and writing of ini files, the DefStyle items and the per-user settings. Texts are
 * compared byte for byte after a write, because the order of lines and the CR LF endings are part
 * of what is promised. The program folder and the settings folder are redirected to a temporary
 * folder.
 */
#include "common/IniFiles.h"

#include "common/AppFolder.h"
#include "platform/text/Cp932.h"
#include "support/FileContents.h"
#include "support/ScopedEnv.h"
#include "support/TempDir.h"

#include <QFile>
#include <gtest/gtest.h>

TEST(IniFiles, ReadIniWriteIniAndSections)
{
    TempDir tmp;
    const QString ini = tmp.file("QsSystem.ini");
    // 150 characters of two bytes each in code page 932 make 300 bytes. ReadIni gives back 254 of
    // them, which is 127 whole characters.
    QByteArray long300;
    for (int i = 0; i < 150; ++i)
        long300 += cp932::encode(QString::fromUtf8("評"));
    ASSERT_TRUE(writeFileContents(ini, "[Path]\r\nBackupMoto = C:/old \r\nLong=" + long300 +
                                           "\r\nplain line\r\n[Other]\r\nx=1"));

    // Section and key are found whatever their letter case, and the blanks around the value are
    // dropped.
    EXPECT_EQ(ReadIni("path", "backupmoto", ini, "d"), "C:/old");
    EXPECT_EQ(cp932::byteWidth(ReadIni("Path", "Long", ini, "")), 254);
    EXPECT_EQ(ReadIni("Path", "Missing", ini, "d"), "d");
    EXPECT_EQ(ReadIni("Path", "Key", tmp.file("none.ini"), "d"), "d");
    EXPECT_EQ(ReadIniSection("Other", ini), "x=1");
    const QString section = ReadIniSection("Path", ini);
    // The entries are separated by null characters: BackupMoto, Long and the plain line make
    // three, so a line without "=" is kept.
    EXPECT_EQ(section.split(QChar(0)).size(), 3);
    EXPECT_TRUE(section.endsWith("plain line"));
    EXPECT_EQ(ReadIniSection("Missing", ini), QString());

    EXPECT_EQ(WriteIni("Other", "x", ini, "2"), 1);
    EXPECT_EQ(WriteIni("Path", "SubDir", ini, "1"), 1);
    // The new key goes to the end of its own section, before [Other], and the last line gets the
    // line break it lacked.
    EXPECT_TRUE(fileContents(ini).endsWith("plain line\r\nSubDir=1\r\n[Other]\r\nx=2\r\n"));
    EXPECT_EQ(WriteIni("Path", "k", tmp.file("no/such/folder.ini"), "v"), 0);
}

TEST(IniFiles, DefStyleItemsInTheProgramFolder)
{
    TempDir tmp;
    const QString saved = AppFolder();
    SetAppFolder(tmp.path());
    WriteDefStyleItem("frmH30", 3, QString::fromUtf8("東京都"));
    WriteDefStyleItem("frmH30", 12, "x");
    // Clearing empties the value but keeps the key and its place, hence "3=" in the expected text.
    ClearDefStyleItem("frmH30", 3);
    SetAppFolder(saved);
    EXPECT_EQ(fileContents(tmp.file("DefStyle.ini")), "[frmH30]\r\n3=\r\n12=x\r\n");
}

TEST(IniFiles, PerUserSettingsUnderTheGivenOrOwnApplication)
{
    TempDir tmp;
    // The settings are stored below this folder, so the user's own are neither read nor changed.
    const ScopedEnv configHome("XDG_CONFIG_HOME", tmp.path().toLocal8Bit());

    EXPECT_EQ(GetAppSetting("FrmVerCheck", "ExeOpen", "0"), "0");
    SaveAppSetting("FrmVerCheck", "ExeOpen", "1");
    SaveAppSetting("Brinmor", "Quelbo", "AppPath", "/home/u/Quelbo/");
    EXPECT_EQ(GetAppSetting("FrmVerCheck", "ExeOpen", "0"), "1");
    // The short form files its values under the running program's name, so this line depends on
    // the test program being called test_common.
    EXPECT_EQ(GetAppSetting("test_common", "FrmVerCheck", "ExeOpen", "0"), "1");
    EXPECT_EQ(GetAppSetting("Brinmor", "Quelbo", "AppPath", "/opt/"), "/home/u/Quelbo/");
    // The second name differs from the one saved above, so the default comes back.
    EXPECT_EQ(GetAppSetting("Brinmor", "QsHyoka", "AppPath", "/opt/"), "/opt/");
    EXPECT_TRUE(QFile::exists(tmp.file("Brinmor/settings.ini")));
}
