// The main window's backup and restore commands, with the dialog and the
// home screen standing in: what is closed before a restore, what the dialog
// is called with, and what follows its answer.
#include "ProgramFolderFixture.h"

#include "common/Folders.h"
#include "common/widgets/FormLifetime.h"
#include "common/widgets/FormRegistry.h"
#include "common/widgets/ReportScreen.h"
#include "document/DocumentSession.h"
#include "shell/StartUp.h"

#include <QMdiArea>
#include <QPointer>

namespace {

class BackupStubHome : public QWidget {
    Q_OBJECT
public:
    static inline QStringList calls;
    Q_INVOKABLE void ShowForm() { show(); }
    Q_INVOKABLE void CloseDB_MST() { calls << QStringLiteral("CloseDB_MST"); }
    Q_INVOKABLE void OpenDB_MST() { calls << QStringLiteral("OpenDB_MST"); }
    Q_INVOKABLE void RefreshList() { calls << QStringLiteral("RefreshList"); }
};

class BackupStubDialog : public QWidget {
    Q_OBJECT
public:
    // Static because the registered factory creates the dialog: a test sets the answer beforehand
    // and reads the rest afterwards without holding a pointer to it.
    static inline QVariantList args;
    static inline int answer = 0;
    static inline bool screenOpen = false;
    static inline bool itemOpen = false;
    static inline bool keptOpen = false;
    // Records which forms and item are still open at the moment the dialog is called. Checked only
    // after Dispatch returned, a window closed too late would look the same as one closed in time.
    Q_INVOKABLE int ShowForm(const QString& folder, int mode, const QString& name)
    {
        BackupStubHome::calls << QStringLiteral("ShowForm");
        args = {folder, mode, name};
        keptOpen = IsFormLoaded(QStringLiteral("FrmWizExport"));
        screenOpen = IsFormLoaded(QStringLiteral("frmH20"));
        itemOpen = DocumentSession::instance().hasOpenItem();
        return answer;
    }
};

class StubReportScreen : public QWidget, public ReportScreen {
public:
    void ShowForm(const QString&, std::int32_t, std::int32_t, bool) override {}
    void Load_Data() override {}
    void Save_Data() override {}
};

class BackupCommandTest : public ProgramFolderTest {
protected:
    void SetUp() override
    {
        ProgramFolderTest::SetUp();
        RegisterForm(QStringLiteral("frmHome"), [] { return new BackupStubHome; });
        RegisterForm(QStringLiteral("FrmBackupRestore"), [] { return new BackupStubDialog; });
        // The trailing slash matters: the folder handed to the dialog is compared with this string
        // as a whole.
        data = dir.file("data") + QLatin1Char('/');
        SetDatFolder(data);
        SetMstFolder(dir.file("mst") + QLatin1Char('/'));
        SetMstH01Folder(dir.file("lots") + QLatin1Char('/'));
        w = new frmMain;
        w->confirmClose = false;
        w->ShowForm();
        // Drops whatever opening the main window logged, so a test sees only its own command's
        // calls.
        BackupStubHome::calls.clear();
    }
    void TearDown() override
    {
        // The session is shared by the whole process, so an item left open would reach the next
        // test.
        DocumentSession::instance().closeItem();
        ProgramFolderTest::TearDown();
        RegisterShellForms();
    }

    void openScreen()
    {
        auto* screen = new StubReportScreen;
        // IsFormLoaded is asked for "frmH20", so the stub has to carry that name rather than its
        // C++ class name.
        SetFormClassName(screen, QStringLiteral("frmH20"));
        w->AddChild(screen);
        screen->show();
        w->MdiArea()->setActiveSubWindow(w->MdiArea()->subWindowList().last());
        DocumentSession::instance().openItem(DatFolder(), 7);
    }

    QString data;
    frmMain* w = nullptr;
};

// An answer of -1 means the restore completed and 0 that it did not run. The master database is
// reopened after either, but the list is refreshed only after -1, and a backup answering -1
// touches neither.
TEST_F(BackupCommandTest, ARestoreClosesWhatWouldWriteIntoTheFolderFirst)
{
    struct Case {
        const char* what;
        const char* tool;
        int answer;
        QStringList calls;
        bool closedFirst;
    };
    const Case cases[] = {
        {"a backup leaves the windows open", "ID_TOOL_BACKUP", -1, {"ShowForm"}, false},
        {"a completed restore", "ID_TOOL_RESTOR", -1, {"CloseDB_MST", "ShowForm", "OpenDB_MST", "RefreshList"}, true},
        {"a restore that did not run", "ID_TOOL_RESTOR", 0, {"CloseDB_MST", "ShowForm", "OpenDB_MST"}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        openScreen();
        // A wizard its close box hid keeps rows of the folder's items.
        QPointer<QWidget> kept = new QWidget;
        SetFormClassName(kept, QStringLiteral("FrmWizExport"));
        KeepFormHidden(kept, true);
        BackupStubHome::calls.clear();
        BackupStubDialog::answer = c.answer;
        w->Dispatch(QString::fromUtf8(c.tool));
        EXPECT_EQ(BackupStubDialog::keptOpen, !c.closedFirst);
        // After a backup the wizard is still loaded and must go before the next case adds its own.
        if (kept && LoadedForms().contains(kept.data()))
            UnloadForm(kept);
        EXPECT_EQ(BackupStubHome::calls, c.calls);
        EXPECT_EQ(BackupStubDialog::screenOpen, !c.closedFirst);
        EXPECT_EQ(BackupStubDialog::itemOpen, !c.closedFirst);
        EXPECT_EQ(BackupStubDialog::args.value(0).toString(), data);
        EXPECT_EQ(BackupStubDialog::args.value(1).toInt(), QString::fromUtf8(c.tool) == "ID_TOOL_BACKUP" ? 1 : 2);
        // Closes the screen a backup leaves open, so the next case starts with none.
        w->CloseFormAll();
    }
}

TEST_F(BackupCommandTest, TheArchiveNameFollowsTheDataFolder)
{
    const struct {
        QString folder;
        const char* name;
    } cases[] = {{data, "QsQuelboHyoka"},
                 {MstFolder(), "QsQuelboMST"},
                 {MstH01Folder(), "QsQuelboKOUKI"}};
    for (const auto& c : cases) {
        // Only the data folder changes between rounds; the master and lot folders stay as SetUp
        // set them. The window was opened on the first folder, so the later names show that the
        // folder is read at each command.
        SetDatFolder(c.folder);
        w->Dispatch(QStringLiteral("ID_TOOL_BACKUP"));
        EXPECT_EQ(BackupStubDialog::args.value(2).toString(), QString::fromUtf8(c.name)) << c.folder.toStdString();
    }
}

}  // namespace

#include "BackupCommandTest.moc"
