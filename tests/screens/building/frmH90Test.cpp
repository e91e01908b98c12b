// The comparison-price screen offscreen: a new node's defaults, a typed
// 比準価格 through save and reopen, row deletion, the time-point button's
// warnings and the decimals it hands on, and the price pushed into the units.
#include "BuildingScreenFixture.h"

#include "common/EraDates.h"
#include "common/widgets/FormRegistry.h"
#include "common/widgets/ListHelpers.h"
#include "platform/controls/ComboBox.h"
#include "platform/controls/ImNumber.h"
#include "platform/controls/ImText.h"
#include "platform/controls/Label.h"
#include "platform/controls/SpreadGrid.h"
#include "platform/notice/MsgRecorder.h"
#include "screens/building/BuildingForms.h"
#include "screens/building/frmH90.h"
#include "screens/land/frmDlgJiten.h"
#include "BuildingDialogStubs.h"
#include "support/GridKeys.h"
#include "support/GridMouse.h"
#include "support/MouseSend.h"
#include "support/KeySend.h"
#include "print/ValuationPages.h"

#include "platform/report/ReportDocument.h"
#include "print/PrintHijunhyo.h"
#include "print/clsPrintRpt.h"

#include <gtest/gtest.h>

namespace {

using namespace hijun;

class frmH90Test : public BuildingScreenTest {
protected:
    static constexpr std::int32_t kHijun = 71;
    static constexpr std::int32_t kHijun2 = 72;
    static constexpr std::int32_t kGroup2 = 11;

    void SetUp() override
    {
        BuildingScreenTest::SetUp();
        RegisterBuildingForms();
        const std::int32_t root = GetParentNo(hdb, report, 0);
        node(kGroup2, "2", 1, root, root);
        for (std::int32_t unit : {61, 62})
            man(unit, kGroup);
        man(63, kGroup2);
        node(kHijun, "1", 11, kGroup, kGroup);
        node(kHijun2, "2", 11, kGroup, kGroup);
        setHeading("F_HYOKA_NENGO = '令和', F_HYOKA_NEN = 5, F_HYOKA_TUKI = 8, F_HYOKA_HI = 20, "
                   "F_KAKAKU_JITEN_KBN = 0");
    }
    void man(std::int32_t unit, std::int32_t group)
    {
        node(unit, QString::number(unit), 5, group, group);
        hdb.execute("INSERT INTO T_MAN (F_CODE, F_LINK_CODE, F_BUKKEN_CODE, F_HYOJUN_HIJUN) VALUES (?, ?, ?, -1)",
                    {vb::Variant(unit), vb::Variant(report), vb::Variant(unit)});
    }
    double unitPrice(std::int32_t unit)
    {
        return value(QStringLiteral("SELECT F_HYOJUN_HIJUN FROM T_MAN WHERE F_LINK_CODE = ? AND F_BUKKEN_CODE = ?"),
                     unit);
    }
    // Types a cell as the user would and lets the screen react.
    static void type(frmH90& s, int col, int row, const QString& text)
    {
        s.Spread().setCellText(col, row, vb::Variant(text));
        s.CellChanged(col, row);
    }
    static void typeDate(frmH90& s, int row)
    {
        type(s, kNen, row, QStringLiteral("5"));
        type(s, kTuki, row, QStringLiteral("1"));
        type(s, kHi, row, QStringLiteral("10"));
    }

    ui::MsgRecorder boxes;
};

}  // namespace

TEST_F(frmH90Test, NewNodeShowsTheDefaults)
{
    ASSERT_TRUE(IsFormClassRegistered("frmH90"));
    frmH90 s;
    s.ShowForm(reportFolder, report, kHijun, false);
    // A node without its row shows "0-標準", and the sentence speaks of the standard unit.
    EXPECT_EQ(s.Combo1[2]->listIndex(), 0);
    s.cmdBun_Click();
    EXPECT_TRUE(s.ImText1[8]->text().contains("標準専有部分")) << s.ImText1[8]->text().toStdString();
    EXPECT_FALSE(s.ImText1[8]->text().contains("基準階")) << s.ImText1[8]->text().toStdString();
    EXPECT_EQ(s.Spread().MaxRows(), 1);
    for (int col : {kJijo, kJitenRitu, kHyojun, kTiiki, kHinto})
        EXPECT_EQ(s.Spread().CellValue(col, 1), 100) << col;
    EXPECT_EQ(s.Spread().CellText(kNengo, 1), GetTodayGengo());
    EXPECT_EQ(s.Spread().CellCboSelIndex(kHendoKbn, 1), 0);
    EXPECT_EQ(s.ImNumber1[3]->value(), 0);
    EXPECT_EQ(s.ImNumber1[4]->value(), 0);
    EXPECT_EQ(s.lblKakakuKbn()->text(), "評価日");
    EXPECT_EQ(s.ImText1[23]->text(), "令和");
    EXPECT_EQ(s.ImNumber1[14]->value(), 5);

    // Deleting the only row leaves one, empty.
    s.Grid()->setActiveCell(2, 1);
    s.cmdRow_Click(1);
    EXPECT_EQ(s.Spread().MaxRows(), 1);
    EXPECT_EQ(s.Model().state.lastDataRow(), 0);
    s.close();
    EXPECT_EQ(boxes.count(), 0) << boxes.texts().join("/").toStdString();
}

