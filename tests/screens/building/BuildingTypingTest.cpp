// Typing into the building, annex and condominium-unit screens as a user
// does, key by key into the windows the tree opens by name: floor areas keep
// the decimal point as typed, show their two decimals, price with what is
// shown and save it; a number past the box's own limit is refused as typed;
// a pick in the construction grid keeps the text typed into the boxes.
#include "BuildingScreenFixture.h"

#include "platform/controls/ImNumber.h"
#include "platform/controls/ImText.h"
#include "platform/controls/SpreadGrid.h"
#include "screens/building/BuildingForms.h"
#include "screens/building/core/KentikuGrid.h"
#include "screens/building/frmH40.h"
#include "screens/building/frmH42.h"
#include "screens/building/frmH50.h"
#include "screens/general/TreeOpenedScreen.h"
#include "support/GridMouse.h"
#include "support/KeySend.h"

#include <QWidget>

namespace {

constexpr std::int32_t kTypingUnit = 61;
constexpr std::int32_t kTypingKyoyo = 51;

class BuildingTypingTest : public BuildingScreenTest {
protected:
    void SetUp() override
    {
        BuildingScreenTest::SetUp();
        RegisterBuildingForms();
        node(kTypingUnit, "101", 5, kGroup, kGroup);
        node(kTypingKyoyo, "1", 14, kGroup, kGroup);
        // Replacement cost 100,000 at the typed ratio 0.4 (その他).
        for (std::int32_t n : {kBuilding, std::int32_t(41), kTypingUnit}) {
            const char* table = n == kTypingUnit ? "T_MAN" : "T_TATE";
            hdb.execute(QStringLiteral("INSERT INTO %1 (F_CODE, F_LINK_CODE, F_BUKKEN_CODE, F_SAIYO_GENKA_CHK, "
                                       "F_SAICHITATU_GENKA, F_SONOTA_GENKA_RITU) VALUES (?, ?, ?, 2, 100000, 0.4)")
                            .arg(QString::fromLatin1(table)),
                        {vb::Variant(GetNewCode(hdb, table)), vb::Variant(report), vb::Variant(n)});
        }
    }
    double stored(const char* table, std::int32_t node, const char* column)
    {
        dao::Recordset rs = hdb.openSnapshot(
            QStringLiteral("SELECT %1 FROM %2 WHERE F_LINK_CODE = ? AND F_BUKKEN_CODE = ?").arg(column, table),
            {vb::Variant(report), vb::Variant(node)});
        return rs.eof() ? -1 : CnvNumVal(rs.value(0));
    }
    QString storedText(const char* table, std::int32_t node, const char* column)
    {
        dao::Recordset rs = hdb.openSnapshot(
            QStringLiteral("SELECT %1 FROM %2 WHERE F_LINK_CODE = ? AND F_BUKKEN_CODE = ?").arg(column, table),
            {vb::Variant(report), vb::Variant(node)});
        return rs.eof() ? QStringLiteral("<none>") : CnvStrVal(rs.value(0));
    }

    void TearDown() override
    {
        screen.close();
        BuildingScreenTest::TearDown();
    }
    ReportScreenFrame* open(const char* name, std::int32_t node)
    {
        return screen.open(name, reportFolder, report, node);
    }
    void close() { screen.close(); }

    TreeOpenedScreen screen;
};

}  // namespace

