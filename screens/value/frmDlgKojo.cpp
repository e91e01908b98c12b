/*
 * Runs the modal dialog that lists deduction amounts per grid row and shows the total, the price
 * and the rate that come out of them. The model owns the rows and the arithmetic, and the grids
 * are copied into it and back as whole tables. Open connects the databases, fills the pick lists,
 * sets the rate's digits and loads the rows, in that order. An amount change or a row move then
 * goes through ReadGrids and Recompute, while busy_ keeps the dialog's own cell writes from being
 * taken for typing. OK stores the rows before the caller is told of success.
 */
#include "screens/value/frmDlgKojo.h"

#include "common/ErrorBoxes.h"
#include "common/FileOps.h"
#include "common/Folders.h"
#include "common/Rounding.h"
#include "common/ScopedFlag.h"
#include "common/widgets/FormLifetime.h"
#include "common/widgets/FormRegistry.h"
#include "common/widgets/KeyboardForm.h"
#include "common/widgets/MainWindowCalls.h"
#include "db/MduDBCom.h"
#include "document/MstLookup.h"
#include "document/OptionRows.h"
#include "document/clsOption.h"
#include "platform/controls/ControlProps.h"
#include "platform/controls/ImNumber.h"
#include "platform/controls/SpreadGrid.h"
#include "platform/controls/SpreadTypes.h"
#include "platform/dao/Database.h"
#include "platform/vb/Variant.h"
#include "platform/vb/VbError.h"
#include "screens/general/DialogButtons.h"
#include "screens/general/DialogGrid.h"
#include "screens/general/DialogRelease.h"
#include "screens/general/DialogSave.h"
#include "screens/general/WaitCursor.h"

#include <QApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <exception>

namespace {

using KojoModel = frmDlgKojoModel;

// Twelve nines, used with both signs as the limit of the amount cells and as the first limit of
// the three boxes; SetupRateBox may replace the rate box's.
constexpr double kKojoMaxKin = 999999999999.0;
constexpr std::int32_t kKojoMonthsBack = 0xE6E6E6;  // RGB 230, 230, 230
constexpr std::int32_t kKojoTotalBack = 0xE7E7E7;   // RGB 231, 231, 231
// The low byte is red in this order, so 0x0000FF is red and not blue. The two greys above have
// three equal bytes and read the same either way.
constexpr std::int32_t kKojoRed = 0x0000FF;         // BGR

// Makes one of the read-only result boxes, named and indexed by the control array number given.
// The limits set here are what ShowBoxes later tests a value against.
ctl::ImNumber* kojoBox(QWidget* parent, int index, const QString& format)
{
    auto* box = new ctl::ImNumber(parent);
    box->setObjectName(QStringLiteral("ImNTotal_%1").arg(index));
    ctl::setArrayIndex(box, index);
    box->setFormat(format);
    box->setMinMax(-kKojoMaxKin, kKojoMaxKin);
    box->setShowContextMenu(false);
    // Nothing is computed from these boxes: a typed value would hand back a
    // rate the stored rows do not give.
    ctl::setReadOnly(box, true);
    box->setMinimumWidth(130);
    return box;
}

QLabel* kojoLabel(const QString& text, QWidget* parent, Qt::Alignment align = Qt::AlignLeft | Qt::AlignVCenter)
{
    auto* label = new QLabel(text, parent);
    label->setAlignment(align);
    return label;
}

}  // namespace

