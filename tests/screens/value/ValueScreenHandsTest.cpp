// The standard value screen (format 12 "Ｈ２６土地建物標準書式(原価法)") under a
// user's hands, on real tables: every button cell answers a click, a
// double-click and Space; a lump sum typed over gives way to the sum, which
// is what is stored; a rate past its limit is refused and a product the
// table cannot hold gives one box and empty cells, never a cut figure.
#include "ValueFixture.h"

#include "common/widgets/FormLifetime.h"
#include "common/widgets/FormRegistry.h"
#include "platform/controls/ImNumber.h"
#include "platform/controls/SpreadGrid.h"
#include "platform/notice/MsgRecorder.h"
#include "platform/vb/VbRuntime.h"
#include "records/ClsTKyoyo.h"
#include "screens/value/CostValueScreen.h"
#include "screens/value/ValueForms.h"
#include "screens/value/ValueLayout.h"
#include "support/GridMouse.h"
#include "support/KeySend.h"
#include "support/ReportFixture.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using namespace value;

class ValueScreenHandsTest : public ValueTest {
protected:
    void SetUp() override
    {
        ValueTest::SetUp();
        RegisterValueForms();
        RegisterForm(QStringLiteral("frmMst"), [] { return new MstStub; });
        sijoAsked = 0;
        CostValueScreen::SetSijoDialog([this](const QString&, std::int32_t, std::int32_t, double, const clsOption&) {
            ++sijoAsked;
            return sijoAnswer;
        });
    }
    void TearDown() override
    {
        closeScreens();
        ValueTest::TearDown();
    }
    // A land of lot "1" priced 11,907,000 and a building priced 12,634,000,
    // as the report of the issue had them; the market breakdown shown.
    CostValueScreen* openPriced()
    {
        ReportBuilder b(hdb, QStringLiteral("評価額算出"));
        report = b.report;
        group = b.group(QStringLiteral("Ａ"), 14);
        land1 = b.node(2, QStringLiteral("1"), group, lot("1"));
        b.row<ClsTToti>(land1, {{ClsTToti::col("F_KISO_KAKAKU"), vb::Variant(11907000.0)}});
        building = b.node(3, QStringLiteral("2"), group);
        b.row<ClsTTate>(building, {{ClsTTate::col("F_KISO_KAKAKU"), vb::Variant(12634000.0)}});
        option(group, QStringLiteral("市場性修正率"), 1);
        option(group, QStringLiteral("一括価格"), 1);
        // Each property's appraised value follows its row, to the yen.
        for (std::int32_t node : {group, land1, building}) {
            option(node, QStringLiteral("評価額"), 1);
            option(node, QStringLiteral("一括価格"), 1);
        }
        auto* s = qobject_cast<CostValueScreen*>(NewFormByName(QStringLiteral("frmH295")));
        if (!s)
            return nullptr;
        s->ShowForm(reportFolder, report, group, false);
        s->resize(1366, 768);
        keys::showActive(s);
        return s;
    }

    int sijoAsked = 0;
    QString sijoAnswer;
    ui::MsgRecorder boxes;
};

}  // namespace

