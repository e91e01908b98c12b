/*
 * Takes one prefecture's municipality text out of a compressed archive, turns its lines into
 * master rows and stores them as one category of a master table. The constructor settles the
 * tables and column count from the import number, which also shapes the rows in parseRows and
 * finalRow. A single import calls read and leaves storing to the caller, while runBulk opens the
 * database once and takes each prefecture through readWith and saveCategory. Extraction uses one
 * shared work folder, which is cleared of the last archive and text first, so two imports must not
 * run at once.
 */
#include "masters/MstArchiveImport.h"

#include "common/AppFolder.h"
#include "common/FileOps.h"
#include "common/Folders.h"
#include "db/ClsTMst.h"
#include "db/MduDBCom.h"
#include "document/ItemRegistry.h"
#include "document/MstCatalogue.h"
#include "document/MstLookup.h"
#include "document/ProjectDB.h"
#include "platform/dao/Database.h"
#include "platform/dao/Transaction.h"
#include "platform/lha/LhaReader.h"
#include "platform/notice/MessageBox.h"
#include "platform/text/Cp932.h"
#include "platform/vb/VbError.h"
#include "platform/vb/VbRuntime.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>

namespace {

const QString kArchiveName = QStringLiteral("SIKUCHOU.LZH");
const QString kTextName = QStringLiteral("SIKUCHOU.TXT");
// The municipality list of one prefecture is a few hundred kilobytes; its
// archive declaring more than this is no municipality master.
constexpr qint64 kMostMunicipalityBytes = 64LL * 1024 * 1024;

lha::Options municipalityBounds()
{
    lha::Options o;
    o.maxTotal = kMostMunicipalityBytes;
    return o;
}

QString noArchiveText(const QString& folder)
{
    return folder + QStringLiteral("に市区町村データが存在しません！");
}
const QString kExtractFailed = QStringLiteral("ﾌｧｲﾙの解凍に失敗しました。");

QString trimRight(const QString& s)
{
    return vb::RTrim(s);
}

// The import numbers and the master kinds they fill.
struct ImportKind {
    std::int32_t importNo;
    std::int32_t kind;
};
// The constructor looks up by import number and importNoOfKind by kind, so a number or kind may
// stand here only once, and 0 is kept for "not found".
constexpr ImportKind kImportKinds[] = {{3, 29}, {6, 51}, {7, 52}};

// Removes the files of that name (any case) from the folder; false when one stays.
bool removeAnyCase(const QString& folder, const QString& name)
{
    // Hidden and system files are listed too, since a leftover of either sort could block the copy
    // or be taken for the new text.
    for (const QString& f : QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System)) {
        if (f.compare(name, Qt::CaseInsensitive) == 0 && !QFile::remove(QDir(folder).filePath(f)))
            return false;
    }
    return true;
}

// The work folder is the master folder: a member named as a database or one
// of its companions (lock, journal) would replace or plant the master database,
// so the archive is no municipality master. Anything else it brings stays there
// until the next import replaces it. Entries raise a read failure for a file
// that cannot be opened.
bool bringsADatabase(const QString& archive)
{
    for (const lha::ArchiveEntry& e : lha::LhaReader(archive).entries()) {
        if (!e.isFile())
            continue;
        // Extraction uses bare names, so the folder part is cut off here as well and the case
        // levelled: "SUB\Master.MDB" is tested as "master.mdb".
        QString bare = e.name;
        bare.replace(QLatin1Char('\\'), QLatin1Char('/'));
        bare = bare.section(QLatin1Char('/'), -1).toLower();
        if (bare.endsWith(QStringLiteral(".mdb")) || bare.endsWith(QStringLiteral(".ldb")) ||
            bare.contains(QStringLiteral(".mdb.")) || bare.contains(QStringLiteral(".mdb-")))
            return true;
    }
    return false;
}

}  // namespace

MstArchiveImport::MstArchiveImport(std::int32_t importNo) : importNo_(importNo), kind_(0)
{
    for (const ImportKind& k : kImportKinds) {
        if (k.importNo == importNo)
            kind_ = k.kind;
    }
    if (kind_ == 0)
        vb::raise(vb::ErrInvalidCall);
    std::vector<MstKind> catalogue;
    GetMstCatalogue(catalogue);
    // The kind number is the index into the catalogue, and the kind's KindFlag is the index of its
    // parent, whose table lists the prefectures. A catalogue too short for either makes at()
    // throw.
    const MstKind& k = catalogue.at(static_cast<std::size_t>(kind_));
    table_ = k.Table;
    colCount_ = k.ColCount;
    parentTable_ = catalogue.at(static_cast<std::size_t>(k.KindFlag)).Table;
}

