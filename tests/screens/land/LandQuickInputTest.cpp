// The land quick-input dialogs offscreen: the lot list and its lines, the
// group's shared T_KANI row, the frontage rows, OK / cancel / close box.
#include "screens/general/GeneralForms.h"
#include "screens/general/QuickInputFixture.h"
#include "screens/general/frmDlgKobetu2.h"
#include "screens/land/LandForms.h"
#include "screens/land/frmDlgDoro.h"
#include "screens/land/frmDlgKakuti.h"
#include "screens/land/frmDlgKoho.h"
#include "screens/land/frmDlgKoho2.h"
#include "screens/land/frmDlgKoho3.h"
#include "screens/land/frmDlgKyokyu.h"
#include "screens/land/frmDlgRyuboku.h"
#include "screens/land/frmDlgSetumen.h"

#include "common/widgets/FormLifetime.h"
#include "common/widgets/FormRegistry.h"
#include "masters/PickListOwner.h"
#include "masters/frmListBox.h"
#include "platform/controls/ControlProps.h"
#include "platform/controls/ListBox.h"
#include "platform/controls/SpreadGrid.h"
#include "platform/controls/ImNumber.h"
#include "platform/controls/ImText.h"
#include "platform/notice/MessageBox.h"

#include "support/GridMouse.h"
#include "support/KeySend.h"
#include "support/MouseSend.h"

#include <QCoreApplication>
#include <QLabel>
#include <QPushButton>

#include <functional>
#include <malloc.h>
#include <memory>

namespace {

constexpr std::int32_t kGroup = 2;
const QString kCrLf = QStringLiteral("\r\n");

class LandQuickInputTest : public QuickInputTest {
protected:
    void SetUp() override
    {
        QuickInputTest::SetUp();
        RegisterLandForms();
        RegisterGeneralForms();  // the individual-factor dialog
    }
    // A valued land of the group: its title, lot number and calculated area.
    void land(std::int32_t code, const QString& title, const QString& lot, double area, std::int32_t row,
              std::int32_t parent = kGroup, int totiType = 0)
    {
        hdb.execute("INSERT INTO T_TREE (F_CODE, F_LINK_CODE, F_BUKKEN_TYPE, F_GROUP_NO, F_PARENT_NO, F_ROW, F_TITLE, "
                    "F_HYOKA_CHK, F_TOTI_TYPE, F_KAKUTI_NO) VALUES (?, ?, 2, ?, ?, ?, ?, 1, ?, ?)",
                    {vb::Variant(code), vb::Variant(report), vb::Variant(kGroup), vb::Variant(parent), vb::Variant(row),
                     vb::Variant(title), vb::Variant(static_cast<std::int16_t>(totiType)), vb::Variant(lot)});
        hdb.execute("INSERT INTO T_TOTI (F_CODE, F_LINK_CODE, F_BUKKEN_CODE, F_TISEKI_CALC) VALUES (?, ?, ?, ?)",
                    {vb::Variant(code), vb::Variant(report), vb::Variant(code), vb::Variant(area)});
    }
};

void waitFocus(QWidget* w)
{
    for (int i = 0; i < 100 && QApplication::focusWidget() != w; ++i)
        QCoreApplication::processEvents();
}

// The combo list of a column of the frontage dialog's road grid, as items.
QStringList roadList(frmDlgSetumen& d, int col)
{
    SpreadGrid* g = d.RoadGrid();
    g->setCol(col);
    g->setRow(1);
    return g->typeComboBoxList().split(QLatin1Char('\t'));
}

}  // namespace

