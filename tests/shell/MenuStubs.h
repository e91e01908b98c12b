#pragma once

// Stand-ins registered by name for the windows the tree window opens: report
// screens, the property dialog, the option dialog and the wizards. Each
// records its calls; the dialogs answer from scripted queues.

#include "common/widgets/ReportScreen.h"

#include <QStringList>
#include <QVariantList>
#include <QWidget>
#include <functional>

struct MenuStubLog {
    static QStringList& screens();         // "frmH10:node"
    static QList<QVariantList>& bukkenCalls();
    static QStringList& bukkenAnswers();   // used in order; "" when empty
    static QList<QVariantList>& optionCalls();
    static bool& optionAnswer();
    static QStringList& wizardCalls();     // "frmWizGroup:folder:report"
    static std::function<int()>& groupWizard;  // the group wizard's answer
    static QStringList& hidden();          // screens loaded without showing: "frmH10:node"
    static QStringList& texts();           // CreateBun calls: "frmH10:node"
    static QStringList& saves();           // Save_Data on unload: "frmH10:node"
    static QStringList& failingTexts();    // screens whose CreateBun raises
    static QStringList& failingLoads();    // screens whose ShowForm raises
    // Per hidden load: how many screens loaded hidden exist then, itself included.
    static QList<int>& hiddenAlive();
    static void clear();
};

class StubScreen : public QWidget, public ReportScreen {
    Q_OBJECT
public:
    ~StubScreen() override;
    void ShowForm(const QString& folder, std::int32_t reportCode, std::int32_t nodeCode, bool show = true) override;
    void Load_Data() override {}
    void Save_Data() override;
    bool HasCreateBun() const override { return true; }
    void CreateBun() override;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    QString name() const;
    std::int32_t node_ = 0;
    bool hidden_ = false;
};

class StubBukkenDialog : public QWidget {
    Q_OBJECT
public:
    Q_INVOKABLE QString ShowForm(const QString& folder, int report, int kind, const QString& name, bool createMode,
                                 int format, int landFlag);
};

class StubOptionDialog : public QWidget {
    Q_OBJECT
public:
    Q_INVOKABLE bool ShowForm(const QString& folder, int report, int node, int kind, bool show);
};

class StubWizard : public QWidget {
    Q_OBJECT
public:
    Q_INVOKABLE int Show_Form(const QString& folder, int report);
};

// Registers the stubs: every report screen name of the tree window, the dialogs and the wizards.
void RegisterMenuStubs();
