/*
 * Brings the program from launch to a shown main window. Main registers the window classes,
 * settles the program folder, checks for the template database and then derives the data folders
 * from that folder and DefStyle.ini, creating those that are missing. The order matters: the later
 * paths are built from the settled program folder, and the folder options are offered only after
 * each folder has been tried. The two early returns give nullptr, and the splash is released with
 * them because Main owns it.
 */
#include "shell/StartUp.h"

#include "common/AppFolder.h"
#include "common/FileOps.h"
#include "common/Folders.h"
#include "common/IniFiles.h"
#include "common/UserProgramFolder.h"
#include "common/widgets/FormRegistry.h"
#include "document/DefaultMst.h"
#include "document/ProjectDB.h"
#include "document/Touten.h"
#include "masters/MasterForms.h"
#include "platform/notice/MessageBox.h"
#include "shell/FrmVerCheck.h"
#include "shell/ProgramIcon.h"
#include "shell/VersionCheck.h"
#include "shell/frmAbout.h"
#include "shell/frmDlgBknSort.h"
#include "shell/frmArpTest.h"
#include "shell/frmDlgListBkn.h"
#include "shell/frmDlgHOption.h"
#include "shell/frmDlgShosiki.h"
#include "shell/frmDlgBukken.h"
#include "shell/frmDlgNew.h"
#include "shell/frmDlgOpen.h"
#include "shell/frmDlgSQLMstH01.h"
#include "shell/frmHome.h"
#include "shell/frmH00.h"
#include "shell/frmMain.h"
#include "shell/frmMenu.h"
#include "shell/frmMsgTrash.h"
#include "shell/frmMsgUpdate.h"
#include "shell/frmOptions.h"
#include "shell/frmProperty.h"
#include "shell/frmSplash.h"
#include "shell/frmStep.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <memory>

namespace {

const QString kStartSection = QStringLiteral("frmMain");

// A folder from DefStyle.ini, created when missing; false when it cannot be.
bool PrepareFolder(const QString& folder)
{
    // An empty path counts as ready: nothing is created for it and it is no failure.
    return folder.isEmpty() || FolderExists(folder) || MakeFolders(folder);
}

}  // namespace

void RegisterShellForms()
{
    RegisterForm(QStringLiteral("frmOptions"), [] { return new frmOptions; });
    RegisterForm(QStringLiteral("frmAbout"), [] { return new frmAbout; });
    RegisterForm(QStringLiteral("frmMsgUpdate"), [] { return new frmMsgUpdate; });
    RegisterForm(QStringLiteral("frmMsgTrash"), [] { return new frmMsgTrash; });
    RegisterForm(QStringLiteral("FrmVerCheck"), [] { return new FrmVerCheck; });
    RegisterForm(QStringLiteral("frmDlgHOption"), [] { return new frmDlgHOption; });
    RegisterForm(QStringLiteral("frmDlgShosiki"), [] { return new frmDlgShosiki; });
    RegisterForm(QStringLiteral("frmMenu"), [] { return new frmMenu; });
    RegisterForm(QStringLiteral("frmDlgBukken"), [] { return new frmDlgBukken; });
    RegisterForm(QStringLiteral("frmHome"), [] { return new frmHome; });
    RegisterForm(QStringLiteral("frmDlgNew"), [] { return new frmDlgNew; });
    RegisterForm(QStringLiteral("frmDlgOpen"), [] { return new frmDlgOpen; });
    RegisterForm(QStringLiteral("frmDlgSQLMstH01"), [] { return new frmDlgSQLMstH01; });
    RegisterForm(QStringLiteral("frmH00"), [] { return new frmH00; });
    RegisterForm(QStringLiteral("frmStep"), [] { return new frmStep; });
    RegisterForm(QStringLiteral("frmProperty"), [] { return new frmProperty; });
    RegisterForm(QStringLiteral("frmDlgBknSort"), [] { return new frmDlgBknSort; });
    RegisterForm(QStringLiteral("frmDlgListBkn"), [] { return new frmDlgListBkn; });
    RegisterForm(QStringLiteral("frmArpTest"), [] { return new frmArpTest; });
    RegisterMasterForms();
}