TEST_F(LandQuickInputTest, EveryDialogIsRegisteredWithItsHeading)
{
    const QList<QPair<QString, QString>> dialogs = {
        {"frmDlgIchi", "位置・交通"},           {"frmDlgKoho", "公法上の規制（宅地）"},
        {"frmDlgKoho2", "公法上の規制（農地）"}, {"frmDlgKoho3", "公法上の規制（山林）"},
        {"frmDlgKakuti", "画地条件"},           {"frmDlgKyokyu", "供給処理施設"},
        {"frmDlgSetumen", "接面道路"},           {"frmDlgSizen", "自然的条件（農地）"},
        {"frmDlgSizen2", "自然的条件（山林）"},  {"frmDlgDoro", "道路条件及び交通接近条件等"},
        {"frmDlgRyuboku", "立木（山林）"},        {"frmDlgKobetu2", "個別格差"},
    };
    land(10, "1", "a", 100.5, 1);
    for (const auto& [name, heading] : dialogs) {
        QWidget* w = NewFormByName(name);
        ASSERT_TRUE(w) << name.toStdString();
        EXPECT_EQ(w->windowTitle(), "簡易入力");
        EXPECT_EQ(w->findChild<QLabel*>("Label1_263")->text(), heading);
        auto* d = qobject_cast<QuickInputDialog*>(w);
        ASSERT_TRUE(d);
        d->Open(reportFolder, report, kGroup, "");
        d->show();
        if (qEnvironmentVariableIsSet("QS_SHOTS"))  // for a look by hand
            d->grab().save(QStringLiteral("%1/%2.png").arg(qEnvironmentVariable("QS_SHOTS"), name));
        ReleaseForm(w);
    }
}

TEST_F(LandQuickInputTest, TickedLotsBeginTheSentenceAndSumTheArea)
{
    land(10, "1", "a", 100.5, 1);
    land(11, "2", "a", 0, 2, kGroup, 1);  // a parent land: not listed
    land(12, "1", "a", 0, 3, 11, 2);      // "2-1", under the parent
    land(13, "3", "b", 200.25, 4);
    frmDlgKakuti d;
    d.Open(reportFolder, report, kGroup, "");
    ASSERT_EQ(d.Lots().size(), 2u);
    EXPECT_EQ(d.Lots()[0].bukken, "1,2-1");
    EXPECT_EQ(d.Lots()[0].area, 100.5);
    // Without a stored row the prefixes are empty after loading; "約" only with report 0.
    EXPECT_EQ(d.Text(0)->text(), "");
    EXPECT_EQ(d.SentenceBox()->text(), "");
    d.Text(0)->setText("約");
    d.ClickLot(1);
    EXPECT_EQ(d.SentenceBox()->text(), "物件1,2-1" + kCrLf + "地積　：約100.50㎡");
    d.ClickLot(2);
    EXPECT_EQ(d.Number(2)->value(), 300.75);
    EXPECT_EQ(d.SentenceBox()->text(), "物件1,2-1" + kCrLf + "物件3" + kCrLf + "地積　：約300.75㎡");
    d.ClickLot(1);
    d.ClickLot(2);
    EXPECT_EQ(d.Number(2)->value(), 0.0);
    d.Text(0)->setText("");
    EXPECT_EQ(d.SentenceBox()->text(), "");
    d.close();
    frmDlgKakuti none;
    none.Open(reportFolder, 0, kGroup, "");
    EXPECT_EQ(none.SentenceBox()->text(), "地積　：約");
    EXPECT_EQ(none.Text(1)->text(), "約");
    none.close();
}

TEST_F(LandQuickInputTest, LandsWithoutNumbersMakeOneRowOfTheirOwn)
{
    land(10, "1", "", 50, 1);
    land(11, "2", "", 25, 2);
    land(12, "3", "x", 7, 3);
    frmDlgRyuboku d;
    d.Open(reportFolder, report, kGroup, "");
    ASSERT_EQ(d.Lots().size(), 2u);
    EXPECT_EQ(d.Lots()[0].no, "");
    EXPECT_EQ(d.Lots()[0].bukken, "1,2");
    EXPECT_EQ(d.Lots()[0].area, 75.0);  // not the whole group's 82
    d.close();
}

