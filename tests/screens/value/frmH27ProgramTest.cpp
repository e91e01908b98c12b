// Groups made as "グループ新規作成" makes them ("５－１マンション一体(比準)" and
// "５－２マンション分離(比準)" with the wizard's property list), their
// properties given the records their own screens store: the tree opens
// frmH27 and frmH28 by name from the groups' 評価額算出 nodes, keys go into
// them, and what was typed is there again after moving away and back.
#include "frmH27Fixture.h"

#include "common/widgets/FormLifetime.h"
#include "common/widgets/FormRegistry.h"
#include "common/widgets/ReportScreens.h"
#include "document/TreeQueries.h"
#include "platform/controls/ImText.h"
#include "platform/notice/MsgRecorder.h"
#include "screens/general/frmWizGroupModel.h"
#include "screens/value/frmH28.h"
#include "screens/value/ValueForms.h"
#include "shell/PropertyTreeModel.h"
#include "support/KeySend.h"

#include <gtest/gtest.h>

namespace {

// Builds wizard-made groups and finds and opens their screens the way the tree does. Screens are
// handled as raw pointers here: UnloadReportScreens followed by a flush of deferred deletes ends
// their life, so no pointer or grid reference may be used past that pair.
class H27ProgramTest : public H27Test {
protected:
    void SetUp() override
    {
        H27Test::SetUp();
        // NewFormByName can only find frmH27 and frmH28 by name once they are registered.
        RegisterValueForms();
    }
    void TearDown() override
    {
        // Screens left open by a failed assertion go first, while the fixture's database still
        // exists; H27Test::TearDown must stay last.
        UnloadReportScreens();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        H27Test::TearDown();
    }
    // The group as the wizard creates it, with every unit's and land's record.
    std::int32_t wizardGroup(std::int32_t format, const QString& name)
    {
        const auto rows = frmWizGroupModel::BuildList(frmWizGroupModel::FormatCounts(format), name, [&](std::int16_t k) {
            return GetBukkenKindLabel(hdb, report, k);
        });
        const std::int32_t g =
            frmWizGroupModel::CreateGroup(hdb, report, name, format, rows, [](std::int32_t, std::int32_t, std::int32_t) {
                return true;
            });
        dao::Recordset rs = hdb.openSnapshot(
            QStringLiteral("SELECT F_CODE, F_BUKKEN_TYPE FROM T_TREE WHERE F_LINK_CODE = ? AND F_GROUP_NO = ?"),
            {vb::Variant(report), vb::Variant(g)});
        std::vector<std::pair<std::int32_t, std::int32_t>> nodes;
        for (; !rs.eof(); rs.moveNext())
            nodes.emplace_back(CnvLngVal(rs.value(0)), CnvLngVal(rs.value(1)));
        // Only lands (2) and units (5) get a record; other kinds of node in the group are passed
        // over.
        for (const auto& [code, kind] : nodes) {
            std::unique_ptr<TableRecord> rec = NewBukkenRec(kind);
            if (!rec || (kind != 2 && kind != 5))
                continue;
            rec->Clear();
            if (kind == 5) {
                // The figures agree with each other: 300,000 * 60 = 18,000,000, and less the
                // building's 6,000,000 each unit adds 12,000,000 to the land price that frmH28
                // splits.
                rec->COLDATA("F_HYOJUN_HIJUN", vb::Variant(300000.0));
                rec->COLDATA("F_YUKA_MEN_CALC2", vb::Variant(60.0));
                rec->COLDATA("F_HIJUN_KAKAKU", vb::Variant(18000000.0));
                rec->COLDATA("F_KISO_KAKAKU", vb::Variant(6000000.0));
            } else {
                // Equal areas give the lands equal shares of that price, apart from rounding.
                rec->COLDATA("F_TISEKI_CALC", vb::Variant(150.0));
            }
            rec->WriteLinkRow(hdb, {vb::Variant(report), vb::Variant(code)});
        }
        return g;
    }
    // The screen the tree opens for the group's 評価額算出 node.
    static QString valueScreenOf(PropertyTreeModel& tree, std::int32_t g)
    {
        // The parent's key must end in "$" plus the group number; the "$" keeps group 2 from
        // matching a key ending in "$12". An empty result means no such node was found.
        for (PropertyNode* node : tree.nodesInTreeOrder())
            if (node->key.startsWith(QStringLiteral("STEP6")) && node->parent &&
                node->parent->key.endsWith(QLatin1Char('$') + QString::number(g)))
                return tree.GetNodeFormName(node);
        return QString();
    }
    ManValueFrame* openByName(const QString& name, std::int32_t g)
    {
        // The cast gives null for a name that yields no ManValueFrame, which the caller asserts
        // on.
        auto* s = qobject_cast<ManValueFrame*>(NewFormByName(name));
        if (!s)
            return nullptr;
        s->ShowForm(reportFolder, report, g, true);
        s->resize(1300, 900);
        keys::showActive(s);
        return s;
    }
    ui::MsgRecorder boxes;
};

}  // namespace

