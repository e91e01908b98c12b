// The catalogue of master kinds, DefaultMst.ini and its loader, the master
// lookups and the era helpers over T_WAREKI.
#include "common/ClsIniFile.h"
#include "db/ClsTMst.h"
#include "document/MstCatalogue.h"
#include "document/MstFixture.h"
#include "document/MstLookup.h"
#include "document/WarekiDates.h"
#include "platform/text/Cp932.h"
#include "platform/vb/VbError.h"

#include <QSet>

namespace {

using MstData = MstTest;

}  // namespace

// Positions count from 1: entry 0 stays empty, so that a kind's number is its index here and its
// F_CODE in T_PROPATY.
TEST(MstCatalogue, HoldsTheKindsInTheirFixedPlaces)
{
    // Starting with three entries and filling twice shows that the call sets the size itself. If
    // it appended, the vector would hold more than 191 entries.
    std::vector<MstKind> cat(3);
    EXPECT_EQ(GetMstCatalogue(cat), 190);
    EXPECT_EQ(GetMstCatalogue(cat), 190);
    ASSERT_EQ(cat.size(), 191u);
    EXPECT_TRUE(cat[0].Title.isEmpty() && cat[0].Table.isEmpty());
    // A set drops duplicates, so 190 in each set means that no title and no table name occurs
    // twice. FindMstIndex relies on this, because it answers with a single position for either
    // text.
    QSet<QString> titles, tables;
    for (int i = 1; i <= 190; ++i) {
        titles.insert(cat[i].Title);
        tables.insert(cat[i].Table);
    }
    EXPECT_EQ(titles.size(), 190);
    EXPECT_EQ(tables.size(), 190);

    struct Case {
        int pos;
        const char *title, *table;
        int flag, cols;
        const char *captions, *widths;
    };
    // KindFlag is 0, -1 or a position: 28 for T_SHIKU points at T_KEN, and 54 for T_YOIN_KOMOKU at
    // the entry just before it. ColCount need not equal the number of captions: position 75 has
    // two columns and two widths under one caption, position 108 four columns under two.
    const Case cases[] = {
        {1, "和暦", "T_WAREKI", 0, 2, "和暦,開始日", "6,8"},
        {2, "裁判所", "T_SAIBANSHO", -1, 1, "内容", "56"},
        {5, "価格の種類文章", "T_BUN_KAKAKU_SHURUI", -1, 1, "文章", "0"},
        {28, "県ｺｰﾄﾞ", "T_KEN", 0, 2, "ｺｰﾄﾞ,県名", "6,10"},
        {29, "市区町村ｺｰﾄﾞ", "T_SHIKU", 28, 5, "ｺｰﾄﾞ,市区町村名,印刷内容,標準地番号,基準地番号", "6,10,30,20,20"},
        {55, "要因項目", "T_YOIN_KOMOKU", 54, 1, "内容", "20"},
        {59, "管理方式", "T_KAMNRI_HO", 0, 1, "内容", "48"},
        {75, "形状", "T_KEIJO", 0, 2, "内容", "6,10"},
        {106, "目的物件文章", "T_BUN_MOKUTEKI", 0, 1, "文章", "76"},
        {108, "官報用途地域", "T_KAN_YOTO_TIIKI", 0, 4, "ｺｰﾄﾞ,内容", "6,40,20,20"},
        {170, "単位", "T_TANI", 0, 1, "内容", "2"},
        {179, "その他控除減価内容", "T_SONOTA_KOJO", 0, 1, "内容", "20"},
        {190, "調整後価格案分文章", "T_BUN_CHOSEI_ANBUN", -1, 1, "文章", "0"},
    };
    for (const Case& c : cases) {
        const MstKind& k = cat[c.pos];
        EXPECT_EQ(k.Title, c.title) << c.pos;
        EXPECT_EQ(k.Table, c.table) << c.pos;
        EXPECT_EQ(k.KindFlag, c.flag) << c.pos;
        EXPECT_EQ(k.ColCount, c.cols) << c.pos;
        EXPECT_EQ(k.ColTitles, c.captions) << c.pos;
        EXPECT_EQ(k.ColWidths, c.widths) << c.pos;
    }
}