TEST_F(LandQuickInputTest, LandsStoredWithNoNumberJoinTheEmptyNumbersRow)
{
    land(10, "1", "", 50, 1);
    land(11, "2", "", 25, 2);
    land(12, "3", "", 5, 3);
    land(13, "4", "x", 7, 4);
    hdb.execute("UPDATE T_TREE SET F_KAKUTI_NO = NULL WHERE F_CODE = ?", {vb::Variant(11)});
    frmDlgKakuti d;
    d.Open(reportFolder, report, kGroup, "");
    ASSERT_EQ(d.Lots().size(), 2u);
    EXPECT_EQ(d.Lots()[0].no, "");
    EXPECT_EQ(d.Lots()[0].bukken, "1,2,3");  // in tree order across NULL and ''
    EXPECT_EQ(d.Lots()[0].area, 80.0);
    d.ClickLot(1);
    EXPECT_EQ(d.SentenceBox()->text(), "物件1,2,3" + kCrLf + "地積　：80.00㎡");
    d.close();
}

TEST_F(LandQuickInputTest, TwoDialogsOfOneGroupKeepEachOthersColumns)
{
    {
        frmDlgKyokyu d;
        d.Open(reportFolder, report, kGroup, "");
        d.Text(1)->setText("公共下水");
        d.OkButton()->click();
        EXPECT_EQ(d.Result(), "下 水 道：公共下水");
    }
    {
        frmDlgRyuboku d;
        d.Open(reportFolder, report, kGroup, "");
        d.Text(6)->setText("良好, 'a'");
        d.OkButton()->click();
    }
    EXPECT_EQ(kani(kGroup, "F_GESUI"), "公共下水");
    EXPECT_EQ(kani(kGroup, "F_BUIKU"), "良好, 'a'");
    frmDlgKyokyu again;
    again.Open(reportFolder, report, kGroup, "");
    EXPECT_EQ(again.SentenceBox()->text(), "下 水 道：公共下水");
    again.close();
}

TEST_F(LandQuickInputTest, OkCancelAndCloseBox)
{
    {
        frmDlgKyokyu d;
        d.Open(reportFolder, report, kGroup, "前の文章");
        EXPECT_EQ(d.SentenceBox()->text(), "前の文章");
        d.Text(3)->setText("公営");
        d.CancelButton()->click();
        EXPECT_EQ(d.Result(), "");
    }
    EXPECT_EQ(kani(kGroup, "F_SUIDO"), "<none>");
    {
        frmDlgKyokyu d;
        d.Open(reportFolder, report, kGroup, "");
        d.Text(3)->setText("公営");
        d.show();
        d.close();  // the close box
        EXPECT_EQ(d.Result(), "");
    }
    EXPECT_EQ(kani(kGroup, "F_SUIDO"), "公営");
    // Report 0 loads and saves nothing.
    {
        frmDlgKyokyu d;
        d.Open(reportFolder, 0, kGroup, "");
        d.Text(3)->setText("x");
        d.OkButton()->click();
        EXPECT_EQ(d.Result(), "上 水 道：x");
    }
    EXPECT_EQ(kani(kGroup, "F_SUIDO"), "公営");
}

TEST_F(LandQuickInputTest, PublicLawItemTextByReferenceOnlyOnOk)
{
    SetTotenConvOn(true);
    QString komoku = "前の項目";
    whenModal<frmDlgKoho>([](frmDlgKoho& d) {
        d.Text(7)->setText("風致，景観");
        d.CancelButton()->click();
    });
    frmDlgKoho a;
    EXPECT_EQ(a.ShowForm(reportFolder, report, kGroup, komoku, QString()), "");
    EXPECT_EQ(komoku, "前の項目");
    whenModal<frmDlgKoho>([](frmDlgKoho& d) {
        d.Number(23)->setValue(60);
        d.Text(7)->setText("風致，景観");
        d.OkButton()->click();
    });
    frmDlgKoho b;
    EXPECT_EQ(b.ShowForm(reportFolder, report, kGroup, komoku, QString()), "指定 60％ " + kCrLf + "風致、景観");
    EXPECT_EQ(komoku, "建ぺい率" + kCrLf + "その他の規制");
    EXPECT_EQ(kani(kGroup, "F_KENPEI_RITU1"), "60");
}

