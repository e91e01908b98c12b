/*
 * Keeps the folder settings and the open item's code in one record that every getter and setter
 * here reaches through settings(). Setters store a path through AddBackSlash, so a file name can
 * be appended directly to what a getter returns. Six getters fall back to a sub-folder of the
 * program folder; the root, data and MstH01 folders come back empty until set.
 */
#include "common/Folders.h"

#include "common/AppFolder.h"
#include "common/FileOps.h"

#include <QDir>
#include <QFileInfo>

namespace {

struct Settings {
    QString kihon, root, dat, mst, mstH01, templ, trash, work, option;
    std::int32_t currentItem = 0;
};

Settings& settings()
{
    static Settings s;
    return s;
}

// The setting, or the program folder's sub-folder while it is unset.
QString orUnderApp(const QString& setting, const char* sub)
{
    if (!setting.isEmpty())
        return setting;
    // Worked out anew on each call and not stored, so it follows AppFolder(), whose text must
    // itself end in "/".
    return AddBackSlash(AppFolder() + QLatin1String(sub));
}

QString comparable(const QString& folder)
{
    const QFileInfo info(folder);
    const QString canonical = info.canonicalFilePath();
    // Empty when the folder does not exist; otherwise links are resolved, so two routes to one
    // folder compare equal.
    if (!canonical.isEmpty())
        return canonical;
    return QDir::cleanPath(info.absoluteFilePath());
}

}  // namespace

QString KihonFolder() { return orUnderApp(settings().kihon, "Kihon"); }
QString RootFolder() { return settings().root; }
QString DatFolder() { return settings().dat; }
QString MstFolder() { return orUnderApp(settings().mst, "Mst"); }
QString MstH01Folder() { return settings().mstH01; }
QString TemplateFolder() { return orUnderApp(settings().templ, "TmpFolder"); }
QString TrashFolder() { return orUnderApp(settings().trash, "Trash"); }
QString WorkFolder() { return orUnderApp(settings().work, "Tmp"); }
QString OptionFolder() { return orUnderApp(settings().option, "Option"); }

// AddBackSlash leaves "" alone, so setting "" brings the fallback back.
void SetKihonFolder(const QString& folder) { settings().kihon = AddBackSlash(folder); }
void SetRootFolder(const QString& folder) { settings().root = AddBackSlash(folder); }
void SetDatFolder(const QString& folder) { settings().dat = AddBackSlash(folder); }
void SetMstFolder(const QString& folder) { settings().mst = AddBackSlash(folder); }
void SetMstH01Folder(const QString& folder) { settings().mstH01 = AddBackSlash(folder); }
void SetTemplateFolder(const QString& folder) { settings().templ = AddBackSlash(folder); }
void SetTrashFolder(const QString& folder) { settings().trash = AddBackSlash(folder); }
void SetWorkFolder(const QString& folder) { settings().work = AddBackSlash(folder); }
void SetOptionFolder(const QString& folder) { settings().option = AddBackSlash(folder); }

void ResetFolderSettings() { settings() = Settings{}; }

std::int32_t CurrentItemCode() { return settings().currentItem; }
void SetCurrentItemCode(std::int32_t code) { settings().currentItem = code; }

bool SameFolder(const QString& a, const QString& b)
{
    // Two unset folders do not count as the same one.
    if (a.trimmed().isEmpty() || b.trimmed().isEmpty())
        return false;
    return comparable(a) == comparable(b);
}