TEST(MstCatalogue, FindsKindsByExactTitleOrTable)
{
    std::vector<MstKind> cat;
    const int n = GetMstCatalogue(cat);
    // Case, full-width letters, full-width kana and a trailing blank each make a text different. 0
    // means not found, and the empty text gives 0 too.
    const std::pair<const char*, int> cases[] = {
        {"和暦", 1}, {"T_WAREKI", 1}, {"調整後価格案分文章", 190}, {"T_BUN_CHOSEI_ANBUN", 190},
        {"t_wareki", 0}, {"Ｔ_WAREKI", 0}, {"", 0}, {"T_WAREKI ", 0}, {"県コード", 0}, {"県ｺｰﾄﾞ", 28},
    };
    for (auto [text, pos] : cases)
        EXPECT_EQ(FindMstIndex(cat, n, text), pos) << text;
    EXPECT_EQ(FindMstIndex(cat, 100, "T_BUN_CHOSEI_ANBUN"), 0);  // beyond the count given
}

TEST_F(MstData, DefaultMstIniHoldsTheFactorySections)
{
    const std::vector<DefaultMstSection> sections = DefaultMstSections();
    ASSERT_EQ(sections.size(), 93u);
    int lines = 0;
    std::vector<MstKind> cat;
    const int n = GetMstCatalogue(cat);
    for (const DefaultMstSection& s : sections) {
        lines += s.lines.size();
        // Both sides are truth values, so this fails for an unknown table other than T_BUN_MADORI,
        // and also if T_BUN_MADORI ever became a kind.
        EXPECT_EQ(FindMstIndex(cat, n, s.table) == 0, s.table == "T_BUN_MADORI") << s.table.toStdString();
        // A line needs at least three comma-separated fields. In "1,,令和,20190430" the first ends
        // up as F_ROW, the third as F_COL1 and the fourth as F_COL2; the empty second goes with
        // F_KBN 0.
        for (const QString& line : s.lines)
            EXPECT_GE(line.split(',').size(), 3) << line.toStdString();
    }
    EXPECT_EQ(lines, 501);

    // The file: code page 932, each section's lines joined by CR LF.
    const QByteArray bytes = fileContents(DefaultMstIniPath());
    EXPECT_TRUE(bytes.startsWith(cp932::encode("[T_WAREKI]\r\n1,,令和,20190430\r\n2,,平成,19890107\r\n"
                                                    "3,,昭和,19261224\r\n")));
    clsIniFile ini;
    ini.Initialize(DefaultMstIniPath());
    QStringList names;
    // The result is the last index, not the count: 92 stands for 93 names. GetIniSectionList below
    // counts the same way, so 0 is one line and 2 is three.
    ASSERT_EQ(ini.GetIniSectionNameList(names), 92);
    // The sections must stand in the file in the order of DefaultMstSections().
    for (int i = 0; i < 93; ++i)
        EXPECT_EQ(names[i], sections[i].table);
    QStringList read;
    ASSERT_EQ(ini.GetIniSectionList("T_BUN_KANRI_KEITAI", read), 0);
    // The line breaks inside the phrase belong to its text, so reading must give one entry and not
    // four.
    EXPECT_EQ(read[0], "1,,管理組合　有・無　名称（　　）　法人格　有・無\r\n管理方式　\r\n管理会社　\r\n管理形態　\r\n");

    // A line added by hand and a foreign section: the line goes, the section stays.
    ini.SetIniSection("T_WAREKI", vb::Variant(QString("1,,令和,20190430") + QChar(0) + "4,,大正,19120729"));
    ini.SetIniString("Mine", "a", vb::Variant(QString("b")));
    WriteDefaultMstIni();
    // The hand-made section had lost the second and third eras. Both are back and the added fourth
    // is gone, so a factory section is replaced as a whole and not merged.
    ASSERT_EQ(ini.GetIniSectionList("T_WAREKI", read), 2);
    EXPECT_EQ(read, (QStringList{"1,,令和,20190430", "2,,平成,19890107", "3,,昭和,19261224"}));
    EXPECT_EQ(ini.GetIniString("Mine", "a"), "b");

    // A program folder that cannot be written is passed over.
    SetAppFolder(dir.file("missing/deeper"));
    // The folder does not exist, so the write must end without an exception, a file or a message
    // box.
    WriteDefaultMstIni();
    EXPECT_FALSE(QFile::exists(DefaultMstIniPath()));
    EXPECT_EQ(boxes.count(), 0);
}