// 市場内訳, the lot correction's 文章自動作成 and the lot text's "…" each do
// their work for a click, a double-click and Space, not only select the cell.
TEST_F(ValueScreenHandsTest, EveryButtonCellAnswersClickDoubleClickAndSpace)
{
    CostValueScreen* s = openPriced();
    ASSERT_NE(s, nullptr);
    ASSERT_EQ(s->Spread(kHyoka).MaxRows(), 2);
    ASSERT_EQ(s->Spread(kHosei).MaxRows(), 1);
    const int market = s->Model().hyoka().button;
    ASSERT_FALSE(s->vaSpread1(kHyoka)->isColHidden(market));
    const auto hoseiText = [s] { return s->Spread(kHosei).CellText(kHoseiBun, 1); };
    const auto lotText = [s] { return s->Spread(kKakutiBun).CellText(kLotBun, 1); };
    struct Case {
        const char* what;
        int grid, col;
        std::function<void()> reset;
        std::function<bool()> done;
    } cases[] = {
        {"市場内訳", kHyoka, market, [&] { sijoAsked = 0; }, [&] { return sijoAsked == 1; }},
        {"文章自動作成", kHosei, kHoseiButton,
         [&] {
             s->Model().grid(kHosei).setText(kHoseiBun, 1, QStringLiteral("前"));
             s->ShowModel();
         },
         [&] { return !hoseiText().isEmpty() && hoseiText() != QStringLiteral("前"); }},
        {"…", kKakutiBun, kLotBunButton,
         [&] {
             MstStub::answer = QStringLiteral("選んだ文章");
             s->Model().grid(kKakutiBun).setText(kLotBun, 1, QString());
             s->ShowModel();
         },
         [&] { return lotText() == QStringLiteral("選んだ文章"); }},
    };
    const std::pair<const char*, std::function<bool(SpreadGrid*, int, int)>> gestures[] = {
        {"click", mouse::clickCell}, {"double-click", mouse::doubleClickCell}, {"Space", mouse::spaceOnCell}};
    for (const Case& c : cases)
        for (const auto& [gesture, press] : gestures) {
            c.reset();
            ASSERT_FALSE(c.done()) << c.what;
            ASSERT_TRUE(press(s->vaSpread1(c.grid), c.col, 1)) << c.what << " " << gesture;
            EXPECT_TRUE(c.done()) << c.what << " " << gesture;
        }
    EXPECT_EQ(MstStub::title, "土地評価文章");
    EXPECT_EQ(boxes.count(), 0) << boxes.texts().join("/").toStdString();
}

// 5000 typed into 一括価格 is replaced by the sum at every key; the stored
// lump sum is the sum, so 第１ and 第５ print the same figure.
TEST_F(ValueScreenHandsTest, TypedLumpSumGivesWayToTheSum)
{
    CostValueScreen* s = openPriced();
    ASSERT_NE(s, nullptr);
    ctl::ImNumber* lump = s->ImNumber1[kIkkatuBox];
    const double sum = s->Spread(kHyoka).CellValue(17, 1) + s->Spread(kHyoka).CellValue(17, 2);
    ASSERT_EQ(sum, 24541000);
    EXPECT_EQ(lump->value(), sum);
    ASSERT_TRUE(keys::focus(lump));
    for (QString seen : keys::typeSeen(lump, QStringLiteral("5000")))
        EXPECT_EQ(vb::Val(seen.remove(QLatin1Char(','))), sum) << seen.toStdString();
    keys::enter();
    EXPECT_EQ(lump->value(), sum);
    s->close();
    EXPECT_EQ(column("T_GROUP", group, "F_IKKATU_KAKAKU"), "24541000");
    EXPECT_EQ(column("T_GROUP", group, "F_UTIWAKE_TOTAL"), "24541000");
    EXPECT_EQ(boxes.count(), 0) << boxes.texts().join("/").toStdString();
}

// 競売市場修正 refuses digits past its option's maximum; 123456789, within
// it, makes a trial price the table cannot hold: one box, the row's 試算価格
// and 評価額 empty, the lump sum the other row's value, and what is stored
// agrees with what shows.
TEST_F(ValueScreenHandsTest, RateLimitsAndAProductTooLargeToHold)
{
    CostValueScreen* s = openPriced();
    ASSERT_NE(s, nullptr);
    ClaSpread& t = s->Spread(kHyoka);
    const int quelbo = s->Model().hyoka().quelbo, sisan = s->Model().hyoka().sisan, hyoka = s->Model().hyoka().hyoka;
    const QString before = t.CellText(quelbo, 1);
    typeCell(*s, kHyoka, quelbo, 1, QStringLiteral("99999999999999"));
    EXPECT_EQ(t.CellText(quelbo, 1), before);
    EXPECT_EQ(t.CellText(sisan, 1), "11,907,000");

    typeCell(*s, kHyoka, quelbo, 1, QStringLiteral("123456789"));
    EXPECT_EQ(t.CellValue(quelbo, 1), 123456789);
    EXPECT_EQ(boxes.count(), 1) << boxes.texts().join("/").toStdString();
    EXPECT_EQ(t.CellText(sisan, 1), "");
    EXPECT_EQ(t.CellText(hyoka, 1), "");
    EXPECT_EQ(s->ImNumber1[kIkkatuBox]->value(), 12634000);
    s->sspJump_Click(1);
    shot(*s, QStringLiteral("frmH295-too-large"));
    shot(*s->vaSpread1(kHyoka), QStringLiteral("frmH295-too-large-table"));
    // The row computed again from a rate it can hold shows its figures again.
    typeCell(*s, kHyoka, quelbo, 1, QStringLiteral("0.5"));
    EXPECT_EQ(t.CellText(sisan, 1), "5,953,500");
    EXPECT_FALSE(t.CellText(hyoka, 1).isEmpty());
    const double lump = t.CellValue(hyoka, 1) + t.CellValue(hyoka, 2);
    EXPECT_EQ(s->ImNumber1[kIkkatuBox]->value(), lump);
    EXPECT_EQ(boxes.count(), 1) << boxes.texts().join("/").toStdString();
    s->close();
    EXPECT_EQ(column("T_GROUP", group, "F_IKKATU_KAKAKU"), QString::number(lump, 'f', 0));
}

