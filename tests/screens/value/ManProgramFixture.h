#pragma once

#include "common/widgets/FormLifetime.h"
#include "common/widgets/FormRegistry.h"
#include "common/widgets/ReportScreens.h"
#include "document/DocumentSession.h"
#include "platform/notice/MsgRecorder.h"
#include "screens/general/GeneralForms.h"
#include "screens/general/frmWizGroup.h"
#include "screens/value/ValueForms.h"
#include "shell/StartUp.h"
#include "shell/frmMain.h"
#include "shell/frmMenu.h"
#include "support/KeySend.h"
#include "support/MainWindowTree.h"

#include <QComboBox>

#include <gtest/gtest.h>

// The group wizard as the user fills it: a name, a report format with its
// offered properties, 開始; cancelled unless `fill`.
class ManGroupWizardDriver : public QWidget {
    Q_OBJECT
public:
    static inline bool fill = false;
    static inline QString name;
    static inline int format = 0;
    static inline QString formatText;
    Q_INVOKABLE int Show_Form(const QString& folder, int report)
    {
        if (!fill)
            return 0;
        frmWizGroup w;
        if (!w.Open(folder, report))
            return 0;
        w.GroupName()->setEditText(name);
        w.Format()->setCurrentIndex(format);
        EXPECT_EQ(w.Format()->currentText(), formatText);
        w.Rebuild();
        return w.Start() ? w.Result() : 0;
    }
};

// A condominium value screen in the program over the report `Base` builds:
// the main window with the tree docked and the report open, the group wizard
// answered by the driver (cancelled until a test fills it).
template <class Base>
class ManProgramTest : public Base {
protected:
    void SetUp() override
    {
        Base::SetUp();
        savedConfig_ = qgetenv("XDG_CONFIG_HOME");
        qputenv("XDG_CONFIG_HOME", this->dir.file("config").toLocal8Bit());
        RegisterShellForms();
        RegisterGeneralForms();
        RegisterValueForms();
        // The tree offers the wizard for a report without groups: cancelled there.
        ManGroupWizardDriver::fill = false;
        RegisterForm(QStringLiteral("frmWizGroup"), [] { return new ManGroupWizardDriver; });
        window.open(this->reportFolder, this->report, QSize(1400, 950));
        main = window.main;
        tree = window.tree;
    }
    void TearDown() override
    {
        window.close();
        qputenv("XDG_CONFIG_HOME", savedConfig_);
        Base::TearDown();
    }
    // The group's 評価額算出 node clicked in the tree: the screen it opened.
    template <class Screen>
    Screen* openValueStep(const QString& name)
    {
        tree->clickNode(QStringLiteral("STEP6$%1").arg(this->group));
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return qobject_cast<Screen*>(FindLoadedForm(name));
    }
    // The group made through 「グループ新規作成」 with the wizard filled as given.
    std::int32_t wizardGroup(std::int16_t format, const QString& name, int formatIndex, const QString& formatText)
    {
        ManGroupWizardDriver::fill = true;
        ManGroupWizardDriver::name = name;
        ManGroupWizardDriver::format = formatIndex;
        ManGroupWizardDriver::formatText = formatText;
        tree->GroupWiz();
        return this->count(QStringLiteral("SELECT MAX(F_CODE) FROM T_TREE WHERE F_LINK_CODE = ? AND F_BUKKEN_TYPE = 1 "
                                          "AND F_SHOSIKI_TYPE = ?"),
                           {vb::Variant(this->report), vb::Variant(format)});
    }
    QString groupText(const char* col)
    {
        return this->column(QStringLiteral("T_GROUP"), this->group, QString::fromLatin1(col));
    }

    QByteArray savedConfig_;
    MainWindowTree window;
    frmMain* main = nullptr;
    frmMenu* tree = nullptr;
    ui::MsgRecorder boxes;
};
