/*
 * Runs a modal dialog in which nine text and rate rows are edited in a grid and summed into a
 * total box. Open connects the report database and Load_Data fills the model, which ShowRows
 * copies to the grid; edits go back the other way through ReadGrid. While loaded_ is false, grid
 * changes are taken as the dialog's own and ignored. Every way out ends in done(), where closed_
 * and cancelled_ decide whether the rows still have to be stored.
 */
#include "screens/income/frmDlgRateK.h"

#include "common/ErrorBoxes.h"
#include "common/FileOps.h"
#include "common/Rounding.h"
#include "common/ScopedFlag.h"
#include "common/widgets/EditCommands.h"
#include "common/widgets/FormRegistry.h"
#include "common/widgets/KeyboardForm.h"
#include "common/widgets/MainWindowCalls.h"
#include "db/MduDBCom.h"
#include "document/ProjectDB.h"
#include "platform/controls/ControlProps.h"
#include "platform/controls/ImNumber.h"
#include "platform/controls/SpreadGrid.h"
#include "platform/controls/SpreadTypes.h"
#include "platform/dao/Database.h"
#include "platform/vb/Variant.h"
#include "platform/vb/VbError.h"
#include "screens/general/DialogBand.h"
#include "screens/general/DialogButtons.h"
#include "screens/general/DialogGrid.h"
#include "screens/general/DialogRelease.h"
#include "screens/general/DialogSave.h"
#include "screens/general/WaitCursor.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QCursor>
#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QVBoxLayout>

#include <exception>

namespace {

constexpr int kRateKTotalIndex = 2;
constexpr int kRateKRightButton = 2;
constexpr double kRateKCellMax = 99.999;
// Nine rows at the cell limit add up to 9 × 99.999 = 899.991, so rates within the cell limits
// cannot push their sum out of the total box.
constexpr double kRateKBoxMax = 9999.999;

}  // namespace

