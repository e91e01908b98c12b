// The land overview without widgets: the lot grid from the tree, the lot
// numbers written back into the tree and the group's T_KAKUTI rows, the
// missing-number check, the fields by land kind and the button tables.
#include "screens/land/frmH20Fixture.h"
#include "screens/land/frmH20Model.h"

#include "document/MstCatalogue.h"
#include "platform/vb/VbError.h"

#include <map>
#include <set>

namespace {

using frmH20Model::KakutiRow;

// Grid rows of the codes with their numbers, as the screen hands them over.
std::vector<KakutiRow> h20Rows(std::initializer_list<std::pair<std::int32_t, const char*>> lots)
{
    std::vector<KakutiRow> rows;
    for (const auto& [code, no] : lots) {
        KakutiRow r;
        r.code = code;
        r.kakutiNo = QString::fromUtf8(no);
        rows.push_back(r);
    }
    return rows;
}

}  // namespace

TEST_F(LandOverviewTest, GridListsTheGroupsPropertiesInTreeOrderWithoutParentLands)
{
    const std::vector<KakutiRow> rows = frmH20Model::LoadKakutiGrid(hdb, report, kGroup);
    std::vector<std::int32_t> codes;
    for (const KakutiRow& r : rows)
        codes.push_back(r.code);
    EXPECT_EQ(codes, (std::vector<std::int32_t>{101, 103, 104, 105, 108, 109}));
    ASSERT_EQ(rows.size(), 6u);
    EXPECT_EQ(rows[1].number, "2-1");
    EXPECT_EQ(rows[1].kind, 2);
    EXPECT_EQ(rows[1].kakutiNo, "1");
    EXPECT_EQ(rows[3].kindLabel, GetBukkenKindLabel(hdb, report, 3));
    EXPECT_EQ(rows[3].kakutiNo, "");
    EXPECT_EQ(rows[5].kind, 10);

    EXPECT_TRUE(frmH20Model::LoadKakutiGrid(hdb, report, 300).empty());
    EXPECT_TRUE(frmH20Model::LoadKakutiGrid(hdb, 0, kGroup).empty());
    EXPECT_EQ(frmH20Model::ChisekiText(hdb, report, kGroup), "1,085.75㎡");
    EXPECT_EQ(frmH20Model::ChisekiText(hdb, report, 300), "0.00㎡");
}

TEST_F(LandOverviewTest, NumbersReachParentsOfChildLandsAndEveryDescendant)
{
    frmH20Model::SaveKakutiGrid(hdb, report,
                                h20Rows({{101, "1"}, {103, "A"}, {104, "B"}, {105, "C"}, {999, "X"}, {108, "D"}}));
    // The parent land takes the number of its last child in grid order; the
    // building's annex and the item under the annex take the building's.
    EXPECT_EQ(lotsOf({101, 102, 103, 104, 105, 106, 107, 108, 109}),
              QStringList({"1", "B", "A", "B", "C", "C", "C", "D", "1"}));
    EXPECT_EQ(lotsOf({201}), QStringList({"1"}));
    EXPECT_EQ(count("SELECT COUNT(*) FROM T_TREE WHERE F_CODE = 999"), 0);

    // A listed node under an earlier listed one keeps its own later number;
    // listed before its ancestor, it is overwritten.
    frmH20Model::SaveKakutiGrid(hdb, report, h20Rows({{105, "E"}, {106, "F"}}));
    EXPECT_EQ(lotsOf({105, 106, 107}), QStringList({"E", "F", "F"}));
    frmH20Model::SaveKakutiGrid(hdb, report, h20Rows({{106, "F"}, {105, "G"}}));
    EXPECT_EQ(lotsOf({105, 106, 107}), QStringList({"G", "G", "G"}));

    frmH20Model::SetKakutiNoChildren(hdb, 0, "Z");
    EXPECT_EQ(count("SELECT COUNT(*) FROM T_TREE WHERE F_KAKUTI_NO = ?", {vb::Variant(QStringLiteral("Z"))}), 0);
}