// Loading compares factory lines with the rows present and inserts those without a match. It
// neither deletes nor overwrites, so a user's edits survive beside the rows that come back.
TEST_F(MstData, LoadingFactoryRowsAddsOnlyWhatIsMissing)
{
    openMaster();
    // The catalogue is filled while the arguments are evaluated. The lookup then turns the table
    // name into the kind number that LoadDefaultMst takes.
    auto reload = [this](const char* table) {
        std::vector<MstKind> cat;
        LoadDefaultMst(db, FindMstIndex(cat, GetMstCatalogue(cat), table));
    };
    db.execute("DELETE FROM T_WAREKI WHERE F_ROW > 1");
    db.execute("UPDATE T_TIMOKU SET F_COL1 = ? WHERE F_ROW = 2", {vb::Variant(QString("田んぼ"))});
    db.execute("UPDATE T_SIZEN_KOEN SET F_COL4 = ? WHERE F_ROW = 4", {vb::Variant(QString(" 国立公（３種）"))});
    for (const char* t : {"T_WAREKI", "T_TIMOKU", "T_SIZEN_KOEN", "T_YOIN_KOMOKU", "T_MADORI", "T_BUN_SIYO"})
        reload(t);
    EXPECT_EQ(column("SELECT F_COL1 FROM T_WAREKI ORDER BY F_ROW"), (QStringList{"令和", "平成", "昭和"}));
    // A changed factory row comes back beside the change.
    EXPECT_EQ(column("SELECT F_COL1 FROM T_TIMOKU WHERE F_ROW = 2 ORDER BY F_CODE"), (QStringList{"田んぼ", "田"}));
    EXPECT_EQ(rows("SELECT COUNT(*) FROM T_SIZEN_KOEN"), 30);  // the four-field line matched on its four
    // The unused column holds an empty text and not null, which column() would show as <null>.
    EXPECT_EQ(column("SELECT F_COL3 FROM T_SIZEN_KOEN WHERE F_ROW = 1"), QStringList{""});
    // F_ROW is not unique within a category: eight entries share row 7 of category 4, and only
    // F_CODE puts them in order. The reload must not take them for one another or add them again.
    EXPECT_EQ(column("SELECT F_COL1 FROM T_YOIN_KOMOKU WHERE F_KBN = 4 AND F_ROW = 7 ORDER BY F_CODE"),
              (QStringList{"準角地", "二方路", "三方路", "四方路", "中間画地", "その他", "道路との関係位置",
                           "土地の形状等"}));
    // A kind without factory rows stays empty after loading.
    EXPECT_EQ(rows("SELECT COUNT(*) FROM T_MADORI"), 0);
    EXPECT_TRUE(column("SELECT F_COL1 FROM T_BUN_SIYO").value(0).startsWith("構　造　\r\n屋　根　\r\n"));
    // This table was not touched before the reload, so its 77 rows must neither grow nor shrink.
    EXPECT_EQ(rows("SELECT COUNT(*) FROM T_YOIN_KOMOKU"), 77);
}

