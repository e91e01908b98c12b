#include "transfer/legacy/ConvertJet.h"

#include "transfer/legacy/JetSource.h"
#include "transfer/legacy/LegacyWriter.h"

#include "platform/dao/Database.h"
#include "platform/dao/Recordset.h"
#include "platform/dao/SchemaSql.h"
#include "platform/helper/HelperProcess.h"
#include "platform/jet/JetFile.h"
#include "platform/vb/VbError.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cstdio>
#include <unistd.h>

namespace {

JetConverterLimits& converterLimits()
{
    static JetConverterLimits limits;
    return limits;
}

// What the converter may write to its standard output: a line a table, and its log.
constexpr qint64 kMaxConverterOutput = 16LL * 1024 * 1024;

QString decodedField(const QByteArray& field)
{
    return QString::fromUtf8(QByteArray::fromPercentEncoding(field));
}

// The converter's answer ("table"/"count" <rows> <name>, "log" <line>, names
// and lines percent-encoded) into `result`; false when it is not one.
bool parseConverterAnswer(const QByteArray& out, LegacyConvertResult& result)
{
    const QList<QByteArray> lines = out.split('\n');
    if (lines.isEmpty() || lines.first() != "QSJET 1")
        return false;
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const QList<QByteArray> f = lines[i].split(' ');
        if (f.size() == 1 && f[0].isEmpty())
            continue;
        if (f.size() == 2 && f[0] == "log") {
            result.log << decodedField(f[1]);
            continue;
        }
        bool ok = false;
        const long long rows = f.value(1).toLongLong(&ok);
        if (f.size() != 3 || !ok || rows < 0)
            return false;
        if (f[0] == "table")
            result.catalogue.push_back({decodedField(f[2]), rows});
        else if (f[0] == "count")
            result.counts.push_back({decodedField(f[2]), rows});
        else
            return false;
    }
    return true;
}

// Why the converted file does not hold what the source's catalogue lists; empty when it does.
QString convertedFileFault(const QString& path, const std::vector<LegacyConvertResult::TableCount>& catalogue)
{
    if (catalogue.empty())
        return QStringLiteral("テーブル一覧にテーブルがありません");
    try {
        dao::Database db = dao::Database::open(path, true, true);
        for (const LegacyConvertResult::TableCount& t : catalogue) {
            if (!db.tableExists(t.table))
                return QStringLiteral("%1: コンバートしたファイルにテーブルがありません").arg(t.table);
            dao::Recordset rs = db.openSnapshot(QStringLiteral("SELECT COUNT(*) FROM ") + dao::SchemaSql::quote(t.table));
            const long long rows = rs.eof() || !rs.value(0).isNumber() ? -1 : static_cast<long long>(rs.value(0).toDouble());
            if (rows != t.rows)
                return QStringLiteral("%1: コンバートしたファイルには %3 行のうち %2 行しかありません").arg(t.table).arg(rows).arg(t.rows);
        }
    } catch (const vb::VbError& e) {
        return QStringLiteral("コンバートしたファイルが開けません（%1 %2）").arg(e.number()).arg(e.description());
    }
    return {};
}

QString converterEnd(HelperProcess::End end, int exitCode)
{
    switch (end) {
    case HelperProcess::End::NotStarted: return QStringLiteral("変換プログラム qs_jet_converter を起動できません");
    case HelperProcess::End::Crashed: return QStringLiteral("変換プログラムが異常終了したか、時間切れで止められました");
    case HelperProcess::End::TimedOut: return QStringLiteral("変換プログラムが時間切れで止められました");
    case HelperProcess::End::OutputTooLong: return QStringLiteral("変換プログラムの出力が多すぎるため止めました");
    case HelperProcess::End::Exited: break;
    }
    return exitCode == 0 ? QStringLiteral("変換プログラムの出力が読み取れません")
                         : QStringLiteral("変換プログラムが終了コード %1 で終了しました").arg(exitCode);
}

