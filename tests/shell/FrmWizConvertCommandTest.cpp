// The main window's conversion and migration commands, with the wizards and
// the home screen standing in: the folder and kind each wizard is called
// with, what is closed first, the refusal of a data folder that holds files,
// and the master connection closed around a migration.
#include "ProgramFolderFixture.h"

#include "common/widgets/FormLifetime.h"
#include "common/widgets/FormRegistry.h"
#include "common/widgets/ReportScreen.h"
#include "document/DocumentSession.h"
#include "shell/StartUp.h"

#include <QMdiArea>

namespace {

// Takes the place of the home screen. Its methods are invokable by name and note their call in a
// static list, which a test can read without holding the instance the registry created.
class ConvertStubHome : public QWidget {
    Q_OBJECT
public:
    static inline QStringList calls;
    Q_INVOKABLE void ShowForm() { show(); }
    Q_INVOKABLE void CloseDB_MST() { calls << QStringLiteral("CloseDB_MST"); }
    Q_INVOKABLE void OpenDB_MST() { calls << QStringLiteral("OpenDB_MST"); }
    Q_INVOKABLE void RefreshList() { calls << QStringLiteral("RefreshList"); }
    Q_INVOKABLE void RefreshTree() { calls << QStringLiteral("RefreshTree"); }
};

// Serves as both wizards. Disp writes into the home screen's list, so that one list shows whether
// the connection was closed before the wizard and reopened after it.
class ConvertStubWizard : public QWidget {
    Q_OBJECT
public:
    static inline QVariantList args;
    static inline bool screenOpen = false;
    Q_INVOKABLE void Disp(const QString& folder, int mode)
    {
        ConvertStubHome::calls << QStringLiteral("Disp");
        args = {folder, mode};
        // Recorded at the moment of the call; a check after Dispatch could not tell whether the
        // window was closed before or after the wizard.
        screenOpen = IsFormLoaded(QStringLiteral("frmH20"));
    }
};

class ConvertStubScreen : public QWidget, public ReportScreen {
public:
    void ShowForm(const QString&, std::int32_t, std::int32_t, bool) override {}
    void Load_Data() override {}
    void Save_Data() override {}
};

class ConvertCommandTest : public ProgramFolderTest {
protected:
    void SetUp() override
    {
        ProgramFolderTest::SetUp();
        RegisterForm(QStringLiteral("frmHome"), [] { return new ConvertStubHome; });
        RegisterForm(QStringLiteral("FrmWizConvert"), [] { return new ConvertStubWizard; });
        RegisterForm(QStringLiteral("FrmWizCnvQuelbo"), [] { return new ConvertStubWizard; });
        data = dir.file("data") + QLatin1Char('/');
        // The folder exists but is empty, which the report migration requires.
        QDir().mkpath(data);
        // The folders differ from one another, so a wizard called with the wrong one fails the
        // comparison of its arguments.
        SetRootFolder(dir.file("root") + QLatin1Char('/'));
        SetDatFolder(data);
        SetMstFolder(dir.file("mst") + QLatin1Char('/'));
        SetMstH01Folder(dir.file("lots") + QLatin1Char('/'));
        SetOptionFolder(app + QStringLiteral("Option/"));
        w = new frmMain;
        w->confirmClose = false;
        w->ShowForm();
    }
    void TearDown() override
    {
        DocumentSession::instance().closeItem();
        ProgramFolderTest::TearDown();
        // The registrations outlive a test; this puts the real forms back for the tests that
        // follow.
        RegisterShellForms();
    }

    void openScreen()
    {
        auto* screen = new ConvertStubScreen;
        SetFormClassName(screen, QStringLiteral("frmH20"));
        w->AddChild(screen);
        screen->show();
        w->MdiArea()->setActiveSubWindow(w->MdiArea()->subWindowList().last());
    }

    QString data;
    frmMain* w = nullptr;
};

TEST_F(ConvertCommandTest, EachCommandCallsItsWizardWithTheKindsFolderAfterClosingTheReportWindows)
{
    struct Case {
        const char* tool;
        QString folder;
        int kind;
        QStringList calls;
    };
    // The migrations close the master connection, run the wizard, reopen the connection and then
    // refresh the tree. The conversions leave the connection alone and refresh the list.
    const QStringList migrate{"CloseDB_MST", "Disp", "OpenDB_MST", "RefreshTree"};
    const Case cases[] = {
        {"ID_CONVERT_H", RootFolder(), 0, {"Disp", "RefreshList"}},
        {"ID_CONVERT_M", MstFolder(), 1, {"Disp", "RefreshList"}},
        {"ID_CONVERT_K", MstH01Folder(), 2, {"Disp", "RefreshList"}},
        {"ID_評価書移行", DatFolder(), 0, migrate},
        {"ID_マスタ移行", MstFolder(), 1, migrate},
        {"ID_標準画地マスタ移行", MstH01Folder(), 2, migrate},
        {"ID_評価書設定移行", OptionFolder(), 3, migrate},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tool);
        // Needed anew for each command, since the previous one has closed the window.
        openScreen();
        ConvertStubHome::calls.clear();
        ConvertStubWizard::args.clear();
        w->Dispatch(QString::fromUtf8(c.tool));
        EXPECT_EQ(ConvertStubHome::calls, c.calls);
        EXPECT_EQ(ConvertStubWizard::args, (QVariantList{c.folder, c.kind}));
        EXPECT_FALSE(ConvertStubWizard::screenOpen) << "report windows are closed first";
    }
}

TEST_F(ConvertCommandTest, ReportMigrationRefusesADataFolderThatHoldsFiles)
{
    // An empty file is enough: the refusal depends on its presence, not on its content.
    QFile f(data + QStringLiteral("QsHyoka.mdb"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();
    ui::MsgRecorder msgs;
    ConvertStubHome::calls.clear();
    w->Dispatch(QStringLiteral("ID_評価書移行"));
    EXPECT_EQ(msgs.texts(), QStringList{QStringLiteral("選択したフォルダには既にファイルが存在します。\r\n"
                                                       "別のフォルダを選択してください。")});
    EXPECT_EQ(msgs.last().icon, ui::MsgIcon::Exclamation);
    EXPECT_TRUE(ConvertStubHome::calls.isEmpty()) << "the wizard does not open";
    // The other kinds take their own folders and are not refused for it.
    w->Dispatch(QStringLiteral("ID_マスタ移行"));
    // The same file still lies in the data folder, yet this command works on the master folder.
    EXPECT_TRUE(ConvertStubHome::calls.contains(QStringLiteral("Disp")));
}

}  // namespace

#include "FrmWizConvertCommandTest.moc"