// Builds the widgets from the kind, which is held by reference and so must outlive the dialog.
// Grids are numbered from 1 while the vectors count from 0, hence the g - 1 throughout. No
// database is touched here; the rows come with Open.
frmDlgKojo::frmDlgKojo(const KojoDialogKind& kind, QWidget* parent) : QDialog(parent), kind_(kind), model_(kind)
{
    setObjectName(kind_.className);
    SetFormClassName(this, kind_.className);
    setWindowTitle(kind_.title);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);

    auto* gridsRow = new QHBoxLayout;
    gridsRow->setSpacing(16);
    for (int g = 1; g <= model_.GridCount(); ++g) {
        const KojoGridKind& gs = kind_.grids[static_cast<std::size_t>(g - 1)];
        auto* caption = kojoLabel(gs.caption, this);
        caption->setObjectName(QStringLiteral("lblCaption_%1").arg(g));
        caption->setVisible(!gs.caption.isEmpty());
        captions_.push_back(caption);

        auto* grid = new SpreadGrid(this);
        grid->setObjectName(QStringLiteral("vaSpread1_%1").arg(g));
        grids_.push_back(grid);
        spreads_.push_back(std::make_unique<ClaSpread>());
        // Needs the grid and its ClaSpread already in their vectors, since SetupGrid finds both by
        // number.
        SetupGrid(g);

        auto* insert = new QPushButton(QStringLiteral("行挿入"), this);
        // Two buttons per grid share one index run: grid 1 gets cmdRow_0 and cmdRow_1, grid 2 gets
        // cmdRow_2 and cmdRow_3, even for insert and odd for delete.
        insert->setObjectName(QStringLiteral("cmdRow_%1").arg(2 * (g - 1)));
        auto* remove = new QPushButton(QStringLiteral("行削除"), this);
        remove->setObjectName(QStringLiteral("cmdRow_%1").arg(2 * (g - 1) + 1));
        for (QPushButton* b : {insert, remove}) {
            // An auto-default button in a dialog is pressed by Enter when it has the focus, but
            // Enter is meant to move between fields here.
            b->setAutoDefault(false);
            b->setMinimumWidth(88);
        }
        inserts_.push_back(insert);
        deletes_.push_back(remove);
        connect(insert, &QPushButton::clicked, this, [this, g] { InsertKojoRow(g); });
        connect(remove, &QPushButton::clicked, this, [this, g] { DeleteKojoRow(g); });

        ConnectDialogGrid(this, grid, *spreads_.back(), ime_);
        connect(grid, &SpreadGrid::change, this, [this, g](int col, int row) { CellChanged(g, col, row); });
        // The signal's own indexes are ignored; the row is asked of the grid, so it is in the same
        // numbering the model uses.
        connect(grid->selectionModel(), &QItemSelectionModel::currentChanged, this,
                [this, grid] { RowEntered(grid->activeRow()); });

        auto* buttons = new QHBoxLayout;
        buttons->addWidget(insert);
        buttons->addWidget(remove);
        buttons->addStretch(1);
        auto* column = new QVBoxLayout;
        column->addWidget(caption);
        column->addWidget(grid);
        column->addLayout(buttons);
        gridsRow->addLayout(column);
    }
    gridsRow->addStretch(1);

    // Made in the order the formula line reads, which is the Enter order.
    total_ = kojoBox(this, 4, QStringLiteral("###,###,##0"));
    price_ = kojoBox(this, 0, QStringLiteral("###,###,##0"));
    rate_ = kojoBox(this, 1, QStringLiteral("###,###,##0.00"));
    auto* formula = new QGridLayout;
    formula->setHorizontalSpacing(6);
    formula->addWidget(kojoLabel(kind_.totalCaption, this, Qt::AlignCenter), 0, 1);
    formula->addWidget(kojoLabel(kind_.priceCaption, this, Qt::AlignCenter), 0, 3);
    formula->addWidget(kojoLabel(kind_.rateCaption, this, Qt::AlignCenter), 0, 5);
    formula->addWidget(kojoLabel(QStringLiteral("１－("), this, Qt::AlignRight | Qt::AlignVCenter), 1, 0);
    formula->addWidget(total_, 1, 1);
    formula->addWidget(kojoLabel(QStringLiteral("÷"), this, Qt::AlignCenter), 1, 2);
    formula->addWidget(price_, 1, 3);
    formula->addWidget(kojoLabel(QStringLiteral(")＝"), this), 1, 4);
    formula->addWidget(rate_, 1, 5);
    formula->setColumnStretch(6, 1);

    note_ = kojoLabel(kind_.note, this);
    note_->setObjectName(QStringLiteral("lblNote"));
    note_->setWordWrap(true);

    const DialogButtons foot = NewDialogButtons(this, QStringLiteral("OK"), 88);
    ok_ = foot.ok;
    cancel_ = foot.cancel;
    connect(ok_, &QPushButton::clicked, this, &frmDlgKojo::pressOk);
    // Cancel unloads without saving; the close box likewise hands back nothing.
    connect(cancel_, &QPushButton::clicked, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(12, 10, 12, 10);
    layout->addLayout(gridsRow);
    layout->addSpacing(6);
    layout->addLayout(formula);
    layout->addWidget(note_);
    layout->addSpacing(4);
    layout->addLayout(foot.row);
    // Enter goes on from field to field, through each table's rows.
    MakeKeyboardForm(this, &focus_);
    adjustSize();
}

frmDlgKojo::~frmDlgKojo()
{
    // Covers a dialog destroyed without passing through done. Both pointers are still null when
    // Open never ran.
    CloseReportDatabases(nullptr, hdb_.get(), mdb_.get());
}

