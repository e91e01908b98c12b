/*
 * Turns Jet files into databases of the layer, either in this process or through the helper
 * program. ConvertJetToSqlite starts the helper under limits scaled to the file's size, reads its
 * answer, compares the new file with the catalogue in that answer and only then renames it into
 * place. ConvertJetInFolder does this for each known database name and swaps the result over the
 * original, of which it first keeps a second name or a copy. Each stage works on a temporary name
 * and removes it on failure, so the order of check, keep and rename is what protects the original.
 */
#include "transfer/legacy/ConvertJet.h"

#include "transfer/legacy/JetConverterAnswer.h"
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
#include <csignal>
#include <cstdio>
#include <unistd.h>

namespace {

// One set of limits for the whole process, built on first use. ConvertJetToSqlite copies it before
// it starts the helper, so a later change counts from the next conversion on.
JetConverterLimits& converterLimits()
{
    static JetConverterLimits limits;
    return limits;
}

// What the converter may write to its standard output: a line a table, and its log.
constexpr qint64 kMaxConverterOutput = 16LL * 1024 * 1024;

// Why the converted file does not hold what the source's catalogue lists; empty when it does.
QString convertedFileFault(const QString& path, const std::vector<LegacyConvertResult::TableCount>& catalogue)
{
    // Without this an empty catalogue would pass, since the loop below would have nothing to
    // compare.
    if (catalogue.empty())
        return QStringLiteral("テーブル一覧にテーブルがありません");
    try {
        dao::Database db = dao::Database::open(path, true, true);
        for (const LegacyConvertResult::TableCount& t : catalogue) {
            if (!db.tableExists(t.table))
                return QStringLiteral("%1: コンバートしたファイルにテーブルがありません").arg(t.table);
            dao::Recordset rs = db.openSnapshot(QStringLiteral("SELECT COUNT(*) FROM ") + dao::SchemaSql::quote(t.table));
            // An answer that is no number becomes -1, which matches no stated count because the
            // answer's parser refuses negative ones.
            const long long rows = rs.eof() || !rs.value(0).isNumber() ? -1 : static_cast<long long>(rs.value(0).toDouble());
            // Any difference is a fault, more rows as well as fewer.
            if (rows != t.rows)
                return QStringLiteral("%1: コンバートしたファイルには %3 行のうち %2 行しかありません").arg(t.table).arg(rows).arg(t.rows);
        }
    } catch (const vb::VbError& e) {
        return QStringLiteral("コンバートしたファイルが開けません（%1 %2）").arg(e.number()).arg(e.description());
    }
    return {};
}

// Why the converter gave no file to check, from how it ended and how far its answer got.
QString converterFault(HelperProcess::End end, const HelperProcess& converter, const JetConverterAnswer::Read& read,
                       const QString& program, const HelperProcess::Limits& bounds)
{
    // How far the helper got, taken from the last step it announced; this works for an answer cut
    // short by a crash as well.
    const QString where = JetConverterAnswer::where(read);
    switch (end) {
    case HelperProcess::End::NotStarted:
        return QStringLiteral("変換プログラム %1 を起動できません").arg(program);
    case HelperProcess::End::TimedOut:
        return QStringLiteral("変換プログラムが%1時間切れになりました（%2 秒たっても終わらないため止めました）")
            .arg(where)
            .arg(bounds.clockSeconds);
    case HelperProcess::End::OutputTooLong:
        return QStringLiteral("変換プログラムが%1止められました（答えが %2 MB を超えました）")
            .arg(where)
            .arg(bounds.maxOutput / (1024 * 1024));
    case HelperProcess::End::Crashed:
        // A helper ended by a signal left no exit code to go by, so the signal picks the message.
        // SIGXCPU is what the system sends when the processor time limit is passed, which is why
        // it is told as a timeout and not as a damaged file.
        switch (converter.signalNumber()) {
        case SIGXCPU:
            return QStringLiteral("変換プログラムが%1時間切れになりました（処理時間の上限 %2 秒を超えました）")
                .arg(where)
                .arg(bounds.cpuSeconds);
        case SIGKILL:
            return QStringLiteral("変換プログラムが%1強制終了されました（シグナル 9。メモリー不足のためシステムに止められたおそれがあります）")
                .arg(where);
        case SIGABRT:
        case SIGTRAP:
            return QStringLiteral("変換プログラムが%1異常終了しました（シグナル %2。メモリーの上限 %3 MB に達したか、ファイルが壊れているおそれがあります）")
                .arg(where)
                .arg(converter.signalNumber())
                .arg(bounds.memoryBytes / (1024 * 1024));
        default:
            return QStringLiteral("変換プログラムが%1異常終了しました（シグナル %2。ファイルが壊れているおそれがあります）")
                .arg(where)
                .arg(converter.signalNumber());
        }
    case HelperProcess::End::Exited: break;
    }
    // These two codes are looked at before the output: with them the answer may well be empty, and
    // the general message about an empty answer would hide the more exact cause.
    switch (converter.exitCode()) {
    case 2: return QStringLiteral("変換プログラムの呼び出し方が正しくありません（終了コード 2）");
    case 127:  // the loader's, or ours before it runs
        return QStringLiteral("変換プログラム %1 を実行できません（終了コード 127。メモリーの上限 %2 MB が小さすぎるか、必要なライブラリが見つかりません）")
            .arg(program)
            .arg(bounds.memoryBytes / (1024 * 1024));
    default: break;
    }
    if (converter.output().isEmpty())
        return QStringLiteral("変換プログラムが何も答えずに終了しました（終了コード %1）").arg(converter.exitCode());
    if (!read.whole)
        return QStringLiteral("変換プログラムの出力が読み取れません（%1 行目、終了コード %2）").arg(read.badLine).arg(converter.exitCode());
    switch (converter.exitCode()) {
    // The one way to an empty text, which the caller takes as no fault: a normal exit with code 0
    // and an answer read to its end.
    case 0: return {};
    case 4: return QStringLiteral("変換プログラムが%1変換できないと答えましたが、理由を返しませんでした").arg(where);
    case 5: return QStringLiteral("変換プログラムが%1答えを書き出せませんでした（終了コード 5）").arg(where);
    default:
        return QStringLiteral("変換プログラムが%1思わぬ終了コード %2 で終了しました").arg(where).arg(converter.exitCode());
    }
}

// The journal goes with its database: SQLite could otherwise take a leftover one for the
// unfinished transaction of a new file of the same name.
void removeDatabaseFile(const QString& path)
{
    QFile::remove(path);
    QFile::remove(path + QStringLiteral("-journal"));
}

// Keeps the Jet original under its ".jet" name: a second link to the same file
// where the file system allows it, a copy otherwise; the original stays as it is.
bool keepOriginal(const QString& path, const QString& kept)
{
    // A hard link costs no space and survives the later rename, which only moves the name `path`
    // to the new file while the old contents stay reachable under `kept`.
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
    // An existing ".jet" file may be the only original left from an earlier run, so it is never
    // overwritten. The check also means that the one undo() removes below was made by this call.
    if (QFileInfo::exists(kept)) {
        result.log << QStringLiteral("%1: %2 が既にあります").arg(name, QFileInfo(kept).fileName());
        return false;
    }
    // ConvertJetToSqlite refuses a target that exists, so a leftover would block each later run.
    QFile::remove(work);  // what a broken earlier run left
    LegacyConvertResult one = ConvertJetToSqlite(path, work);
    for (const QString& line : one.log)
        result.log << name + QStringLiteral(": ") + line;
    if (!one.ok)
        return false;
    // Valid only until the rename has succeeded: up to then `path` still holds the original and
    // `kept` is a spare. Afterwards `kept` is the only original and must not be removed.
    auto undo = [&] {
        QFile::remove(work);
        QFile::remove(kept);
    };
    // The order matters: beforeSwap can refuse before anything is kept, and the original must have
    // its second name before the rename below takes `path` away from it.
    if ((beforeSwap && !beforeSwap(path)) || !keepOriginal(path, kept)) {
        result.log << QStringLiteral("%1: コンバートしたファイルに置き換えていません").arg(name);
        undo();
        return false;
    }
    // std::rename replaces an existing target in one step, where QFile::rename would refuse it.
    // Both names lie in the same folder, so readers find either the old file or the new one under
    // `path`.
    if (std::rename(QFile::encodeName(work).constData(), QFile::encodeName(path).constData()) != 0) {
        result.log << QStringLiteral("%1: コンバートしたファイルに置き換えられません").arg(name);
        undo();
        return false;
    }
    // Counts of several files share one list, so each table is prefixed with its file, as in
    // "MST.mdb/T_A".
    for (const LegacyConvertResult::TableCount& c : one.counts)
        result.counts.push_back({name + QLatin1Char('/') + c.table, c.rows});
    return true;
}

}  // namespace

