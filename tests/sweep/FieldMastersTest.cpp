// Which master each text and number field of the general, land and building
// screens offers (its floating pick list, マスタ表示 and マスタへ逆登録), held
// against the screens' field tables: every field a table binds has that
// master, every other field has none. The screens are opened from the tree
// window as a user opens them.
#include "sweep/TreeWindowsFixture.h"

#include "document/MstCatalogue.h"
#include "platform/controls/ImNumber.h"
#include "platform/controls/ImText.h"
#include "screens/general/ReportScreenFrame.h"
#include "platform/controls/SpreadGrid.h"
#include "screens/general/frmH11.h"
#include "screens/general/frmH14.h"

#include <QSet>

#include <map>
#include <vector>

namespace {

// A screen's field table: "ImText1(18)" (or "ImNumber1(24)", "ImText2(4)")
// to the master's title or table; "*" where the choice is left open.
struct ScreenMasters {
    // Form name as screenNameOf() returns it for a tree node, since the test looks the row up by
    // that string.
    const char* screen;
    // The names are parsed by fieldOf(), so each must be an array name followed by its index in
    // parentheses. A master other than "*" must be one FindMstIndex() finds in the catalogue.
    std::vector<std::pair<const char*, const char*>> fields;
};

// A field left out of its row is expected to offer no master, so an empty list such as frmH90's
// demands that none of the screen's fields has one. Each screen named here must also be reachable
// from the tree, or the test fails at its end.
const ScreenMasters kScreens[] = {
    {"frmH10",
     {{"ImText1(18)", "和暦"},       {"ImText1(0)", "和暦"},        {"ImText1(1)", "和暦"},
      {"ImText1(5)", "和暦"},        {"ImText1(8)", "和暦"},        {"ImText1(9)", "和暦"},
      {"ImText1(12)", "和暦"},       {"ImText1(15)", "和暦"},       {"ImText1(22)", "和暦"},
      {"ImText1(33)", "和暦"},       {"ImText1(34)", "和暦"},       {"ImText1(26)", "整理記号"},
      {"ImText1(6)", "事件記号"},    {"ImText1(11)", "事件記号"},   {"ImText1(14)", "事件記号"},
      {"ImText1(21)", "事件記号"},   {"ImText1(25)", "事件記号"},   {"ImText1(19)", "裁判所"},
      {"ImText1(20)", "資格"},       {"ImText1(3)", "担当者"},      {"ImText1(4)", "価格の種類文章"},
      {"ImText1(24)", "評価条件"}}},
    {"frmH12", {{"ImText1(4)", "価格の種類文章"}}},
    {"frmH13", {{"ImText1(1)", "付加文章"}}},
    {"frmH11", {{"ImText1(1)", "目的物件文章"}}},
    {"frmH01", {}},
    // By the index alone, whichever of the two text arrays.
    {"frmH14",
     {{"ImText1(18)", "和暦"}, {"ImText2(18)", "和暦"}, {"ImText1(0)", "附属資料"}, {"ImText2(0)", "附属資料"},
      {"ImText1(4)", "参考価格文章"}, {"ImText2(4)", "参考価格文章"}, {"ImText1(1)", "参考価格内訳文章"},
      {"ImText2(1)", "参考価格内訳文章"}}},
    {"frmH15",
     {{"ImText1(5)", "和暦"},          {"ImText1(7)", "和暦"},          {"ImText1(9)", "和暦"},
      {"ImText1(10)", "和暦"},         {"ImText1(12)", "和暦"},         {"ImText1(13)", "和暦"},
      {"ImText1(15)", "和暦"},         {"ImText1(16)", "和暦"},         {"ImText1(24)", "和暦"},
      {"ImText1(25)", "和暦"},         {"ImText1(26)", "和暦"},         {"ImText1(0)", "所在"},
      {"ImText1(1)", "賃貸借人文章"},  {"ImText1(2)", "賃貸借人文章"},  {"ImText1(4)", "占有者関係文章"},
      {"ImText1(3)", "契約目的文章"},  {"ImText1(6)", "契約面積文章"},  {"ImText1(8)", "契約期間文章"},
      {"ImText1(18)", "地代滞納文章"}, {"ImText1(19)", "特約文章"},     {"ImText1(22)", "農業委員会への届出文章"},
      {"ImText1(23)", "登記の有無文章"}, {"ImText1(11)", "賃料区分"},   {"ImText1(14)", "賃料区分"},
      {"ImText1(17)", "賃料区分"},     {"ImText1(21)", "賃貸借原因"},   {"ImText1(20)", "有無"}}},
    {"frmH20",
     {{"ImText2(1)", "位置交通文章"},     {"ImText2(6)", "付近の状況"},       {"ImText2(9)", "自然的条件文章"},
      {"ImText2(21)", "公法上規制項目文章"}, {"ImText2(10)", "画地条件文章"},  {"ImText2(11)", "接面道路文章"},
      {"ImText2(12)", "土地の利用状況文章"}, {"ImText2(15)", "供給処理施設文章"}, {"ImText2(0)", "土壌汚染文章"},
      {"ImText2(3)", "道路条件文章"},     {"ImText2(2)", "立木文章"},         {"ImText2(17)", "土地特記事項文章"}}},
    // The first land stands in group Ａ, of format 1: its site right lists the site-use rights.
    {"frmH30",
     {{"ImText1(24)", "T_SIKITI_RIYO_SHURUI"}, {"ImText1(19)", "T_ADDRESS"}, {"ImText1(1)", "T_ADDRESS"},
      {"ImText1(0)", "T_TIMOKU"}, {"ImText1(4)", "T_TIMOKU"}, {"ImText1(18)", "特記事項文章"}}},
    {"frmH32", {{"ImText1(24)", "T_SIKITI_RIYO_SHURUI"}}},
    {"frmH33",
     {{"ImText1(24)", "T_SIKITI_SHURUI"}, {"ImText1(19)", "T_ADDRESS"}, {"ImText1(1)", "T_ADDRESS"},
      {"ImText1(0)", "T_TIMOKU"}, {"ImText1(4)", "T_TIMOKU"}, {"ImText1(18)", "特記事項文章"}}},
    {"frmH34", {}},
    // A new standard lot is a 地価公示 case: its name part lists the published points.
    {"frmH80",
     {{"ImNumber1(24)", "T_KEN"},      {"ImNumber1(25)", "T_SHIKU"},          {"ImText1(8)", "T_HYOJUN_NO"},
      {"ImText1(14)", "T_ADDRESS"},    {"ImText1(0)", "T_TIMOKU"},            {"ImNumber1(21)", "T_WAREKI"},
      {"ImText1(1)", "T_WAREKI"},      {"ImText1(7)", "T_ITI"},               {"ImText1(2)", "T_KYOKYU_SHORI"},
      {"ImText1(3)", "T_SETUMEN_GAIRO"}, {"ImNumber1(29)", "T_KUIKI_KBN"},    {"ImNumber1(30)", "T_YOTO_TIIKI"},
      {"ImText1(5)", "地域の概要"},    {"ImText1(10)", "土地の利用状況文章"}, {"ImText1(11)", "土地の利用状況文章"},
      {"ImText1(15)", "搬出地点"},     {"ImText1(18)", "T_FUZOKU_SIRYO"},     {"ImText1(21)", "T_FUZOKU_SIRYO"},
      {"ImText1(22)", "駅名"},         {"ImText1(16)", "市場名"},             {"ImText1(17)", "集落名"},
      {"ImText1(25)", "森林法"},       {"ImText1(27)", "自然公園法"},         {"ImText1(29)", "保安林"},
      {"ImText1(30)", "開発許可"},     {"ImText1(26)", "標準画地補正率文章"}}},
    {"frmH40",
     {{"ImText1(15)", "建物区分"},       {"ImText1(14)", "仕様文章"},         {"ImText1(10)", "床面積現況文章"},
      {"ImText1(12)", "品等文章"},       {"ImText1(7)", "現況用途文章"},      {"ImText1(9)", "保守管理の状態文章"},
      {"ImText1(11)", "建物の利用状況"}, {"ImText1(13)", "建物特記事項文章"}, {"ImText1(5)", "T_WAREKI"},
      {"ImText1(26)", "現価率文章"},     {"ImText1(19)", "T_ADDRESS"},        {"ImText1(1)", "T_ADDRESS"},
      {"ImText1(3)", "T_KAOKU_NO"},      {"ImText1(2)", "T_KAOKU_NO"},        {"ImText1(0)", "T_BUN_TOKI_SHURUI"},
      {"ImText1(4)", "T_YOTO_GEN"},      {"ImText1(47)", "T_KOZO"},           {"ImText1(46)", "T_KOZO"},
      {"ImText1(18)", "建物特記事項文章"}}},
    {"frmH50",
     {{"ImText1(15)", "建物区分"},       {"ImText1(14)", "仕様文章"},     {"ImText1(10)", "床面積現況文章"},
      {"ImText1(7)", "現況用途文章"},    {"ImText1(12)", "品等文章"},     {"ImText1(9)", "保守管理の状態文章"},
      {"ImText1(11)", "建物の利用状況"}, {"ImText1(13)", "附属建物特記事項文章"}, {"ImText1(26)", "現価率文章"}}},
    {"frmH42",
     {{"ImText1(5)", "T_KYOYO_KIKAIKUBUN"}, {"ImText1(14)", "T_BUN_KYOYO_RIYOJOKYO"}, {"ImText1(26)", "現価率文章"}}},
    {"frmH60",
     {{"ImText1(1)", "T_KAOKU_NO"},     {"ImText1(24)", "T_KAOKU_NO"},   {"ImText1(0)", "T_BUN_TOKI_SHURUI"},
      {"ImText1(22)", "T_YOTO_GEN"},    {"ImText1(4)", "T_KOZO"},        {"ImText1(23)", "T_KOZO"},
      {"ImText1(47)", "T_KOZO"},        {"ImText1(7)", "T_ITI"},         {"ImText1(9)", "T_MADORI"},
      {"ImText1(18)", "マンション特記事項文章"}, {"ImText1(43)", "マンション特記事項文章"},
      {"ImText1(10)", "床面積現況文章"}, {"ImText1(42)", "建物の利用状況"}, {"ImText1(20)", "仕様文章"},
      {"ImText1(26)", "現価率文章"},    {"ImText1(40)", "優劣５段階"}}},
    // Only 建物の用途 floats a list; the edit menu's masters of 品等, 管理の形態 and
    // the construction text are left open.
    {"frmH201",
     {{"ImText1(15)", "用途現況"}, {"ImText1(14)", "仕様文章"}, {"ImText1(31)", "優劣５段階"},
      {"ImText1(13)", "一棟建物特記事項文章"}, {"ImText1(11)", "*"}, {"ImText1(12)", "*"}, {"ImText1(17)", "*"}}},
    {"frmH90", {}},
};

// The target-properties screen's grids: grid, column, the rows (0 any, 1 the
// registered rows, 2 the actual ones) and the master.
struct CellMaster {
    // Index of the grid as frmH11::vaSpread1() takes it; the test tries 1 to 11.
    int grid;
    int col;
    // 1 matches odd rows and 2 matches even ones, because registered and actual rows alternate
    // down the grid.
    int rows;
    // Looked up by FindMstIndex(), like the names in kScreens.
    const char* master;
};

// A cell that no entry matches is expected to offer no master. Where the master depends on the
// kind of row, the column has two entries: grid 3, column 7 gives T_BUN_TOKI_SHURUI in row 1 and
// T_YOTO_GEN in row 2. No two entries match the same cell, so their order does not matter.
const CellMaster kH11Cells[] = {
    {2, 5, 0, "T_ADDRESS"},          {3, 5, 0, "T_ADDRESS"},          {4, 5, 0, "T_ADDRESS"},
    {6, 5, 0, "T_ADDRESS"},          {2, 7, 0, "T_TIMOKU"},           {6, 6, 0, "T_TIMOKU"},
    {3, 6, 0, "T_KAOKU_NO"},         {5, 5, 0, "T_KAOKU_NO"},         {3, 7, 1, "T_BUN_TOKI_SHURUI"},
    {5, 7, 1, "T_BUN_TOKI_SHURUI"},  {7, 5, 1, "T_BUN_TOKI_SHURUI"},  {3, 7, 2, "T_YOTO_GEN"},
    {5, 7, 2, "T_YOTO_GEN"},         {7, 5, 2, "T_YOTO_GEN"},         {3, 8, 0, "T_KOZO"},
    {4, 7, 0, "T_KOZO"},             {5, 8, 0, "T_KOZO"},             {7, 6, 0, "T_KOZO"},
    {6, 11, 0, "T_SIKITI_SHURUI"},   {8, 5, 0, "目的物件特記事項文章"}, {11, 6, 0, "T_KYOYO_SHURUI"},
    {11, 7, 0, "T_KYOYO_KIGO"},      {11, 8, 0, "T_KYOYO_KASU"},      {11, 9, 0, "T_KYOYO_SEISAKUSHA"},
    {11, 10, 0, "T_WAREKI"},         {11, 14, 0, "T_KYOYO_SONOTA"},
};

// The field a table names, nullptr when the screen has none of that name.
QWidget* fieldOf(ReportScreenFrame* s, const QString& name)
{
    // "ImText1(18)" splits at the parenthesis into "ImText1" and "18)"; chopping the last
    // character leaves "18", hence index 18.
    const QString array = name.section(QLatin1Char('('), 0, 0);
    const int index = name.section(QLatin1Char('('), 1).chopped(1).toInt();
    if (array == QLatin1String("ImNumber1"))
        return s->ImNumber1.value(index);
    // Must come before the frmH14 case below, so that "ImText1(18)" on that screen still means its
    // first array.
    if (array == QLatin1String("ImText1"))
        return s->ImText1.value(index);
    // The second text array: its own on the reference-materials screen, the
    // first one's indexes elsewhere.
    if (auto* h14 = qobject_cast<frmH14*>(s))
        return h14->ImText2(index);
    // Reached by the "ImText2" names of the other screens: frmH20's "ImText2(6)" is looked up as
    // ImText1 index 6.
    return s->ImText1.value(index);
}

// The name a table gives the field.
QString nameOf(ReportScreenFrame* s, QWidget* field)
{
    // Works back from the widget to its name for failure messages; a negative index means the
    // field is not a number field.
    if (const int i = s->ImNumber1.indexOf(field); i >= 0)
        return QStringLiteral("ImNumber1(%1)").arg(i);
    // The second array is only asked for by index here, so the name is found by trying indexes 0
    // to 99.
    if (auto* h14 = qobject_cast<frmH14*>(s))
        for (int k = 0; k < 100; ++k)
            if (h14->ImText2(k) == field)
                return QStringLiteral("ImText2(%1)").arg(k);
    // On screens other than frmH14 a text field is named by its ImText1 index even where the table
    // writes "ImText2", so a message about frmH20 has to be matched to its row by index.
    return QStringLiteral("ImText1(%1)").arg(s->ImText1.indexOf(field));
}

using FieldMastersTest = TreeWindowsTest;

}  // namespace