// Gives the grid its columns, headings and cell types. Data rows get an editable combo box of
// limited length for the description, and other rows a locked label with the model's text. That
// label is written only here, as ShowGrids leaves it alone.
void frmDlgKojo::SetupGrid(int g)
{
    SpreadGrid* grid = Grid(g);
    ClaSpread& spread = *spreads_[static_cast<std::size_t>(g - 1)];
    spread.StartObject(grid);
    spread.setMaxCols(2);
    spread.setMaxRows(model_.RowCount());
    spread.setCellText(kNaiyoCol, 0, vb::Variant(QStringLiteral("内訳")));
    spread.setCellText(kKinCol, 0, vb::Variant(QStringLiteral("金額")));
    spread.setColWidth(kNaiyoCol, 2900);
    spread.setColWidth(kKinCol, 1750);
    // Format 'f' with no decimals gives the plain digits 999999999999; QString's default format
    // would round to six significant digits and give 1e+12.
    const QString max = QString::number(kKojoMaxKin, 'f', 0);
    const QString min = QString::number(-kKojoMaxKin, 'f', 0);
    for (int r = 1; r <= model_.RowCount(); ++r) {
        if (KojoModel::IsDataRow(r)) {
            grid->setCol(kNaiyoCol);
            grid->setRow(r);
            grid->setCellType(spread::TypeComboBox);
            grid->setTypeComboBoxEditable(true);
            grid->setTypeMaxEditLen(KojoModel::kNaiyoChars);
            grid->setLock(false);
        } else {
            spread.SetupCellTypeLabel(kNaiyoCol, r, model_.Naiyo(g, r), false, spread::HAlignLeft, spread::VAlignCenter);
            spread.setCellLock(kNaiyoCol, r, true);
        }
        spread.SetupCellTypeFloat(kKinCol, r, spread::HAlignRight, max, min, 0, false, true);
    }
    // Runs after the loop so that these settings land on cells whose type is already fixed. The
    // total row's amount is locked because Recompute writes it.
    if (model_.HasMonths()) {
        spread.setCellBackColor(kNaiyoCol, KojoModel::kMonthsRow, kKojoMonthsBack);
        spread.setCellBackColor(kNaiyoCol, KojoModel::kTotalRow, kKojoTotalBack);
        spread.setCellLock(kKinCol, KojoModel::kTotalRow, true);
        spread.setCellForeColor(kNaiyoCol, KojoModel::kTotalRow, kKojoRed);
        spread.setCellForeColor(kKinCol, KojoModel::kTotalRow, kKojoRed);
    }
    FitDialogGrid(grid, spread);
}

// Without a rate item the model takes two digits, which agrees with the 0.00 format the
// constructor gave the box. With one, digits, format and limits all come from the same option, so
// the computed rate and its display follow one setting. It has to run before Load_Data, which
// computes the rate.
void frmDlgKojo::SetupRateBox()
{
    if (kind_.rateItem.isEmpty()) {
        model_.SetKeta(2);
        return;
    }
    // The property's own settings, else its parents'; the defaults without a report.
    clsOption option;
    if (report_ != 0 && hdb_ && hdb_->isOpen())
        ReadOptionList(option, *hdb_, report_, node_);
    const clsOption::Ref item(kind_.rateItem);
    model_.SetKeta(static_cast<int>(option.Keta(item)));
    rate_->setFormat(option.FormatString(item));
    rate_->setMinMax(option.MinValue(item), option.MaxValue(item));
}

// Fills the description lists of the data rows, one master table per grid. Errors are caught here
// and not passed on, so a failure to read the phrases does not stop Open.
void frmDlgKojo::SetupPickLists()
{
    try {
        for (int g = 1; g <= GridCount(); ++g) {
            const QString table = kind_.grids[static_cast<std::size_t>(g - 1)].masterTable;
            // F_COL1 in F_ROW order, as every master list shows its rows.
            const QString list = MstComboItems(*mdb_, table, 0, 1).join(QLatin1Char('\t'));
            for (int r = 1; r <= KojoModel::kDataRows; ++r)
                spreads_[static_cast<std::size_t>(g - 1)]->setCellCboData(kNaiyoCol, r, list);
        }
    } catch (const std::exception& e) {
        // Without its phrases a description is typed.
        ShowErrMsg(e);
    }
}