std::int32_t MstArchiveImport::importNoOfKind(std::int32_t kind)
{
    for (const ImportKind& k : kImportKinds) {
        if (k.kind == kind)
            return k.importNo;
    }
    return 0;
}

// An empty folder is refused first because QDir would take it for the current directory. The
// listing is sorted, so among several spellings on a case-sensitive disk the choice does not vary.
QString MstArchiveImport::findFile(const QString& folder, const QString& name)
{
    if (folder.isEmpty())
        return QString();
    const QDir dir(folder);
    for (const QString& f : dir.entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name)) {
        if (f.compare(name, Qt::CaseInsensitive) == 0)
            return dir.filePath(f);
    }
    return QString();
}

// Prefecture 3 gives "data03". A missing folder is no error here: findFile then finds no archive
// in the composed path, and the message shows that path to the user.
QString MstArchiveImport::prefectureFolder(const QString& base, std::int32_t prefecture)
{
    const QString wanted = QStringLiteral("data%1").arg(prefecture, 2, 10, QLatin1Char('0'));
    const QDir dir(base);
    for (const QString& f : dir.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name)) {
        if (f.compare(wanted, Qt::CaseInsensitive) == 0)
            return AddBackSlash(dir.filePath(f));
    }
    return AddBackSlash(base) + wanted;
}

QString MstArchiveImport::workFolder()
{
    // The program folder's own master folder, however its name is cased
    // (the start makes it "Mst"); a second one differing only in case is
    // never made beside it.
    const QString app = AppFolder();
    if (QFileInfo(app + QStringLiteral("Mst")).isDir())
        return app + QStringLiteral("Mst/");
    for (const QString& f : QDir(app).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name)) {
        if (f.compare(QStringLiteral("MST"), Qt::CaseInsensitive) == 0)
            return app + f + QLatin1Char('/');
    }
    return app + QStringLiteral("Mst/");
}

// Holds the master database open for this one call. On a VbError it is closed before the message
// appears, so it does not stay open while the box waits.
MstArchiveImport::Status MstArchiveImport::read(const QString& folder, std::int32_t prefecture, bool bulk,
                                                std::vector<Row>& rows) const
{
    dao::Database db;
    try {
        if (!OpenProjectDB(db, MstFolder(), QStringLiteral("M"), true)) {
            CloseDB(db);
            return Status::Failed;
        }
        const Status s = readWith(db, folder, prefecture, bulk, rows);
        CloseDB(db);
        return s;
    } catch (const vb::VbError& e) {
        CloseDB(db);
        ui::msgBox(e.description(), ui::MsgIcon::Critical);
        return Status::Failed;
    }
}