TEST_F(MstData, ListsAndNamesComeFromTheMaster)
{
    openMaster();
    // Eras are listed by name alone although their F_COL2 is filled. Other kinds join code and
    // name with a hyphen, as the next check shows.
    EXPECT_EQ(MstComboItems(db, "T_WAREKI", 0, 0), (QStringList{"令和", "平成", "昭和"}));
    EXPECT_EQ(MstComboItems(db, "T_KUIKI_KBN", 0, 0),
              (QStringList{"1-市街化区域", "2-非線引都市計画区域", "3-市街化調整区域", "4-都市計画区域外"}));
    // A last argument of 2 lists the second column alone, where 0 gives the joined form.
    EXPECT_EQ(MstComboItems(db, "T_KUIKI_KBN", 0, 2).value(3), "都市計画区域外");
    EXPECT_EQ(MstComboItems(db, "T_TIMOKU", 0, 0).value(0), "宅地");  // no hyphen without F_COL2
    // The third argument selects the category, F_KBN 9 here.
    EXPECT_EQ(MstComboItems(db, "T_YOIN_KOMOKU", 9, 0), (QStringList{"宅地化の影響の程度", "その他"}));
    // A database that was never opened gives empty results instead of an error, both here and from
    // GetMstList below.
    dao::Database none;
    EXPECT_TRUE(MstComboItems(none, "T_WAREKI", 0, 0).isEmpty());

    // Entries are separated by tabs. With the flag true, a last argument of 1 gives the first
    // column and 0 joins the columns with hyphens; with the flag false only the code column
    // appears. A category without rows gives an empty text.
    EXPECT_EQ(GetMstList(db, "T_WAREKI", 0, true, 1), "令和\t平成\t昭和");
    EXPECT_EQ(GetMstList(db, "T_WAREKI", 0, true, 0), "令和-20190430\t平成-19890107\t昭和-19261224");
    EXPECT_EQ(GetMstList(db, "T_KUIKI_KBN", 0, false, 0), "1\t2\t3\t4");
    EXPECT_EQ(GetMstList(db, "T_KUIKI_KBN", 5, true, 0), "");
    EXPECT_EQ(GetMstList(none, "T_KUIKI_KBN", 0, true, 0), "");

    EXPECT_EQ(GetMstName(db, "T_KEN", 13, 0, ""), "東京都");
    EXPECT_EQ(GetMstName(db, "T_KEN", 99, 0, ""), "");
    // The last argument names the column to return; left empty, the name column is used. An
    // unknown code gives an empty text, whereas an unknown table below is an error.
    EXPECT_EQ(GetMstName(db, "T_KAN_YOTO_TIIKI", 11, 0, "F_COL4"), "１低専");
    // A column name cannot be bound as a value in SQL, so a text that is more than a plain name
    // must be refused before the query runs. The table name in MstComboItems is held to the same
    // rule.
    EXPECT_THROW(GetMstName(db, "T_KEN", 13, 0, "F_COL1; DROP TABLE T_KEN"), vb::VbError);
    EXPECT_THROW(GetMstName(db, "T_NONE", 13, 0, ""), vb::VbError);
    // A code field's name: an era's code is its place in the era list.
    EXPECT_EQ(GetMstCodeName(db, "T_KEN", 13, 0), "東京都");
    EXPECT_EQ(GetMstCodeName(db, "T_WAREKI", 1, 0), "令和");
    EXPECT_EQ(GetMstCodeName(db, "T_WAREKI", 3, 0), "昭和");
    // The factory list has three eras, so places 4 and -1 lie outside it and give an empty name,
    // not an error.
    EXPECT_EQ(GetMstCodeName(db, "T_WAREKI", 4, 0), "");
    EXPECT_EQ(GetMstCodeName(db, "T_WAREKI", -1, 0), "");
    // Of these three cases only code 0 in the era table gives true. Neither a place past the last
    // era nor code 0 in another table does.
    EXPECT_TRUE(MstCodeLeavesName("T_WAREKI", 0));
    EXPECT_FALSE(MstCodeLeavesName("T_WAREKI", 4));
    EXPECT_FALSE(MstCodeLeavesName("T_KEN", 0));
    EXPECT_THROW(MstComboItems(db, "T_KEN WHERE 1", 0, 0), vb::VbError);

    // These two lists take no database. Each entry begins with its own index, so the position in
    // the list equals the code.
    EXPECT_EQ(KetaListItems(), (QStringList{"0-整数", "1-小数点1桁", "2-小数点2桁"}));
    EXPECT_EQ(RoundListItems().size(), 6);
    EXPECT_EQ(RoundListItems().value(5), "5-上ｎ桁切り上げ");
}

