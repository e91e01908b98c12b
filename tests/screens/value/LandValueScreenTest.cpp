// The farmland and forest value screens: the lump sum and its rounding, the
// write-back of parcels, group and lots, the automatic lot texts, and the
// windows opened by name, typed into by keys, saved and reopened.
#include "ValueFixture.h"

#include "common/widgets/FormLifetime.h"
#include "common/widgets/FormRegistry.h"
#include "common/widgets/ReportScreens.h"
#include "document/DocumentSession.h"
#include "platform/controls/ControlProps.h"
#include "platform/controls/ImNumber.h"
#include "platform/controls/ImText.h"
#include "platform/controls/Label.h"
#include "platform/controls/SSCommand.h"
#include "platform/controls/SSPanel.h"
#include "platform/controls/SpreadGrid.h"
#include "platform/notice/MsgRecorder.h"
#include "screens/value/LandValueModel.h"
#include "screens/value/LandValueRoutines.h"
#include "screens/value/LandValueScreen.h"
#include "screens/value/ValueForms.h"
#include "support/KeySend.h"
#include "support/MouseSend.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>

namespace {

using K = ValueScreenKind;

// Routines standing in for the loaders that come later: the land table and
// the lots as the test sets them; the screens' own sums; fixed lot texts
// (row 2's empty).
class LandStubRoutines : public LandValueRoutines {
public:
    struct Land {
        std::int32_t node;
        double value;
    };
    struct Lot {
        const char* no;
        double toti, ryuboku;
    };
    static inline std::vector<Land> lands;
    static inline std::vector<Lot> lots;
    static inline int hosei = 0;

    using LandValueRoutines::LandValueRoutines;
    void LoadTotiRows(ValueScreenModel& m, dao::Database&) override
    {
        ValueGrid& t = m.grid(value::kToti);
        const int col = value::landColumns(m.kind()).hyoka;
        for (const Land& l : lands)
            t.setValue(col, t.addRow(l.node, 2, QStringLiteral("土地"), QString::number(t.rowCount() + 1)), l.value);
    }
    void LoadKakutiRows(ValueScreenModel& m, dao::Database&) override
    {
        for (const Lot& l : lots) {
            const QString no = QString::fromLatin1(l.no);
            for (int g : {value::kHosei, value::kKakutiBun})
                m.grid(g).setText(value::kLotNo, m.grid(g).addRow(0, 0, QString(), no), no);
            if (m.kind() != K::H294)
                continue;
            ValueGrid& v = m.grid(value::kLotValue);
            const int r = v.addRow(0, 0, QString(), no);
            v.setText(value::kLotNo, r, no);
            v.setValue(value::kLotToti, r, l.toti);
            v.setValue(value::kLotRyuboku, r, l.ryuboku);
            v.setValue(value::kLotHyoka, r, l.toti + l.ryuboku);
        }
    }
    QString MakeHoseiBun(ValueScreenModel&, dao::Database&, int row) override
    {
        ++hosei;
        return row == 2 ? QString() : QStringLiteral("補正%1\r\n二行目").arg(row);
    }
};

using LandMasterScreen = CellMasterOf<LandValueScreen>;

class LandValueTest : public ValueTest {
protected:
    void SetUp() override
    {
        ValueTest::SetUp();
        RegisterValueForms();
        ValueRoutines::SetFactory([](ValueScreenKind k) { return std::make_unique<LandStubRoutines>(k); });
        LandStubRoutines::hosei = 0;
    }
    void TearDown() override
    {
        closeScreens();
        LandStubRoutines::lands.clear();
        LandStubRoutines::lots.clear();
        ValueTest::TearDown();
    }
    // A third parcel of lot "3" with its land record.
    std::int32_t addLand()
    {
        const std::int32_t code = GetNewCode(hdb, QStringLiteral("T_TREE"));
        hdb.execute("INSERT INTO T_TREE (F_CODE, F_LINK_CODE, F_BUKKEN_TYPE, F_GROUP_NO, F_PARENT_NO, F_HYOKA_CHK, "
                    "F_TOTI_TYPE, F_KAKUTI_NO, F_ROW) VALUES (?, ?, 2, ?, ?, 1, 0, '3', 99)",
                    {vb::Variant(code), vb::Variant(report), vb::Variant(group), vb::Variant(group)});
        hdb.execute("INSERT INTO T_TOTI (F_CODE, F_LINK_CODE, F_BUKKEN_CODE) VALUES (?, ?, ?)",
                    {vb::Variant(GetNewCode(hdb, QStringLiteral("T_TOTI"))), vb::Variant(report), vb::Variant(code)});
        return code;
    }
    // The model loaded as the screen loads it.
    std::unique_ptr<LandValueModel> load(K kind) { return loadModel<LandValueModel>(kind); }
    LandValueScreen* open(const QString& name)
    {
        auto* s = qobject_cast<LandValueScreen*>(NewFormByName(name));
        if (s)
            s->ShowForm(reportFolder, report, group, false);
        return s;
    }

