// A DCF income property valued through its screens and printed as the user
// runs it: the income screen's "DCFの入力..." opens the DCF sheets, OK stores
// them, closing the income screen stores the DCF price; the preview of the
// output window then shows part Ⅱ with the DCF method line, the summary table
// and the cash-flow sheet.
#include "platform/controls/OptionButton.h"
#include "DcfWindowFixture.h"
#include "platform/controls/SpreadGrid.h"

#include "platform/controls/ImNumber.h"
#include "platform/notice/MsgRecorder.h"
#include "records/ClsTSHyodai.h"
#include "screens/income/dcf/frmH74.h"
#include "screens/income/frmH70.h"
#include "screens/value/ReportPreview.h"

#include <QApplication>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

class DcfPreviewTest : public DcfWindowTest {
protected:
    void SetUp() override
    {
        DcfWindowTest::SetUp();
        addHeading(5);
        // The group prints as format 1 (land and building, cost and income).
        hdb.execute(QStringLiteral("UPDATE T_TREE SET F_SHOSIKI_TYPE = 1 WHERE F_CODE = ?"), {vb::Variant(kGroup)});
        hdb.execute(QStringLiteral("UPDATE T_TREE SET F_HYOKA_CHK = 0 WHERE F_CODE = ?"), {vb::Variant(kIncome2)});
        // The group and income nodes as the tree stores them: no land type.
        hdb.execute(QStringLiteral("UPDATE T_TREE SET F_TOTI_TYPE = -1 WHERE F_BUKKEN_TYPE NOT IN (2, 3, 5)"));
    }
    ui::MsgRecorder boxes;
};

}  // namespace

TEST_F(DcfPreviewTest, TheDcfPropertyPrintsItsSummaryAndCashFlowSheet)
{
    frmH70 income;
    income.ShowForm(reportFolder, report, kIncome, false);
    income.Option1[3]->setValue(true);
    QTimer::singleShot(0, [&] {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            auto* dcf = qobject_cast<frmH74*>(w);
            if (dcf && dcf->isVisible())
                dcf->cmdOK_Click();
        }
    });
    income.cmdH71_Click(1);
    income.close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(shueki(kIncome, "F_HYOKA_KBN"), "3");

    const QStringList texts = previewTexts(hdb, reportFolder, report);
    const qsizetype second = texts.indexOf(QStringLiteral("Ⅱ　収益価格の試算"));
    ASSERT_GE(second, 0) << boxes.texts().join("/").toStdString() << texts.join(QLatin1Char(10)).toStdString();
    const QStringList part = texts.mid(second);
    for (const char* shown : {"　（ＤＣＦ法による）", "正味復帰価格の現価"})
        EXPECT_TRUE(part.contains(QString::fromUtf8(shown))) << shown << '\n' << part.join('\n').toStdString();
    // The cash-flow sheet with its year columns.
    for (const char* shown : {"分析期間中のキャッシュフロー", "ウ　有効純収益　　　　ア－イ", "1年目"})
        EXPECT_TRUE(part.contains(QString::fromUtf8(shown))) << shown << '\n' << part.join('\n').toStdString();
    EXPECT_EQ(boxes.count(), 0) << boxes.texts().join("/").toStdString();
}
