// Typing into the building, annex and condominium-unit screens as a user
// does, key by key into the windows the tree opens by name: floor areas keep
// the decimal point as typed, show their two decimals, price with what is
// shown and save it; a number past the box's own limit is refused as typed.
#include "BuildingScreenFixture.h"

#include "platform/controls/ImNumber.h"
#include "screens/building/BuildingForms.h"
#include "screens/general/TreeOpenedScreen.h"

#include <QWidget>

namespace {

constexpr std::int32_t kTypingUnit = 61;

class BuildingTypingTest : public BuildingScreenTest {
protected:
    void SetUp() override
    {
        BuildingScreenTest::SetUp();
        RegisterBuildingForms();
        node(kTypingUnit, "101", 5, kGroup, kGroup);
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