TEST_F(LandOverviewTest, LotRowsAreOnePerDistinctNumber)
{
    lotRow(kGroup, "1", "理由1");
    lotRow(kGroup, "3", "理由3");
    lotRow(kGroup, "a", "小文字");
    lotRow(kOtherGroup, "3", "他");
    frmH20Model::SyncKakutiRows(hdb, report, kGroup, h20Rows({{101, "1"}, {103, "1"}, {104, "2"}, {105, "A"}}));
    // Lot 1 keeps its text, lot 2 is new, lot 3 is gone, "A" revives "a".
    EXPECT_EQ(lotRows(kGroup), QStringList({"1:理由1", "2:", "a:小文字"}));
    EXPECT_EQ(lotRows(kOtherGroup), QStringList({"3:他"}));
    EXPECT_EQ(count("SELECT COUNT(*) FROM T_KAKUTI WHERE F_DEL_FLG <> 0"), 0);

    // A number is a value, never statement text.
    const char* odd = "1' OR '1'='1";
    frmH20Model::SyncKakutiRows(hdb, report, kGroup, h20Rows({{101, odd}}));
    EXPECT_EQ(lotRows(kGroup), QStringList({QString::fromUtf8(odd) + ":"}));
    EXPECT_EQ(lotRows(kOtherGroup), QStringList({"3:他"}));

    frmH20Model::SyncKakutiRows(hdb, report, kGroup, {});
    EXPECT_TRUE(lotRows(kGroup).isEmpty());
}

TEST_F(LandOverviewTest, AFailedWriteBackLeavesTreeAndLotRowsAsTheyWere)
{
    lotRow(kGroup, "1", "理由1");
    lotRow(kGroup, "3", "理由3");
    hdb.execute("CREATE TRIGGER h20_refuse BEFORE INSERT ON T_KAKUTI BEGIN SELECT RAISE(ABORT, 'refused'); END");
    const QStringList before = lotsOf({101, 102, 103, 104, 105, 106, 107, 108, 109});
    EXPECT_THROW(frmH20Model::SaveKakutiLots(hdb, report, kGroup, h20Rows({{101, "1"}, {103, "2"}, {105, "2"}})),
                 vb::VbError);
    EXPECT_EQ(lotsOf({101, 102, 103, 104, 105, 106, 107, 108, 109}), before);
    EXPECT_EQ(lotRows(kGroup), QStringList({"1:理由1", "3:理由3"}));
    EXPECT_EQ(count("SELECT COUNT(*) FROM T_KAKUTI WHERE F_DEL_FLG <> 0"), 0);

    hdb.execute("DROP TRIGGER h20_refuse");
    frmH20Model::SaveKakutiLots(hdb, report, kGroup, h20Rows({{101, "1"}, {103, "2"}, {105, "2"}}));
    EXPECT_EQ(lotsOf({101, 102, 103, 105, 106, 107}), QStringList({"1", "2", "2", "2", "2", "2"}));
    EXPECT_EQ(lotRows(kGroup), QStringList({"1:理由1", "2:"}));
}

TEST_F(LandOverviewTest, OnlyAnEmptyNumberStopsTheSaveWithTheWarning)
{
    EXPECT_TRUE(frmH20Model::CheckKakutiNoEntered(h20Rows({{101, "1"}, {103, " "}})));
    EXPECT_TRUE(frmH20Model::CheckKakutiNoEntered({}));
    EXPECT_EQ(boxes.count(), 0);
    EXPECT_FALSE(frmH20Model::CheckKakutiNoEntered(h20Rows({{101, "1"}, {103, ""}, {104, ""}})));
    ASSERT_EQ(boxes.count(), 1);
    EXPECT_EQ(boxes.last().text, "一体画地が設定されていない物件があるため、保存できません。");
    EXPECT_EQ(boxes.last().icon, ui::MsgIcon::Exclamation);
}