TEST_F(MstData, TypedWordsAreAddedOnceAsTheCategorysLastRow)
{
    openMaster();
    AddMstItem(db, "T_TANTO", 0, "山田");  // an empty kind
    AddMstItem(db, "T_TANTO", 0, "山田");
    // The quote must reach the database as part of the value, both in the insert and in the search
    // for an existing row. Otherwise the second call would fail or add a duplicate.
    AddMstItem(db, "T_TANTO", 0, "O'Brien");
    AddMstItem(db, "T_TANTO", 0, "O'Brien");
    // An item whose texts are all empty adds no row, so the list below still ends at row 2.
    AddMstItem(db, "T_TANTO", 0, "", "", "", "");
    EXPECT_EQ(column("SELECT F_ROW || ':' || F_COL1 FROM T_TANTO ORDER BY F_ROW"),
              (QStringList{"1:山田", "2:O'Brien"}));
    AddMstItem(db, "T_CHIN_GENIN", 0, "転貸");  // after rows 1 to 4
    EXPECT_EQ(column("SELECT F_ROW FROM T_CHIN_GENIN WHERE F_COL1 = '転貸'"), QStringList{"5"});
    AddMstItem(db, "T_YOIN_KOMOKU", 7, "その他");  // present in category 7
    // The same word is new in category 2, because F_COL2 differs or the category lacks it. Row
    // numbers run within the category, hence 11 and not 78.
    AddMstItem(db, "T_YOIN_KOMOKU", 2, "その他", "x");
    EXPECT_EQ(column("SELECT F_ROW FROM T_YOIN_KOMOKU WHERE F_KBN = 2 AND F_COL2 = 'x'"), QStringList{"11"});
    // One more than the 77 factory rows: the word already present in category 7 added nothing, and
    // the one for category 2 added a single row.
    EXPECT_EQ(rows("SELECT COUNT(*) FROM T_YOIN_KOMOKU"), 78);
    EXPECT_THROW(AddMstItem(db, "T_NONE", 0, "a"), vb::VbError);
}

