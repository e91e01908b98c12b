/*
 * Turns a chosen folder of municipality data into rows of a grid that another window owns. prepare
 * sets the owner, grid, import number and prefecture that later reads rely on, so it has to run
 * before them. A single read goes through runReader, which lets MstArchiveImport read the folder
 * and passes the rows to fillGrid. A bulk read gives the base folder to runBulk, follows it
 * through a callback and then fills the grid from the outcome. A VbError raised while reading ends
 * in a message box.
 */
#include "masters/frmMst00.h"

#include "common/FileOps.h"
#include "common/widgets/CancelButton.h"
#include "common/widgets/ClaSpread.h"
#include "common/widgets/FormRegistry.h"
#include "common/widgets/KeyboardForm.h"
#include "common/widgets/ListHelpers.h"
#include "platform/controls/ComboBox.h"
#include "platform/controls/SpreadGrid.h"
#include "platform/notice/MessageBox.h"
#include "platform/ui/DialogService.h"
#include "platform/vb/Variant.h"
#include "platform/vb/VbError.h"

#include <QApplication>
#include <QFont>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressDialog>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

const QString kNoFolderText =
    QStringLiteral("『参照』ﾎﾞﾀﾝを押下してﾃﾞｰﾀが入っている場所を指定してください。");

}  // namespace

frmMst00::frmMst00(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmMst00"));
    SetFormClassName(this, QStringLiteral("frmMst00"));
    setWindowTitle(QStringLiteral("ＦＤ読込"));

    auto* layout = new QVBoxLayout(this);
    auto* heading = new QLabel(QStringLiteral("ＦＤ・CD 読込"));
    QFont big = heading->font();
    big.setPointSizeF(big.pointSizeF() * 1.5);
    big.setBold(true);
    heading->setFont(big);
    layout->addWidget(heading);
    layout->addWidget(new QLabel(QStringLiteral("国土庁マスタデータのFD／CDを読み込みます。")));

    auto* source = new QGroupBox(QStringLiteral("データ取得元"));
    auto* grid = new QGridLayout(source);
    txtFolder_ = new QLineEdit;
    txtFolder_->setObjectName(QStringLiteral("txtFolder"));
    txtFolder_->setMinimumWidth(320);
    auto* cmdRef = new QPushButton(QStringLiteral("参照(&R)"));
    cmdRef->setObjectName(QStringLiteral("cmdRef"));
    grid->addWidget(txtFolder_, 0, 0);
    grid->addWidget(cmdRef, 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("※『DataXX』のﾌｫﾙﾀﾞを指定してください。")), 1, 0, 1, 2);
    grid->addWidget(new QLabel(QStringLiteral("XXは数字です。")), 2, 0, 1, 2);
    layout->addWidget(source);

    lblFile_ = new QLabel;
    lblFile_->setObjectName(QStringLiteral("lblFile"));
    layout->addWidget(lblFile_);
    txtStatus_ = new QLineEdit;
    txtStatus_->setObjectName(QStringLiteral("txtStatus"));
    txtStatus_->setReadOnly(true);
    layout->addWidget(txtStatus_);

    auto* buttons = new QHBoxLayout;
    cmdOne_ = new QPushButton(QStringLiteral("読込開始"));
    // The object names of the two start buttons differ from the members that hold them, so a
    // lookup with findChild has to use cmdStart and cmdStartAll.
    cmdOne_->setObjectName(QStringLiteral("cmdStart"));
    cmdAll_ = new QPushButton(QStringLiteral("一括読込開始"));
    cmdAll_->setObjectName(QStringLiteral("cmdStartAll"));
    auto* cmdCancel = new QPushButton(QStringLiteral("キャンセル"));
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    buttons->addStretch();
    buttons->addWidget(cmdOne_);
    buttons->addWidget(cmdAll_);
    buttons->addWidget(cmdCancel);
    layout->addLayout(buttons);

    // No button is the window's default: Enter after a typed path would
    // otherwise open the folder picker.
    for (QPushButton* b : {cmdRef, cmdOne_, cmdAll_, cmdCancel})
        b->setAutoDefault(false);
    connect(cmdRef, &QPushButton::clicked, this, &frmMst00::browse);
    connect(cmdOne_, &QPushButton::clicked, this, &frmMst00::readOne);
    connect(cmdAll_, &QPushButton::clicked, this, &frmMst00::readAll);
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
    SetCancelButton(this, cmdCancel);
    MakeKeyboardForm(this);
    // Gives a window that has not been bound yet import 3, prefecture 0 and no grid. It has to
    // follow the creation of lblFile_, whose text prepare sets.
    prepare(nullptr, nullptr, 3, 0);
}

int frmMst00::ShowForm(QObject* owner, QObject* grid, int importNo, int prefecture)
{
    prepare(owner, grid, importNo, prefecture);
    exec();
    return 0;
}

void frmMst00::prepare(QObject* owner, QObject* grid, int importNo, int prefecture)
{
    owner_ = owner;
    grid_ = qobject_cast<SpreadGrid*>(grid);
    // A null grid, or an object that is not a SpreadGrid, falls back to the first SpreadGrid found
    // among the owner's children. With neither, grid_ stays null and fillGrid does nothing.
    if (!grid_ && owner)
        grid_ = owner->findChild<SpreadGrid*>();
    importNo_ = importNo;
    prefecture_ = prefecture;
    lblFile_->setText(QStringLiteral("読込ファイル名：[SIKUCHOU]"));
}

bool frmMst00::TXT_SIKUCHOU(bool bulk)
{
    // The import number is passed directly, so these three readers ignore importNo_ but still use
    // the folder text and prefecture_.
    return runReader(3, bulk);
}