    ui::MsgRecorder boxes;
};

}  // namespace

// Three parcels of 1,000,000, 2,500,000 and 0: the sum before rounding, the
// tag in row order with the 0 row; setting 1 of "一括価格" keeps a sum
// unrounded, the others round it in both boxes.
TEST_F(LandValueTest, FarmlandLumpSumAndItsRounding)
{
    build(10);
    const std::int32_t land3 = addLand();
    LandStubRoutines::lands = {{land1, 1000000}, {land2, 2500000}, {land3, 0}};
    option(group, QStringLiteral("一括価格"), 1);
    auto m = load(K::H293);
    EXPECT_EQ(m->ikkatu.number(), 3500000);
    EXPECT_EQ(m->totals[3].number(), 3500000);
    EXPECT_EQ(m->ikkatu.tag, " + 1,000,000 + 2,500,000 + 0");
    EXPECT_EQ(m->totals[3].tag, m->ikkatu.tag);

    LandStubRoutines::lands = {{land1, 1234567}, {land2, 2222222}, {land3, 0}};
    struct Case {
        std::int32_t settei;
        double expected;
    } cases[] = {{1, 3456789}, {0, 3457000}, {2, 3457000}};
    for (const Case& c : cases) {
        option(group, QStringLiteral("一括価格"), c.settei);
        m = load(K::H293);
        EXPECT_EQ(m->ikkatu.number(), c.expected) << c.settei;
        EXPECT_EQ(m->totals[3].number(), c.expected) << c.settei;
    }
}

// Saving: each parcel's trial price and appraised value become its value, a
// parcel whose land row is gone is skipped and not added; the group row takes
// the lump sum twice and the farmland's one text, no other column.
TEST_F(LandValueTest, FarmlandSaveWritesParcelsAndOnlyItsGroupColumns)
{
    build(10);
    const std::int32_t land3 = addLand();
    LandStubRoutines::lands = {{land1, 1000000}, {land2, 2500000}, {land3, 300000}};
    option(group, QStringLiteral("一括価格"), 1);
    hdb.execute("INSERT INTO T_GROUP (F_CODE, F_LINK_CODE, F_BUKKEN_CODE, F_HYOKA_HANTEI_BUN, F_RYUBOKU_UTIWAKE_BUN, "
                "F_UTIWAKE_TOTAL) VALUES (900, ?, ?, '判定', '立木', 5)",
                {vb::Variant(report), vb::Variant(group)});
    hdb.execute("DELETE FROM T_TOTI WHERE F_BUKKEN_CODE = ?", {vb::Variant(land2)});
    auto m = load(K::H293);
    m->texts[7] = QStringLiteral("その他");
    m->texts[1] = QStringLiteral("書かれない");
    m->Save(hdb);
    EXPECT_EQ(column("T_TOTI", land1, "F_SISAN_KAKAKU"), "1000000");
    EXPECT_EQ(column("T_TOTI", land1, "F_HYOKAGAKU"), "1000000");
    EXPECT_EQ(column("T_TOTI", land3, "F_HYOKAGAKU"), "300000");
    EXPECT_EQ(column("T_TOTI", land2, "F_HYOKAGAKU"), "2500000");  // in its first row
    EXPECT_EQ(column("T_GROUP", group, "F_IKKATU_KAKAKU"), "3800000");
    EXPECT_EQ(column("T_GROUP", group, "F_UTIWAKE_TOTAL"), "3800000");
    EXPECT_EQ(column("T_GROUP", group, "F_SONOTA_BUN"), "その他");
    EXPECT_EQ(column("T_GROUP", group, "F_HYOKA_HANTEI_BUN"), "判定");
    EXPECT_EQ(column("T_GROUP", group, "F_RYUBOKU_UTIWAKE_BUN"), "立木");
    // Loading again reads the farmland's text and the stored lump sum only.
    LandStubRoutines::lands.clear();
    LandValueModel again(K::H293);
    again.report = report;
    again.group = group;
    again.LoadGroupData(hdb);
    EXPECT_EQ(again.texts[7], "その他");
    EXPECT_EQ(again.texts[1], "");
    EXPECT_EQ(again.ikkatu.number(), 3800000);
}