TEST_F(frmH90Test, TypedHijunSurvivesReopeningAndYieldsToTheNextEdit)
{
    {
        frmH90 s;
        s.ShowForm(reportFolder, report, kHijun, false);
        type(s, kJireiKakaku, 1, QStringLiteral("300000"));
        EXPECT_EQ(s.Spread().MaxRows(), 2);  // a row to type the next case into
        EXPECT_EQ(s.ImNumber1[3]->value(), 300000);
        EXPECT_EQ(s.ImNumber1[4]->value(), 300000);
        s.ImNumber1[4]->setValue(320000);
        s.close();
    }
    EXPECT_EQ(unitPrice(61), 320000);
    EXPECT_EQ(count("SELECT COUNT(*) FROM T_JIREI WHERE F_LINK_CODE = ? AND F_BUKKEN_CODE = ?",
                    {vb::Variant(report), vb::Variant(kHijun)}),
              1);
    frmH90 s;
    s.ShowForm(reportFolder, report, kHijun, false);
    EXPECT_EQ(s.ImNumber1[4]->value(), 320000);
    EXPECT_EQ(s.Spread().CellValue(kSisan, 1), 300000);
    type(s, kJijo, 1, QStringLiteral("50"));
    EXPECT_EQ(s.ImNumber1[3]->value(), 600000);
    EXPECT_EQ(s.ImNumber1[4]->value(), 600000);
    s.close();
    EXPECT_EQ(boxes.count(), 0) << boxes.texts().join("/").toStdString();
}

TEST_F(frmH90Test, TimePointButtonWarnsAndHandsOnTheRateDecimals)
{
    RegisterForm(QStringLiteral("frmDlgJiten"), [] { return new frmDlgJiten; });
    {
        frmH90 s;
        s.ShowForm(reportFolder, report, kHijun, false);
        s.OpenJitenDialog(1);  // the case has no date
        EXPECT_EQ(boxes.last().text, "取引時点が入力されていません。");
        typeDate(s, 1);
        int keta = -1;
        whenModal<frmDlgJiten>([&keta](frmDlgJiten& d) {
            keta = GetListCode(*d.KetaList());
            d.pressCancel();
        });
        s.OpenJitenDialog(1);
        EXPECT_EQ(keta, 1);
        EXPECT_EQ(s.Spread().CellValue(kJitenRitu, 1), 100);  // cancelled: nothing changes
        s.close();
    }
    setHeading("F_HYOKA_HI = 0");
    frmH90 s;
    s.ShowForm(reportFolder, report, kHijun, false);
    typeDate(s, 1);
    s.OpenJitenDialog(1);
    EXPECT_EQ(boxes.last().text, "評価日が入力されていません。表題で入力してください。");
    s.close();
}

TEST_F(frmH90Test, SavingPricesTheGroupsUnitsFromItsSourceNodeOnly)
{
    {
        frmH90 s;
        s.ShowForm(reportFolder, report, kHijun, false);
        type(s, kJireiKakaku, 1, QStringLiteral("250000"));
        s.close();
    }
    EXPECT_EQ(unitPrice(61), 250000);
    EXPECT_EQ(unitPrice(62), 250000);
    EXPECT_EQ(unitPrice(63), -1);  // another group
    {
        // The second comparison node of the group does not speak for it.
        frmH90 s;
        s.ShowForm(reportFolder, report, kHijun2, false);
        type(s, kJireiKakaku, 1, QStringLiteral("999000"));
        s.close();
    }
    EXPECT_EQ(unitPrice(61), 250000);
    EXPECT_EQ(GroupHijunKakaku(hdb, report, kGroup), 250000);
    {
        // A 0 is written too.
        frmH90 s;
        s.ShowForm(reportFolder, report, kHijun, false);
        s.ImNumber1[4]->setValue(0);
        s.close();
    }
    EXPECT_EQ(unitPrice(61), 0);
    EXPECT_EQ(unitPrice(62), 0);
    // Not evaluated, the first node gives way to the second.
    hdb.execute("UPDATE T_TREE SET F_HYOKA_CHK = 0 WHERE F_CODE = ?", {vb::Variant(kHijun)});
    EXPECT_EQ(HijunSourceNode(hdb, report, kGroup), kHijun2);
    EXPECT_EQ(GroupHijunKakaku(hdb, report, kGroup), 999000);
    EXPECT_EQ(boxes.count(), 0) << boxes.texts().join("/").toStdString();
}