bool frmMst00::TXT_KIJUNTI(bool bulk)
{
    return runReader(7, bulk);
}

bool frmMst00::TXT_HYOJUNTI(bool bulk)
{
    return runReader(6, bulk);
}

void frmMst00::browse()
{
    ui::DialogRequest request;
    request.kind = ui::DialogKind::Folder;
    request.title = QStringLiteral("ﾌｫﾙﾀﾞを選択してください");
    request.initialDir = txtFolder_->text();
    request.parent = this;
    const ui::DialogAnswer answer = ui::runDialog(request);
    // Cancelling the dialog leaves the typed path as it was.
    if (answer.accepted && !answer.path.isEmpty())
        txtFolder_->setText(answer.path);
}

void frmMst00::readOne()
{
    if (txtFolder_->text().isEmpty()) {
        ui::msgBox(kNoFolderText, ui::MsgIcon::Information);
        return;
    }
    txtStatus_->setText(QStringLiteral("読込を開始します。"));
    runReader(importNo_, false);
    txtStatus_->setText(QStringLiteral("終了しました！"));
}

void frmMst00::readAll()
{
    if (txtFolder_->text().isEmpty()) {
        ui::msgBox(kNoFolderText, ui::MsgIcon::Information);
        return;
    }
    txtStatus_->setText(QStringLiteral("一括読込を開始します。"));
    // Taken once before the run, because the callback below overwrites the folder box with each
    // prefecture's own folder; the paths must be built from the original base.
    const QString base = AddBackSlash(txtFolder_->text());
    // The editor saves what it shows and moves to the last prefecture before
    // anything is stored, so its later saves cannot put old rows back.
    auto* combo = owner_ ? owner_->findChild<ctl::ComboBox*>(QStringLiteral("cboKbn")) : nullptr;
    if (combo)
        SetCboByCode(*combo, MstArchiveImport::kPrefectureCount);
    try {
        const MstArchiveImport model(importNo_);
        QProgressDialog progress(QStringLiteral("一括読込中です。"), QStringLiteral("キャンセル"), 0,
                                 MstArchiveImport::kPrefectureCount, this);
        progress.setWindowTitle(windowTitle());
        progress.setWindowModality(Qt::WindowModal);
        progress.setMinimumDuration(0);
        // Follows the run. While done is below total, the window moves on to the next prefecture:
        // with a total of 3, done 2 sets prefecture_ to 3 and done 3 leaves it there.
        // processEvents lets a click on the cancel button arrive before wasCanceled is asked, and
        // false is returned once it was clicked.
        const MstArchiveImport::BulkOutcome outcome = model.runBulk(base, [&](int done, int total) {
            progress.setValue(done);
            if (done < total) {
                prefecture_ = done + 1;
                txtFolder_->setText(MstArchiveImport::prefectureFolder(base, prefecture_));
            }
            QApplication::processEvents();
            return !progress.wasCanceled();
        });
        // Without a combo the prefecture reached last stands in for the one shown. The grid is
        // filled before the check for cancelling, so a stopped run still shows whatever rows the
        // outcome holds for that prefecture; if it holds none, the grid is left alone.
        const std::int32_t shown = combo ? GetCboCode(*combo) : prefecture_;
        const auto stored = outcome.rows.find(shown);
        if (stored != outcome.rows.end())
            fillGrid(stored->second);
        if (outcome.cancelled) {
            txtStatus_->setText(QStringLiteral("中止しました。"));
            return;
        }
    } catch (const vb::VbError& e) {
        ui::msgBox(e.description(), ui::MsgIcon::Critical);
    }
    txtStatus_->setText(QStringLiteral("終了しました！"));
    ui::msgBox(QStringLiteral("完了しました。"), ui::MsgIcon::Information);
}

// Shared by the single read and the TXT_ methods. Any status other than Ok returns false before
// fillGrid, so the grid keeps its old rows. The model is built inside the try, so an error from
// its constructor is reported too.
bool frmMst00::runReader(std::int32_t importNo, bool bulk)
{
    try {
        const MstArchiveImport model(importNo);
        std::vector<MstArchiveImport::Row> rows;
        if (model.read(txtFolder_->text(), prefecture_, bulk, rows) != MstArchiveImport::Status::Ok)
            return false;
        fillGrid(rows);
        return true;
    } catch (const vb::VbError& e) {
        ui::msgBox(e.description(), ui::MsgIcon::Critical);
        return false;
    }
}

void frmMst00::fillGrid(const std::vector<MstArchiveImport::Row>& rows)
{
    SpreadGrid* g = grid();
    if (!g)
        return;
    ClaSpread spd;
    spd.StartObject(g);
    // Blanks the old cells and cuts the grid to one row before it grows again, so no earlier text
    // stays beside the new rows. An empty result leaves one blank row.
    spd.setCellText(-1, -1, vb::Variant(QString()));
    spd.setMaxRows(1);
    // One row more than the municipalities written; the prefecture's row is the last.
    spd.setMaxRows(std::max<std::int32_t>(1, static_cast<std::int32_t>(rows.size())));
    for (std::size_t r = 0; r < rows.size(); ++r) {
        // Values start in grid column 2, so one column fewer than MaxCols is available and longer
        // rows are cut. With 10 columns and 12 values, n is 9 and columns 2 to 10 are filled.
        const int n = std::min<int>(static_cast<int>(rows[r].size()), spd.MaxCols() - 1);
        for (int c = 0; c < n; ++c)
            spd.setCellText(c + 2, static_cast<std::int32_t>(r + 1), vb::Variant(rows[r].at(c)));
    }
    spd.EndObject();
}

SpreadGrid* frmMst00::grid() const
{
    return grid_.data();
}
