#pragma once

#include <QString>

class QWidget;

namespace ui {
class CommonDialog;
}

// The file, folder, colour and font dialogs as the windows use them. A
// cancelled dialog gives the empty text (or false) without a message.

// Open dialog for an existing file; asks again when the chosen file does not
// exist. The chosen path is remembered as the dialog's next initial folder.
QString ShowOpenDlg(ui::CommonDialog& dialog, const QString& filter);
// Open dialog without the existence check, shown once.
QString ShowOpenDlgAny(ui::CommonDialog& dialog, const QString& filter);
// Save dialog with the overwrite question, prefilled with the default name.
QString ShowSaveDlg(ui::CommonDialog& dialog, const QString& filter, const QString& defaultFileName);
// True on OK; the choice is in dialog.color / dialog.font.
bool ShowColorDlg(ui::CommonDialog& dialog);
bool ShowFontDlg(ui::CommonDialog& dialog);

// Open-file dialog for a path whose folder exists. An empty title becomes
// "ファイルを保存する", a blank initial folder the program folder.
QString ShowFileDlgApi(QWidget* owner, const QString& filter, const QString& initialFolder,
                       const QString& title, const QString& defaultFileName);
// Folder browser. An empty title becomes "ﾌｫﾙﾀﾞを選択してください", also in
// the caller's variable. The chosen folder without a trailing "/", or "".
QString BrowseFolder(QWidget* owner, const QString& startFolder, QString& title);
