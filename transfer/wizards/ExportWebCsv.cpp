#include "transfer/wizards/ExportWebCsv.h"

#include "common/FileOps.h"
#include "common/Folders.h"
#include "common/Rounding.h"
#include "db/MduDBCom.h"
#include "document/ProjectDB.h"
#include "document/RecordSql.h"
#include "platform/dao/ReadTransaction.h"
#include "platform/dao/Recordset.h"
#include "platform/notice/MessageBox.h"
#include "platform/vb/VbError.h"
#include "records/ClsTTree.h"
#include "transfer/webcsv/MansionRow.h"
#include "transfer/webcsv/TotitateRow.h"
#include "transfer/wizards/ItemExportRun.h"

#include <algorithm>
#include <optional>

namespace {

const QString kMansionFile = QStringLiteral("mansion.csv");
const QString kTotitateFile = QStringLiteral("totitate.csv");
constexpr QChar kWideBlank = QChar(0x3000);
// The width the appraiser's name has in the receiving service's own layout.
constexpr int kNameWidth = 40;
constexpr int kErrDeviceIo = 57;

void showExportFailure()
{
    ui::msgBox(QStringLiteral("エクスポートに失敗しました。"), ui::MsgIcon::Critical);
}

}  // namespace

ExportWebCsv::~ExportWebCsv()
{
    closeAll();
}

QString ExportWebCsv::GetWebCsvFileName(int format)
{
    switch (format) {
    case 2: case 3: case 4: case 5: case 6: case 7: case 8: case 13: case 16: case 17: case 20:
        return kMansionFile;
    default:
        return kTotitateFile;
    }
}

void ExportWebCsv::WriteHyokainLine(clsWebFmt2013& writer, const WebCsvAppraiser& appraiser)
{
    writer.WriteX_JireiH23(vb::Variant(appraiser.code), 5, false, 1);
    // A quote or a line break typed into a name would break the line; the
    // text-field rules take them out, but the name is never cut.
    const QString name = appraiser.familyName + kWideBlank + appraiser.givenName;
    writer.WriteN_JireiH23(name, std::max<int>(kNameWidth, int(name.size())), true);
}

bool ExportWebCsv::openWriter(std::unique_ptr<clsWebFmt2013>& writer, const QString& path,
                              const WebCsvAppraiser& appraiser)
{
    writer = std::make_unique<clsWebFmt2013>();
    if (!writer->InitClass(path, 3) || !writer->FileWriteOpenText(path, true))
        return false;
    try {
        WriteHyokainLine(*writer, appraiser);
    } catch (const vb::VbError&) {
        return false;
    }
    return true;
}

