// The one-piece condominium cost screen in the program: a group made by
// 「グループ新規作成」 with format "３－１マンション一体(原価法)" opens it from
// its 評価額算出 node in the main window's tree; what was typed shows again
// after moving away and back; the full recalculation rebuilds the texts only
// when the group composes.
#include "frmH23Fixture.h"

#include "common/widgets/FormRegistry.h"
#include "common/widgets/ReportScreens.h"
#include "document/DocumentSession.h"
#include "platform/controls/ComboBox.h"
#include "platform/controls/ImNumber.h"
#include "platform/controls/ImText.h"
#include "platform/controls/SpreadGrid.h"
#include "platform/notice/MsgRecorder.h"
#include "screens/general/GeneralForms.h"
#include "screens/general/frmWizGroup.h"
#include "screens/value/ValueForms.h"
#include "screens/value/frmH23.h"
#include "shell/StartUp.h"
#include "shell/frmMain.h"
#include "shell/frmMenu.h"
#include "support/KeySend.h"
#include "support/MainWindowTree.h"

#include <QComboBox>
#include <QDockWidget>

#include <gtest/gtest.h>

namespace {

// The group wizard as the user fills it: a name, the format "３－１マンション
// 一体(原価法)" with its offered properties, 開始; cancelled unless `fill`.
class H23GroupWizardDriver : public QWidget {
    Q_OBJECT
public:
    static inline bool fill = false;
    Q_INVOKABLE int Show_Form(const QString& folder, int report)
    {
        if (!fill)
            return 0;
        frmWizGroup w;
        if (!w.Open(folder, report))
            return 0;
        w.GroupName()->setEditText(QStringLiteral("一体"));
        w.Format()->setCurrentIndex(2);
        EXPECT_EQ(w.Format()->currentText(), "３－１マンション一体(原価法)");
        w.Rebuild();
        return w.Start() ? w.Result() : 0;
    }
};

class H23ProgramTest : public H23Test {
protected:
    void SetUp() override
    {
        H23Test::SetUp();
        savedConfig_ = qgetenv("XDG_CONFIG_HOME");
        qputenv("XDG_CONFIG_HOME", dir.file("config").toLocal8Bit());
        RegisterShellForms();
        RegisterGeneralForms();
        RegisterValueForms();
        // The tree offers the wizard for a report without groups: cancelled there.
        H23GroupWizardDriver::fill = false;
        RegisterForm(QStringLiteral("frmWizGroup"), [] { return new H23GroupWizardDriver; });
        window.open(reportFolder, report, QSize(1400, 950));
        if (HasFatalFailure())
            return;
        main = window.main;
        tree = window.tree;
    }
    void TearDown() override
    {
        window.close();
        qputenv("XDG_CONFIG_HOME", savedConfig_);
        H23Test::TearDown();
    }
    frmH23* openValueStep()
    {
        tree->clickNode(QStringLiteral("STEP6$%1").arg(group));
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return qobject_cast<frmH23*>(FindLoadedForm(QStringLiteral("frmH23")));
    }
    QString groupText(const char* col) { return column(QStringLiteral("T_GROUP"), group, QString::fromLatin1(col)); }

    QByteArray savedConfig_;
    MainWindowTree window;
    frmMain* main = nullptr;
    frmMenu* tree = nullptr;
    ui::MsgRecorder boxes;
};

}  // namespace