TEST_F(frmH90Test, EmptyNumberCellsComeBackEmpty)
{
    {
        frmH90 s;
        s.ShowForm(reportFolder, report, kHijun, false);
        type(s, kJireiKakaku, 1, QStringLiteral("300000"));
        type(s, kJijo, 1, QString());  // 事情補正 cleared by the user
        s.close();
    }
    frmH90 s;
    s.ShowForm(reportFolder, report, kHijun, false);
    EXPECT_EQ(s.Spread().CellValue(kJireiKakaku, 1), 300000);
    for (int col : {kKanriNo2, kJireiNo2, kJireiNo3, kJijo, kHendoRitu})
        EXPECT_EQ(s.Spread().CellText(col, 1), "") << col;
    for (int col : {kHyojun, kTiiki, kHinto})
        EXPECT_EQ(s.Spread().CellValue(col, 1), 100) << col;
    s.close();
    EXPECT_EQ(boxes.count(), 0) << boxes.texts().join("/").toStdString();
}

TEST_F(frmH90Test, TypedFieldsShowWithoutBoxesAndComeBackAfterReopening)
{
    // A year the cover screen takes, beyond two digits: shown, and no recomputation stops on it.
    setHeading("F_HYOKA_NEN = 123");
    {
        frmH90 s;
        s.ShowForm(reportFolder, report, kHijun, false);
        ASSERT_TRUE(keys::showActive(&s));
        const auto typeInto = [](ctl::ImEdit* box, const char* text) {
            ASSERT_TRUE(keys::focus(box));
            keys::type(QString::fromLatin1(text));
        };
        typeInto(s.ImNumber1[4], "123");
        typeInto(s.ImNumber1[5], "45");
        typeInto(s.ImText1[8], "ab12");
        typeInto(s.ImText1[0], "cd34");
        EXPECT_EQ(s.ImNumber1[5]->text(), "45");
        EXPECT_EQ(s.ImNumber1[14]->value(), 123);
        EXPECT_EQ(boxes.count(), 0) << boxes.texts().join("/").toStdString();
        s.close();
    }
    frmH90 s;
    s.ShowForm(reportFolder, report, kHijun, false);
    EXPECT_EQ(s.ImNumber1[5]->value(), 45);
    EXPECT_EQ(s.ImText1[8]->text(), "ab12");
    EXPECT_EQ(s.ImText1[0]->text(), "cd34");
    s.close();
    EXPECT_EQ(boxes.count(), 0) << boxes.texts().join("/").toStdString();
}