// Each public-law dialog's item box stands beside the sentence box line
// facing line: both begin at one height, under their headings, and are as
// high, in one font.
TEST_F(LandQuickInputTest, PublicLawItemBoxFacesTheSentenceLineForLine)
{
    const std::vector<std::function<std::unique_ptr<LandKohoDialog>()>> makers{
        [] { return std::make_unique<frmDlgKoho>(); }, [] { return std::make_unique<frmDlgKoho2>(); },
        [] { return std::make_unique<frmDlgKoho3>(); }};
    for (const auto& make : makers) {
        std::unique_ptr<LandKohoDialog> d = make();
        SCOPED_TRACE(d->objectName().toStdString());
        d->Open(reportFolder, report, kGroup, "");
        ASSERT_TRUE(keys::showActive(d.get()));
        ctl::ImText* items = d->ItemBox();
        ctl::ImText* bun = d->SentenceBox();
        const QRect i(items->mapTo(d.get(), QPoint()), items->size());
        const QRect b(bun->mapTo(d.get(), QPoint()), bun->size());
        EXPECT_EQ(i.top(), b.top());
        EXPECT_EQ(i.height(), b.height());
        EXPECT_LT(i.right(), b.left());
        EXPECT_EQ(items->font(), bun->font());
        for (const char* name : {"Label2_2", "Label2_0"}) {
            auto* heading = d->findChild<QLabel*>(QString::fromLatin1(name));
            ASSERT_NE(heading, nullptr);
            EXPECT_LE(heading->mapTo(d.get(), QPoint(0, heading->height())).y(), b.top()) << name;
        }
        d->close();
    }
}

TEST_F(LandQuickInputTest, FrontageDialogAlwaysLeavesEightRows)
{
    SetTotenConvOn(true);
    land(10, "1", "a", 10, 1);
    {
        frmDlgSetumen d;
        d.Open(reportFolder, report, kGroup, "");
        d.SetRoads({{"北", "約", 6, "舗装", "市道", ""}, {}, {"西", "", 4, "", "私道", ""}, {"南", "", 3, "", "", ""},
                    {"東", "", 2, "", "", ""}});
        d.MakeBun();
        EXPECT_EQ(d.SentenceBox()->text(), "北約6.0ｍ舗装市道，西4.0ｍ私道" + kCrLf + "南3.0ｍ，東2.0ｍ");
        d.OkButton()->click();
        EXPECT_EQ(d.Result(), "北約6.0ｍ舗装市道、西4.0ｍ私道" + kCrLf + "南3.0ｍ、東2.0ｍ");
    }
    const QString rows = "SELECT COUNT(*) FROM T_SETUMEN WHERE F_LINK_CODE = ? AND F_BUKKEN_CODE = ?";
    EXPECT_EQ(count(rows, {vb::Variant(report), vb::Variant(kGroup)}), 8);
    EXPECT_EQ(kani(kGroup, "F_CODE"), "<none>");  // no quick-input row for the roads
    {
        frmDlgSetumen d;
        d.Open(reportFolder, report, kGroup, "");
        EXPECT_EQ(d.Roads()[2].houi, "西");
        EXPECT_EQ(d.Roads()[1].fukuin, 0.0);
        // Delete asks; OK removes the current row.
        ui::MsgRecorder boxes;
        boxes.answer(ui::MsgResult::Ok);
        d.RoadGrid()->setActiveCell(1, 1);
        d.DeleteRoad();
        EXPECT_EQ(boxes.count(), 1);
        EXPECT_EQ(d.Roads()[1].houi, "西");
        d.RoadGrid()->setActiveCell(1, 8);
        d.InsertRoad();  // nothing on the last row
        EXPECT_EQ(d.Roads()[0].houi, "");
        d.RoadGrid()->setActiveCell(1, 1);
        d.InsertRoad();
        EXPECT_EQ(d.Roads()[2].houi, "西");
        d.SetRoads({});
        d.close();
    }
    EXPECT_EQ(count(rows, {vb::Variant(report), vb::Variant(kGroup)}), 8);
}

