#include "MenuStubs.h"

#include "common/widgets/FormRegistry.h"
#include "platform/vb/VbError.h"

#include <QCloseEvent>

QStringList& MenuStubLog::screens()
{
    static QStringList v;
    return v;
}
QList<QVariantList>& MenuStubLog::bukkenCalls()
{
    static QList<QVariantList> v;
    return v;
}
QStringList& MenuStubLog::bukkenAnswers()
{
    static QStringList v;
    return v;
}
QList<QVariantList>& MenuStubLog::optionCalls()
{
    static QList<QVariantList> v;
    return v;
}
bool& MenuStubLog::optionAnswer()
{
    static bool v = false;
    return v;
}
QStringList& MenuStubLog::wizardCalls()
{
    static QStringList v;
    return v;
}
// The function object is allocated once and never deleted, so it stays valid while other statics
// are destroyed at exit.
std::function<int()>& MenuStubLog::groupWizard = *new std::function<int()>;
QStringList& MenuStubLog::hidden()
{
    static QStringList v;
    return v;
}
QStringList& MenuStubLog::texts()
{
    static QStringList v;
    return v;
}
QStringList& MenuStubLog::saves()
{
    static QStringList v;
    return v;
}
QStringList& MenuStubLog::failingTexts()
{
    static QStringList v;
    return v;
}
QStringList& MenuStubLog::failingLoads()
{
    static QStringList v;
    return v;
}
QList<int>& MenuStubLog::hiddenAlive()
{
    static QList<int> v;
    return v;
}

namespace {
// Not reset by clear(), because it follows living objects: a screen that outlives a clear() still
// lowers it in its destructor.
int hiddenScreensAlive = 0;
}

void MenuStubLog::clear()
{
    screens().clear();
    bukkenCalls().clear();
    bukkenAnswers().clear();
    optionCalls().clear();
    optionAnswer() = false;
    wizardCalls().clear();
    groupWizard = nullptr;
    hidden().clear();
    texts().clear();
    saves().clear();
    failingTexts().clear();
    failingLoads().clear();
    hiddenAlive().clear();
}

QString StubScreen::name() const
{
    return FormClassName(this) + QStringLiteral(":%1").arg(node_);
}

void StubScreen::ShowForm(const QString&, std::int32_t, std::int32_t nodeCode, bool show)
{
    // Set before the first name(), which builds its text from it: frmH10 shown for node 5 is
    // logged as "frmH10:5".
    node_ = nodeCode;
    MenuStubLog::screens() << name();
    if (!show) {
        MenuStubLog::hidden() << name();
        // A screen loaded hidden twice counts once, matching the single decrement in its
        // destructor.
        if (!hidden_)
            ++hiddenScreensAlive;
        hidden_ = true;
        // Two hidden screens alive together log 1, 2; if the first is destroyed before the second
        // loads, the log reads 1, 1.
        MenuStubLog::hiddenAlive() << hiddenScreensAlive;
    }
    // Thrown last, so a failing load is still logged, and a hidden one stays counted until it is
    // destroyed.
    if (MenuStubLog::failingLoads().contains(FormClassName(this)))
        throw vb::VbError(3021, QStringLiteral("no current record"));
}

StubScreen::~StubScreen()
{
    if (hidden_)
        --hiddenScreensAlive;
}

void StubScreen::Save_Data()
{
    MenuStubLog::saves() << name();
}

void StubScreen::CreateBun()
{
    MenuStubLog::texts() << name();
    if (MenuStubLog::failingTexts().contains(FormClassName(this)))
        throw vb::VbError(5, QStringLiteral("invalid procedure call"));
}

void StubScreen::closeEvent(QCloseEvent* event)
{
    Save_Data();
    QWidget::closeEvent(event);
}

QString StubBukkenDialog::ShowForm(const QString&, int report, int kind, const QString& name, bool createMode,
                                   int format, int landFlag)
{
    MenuStubLog::bukkenCalls() << QVariantList{report, kind, name, createMode, format, landFlag};
    // Answers are used up in the order they were queued; with none left the dialog returns an
    // empty string.
    return MenuStubLog::bukkenAnswers().isEmpty() ? QString() : MenuStubLog::bukkenAnswers().takeFirst();
}

bool StubOptionDialog::ShowForm(const QString&, int report, int node, int kind, bool show)
{
    MenuStubLog::optionCalls() << QVariantList{report, node, kind, show};
    return MenuStubLog::optionAnswer();
}

int StubWizard::Show_Form(const QString& folder, int report)
{
    MenuStubLog::wizardCalls() << FormClassName(this) + QStringLiteral(":%1").arg(report);
    // Only frmWizGroup runs the callback, and only when one is set; the other wizards return 0.
    return FormClassName(this) == QLatin1String("frmWizGroup") && MenuStubLog::groupWizard
               ? MenuStubLog::groupWizard()
               : 0;
}

void RegisterMenuStubs()
{
    const char* screens[] = {"frmH00",  "frmH01",  "frmH10",  "frmH11",  "frmH12",  "frmH13",  "frmH14",
                             "frmH15",  "frmH20",  "frmH201", "frmH21",  "frmH211", "frmH22",  "frmH221",
                             "frmH23",  "frmH293", "frmH30",  "frmH32",  "frmH33",  "frmH40",  "frmH42",
                             "frmH50",  "frmH60",  "frmH80"};
    for (const char* s : screens)
        RegisterForm(QString::fromLatin1(s), [] { return new StubScreen; });
    RegisterForm(QStringLiteral("frmDlgBukken"), [] { return new StubBukkenDialog; });
    RegisterForm(QStringLiteral("frmDlgHOption"), [] { return new StubOptionDialog; });
    for (const char* w : {"frmWizGroup", "frmWizShoyusha", "frmWizKobetu", "frmWizKyoyo"})
        RegisterForm(QString::fromLatin1(w), [] { return new StubWizard; });
}