// Report or group code 0 reads and writes nothing.
TEST_F(LandValueTest, NoGroupReadsAndWritesNothing)
{
    build(11);
    hdb.execute("INSERT INTO T_GROUP (F_CODE, F_LINK_CODE, F_BUKKEN_CODE, F_SONOTA_BUN) VALUES (900, ?, 0, 'x')",
                {vb::Variant(report)});
    LandValueModel m(K::H294);
    m.report = report;
    m.LoadGroupData(hdb);
    EXPECT_EQ(m.texts[7], "");
    m.texts[7] = QStringLiteral("y");
    m.Save(hdb);
    EXPECT_EQ(rows("T_GROUP"), 1);
    EXPECT_EQ(rows("T_KAKUTI"), 0);
}

// Forest: the land total stays unrounded while the lump sum of the lots is
// rounded; a lot with land only has trees 0, a lot with trees only land 0;
// saving stores each lot's three totals, its row and text, and the forest's
// group texts.
TEST_F(LandValueTest, ForestTotalsAndLotRows)
{
    build(11);
    LandStubRoutines::lands = {{land1, 1234567}};
    LandStubRoutines::lots = {{"1", 1234567, 0}, {"2", 0, 2222222}};
    option(group, QStringLiteral("一括価格"), 0);
    auto m = load(K::H294);
    EXPECT_EQ(m->totals[3].number(), 1234567);
    EXPECT_EQ(m->totals[3].tag, " + 1,234,567");
    EXPECT_EQ(m->ikkatu.number(), 3457000);
    EXPECT_EQ(m->ikkatu.tag, " + 1,234,567 + 2,222,222");
    const ValueGrid& lots = m->grid(value::kLotValue);
    EXPECT_EQ(lots.text(value::kLotRyuboku, 1), "0");
    EXPECT_EQ(lots.text(value::kLotToti, 2), "0");
    // A lot row stored before keeps its other columns.
    hdb.execute("INSERT INTO T_KAKUTI (F_CODE, F_LINK_CODE, F_BUKKEN_CODE, F_KAKUTI_NO, F_ROW, F_HYOJUN_CODE) "
                "VALUES (700, ?, ?, '2', 5, 42)",
                {vb::Variant(report), vb::Variant(group)});
    m->texts[1] = QStringLiteral("立木の内訳");
    m->grid(value::kHosei).setText(value::kHoseiBun, 2, QStringLiteral("補正"));
    m->Save(hdb);
    struct Expect {
        const char* lot;
        const char* toti;
        const char* ryuboku;
        const char* sum;
        const char* row;
    } expects[] = {{"1", "1234567", "0", "1234567", "1"}, {"2", "0", "2222222", "2222222", "2"}};
    for (const Expect& e : expects) {
        EXPECT_EQ(lotColumn(e.lot, "F_TOTI_KEI"), e.toti) << e.lot;
        EXPECT_EQ(lotColumn(e.lot, "F_RYUBOKU_KEI"), e.ryuboku) << e.lot;
        EXPECT_EQ(lotColumn(e.lot, "F_IKKATU_KAKAKU"), e.sum) << e.lot;
        EXPECT_EQ(lotColumn(e.lot, "F_ROW"), e.row) << e.lot;
    }
    EXPECT_EQ(lotColumn("2", "F_HOSEI_BUN"), "補正");
    EXPECT_EQ(lotColumn("2", "F_HYOJUN_CODE"), "42");
    EXPECT_EQ(rows("T_KAKUTI"), 2);
    EXPECT_EQ(column("T_GROUP", group, "F_RYUBOKU_UTIWAKE_BUN"), "立木の内訳");
    EXPECT_EQ(column("T_GROUP", group, "F_IKKATU_KAKAKU"), "3457000");
    EXPECT_EQ(column("T_GROUP", group, "F_UTIWAKE_TOTAL"), "3457000");
    EXPECT_EQ(column("T_TOTI", land1, "F_HYOKAGAKU"), "1234567");
}

