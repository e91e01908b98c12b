// The machinery screen in the program: breakdown prices typed by keys into
// the rows of a land, a building (its item under an annex) and a
// condominium unit, each with a typed appraised value and machinery of its
// own, come back as typed after every save and reopening from the tree, and
// neither that nor the full recalculation moves a stored figure.
#include "ValueFixture.h"

#include "common/widgets/FormLifetime.h"
#include "platform/controls/ImNumber.h"
#include "platform/notice/MsgRecorder.h"
#include "records/ClsTKyoyo.h"
#include "records/ClsTMan.h"
#include "screens/general/GeneralForms.h"
#include "screens/value/KyoyoLayout.h"
#include "screens/value/KyoyoValueScreen.h"
#include "shell/StartUp.h"
#include "support/MainWindowTree.h"

#include <gtest/gtest.h>

namespace {

using namespace value;

class KyoyoRoundTripTest : public ValueTest {
protected:
    void SetUp() override
    {
        ValueTest::SetUp();
        savedConfig_ = qgetenv("XDG_CONFIG_HOME");
        qputenv("XDG_CONFIG_HOME", dir.file("config").toLocal8Bit());
        RegisterShellForms();
        RegisterGeneralForms();
        RegisterValueForms();
    }
    void TearDown() override
    {
        window.close();
        qputenv("XDG_CONFIG_HOME", savedConfig_);
        ValueTest::TearDown();
    }
    // Land 1, building 3 with annex 4, unit 101, in that order; an item of
    // 200,000 under the land, 300,000 under the annex, 200,000 under the
    // unit; every appraised value typed.
    void build()
    {
        ReportBuilder b(hdb, QStringLiteral("機械器具"));
        report = b.report;
        group = b.group(QStringLiteral("Ａ"), 0);
        land1 = b.node(2, QStringLiteral("1"), group, lot("1"));
        building = b.node(3, QStringLiteral("3"), group);
        annex = b.node(4, QStringLiteral("4"), building);
        unit = b.node(5, QStringLiteral("101"), group);
        b.row<ClsTToti>(land1, {});
        b.row<ClsTTate>(building, {});
        b.row<ClsTTate>(annex, {});
        b.row<ClsTMan>(unit, {});
        const std::pair<std::int32_t, double> items[] = {{land1, 200000}, {annex, 300000}, {unit, 200000}};
        for (const auto& [parent, value] : items) {
            const std::int32_t item = b.node(14, QStringLiteral("機"), parent);
            b.row<ClsTKyoyo>(item, {{ClsTKyoyo::col("F_KISO_KAKAKU"), vb::Variant(value)},
                                    {ClsTKyoyo::col("F_HYOKAGAKU"), vb::Variant(value)}});
            option(item, QStringLiteral("評価額"), 0);
        }
        for (std::int32_t node : {land1, building, unit})
            option(node, QStringLiteral("評価額"), 0);
        option(group, QStringLiteral("文章自動作成"), 0);
    }
    KyoyoValueScreen* openStep()
    {
        window.tree->clickNode(QStringLiteral("STEP6$%1").arg(group));
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return qobject_cast<KyoyoValueScreen*>(FindLoadedForm(QStringLiteral("frmH211")));
    }
    // Away to the group node: the screen closes and stores.
    void leaveStep()
    {
        window.tree->clickNode(QStringLiteral("$%1").arg(group));
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    // The stored figures, "/"-joined.
    std::string stored()
    {
        return QStringList{column("T_TOTI", land1, "F_UCHIWAKE_KAKAKU"), column("T_TOTI", land1, "F_HYOKAGAKU"),
                column("T_TATE", building, "F_UCHIWAKE_KAKAKU"), column("T_TATE", building, "F_HYOKAGAKU"),
                column("T_MAN", unit, "F_HYOKAGAKU"), column("T_GROUP", group, "F_IKKATU_KAKAKU"),
                column("T_GROUP", group, "F_KYOYO_IKKATU_KAKAKU")}
            .join(QLatin1Char('/'))
            .toStdString();
    }

    std::int32_t annex = 0, unit = 0;
    QByteArray savedConfig_;
    MainWindowTree window;
    ui::MsgRecorder boxes;
};

}  // namespace

TEST_F(KyoyoRoundTripTest, TypedBreakdownPricesSurviveSavesAndTheRecalculation)
{
    build();
    window.open(reportFolder, report, QSize(1400, 950));
    ASSERT_NE(window.tree, nullptr);
    KyoyoValueScreen* s = openStep();
    ASSERT_NE(s, nullptr);
    s->sspJump_Click(1);
    const char* typed[] = {"1500000", "4000000", "2500000"};
    for (int r = 1; r <= 3; ++r)
        typeCell(*s, kHyoka, 15, r, QString::fromLatin1(typed[r - 1]));
    EXPECT_EQ(s->ImNumber1[kIkkatuBox]->value(), 8700000);
    leaveStep();
    const std::string expected = "1500000/1700000/4000000/4300000/2700000/8700000/700000";
    EXPECT_EQ(stored(), expected);

    for (int round = 1; round <= 2; ++round) {
        s = openStep();
        ASSERT_NE(s, nullptr);
        for (int r = 1; r <= 3; ++r)
            EXPECT_EQ(s->Spread(kHyoka).CellValue(15, r), QString::fromLatin1(typed[r - 1]).toDouble())
                << "round " << round << " row " << r;
        EXPECT_EQ(s->Spread(kIkkatu).CellValue(kIkHyoka, 3), 2700000) << round;
        EXPECT_EQ(s->ImNumber1[kIkkatuBox]->value(), 8700000) << round;
        leaveStep();
        EXPECT_EQ(stored(), expected) << round;
    }

    window.tree->ReCalc();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(stored(), expected);
    UnloadReportScreens();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    s = openStep();
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->Spread(kHyoka).CellValue(15, 3), 2500000);
    EXPECT_EQ(boxes.count(), 0) << boxes.texts().join("/").toStdString();
}