frmMain* Main()
{
    ui::setProgramTitle(QStringLiteral("クエルボ"));
    SetProgramIcon();
    // The forms are registered before the start can open a window of its own, such as the folder
    // options below.
    RegisterShellForms();
    // On until a report is loaded.
    SetTotenConvOn(true);

    auto splash = std::make_unique<frmSplash>();
    splash->show();
    // Painted at once, because the event loop is not running yet and the steps below would hold
    // the drawing back.
    splash->repaint();

    // The file name without its last suffix; it serves both the choice of program folder and the
    // key of the saved path.
    const QString exeName = QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName();
    // An installed, read-only program folder is worked in through the user's own copy.
    SetAppFolder(ProgramFolderFor(AppFolder(), exeName));
    // Read again after SetAppFolder, which may have moved it. The names below are appended
    // directly, so it has to end in a slash.
    const QString app = AppFolder();
    QString appPath = app;
    // The path is saved without its final slash: "/a/b/" is stored as "/a/b".
    if (appPath.endsWith(QLatin1Char('/')))
        appPath.chop(1);
    SaveAppSetting(QStringLiteral("Brinmor"), exeName, QStringLiteral("AppPath"), appPath);

    WriteDefaultMstIni();
    SetKihonFolder(app + QStringLiteral("Kihon"));
    // Without the template database the start ends here, before any data folder is set or created.
    if (!QFileInfo::exists(KihonFolder() + QStringLiteral("QsMST.mdb"))) {
        ui::msgBox(QStringLiteral("『") + KihonFolder() + QStringLiteral("』が存在しません。\r\n") +
                       QStringLiteral("Ver1.3.25以降のシステムがインストールされていません。\r\n") +
                       QStringLiteral("これ以上動作できませんので処理を終了します。"),
                   ui::MsgIcon::Critical);
        return nullptr;
    }

    const QString ini = app + QStringLiteral("DefStyle.ini");
    bool failed = false;
    SetRootFolder(ReadIni(kStartSection, QStringLiteral("RootFolder"), ini, app + QStringLiteral("Dat")));
    // "|=" does not short-circuit, so a folder that fails does not keep the next ones from being
    // tried.
    failed |= !PrepareFolder(RootFolder());
    SetDatFolder(ReadIni(kStartSection, QStringLiteral("DatFolder"), ini, QString()));
    failed |= !PrepareFolder(DatFolder());
    // An empty master setting means the program folder's Mst (see Folders).
    SetMstFolder(ReadIni(kStartSection, QStringLiteral("MstFolder"), ini, app + QStringLiteral("Mst")));
    // The master databases are copied only into a folder that is there; otherwise the failure is
    // noted and the copy is left to the second try below.
    if (PrepareFolder(MstFolder()))
        CopyMstDB(MstFolder());
    else
        failed = true;
    SetMstH01Folder(ReadIni(kStartSection, QStringLiteral("MstH01Folder"), ini, app + QStringLiteral("MstH01")));
    failed |= !PrepareFolder(MstH01Folder());
    SetTemplateFolder(app + QStringLiteral("TmpFolder"));
    failed |= !PrepareFolder(TemplateFolder());
    SetTrashFolder(app + QStringLiteral("Trash"));
    failed |= !PrepareFolder(TrashFolder());
    SetWorkFolder(app + QStringLiteral("Tmp"));
    failed |= !PrepareFolder(WorkFolder());
    SetOptionFolder(app + QStringLiteral("Option"));
    failed |= !PrepareFolder(OptionFolder());

    // One dialog answers for all failed folders together. The start goes on after it, whatever was
    // chosen.
    if (failed) {
        frmOptions options;
        options.ShowForm();
    }
    // Second try, now with the folder as the options may have changed it; a master database
    // already in place is left alone.
    if (!QFileInfo::exists(MstFolder() + QStringLiteral("QsMST.mdb")))
        CopyMstDB(MstFolder());
    CreateOptionFolders();

    auto* main = new frmMain;
    if (!main->Form_Load()) {
        // The window was never shown, so closing it must not ask the user. It leaves the form
        // registry before it is deleted, so that the registry does not keep a pointer to a dead
        // window.
        main->confirmClose = false;
        MarkFormUnloaded(main);
        delete main;
        return nullptr;
    }
    // Mode 1 is the quiet check. The request itself runs in the background, so the start does not
    // wait for its answer.
    CheckNewVersion(1);
    QCoreApplication::processEvents();
    // The splash goes just before the main window appears, so the two are not on screen together.
    splash.reset();
    main->ShowForm();
    return main;
}