TransferRun::Outcome ExportWebCsv::Run(const std::vector<TransferItem>& items, const QString& sourceFolder,
                                       const QString& destinationFolder, const WebCsvAppraiser& appraiser)
{
    if (appraiser.code == 0 || (appraiser.familyName.isEmpty() && appraiser.givenName.isEmpty())) {
        ui::msgBox(QStringLiteral("評価員情報が入力されていません。"), ui::MsgIcon::Exclamation);
        return TransferRun::Outcome::Failed;
    }
    // The work folder is emptied next: a source there would go with it, and
    // the files copied to a destination there would be copied onto themselves.
    if (ItemExportRun::InsideWorkFolder(sourceFolder)) {
        ui::msgBox(QStringLiteral("評価書又は標準画地マスタのフォルダが指定されていないか、正しくありません。"),
                   ui::MsgIcon::Exclamation);
        return TransferRun::Outcome::Failed;
    }
    if (ItemExportRun::InsideWorkFolder(destinationFolder)) {
        ui::msgBox(QStringLiteral("エクスポート先フォルダが指定されていないか、正しくありません。"), ui::MsgIcon::Exclamation);
        return TransferRun::Outcome::Failed;
    }
    const QString work = WorkFolder();
    if (!FolderExists(work) && !MakeFolders(work)) {
        ui::msgBox(QStringLiteral("一時フォルダが作成できません。"), ui::MsgIcon::Exclamation);
        return TransferRun::Outcome::Failed;
    }
    ShellDelete(work + QStringLiteral("*.*"), FOF_ALLOWUNDO | FOF_NOCONFIRMATION);
    mansionLines_ = 0;
    totitateLines_ = 0;
    bool opened = openWriter(mansion_, work + kMansionFile, appraiser)
                  && openWriter(totitate_, work + kTotitateFile, appraiser);
    if (opened) {
        try {
            opened = OpenProjectDB(db_, AddBackSlash(sourceFolder), QStringLiteral("H"), false);
        } catch (const vb::VbError&) {
            opened = false;
        }
    }
    if (!opened) {
        closeAll();
        showExportFailure();
        return TransferRun::Outcome::Failed;
    }
    // Every report's reads share one read of the file, not a lock per statement.
    std::optional<dao::ReadTransaction> read(std::in_place, db_);
    const TransferRun::Outcome outcome = run_.Run(
        items,
        [this](const TransferItem&, std::int32_t code) { run_.Guard([&] { ExportWebCsvReport(code); }); },
        {}, [this, &destinationFolder] { copyFiles(destinationFolder); });
    read.reset();
    closeAll();
    return outcome;
}

void ExportWebCsv::ExportWebCsvReport(std::int32_t report)
{
    if (report == 0)
        return;
    dao::Recordset rs = db_.openSnapshot(
        RecordSql<ClsTTree>("SELECT * FROM T_TREE WHERE F_LINK_CODE = ? AND F_BUKKEN_TYPE = ? AND F_HYOKA_CHK = ?"
                            " ORDER BY F_ROW, F_CODE"),
        {vb::Variant(report), vb::Variant(std::int16_t{1}), vb::Variant(std::int16_t{1})});
    if (rs.eof()) {
        CloseRs(rs);
        return;
    }
    ClsTTree node;
    node.Clear();
    node.RsToObj(rs);
    CloseRs(rs);
    const std::int32_t group = CnvLngVal(node.COLDATA(ClsTTree::col("F_CODE")));
    const bool mansion = GetWebCsvFileName(CnvLngVal(node.COLDATA(ClsTTree::col("F_SHOSIKI_TYPE")))) == kMansionFile;
    clsWebFmt2013& w = mansion ? *mansion_ : *totitate_;
    w.ClearData();
    if (mansion)
        webcsv::FillMansionRow(w, db_, report, group);
    else
        webcsv::FillTotitateRow(w, db_, report, group);
    // A line that could not be written is a failure of this report, not a line.
    if (w.FileWrite_JireiH23(true))
        vb::raise(kErrDeviceIo);
    ++(mansion ? mansionLines_ : totitateLines_);
}

void ExportWebCsv::copyFiles(const QString& destinationFolder)
{
    mansion_->FileCloseText();
    totitate_->FileCloseText();
    if (run_.status)
        run_.status(QStringLiteral("エクスポート先へコピーしています..."));
    const QString work = WorkFolder();
    const QString target = AddBackSlash(destinationFolder);
    for (const auto& [file, lines] : {std::pair{kMansionFile, mansionLines_}, std::pair{kTotitateFile, totitateLines_}}) {
        if (lines < 1)
            continue;
        // A single file copied to a path that is no folder would take that
        // path as its new name; a destination gone since 開始 is a failure.
        if (!FolderExists(target) || ShellCopy(work + file, target, FOF_NOCONFIRMATION) != ShellOk) {
            showExportFailure();
            run_.MarkFailed();
        }
    }
}

void ExportWebCsv::closeAll()
{
    CloseDB(db_);
    if (mansion_)
        mansion_->FileCloseText();
    if (totitate_)
        totitate_->FileCloseText();
    mansion_.reset();
    totitate_.reset();
}