// STEP6 of a format-10 or format-11 group opens its screen by name: title
// number, address, headings, the land table's width and captions, the forest's
// lot value table, lump-sum box and standing-tree text; one page.
TEST_F(LandValueTest, OpensEachFormatWithItsTitleAndParts)
{
    struct Case {
        std::int16_t format;
        const char* form;
        const char* number;
        const char* address;
        const char* heading;
        int columns;
        const char* col8;
        bool forest;
    } cases[] = {
        {10, "frmH293", "８", "ホーム > 評価書 > 評価額算出（８新書式　農地）", "①土地", 18, "占有減価修正(率)", false},
        {11, "frmH294", "９", "ホーム > 評価書 > 評価額算出（９新書式　山林）", "①　土地", 17, "建付減価", true},
    };
    for (const Case& c : cases) {
        build(c.format);
        // The options that keep the design's columns: shares and market shown,
        // the later occupancy rate, both other deductions.
        option(group, QStringLiteral("共有持分割合"), 1);
        option(group, QStringLiteral("市場性修正率"), 1);
        option(group, QStringLiteral("占有減価"), 0);
        option(group, QStringLiteral("その他の控除減価"), 7);
        ASSERT_TRUE(IsFormClassRegistered(c.form)) << c.form;
        LandValueScreen* s = open(c.form);
        ASSERT_NE(s, nullptr) << c.form;
        EXPECT_EQ(s->Address(), QString::fromUtf8(c.address));
        EXPECT_EQ(s->FormatLabel()->text(), QString::fromUtf8(c.number));
        EXPECT_EQ(s->findChild<QWidget*>("lblMenu")->property("text").toString(), "評価額算出");
        QStringList labels;
        for (ctl::Label* l : s->findChildren<ctl::Label*>())
            labels << l->text();
        EXPECT_TRUE(labels.contains("第５　評価額算出の過程"));
        EXPECT_TRUE(labels.contains(QString::fromUtf8(c.heading))) << c.form;
        EXPECT_EQ(labels.contains("③　土地及び立木"), c.forest);
        EXPECT_EQ(labels.count("※改行は[Ctrl]+{Enter]"), c.forest ? 3 : 2);
        ClaSpread& land = s->Spread(value::kToti);
        EXPECT_EQ(land.MaxCols(), c.columns);
        EXPECT_EQ(land.CellText(8, 0), QString::fromUtf8(c.col8));
        EXPECT_EQ(land.CellText(c.columns, 0), "評価額 (円)");
        EXPECT_EQ(land.CellText(c.columns - 1, 0), "その他控除減価 (円)");
        // Every land cell is locked, the occupancy columns too; the
        // occupancy columns the options do not show stay hidden.
        const ValueGrid& table = s->Model().grid(value::kToti);
        const value::LandColumns lc = value::landColumns(s->Kind());
        for (int col = 1; col <= table.columnCount(); ++col) {
            EXPECT_FALSE(table.column(col).typed) << c.form << " " << col;
            const bool hiddenAtStart = col <= 2 || col == lc.senyu || col == lc.senyuShusei || col == lc.senyuGaku;
            EXPECT_EQ(table.hidden(col), hiddenAtStart) << c.form << " " << col;
        }
        EXPECT_EQ(s->vaSpread1(value::kLotValue) != nullptr, c.forest);
        if (c.forest) {
            EXPECT_EQ(s->Spread(value::kLotValue).MaxCols(), 7);
            EXPECT_EQ(s->Spread(value::kLotValue).CellText(6, 0), "立木");
        }
        EXPECT_EQ(s->vaSpread1(value::kHyoka), nullptr);
        EXPECT_EQ(s->ImNumber1[value::kIkkatuBox]->isVisibleTo(s), c.forest);
        EXPECT_TRUE(s->ImNTotal[3]->isVisibleTo(s));
        EXPECT_EQ(s->ImText1.value(1) != nullptr, c.forest);
        EXPECT_EQ(s->cmdDrop.value(8) != nullptr, c.forest);
        EXPECT_EQ(s->cmdRepText.value(12) != nullptr, c.forest);
        EXPECT_EQ(s->ImText1.value(3), nullptr);
        EXPECT_EQ(s->MasterTitleOf(s->ImText1[7]), "追記文章");
        ASSERT_NE(s->cmdDrop.value(5), nullptr);
        ASSERT_NE(s->cmdRepText.value(0), nullptr);
        EXPECT_EQ(s->JumpButton(0)->caption(), "1 算出過程");
        EXPECT_TRUE(s->JumpButton(0)->isVisibleTo(s));
        EXPECT_FALSE(s->JumpButton(1)->isVisibleTo(s));
        EXPECT_EQ(s->Page(2), nullptr);
        UnloadReportScreens();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    EXPECT_EQ(boxes.count(), 0) << boxes.texts().join("/").toStdString();
}

// The forest screen by keys: texts typed and saved on closing, the lump sum
// taking no typing, a key into the land table changing nothing; the
// texts and totals come back on reopening.
TEST_F(LandValueTest, ForestTypedByKeysSavedAndReopened)
{
    build(11);
    LandStubRoutines::lands = {{land1, 1234567}, {land2, 0}};
    LandStubRoutines::lots = {{"1", 1234567, 0}, {"2", 0, 2222222}};
    {
        LandValueScreen* s = open("frmH294");
        s->resize(1200, 900);
        ASSERT_TRUE(keys::showActive(s));
        EXPECT_EQ(s->ImNTotal[3]->value(), 1234567);
        EXPECT_EQ(s->ImNumber1[value::kIkkatuBox]->value(), 3457000);
        s->Model().grid(value::kHosei).setText(value::kHoseiBun, 1, QStringLiteral("ア　個別格差：必要なし\r\nイ　地積：必要なし"));
        s->ShowModel();
        ASSERT_TRUE(keys::focus(s->ImText1[7]));
        keys::type("Sonota");
        ASSERT_TRUE(keys::focus(s->ImText1[1]));
        keys::type("Ryuboku");
        // The lump sum takes no typing: it always shows the sum.
        ASSERT_TRUE(keys::focus(s->ImNumber1[value::kIkkatuBox]));
        keys::type("123");
        EXPECT_EQ(s->ImNumber1[value::kIkkatuBox]->value(), 3457000);
        keys::enter();
        EXPECT_EQ(s->ImNumber1[value::kIkkatuBox]->value(), 3457000);
        EXPECT_EQ(s->Model().ikkatu.number(), 3457000);
        EXPECT_TRUE(ctl::isReadOnly(s->ImNumber1[value::kIkkatuBox]));
        EXPECT_TRUE(ctl::isReadOnly(s->ImNTotal[3]));
        SpreadGrid* g = s->vaSpread1(value::kToti);
        ASSERT_TRUE(keys::focus(g));
        g->setActiveCell(17, 1);
        keys::type("5");
        keys::enter();
        EXPECT_EQ(s->Model().grid(value::kToti).value(17, 1), 1234567);
        EXPECT_EQ(s->Spread(value::kToti).CellValue(17, 1), 1234567);
        EXPECT_EQ(s->ImNTotal[3]->value(), 1234567);
        EXPECT_EQ(s->Spread(value::kLotValue).CellText(7, 2), "2,222,222");
        shot(*s, QStringLiteral("frmH294"));
        s->close();
    }
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(column("T_GROUP", group, "F_SONOTA_BUN"), "Sonota");
    EXPECT_EQ(column("T_GROUP", group, "F_RYUBOKU_UTIWAKE_BUN"), "Ryuboku");
    EXPECT_EQ(column("T_GROUP", group, "F_IKKATU_KAKAKU"), "3457000");
    EXPECT_EQ(column("T_TOTI", land1, "F_SISAN_KAKAKU"), "1234567");
    EXPECT_EQ(lotColumn("2", "F_RYUBOKU_KEI"), "2222222");
    LandValueScreen* s = open("frmH294");
    EXPECT_EQ(s->ImText1[7]->text(), "Sonota");
    EXPECT_EQ(s->ImText1[1]->text(), "Ryuboku");
    EXPECT_EQ(s->ImNTotal[3]->value(), 1234567);
    s->close();
    EXPECT_EQ(boxes.count(), 0) << boxes.texts().join("/").toStdString();
}

// The farmland screen: its total box shows the lump sum, the lump-sum box is
// hidden and still saved.
TEST_F(LandValueTest, FarmlandShowsTheLumpSumInItsTotal)
{
    build(10);
    LandStubRoutines::lands = {{land1, 1000000}, {land2, 2500000}};
    LandStubRoutines::lots = {{"1", 0, 0}, {"2", 0, 0}};
    option(group, QStringLiteral("一括価格"), 1);
    LandValueScreen* s = open("frmH293");
    s->resize(1200, 800);
    ASSERT_TRUE(keys::showActive(s));
    EXPECT_EQ(s->ImNTotal[3]->value(), 3500000);
    EXPECT_EQ(s->ImNumber1[value::kIkkatuBox]->value(), 3500000);
    EXPECT_FALSE(s->ImNumber1[value::kIkkatuBox]->isVisible());
    EXPECT_TRUE(ctl::isReadOnly(s->ImNTotal[3]));
    ASSERT_TRUE(keys::focus(s->ImText1[7]));
    keys::type("Nochi");
    shot(*s, QStringLiteral("frmH293"));
    s->close();
    EXPECT_EQ(column("T_GROUP", group, "F_SONOTA_BUN"), "Nochi");
    EXPECT_EQ(column("T_GROUP", group, "F_UTIWAKE_TOTAL"), "3500000");
    EXPECT_EQ(column("T_TOTI", land2, "F_HYOKAGAKU"), "2500000");
    EXPECT_EQ(boxes.count(), 0) << boxes.texts().join("/").toStdString();
}

// A click on the 合計 box shows its comment, formula and value in the
// property window: on the farmland the only place the lump sum's formula shows.
TEST_F(LandValueTest, TotalBoxClickedShowsItsFormula)
{
    struct Case {
        std::int16_t format;
        const char* form;
        const char* formula;
        const char* value;
    } cases[] = {
        {10, "frmH293", " + 1,000,000 + 2,500,000", "3,500,000"},
        {11, "frmH294", " + 1,000,000 + 2,500,000", "3,500,000"},
    };
    for (const Case& c : cases) {
        build(c.format);
        LandStubRoutines::lands = {{land1, 1000000}, {land2, 2500000}};
        LandStubRoutines::lots = {{"1", 3500000, 0}};
        option(group, QStringLiteral("一括価格"), 1);
        LandValueScreen* s = open(c.form);
        s->resize(1200, 800);
        ASSERT_TRUE(keys::showActive(s));
        ASSERT_TRUE(keys::focus(s->ImText1[7]));
        ctl::ImNumber* total = s->ImNTotal[3];
        mouse::clickInto(total, total->rect().center());
        ASSERT_TRUE(total->hasFocus()) << c.form;
        const DocumentSession& session = DocumentSession::instance();
        EXPECT_EQ(session.propertyComment(), "【合計】　上記表の価格合計") << c.form;
        EXPECT_EQ(session.propertyFormula(), c.formula) << c.form;
        EXPECT_EQ(session.propertyValue(), c.value) << c.form;
        // Still out of the Enter order.
        EXPECT_FALSE(ctl::tabStop(total));
        s->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    EXPECT_EQ(boxes.count(), 0) << boxes.texts().join("/").toStdString();
}

// Each box of the two screens clicked: the hint in its tip and in the property
// window is its own; the forest's standing-tree text has none.
TEST_F(LandValueTest, EachBoxClickedShowsItsOwnHint)
{
    struct Box {
        const char* form;
        const char* array;
        int index;
        const char* hint;
    } boxesOf[] = {
        {"frmH293", "ImNTotal", 3, "【合計】　上記表の価格合計"},
        {"frmH293", "ImText1", 7, "【その他の記載事項】　表の下へ記載事項がある場合はここへ文章を入力"},
        {"frmH294", "ImNTotal", 3, "【合計】　上記表の価格合計"},
        {"frmH294", "ImNumber1", value::kIkkatuBox, "【一括価格】　上記表の評価額合計"},
        {"frmH294", "ImText1", 1, ""},
        {"frmH294", "ImText1", 7, "【その他の記載事項】　表の下へ記載事項がある場合はここへ文章を入力"},
    };
    for (std::int16_t format : {10, 11}) {
        build(format);
        LandStubRoutines::lands = {{land1, 1000000}};
        LandStubRoutines::lots = {{"1", 1000000, 0}};
        const QString form = format == 10 ? QStringLiteral("frmH293") : QStringLiteral("frmH294");
        LandValueScreen* s = open(form);
        s->resize(1200, 900);
        ASSERT_TRUE(keys::showActive(s));
        for (const Box& b : boxesOf) {
            if (form != QLatin1String(b.form))
                continue;
            SCOPED_TRACE(std::string(b.form) + " " + b.array + "(" + std::to_string(b.index) + ")");
            const QString array = QString::fromLatin1(b.array);
            QWidget* box = array == "ImNTotal"    ? static_cast<QWidget*>(s->ImNTotal[b.index])
                           : array == "ImNumber1" ? static_cast<QWidget*>(s->ImNumber1[b.index])
                                                  : static_cast<QWidget*>(s->ImText1[b.index]);
            ASSERT_NE(box, nullptr);
            s->ScrollToControl(box);
            mouse::clickInto(box, QPoint(4, 4));
            ASSERT_TRUE(box->hasFocus());
            EXPECT_EQ(box->toolTip(), QString::fromUtf8(b.hint));
            EXPECT_EQ(DocumentSession::instance().propertyComment(), QString::fromUtf8(b.hint));
        }
        // The farmland's lump sum is hidden, its hint kept.
        EXPECT_EQ(s->ImNumber1[value::kIkkatuBox]->toolTip(), "【一括価格】　上記表の評価額合計");
        s->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    EXPECT_EQ(boxes.count(), 0) << boxes.texts().join("/").toStdString();
}

// A failing save shows the error box once and leaves every row as it was.
TEST_F(LandValueTest, FailedSaveKeepsEveryRow)
{
    build(11);
    LandStubRoutines::lands = {{land1, 1234567}};
    LandStubRoutines::lots = {{"1", 1234567, 0}};
    LandValueScreen* s = open("frmH294");
    s->ImText1[1]->setText(QStringLiteral("立木"));
    hdb.execute("CREATE TRIGGER fail_lot BEFORE INSERT ON T_KAKUTI BEGIN SELECT RAISE(ABORT, 'injected'); END");
    s->Save_Data();
    EXPECT_EQ(boxes.count(), 1);
    EXPECT_EQ(column("T_GROUP", group, "F_CODE"), "<none>");
    EXPECT_EQ(column("T_TOTI", land1, "F_HYOKAGAKU"), "0");
    EXPECT_EQ(rows("T_KAKUTI"), 0);
    hdb.execute("DROP TRIGGER fail_lot");
    s->close();
    EXPECT_EQ(column("T_TOTI", land1, "F_HYOKAGAKU"), "1234567");
    EXPECT_EQ(lotColumn("1", "F_IKKATU_KAKAKU"), "1234567");
}

// CreateBun: nothing with "文章自動作成" 0; otherwise each lot's text is
// rebuilt, an empty result keeping the old one; nothing is stored meanwhile.
TEST_F(LandValueTest, CreateBunRebuildsTheLotTexts)
{
    for (K kind : {K::H293, K::H294}) {
        build(kind == K::H293 ? 10 : 11);
        LandStubRoutines::lots = {{"1", 0, 0}, {"2", 0, 0}};
        const QString name = kind == K::H293 ? "frmH293" : "frmH294";
        for (int settei : {0, 1}) {
            option(group, QStringLiteral("文章自動作成"), settei);
            LandStubRoutines::hosei = 0;
            LandValueScreen* s = open(name);
            s->Model().grid(value::kHosei).setText(value::kHoseiBun, 1, QStringLiteral("手入力1"));
            s->Model().grid(value::kHosei).setText(value::kHoseiBun, 2, QStringLiteral("手入力2"));
            s->ShowModel();
            s->CreateBun();
            EXPECT_EQ(LandStubRoutines::hosei, settei == 0 ? 0 : 2) << name.toStdString();
            EXPECT_EQ(s->Spread(value::kHosei).CellText(value::kHoseiBun, 1),
                      settei == 0 ? "手入力1" : "補正1\r\n二行目");
            EXPECT_EQ(s->Spread(value::kHosei).CellText(value::kHoseiBun, 2), "手入力2");
            EXPECT_EQ(rows("T_KAKUTI"), 0);
            s->close();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            EXPECT_EQ(lotColumn("1", "F_HOSEI_BUN"), settei == 0 ? "手入力1" : "補正1\r\n二行目");
            hdb.execute("DELETE FROM T_KAKUTI");
        }
    }
}

// The lot text's phrase button puts the picked text into the cell, which is
// saved; nothing picked changes nothing. Only the two lot text cells offer
// masters; the land table none.
TEST_F(LandValueTest, LotTextPhraseButtonAndCellMasters)
{
    build(10);
    RegisterForm(QStringLiteral("frmMst"), [] { return new MstStub; });
    LandStubRoutines::lands = {{land1, 1000}};
    LandStubRoutines::lots = {{"1", 0, 0}, {"2", 0, 0}};
    LandMasterScreen s(K::H293);
    s.ShowForm(reportFolder, report, group, false);
    EXPECT_EQ(s.stepKey(), QStringLiteral("STEP6$%1").arg(group));
    EXPECT_EQ(s.master(value::kHosei, value::kHoseiBun), "土地補正率文章");
    EXPECT_EQ(s.master(value::kKakutiBun, value::kLotBun), "土地評価文章");
    EXPECT_EQ(s.master(value::kToti, 6), "");
    MstStub::answer.clear();
    s.vaSpread1_ButtonClicked(value::kKakutiBun, value::kLotBunButton, 2);
    EXPECT_EQ(MstStub::title, "土地評価文章");
    EXPECT_EQ(s.Spread(value::kKakutiBun).CellText(value::kLotBun, 2), "");
    MstStub::answer = QStringLiteral("選んだ文章");
    s.vaSpread1_ButtonClicked(value::kKakutiBun, value::kLotBunButton, 2);
    EXPECT_EQ(s.Spread(value::kKakutiBun).CellText(value::kLotBun, 2), "選んだ文章");
    EXPECT_EQ(s.Model().grid(value::kKakutiBun).text(value::kLotBun, 2), "選んだ文章");
    s.close();
    EXPECT_EQ(lotColumn("2", "F_TOTI_RIYU_BUN"), "選んだ文章");
    EXPECT_EQ(lotColumn("2", "F_ROW"), "2");
    EXPECT_EQ(boxes.count(), 0) << boxes.texts().join("/").toStdString();
}