// A group whose options show the occupancy amount and the other deductions'
// amount, with rates of three decimals: the hidden rates are still stored,
// and opening and closing the screen twice leaves 0.875 as it was on each
// of the three screens of the family.
TEST_F(ValueScreenHandsTest, HiddenRatesKeepTheirFiguresThroughOpenAndClose)
{
    const std::pair<std::int16_t, const char*> screens[] = {{0, "frmH21"}, {14, "frmH295"}, {19, "frmH217"}};
    for (const auto& [format, form] : screens) {
        ReportBuilder b(hdb, QStringLiteral("評価額算出"));
        report = b.report;
        group = b.group(QStringLiteral("Ａ"), format);
        land1 = b.node(2, QStringLiteral("1"), group, lot("1"));
        b.row<ClsTToti>(land1, {{ClsTToti::col("F_KISO_KAKAKU"), vb::Variant(10000000.0)},
                                {ClsTToti::col("F_SENYU_RITU"), vb::Variant(0.875)},
                                {ClsTToti::col("F_KOJO_RITU"), vb::Variant(0.875)}});
        clsOption o;
        ReadOptionList(o, hdb, report, group);
        for (const char* item : {"占有減価", "その他の控除減価"}) {
            o.Keta(clsOption::Ref(item), 3);
            o.Settei(clsOption::Ref(item), std::int32_t(item == std::string("占有減価") ? 2 : 1));
        }
        WriteOptionList(o, hdb, report, group, true);
        for (int round = 1; round <= 2; ++round) {
            auto* s = qobject_cast<CostValueScreen*>(NewFormByName(QString::fromLatin1(form)));
            ASSERT_NE(s, nullptr) << form;
            s->ShowForm(reportFolder, report, group, false);
            ASSERT_TRUE(keys::showActive(s));
            const HyokaColumns& c = s->Model().hyoka();
            EXPECT_TRUE(s->vaSpread1(kHyoka)->isColHidden(c.senyuAfter)) << form;
            EXPECT_TRUE(s->vaSpread1(kHyoka)->isColHidden(c.kojoRitu)) << form;
            s->close();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            EXPECT_EQ(column("T_TOTI", land1, "F_SENYU_RITU"), "0.875") << form << " " << round;
            EXPECT_EQ(column("T_TOTI", land1, "F_KOJO_RITU"), "0.875") << form << " " << round;
        }
    }
    EXPECT_EQ(boxes.count(), 0) << boxes.texts().join("/").toStdString();
}