// A case typed by keys into the row the grid adds after the last one: the row
// came with the defaults the first row has, they are stored with the case and
// printed as the price counts them; the row after it is not stored.
TEST_F(frmH90Test, ACaseTypedIntoTheAddedRowHasTheDefaultsStoredAndPrinted)
{
    const int factors[] = {kJijo, kJitenRitu, kHyojun, kTiiki, kHinto};
    {
        frmH90 s;
        s.ShowForm(reportFolder, report, kHijun, false);
        keys::typeGridCell(&s, s.Grid(), kJireiKakaku, 1, QStringLiteral("300000"));
        ASSERT_EQ(s.Spread().MaxRows(), 2);
        for (int col : factors)
            EXPECT_EQ(s.Spread().CellValue(col, 2), 100) << col;
        EXPECT_EQ(s.Spread().CellText(kNengo, 2), GetTodayGengo());
        EXPECT_EQ(s.Spread().CellCboSelIndex(kHendoKbn, 2), 0);
        keys::typeGridCell(&s, s.Grid(), kJireiKakaku, 2, QStringLiteral("200000"));
        ASSERT_EQ(s.Spread().MaxRows(), 3);
        EXPECT_EQ(s.Spread().CellValue(kSisan, 2), 200000);
        s.close();
    }
    QStringList stored;
    for (dao::Recordset rs = hdb.openSnapshot(
             "SELECT F_ROW, F_JIJO_RITU, F_JITEN_NENGO, F_HENDO_KBN, F_JITEN_RITU, F_HYOJUN_RITU, F_TIIKI_RITU, "
             "F_HINTO_RITU, F_SISAN_KAKAKU FROM T_JIREI WHERE F_LINK_CODE = ? AND F_BUKKEN_CODE = ? ORDER BY F_ROW",
             {vb::Variant(report), vb::Variant(kHijun)});
         !rs.eof(); rs.moveNext()) {
        QStringList cols;
        for (int i = 0; i < rs.fieldCount(); ++i)
            cols << CnvStrVal(rs.value(i));
        stored << cols.join(QLatin1Char('|'));
    }
    const QString era = GetTodayGengo();
    EXPECT_EQ(stored, (QStringList{QStringLiteral("1|100|%1|0|100|100|100|100|300000").arg(era),
                                   QStringLiteral("2|100|%1|0|100|100|100|100|200000").arg(era)}));

    ReportDocument doc;
    PrintHijunhyo(*startValuationRun(hdb, report, kGroup, doc), kHijun);
    // Each case: its price, over and under each of the five factors, its trial price.
    const QString printed = valuationTexts(doc, false).join(QLatin1Char('/'));
    EXPECT_TRUE(printed.endsWith(QStringLiteral("/300,000/100/100/100.0/100/100/100/100/100/100/100/300,000"
                                                "/200,000/100/100/100.0/100/100/100/100/100/100/100/200,000")))
        << printed.toStdString();

    // Opened again, the row after the stored ones has the defaults too.
    frmH90 s;
    s.ShowForm(reportFolder, report, kHijun, false);
    ASSERT_EQ(s.Spread().MaxRows(), 3);
    for (int col : factors)
        EXPECT_EQ(s.Spread().CellValue(col, 3), 100) << col;
    s.close();
    EXPECT_EQ(boxes.count(), 0) << boxes.texts().join("/").toStdString();
}

// Rows the buttons put in for a case start with the defaults, as the added
// row does, so a price typed there counts and prints as the trial price takes
// it; the untouched first row of a new node is a case to the breakdowns.
TEST_F(frmH90Test, RowsPutInByTheButtonsHaveTheDefaultsAndTheFirstRowIsACase)
{
    RegisterForm(QStringLiteral("frmDlgKobetu"), [] { return new building_stubs::Kobetu; });
    building_stubs::Reset();
    const int factors[] = {kJijo, kJitenRitu, kHyojun, kTiiki, kHinto};
    frmH90 s;
    s.ShowForm(reportFolder, report, kHijun, false);
    ASSERT_TRUE(keys::showActive(&s));

    // 標準化補正... on the new node: one case, and its answer reaches row 1.
    building_stubs::Kobetu::answer = QStringLiteral("95");
    mouse::click(s.cmdDlgKobetu[0]);
    EXPECT_EQ(building_stubs::Kobetu::caseCounts, QList<int>{1});
    EXPECT_EQ(s.Spread().CellValue(kHyojun, 1), 95);

    // 行削除 of the only row, then a price typed into the row it leaves.
    ASSERT_TRUE(mouse::clickCell(s.Grid(), kJireiKakaku, 1));
    mouse::click(s.cmdRow[1]);
    ASSERT_EQ(s.Spread().MaxRows(), 1);
    keys::typeGridCell(&s, s.Grid(), kJireiKakaku, 1, QStringLiteral("300000"));
    for (int col : factors)
        EXPECT_EQ(s.Spread().CellValue(col, 1), 100) << col;

    // 行挿入 above it, then a price typed into the row put in.
    ASSERT_TRUE(mouse::clickCell(s.Grid(), kJireiKakaku, 1));
    mouse::click(s.cmdRow[0]);
    ASSERT_EQ(s.Spread().MaxRows(), 3);
    EXPECT_EQ(s.Spread().CellValue(kJireiKakaku, 2), 300000);
    keys::typeGridCell(&s, s.Grid(), kJireiKakaku, 1, QStringLiteral("200000"));
    for (int col : factors)
        EXPECT_EQ(s.Spread().CellValue(col, 1), 100) << col;
    EXPECT_EQ(s.Spread().CellText(kNengo, 1), GetTodayGengo());
    EXPECT_EQ(s.Spread().CellValue(kSisan, 1), 200000);
    EXPECT_EQ(s.ImNumber1[3]->value(), 250000);
    s.close();
    EXPECT_EQ(boxes.count(), 0) << boxes.texts().join("/").toStdString();
}