// The stored date is the last day before an era begins: 令和 is stored as 20190430, so 2019/04/30 is
// still 平成 and the next day is 令和. The era year is the year minus the stored year plus 1, such as
// 2019 - 1989 + 1 = 31.
TEST_F(MstData, EraDatesFollowTheEraTable)
{
    openMaster();
    struct Case {
        const char* date;
        const char* text;
        const char* era;
        int year, month, day;
    };
    const Case cases[] = {
        {"2019/05/01", "令和1年5月1日", "令和", 1, 5, 1},
        {"2019/04/30", "平成31年4月30日", "平成", 31, 4, 30},
        {"2019/04/29", "平成31年4月29日", "平成", 31, 4, 29},
        {"1989/01/08", "平成1年1月8日", "平成", 1, 1, 8},
        {"1989/01/07", "昭和64年1月7日", "昭和", 64, 1, 7},
        {"1926/12/25", "昭和1年12月25日", "昭和", 1, 12, 25},
        {"1926/12/23", "1926年12月23日", "", 1926, 12, 23},
        {"", "", "", 0, 0, 0},
    };
    for (const Case& c : cases) {
        // The outputs start with values that no case expects, so each call must set all four, even
        // for the empty date.
        QString era = "x";
        std::int32_t y = -1, m = -1, d = -1;
        EXPECT_EQ(DateToWareki(db, c.date, era, y, m, d), c.text) << c.date;
        EXPECT_EQ(era, c.era);
        EXPECT_EQ(std::tuple(y, m, d), std::tuple(c.year, c.month, c.day)) << c.date;
    }
    // The way back adds the stored year and takes off 1: 31 + 1989 - 1 = 2019.
    EXPECT_EQ(WarekiToDate(db, "令和", 1, 5, 1), "2019/05/01");
    EXPECT_EQ(WarekiToDate(db, "平成", 31, 4, 30), "2019/04/30");
    EXPECT_EQ(WarekiToDate(db, "昭和", 64, 1, 7), "1989/01/07");
    EXPECT_EQ(WarekiToDate(db, "令和", 100000, 1, 1), "102018/01/01");  // no calendar's, still the table's sum
    // 2147483647 + 2019 - 1 = 2147485665 no longer fits 32 bits, so the sum must be made in a
    // wider type.
    EXPECT_EQ(WarekiToDate(db, "令和", 2147483647, 1, 1), "2147485665/01/01");
    // Month 13 passes through unchecked into the text; only the year is calculated.
    EXPECT_EQ(WarekiToDate(db, "令和", 999999999999999, 13, 1), "1000000000002017/13/01");  // a box's largest
    // -2030 + 2018 = -12, written with four digits after the sign.
    EXPECT_EQ(WarekiToDate(db, "令和", -2030, -1, 5), "-0012/-01/05");  // the sign before the digits
    // A day of 0 counts as no date. An era missing from the table, an empty era and an unopened
    // database give an empty text as well.
    EXPECT_EQ(WarekiToDate(db, "平成", 31, 4, 0), "");
    EXPECT_EQ(WarekiToDate(db, "大正", 1, 1, 1), "");
    EXPECT_EQ(WarekiToDate(db, "", 1, 1, 1), "");
    dao::Database none;
    EXPECT_EQ(WarekiToDate(none, "令和", 1, 5, 1), "");

    // The user's table counts, not the fixed eras of ClsDate.
    db.execute("INSERT INTO T_WAREKI (F_CODE, F_KBN, F_ROW, F_COL1, F_COL2) VALUES (50, 0, 4, ?, '19120729')",
               {vb::Variant(QString("大正"))});
    QString era;
    std::int32_t y, m, d;
    // This date had no era above. With the new row stored for 1912 it becomes 1926 - 1912 + 1 =
    // 15.
    EXPECT_EQ(DateToWareki(db, "1926/12/23", era, y, m, d), "大正15年12月23日");
    EXPECT_EQ(WarekiToDate(db, "大正", 15, 12, 24), "1926/12/24");

    // Era dates are compared as texts: an era typed with its year alone
    // starts with that year, and a date before it has no era.
    db.execute("INSERT INTO T_WAREKI (F_CODE, F_KBN, F_ROW, F_COL1, F_COL2) VALUES (51, 0, 5, ?, '1868')",
               {vb::Variant(QString("明治"))});
    // "19000101" sorts after "1868" and "18000101" before it, although the lengths differ. The
    // year is then 1900 - 1868 + 1 = 33.
    EXPECT_EQ(DateToWareki(db, "1900/01/01", era, y, m, d), "明治33年1月1日");
    EXPECT_EQ(DateToWareki(db, "1800/01/01", era, y, m, d), "1800年1月1日");
    EXPECT_EQ(std::tuple(era, y), std::tuple(QString(), 1800));
}

TEST(MstDates, MonthsBetweenAndFirstDaysOfMonths)
{
    // A month counts once the start's day is reached, so 15 January to 14 March is 1. The last day
    // of February completes a month begun on the 31st. Backwards, March to January gives -2, and
    // day 15 is not before day 10, so nothing is taken off.
    const std::tuple<const char*, const char*, int> diffs[] = {
        {"2020/01/15", "2020/03/14", 1}, {"2020/01/15", "2020/03/15", 2}, {"2020/01/31", "2020/02/29", 1},
        {"2020/03/10", "2020/01/15", -2}, {"2020/05/05", "2020/05/05", 0}, {"2019/12/01", "2021/01/01", 13},
    };
    for (auto [a, b, n] : diffs)
        EXPECT_EQ(DiffMonths(a, b), n) << a << " " << b;
    // In mode 0 the turning point depends on the month's length: day 15 of 31 goes back and day 16
    // forward, while in a February of 29 days day 15 already goes forward. Mode 1 moves even the
    // first of a month to the next one.
    const std::tuple<const char*, int, const char*> rounds[] = {
        {"2020/05/15", 0, "2020/05/01"}, {"2020/05/16", 0, "2020/06/01"}, {"2020/02/14", 0, "2020/02/01"},
        {"2020/02/15", 0, "2020/03/01"}, {"2020/12/20", 0, "2021/01/01"}, {"2020/05/01", 1, "2020/06/01"},
        {"", 0, ""},
    };
    for (auto [date, mode, want] : rounds)
        EXPECT_EQ(RoundDateToMonth(date, mode), want) << date;
    // A text that is no date raises an error here, unlike the empty text, which RoundDateToMonth
    // passes through.
    EXPECT_THROW(DiffMonths("x", "2020/01/01"), vb::VbError);
    EXPECT_THROW(RoundDateToMonth("2020/13/45", 0), vb::VbError);
}

