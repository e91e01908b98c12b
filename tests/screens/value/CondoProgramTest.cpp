// Every condominium value screen in the program: a group made by
// 「グループ新規作成」 with the screen's format opens it from its 評価額算出
// node in the main window's tree; a text typed there is stored when the user
// moves away and shows again when the node is opened again; the full
// recalculation then runs over the group without a box.
#include "frmH296Fixture.h"

#include "common/ShosikiNames.h"
#include "common/widgets/FormLifetime.h"
#include "common/widgets/FormRegistry.h"
#include "common/widgets/ReportScreens.h"
#include "platform/controls/ComboBox.h"
#include "platform/controls/ImText.h"
#include "platform/notice/MsgRecorder.h"
#include "screens/general/GeneralForms.h"
#include "screens/general/frmWizGroup.h"
#include "screens/value/ManValueFrame.h"
#include "screens/value/ValueForms.h"
#include "shell/StartUp.h"
#include "support/KeySend.h"
#include "support/MainWindowTree.h"

#include <QComboBox>

#include <gtest/gtest.h>

namespace {

// The group wizard as the user fills it: a name, the format asked for with
// its offered properties, 開始; cancelled while `format` is -1.
class CondoGroupWizardDriver : public QWidget {
    Q_OBJECT
public:
    static inline int format = -1;
    Q_INVOKABLE int Show_Form(const QString& folder, int report)
    {
        if (format < 0)
            return 0;
        frmWizGroup w;
        if (!w.Open(folder, report))
            return 0;
        w.GroupName()->setEditText(QStringLiteral("マンション"));
        w.Format()->setCurrentIndex(format);
        EXPECT_EQ(w.Format()->currentText(), GetShosikiName(format));
        w.Rebuild();
        return w.Start() ? w.Result() : 0;
    }
};

struct CondoScreen {
    int format;
    const char* form;
};

class CondoProgramTest : public H296Test, public ::testing::WithParamInterface<CondoScreen> {
protected:
    void SetUp() override
    {
        H296Test::SetUp();
        savedConfig_ = qgetenv("XDG_CONFIG_HOME");
        qputenv("XDG_CONFIG_HOME", dir.file("config").toLocal8Bit());
        RegisterShellForms();
        RegisterGeneralForms();
        RegisterValueForms();
        // The tree offers the wizard for a report without groups: cancelled there.
        CondoGroupWizardDriver::format = -1;
        RegisterForm(QStringLiteral("frmWizGroup"), [] { return new CondoGroupWizardDriver; });
        window.open(reportFolder, report, QSize(1400, 950));
    }
    void TearDown() override
    {
        window.close();
        qputenv("XDG_CONFIG_HOME", savedConfig_);
        H296Test::TearDown();
    }
    ManValueFrame* openValueStep(const QString& form)
    {
        window.tree->clickNode(QStringLiteral("STEP6$%1").arg(group));
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return qobject_cast<ManValueFrame*>(FindLoadedForm(form));
    }
    QString groupText(const char* col) { return column(QStringLiteral("T_GROUP"), group, QString::fromLatin1(col)); }

    QByteArray savedConfig_;
    MainWindowTree window;
    ui::MsgRecorder boxes;
};

}  // namespace

TEST_P(CondoProgramTest, GroupWizardTreeAndRecalculation)
{
    ASSERT_NE(window.tree, nullptr);
    const CondoScreen c = GetParam();
    const QString form = QString::fromLatin1(c.form);
    CondoGroupWizardDriver::format = c.format;
    window.tree->GroupWiz();
    group = count(QStringLiteral("SELECT MAX(F_CODE) FROM T_TREE WHERE F_LINK_CODE = ? AND F_BUKKEN_TYPE = 1 "
                                 "AND F_SHOSIKI_TYPE = ?"),
                  {vb::Variant(report), vb::Variant(std::int16_t(c.format))});
    ASSERT_NE(group, 0);
    setOption(group, "文章自動作成", 0);

    ManValueFrame* s = openValueStep(form);
    ASSERT_NE(s, nullptr) << c.form;
    ASSERT_TRUE(s->ImText1.contains(7));
    ASSERT_TRUE(keys::focus(s->ImText1[7]));
    keys::type(QStringLiteral("その他の記載"));
    shot(*window.main, QStringLiteral("condo_program_") + form);

    // Away to the group node: the screen is closed and stored; back: it shows again.
    window.tree->clickNode(QStringLiteral("$%1").arg(group));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(FindLoadedForm(form), nullptr);
    EXPECT_EQ(groupText("F_SONOTA_BUN"), "その他の記載");
    EXPECT_EQ(groupText("F_UTIWAKE_TOTAL"), groupText("F_IKKATU_KAKAKU"));
    s = openValueStep(form);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->ImText1[7]->text(), "その他の記載");
    UnloadReportScreens();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    // The full recalculation opens the screen hidden, composes and stores it.
    setOption(group, "文章自動作成", 1);
    window.tree->ReCalc();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(groupText("F_SONOTA_BUN"), "その他の記載");
    EXPECT_EQ(boxes.count(), 0) << boxes.texts().join("/").toStdString();
}

INSTANTIATE_TEST_SUITE_P(Screens, CondoProgramTest,
                         ::testing::Values(CondoScreen{2, "frmH23"}, CondoScreen{3, "frmH24"}, CondoScreen{4, "frmH25"},
                                           CondoScreen{6, "frmH27"}, CondoScreen{7, "frmH28"},
                                           CondoScreen{8, "frmH291"}, CondoScreen{13, "frmH296"},
                                           CondoScreen{16, "frmH296"}, CondoScreen{17, "frmH299"},
                                           CondoScreen{20, "frmH218"}),
                         [](const ::testing::TestParamInfo<CondoScreen>& i) {
                             return std::string(i.param.form) + "_format" + std::to_string(i.param.format);
                         });

#include "CondoProgramTest.moc"
