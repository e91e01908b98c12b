// The master editor's rows without its window: kinds, categories, load, the
// edits, the save of one category and the pick.
#include "masters/MstEditModel.h"

#include "MstEditFixture.h"
#include "document/Touten.h"
#include "platform/vb/VbError.h"

#include <gtest/gtest.h>

namespace {

// Kind numbers are one-based positions in the catalogue, as "29" resolving to kShiku shows. A kind
// inserted ahead of one of these would shift its number.
constexpr int kWareki = 1, kTodofuken = 28, kShiku = 29, kHyojunNo = 51, kKijunNo = 52, kSinrin = 146;

// The first column of each row, top to bottom. A row whose text list is empty gives "" here
// instead of failing, so freshly added rows can be compared too.
QStringList firstTexts(const MstEditModel& m)
{
    QStringList out;
    for (const MstEditRow& r : m.rows())
        out << r.texts.value(0);
    return out;
}

}  // namespace

TEST_F(MstEditTest, KindArgumentsResolveByPositionTitleOrTable)
{
    MstEditModel m;
    ASSERT_EQ(m.kindCount(), 190);
    // Text that matches no title or table gives 0, and a table name must match in case: "T_WAREKI"
    // is 1 but "t_wareki" is 0. Digits are taken as a position, where 0 passes through as no kind.
    const struct {
        const char* arg;
        int kind;
    } cases[] = {{"T_WAREKI", kWareki}, {"和暦", kWareki}, {"t_wareki", 0}, {"", 0},
                 {"29", kShiku},        {"0", 0},           {"190", 190},  {"市区町村ｺｰﾄﾞ", kShiku}};
    for (const auto& c : cases)
        EXPECT_EQ(m.resolveKind(QString::fromUtf8(c.arg)), c.kind) << c.arg;
    // One past the last position and a negative one raise instead of giving 0, with the number
    // Visual Basic uses for a subscript out of range.
    for (const char* bad : {"191", "-1"}) {
        try {
            m.resolveKind(bad);
            ADD_FAILURE() << bad;
        } catch (const vb::VbError& e) {
            EXPECT_EQ(e.number(), 9);
        }
    }
    EXPECT_EQ(MstEditModel::kindImage(m.kind(2)), "ID_MST_BUN");  // 裁判所 is a phrase kind
    EXPECT_EQ(MstEditModel::kindImage(m.kind(kShiku)), "ID_FOLDER");
    EXPECT_EQ(MstEditModel::kindImage(m.kind(kWareki)), "ID_MST");
}

TEST_F(MstEditTest, CategoryComboListsTheParentKindAndThePlaceholderIsNoCategory)
{
    MstEditModel m;
    const QStringList items = m.categoryItems(db, kShiku);
    // The placeholder plus the 47 prefectures, which puts prefecture 13 at index 13.
    ASSERT_EQ(items.size(), 48);
    EXPECT_EQ(items[0], "区分を選択してください。");
    EXPECT_EQ(items[1], "1-北海道");
    EXPECT_EQ(items[13], "13-東京都");
    // The category is recovered from the item's text alone, so the number ahead of the hyphen has
    // to stay in every category item.
    EXPECT_EQ(MstEditModel::categoryOfItem(items[0]), 0);
    EXPECT_EQ(MstEditModel::categoryOfItem(items[13]), 13);
    // A kind without a parent kind still gets the placeholder, and nothing after it.
    EXPECT_EQ(m.categoryItems(db, kWareki), QStringList{"区分を選択してください。"});
}

TEST_F(MstEditTest, ColumnsFollowTheCatalogue)
{
    MstEditModel m;
    const auto shiku = m.columns(kShiku);
    ASSERT_EQ(shiku.size(), 5u);
    EXPECT_EQ(shiku[1].title, "市区町村名");
    EXPECT_EQ(shiku[2].maxLength, 30);
    EXPECT_EQ(shiku[2].widthChars, 23);  // 30 x 0.76 rounded
    EXPECT_EQ(shiku[4].maxLength, 60);   // the last column takes 60 whatever its width
    const auto phrase = m.columns(2);
    ASSERT_EQ(phrase.size(), 1u);
    EXPECT_EQ(phrase[0].maxLength, 1024);
    EXPECT_TRUE(phrase[0].multiLine);
    const auto bun = m.columns(5);  // width 0: 40 wide
    EXPECT_EQ(bun[0].widthChars, 40);
}

