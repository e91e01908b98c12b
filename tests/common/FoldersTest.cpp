/*
 * Checks the program's folder settings: which ones have a default below the program folder, how
 * set values are normalised, and when two paths mean the same folder. The settings and the program
 * folder outlive a test, so the fixture resets them on both sides of each one.
 */
#include "common/Folders.h"

#include "common/AppFolder.h"
#include "support/TempDir.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

class FolderSettings : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The old program folder must be saved before it is replaced. The reset clears whatever an
        // earlier test may have set.
        savedApp = AppFolder();
        SetAppFolder(dir.path());
        ResetFolderSettings();
    }
    void TearDown() override
    {
        ResetFolderSettings();
        SetAppFolder(savedApp);
    }
    TempDir dir;
    QString savedApp;
};

TEST_F(FolderSettings, UnsetFoldersUnderTheProgramFolderAndSetOnesEndInASlash)
{
    const QString app = dir.path() + "/";
    EXPECT_EQ(KihonFolder(), app + "Kihon/");
    EXPECT_EQ(MstFolder(), app + "Mst/");  // never the working directory
    EXPECT_EQ(TemplateFolder(), app + "TmpFolder/");
    EXPECT_EQ(TrashFolder(), app + "Trash/");
    EXPECT_EQ(WorkFolder(), app + "Tmp/");
    EXPECT_EQ(OptionFolder(), app + "Option/");
    // These three have no default. Unset they stay empty, without a slash that would turn them
    // into the root folder.
    EXPECT_EQ(RootFolder(), "");
    EXPECT_EQ(DatFolder(), "");
    EXPECT_EQ(MstH01Folder(), "");

    SetDatFolder("/data/2024");
    SetMstFolder("/masters/");
    SetRootFolder("");
    SetTrashFolder("/bin/trash");
    EXPECT_EQ(DatFolder(), "/data/2024/");
    EXPECT_EQ(MstFolder(), "/masters/");
    EXPECT_EQ(RootFolder(), "");
    EXPECT_EQ(TrashFolder(), "/bin/trash/");
    // An empty value unsets the folder, so the default returns in place of "/masters/".
    SetMstFolder("");
    EXPECT_EQ(MstFolder(), app + "Mst/");

    SetCurrentItemCode(17);
    EXPECT_EQ(CurrentItemCode(), 17);
    // The reset covers the item code as well as the folders.
    ResetFolderSettings();
    EXPECT_EQ(CurrentItemCode(), 0);
    EXPECT_EQ(DatFolder(), "");
}

TEST_F(FolderSettings, SameFolderComparesCanonicalPaths)
{
    ASSERT_TRUE(QDir(dir.path()).mkpath("a/b"));
    // The link leads to a/b under another name, so comparing cleaned texts alone would not find
    // the two equal.
    ASSERT_TRUE(QFile::link(dir.file("a/b"), dir.file("link")));
    struct Case {
        QString a, b;
        bool same;
    };
    // Two empty paths are not the same folder, although two equal paths to a missing folder are.
    const Case cases[] = {
        {dir.file("a/b"), dir.file("a/b/"), true},
        {dir.file("a/b"), dir.file("a/./c/../b"), true},
        {dir.file("a/b"), dir.file("link/"), true},
        {dir.file("a/b"), dir.file("A/B"), false},  // the file system decides letter case
        {dir.file("a/b"), dir.file("a"), false},
        {dir.file("x/y"), dir.file("x/y/"), true},  // missing folders compare as cleaned paths
        {"", "", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SameFolder(c.a, c.b), c.same) << c.a.toStdString() << " | " << c.b.toStdString();
}