TEST_F(LandOverviewTest, FieldsShownByLandKind)
{
    // Every kind's shown fields among those that depend on it.
    const std::map<int, std::set<int>> shown{
        {-1, {11, 15, 4}},   {0, {11, 15, 4}},   {1, {9, 11}},       {2, {9, 11}},
        {3, {11, 15, 4, 0}}, {4, {9, 11}},       {5, {9, 3, 2}},     {7, {11, 15, 4}},
    };
    for (const auto& [kind, fields] : shown) {
        for (int field : {9, 11, 15, 4, 0, 3, 2}) {
            SCOPED_TRACE(testing::Message() << "kind " << kind << " field " << field);
            EXPECT_EQ(frmH20Model::TextFieldShown(field, kind), fields.count(field) == 1);
        }
        for (int always : {1, 6, 21, 13, 10, 12, 17})
            EXPECT_TRUE(frmH20Model::TextFieldShown(always, kind));
    }
}

TEST_F(LandOverviewTest, DialogsByButtonAndLandKind)
{
    struct Case {
        int button, kind;
        const char* dialog;
    };
    const Case cases[] = {
        {1, 0, "frmDlgKoho"},    {1, 1, "frmDlgKoho2"},   {1, 4, "frmDlgKoho2"},    {1, 2, "frmDlgKoho3"},
        {1, 5, "frmDlgKoho3"},   {1, 3, "frmDlgKoho"},    {4, 2, "frmDlgSizen2"},   {4, 5, "frmDlgSizen2"},
        {4, 1, "frmDlgSizen"},   {4, -1, "frmDlgSizen"},  {0, 5, "frmDlgSetumen"},  {2, 0, "frmDlgKakuti"},
        {3, 0, "frmDlgKyokyu"},  {5, 5, "frmDlgDoro"},    {6, 5, "frmDlgRyuboku"},  {7, 0, "frmDlgIchi"},
        {8, 0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "button " << c.button << " kind " << c.kind);
        EXPECT_EQ(frmH20Model::DialogClass(c.button, c.kind), c.dialog);
    }
    // Only the public-law button leaves the screen unsaved; the location and
    // supply buttons replace, the others ask.
    std::set<int> asking, unsaved;
    for (const frmH20Model::DialogButton& b : frmH20Model::DialogButtons()) {
        if (b.mode == QuickInputMode::Ask)
            asking.insert(b.index);
        if (!b.savesFirst)
            unsaved.insert(b.index);
    }
    EXPECT_EQ(asking, (std::set<int>{0, 2, 4, 5, 6}));
    EXPECT_EQ(unsaved, (std::set<int>{1}));
    EXPECT_EQ(frmH20Model::DialogButtons().size(), 8u);
}

TEST_F(LandOverviewTest, EveryMasterNamedIsInTheCatalogueAndEveryColumnInTheGroupRow)
{
    std::vector<MstKind> catalogue;
    const std::int32_t n = GetMstCatalogue(catalogue);
    for (const frmH20Model::DropButton& b : frmH20Model::DropButtons()) {
        SCOPED_TRACE(b.master.toStdString());
        EXPECT_GT(FindMstIndex(catalogue, n, b.master), 0);
    }
    for (const frmH20Model::TextField& f : frmH20Model::TextFields()) {
        if (!f.master.isEmpty()) {
            SCOPED_TRACE(f.master.toStdString());
            EXPECT_GT(FindMstIndex(catalogue, n, f.master), 0);
        }
    }
    // Fourteen sentences, the print switch and the land kind, each once.
    const QStringList columns = frmH20Model::Columns();
    EXPECT_EQ(columns.size(), 16);
    EXPECT_EQ(QSet<QString>(columns.begin(), columns.end()).size(), 16);
}