void removeDatabaseFile(const QString& path)
{
    QFile::remove(path);
    QFile::remove(path + QStringLiteral("-journal"));
}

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
        result.log << QStringLiteral("%1: %2 が既にあります").arg(name, QFileInfo(kept).fileName());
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
        result.log << QStringLiteral("%1: コンバートしたファイルに置き換えていません").arg(name);
        undo();
        return false;
    }
    if (std::rename(QFile::encodeName(work).constData(), QFile::encodeName(path).constData()) != 0) {
        result.log << QStringLiteral("%1: コンバートしたファイルに置き換えられません").arg(name);
        undo();
        return false;
    }
    for (const LegacyConvertResult::TableCount& c : one.counts)
        result.counts.push_back({name + QLatin1Char('/') + c.table, c.rows});
    return true;
}

}  // namespace

LegacyConvertResult ConvertJetInProcess(const QString& jetPath, const QString& sqlitePath,
                                        const QByteArray& jet3CodePage)
{
    try {
        // The catalogue first, with each table's stated rows: what the result must hold.
        std::vector<LegacyConvertResult::TableCount> catalogue;
        {
            jet::Reader reader(jetPath, jet3CodePage);
            for (const QString& table : reader.tableNames()) {
                reader.openTable(table);
                catalogue.push_back({table, reader.declaredRowCount()});
            }
        }
        JetSource source(jetPath, jet3CodePage);
        LegacyConvertResult result = WriteLegacyDatabase(source, sqlitePath);
        result.catalogue = std::move(catalogue);
        return result;
    } catch (const jet::ReadError& e) {
        LegacyConvertResult failed;
        failed.log << e.message();
        return failed;
    }
}

void SetJetConverterLimits(const JetConverterLimits& limits)
{
    converterLimits() = limits;
}

JetConverterLimits JetConverterLimitsNow()
{
    return converterLimits();
}

LegacyConvertResult ConvertJetToSqlite(const QString& jetPath, const QString& sqlitePath,
                                       const QByteArray& jet3CodePage)
{
    LegacyConvertResult result;
    const QFileInfo source(jetPath);
    if (!source.isFile()) {
        result.log << QStringLiteral("%1 がありません").arg(jetPath);
        return result;
    }
    if (QFileInfo::exists(sqlitePath)) {
        result.log << QStringLiteral("%1 が既にあります").arg(QFileInfo(sqlitePath).fileName());
        return result;
    }
    const QString work = sqlitePath + QStringLiteral(".checking");
    removeDatabaseFile(work);  // what a broken earlier run left

    const JetConverterLimits limits = converterLimits();
    const QString program = limits.program.isEmpty()
                                ? HelperProcess::find("QS_JET_CONVERTER", QStringLiteral("qs_jet_converter"))
                                : limits.program;
    const qint64 megabytes = source.size() / (1024 * 1024) + 1;
    HelperProcess::Limits bounds;
    bounds.memoryBytes = limits.memoryBytes;
    bounds.cpuSeconds = int(std::min<qint64>(limits.seconds + limits.secondsPerMegabyte * megabytes, 24 * 3600));
    bounds.clockSeconds = bounds.cpuSeconds * 2;
    // The new file and its journal; a Jet file's values take no more room as the layer's.
    bounds.fileBytes = 64LL * 1024 * 1024 + 4 * source.size();
    bounds.maxOutput = kMaxConverterOutput;
    HelperProcess converter;
    const HelperProcess::End end =
        converter.run(program, {QString::fromLatin1(jet3CodePage), jetPath, work}, QByteArray(), bounds);
    LegacyConvertResult answer;
    const bool answered = (end == HelperProcess::End::Exited && (converter.exitCode() == 0 || converter.exitCode() == 4))
                              ? parseConverterAnswer(converter.output(), answer)
                              : false;
    result.log = answer.log;
    if (!converter.succeeded(end) || !answered) {
        if (!(answered && converter.exitCode() == 4 && !answer.log.isEmpty()))
            result.log << converterEnd(end, converter.exitCode());
        removeDatabaseFile(work);
        return result;
    }
    const QString fault = convertedFileFault(work, answer.catalogue);
    if (!fault.isEmpty()) {
        result.log << fault;
        removeDatabaseFile(work);
        return result;
    }
    if (std::rename(QFile::encodeName(work).constData(), QFile::encodeName(sqlitePath).constData()) != 0) {
        result.log << QStringLiteral("コンバートしたファイルの名前を %1 にできません").arg(QFileInfo(sqlitePath).fileName());
        removeDatabaseFile(work);
        return result;
    }
    result.ok = true;
    result.counts = std::move(answer.counts);
    result.catalogue = std::move(answer.catalogue);
    return result;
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