bool frmDlgKojo::OpenDatabases(const QString& folder)
{
    // Neither is created: a report folder that has gone gets no empty database.
    if (ReopenReportDatabases(nullptr, hdb_, mdb_, folder, QStringLiteral("H"), false))
        return true;
    // The report database is tested first, so when neither is open the message names QsHyoka.mdb.
    // QsMST.mdb is named only when the report database did open.
    const QString missing = !hdb_->isOpen() ? AddBackSlash(folder) + QStringLiteral("QsHyoka.mdb")
                                            : AddBackSlash(MstFolder()) + QStringLiteral("QsMST.mdb");
    ShowMissingDBMsg(missing);
    return false;
}

// Returns -1 for success, the Basic value of True, and 0 otherwise. Cancel, the close box and a
// failed Open all give 0, because pressOk is the one place that sets result_.
int frmDlgKojo::ShowForm(const QString& folder, int report, int node, double price)
{
    result_ = false;
    try {
        if (!Open(folder, report, node, price))
            return 0;
    } catch (const std::exception& e) {
        ShowErrMsg(e);
        return 0;
    }
    exec();
    return result_ ? -1 : 0;
}

// Resets the state of an earlier showing, so a dialog can be opened again; clearing closed_ lets
// done release things once more. The price is set before Load_Data because loading ends with a
// computation that shows it.
bool frmDlgKojo::Open(const QString& folder, std::int32_t report, std::int32_t node, double price)
{
    result_ = false;
    closed_ = false;
    folder_ = folder;
    report_ = report;
    node_ = node;
    ime_.SetContext(this);
    focus_.SetControls(this);
    if (!OpenDatabases(folder))
        return false;
    SetupPickLists();
    SetupRateBox();
    model_.SetPrice(price);
    Load_Data(report);
    return true;
}

void frmDlgKojo::Load_Data(std::int32_t report)
{
    // busy_ stays set while the grids are filled, so the writes do not run CellChanged row by row
    // on half-filled tables.
    WaitCursor wait;
    ScopedFlag busy(busy_);
    PutStatusBar(QStringLiteral("読み込んでいます..."));
    model_.Clear();
    // Undoes the lock left by an earlier failed read; it is set again below if this read fails
    // too.
    ok_->setEnabled(true);
    try {
        // With either code zero nothing is read, and the cleared model is shown and totalled as it
        // stands.
        if (report != 0 && node_ != 0) {
            InitializeProgressBar(0, 3, 0);
            // Taken before the rows are read, so the mark is never newer than the rows it stands
            // for.
            mark_.take(*hdb_);
            model_.LoadKojoRows(*hdb_, report, node_);
            UpdateProgressBar();
        }
    } catch (const std::exception& e) {
        // Rows that could not be read are never stored over.
        ok_->setEnabled(false);
        ShowErrMsg(e);
    }
    ShowGrids();
    // The totals of the rows read, before what the dialog shows is taken as read.
    Recompute();
    shownAtRead_.Take();
    PutStatusBar(QString());
    InitializeProgressBar(0, 3, 0);
}

// Without a report or property there is nothing to store and the answer is true, so OK still
// closes the dialog with -1. Otherwise RunDialogSave gets the writer, the reload, the mark and the
// state shown at the last read.
bool frmDlgKojo::Save_Data()
{
    if (report_ == 0 || node_ == 0)
        return true;
    return RunDialogSave(
        *hdb_, mark_, [this] {
            ReadGrids();  // what was typed, laid over a read again
            model_.SaveKojoRows(*hdb_, report_, node_);
        }, [this] { Load_Data(report_); },
        shownAtRead_);
}

// Copies every row of every grid into the model, replacing what it held. It must precede any model
// step that depends on typed values: a row move, a computation or a save.
void frmDlgKojo::ReadGrids()
{
    for (int g = 1; g <= GridCount(); ++g) {
        SpreadGrid* grid = Grid(g);
        for (int r = 1; r <= model_.RowCount(); ++r) {
            model_.SetNaiyo(g, r, grid->getTextAt(kNaiyoCol, r));
            const QString kin = grid->getTextAt(kKinCol, r);
            // A blank amount is kept apart from zero: "" becomes no value, "0" becomes 0.0.
            // ShowGrids mirrors this by writing an empty text for a missing value.
            model_.SetKin(g, r, kin.isEmpty() ? std::nullopt : std::optional<double>(CnvNumVal(vb::Variant(kin))));
        }
    }
}