TEST_F(LandQuickInputTest, Kobetu2ReturnsTheRoundedProduct)
{
    constexpr std::int32_t kUnit = 20;
    whenModal<frmDlgKobetu2>([](frmDlgKobetu2& d) {
        EXPECT_EQ(d.Number(5)->value(), 1.0);  // no row: every factor 1
        d.Number(6)->setValue(1.02);
        d.Number(2)->setValue(0.98);
        EXPECT_EQ(d.Number(4)->value(), 1.0);
        d.OkButton()->click();
    });
    frmDlgKobetu2 a;
    EXPECT_EQ(a.ShowForm(reportFolder, report, kUnit, 0.0), 1.0);
    EXPECT_EQ(kani(kUnit, "F_KAISO_RITU"), "1.02");
    EXPECT_EQ(kani(kUnit, "F_ITI_RITU"), "0.98");
    whenModal<frmDlgKobetu2>([](frmDlgKobetu2& d) {
        EXPECT_EQ(d.Number(5)->value(), 0.95);  // the caller's value shown
        d.CancelButton()->click();
    });
    frmDlgKobetu2 b;
    EXPECT_EQ(b.ShowForm(reportFolder, report, kUnit, 0.95), 0.0);
    // 1.5 typed into the result by keys: 評価書へ代入 still hands back the
    // rounded product of the stored factors.
    whenModal<frmDlgKobetu2>([](frmDlgKobetu2& d) {
        ctl::ImNumber* result = d.Number(5);
        ASSERT_TRUE(keys::focus(result));
        result->selectAll();
        keys::type("1.5");
        keys::enter(result);
        EXPECT_EQ(result->value(), 1.0);
        mouse::click(d.OkButton());
    });
    frmDlgKobetu2 c;
    EXPECT_EQ(c.ShowForm(reportFolder, report, kUnit, 0.0), 1.0);
}

TEST_F(LandQuickInputTest, Kobetu2ProductPastItsBoxRaisesOneBoxAndTheDialogGoesOn)
{
    constexpr std::int32_t kUnit = 21;
    frmDlgKobetu2 d;
    d.Open(reportFolder, report, kUnit, QString());
    ASSERT_TRUE(keys::showActive(&d));
    ctl::ImNumber* kaiso = d.Number(6);
    ctl::ImNumber* iti = d.Number(2);
    ctl::ImNumber* product = d.Number(4);
    ctl::ImNumber* result = d.Number(5);
    // The product is the dialog's to write.
    EXPECT_TRUE(ctl::isReadOnly(product));
    ASSERT_TRUE(keys::focus(iti));
    iti->selectAll();
    keys::type("123");
    // Past what the product box holds, key by key: one box, both boxes empty.
    ASSERT_TRUE(keys::focus(kaiso));
    kaiso->selectAll();
    keys::type("99999999999999");
    EXPECT_EQ(boxes.count(), 1);
    if (boxes.count() > 0) {
        EXPECT_EQ(boxes.last().text, "エラー番号：380 プロパティの値が不正です。");
    }
    EXPECT_TRUE(product->isEmpty());
    EXPECT_TRUE(result->isEmpty());
    // Back to a sound factor: the dialog computes again.
    ASSERT_TRUE(keys::focus(kaiso));
    kaiso->selectAll();
    keys::type("2");
    EXPECT_EQ(product->value(), 246.0);
    EXPECT_EQ(result->value(), 246.0);
    // A value typed over the result gives way to the product at once: OK
    // hands back the rounded product.
    ASSERT_TRUE(keys::focus(result));
    result->selectAll();
    keys::type("1.5");
    EXPECT_EQ(result->value(), 246.0);
    EXPECT_EQ(product->value(), 246.0);
    EXPECT_EQ(boxes.count(), 1);
    d.OkButton()->click();
    EXPECT_EQ(d.Ritu(), 246.0);
    EXPECT_EQ(kani(kUnit, "F_KAISO_RITU"), "2");
    EXPECT_EQ(kani(kUnit, "F_ITI_RITU"), "123");
}