frmDlgRateK::frmDlgRateK(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmDlgRateK"));
    SetFormClassName(this, QStringLiteral("frmDlgRateK"));
    setWindowTitle(QStringLiteral("簡易入力"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);

    // The heading starts as that of kind 0; Open puts the real one in once the kind is known.
    const DialogBand head =
        NewDialogBand(this, frmDlgRateKModel::Title(0), QStringLiteral("各項目を入力して下さい。"));
    title_ = head.title;
    title_->setObjectName(QStringLiteral("lblTitle"));
    prompt_ = head.prompt;
    prompt_->setObjectName(QStringLiteral("lblPrompt"));

    grid_ = new SpreadGrid(this);
    grid_->setObjectName(QStringLiteral("vaSpread1_1"));
    // The helper is tied to the grid first, because the setup calls below go through it.
    spread_.StartObject(grid_);
    spread_.setMaxCols(kRateCol);
    spread_.setMaxRows(frmDlgRateKModel::kRows);
    // Row 0 holds the column headings, so component rows count from 1, as they do in the model.
    spread_.setCellText(kCaptionCol, 0, vb::Variant(QStringLiteral("項目")));
    spread_.setCellText(kDataCol, 0, vb::Variant(QStringLiteral("内容")));
    spread_.setCellText(kRateCol, 0, vb::Variant(QStringLiteral("率(％)")));
    spread_.setColWidth(0, 400);
    spread_.setColWidth(kCaptionCol, 3400);
    spread_.setColWidth(kDataCol, 3600);
    spread_.setColWidth(kRateCol, 1200);
    for (int r = 1; r <= frmDlgRateKModel::kRows; ++r) {
        spread_.SetupCellTypeLabel(kCaptionCol, r, QString(), false, spread::HAlignLeft, spread::VAlignCenter);
        spread_.setCellLock(kCaptionCol, r, true);
        // The length limit comes from the database column, so a text that fits the cell also fits
        // the record.
        spread_.SetupCellTypeEdit(kDataCol, r, spread::HAlignLeft, frmDlgRateKModel::kDataChars, spread::CharSetAscii, spread::CaseDefault);
        spread_.SetupCellTypeFloat(kRateCol, r, spread::HAlignRight, QString::number(kRateKCellMax, 'f', 3),
                                   QString::number(-kRateKCellMax, 'f', 3), 3, false, false);
    }
    FitDialogGrid(grid_, spread_);

    auto* totalCaption = new QLabel(QStringLiteral("合計："), this);
    totalCaption->setObjectName(QStringLiteral("Label1_0"));
    total_ = new ctl::ImNumber(this);
    total_->setObjectName(QStringLiteral("ImNumber1_%1").arg(kRateKTotalIndex));
    ctl::setArrayIndex(total_, kRateKTotalIndex);
    total_->setFormat(QStringLiteral("#,##0.000"));
    total_->setMinMax(-kRateKBoxMax, kRateKBoxMax);
    total_->setShowContextMenu(false);
    total_->setMinimumWidth(110);
    auto* percent = new QLabel(QStringLiteral("％"), this);
    percent->setObjectName(QStringLiteral("Label1_1"));
    auto* totalRow = new QHBoxLayout;
    totalRow->addStretch(1);
    totalRow->addWidget(totalCaption);
    totalRow->addWidget(total_);
    totalRow->addWidget(percent);

    const DialogButtons foot = NewDialogButtons(this, QStringLiteral("OK"), 88);
    ok_ = foot.ok;
    cancel_ = foot.cancel;
    connect(ok_, &QPushButton::clicked, this, &frmDlgRateK::pressOk);
    connect(cancel_, &QPushButton::clicked, this, &frmDlgRateK::pressCancel);

    menu_ = new QMenu(QStringLiteral("編集(&E)"), this);
    menu_->setObjectName(QStringLiteral("mnuEdit"));
    // ShowEditMenu later looks up the paste item among these by its text, so the wording there has
    // to match what is added here.
    AddEditCommandItems(menu_, this);
    menu_->addSeparator();
    // No field of the dialog has a master.
    menu_->addAction(QStringLiteral("マスタ表示(&M)"))->setEnabled(false);
    menu_->addAction(QStringLiteral("マスタへ逆登録"))->setEnabled(false);

    ConnectDialogGrid(this, grid_, spread_, ime_);
    // Enter goes on from field to field, through the rows and on to the total.
    MakeKeyboardForm(this, &focus_);
    connect(grid_, &SpreadGrid::change, this, &frmDlgRateK::CellChanged);
    connect(grid_, &SpreadGrid::rightClick, this, [this](int col, int row) {
        grid_->setFocus();
        // A click on a heading has column or row 0 and leaves the active cell where it was; the
        // menu opens all the same.
        if (col >= 1 && row >= 1)
            grid_->setActiveCell(col, row);
        ShowEditMenu(QCursor::pos());
    });
    connect(total_, &ctl::ImEdit::mouseDown, this, [this](int button, int, int, int) {
        if (button == kRateKRightButton)
            ShowEditMenu(QCursor::pos());
    });

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(8, 8, 8, 8);
    layout->addWidget(head.band);
    layout->addWidget(grid_);
    layout->addLayout(totalRow);
    layout->addSpacing(4);
    layout->addLayout(foot.row);
    // The dialog keeps to its size hint and cannot be resized by the user.
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

frmDlgRateK::~frmDlgRateK()
{
    // hdb_ still holds its object here, since members are destroyed after this body; it is null
    // when Open was never called.
    CloseReportDatabases(nullptr, hdb_.get(), nullptr);
}

// Compares the whole text, mnemonic included: "貼り付け(&V)" can match where "貼り付け" does not. Gives
// nullptr when no item matches.
QAction* frmDlgRateK::MenuAction(const QString& text) const
{
    for (QAction* a : menu_->actions())
        if (a->text() == text)
            return a;
    return nullptr;
}

double frmDlgRateK::ShowForm(const QString& folder, int report, int node, int kind, double value)
{
    result_ = value;
    try {
        if (!Open(folder, report, node, std::int16_t(kind), value))
            return value;
    } catch (const std::exception& e) {
        ShowErrMsg(e);
        return value;
    }
    // The return code of exec() is not needed: only pressOk changes result_ after this point, so
    // on the other ways out it is still the value passed in.
    exec();
    return result_;
}

bool frmDlgRateK::Open(const QString& folder, std::int32_t report, std::int32_t node, std::int16_t kind,
                       double value)
{
    // All state from an earlier run is reset, so that one dialog object can be opened again.
    result_ = value;
    cancelled_ = false;
    closed_ = false;
    folder_ = folder;
    report_ = report;
    node_ = node;
    // The kind has to be in the model before Load_Data, because the model selects its rows by it.
    model_.SetKind(kind);
    ime_.SetContext(this);
    focus_.SetControls(this);
    // Enter on the total comes round to the grid, as on the income screens.
    focus_.SetWrapsFromLast(true);
    // The rows need the report database only; a folder that has gone gets no
    // empty database made in it.
    CloseReportDatabases(nullptr, hdb_.get(), nullptr);
    // The former database was closed just above; this assignment then frees its object.
    hdb_ = std::make_unique<dao::Database>();
    if (!OpenProjectDB(*hdb_, folder, QStringLiteral("H"), false)) {
        ShowMissingDBMsg(AddBackSlash(folder) + QStringLiteral("QsHyoka.mdb"));
        return false;
    }
    title_->setText(frmDlgRateKModel::Title(kind));
    Load_Data(report);
    return true;
}

void frmDlgRateK::Load_Data(std::int32_t report)
{
    WaitCursor wait;
    PutStatusBar(QStringLiteral("読み込んでいます..."));
    // Keeps CellChanged quiet until rows and total are both in place; otherwise filling the grid
    // could replace the caller's value by the sum.
    loaded_ = false;
    readFailed_ = false;
    model_.Clear();
    total_->clearControl();
    try {
        if (report != 0) {
            InitializeProgressBar(0, 3, 0);
            // Taken before the rows are read, so the mark is never newer than the rows it stands
            // for.
            mark_.take(*hdb_);
            model_.Load(*hdb_, report, node_);
            UpdateProgressBar();
        }
    } catch (const std::exception& e) {
        // Rows that could not be read are never stored over.
        readFailed_ = true;
        ShowErrMsg(e);
    }
    ShowRows();
    // The caller's yield stands until a rate changes, also over rows read again.
    const double shown = result_ != 0 ? result_ : model_.Total();
    if (shown >= total_->minValue() && shown <= total_->maxValue())
        total_->setValue(shown);
    else
        total_->setValue(model_.Total());
    loaded_ = true;
    // Comes after the rows and the total are filled in, so that what the read itself put there
    // does not count as typed.
    shownAtRead_.Take();
    PutStatusBar(QString());
    InitializeProgressBar(0, 3, 0);
}

bool frmDlgRateK::Save_Data()
{
    readAgain_ = false;
    // True here means that nothing stands in the way of closing, not that rows were written. After
    // a failed read the grid does not show what is stored, so it must not replace it.
    if (report_ == 0 || node_ == 0 || !hdb_ || !hdb_->isOpen() || readFailed_)
        return true;
    ReadGrid();
    // The first step writes the rows, the second reads them again. The second also sets
    // readAgain_, by which done() tells a read again from any other failed save.
    return RunDialogSave(*hdb_, mark_, [this] {
                             ReadGrid();  // what was typed, laid over a read again
                             model_.Save(*hdb_, report_, node_);
                         },
                         [this] {
                             readAgain_ = true;
                             Load_Data(report_);
                         },
                         shownAtRead_);
}

void frmDlgRateK::ReadGrid()
{
    for (int r = 1; r <= frmDlgRateKModel::kRows; ++r) {
        model_.SetData(r, grid_->getTextAt(kDataCol, r));
        const QString rate = grid_->getTextAt(kRateCol, r);
        // An empty cell becomes "none" and a typed 0 becomes 0.0; the total is the same for both.
        model_.SetRate(r, rate.isEmpty() ? std::nullopt : std::optional<double>(CnvNumVal(vb::Variant(rate))));
    }
}

void frmDlgRateK::ShowRows()
{
    // Without this, each cell written here could come back through CellChanged, which reads the
    // half-filled grid into the model.
    const ScopedFlag quiet(loaded_, false);
    for (int r = 1; r <= frmDlgRateKModel::kRows; ++r) {
        grid_->setTextAt(kCaptionCol, r, frmDlgRateKModel::Caption(model_.Kind(), r));
        const frmDlgRateKModel::Row& row = model_.At(r);
        grid_->setTextAt(kDataCol, r, row.data);
        if (row.rate)
            grid_->setNumberAt(kRateCol, r, *row.rate);
        else
            grid_->setTextAt(kRateCol, r, QString());
    }
}

// Adds up the whole grid again instead of applying a difference: 4.5 in row 1 and 0.75 in row 3
// give 5.25, whichever was typed last. A change in the text column leaves the total alone, so a
// total typed by hand survives it.
void frmDlgRateK::CellChanged(int col, int row)
{
    if (!loaded_ || col != kRateCol || row < 1 || row > frmDlgRateKModel::kRows)
        return;
    const ScopedFlag quiet(loaded_, false);
    ReadGrid();
    const double total = model_.Total();
    if (total >= total_->minValue() && total <= total_->maxValue())
        total_->setValue(total);
    else
        total_->clearControl();
}

void frmDlgRateK::ShowEditMenu(const QPoint& globalPos)
{
    // Paste is offered only while the clipboard holds text, checked anew each time the menu opens.
    MenuAction(QStringLiteral("貼り付け(&V)"))->setEnabled(!QApplication::clipboard()->text().isEmpty());
    menu_->popup(globalPos);
}

void frmDlgRateK::pressOk()
{
    // A failed save keeps the dialog open with the old rows stored.
    if (!Save_Data())
        return;
    // Taken from the box, not from the model's sum, so a total typed over the sum is what the
    // caller gets.
    result_ = total_->value();
    // Has to be set before accept(), which ends in done(); that would otherwise save a second time
    // on a database already released.
    closed_ = true;
    ReleaseDialog(ime_, focus_, nullptr, hdb_.get(), nullptr);
    accept();
}

void frmDlgRateK::pressCancel()
{
    // Set before reject(), because done() would otherwise take this for the close box and store
    // the rows.
    cancelled_ = true;
    reject();
}

void frmDlgRateK::done(int r)
{
    // The close box: the rows are stored, the caller's value is handed back.
    if (!closed_) {
        // Only a read again holds the dialog open, so that the user sees the rows as they now
        // stand. After any other failed save it closes.
        if (!cancelled_ && !Save_Data() && readAgain_)
            return;  // read again from the file: stays open
        closed_ = true;
        ReleaseDialog(ime_, focus_, nullptr, hdb_.get(), nullptr);
    }
    QDialog::done(r);
}