// Writes the model's rows over the cells. Anything typed but not yet taken in by ReadGrids would
// be lost, which is why MoveKojoRow reads first.
void frmDlgKojo::ShowGrids()
{
    ScopedFlag busy(busy_);
    for (int g = 1; g <= GridCount(); ++g) {
        SpreadGrid* grid = Grid(g);
        for (int r = 1; r <= model_.RowCount(); ++r) {
            if (KojoModel::IsDataRow(r))
                grid->setTextAt(kNaiyoCol, r, model_.Naiyo(g, r));
            if (const std::optional<double> kin = model_.Kin(g, r))
                grid->setNumberAt(kKinCol, r, *kin);
            else
                grid->setTextAt(kKinCol, r, QString());
        }
    }
}

// Puts price, total and rate into their boxes, emptying a box whose value is outside its limits. A
// total of 1000000000000 is above 999999999999, so its box is cleared and the message appears. At
// the next change unshown_ is still true and nothing is said. Once all three fit again the flag
// falls, and a later misfit is told anew.
void frmDlgKojo::ShowBoxes()
{
    bool fits = true;
    const auto show = [&fits](ctl::ImNumber* box, double value) {
        if (value >= box->minValue() && value <= box->maxValue()) {
            box->setValue(value);
        } else {
            box->clearControl();
            fits = false;
        }
    };
    show(price_, model_.Price());
    show(total_, model_.Gokei());
    show(rate_, model_.Ritu());
    // A value a box cannot hold is told once, not at every change after it.
    if (!fits && !unshown_)
        ShowErrMsg(vb::VbError(vb::ErrInvalidProperty, vb::errorDescription(vb::ErrInvalidProperty)));
    unshown_ = !fits;
}

// Computes from what the model holds, not from the cells, so typed values need ReadGrids first.
// busy_ keeps the total written below from coming back as a cell change and starting another
// round.
void frmDlgKojo::Recompute()
{
    ScopedFlag busy(busy_);
    model_.Calc();
    if (model_.HasMonths()) {
        for (int g = 1; g <= GridCount(); ++g)
            Grid(g)->setNumberAt(kKinCol, KojoModel::kTotalRow, model_.GridTotal(g));
    }
    ShowBoxes();
}

// Descriptions do not enter the sums, so their changes are passed over here and reach the model at
// the next ReadGrids. The row test also keeps out the heading row 0.
void frmDlgKojo::CellChanged(int grid, int col, int row)
{
    if (busy_ || col != kKinCol || row < 1 || row > model_.RowCount())
        return;
    ReadGrids();
    Recompute();
}

// Shared by both row buttons. A refused question leaves everything untouched. On a row that is not
// a data row nothing is moved, but the cells are still read and the totals computed again.
void frmDlgKojo::MoveKojoRow(int g, bool insert)
{
    SpreadGrid* grid = Grid(g);
    const int r = grid->activeRow();
    if (KojoModel::IsDataRow(r)) {
        if (!AskRowMove(grid, r, insert))
            return;
        // Takes in the typed cells first, so that they move with their rows and survive ShowGrids.
        ReadGrids();
        if (insert)
            model_.InsertRow(g, r);
        else
            model_.DeleteRow(g, r);
        ShowGrids();
        SafeSetFocus(grid);
    }
    ReadGrids();
    Recompute();
}

void frmDlgKojo::InsertKojoRow(int grid)
{
    MoveKojoRow(grid, true);
}

void frmDlgKojo::DeleteKojoRow(int grid)
{
    MoveKojoRow(grid, false);
}

void frmDlgKojo::RowEntered(int row)
{
    // The months and total rows never move: no deleting there.
    if (!model_.HasMonths())
        return;
    // The row entered in one grid sets the delete buttons of all grids. The insert buttons stay
    // enabled, as MoveKojoRow itself moves nothing outside the data rows.
    for (QPushButton* b : deletes_)
        b->setEnabled(KojoModel::IsDataRow(row));
}

// Reads the cells once more, so the rate handed back includes text that no change report has
// brought into the model. result_ is set only after the save and before accept, since ShowForm
// looks at it as soon as the modal loop ends.
void frmDlgKojo::pressOk()
{
    ReadGrids();
    Recompute();
    // A failed save keeps the dialog open with the old rows stored.
    if (!Save_Data())
        return;
    result_ = true;
    accept();
}


// Both accept and reject end here, so the databases and input helpers are released on either way
// out. closed_ keeps a second call from releasing twice. The model is left as it is, so the caller
// can still read the rate and total from the hidden dialog.
void frmDlgKojo::done(int r)
{
    if (!closed_) {
        closed_ = true;
        ReleaseDialog(ime_, focus_, nullptr, hdb_.get(), mdb_.get());
    }
    QDialog::done(r);
}