TEST_F(MstEditTest, LoadsOneCategoryInRowOrderEndingWithAnEmptyRow)
{
    // The last argument is the F_CODE of the first row, the following rows counting up from it.
    // 13102 is put first so that insertion order cannot pass for sorted order.
    put("T_SHIKU", 13, {"13102|中央区", "13101|千代田区"}, 500);
    put("T_SHIKU", 14, {"14100|横浜市"}, 600);
    db.execute("UPDATE T_SHIKU SET F_ROW = 1 WHERE F_KBN = 13");  // equal rows: F_COL1 decides
    MstEditModel m;
    m.load(db, kShiku, 13);
    EXPECT_TRUE(m.showsRows());
    // The row of category 14 stays out, and the empty row at the end comes from the model, not
    // from the table.
    EXPECT_EQ(firstTexts(m), (QStringList{"13101", "13102", ""}));
    // Two columns were put, yet the row is padded to the five the kind shows, so every column can
    // be indexed.
    EXPECT_EQ(m.rows()[0].texts, (QStringList{"13101", "千代田区", "", "", ""}));
    // One-based and blind to the trailing empty row: three rows in the model, the last filled one
    // being row 2.
    EXPECT_EQ(m.lastDataRow(), 2);

    // A categorised kind without a category (the placeholder) shows and saves nothing.
    const QString before = updated(kShiku);
    m.load(db, kShiku, MstEditModel::categoryOfItem("区分を選択してください。"));
    EXPECT_FALSE(m.showsRows());
    EXPECT_TRUE(m.rows().empty());
    // A row is forced in so that the save would have something to write; only the missing category
    // keeps it from the table.
    m.rows().push_back({false, {"x"}, 0});
    m.save(db);
    EXPECT_TRUE(stored("T_SHIKU", 0).isEmpty());
    EXPECT_TRUE(stored("T_SHIKU", -1).isEmpty());
    EXPECT_EQ(updated(kShiku), before);
}

TEST_F(MstEditTest, DeletingMarkedRowsAndSavingRenumbersWithNewCodes)
{
    // The codes are 100 to 104 here and 200 for category 14, which makes 200 the highest code the
    // new ones have to avoid.
    put("T_SHIKU", 13, {"1|a", "2|b", "3|c", "4|d", "5|e"}, 100);
    put("T_SHIKU", 14, {"9|other"}, 200);
    MstEditModel m;
    m.load(db, kShiku, 13);
    // The vector counts from zero, so indexes 1 and 3 are the rows "2" and "4".
    m.rows()[1].marked = true;
    m.rows()[3].marked = true;
    m.deleteMarked();
    EXPECT_EQ(firstTexts(m), (QStringList{"1", "3", "5", ""}));
    m.save(db);
    // Each entry is F_ROW followed by as many columns as the last argument asks for. F_ROW closes
    // up to 1, 2, 3 while F_COL1 keeps the typed 1, 3, 5.
    EXPECT_EQ(stored("T_SHIKU", 13, 2), (QStringList{"1:1:a", "2:3:c", "3:5:e"}));
    EXPECT_EQ(codes("T_SHIKU", 13), (QList<int>{201, 202, 203}));  // drawn anew, in row order
    EXPECT_EQ(stored("T_SHIKU", 14, 2), QStringList{"1:9:other"});
    EXPECT_EQ(updated(kShiku), "2024/11/06 09:05:07");

    // Inserted and emptied rows: an empty row between filled ones is stored,
    // trailing empty rows are not.
    m.load(db, kShiku, 13);
    // Two empty rows go in ahead of one-based row 2: 1, empty, empty, 3, 5, empty. Filling the
    // first of them leaves one gap between filled rows.
    m.insertRows(2, 2);
    m.rows()[1].texts = QStringList{"2", "b", "", "", ""};
    // A second empty row at the end. After the reload only the model's own one remains.
    m.rows().push_back({});
    m.save(db);
    m.load(db, kShiku, 13);
    EXPECT_EQ(firstTexts(m), (QStringList{"1", "2", "", "3", "5", ""}));
    EXPECT_EQ(stored("T_SHIKU", 13), (QStringList{"1:1", "2:2", "3:", "4:3", "5:5"}));
}

TEST_F(MstEditTest, SavingKeepsStoredColumnsTheKindDoesNotShow)
{
    // The factory rows of 森林法 carry three columns; the kind shows one.
    MstEditModel m;
    m.load(db, kSinrin, 0);
    ASSERT_GE(m.lastDataRow(), 2);
    ASSERT_EQ(m.rows()[1].texts, QStringList{"地域森林計画対象民有林"});
    m.rows()[0].texts[0] = "保安林（変更）";
    // The swap and the insert move every edited row away from its loaded position, and the other
    // edit changed a visible text. The hidden columns can therefore be matched neither by index
    // nor by text; they have to travel with the row.
    std::swap(m.rows()[0], m.rows()[1]);
    m.insertRows(1, 1);
    m.rows()[0].texts = QStringList{"新規"};
    m.save(db);
    // The new row has nothing to carry and gets empty hidden columns, while 保安林（変更） keeps its 保安林
    // from before the edit.
    EXPECT_EQ(stored("T_SINRIN", 0, 3).mid(0, 3),
              (QStringList{"1:新規::", "2:地域森林計画対象民有林:地森計:地森計", "3:保安林（変更）:保安林:"}));
    // A second save of the same rows keeps them too.
    m.save(db);
    // The first save replaced the stored rows, so hidden values looked up again by the codes as
    // loaded could be gone by now.
    EXPECT_EQ(stored("T_SINRIN", 0, 3).mid(1, 1), QStringList{"2:地域森林計画対象民有林:地森計:地森計"});
}