// Shared by read and runBulk, which open and close the database. Expected failures show a message
// and return a status, while a text that cannot be read raises error 75 for the caller to show.
// The caller's rows are assigned in the last step, so an early return or an exception leaves them
// as they were.
MstArchiveImport::Status MstArchiveImport::readWith(dao::Database& db, const QString& folder,
                                                    std::int32_t prefecture, bool bulk,
                                                    std::vector<Row>& rows) const
{
    const QString archive = findFile(folder, kArchiveName);
    if (archive.isEmpty()) {
        ui::msgBox(noArchiveText(folder), ui::MsgIcon::Exclamation);
        return Status::NoArchive;
    }

    // A fresh copy of the archive beside nothing left from the last import.
    const QString work = workFolder();
    // The conditions below stop at the first failure, so their order matters. Old files go before
    // the copy because QFile::copy does not overwrite, and member names are checked before
    // extraction. An old text left behind would pass for the new one if the archive brought none.
    const QString copy = work + kArchiveName;
    // A missing work folder is not made here: the copy fails.
    if (!FolderExists(work) || !removeAnyCase(work, kArchiveName) || !removeAnyCase(work, kTextName) ||
        !QFile::copy(archive, copy) || bringsADatabase(copy) ||
        !lha::extractAll(copy, work, lha::PathRule::BareNames, municipalityBounds()).done()) {
        ui::msgBox(kExtractFailed, ui::MsgIcon::Critical);
        return Status::ExtractFailed;
    }
    const QString textPath = findFile(work, kTextName);
    if (textPath.isEmpty()) {
        ui::msgBox(QStringLiteral("ﾌｧｲﾙがありません。処理を中断します。"), ui::MsgIcon::Exclamation);
        return Status::NoText;
    }
    // By now the text is already extracted; declining leaves it in the work folder but touches
    // neither the rows nor the database.
    if (!bulk && ui::msgBox(QStringLiteral("読込を開始します。よろしいですか？"), ui::MsgIcon::Question,
                            ui::MsgButtons::OkCancel) != ui::MsgResult::Ok)
        return Status::Cancelled;

    QFile file(textPath);
    if (!file.open(QIODevice::ReadOnly))
        throw vb::VbError(75, vb::errorDescription(75) + QStringLiteral(" ") + textPath);
    const QByteArray bytes = file.readAll();
    // Checked before the size, because readAll returns what it has got when it fails: a failed
    // read could otherwise pass for an empty file or be imported in part.
    if (file.error() != QFileDevice::NoError)
        throw vb::VbError(75, file.errorString());
    if (bytes.isEmpty()) {
        ui::msgBox(QStringLiteral("データがありません。"), ui::MsgIcon::Exclamation);
        return Status::NoData;
    }
    const QString text = cp932::decode(bytes);
    // The text has the same name for every prefecture, so its first field is what shows that the
    // wrong folder or medium was given.
    if (!firstFieldMatches(text, prefecture)) {
        ui::msgBox(QStringLiteral("このFD・CDには読込データが存在しないか、区分が違います！"), ui::MsgIcon::Exclamation);
        return Status::WrongPrefecture;
    }
    const QString name = GetMstName(db, parentTable_, prefecture, 0, QStringLiteral("F_COL2"));
    std::vector<Row> out = parseRows(text);
    out.push_back(finalRow(prefecture, name));
    rows = std::move(out);
    return Status::Ok;
}

// Hands all records to ReplaceLines at once, so the category is exchanged as a whole and not
// merged. The registry stamp lies in the same transaction, so rows and stamp are committed
// together.
void MstArchiveImport::saveCategory(dao::Database& db, std::int32_t category, const std::vector<Row>& rows) const
{
    // Sized once and not grown afterwards: refs points at these elements, and a reallocation would
    // leave the pointers dangling.
    std::vector<ClsTMst> lines(rows.size());
    std::vector<const TableRecord*> refs;
    refs.reserve(rows.size());
    for (std::size_t i = 0; i < rows.size(); ++i) {
        ClsTMst& m = lines[i];
        m.TableName(table_);
        m.Clear();
        m.COLDATA(ClsTMst::col("F_KBN"), vb::Variant(category));
        m.COLDATA(ClsTMst::col("F_ROW"), vb::Variant(static_cast<std::int32_t>(i + 1)));
        // The smaller count keeps at() in range for a short row and keeps surplus texts out of
        // columns the kind does not have.
        const int n = std::min<int>(colCount_, static_cast<int>(rows[i].size()));
        for (int c = 0; c < n; ++c)
            m.COLDATA(ClsTMst::col("F_COL1") + c, vb::Variant(rows[i].at(c)));
        refs.push_back(&m);
    }
    dao::Transaction tx(db);
    TableRecord::ReplaceLines(db, table_, {{QString::fromLatin1(ClsTMst::name("F_KBN")), vb::Variant(category)}},
                              refs);
    TouchPropUpdate(db, kind_);
    tx.commit();
}

// A VbError or failed status in one prefecture does not end the run: its number is recorded and
// the loop goes on, so a prefecture that is passed ends up in just one of saved, skipped or
// failed.
MstArchiveImport::BulkOutcome MstArchiveImport::runBulk(const QString& base,
                                                        const std::function<bool(int, int)>& progress) const
{
    BulkOutcome out;
    dao::Database db;
    if (!OpenProjectDB(db, MstFolder(), QStringLiteral("M"), true)) {
        CloseDB(db);
        throw vb::VbError(3044, QStringLiteral("マスタデータベースを開けません。"));
    }
    std::vector<std::int32_t> categories;
    try {
        categories = categoryCodes(db);
    } catch (...) {
        CloseDB(db);
        throw;
    }
    for (std::int32_t p = 1; p <= kPrefectureCount; ++p) {
        // The callback gets the number already dealt with, 0 before the first and 46 before the
        // last. Asking at the top means that a stop cannot fall between reading and saving.
        if (progress && !progress(p - 1, kPrefectureCount)) {
            out.cancelled = true;
            break;
        }
        const QString folder = prefectureFolder(base, p);
        if (std::find(categories.begin(), categories.end(), p) == categories.end()) {
            ui::msgBox(QStringLiteral("区分 %1 がないため、%2 は読み込みませんでした。").arg(p).arg(folder),
                       ui::MsgIcon::Exclamation);
            out.skipped.push_back(p);
            continue;
        }
        std::vector<Row> rows;
        try {
            // With bulk set there is no confirmation, and readWith has shown a message for any
            // status but Ok, so only the number is noted here.
            if (readWith(db, folder, p, true, rows) != Status::Ok) {
                out.failed.push_back(p);
                continue;
            }
            saveCategory(db, p, rows);
        } catch (const vb::VbError& e) {
            ui::msgBox(e.description(), ui::MsgIcon::Critical);
            out.failed.push_back(p);
            continue;
        }
        // Reached only once saveCategory has committed; the rows are moved away last because
        // saving still needs them.
        out.saved.push_back(p);
        out.rows.emplace(p, std::move(rows));
    }
    // Reports 47 of 47; the answer is ignored, as nothing is left to stop.
    if (progress && !out.cancelled)
        progress(kPrefectureCount, kPrefectureCount);
    CloseDB(db);
    return out;
}

