// The farmland and forest value screens: the lump sum and its rounding, the
// write-back of parcels, group and lots, the automatic lot texts, and the
// windows opened by name, typed into by keys, saved and reopened.
#include "ValueFixture.h"

#include "common/widgets/FormLifetime.h"
#include "common/widgets/FormRegistry.h"
#include "common/widgets/ReportScreens.h"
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
        ValueRoutines::SetFactory({});
        LandStubRoutines::lands.clear();
        LandStubRoutines::lots.clear();
        UnloadReportScreens();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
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
    std::unique_ptr<LandValueModel> load(K kind)
    {
        auto m = std::make_unique<LandValueModel>(kind);
        m->ReadOptions(hdb, report, group);
        m->Clear();
        m->LoadRecords(hdb);
        m->LoadComputations();
        return m;
    }
    LandValueScreen* open(const QString& name)
    {
        auto* s = qobject_cast<LandValueScreen*>(NewFormByName(name));
        if (s)
            s->ShowForm(reportFolder, report, group, false);
        return s;
    }
    static void shot(QWidget& w, const QString& name)
    {
        const QString dir = qEnvironmentVariableIsSet("QS_SHOTS") ? qEnvironmentVariable("QS_SHOTS") : QDir::tempPath();
        w.grab().save(dir + QLatin1Char('/') + name + QStringLiteral(".png"));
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
    EXPECT_EQ(column("T_TOTI", land2, "F_HYOKAGAKU"), "<none>");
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