TEST_F(BuildingTypingTest, FloorAreasKeepTheirDecimalsAsTypedShownPricedAndSaved)
{
    struct Case {
        const char* form;
        std::int32_t node;
        const char* table;
        int box;
        const char* column;
        const char* typed;
        QStringList seen;   // after each key
        const char* shown;  // after leaving the box
        int priceBox;       // -1 none
        double price;
    };
    const Case cases[] = {
        {"frmH40", kBuilding, "T_TATE", 4, "F_YUKA_MEN_CALC", "98.5", {"9", "98", "98.", "98.5"}, "98.50", 7, 3940000},
        {"frmH50", 41, "T_TATE", 4, "F_YUKA_MEN_CALC", "12.5", {"1", "12", "12.", "12.5"}, "12.50", 7, 500000},
        {"frmH60", kTypingUnit, "T_MAN", 4, "F_YUKA_MEN_CALC", "65.52", {"6", "65", "65.", "65.5", "65.52"}, "65.52",
         -1, 0},
        {"frmH60", kTypingUnit, "T_MAN", 29, "F_YUKA_MEN_CALC2", "65.52", {"6", "65", "65.", "65.5", "65.52"},
         "65.52", -1, 0},
        // The tenth whole digit is past the box's limit: refused as typed.
        {"frmH40", kBuilding, "T_TATE", 4, "F_YUKA_MEN_CALC", "1234567890",
         {"1", "12", "123", "1234", "12345", "123456", "1234567", "12345678", "123456789", "123456789"},
         "123,456,789.00", -1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(QStringLiteral("%1 ImNumber1(%2) %3").arg(c.form).arg(c.box).arg(c.typed).toStdString());
        ReportScreenFrame* s = open(c.form, c.node);
        ASSERT_NE(s, nullptr);
        ctl::ImNumber* box = s->ImNumber1[c.box];
        ASSERT_TRUE(keys::focus(box));
        EXPECT_EQ(keys::typeSeen(box, QString::fromLatin1(c.typed)), c.seen);
        ASSERT_TRUE(keys::focus(s->ImNumber1[28]));
        EXPECT_EQ(box->text(), c.shown);
        if (c.priceBox >= 0) {
            EXPECT_EQ(s->ImNumber1[c.priceBox]->value(), c.price);
        }
        if (qEnvironmentVariableIsSet("QS_SHOTS"))  // for a look by hand
            s->grab().save(
                QStringLiteral("%1/typing_%2_%3.png").arg(qEnvironmentVariable("QS_SHOTS"), c.form).arg(c.box));
        const double value = box->value();
        close();
        EXPECT_EQ(stored(c.table, c.node, c.column), value);
    }
    EXPECT_EQ(boxes.count(), 0);
}

// A pick in a construction row's 不詳区分 only lays the grid out again: the
// text typed into the page's boxes just before stays, and is what is saved.
TEST_F(BuildingTypingTest, APickInTheConstructionGridKeepsTheTextTypedIntoTheBoxes)
{
    struct Case {
        const char* form;
        std::int32_t node;
        const char* table;
        SpreadGrid* (*grid)(ReportScreenFrame*);
        std::vector<std::pair<int, const char*>> boxes;  // index, column
    };
    const Case cases[] = {
        {"frmH40", kBuilding, "T_TATE", [](ReportScreenFrame* s) { return static_cast<frmH40*>(s)->Grid(3); },
         {{15, "F_TATE_KBN"}}},
        {"frmH50", 41, "T_TATE", [](ReportScreenFrame* s) { return static_cast<frmH50*>(s)->Grid(); },
         {{15, "F_TATE_KBN"}}},
        {"frmH42", kTypingKyoyo, "T_KYOYO", [](ReportScreenFrame* s) { return static_cast<frmH42*>(s)->Grid(); },
         {{5, "F_KIKAIKBN"}, {14, "F_RIYOJOKYO"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.form);
        ReportScreenFrame* s = open(c.form, c.node);
        ASSERT_NE(s, nullptr);
        ASSERT_TRUE(keys::showActive(s));
        const QString typed = QStringLiteral("昇降機Ａ号 Lift");
        for (const auto& [index, column] : c.boxes) {
            ASSERT_TRUE(keys::focus(s->ImText1[index]));
            keys::type(typed);
        }
        ASSERT_TRUE(mouse::pickCellItem(c.grid(s), KentikuGrid::Fumei, 1, QStringLiteral("0-明記")));
        for (const auto& [index, column] : c.boxes)
            EXPECT_EQ(s->ImText1[index]->text(), typed) << column;
        close();
        for (const auto& [index, column] : c.boxes)
            EXPECT_EQ(storedText(c.table, c.node, column), typed) << column;
    }
    EXPECT_EQ(boxes.count(), 0);
}