TEST_F(MstEditTest, AFailedSaveLeavesTheStoredRows)
{
    put("T_SHIKU", 13, {"1|a", "2|b", "3|c"}, 100);
    // In SQLite, ABORT undoes only the failing insert. The delete and the two inserts before it
    // come back only if the whole save runs in one transaction.
    db.execute("CREATE TRIGGER refuse BEFORE INSERT ON T_SHIKU WHEN NEW.F_COL1 = 'boom' "
               "BEGIN SELECT RAISE(ABORT, 'refused'); END");
    const QString before = updated(kShiku);
    MstEditModel m;
    m.load(db, kShiku, 13);
    m.rows()[0].texts[1] = "changed";
    m.rows()[2].texts[0] = "boom";  // the third insert fails, after the delete
    EXPECT_THROW(m.save(db), vb::VbError);
    EXPECT_EQ(stored("T_SHIKU", 13, 2), (QStringList{"1:1:a", "2:2:b", "3:3:c"}));
    // The old codes show that the rows were restored, not written again with the same texts.
    EXPECT_EQ(codes("T_SHIKU", 13), (QList<int>{100, 101, 102}));
    EXPECT_EQ(updated(kShiku), before);
}

TEST_F(MstEditTest, PickJoinsMarkedTextsOrTakesTheActiveRow)
{
    put("T_TANTO", 0, {"山田，太郎", "鈴木", "佐藤", "田中"}, 100);
    MstEditModel m;
    m.load(db, 4, 0);  // 担当者
    // The argument is the one-based active row; 0 means there is none, and with no marks either
    // the result is no value, which differs from an empty text.
    EXPECT_FALSE(m.pickText(0).has_value());
    EXPECT_EQ(m.pickText(2).value(), "鈴木");
    // Marks win over the active row: row 2 is passed below, but 鈴木 is unmarked and stays out of
    // the result.
    m.rows()[0].marked = m.rows()[2].marked = m.rows()[3].marked = true;
    SetTotenConvOn(false);
    EXPECT_EQ(m.pickText(2).value(), "山田，太郎\r\n佐藤\r\n田中");
    // This switch is not part of the model. With it on, the full-width comma in 山田，太郎 becomes 、 in
    // the picked text, while the row itself keeps its comma.
    SetTotenConvOn(true);
    EXPECT_EQ(m.pickText(0).value(), "山田、太郎\r\n佐藤\r\n田中");
    m.rows()[4].marked = true;  // the empty last row gives an empty line
    EXPECT_EQ(m.pickText(0).value(), "山田、太郎\r\n佐藤\r\n田中\r\n");
}

TEST_F(MstEditTest, ArchiveImportOnlyForMunicipalityAndPointNumberKindsWithACategory)
{
    MstEditModel m;
    const struct {
        int kind, category, number;
        // comboShown is an input, handed to importRefusal; shown is what importShown must answer.
        // The fifth case separates them: the import is shown for the kind and category, yet
        // refused because the combo is hidden.
        bool comboShown, shown;
        const char* refusal;
    } cases[] = {
        {kShiku, 13, 3, true, true, ""},
        {kHyojunNo, 1, 6, true, true, ""},
        {kKijunNo, 47, 7, true, true, ""},
        {kShiku, 0, 3, true, false, "区分が選択されていません。"},
        {kShiku, 13, 3, false, true, "このマスタでは操作できません。"},
        {kTodofuken, 0, 0, false, false, "このマスタでは操作できません。"},
        {kWareki, 0, 0, false, false, "このマスタでは操作できません。"},
    };
    for (const auto& c : cases) {
        m.load(db, c.kind, c.category);
        // The number hangs on the kind alone: kShiku gives 3 with category 0 as well, and kinds
        // without an import give 0.
        EXPECT_EQ(m.importNumber(), c.number) << c.kind;
        EXPECT_EQ(m.importShown(), c.shown) << c.kind << "/" << c.category;
        EXPECT_EQ(m.importRefusal(c.comboShown), QString::fromUtf8(c.refusal)) << c.kind << "/" << c.category;
    }
}
