#pragma once

#include <QColor>
#include <QFont>
#include <QString>
#include <functional>

class QWidget;

namespace ui {

enum class DialogKind { Open, Save, Folder, Color, Font };

// One modal file, folder, colour or font dialog. The program shows the Qt
// dialog; tests install a handler that records the request and answers it.
struct DialogRequest {
    DialogKind kind = DialogKind::Open;
    QString title;              // empty: the dialog's usual title
    QString filter;             // "description|pattern[;pattern]|description|pattern..."
    int filterIndex = 1;        // 1-based
    QString initialDir;         // a folder, or a file whose folder opens with it selected
    QString fileName;           // prefilled file name
    bool fileMustExist = false;
    bool pathMustExist = false;
    bool overwritePrompt = false;
    bool fullColorDialog = false;
    QColor color;
    QFont font;
    QWidget* parent = nullptr;
};

struct DialogAnswer {
    bool accepted = false;      // false: cancelled
    QString path;               // Open, Save, Folder
    QColor color;
    QFont font;
    int error = 0;              // non-zero: the dialog itself failed with this number
    int filterIndex = 0;        // 1-based filter chosen in a file dialog; 0: the request's
};

DialogAnswer runDialog(const DialogRequest& request);

using DialogHandler = std::function<DialogAnswer(const DialogRequest&)>;
// Replaces the handler; an empty handler restores the real dialogs. Returns the previous one.
DialogHandler setDialogHandler(DialogHandler handler);

// The extension (lower case, no dot) of the filter's first pattern at the
// 1-based index, or "" for a pattern that names no extension ("*.*").
QString filterExtension(const QString& filter, int filterIndex);
// A file name without an extension gets the chosen filter's, as a save dialog
// adds it; a name with one is kept.
QString withFilterExtension(const QString& path, const QString& filter, int filterIndex);

// The filter turned into Qt name filters: "テキスト (*.TXT *.txt)"; "*.*" matches every name.
QStringList qtNameFilters(const QString& filter);

}  // namespace ui
