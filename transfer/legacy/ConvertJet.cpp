#include "transfer/legacy/ConvertJet.h"

#include "transfer/legacy/JetSource.h"
#include "transfer/legacy/LegacyWriter.h"

#include "platform/jet/JetFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cstdio>
#include <unistd.h>

namespace {

// Keeps the Jet original under its ".jet" name: a second link to the same file
// where the file system allows it, a copy otherwise; the original stays as it is.
bool keepOriginal(const QString& path, const QString& kept)
{
    if (::link(QFile::encodeName(path).constData(), QFile::encodeName(kept).constData()) == 0)
        return true;
    return QFile::copy(path, kept);
}

// One Jet file in the folder; false with the reason logged when it is left as it was.
bool convertInPlace(const QString& path, const std::function<bool(const QString&)>& beforeSwap,
                    LegacyConvertResult& result)
{
    const QString name = QFileInfo(path).fileName();
    const QString kept = path + QStringLiteral(".jet");
    const QString work = path + QStringLiteral(".converting");
    if (QFileInfo::exists(kept)) {
        result.log << QStringLiteral("%1: %2 exists already").arg(name, QFileInfo(kept).fileName());
        return false;
    }
    QFile::remove(work);  // what a broken earlier run left
    LegacyConvertResult one = ConvertJetToSqlite(path, work);
    for (const QString& line : one.log)
        result.log << name + QStringLiteral(": ") + line;
    if (!one.ok)
        return false;
    auto undo = [&] {
        QFile::remove(work);
        QFile::remove(kept);
    };
    if ((beforeSwap && !beforeSwap(path)) || !keepOriginal(path, kept)) {
        result.log << QStringLiteral("%1: the converted file was not put in place").arg(name);
        undo();
        return false;
    }
    if (std::rename(QFile::encodeName(work).constData(), QFile::encodeName(path).constData()) != 0) {
        result.log << QStringLiteral("%1: the converted file cannot replace it").arg(name);
        undo();
        return false;
    }
    for (const LegacyConvertResult::TableCount& c : one.counts)
        result.counts.push_back({name + QLatin1Char('/') + c.table, c.rows});
    return true;
}

}  // namespace

LegacyConvertResult ConvertJetToSqlite(const QString& jetPath, const QString& sqlitePath,
                                       const QByteArray& jet3CodePage)
{
    try {
        JetSource source(jetPath, jet3CodePage);
        return WriteLegacyDatabase(source, sqlitePath);
    } catch (const jet::ReadError& e) {
        LegacyConvertResult failed;
        failed.log << e.message();
        return failed;
    }
}

const QStringList& LegacyDatabaseNames()
{
    static const QStringList names{
        QStringLiteral("QsHyoka.mdb"), QStringLiteral("QsMST.mdb"), QStringLiteral("QsMSTH01.mdb"),
        QStringLiteral("Hyoka.mdb"),   QStringLiteral("MST.mdb"),   QStringLiteral("MSTH01.mdb"),
    };
    return names;
}

LegacyConvertResult ConvertJetInFolder(const QString& folder, const std::function<bool(const QString&)>& beforeSwap)
{
    LegacyConvertResult result;
    const QDir dir(folder);
    const QStringList present = dir.entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
    for (const QString& file : present) {
        if (!LegacyDatabaseNames().contains(file, Qt::CaseInsensitive))
            continue;
        const QString path = dir.filePath(file);
        // The program's own files, and whatever else the opener is left to judge (it refuses a non-database).
        if (!jet::isJetFile(path))
            continue;
        if (!convertInPlace(path, beforeSwap, result))
            return result;
    }
    result.ok = true;
    return result;
}
