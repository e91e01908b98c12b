// The main window's export and import commands, with the wizards and the home
// screen standing in: the report windows closed first, the kind by the data
// folder and the home list refreshed after an import.
#include "ProgramFolderFixture.h"

#include "common/Folders.h"
#include "common/widgets/FormLifetime.h"
#include "common/widgets/FormRegistry.h"
#include "common/widgets/ReportScreen.h"
#include "shell/StartUp.h"

namespace {

// The home screen and both wizards write to this one static log, so comparing the list also checks
// the order: the wizard's Disp has to come before RefreshList. It is static because the registered
// factories make the instances and the test holds no pointer to them.
class TransferStubHome : public QWidget {
    Q_OBJECT
public:
    static inline QStringList calls;
    Q_INVOKABLE void ShowForm() { show(); }
    Q_INVOKABLE void RefreshList() { calls << QStringLiteral("RefreshList"); }
};

class TransferStubWizard : public QWidget {
    Q_OBJECT
public:
    static inline QVariantList args;
    static inline bool screenOpen = false;
    Q_INVOKABLE void Disp(const QString& folder, int kind)
    {
        // Both wizard names are registered with this same C++ class, so the form's class name is
        // what tells export from import in the log.
        TransferStubHome::calls << FormClassName(this) + QStringLiteral(".Disp");
        args = {folder, kind};
        // Taken at the moment the wizard opens; a look after Dispatch returns could not tell
        // whether the report window closed before or after that.
        screenOpen = IsFormLoaded(QStringLiteral("frmH20"));
    }
};

class TransferStubScreen : public QWidget, public ReportScreen {
public:
    void ShowForm(const QString&, std::int32_t, std::int32_t, bool) override {}
    void Load_Data() override {}
    void Save_Data() override {}
};

class TransferCommandsTest : public ProgramFolderTest {
protected:
    void SetUp() override
    {
        ProgramFolderTest::SetUp();
        RegisterForm(QStringLiteral("frmHome"), [] { return new TransferStubHome; });
        RegisterForm(QStringLiteral("FrmWizExport"), [] { return new TransferStubWizard; });
        RegisterForm(QStringLiteral("FrmWizImport"), [] { return new TransferStubWizard; });
        data = dir.file("data") + QLatin1Char('/');
        SetDatFolder(data);
        SetMstH01Folder(dir.file("lots") + QLatin1Char('/'));
        w = new frmMain;
        w->confirmClose = false;
        w->ShowForm();
        // Drops whatever showing the main window has logged.
        TransferStubHome::calls.clear();
    }
    void TearDown() override
    {
        ProgramFolderTest::TearDown();
        RegisterShellForms();
    }

    QString data;
    frmMain* w = nullptr;
};

TEST_F(TransferCommandsTest, WizardsOpenOnTheDataFolderAndTheImportRefreshesTheList)
{
    struct Case {
        const char* tool;
        QString folder;
        int kind;
        QStringList calls;
    };
    const Case cases[] = {
        {"ID_FILE_EXPORT", data, 0, {"FrmWizExport.Disp"}},
        {"ID_FILE_IMPORT", data, 0, {"FrmWizImport.Disp", "RefreshList"}},
        // The standard-lot master folder in any letter case selects standard lots.
        {"ID_FILE_EXPORT", MstH01Folder().toUpper(), 1, {"FrmWizExport.Disp"}},
        {"ID_FILE_IMPORT", MstH01Folder(), 1, {"FrmWizImport.Disp", "RefreshList"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tool);
        // Set before the command is sent, because the kind follows from the folder: for the
        // upper-cased lots folder the wizard must get kind 1 and the path still in upper case.
        SetDatFolder(c.folder);
        auto* screen = new TransferStubScreen;
        // The stub has no Q_OBJECT and so no class name of its own; Disp looks for the screen
        // under this one.
        SetFormClassName(screen, QStringLiteral("frmH20"));
        w->AddChild(screen);
        screen->show();
        TransferStubHome::calls.clear();
        w->Dispatch(QString::fromUtf8(c.tool));
        EXPECT_EQ(TransferStubHome::calls, c.calls);
        EXPECT_FALSE(TransferStubWizard::screenOpen);
        EXPECT_EQ(TransferStubWizard::args, (QVariantList{c.folder, c.kind}));
        w->CloseFormAll();
    }
}

}  // namespace

#include "TransferCommandsTest.moc"