// Reads the file twice: a first reader collects each table's declared row count, then a second
// one, inside JetSource, feeds WriteLegacyDatabase. The declared counts come from the definitions
// and not from the rows copied, so the caller has something independent to compare with. Each step
// is reported before it starts.
LegacyConvertResult ConvertJetInProcess(const QString& jetPath, const QString& sqlitePath,
                                        const QByteArray& jet3CodePage, const JetProgress& progress)
{
    auto at = [&](JetStep step, const QString& table) {
        if (progress)
            progress(step, table);
    };
    QString table;  // the table a failure of no table of its own is told by
    try {
        // The catalogue first, with each table's stated rows: what the result must hold.
        std::vector<LegacyConvertResult::TableCount> catalogue;
        {
            at(JetStep::Catalogue, QString());
            jet::Reader reader(jetPath, jet3CodePage);
            for (const QString& name : reader.tableNames()) {
                // Set before the table is opened, so that a failure there can be logged with its
                // name.
                table = name;
                at(JetStep::Definition, name);
                reader.openTable(name);
                catalogue.push_back({name, reader.declaredRowCount()});
            }
        }
        // The catalogue is done; a failure to open the file again must not be blamed on its last
        // table.
        table.clear();
        at(JetStep::Catalogue, QString());
        JetSource source(jetPath, jet3CodePage);
        LegacyConvertResult result =
            WriteLegacyDatabase(source, sqlitePath, [&](const QString& name) { at(JetStep::Rows, name); });
        // Filled even when the writing failed, in which case `ok` is false and the log has the
        // reason.
        result.catalogue = std::move(catalogue);
        return result;
    } catch (const jet::ReadError& e) {
        // A reader's message is logged as it stands, without the table prefix the general handler
        // below adds.
        LegacyConvertResult failed;
        failed.log << e.message();
        return failed;
    } catch (const std::exception& e) {
        // Anything else ends no process: the helper still answers why.
        LegacyConvertResult failed;
        const QString why = LegacyFailureReason(e);
        failed.log << (table.isEmpty() ? why : table + QStringLiteral(": ") + why);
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

// The log starts with the helper's own lines, and `ok` is set only at the very end, after the
// helper's exit, its answer, the check of the file and the rename have all succeeded. Each earlier
// return after the helper has run removes the temporary file.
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
    // Beside the target and thus on the same file system, so the final rename needs no copying.
    const QString work = sqlitePath + QStringLiteral(".checking");
    removeDatabaseFile(work);  // what a broken earlier run left

    const JetConverterLimits limits = converterLimits();
    const QString program = limits.program.isEmpty()
                                ? HelperProcess::find("QS_JET_CONVERTER", QStringLiteral("qs_jet_converter"))
                                : limits.program;
    // Division drops the remainder and the 1 makes up for it, so even a tiny file counts as one
    // megabyte.
    const qint64 megabytes = source.size() / (1024 * 1024) + 1;
    HelperProcess::Limits bounds;
    bounds.memoryBytes = limits.memoryBytes;
    // With the default limits a file of 25.5 MB counts as 26, giving 60 + 10 * 26 = 320 seconds of
    // processor time and 640 on the clock. The sum is made in 64 bits and capped at a day before
    // it is narrowed to int.
    bounds.cpuSeconds = int(std::min<qint64>(limits.seconds + limits.secondsPerMegabyte * megabytes, 24 * 3600));
    bounds.clockSeconds = bounds.cpuSeconds * 2;
    // The new file and its journal; a Jet file's values take no more room as the layer's.
    bounds.fileBytes = 64LL * 1024 * 1024 + 4 * source.size();
    bounds.maxOutput = kMaxConverterOutput;
    HelperProcess converter;
    const HelperProcess::End end =
        converter.run(program, {QString::fromLatin1(jet3CodePage), jetPath, work}, QByteArray(), bounds);
    // Parsed however the helper ended, because the steps and log lines before a crash tell where
    // it stopped.
    const JetConverterAnswer::Read read = JetConverterAnswer::parse(converter.output());
    result.log = read.result.log;
    const QString fault = converterFault(end, converter, read, program, bounds);
    // A refusal it explains (exit 4 with its log) needs no more words.
    const bool explained = end == HelperProcess::End::Exited && converter.exitCode() == 4 && read.whole &&
                           !read.result.log.isEmpty();
    // The fault text explains and succeeded() decides: the file goes on to the check only when
    // neither objects.
    if (!fault.isEmpty() || !converter.succeeded(end)) {
        if (!explained)
            result.log << fault;
        removeDatabaseFile(work);
        return result;
    }
    // The helper's word is not enough: the file is opened here and its rows counted before it gets
    // its final name.
    const QString missing = convertedFileFault(work, read.result.catalogue);
    if (!missing.isEmpty()) {
        result.log << missing;
        removeDatabaseFile(work);
        return result;
    }
    if (std::rename(QFile::encodeName(work).constData(), QFile::encodeName(sqlitePath).constData()) != 0) {
        result.log << QStringLiteral("コンバートしたファイルの名前を %1 にできません").arg(QFileInfo(sqlitePath).fileName());
        removeDatabaseFile(work);
        return result;
    }
    result.ok = true;
    result.counts = read.result.counts;
    result.catalogue = read.result.catalogue;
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

// Takes the files in name order and stops at the first failure. Files swapped before it stay
// converted, and a later run passes over them because they are no longer Jet files. A folder
// without any Jet file gives `ok` true and no counts.
LegacyConvertResult ConvertJetInFolder(const QString& folder, const std::function<bool(const QString&)>& beforeSwap)
{
    LegacyConvertResult result;
    const QDir dir(folder);
    // The list is taken once, before any conversion, so temporary and kept files made during the
    // loop are not visited.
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
