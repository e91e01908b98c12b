/*
 * Runs the file, folder, colour and font dialogs and turns each outcome into a path or a yes/no
 * answer. One group works on a CommonDialog owned by the caller: it sets the options, shows the
 * dialog and reads the choice back from the same object, so a chosen path can serve as the next
 * starting place. The other group fills a new DialogRequest for each call and reads the
 * DialogAnswer, keeping nothing between calls.
 */
#include "common/widgets/FileDialogs.h"

#include "common/AppFolder.h"
#include "common/FileOps.h"
#include "platform/ui/CommonDialog.h"
#include "platform/ui/DialogService.h"
#include "platform/notice/MessageBox.h"
#include "platform/vb/VbError.h"

using ui::CommonDialog;

namespace {

// Cancel passes silently; any other failure is reported.
void reportDialogError(const vb::VbError& e)
{
    if (e.number() != CommonDialog::ErrCancel)
        ui::msgBox(QStringLiteral("エラーです。指定しなおしてください。"), ui::MsgIcon::Exclamation);
}

}  // namespace

// Loops until an existing file is chosen or the dialog is cancelled, fails or gives no name. A
// failure other than Cancel shows a message and ends the loop; it does not ask again.
QString ShowOpenDlg(CommonDialog& dialog, const QString& filter)
{
    dialog.filter = filter;
    // Makes Cancel arrive as a VbError, so the catch below is also the cancel path.
    dialog.cancelError = true;
    dialog.flags = CommonDialog::OFNFileMustExist | CommonDialog::OFNHideReadOnly;
    for (;;) {
        try {
            dialog.showOpen();
        } catch (const vb::VbError& e) {
            reportDialogError(e);
            return QString();
        }
        const QString path = dialog.fileName;
        if (path.isEmpty())
            return QString();
        if (FileExists(path)) {
            dialog.initDir = path;
            return path;
        }
        ui::msgBox(QStringLiteral("指定したﾌｧｲﾙを開くことは出来ません。指定しなおしてください。"),
                   ui::MsgIcon::Exclamation);
    }
}

QString ShowOpenDlgAny(CommonDialog& dialog, const QString& filter)
{
    dialog.filter = filter;
    dialog.cancelError = true;
    dialog.flags = CommonDialog::OFNCreatePrompt | CommonDialog::OFNHideReadOnly;
    try {
        dialog.showOpen();
    } catch (const vb::VbError&) {
        // Cancel and real failures look the same to the caller here: empty text and no message.
        return QString();
    }
    const QString path = dialog.fileName;
    if (!path.isEmpty())
        dialog.initDir = path;
    return path;
}

QString ShowSaveDlg(CommonDialog& dialog, const QString& filter, const QString& defaultFileName)
{
    dialog.filter = filter;
    dialog.cancelError = true;
    dialog.flags = CommonDialog::OFNOverwritePrompt;
    // Without a default name, a name left in the dialog by an earlier call stays in place.
    if (!defaultFileName.isEmpty())
        dialog.fileName = defaultFileName;
    try {
        dialog.showSave();
    } catch (const vb::VbError& e) {
        reportDialogError(e);
        return QString();
    }
    const QString path = dialog.fileName;
    if (!path.isEmpty())
        dialog.initDir = path;
    return path;
}

bool ShowColorDlg(CommonDialog& dialog)
{
    dialog.cancelError = true;
    dialog.flags = CommonDialog::CCFullOpen;
    try {
        dialog.showColor();
        return true;
    } catch (const vb::VbError&) {
        return false;
    }
}

bool ShowFontDlg(CommonDialog& dialog)
{
    dialog.cancelError = true;
    dialog.flags = 771;  // screen and printer fonts, effects
    try {
        dialog.showFont();
        return true;
    } catch (const vb::VbError&) {
        return false;
    }
}

QString ShowFileDlgApi(QWidget* owner, const QString& filter, const QString& initialFolder,
                       const QString& title, const QString& defaultFileName)
{
    ui::DialogRequest r;
    r.kind = ui::DialogKind::Open;
    r.parent = owner;
    r.filter = filter;
    r.title = title.isEmpty() ? QStringLiteral("ファイルを保存する") : title;
    // Only the test is trimmed; a folder that is not blank is passed on unchanged.
    r.initialDir = initialFolder.trimmed().isEmpty() ? AppFolder() : initialFolder;
    r.fileName = defaultFileName;
    r.pathMustExist = true;
    const ui::DialogAnswer a = ui::runDialog(r);
    if (a.error != 0 || !a.accepted)
        return QString();
    QString path = a.path;
    path.remove(QChar(0));
    return path;
}

QString BrowseFolder(QWidget* owner, const QString& startFolder, QString& title)
{
    if (title.isEmpty())
        title = QStringLiteral("ﾌｫﾙﾀﾞを選択してください");
    ui::DialogRequest r;
    r.kind = ui::DialogKind::Folder;
    r.parent = owner;
    r.title = title;
    r.initialDir = startFolder;
    const ui::DialogAnswer a = ui::runDialog(r);
    if (a.error != 0 || !a.accepted)
        return QString();
    QString path = a.path;
    // The size test keeps the root folder: "/data//" becomes "/data", while "/" stays "/".
    while (path.size() > 1 && path.endsWith(QLatin1Char('/')))
        path.chop(1);
    return path;
}
