// The group-creation wizard without widgets: the list the counts build, the
// kinds each format offers, sorting, the checks in their order and the
// creation of group, nodes, land kind and default options in one transaction.
#include "screens/general/WizardFixture.h"
#include "screens/general/frmWizGroupModel.h"

#include <gtest/gtest.h>

#include <tuple>

namespace {

using frmWizGroupModel::ListRow;

// The label source handed to BuildList, so the list can be tested without the program's own
// labels. An unlisted kind comes back as its number, which makes it easy to spot in a failed
// comparison.
QString plainLabel(std::int16_t kind)
{
    switch (kind) {
    case 2: return QStringLiteral("土地");
    case 3: return QStringLiteral("建物");
    case 5: return QStringLiteral("ﾏﾝｼｮﾝ");
    case 9: return QStringLiteral("標準画地");
    case 10: return QStringLiteral("件外敷地");
    case 12: return QStringLiteral("ﾏﾝｼｮﾝ敷地符号");
    default: return QString::number(kind);
    }
}

// Flattens each row to "kind:number" so whole lists compare in one go. A blank row becomes ":",
// and the third field is left out.
QStringList listTexts(const std::vector<ListRow>& rows)
{
    QStringList out;
    for (const ListRow& r : rows)
        out << r.kind + QLatin1Char(':') + r.number;
    return out;
}

TEST(WizGroupList, CountsBuildTheListInOrderWithFullWidthNumbers)
{
    using M = std::map<int, std::int32_t>;
    // In the maps, key 28 counts lands, 0 buildings, 3 standard lots and 6 件外敷地. Lands are
    // numbered from 1, buildings carry on from the lands and units from the buildings, so two
    // lands and one building give 1, 2 and 3. Standard lots and 件外敷地 start again at 1. Only
    // standard lots take the group name, as in "東-１", and without a name the hyphen goes too.
    const struct {
        M counts;
        QString name;
        QStringList expected;
    } cases[] = {
        // format 14 as it opens
        {frmWizGroupModel::FormatCounts(14), QString(), {"標準画地:１", "土地:１", "建物:２"}},
        {frmWizGroupModel::FormatCounts(14), "東", {"標準画地:東-１", "土地:１", "建物:２"}},
        // two lands and a building: the building follows the lands
        {M{{28, 2}, {0, 1}}, QString(), {"土地:１", "土地:２", "建物:３"}},
        // one land and two separate units
        {M{{28, 1}, {2, 2}}, QString(), {"土地:１", "ﾏﾝｼｮﾝ:２", "ﾏﾝｼｮﾝ:３"}},
        // units continue after buildings; sites number on their own
        {M{{28, 1}, {0, 2}, {1, 1}, {2, 1}, {6, 2}, {7, 1}, {3, 2}}, "G",
         {"標準画地:G-１", "標準画地:G-２", "土地:１", "件外敷地:１", "件外敷地:２", "ﾏﾝｼｮﾝ敷地符号:１", "建物:２",
          "建物:３", "ﾏﾝｼｮﾝ:４", "ﾏﾝｼｮﾝ:５"}},
        {M{{28, 10}}, QString(), {"土地:１", "土地:２", "土地:３", "土地:４", "土地:５", "土地:６", "土地:７",
                                  "土地:８", "土地:９", "土地:１０"}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(listTexts(frmWizGroupModel::BuildList(c.counts, c.name, plainLabel)), c.expected) << c.name.toStdString();
}

TEST(WizGroupList, FormatsEnableTheirCountsAndOfferTheirKinds)
{
    using M = std::map<int, std::int32_t>;
    // A key with 0 is not the same as a missing key: the count belongs to the format but starts at
    // nothing. Map equality checks both the keys and the starting values.
    EXPECT_EQ(frmWizGroupModel::FormatCounts(14), (M{{28, 1}, {0, 1}, {3, 1}, {6, 0}, {9, 0}}));
    EXPECT_EQ(frmWizGroupModel::FormatCounts(9), (M{{28, 1}, {0, 1}, {3, 1}, {4, 1}, {6, 0}, {9, 0}}));
    EXPECT_EQ(frmWizGroupModel::FormatCounts(6), (M{{1, 1}, {7, 1}, {5, 1}}));
    EXPECT_EQ(frmWizGroupModel::FormatCounts(11), (M{{28, 1}, {3, 1}, {8, 1}, {6, 0}, {9, 0}}));
    EXPECT_EQ(frmWizGroupModel::FormatCounts(20), (M{{1, 1}, {7, 1}, {3, 1}, {4, 1}, {5, 0}}));
    // The second argument is a label supplied by the caller. It shows up among the kinds of format
    // 14, while formats 7 and 20 below leave theirs out.
    EXPECT_EQ(frmWizGroupModel::OfferedKinds(14, "目的外土地"),
              (QStringList{"標準画地", "土地", "建物", "目的外土地", "申立外"}));
    EXPECT_EQ(frmWizGroupModel::OfferedKinds(7, "件外敷地"), (QStringList{"土地", "ﾏﾝｼｮﾝ", "比準"}));
    EXPECT_EQ(frmWizGroupModel::OfferedKinds(20, "件外敷地"),
              (QStringList{"標準画地", "ﾏﾝｼｮﾝ", "ﾏﾝｼｮﾝ敷地", "比準", "収益"}));
    // The offered label and the label in the built list can differ for one kind: 12 is ﾏﾝｼｮﾝ敷地
    // here and ﾏﾝｼｮﾝ敷地符号 in plainLabel.
    EXPECT_EQ(frmWizGroupModel::KindOfText("ﾏﾝｼｮﾝ敷地"), 12);
    EXPECT_EQ(frmWizGroupModel::KindOfText("申立外"), 15);
    // Guards against a format in this range that has no counts at all.
    for (int f = 0; f <= 20; ++f)
        EXPECT_FALSE(frmWizGroupModel::FormatCounts(f).empty()) << f;
}

TEST(WizGroupList, SortsByTheNumbersValueThenItsText)
{
    // Mixes full-width and half-width digits, digits inside other text and a blank row in the
    // middle.
    std::vector<ListRow> rows = {{"建物", "１０", ""}, {"土地", "２", "イ"}, {}, {"土地", "(１)", ""},
                                 {"土地", "2", ""},    {"標準画地", "A-１", ""}};
    frmWizGroupModel::SortByNumber(rows);
    // "(１)" and "A-１" both count as 1 and are then ordered by their text; in the same way the
    // half-width 2 comes before the full-width one. １０ follows both, which a plain text sort would
    // not give. The blank row goes last.
    EXPECT_EQ(listTexts(rows), (QStringList{"土地:(１)", "標準画地:A-１", "土地:2", "土地:２", "建物:１０", ":"}));
    // An index, not a count: after sorting, five rows hold data and the last of them is at 4.
    EXPECT_EQ(frmWizGroupModel::LastDataRow(rows), 4);
}

TEST(WizGroupList, ChecksInOrderAndNameTheStep)
{
    const std::vector<ListRow> good = {{"土地", "１", ""}, {"建物", "２", ""}};
    // The blank row in the middle has neither number nor kind. The message expected for it is the
    // one about the number, which fixes the order of those two checks.
    const std::vector<ListRow> gap = {{"土地", "１", ""}, {}, {"建物", "２", ""}, {}};
    const std::vector<ListRow> noKind = {{"", "１", ""}};
    const struct {
        QString name;
        // -1 stands for no choice made; 0 is a real format and must pass.
        int format;
        std::vector<ListRow> rows;
        QString message;
        // Step 1 is the name, 2 the format and 3 the list. The first case fails all three and must
        // report step 1 only, so the earliest problem wins.
        int step;
    } cases[] = {
        {"", -1, {}, "グループ名は省略できません。", 1},
        {"G", -1, {}, "書式が選択されていません。", 2},
        {"G", 0, {ListRow{}, ListRow{}}, "物件が入力されていません。", 3},
        {"G", 0, gap, "物件番号／名前が入力は省略できません。", 3},
        {"G", 0, {{"土地", "", "イ"}}, "物件番号／名前が入力は省略できません。", 3},
        {"G", 0, noKind, "物件種類が入力されていません。", 3},
    };
    for (const auto& c : cases) {
        const auto r = frmWizGroupModel::Check(c.name, c.format, c.rows);
        // Fatal, since reading through an empty optional below would be undefined.
        ASSERT_TRUE(r.has_value()) << c.message.toStdString();
        EXPECT_EQ(r->message, c.message);
        EXPECT_EQ(r->step, c.step);
    }
    EXPECT_FALSE(frmWizGroupModel::Check("G", 0, good).has_value());
    // Empty rows below the last that holds data do not count.
    EXPECT_FALSE(frmWizGroupModel::Check("G", 0, {{"土地", "１", ""}, {}, {}}).has_value());
}

class WizGroupCreate : public WizardTest {
protected:
    // Runs the creation with a callback that logs "node/kind/format" for each request to store
    // default options. Passing false as the last argument makes the callback report failure, which
    // must undo the whole creation. The result is the new group's code, or 0 after such a failure.
    std::int32_t create(const QString& name, int format, const std::vector<ListRow>& list, bool defaultsOk = true)
    {
        return frmWizGroupModel::CreateGroup(hdb, report, name, format, list,
                                             [&](std::int32_t node, std::int32_t kind, std::int32_t f) {
                                                 defaults << QStringLiteral("%1/%2/%3").arg(node).arg(kind).arg(f);
                                                 return defaultsOk;
                                             });
    }
    // Lists the members of a group in row order. The group's own node is not among them, because
    // its F_GROUP_NO holds the root.
    QStringList treeRows(std::int32_t group)
    {
        return rows("SELECT F_BUKKEN_TYPE, F_TITLE, F_TITLE_EDA, F_PARENT_NO, F_GROUP_NO, F_HYOKA_CHK, F_TOTI_TYPE, "
                    "F_CHILDREN, F_SORT_NO, F_ROW FROM T_TREE WHERE F_LINK_CODE = ? AND F_GROUP_NO = ? ORDER BY F_ROW",
                    {vb::Variant(report), vb::Variant(group)});
    }
    // Joins several rows with a comma, so a group row written twice would show up as "3,3" and not
    // pass as "3".
    QString totiKbn(std::int32_t group)
    {
        const QStringList r = rows("SELECT F_TOTI_KBN FROM T_GROUP WHERE F_LINK_CODE = ? AND F_BUKKEN_CODE = ?",
                                   {vb::Variant(report), vb::Variant(group)});
        return r.isEmpty() ? QStringLiteral("<none>") : r.join(',');
    }
    // Grows with every create() call; clear it before checking a later group on its own.
    QStringList defaults;
};

TEST_F(WizGroupCreate, WritesTheGroupItsNodesAndTheDefaultsWhereTheyBelong)
{
    // Read before anything is created, as the new nodes are expected directly after the last row:
    // the group at +1 and its members at +2 to +4.
    const std::int32_t maxRow = count("SELECT MAX(F_ROW) FROM T_TREE WHERE F_LINK_CODE = ?", {vb::Variant(report)});
    // The two blank rows at the end must not become nodes, so the group is expected to have 3
    // children.
    std::vector<ListRow> list = {{"標準画地", "Ｇ-１", ""}, {"土地", "１", "イ"}, {"建物", "２", ""}, {}, {}};
    const std::int32_t g1 = create("Ｇ", 14, list);
    ASSERT_NE(g1, 0);
    const QString r0 = QString::number(root), c1 = QString::number(g1);
    auto row = [](int n) { return QString::number(n); };
    EXPECT_EQ(rows("SELECT F_BUKKEN_TYPE, F_TITLE, F_PARENT_NO, F_GROUP_NO, F_HYOKA_CHK, F_TOTI_TYPE, F_SHOSIKI_TYPE, "
                   "F_CHILDREN, F_ROW FROM T_TREE WHERE F_CODE = ?",
                   {vb::Variant(g1)}),
              QStringList{"1|Ｇ|" + r0 + "|" + r0 + "|1|-1|14|3|" + row(maxRow + 1)});
    // Members have the new group as both parent and group, and F_SORT_NO starts at 1 within it.
    // The standard lot has F_TOTI_TYPE -1, like the group node itself, while land and building
    // have 0.
    EXPECT_EQ(treeRows(g1), (QStringList{"9|Ｇ-１||" + c1 + "|" + c1 + "|1|-1|0|1|" + row(maxRow + 2),
                                         "2|１|イ|" + c1 + "|" + c1 + "|1|0|0|2|" + row(maxRow + 3),
                                         "3|２||" + c1 + "|" + c1 + "|1|0|0|3|" + row(maxRow + 4)}));
    EXPECT_EQ(totiKbn(g1), "3");
    // For the first group the defaults go to the root with kind 0, not to the group.
    EXPECT_EQ(defaults, QStringList{r0 + "/0/14"});

    // A second group of the same format: no defaults; then one of another format: its own.
    defaults.clear();
    // Format 14 already has its defaults from the first group, so the callback must not run at
    // all.
    const std::int32_t g2 = create("H", 14, {{"土地", "１", ""}});
    EXPECT_TRUE(defaults.isEmpty());
    EXPECT_EQ(treeRows(g2).size(), 1);
    const std::int32_t g3 = create("F", 10, {{"土地", "１", ""}, {"ﾏﾝｼｮﾝ敷地", "Ａ", ""}});
    // A format that differs from the first one gets its defaults on the new group's own node, with
    // kind 1.
    EXPECT_EQ(defaults, QStringList{QString::number(g3) + "/1/10"});
    EXPECT_EQ(totiKbn(g3), "4");
    EXPECT_EQ(treeRows(g3).at(1).section('|', 0, 0), "12");
}

TEST_F(WizGroupCreate, LandKindFollowsTheFormat)
{
    const std::pair<int, QString> cases[] = {{0, "0"}, {9, "0"}, {10, "4"}, {11, "5"}, {12, "3"}, {20, "3"}};
    for (const auto& [format, kbn] : cases)
        EXPECT_EQ(totiKbn(create("G", format, {{"土地", "１", ""}})), kbn) << format;
}

TEST_F(WizGroupCreate, AFailureLeavesTheReportAsItWas)
{
    // The whole table is compared and not just its row count, so a change left behind in an
    // existing node would be noticed too.
    const QStringList before = rows("SELECT * FROM T_TREE ORDER BY F_CODE");
    // Defaults that cannot be stored.
    EXPECT_EQ(create("G", 14, {{"土地", "１", ""}}, false), 0);
    EXPECT_EQ(rows("SELECT * FROM T_TREE ORDER BY F_CODE"), before);
    EXPECT_EQ(count("SELECT COUNT(*) FROM T_GROUP"), 0);
    // The database refusing the third property node.
    failInsertWhen("T_TREE", "NEW.F_TITLE = '３'");
    // By the time the building is refused, the group node and two lands have been inserted, so
    // this checks a real rollback. Unlike the refused defaults, a database error comes out as an
    // exception and not as 0.
    EXPECT_THROW(create("G", 14, {{"土地", "１", ""}, {"土地", "２", ""}, {"建物", "３", ""}}), vb::VbError);
    EXPECT_EQ(rows("SELECT * FROM T_TREE ORDER BY F_CODE"), before);
    EXPECT_EQ(count("SELECT COUNT(*) FROM T_GROUP"), 0);
}

}  // namespace

// On reaching the list the standard lots named under the name the list was
// built with take the name as typed; a name typed over, and other kinds, stay.
TEST(frmWizGroupModel, StandardLotsFollowTheGroupName)
{
    using frmWizGroupModel::ListRow;
    struct Case {
        const char* built;
        const char* typed;
        std::vector<ListRow> rows;
        QStringList want;
    };
    // Only the name in front changes; the number after the hyphen is kept, not counted again, so
    // 群C-２ becomes 群D-２ even in first place. Lots built without a name hold a bare number and gain
    // name and hyphen, and an empty new name removes both. In the third case the land "群C-１" looks
    // like a lot but keeps its text because of its kind.
    const Case cases[] = {
        {"", "群D", {{"標準画地", "１", ""}, {"土地", "１", ""}, {"建物", "２", ""}}, {"群D-１", "１", "２"}},
        {"群C", "群D", {{"標準画地", "群C-２", ""}, {"標準画地", "駅前", ""}, {"標準画地", "群C-１", ""}},
         {"群D-２", "駅前", "群D-１"}},
        {"群C", "", {{"標準画地", "群C-１", ""}, {"土地", "群C-１", ""}}, {"１", "群C-１"}},
        // The lots before it deleted: the third of three is still the third.
        {"群C", "群D", {{"標準画地", "群C-３", ""}, {"土地", "１", ""}}, {"群D-３", "１"}},
    };
    for (const Case& c : cases) {
        // A copy, because the renaming works in place and the cases are const.
        std::vector<ListRow> rows = c.rows;
        frmWizGroupModel::RenameStandardLots(rows, QStringLiteral("標準画地"), QString::fromUtf8(c.built),
                                             QString::fromUtf8(c.typed));
        QStringList got;
        for (const ListRow& r : rows)
            got << r.number;
        EXPECT_EQ(got, c.want) << c.built << " -> " << c.typed;
    }
}