std::vector<MstArchiveImport::Row> MstArchiveImport::parseRows(const QString& text) const
{
    std::vector<Row> rows;
    for (QString line : text.split(QLatin1Char('\n'))) {
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
        line.remove(QLatin1Char('"'));
        const QStringList f = line.split(QLatin1Char(','));
        // The size test must come first, as fields up to index 7 are read below. Val gives 0 for
        // text without a leading number, so a heading line drops out too.
        if (f.size() < 8 || vb::Val(f.at(1)) == 0)
            continue;
        switch (importNo_) {
        case 3: {
            // The second column takes field 5, or field 4 when field 5 is blank, and the third
            // joins both: "A郡" and "B町" give "B町" and "A郡B町", while "C市" and a blank give "C市"
            // twice. Field 7 goes before field 6.
            const QString first = trimRight(f.at(4));
            const QString second = trimRight(f.at(5));
            rows.push_back({f.at(1), second.isEmpty() ? first : second, first + second, trimRight(f.at(7)),
                            trimRight(f.at(6))});
            break;
        }
        case 6:
            rows.push_back({trimRight(f.at(7))});
            break;
        default:
            rows.push_back({trimRight(f.at(6))});
            break;
        }
    }
    return rows;
}

// For import 3, prefecture 14 with "神奈川県" gives "900", "神奈川県", an empty text and "神奈川" twice; the
// other imports get "神奈川" alone. The column order must match that of parseRows.
MstArchiveImport::Row MstArchiveImport::finalRow(std::int32_t prefecture, const QString& prefectureName) const
{
    const QString label = shortLabel(prefecture, prefectureName);
    if (importNo_ == 3)
        return {QStringLiteral("900"), prefectureName, QString(), label, label};
    return {label};
}

bool MstArchiveImport::firstFieldMatches(const QString& text, std::int32_t prefecture)
{
    // The field ends at the nearest comma, CR or LF, or at the end of the text if there is none. A
    // text starting with "13", in quotes matches 13; an empty field reads as 0 and matches no
    // prefecture.
    qsizetype end = text.size();
    for (QChar stop : {QLatin1Char(','), QLatin1Char('\r'), QLatin1Char('\n')}) {
        const qsizetype at = text.indexOf(stop);
        if (at >= 0)
            end = std::min(end, at);
    }
    QString first = text.left(end);
    first.remove(QLatin1Char('"'));
    return vb::Val(first.trimmed()) == prefecture;
}

QString MstArchiveImport::shortLabel(std::int32_t prefecture, const QString& name)
{
    // These four names do not end in "県", so removing it would leave "東京都" or "大阪府" unshortened.
    switch (prefecture) {
    case 1:
        return QStringLiteral("北海道");
    case 13:
        return QStringLiteral("東京");
    case 26:
        return QStringLiteral("京都");
    case 27:
        return QStringLiteral("大阪");
    default:
        return QString(name).remove(QStringLiteral("県"));
    }
}

std::vector<std::int32_t> MstArchiveImport::categoryCodes(dao::Database& db) const
{
    std::vector<std::int32_t> codes;
    // Val turns the code texts into numbers, so "01" and "1" both match prefecture 1 in runBulk.
    for (const QString& code : MstComboItems(db, parentTable_, 0, 1))
        codes.push_back(static_cast<std::int32_t>(vb::Val(code)));
    return codes;
}