// Walks the tree, opens the first node of each screen listed in kScreens, turns its row into a map
// from widget to master, and compares that with what MasterIndexOf() answers for the screen's text
// and number fields.
TEST_F(FieldMastersTest, EveryFieldOffersTheMasterOfItsScreensTable)
{
    // Filled by GetMstCatalogue(). Masters are compared by their index in it, with 0 standing for
    // no master, so a title and a table name can both be used in the tables above.
    std::vector<MstKind> catalogue;
    const std::int32_t count = GetMstCatalogue(catalogue);
    // The pointers stay good because kScreens is a constant array that outlives the test.
    std::map<QString, const ScreenMasters*> byName;
    for (const ScreenMasters& m : kScreens)
        byName[QString::fromLatin1(m.screen)] = &m;
    // Keeps each screen to one visit and shows at the end which rows were never reached.
    QSet<QString> seen;
    for (QTreeWidgetItem* node : allItems()) {
        const QString name = screenNameOf(node);
        const auto it = byName.find(name);
        // Only the first node of a screen is tested, so a row whose masters depend on the node's
        // data describes that first node, as with the group of the first land in frmH30.
        if (it == byName.end() || seen.contains(name))
            continue;
        seen << name;
        SCOPED_TRACE(name.toStdString());
        auto* s = qobject_cast<ReportScreenFrame*>(openFromTree(node));
        // Ends the whole test, since everything after it dereferences the screen.
        ASSERT_NE(s, nullptr) << "the tree did not open the screen";
        // Keyed by widget, not by name, so differently written names of one field meet in one
        // entry; the later one would win.
        std::map<QWidget*, QString> expected;
        for (const auto& [field, master] : it->second->fields) {
            // The frmH14 row lists its indexes under both text arrays, so a name that finds no
            // widget is passed over and does not count as a failure.
            QWidget* w = fieldOf(s, QString::fromLatin1(field));
            if (!w)
                continue;  // a field this screen does not have
            expected[w] = QString::fromUtf8(master);
            if (QString::fromUtf8(master) != QLatin1String("*")) {
                // An unknown name would also give index 0, which is the value for "no master", and
                // a misspelt row could then agree with a field that offers nothing.
                EXPECT_NE(FindMstIndex(catalogue, count, QString::fromUtf8(master)), 0)
                    << master << " is no master of the catalogue";
            }
        }
        // Collected from the screen and not from its row, so that fields the row does not name are
        // checked too.
        std::vector<QWidget*> fields;
        for (const auto& [i, f] : s->ImText1)
            fields.push_back(f.data());
        for (const auto& [i, f] : s->ImNumber1)
            fields.push_back(f.data());
        for (QWidget* f : fields) {
            const auto e = expected.find(f);
            // Empty means the row does not name the field, which is an expectation of its own: the
            // field must offer nothing.
            const QString want = e == expected.end() ? QString() : e->second;
            if (want == QLatin1String("*"))
                continue;
            // An empty name is not looked up; it stands for index 0 directly.
            const std::int32_t wantIndex = want.isEmpty() ? 0 : FindMstIndex(catalogue, count, want);
            const std::int32_t has = s->MasterIndexOf(f);
            // The title is read only for an index above 0, because 0 has no master to name.
            EXPECT_EQ(has, wantIndex) << nameOf(s, f).toStdString() << ": offers \""
                                      << (has > 0 ? catalogue[std::size_t(has)].Title.toStdString() : std::string())
                                      << "\", its table gives \"" << want.toStdString() << "\"";
        }
    }
    // Without this, a screen missing from the tree would simply be skipped above and its row would
    // pass untested.
    for (const ScreenMasters& m : kScreens)
        EXPECT_TRUE(seen.contains(QString::fromLatin1(m.screen))) << m.screen;
}