// For each format the screen name comes from the tree, a rate and a text are typed, the screen is
// unloaded, and a second one opened by the same name must show both.
TEST_F(H27ProgramTest, WizardGroupsOpenTheirScreensFromTheTree)
{
    ReportBuilder b(hdb, QStringLiteral("比準のみの評価書"));
    report = b.report;
    const struct {
        std::int32_t format;
        const char* name;
        const char* screen;
        int col;  // a typed rate of the valuation table
    } cases[] = {{6, "一体", "frmH27", frmH27Model::kHyQuelbo}, {7, "分離", "frmH28", frmH28Model::kH8Quelbo}};
    // Both groups are made before the tree loads, so one load covers them and each has to be told
    // apart by its number.
    std::map<std::int32_t, std::int32_t> groups;
    for (const auto& c : cases)
        groups[c.format] = wizardGroup(c.format, QString::fromUtf8(c.name));
    PropertyTreeModel tree;
    ASSERT_TRUE(tree.open(reportFolder, report));
    tree.load();
    for (const auto& c : cases) {
        const std::int32_t g = groups[c.format];
        ASSERT_NE(g, 0);
        const QString name = valueScreenOf(tree, g);
        ASSERT_EQ(name, c.screen);
        {
            ManValueFrame* s = openByName(name, g);
            ASSERT_NE(s, nullptr) << c.screen;
            ValueGrid& t = s->Model().grid(2);
            ASSERT_GT(t.rowCount(), 0) << c.screen;
            const int row = t.rowCount();  // a unit: the units follow the lands
            SpreadGrid* grid = s->vaSpread1(2);
            ASSERT_TRUE(keys::focus(grid));
            grid->setActiveCell(c.col, row);
            keys::type(QStringLiteral("0.7"));
            // Enter ends the cell's edit, so the grid model holds the rate before focus moves on.
            keys::enter();
            EXPECT_EQ(t.value(c.col, row), 0.7) << c.screen;
            // No Enter follows this text, so unloading the screen has to store it as it stands.
            ASSERT_TRUE(keys::focus(s->ImText1[7]));
            keys::type(QStringLiteral("追記事項"));
            shot(*s, QStringLiteral("program_") + name);
            // Moving away closes the screen, as the tree does before opening another.
            UnloadReportScreens();
            // deleteLater is not carried out without a running event loop, so the delete is forced
            // here; s and t dangle afterwards, hence the enclosing block.
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
        ManValueFrame* again = openByName(name, g);
        ASSERT_NE(again, nullptr);
        const ValueGrid& t = again->Model().grid(2);
        EXPECT_EQ(t.value(c.col, t.rowCount()), 0.7) << c.screen;
        EXPECT_EQ(again->ImText1[7]->text(), "追記事項") << c.screen;
        UnloadReportScreens();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    // A message box raised at any step, even one that left the values right, fails the test and
    // its text is printed.
    EXPECT_EQ(boxes.count(), 0) << boxes.texts().join("/").toStdString();
}