// Every screen that writes its valuation table back through the shared save,
// with a land and a building holding a share of 12.5/100 and rates of three
// decimals, and a machinery item of the same rates where the screen has one:
// under each option setting that hides the shares, the occupancy rates or
// the other deduction's rate, opening and closing twice leaves every figure as
// stored, and the second close stores what the first did.
TEST_F(ValueScreenHandsTest, HiddenColumnsKeepStoredFiguresOnEveryScreen)
{
    struct Screen {
        const char* form;
        std::int16_t format;
        bool machinery;
    } screens[] = {{"frmH21", 0, false},  {"frmH295", 14, false}, {"frmH217", 19, false}, {"frmH22", 1, false},
                   {"frmH221", 1, true},  {"frmH211", 0, true},   {"frmH298", 14, true}};
    const std::vector<std::pair<const char*, std::int32_t>> settings[] = {
        {{"その他の控除減価", 1}, {"占有減価", 2}, {"供用占有減価", 1}, {"供用その他の控除減価率", 1}},
        {{"その他の控除減価", 2}, {"占有減価", 2}, {"供用占有減価", 1}, {"供用その他の控除減価率", 2}},
    };
    const QStringList tables{"T_GROUP", "T_TOTI", "T_TATE", "T_MAN", "T_KYOYO", "T_KAKUTI"};
    const auto stored = [&] {
        QStringList out;
        for (const QString& line : report_fixture::dump(hdb, report))
            if (tables.contains(line.section(QLatin1Char('|'), 0, 0)))
                out << line;
        return out.join(QLatin1Char('\n')).toStdString();
    };
    const std::pair<const char*, double> figures[] = {
        {"F_KYOYU_BUNSI", 12.5}, {"F_KYOYU_BUNBO", 100}, {"F_SENYU_RITU", 0.875}, {"F_KOJO_RITU", 0.955}};
    for (const Screen& sc : screens)
        for (const auto& setting : settings) {
            ReportBuilder b(hdb, QStringLiteral("評価額算出"));
            report = b.report;
            group = b.group(QStringLiteral("Ａ"), sc.format);
            land1 = b.node(2, QStringLiteral("1"), group, lot("1"));
            building = b.node(3, QStringLiteral("2"), group);
            b.row<ClsTToti>(land1, {{ClsTToti::col("F_KISO_KAKAKU"), vb::Variant(10000000.0)},
                                    {ClsTToti::col("F_KYOYU_BUNSI"), vb::Variant(12.5)},
                                    {ClsTToti::col("F_KYOYU_BUNBO"), vb::Variant(100.0)},
                                    {ClsTToti::col("F_SENYU_RITU"), vb::Variant(0.875)},
                                    {ClsTToti::col("F_KOJO_RITU"), vb::Variant(0.955)}});
            b.row<ClsTTate>(building, {{ClsTTate::col("F_KISO_KAKAKU"), vb::Variant(20000000.0)},
                                       {ClsTTate::col("F_KYOYU_BUNSI"), vb::Variant(12.5)},
                                       {ClsTTate::col("F_KYOYU_BUNBO"), vb::Variant(100.0)},
                                       {ClsTTate::col("F_SENYU_RITU"), vb::Variant(0.875)},
                                       {ClsTTate::col("F_KOJO_RITU"), vb::Variant(0.955)}});
            std::int32_t item = 0;
            if (sc.machinery) {
                item = b.node(14, QStringLiteral("機"), land1);
                b.row<ClsTKyoyo>(item, {{ClsTKyoyo::col("F_KISO_KAKAKU"), vb::Variant(300000.0)},
                                        {ClsTKyoyo::col("F_SENYU_RITU"), vb::Variant(0.875)},
                                        {ClsTKyoyo::col("F_KOJO_RITU"), vb::Variant(0.955)}});
            }
            for (const auto& [name, settei] : setting)
                option(group, QString::fromUtf8(name), settei);
            const std::string where = std::string(sc.form) + " " + setting.front().first + "=" +
                                      std::to_string(setting.front().second);
            std::string first;
            for (int round = 1; round <= 2; ++round) {
                auto* s = qobject_cast<CostValueScreen*>(NewFormByName(QString::fromLatin1(sc.form)));
                ASSERT_NE(s, nullptr) << where;
                s->ShowForm(reportFolder, report, group, false);
                ASSERT_TRUE(keys::showActive(s)) << where;
                s->close();
                QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
                for (const auto& [name, v] : figures) {
                    const QString want = QString::number(v);
                    EXPECT_EQ(column("T_TOTI", land1, name), want) << where << " round " << round;
                    EXPECT_EQ(column("T_TATE", building, name), want) << where << " round " << round;
                }
                // The item's occupancy rate shows on some of these screens, at its item's decimals.
                if (item)
                    EXPECT_EQ(column("T_KYOYO", item, "F_KOJO_RITU"), "0.955") << where << " round " << round;
                if (round == 1)
                    first = stored();
                else
                    EXPECT_EQ(stored(), first) << where;
            }
            closeScreens();
        }
    EXPECT_EQ(boxes.count(), 0) << boxes.texts().join("/").toStdString();
}
