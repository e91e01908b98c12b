/*
 * Checks reading and writing of INI files against the exact bytes on disk. Each test gets its own
 * temporary folder and an ini object bound to a path in it; put writes a starting file, the calls
 * under test change or read it, and bytes returns the outcome. Comparing whole files also proves
 * that neighbouring sections, line order and line ends stay as they were.
 */
#include "common/ClsIniFile.h"

#include "platform/vb/Variant.h"
#include "support/FileContents.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

namespace {

struct IniFile : ::testing::Test {
    TempDir tmp;
    clsIniFile ini;
    void SetUp() override { ini.Initialize(tmp.file("DefStyle.ini")); }
    // ASSERT_TRUE needs a function returning void; when it fails it leaves only put, and the test
    // goes on.
    void put(const QByteArray& bytes) { ASSERT_TRUE(writeFileContents(ini.FilePath(), bytes)); }
    QByteArray bytes() const { return fileContents(ini.FilePath()); }
};

}  // namespace

TEST_F(IniFile, MultiLineValuesAreOneLineOnDisk)
{
    ini.SetIniString("frmMemo", "Text", vb::Variant(QString::fromUtf8("一行目\r\n二行目")));
    // Every kind of line break is stored as the same $CrLf$ marker, so a lone \n comes back as
    // \r\n.
    ini.SetIniString("frmMemo", "Lf", vb::Variant("a\nb"));
    ini.SetIniString("frmMemo", "Num", vb::Variant(2.5));
    ini.SetIniString("frmMemo", "Null", vb::Variant::null());
    EXPECT_EQ(ini.GetIniString("frmMemo", "Text"), QString::fromUtf8("一行目\r\n二行目"));
    EXPECT_EQ(ini.GetIniString("frmMemo", "Lf"), "a\r\nb");
    EXPECT_EQ(ini.GetIniString("frmMemo", "Missing", "def"), "def");
    // Written again and again: no empty line collects behind the key.
    ini.SetIniString("frmMemo", "Text", vb::Variant("x"));
    // Text keeps its place at the top although it was written last. Null leaves the key with an
    // empty value.
    EXPECT_EQ(bytes(), "[frmMemo]\r\nText=x\r\nLf=a$CrLf$b\r\nNum=2.5\r\nNull=\r\n");
}

TEST_F(IniFile, NumbersReadAsLeadingNumbersRoundedHalfToEven)
{
    put("[N]\r\na=2.5\r\nb=3.5\r\nc=12円\r\nd=abc\r\ne=99999\r\nf=-7.5\r\ng=3000000000\r\nh=1e400\r\n");
    struct Case {
        const char* key;
        int integer;
        long long longValue;
        double real;
    };
    // Halves go to the even neighbour: 2.5 gives 2, 3.5 gives 4, -7.5 gives -8. A value too big
    // for the type reads 0, so 99999 fails only as a 16-bit integer, and 3000000000 fails as a
    // long but not as a double.
    const Case cases[] = {
        {"a", 2, 2, 2.5},       {"b", 4, 4, 3.5},          {"c", 12, 12, 12},
        {"d", 0, 0, 0},         {"e", 0, 99999, 99999},    {"f", -8, -8, -7.5},
        {"g", 0, 0, 3e9},       {"missing", 0, 0, 0},
        {"h", 0, 0, 0},  // beyond every number type: read as 0, never raised
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ini.GetIniInteger("N", c.key), c.integer) << c.key;
        EXPECT_EQ(ini.GetIniLong("N", c.key), c.longValue) << c.key;
        EXPECT_EQ(ini.GetIniDouble("N", c.key), c.real) << c.key;
    }
}

TEST_F(IniFile, SectionListsAndNames)
{
    put("[S]\r\na=1\r\nb=2\r\n[Empty]\r\n[M]\r\nx=l1$CrLf$l2\r\n");
    QStringList list{"untouched"};
    // The result is the last index, not the count: two lines give 1, one line gives 0. Section
    // names ignore case.
    EXPECT_EQ(ini.GetIniSectionList("s", list), 1);
    EXPECT_EQ(list, (QStringList{"a=1", "b=2"}));
    QStringList kept{"untouched"};
    EXPECT_EQ(ini.GetIniSectionList("Missing", kept), -1);
    // An empty section answers like a missing one, with -1 and the caller's list untouched, though
    // the name list below does include it.
    EXPECT_EQ(ini.GetIniSectionList("Empty", kept), -1);
    EXPECT_EQ(kept, QStringList{"untouched"});
    EXPECT_EQ(ini.GetIniSectionList("M", list), 0);
    EXPECT_EQ(list, QStringList{"x=l1\r\nl2"});

    QStringList names;
    EXPECT_EQ(ini.GetIniSectionNameList(names), 2);
    EXPECT_EQ(names, (QStringList{"S", "Empty", "M"}));
    clsIniFile none;
    none.Initialize(tmp.file("none.ini"));
    EXPECT_EQ(none.GetIniSectionNameList(kept), -1);
    EXPECT_EQ(kept, QStringList{"untouched"});
}

TEST_F(IniFile, SetSectionDeleteKeyAndSection)
{
    put("[T_MST01]\r\nold\r\n[Keep]\r\nk=v\r\n");
    // Entries are separated by a NUL and the list ends with two. The new lines replace the whole
    // old content of the section.
    ini.SetIniSection("T_MST01", vb::Variant(QString("1,a") + QChar(0) + "2,b" + QChar(0) + QChar(0)));
    ini.SetIniSection("New", vb::Variant("z=1"));
    EXPECT_EQ(bytes(), "[T_MST01]\r\n1,a\r\n2,b\r\n[Keep]\r\nk=v\r\n[New]\r\nz=1\r\n");

    const QByteArray before = bytes();
    // An empty key deletes nothing and reports false.
    EXPECT_FALSE(ini.DeleteIniKey("Keep", ""));
    EXPECT_EQ(bytes(), before);
    EXPECT_TRUE(ini.DeleteIniKey("KEEP", "K"));
    EXPECT_TRUE(ini.DeleteIniSection("t_mst01"));
    // The header of Keep stays after its last key is gone.
    EXPECT_EQ(bytes(), "[Keep]\r\n[New]\r\nz=1\r\n");
}

TEST_F(IniFile, AddIniStringKeepsAMostRecentlyUsedList)
{
    put("[Recent]\r\nFile1=x\r\nFile2=y\r\nFile3=z\r\nFile4=w\r\n");
    std::int32_t max = 3;
    // z moves from third place to the front and x and y shift down. File4 lies beyond the maximum
    // of 3 and is left alone.
    ini.AddIniString("Recent", "File", "z", max);
    EXPECT_EQ(max, 3);
    EXPECT_EQ(bytes(), "[Recent]\r\nFile1=z\r\nFile2=x\r\nFile3=y\r\nFile4=w\r\n");

    // A maximum of 0 means no limit, and the variable receives the resulting length.
    std::int32_t all = 0;
    ini.AddIniString("Recent", "File", "n", all);
    EXPECT_EQ(all, 5);  // n, z, x, y, w
    EXPECT_EQ(bytes(), "[Recent]\r\nFile1=n\r\nFile2=z\r\nFile3=x\r\nFile4=y\r\nFile5=w\r\n");

    std::int32_t more = 4;
    ini.AddIniString("Fresh", "Dir", "/a", more);  // a list shorter than the maximum
    // No empty entries are written for Dir2 to Dir4.
    EXPECT_TRUE(bytes().endsWith("[Fresh]\r\nDir1=/a\r\n"));
}