TEST_F(H23ProgramTest, GroupWizardTreeAndRecalculation)
{
    H23GroupWizardDriver::fill = true;
    tree->GroupWiz();
    group = count(QStringLiteral("SELECT MAX(F_CODE) FROM T_TREE WHERE F_LINK_CODE = ? AND F_BUKKEN_TYPE = 1 "
                                 "AND F_SHOSIKI_TYPE = 2"),
                  {vb::Variant(report)});
    ASSERT_NE(group, 0);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM T_TREE WHERE F_LINK_CODE = ? AND F_BUKKEN_TYPE = 1"),
                    {vb::Variant(report)}),
              1);
    const std::int32_t unit = count(QStringLiteral("SELECT MIN(F_CODE) FROM T_TREE WHERE F_LINK_CODE = ? "
                                                   "AND F_PARENT_NO = ? AND F_BUKKEN_TYPE = 5"),
                                    {vb::Variant(report), vb::Variant(group)});
    ASSERT_NE(unit, 0);
    // The unit's prices as its own screen would have stored them.
    ClsTMan man;
    man.Clear();
    man.COLDATA(ClsTMan::col("F_KISO_KAKAKU"), vb::Variant(3000000.0));
    man.COLDATA(ClsTMan::col("F_SIKITI_KAKAKU"), vb::Variant(1000000.0));
    man.WriteLinkRow(hdb, {vb::Variant(report), vb::Variant(unit)});
    setOption(group, "文章自動作成", 0);

    frmH23* s = openValueStep();
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->Spread(1).CellText(frmH23Model::kCoSeki, 1), "4,000,000");
    ASSERT_TRUE(keys::focus(s->Combo1[1]));
    keys::press(Qt::Key_End);
    EXPECT_EQ(s->Combo1[1]->currentIndex(), 5);
    s->sspJump_Click(1);
    typeCell(*s, 1, frmH23Model::kCoKobetu, 1, "1.2");
    EXPECT_EQ(s->Spread(2).CellText(frmH23Model::kHySeki, 1), "4,800,000");
    ASSERT_TRUE(keys::focus(s->ImText1[1]));
    keys::type(QStringLiteral("手書き"));
    ASSERT_TRUE(keys::focus(s->ImText1[20]));
    keys::type(QStringLiteral("手書き"));
    EXPECT_EQ(s->ImNumber1[11]->value(), 4800000);
    shot(*main, QStringLiteral("h23_program"));

    // Away to the group node and back.
    tree->clickNode(QStringLiteral("$%1").arg(group));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(FindLoadedForm(QStringLiteral("frmH23")), nullptr);
    EXPECT_EQ(groupText("F_UTIWAKE_TOTAL"), groupText("F_IKKATU_KAKAKU"));
    EXPECT_EQ(groupText("F_IKKATU_KAKAKU"), "4800000");
    EXPECT_EQ(groupText("F_MEN_KBN"), "5");
    s = openValueStep();
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->Combo1[1]->currentIndex(), 5);
    EXPECT_EQ(s->Spread(1).CellText(frmH23Model::kCoKobetu, 1), "1.20");
    EXPECT_EQ(s->ImText1[1]->text(), "手書き");
    EXPECT_EQ(s->ImNumber1[11]->value(), 4800000);
    s->sspJump_Click(1);
    shot(*main, QStringLiteral("h23_program_back"));

    // The full recalculation: no text changes without "文章自動作成".
    tree->ReCalc();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(groupText("F_SEKISAN_TUIKI_BUN"), "手書き");
    EXPECT_EQ(groupText("F_TOTI_HOSEI_BUN"), "手書き");
    EXPECT_EQ(groupText("F_UTIWAKE_TOTAL"), "4800000");
    UnloadReportScreens();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    setOption(group, "文章自動作成", 1);
    tree->ReCalc();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(groupText("F_SEKISAN_TUIKI_BUN").startsWith(QStringLiteral("ウ　個別格差　　：")))
        << groupText("F_SEKISAN_TUIKI_BUN").toStdString();
    EXPECT_TRUE(groupText("F_TOTI_HOSEI_BUN").startsWith(QStringLiteral("イ　"))) << groupText("F_TOTI_HOSEI_BUN").toStdString();
    EXPECT_FALSE(count(QStringLiteral("SELECT COUNT(*) FROM T_KAKUTI WHERE F_LINK_CODE = ? AND F_BUKKEN_CODE = ? "
                                      "AND F_HOSEI_BUN LIKE ?"),
                       {vb::Variant(report), vb::Variant(group), vb::Variant(QStringLiteral("%個別格差%"))}) == 0);
    EXPECT_EQ(boxes.count(), 0) << boxes.texts().join("/").toStdString();
}

#include "frmH23ProgramTest.moc"