TEST_F(MstData, CopyingAKindReplacesItInTheOtherMaster)
{
    openMaster();
    ASSERT_TRUE(CreateMstDB(dir.file("other")));
    dao::Database other;
    ASSERT_TRUE(OpenDB(other, dir.file("other/QsMST.mdb"), false));
    // The codes run against the row order, so the checks below can tell copied codes from newly
    // numbered ones.
    db.execute("INSERT INTO T_TANTO (F_CODE, F_KBN, F_ROW, F_COL1) VALUES (40, 0, 1, ?), (12, 0, 2, ?)",
               {vb::Variant(QString("鈴木")), vb::Variant(QString("佐藤"))});
    other.execute("INSERT INTO T_TANTO (F_CODE, F_KBN, F_ROW, F_COL1) VALUES (1, 0, 1, 'x')");

    // Kind 4 is T_TANTO. The row already in the target must disappear, since the copy replaces the
    // table's contents.
    EXPECT_EQ(CopyMstKind(db, other, 4, "元の場所", "2024/11/06 09:05:07"), 4);
    dao::Recordset rs = other.openSnapshot("SELECT F_CODE || ':' || F_COL1 FROM T_TANTO ORDER BY F_ROW");
    EXPECT_EQ(rs.value(0).toString(), "40:鈴木");
    rs.moveNext();
    EXPECT_EQ(rs.value(0).toString(), "12:佐藤");
    rs.moveNext();
    EXPECT_TRUE(rs.eof());
    // The copy also writes the kind's registry row in the target: the folder text goes to F_FOLDER
    // and the time text to F_DELETE.
    rs = other.openSnapshot("SELECT F_KEY, F_FOLDER, F_DELETE FROM T_PROPATY WHERE F_CODE = 4");
    EXPECT_EQ(rs.value(0).toString(), "担当者");
    EXPECT_EQ(rs.value(1).toString(), "元の場所");
    EXPECT_EQ(rs.value(2).toString(), "2024/11/06 09:05:07");
    rs.close();

    // No registry row in the source: nothing changes.
    db.execute("DELETE FROM T_PROPATY WHERE F_CODE = 3");
    EXPECT_EQ(CopyMstKind(db, other, 3, "", ""), 0);
    // The target keeps its two rows, so the missing registry row is noticed before the target is
    // emptied.
    rs = other.openSnapshot("SELECT COUNT(*) FROM T_SIKAKU");
    EXPECT_EQ(rs.value(0).toLong(), 2);
    rs.close();
    // The fixture's TearDown closes only db, so this second database is closed here.
    CloseDB(other);
    EXPECT_EQ(boxes.count(), 0);
}

TEST_F(MstData, CopyingAKindOntoItsOwnMasterChangesNothing)
{
    openMaster();
    CloseDB(db);
    // The opener names the master folder's database for both folders.
    EXPECT_EQ(CopyMstTable(dir.file("data1"), dir.file("data2"), 7, "", ""), 0);  // no such source folder
    EXPECT_EQ(boxes.count(), 0);
    // The target folder does not exist, yet it resolves to the same master as the source. Emptying
    // the target before copying would destroy the source rows, so the call must stop with a
    // message and return 0.
    EXPECT_EQ(CopyMstTable(MstFolder(), dir.file("data2"), 7, "", ""), 0);
    ASSERT_EQ(boxes.count(), 1);
    EXPECT_EQ(boxes.last().text, "コピー元とコピー先が同じマスタのため、コピーしませんでした。");
    // The database was closed for the copy, so it is opened again to show that the six rows are
    // still there.
    ASSERT_TRUE(OpenProjectDB(db, MstFolder(), "M", false));
    EXPECT_EQ(rows("SELECT COUNT(*) FROM T_TIMOKU"), 6);
}
