/*
 * Shows a requested dialog modally through Qt, or hands the request to an installed handler
 * instead. runDialog makes that choice on each call, from one handler shared by the whole process;
 * without one, colour and font requests get their own Qt dialog and the other kinds the file
 * dialog. The filter helpers all read the same "description|pattern" string, to list it for Qt or
 * to find the extension a saved name gets. A cancel comes back as an answer with accepted false,
 * not as an error.
 */
#include "platform/ui/DialogService.h"

#include <QApplication>
#include <QColorDialog>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontDialog>
#include <QStringList>

namespace ui {

namespace {

// A static inside the function is made on first use, so a handler can be set even while other
// globals are still being initialised.
DialogHandler& currentHandler()
{
    static DialogHandler handler;
    return handler;
}

DialogAnswer showFileDialog(const DialogRequest& r)
{
    QFileDialog dlg(r.parent ? r.parent : QApplication::activeWindow());
    dlg.setWindowTitle(r.title);

    // An initial "folder" that names a file opens its folder with the file selected.
    QString dir = r.initialDir;
    QString select = r.fileName;
    const QFileInfo init(r.initialDir);
    if (!r.initialDir.isEmpty() && init.exists() && !init.isDir()) {
        dir = init.absolutePath();
        // A file name given in the request wins over the one taken from initialDir.
        if (select.isEmpty())
            select = init.fileName();
    }
    if (!dir.isEmpty())
        dlg.setDirectory(dir);

    switch (r.kind) {
    case DialogKind::Folder:
        dlg.setFileMode(QFileDialog::Directory);
        dlg.setOption(QFileDialog::ShowDirsOnly, true);
        if (r.title.isEmpty())
            dlg.setWindowTitle(QStringLiteral("フォルダーの参照"));
        break;
    case DialogKind::Save:
        dlg.setAcceptMode(QFileDialog::AcceptSave);
        dlg.setFileMode(QFileDialog::AnyFile);
        dlg.setOption(QFileDialog::DontConfirmOverwrite, !r.overwritePrompt);
        if (r.title.isEmpty())
            dlg.setWindowTitle(QStringLiteral("名前を付けて保存"));
        break;
    default:
        dlg.setAcceptMode(QFileDialog::AcceptOpen);
        dlg.setFileMode(r.fileMustExist ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
        if (r.title.isEmpty())
            dlg.setWindowTitle(QStringLiteral("開く"));
        break;
    }
    const QStringList filters = r.kind != DialogKind::Folder ? qtNameFilters(r.filter) : QStringList();
    if (r.kind != DialogKind::Folder) {
        if (!filters.isEmpty()) {
            dlg.setNameFilters(filters);
            // From the request's 1-based index to a list position; one out of range falls back to
            // the first filter, so 5 with two filters gives 0.
            const int index = r.filterIndex >= 1 && r.filterIndex <= filters.size() ? r.filterIndex - 1 : 0;
            dlg.selectNameFilter(filters[index]);
            if (r.kind == DialogKind::Save) {
                // A name typed without an extension gets the shown filter's,
                // before the overwrite question looks for the file.
                dlg.setDefaultSuffix(filterExtension(r.filter, index + 1));
                // The suffix follows the filter the user switches to. r may be held by reference
                // because the dialog ends within this call. A filter not found in the list gives
                // -1 + 1 = 0, for which filterExtension returns no extension.
                QObject::connect(&dlg, &QFileDialog::filterSelected, &dlg, [&dlg, &r, filters](const QString& f) {
                    dlg.setDefaultSuffix(filterExtension(r.filter, int(filters.indexOf(f)) + 1));
                });
            }
        }
        if (!select.isEmpty())
            dlg.selectFile(select);
    }

    DialogAnswer answer;
    if (dlg.exec() != QDialog::Accepted || dlg.selectedFiles().isEmpty())
        return answer;
    answer.path = dlg.selectedFiles().first();
    // 0 when the filter is not in the list, as for a folder dialog, whose list is empty;
    // CommonDialog then keeps its own index.
    answer.filterIndex = int(filters.indexOf(dlg.selectedNameFilter())) + 1;
    // Checks the folder that holds the chosen path, not the path itself. A missing one is answered
    // as a cancel, with the path dropped.
    if (r.pathMustExist && !QFileInfo(QFileInfo(answer.path).absolutePath()).isDir())
        return DialogAnswer{};
    answer.accepted = true;
    return answer;
}

DialogAnswer showRealDialog(const DialogRequest& r)
{
    DialogAnswer answer;
    if (!qobject_cast<QApplication*>(QCoreApplication::instance()))
        return answer;  // no dialogs without a widget application: cancelled
    QWidget* parent = r.parent ? r.parent : QApplication::activeWindow();
    switch (r.kind) {
    case DialogKind::Color: {
        QColorDialog dlg(r.color.isValid() ? r.color : QColor(Qt::black), parent);
        if (!r.title.isEmpty())
            dlg.setWindowTitle(r.title);
        if (dlg.exec() == QDialog::Accepted) {
            answer.accepted = true;
            answer.color = dlg.selectedColor();
        }
        return answer;
    }
    case DialogKind::Font: {
        QFontDialog dlg(r.font, parent);
        if (!r.title.isEmpty())
            dlg.setWindowTitle(r.title);
        if (dlg.exec() == QDialog::Accepted) {
            answer.accepted = true;
            answer.font = dlg.selectedFont();
        }
        return answer;
    }
    default:
        return showFileDialog(r);
    }
}

}  // namespace

// Descriptions and patterns alternate, so filter n has its patterns at 2(n - 1) + 1. In
// "A|*.TXT;*.CSV|B|*.*" index 1 reads part 1 and gives "txt"; index 2 reads part 3, whose
// extension "*" is a wildcard and gives "".
QString filterExtension(const QString& filter, int filterIndex)
{
    QString f = filter;
    f.replace(QChar(0), QLatin1Char('|'));
    const QStringList parts = f.split(QLatin1Char('|'));
    const qsizetype at = 2 * qsizetype(filterIndex - 1) + 1;
    if (filterIndex < 1 || at >= parts.size())
        return QString();
    const QString first = parts[at].split(QLatin1Char(';'), Qt::SkipEmptyParts).value(0).trimmed();
    if (!first.startsWith(QLatin1String("*.")))
        return QString();
    const QString ext = first.mid(2);
    if (ext.isEmpty() || ext.contains(QLatin1Char('*')) || ext.contains(QLatin1Char('?')))
        return QString();
    return ext.toLower();
}

// Only the last suffix counts: "v1.2" has the suffix "2" and is kept. "report." has an empty one
// and becomes "report.txt" without a second dot.
QString withFilterExtension(const QString& path, const QString& filter, int filterIndex)
{
    if (path.isEmpty())
        return path;
    const QFileInfo info(path);
    if (!info.suffix().isEmpty())
        return path;
    const QString ext = filterExtension(filter, filterIndex);
    if (ext.isEmpty())
        return path;
    return path + (path.endsWith(QLatin1Char('.')) ? QString() : QStringLiteral(".")) + ext;
}

QStringList qtNameFilters(const QString& filter)
{
    QString f = filter;
    // Filters separated by NUL characters are read like those with "|".
    f.replace(QChar(0), QLatin1Char('|'));
    const QStringList parts = f.split(QLatin1Char('|'));
    QStringList out;
    // Takes whole pairs only: a last description without a pattern is dropped. A pair with no
    // patterns, such as the empty one left by closing separators, adds no filter.
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        const QString description = parts[i].trimmed();
        // Each spelling is listed once: "*.Csv" gives "*.Csv *.csv *.CSV", while "*.TXT" gives
        // just "*.TXT *.txt".
        QStringList patterns;
        for (QString p : parts[i + 1].split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
            p = p.trimmed();
            // Qt would match "*.*" only against names with a dot in them.
            if (p == QLatin1String("*.*"))
                p = QStringLiteral("*");
            // Names on disk may be written in either case.
            for (const QString& v : {p, p.toLower(), p.toUpper()})
                if (!v.isEmpty() && !patterns.contains(v))
                    patterns.append(v);
        }
        if (!patterns.isEmpty())
            out.append(description + QStringLiteral(" (") + patterns.join(QLatin1Char(' ')) + QLatin1Char(')'));
    }
    return out;
}

DialogAnswer runDialog(const DialogRequest& request)
{
    // Calls a copy, so a handler that replaces itself while running is not destroyed under its own
    // call.
    const DialogHandler handler = currentHandler();
    if (handler)
        return handler(request);
    return showRealDialog(request);
}

DialogHandler setDialogHandler(DialogHandler handler)
{
    DialogHandler previous = std::move(currentHandler());
    currentHandler() = std::move(handler);
    return previous;
}

}  // namespace ui