TEST_F(LandQuickInputTest, PublicLawCodeFieldsListTheirMasterAndTakeItsName)
{
    frmDlgKoho d;
    d.Open(reportFolder, report, kGroup, "");
    ASSERT_TRUE(keys::showActive(&d));
    const struct {
        int code, name;
    } pairs[] = {{29, 13}, {30, 14}, {31, 16}};
    for (const auto& p : pairs) {
        EXPECT_EQ(d.Number(p.code)->minValue(), 0.0) << p.code;
        EXPECT_EQ(d.Number(p.code)->maxValue(), 999.0) << p.code;
    }

    // Enter looks the code up in the field's own master; a code it lacks
    // (also 0 and the largest) empties the name.
    const struct {
        int code, name;
        const char* typed;
        const char* expected;
    } cases[] = {{30, 14, "3", "住居地域"},  {30, 14, "17", "準住居地域"}, {30, 14, "1", ""},
                 {30, 14, "999", ""},        {30, 14, "0", ""},           {31, 16, "4", "準防火地域"},
                 {29, 13, "3", "市街化調整区域"}};
    for (const auto& c : cases) {
        ctl::ImText* name = d.Text(c.name);
        name->setText("前の名");
        d.Number(c.code)->setFocus();
        waitFocus(d.Number(c.code));
        d.Number(c.code)->setText(c.typed);
        keys::enter();
        EXPECT_EQ(name->text(), QString::fromUtf8(c.expected)) << c.code << " " << c.typed;
    }

    // The focused code field shows its master; a picked row gives code and name.
    ctl::ImNumber* code = d.Number(31);
    d.Text(7)->setFocus();
    waitFocus(d.Text(7));
    code->setFocus();
    waitFocus(code);
    frmListBox* list = d.PickList()->List();
    ASSERT_TRUE(list->isVisible());
    EXPECT_EQ(d.PickList()->CurrentField(), code);
    ASSERT_EQ(list->list()->list(0), "1-防火");
    list->list()->setListIndex(2);
    list->findChild<QPushButton*>("cmdOK")->click();
    EXPECT_EQ(code->value(), 3);
    EXPECT_EQ(d.Text(16)->text(), "防火地域");
    d.close();
    EXPECT_EQ(kani(kGroup, "F_BOKA_TIIKI_CODE"), "3");
    EXPECT_EQ(kani(kGroup, "F_BOKA_TIIKI"), "防火地域");
}

TEST_F(LandQuickInputTest, FrontageCombosListTheMastersAsStoredAndDeleteAsks)
{
    // A row put in last with the lowest row number stays last: the lists keep
    // the database's order.
    db.execute("INSERT INTO T_HOUI (F_CODE, F_KBN, F_ROW, F_COL1) SELECT MAX(F_CODE) + 1, 0, 0, ? FROM T_HOUI",
               {vb::Variant(QStringLiteral("最初"))});
    frmDlgSetumen d;
    d.Open(reportFolder, report, kGroup, "");
    const QStringList houi = roadList(d, 1);
    ASSERT_GE(houi.size(), 2);
    EXPECT_EQ(houi.first(), "東");
    EXPECT_EQ(houi.last(), "最初");
    EXPECT_EQ(roadList(d, 2).first(), "約");
    EXPECT_EQ(roadList(d, 4).first(), "舗装");
    EXPECT_EQ(roadList(d, 5).first(), "国道");  // the kind's name alone, not its code
    EXPECT_EQ(roadList(d, 6).first(), "建築基準法第４２条第１項第１号道路に該当");

    d.SetRoads({{"北", "", 6, "", "", ""}, {"南", "", 4, "", "", ""}});
    d.RoadGrid()->setActiveCell(1, 1);
    ui::MsgRecorder boxes;
    boxes.answer({ui::MsgResult::Cancel, ui::MsgResult::Ok});
    d.DeleteRoad();
    EXPECT_EQ(d.Roads()[0].houi, "北");  // cancelled
    d.DeleteRoad();
    EXPECT_EQ(d.Roads()[0].houi, "南");
    ASSERT_EQ(boxes.count(), 2);
    EXPECT_EQ(boxes.last().text, "現在の行を削除します。よろしいですか？");
    EXPECT_EQ(boxes.last().icon, ui::MsgIcon::Question);
    EXPECT_EQ(boxes.last().buttons, ui::MsgButtons::OkCancel);
    d.close();
}