// A grid cell's master is looked up with the cell entered; a fixed cell takes
// no input and is left out.
TEST_F(FieldMastersTest, TheTargetPropertiesGridsOfferTheMastersOfTheirColumns)
{
    // Used as in the test above: both sides of the comparison are catalogue indexes, 0 for none.
    std::vector<MstKind> catalogue;
    const std::int32_t count = GetMstCatalogue(catalogue);
    // The node is found by its key, "STEP3$" followed by the number of the root, not by its
    // caption.
    QTreeWidgetItem* node = itemOf(QStringLiteral("STEP3$") + QString::number(root_));
    ASSERT_NE(node, nullptr);
    auto* s = qobject_cast<frmH11*>(openFromTree(node));
    ASSERT_NE(s, nullptr);
    // Counts the cells that are expected to have a master, so the test cannot pass on empty or
    // fully locked grids.
    int checked = 0;
    for (int g = 1; g <= 11; ++g) {
        // Some numbers from 1 to 11 may have no grid; those are skipped.
        SpreadGrid* grid = s->vaSpread1(g);
        if (!grid)
            continue;
        // Two rows cover both kinds, as the expectation depends only on whether the row is odd or
        // even. A grid with a single row is checked for row 1 alone, and one without rows not at
        // all.
        for (int row = 1; row <= std::min(grid->maxRows(), 2); ++row) {
            for (int col = 1; col <= grid->maxCols(); ++col) {
                if (grid->isCellLocked(col, row))
                    continue;
                QString want;
                // 2 - row % 2 gives 1 for row 1 and 2 for row 2, the same numbers the entries use
                // for their kind of row.
                for (const CellMaster& c : kH11Cells)
                    if (c.grid == g && c.col == col && (c.rows == 0 || c.rows == 2 - row % 2))
                        want = QString::fromUtf8(c.master);
                // MasterIndexOf() receives only the grid, so the cell has to be made active before
                // the call or the answer would be for another cell.
                grid->setActiveCell(col, row);
                const std::int32_t wantIndex = want.isEmpty() ? 0 : FindMstIndex(catalogue, count, want);
                if (!want.isEmpty())
                    ++checked;
                // Also run for cells without an entry, where the expected index is 0.
                EXPECT_EQ(s->MasterIndexOf(grid), wantIndex)
                    << "vaSpread1(" << g << ") col " << col << " row " << row << ": its table gives \""
                    << want.toStdString() << "\"";
            }
        }
    }
    // The report fills the grids: the cells with masters were there to check.
    EXPECT_GT(checked, 15);
    // Opening the screen and moving through its cells must not have raised a message box; the
    // texts of any that appeared are printed.
    EXPECT_EQ(boxes.count(), 0) << boxes.texts().join(QLatin1Char('\n')).toStdString();
}