// The frontage road grid's lists, dropped by their arrows, show each item
// whole, however narrow the column: the (建築基準法) items differ only in
// their middles.
TEST_F(LandQuickInputTest, FrontageListsShowTheirItemsWhole)
{
    frmDlgSetumen d;
    d.Open(reportFolder, report, kGroup, "");
    ASSERT_TRUE(keys::showActive(&d));
    for (int col : {1, 5, 6}) {
        SCOPED_TRACE(col);
        ASSERT_TRUE(mouse::clickCellArrow(d.RoadGrid(), col, 1));
        QAbstractItemView* list = keys::shownCellList(d.RoadGrid());
        ASSERT_NE(list, nullptr);
        const QFontMetrics fm(list->font());
        ASSERT_GT(list->model()->rowCount(), 1);
        for (int r = 0; r < list->model()->rowCount(); ++r) {
            const QModelIndex i = list->model()->index(r, 0);
            const QString item = i.data().toString();
            EXPECT_GE(std::min(list->visualRect(i).width(), list->viewport()->width()), fm.horizontalAdvance(item))
                << item.toStdString();
        }
        keys::press(Qt::Key_Escape);  // the list only: a second would cancel the dialog
    }
    d.close();
}

// Opening the public-law dialogs again and again keeps no memory: the layout
// item the item box takes the place of goes with each dialog. Many openings,
// as the allocator's own caches count as used by a few kilobytes; a lost item
// costs some 110 bytes an opening. (A sanitizer build keeps no malloc
// statistics; its leak check covers it there.)
TEST_F(LandQuickInputTest, OpeningThePublicLawDialogKeepsNoMemory)
{
    auto openAndClose = [] {
        { frmDlgKoho d; }
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        LoadedForms();  // lets the window registry drop its closed windows, as the program's next lookup does
    };
    for (int i = 0; i < 5; ++i)
        openAndClose();
    constexpr int kOpenings = 1000;
    const auto before = static_cast<long long>(mallinfo2().uordblks);
    for (int i = 0; i < kOpenings; ++i)
        openAndClose();
    const auto grown = static_cast<long long>(mallinfo2().uordblks) - before;
    EXPECT_LT(grown, kOpenings * 16) << grown << " bytes after " << kOpenings << " openings";
}

// The road-conditions dialog keeps a road kind by its name: its list shows
// the names alone, and a pick writes and stores the name without its code.
TEST_F(LandQuickInputTest, RoadKindListShowsNamesAndAPickStoresTheName)
{
    {
        frmDlgDoro d;
        d.Open(reportFolder, report, kGroup, "");
        ASSERT_TRUE(keys::showActive(&d));
        ctl::ImText* kind = d.Text(4);
        d.Text(21)->setFocus();
        waitFocus(d.Text(21));
        keys::type(QStringLiteral("北"));
        kind->setFocus();
        waitFocus(kind);
        frmListBox* list = d.PickList()->List();
        ASSERT_TRUE(list->isVisible());
        EXPECT_EQ(list->list()->list(0), "国道");
        list->list()->setListIndex(1);
        mouse::click(list->findChild<QPushButton*>("cmdOK"));
        EXPECT_EQ(kind->text(), "都道");
        EXPECT_EQ(d.SentenceBox()->text(), "接面道路　　：北都道");
        // Back in the field by Enter from the direction, its list opens on
        // the kind the field holds.
        d.Text(21)->setFocus();
        waitFocus(d.Text(21));
        keys::press(Qt::Key_Return);
        waitFocus(kind);
        ASSERT_EQ(QApplication::focusWidget(), kind);
        ASSERT_TRUE(list->isVisible());
        EXPECT_EQ(list->list()->listIndex(), 1);
        d.close();
    }
    EXPECT_EQ(kani(kGroup, "F_SETUMEN_SHURUI"), "都道");
}
