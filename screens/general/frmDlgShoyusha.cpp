/*
 * Runs a modal dialog in which the owners of one node are edited as a grid of names and share
 * fractions, together with a label and a print choice. ShowForm goes through Open, which opens the
 * databases and has Load_Data fill the controls, and then waits in the modal loop. Every way of
 * closing ends in done, which saves unless the cancel button was pressed and then releases the
 * databases. The flags loaded_, readFailed_, cancelled_ and closed_ carry the state between these
 * steps. Edits stay in the grid until that save, while the wizard writes to the database itself
 * and its names are read back.
 */
#include "screens/general/frmDlgShoyusha.h"

#include "common/ErrorBoxes.h"
#include "common/widgets/StoreOverAsk.h"
#include "common/Folders.h"
#include "common/widgets/CancelButton.h"
#include "common/widgets/KeyboardForm.h"
#include "common/widgets/EditCommands.h"
#include "common/widgets/FormCalls.h"
#include "common/widgets/FormLifetime.h"
#include "common/widgets/FormRegistry.h"
#include "common/widgets/ListHelpers.h"
#include "common/widgets/MainWindowCalls.h"
#include "document/ProjectDB.h"
#include "platform/controls/ComboBox.h"
#include "platform/controls/ImText.h"
#include "platform/controls/SpreadGrid.h"
#include "platform/controls/SpreadTypes.h"
#include "platform/dao/Database.h"
#include "platform/vb/Variant.h"
#include "platform/vb/VbError.h"
#include "screens/general/DialogBand.h"
#include "screens/general/DialogRelease.h"
#include "screens/general/frmDlgShoyushaModel.h"
#include "screens/general/DialogGrid.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <exception>

namespace {

// Row 0 of these columns is the heading; owners start at row 1, so owner r of a list sits at index
// r - 1.
constexpr int kNameCol = 1;
constexpr int kBunsiCol = 2;
constexpr int kBunboCol = 3;
constexpr int kOwnerChars = 100;
constexpr int kLabelIndex = 20;

}  // namespace

frmDlgShoyusha::frmDlgShoyusha(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmDlgShoyusha"));
    SetFormClassName(this, QStringLiteral("frmDlgShoyusha"));
    setWindowTitle(QStringLiteral("詳細入力"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);

    const DialogBand head = NewDialogBand(this, QStringLiteral("所有者"), QStringLiteral("表を入力して下さい"));
    QFrame* band = head.band;
    head.title->setObjectName(QStringLiteral("lblTitle"));
    head.prompt->setObjectName(QStringLiteral("lblPrompt"));

    grid_ = new SpreadGrid(this);
    grid_->setObjectName(QStringLiteral("vaSpread1_1"));
    spread_.StartObject(grid_);
    spread_.setMaxCols(3);
    spread_.setMaxRows(1);
    // The heading for an empty label; labelChanged replaces it as soon as a label is read or
    // typed.
    spread_.setCellText(kNameCol, 0, vb::Variant(frmDlgShoyushaModel::HeaderOf(QString())));
    spread_.setCellText(kBunsiCol, 0, vb::Variant(QStringLiteral("共有持分分子")));
    spread_.setCellText(kBunboCol, 0, vb::Variant(QStringLiteral("共有持分分母")));
    spread_.setColWidth(0, 450);
    spread_.setColWidth(kNameCol, 3600);
    spread_.setColWidth(kBunsiCol, 1500);
    spread_.setColWidth(kBunboCol, 1500);
    // Whole columns, so that added and inserted rows take the same cells.
    spread_.SetupCellTypeEdit(kNameCol, -1, spread::HAlignLeft, kOwnerChars, spread::CharSetAscii, spread::CaseDefault);
    for (int c : {kBunsiCol, kBunboCol})
        spread_.SetupCellTypeFloat(c, -1, spread::HAlignRight, QStringLiteral("999999999.99"), QStringLiteral("0"),
                                   2, false, true);
    grid_->setMinimumSize(520, 200);

    insert_ = new QPushButton(QStringLiteral("行挿入"), this);
    insert_->setObjectName(QStringLiteral("cmdRow_0"));
    delete_ = new QPushButton(QStringLiteral("行削除"), this);
    delete_->setObjectName(QStringLiteral("cmdRow_1"));
    wizard_ = new QPushButton(QStringLiteral("所有者一括入力..."), this);
    wizard_->setObjectName(QStringLiteral("cmdWizerd"));
    connect(insert_, &QPushButton::clicked, this, &frmDlgShoyusha::InsertRow);
    connect(delete_, &QPushButton::clicked, this, &frmDlgShoyusha::DeleteRow);
    connect(wizard_, &QPushButton::clicked, this, &frmDlgShoyusha::cmdWizerd_Click);

    auto* labelCaption = new QLabel(QStringLiteral("所有者ラベル："), this);
    label_ = new ctl::ImText(this);
    label_->setObjectName(QStringLiteral("ImText1_%1").arg(kLabelIndex));
    label_->setMaxLength(20);
    // The limit of 20 above counts bytes, not characters.
    label_->setLengthAsByte(true);
    connect(label_, &ctl::ImEdit::changed, this, &frmDlgShoyusha::labelChanged);

    auto* comboCaption = new QLabel(QStringLiteral("目的物件の印字："), this);
    combo_ = new ctl::ComboBox(this, ctl::ComboBox::DropdownList);
    combo_->setObjectName(QStringLiteral("Combo1_0"));
    combo_->addItems(frmDlgShoyushaModel::PrintChoices());

    ok_ = new QPushButton(QStringLiteral("OK"), this);
    ok_->setObjectName(QStringLiteral("cmdOK"));
    cancel_ = new QPushButton(QStringLiteral("ｷｬﾝｾﾙ"), this);
    cancel_->setObjectName(QStringLiteral("cmdCancel"));
    // QDialog would otherwise let Enter press one of these buttons while the user is typing in a
    // field.
    for (QPushButton* b : {insert_, delete_, wizard_, ok_, cancel_})
        b->setAutoDefault(false);
    for (QPushButton* b : {insert_, delete_, ok_, cancel_})
        b->setMinimumWidth(88);
    connect(ok_, &QPushButton::clicked, this, [this] { accept(); });
    connect(cancel_, &QPushButton::clicked, this, [this] {
        // Has to be set before reject, which runs into done. There this flag, not the result code,
        // decides about saving, so a rejection that comes another way still stores the rows.
        cancelled_ = true;
        reject();
    });
    SetCancelButton(this, cancel_);

    connect(grid_, &SpreadGrid::change, this, &frmDlgShoyusha::CellChanged);
    ConnectDialogGrid(this, grid_, spread_, ime_);
    MakeKeyboardForm(this, &focus_);

    auto* rowButtons = new QHBoxLayout;
    rowButtons->addWidget(insert_);
    rowButtons->addWidget(delete_);
    rowButtons->addStretch(1);
    rowButtons->addWidget(wizard_);
    auto* settings = new QGridLayout;
    settings->addWidget(labelCaption, 0, 0);
    settings->addWidget(label_, 0, 1);
    settings->addWidget(comboCaption, 1, 0);
    settings->addWidget(combo_, 1, 1);
    settings->setColumnStretch(2, 1);
    label_->setMinimumWidth(180);
    combo_->setMinimumWidth(260);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(ok_);
    buttons->addWidget(cancel_);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(8, 8, 8, 8);
    layout->addWidget(band);
    layout->addWidget(grid_, 1);
    layout->addLayout(rowButtons);
    layout->addLayout(settings);
    layout->addLayout(buttons);
    resize(580, 460);
}

frmDlgShoyusha::~frmDlgShoyusha()
{
    // Covers a dialog that was opened but destroyed without passing through done.
    closeDatabases();
}

void frmDlgShoyusha::ShowForm(const QString& folder, int report, int node, int kind)
{
    // A failure to open the databases ends here with a message and no dialog appears. Load_Data
    // catches its own errors, so after a failed read the dialog does open.
    try {
        Open(folder, report, node, std::int16_t(kind));
        exec();
    } catch (const std::exception& e) {
        ShowErrMsg(e);
    }
}

void frmDlgShoyusha::Open(const QString& folder, std::int32_t report, std::int32_t node, std::int16_t kind)
{
    folder_ = folder;
    report_ = report;
    node_ = node;
    kind_ = kind;
    // Both flags are reset so that the same object can be opened again; a closed_ left over would
    // make done skip the save.
    cancelled_ = false;
    closed_ = false;
    ime_.SetContext(this);
    focus_.SetControls(this);
    ReopenReportDatabases(nullptr, hdb_, mdb_, folder, QStringLiteral("H"));
    // Done before the read, so that a node without stored settings still has a print choice to
    // show and to save.
    if (combo_->currentIndex() < 0)
        combo_->setCurrentIndex(0);
    Load_Data(report);
}

void frmDlgShoyusha::setRows(int rows)
{
    spread_.setMaxRows(rows);
}

// Serves the first read and also the later ones that Save_Data asks for, and therefore replaces
// the whole grid. Without a report or an open database the controls stay as they are and loaded_
// stays false.
void frmDlgShoyusha::Load_Data(std::int32_t report)
{
    PutStatusBar(QStringLiteral("読み込んでいます..."));
    // While this is false CellChanged ignores the grid, so filling the last row does not add
    // further rows.
    loaded_ = false;
    readFailed_ = false;
    try {
        if (report != 0 && hdb_ && hdb_->isOpen()) {
            InitializeProgressBar(0, 3, 0);
            // Taken before the rows are read: a change that another machine makes in between then
            // counts as later than the mark.
            mark_.take(*hdb_);
            const std::vector<frmDlgShoyushaModel::Owner> owners =
                frmDlgShoyushaModel::Load(*hdb_, report, node_, kind_);
            setRows(0);  // read again: no typed row stays below the stored ones
            // One empty row more than there are owners, for typing a new one: 3 owners give 4
            // rows.
            setRows(int(owners.size()) + 1);
            for (int r = 1; r <= int(owners.size()); ++r) {
                const frmDlgShoyushaModel::Owner& o = owners[std::size_t(r - 1)];
                spread_.setCellText(kNameCol, r, vb::Variant(o.name));
                spread_.setCellValue(kBunsiCol, r, vb::Variant(o.bunsi));
                spread_.setCellValue(kBunboCol, r, vb::Variant(o.bunbo));
            }
            UpdateProgressBar();
            const frmDlgShoyushaModel::NodeSettings s = frmDlgShoyushaModel::LoadSettings(*hdb_, report, node_);
            if (s.found) {
                SetCboByCode(*combo_, s.printChoice);
                label_->setText(s.label);
            }
            // Called whether or not settings were found, so that the heading agrees with the label
            // box in both cases.
            labelChanged();
            loaded_ = true;
        }
    } catch (const std::exception& e) {
        // Keeps Save_Data from replacing the stored owners with a grid that was filled in part or
        // not at all.
        readFailed_ = true;
        ShowErrMsg(e);
    }
    // Comes after all controls are filled, since what they show now is what Untouched later
    // compares with.
    shownAtRead_.Take();
    PutStatusBar(QString());
    InitializeProgressBar(0, 3, 0);
}

// The result tells done whether the dialog may close. It is also true when there is nothing to
// write to: no report, no node or no open database.
bool frmDlgShoyusha::Save_Data()
{
    // Rows that could not be read are not written over.
    if (report_ == 0 || node_ == 0 || !hdb_ || !hdb_->isOpen() || readFailed_)
        return true;
    PutStatusBar(QStringLiteral("保存しています..."));
    InitializeProgressBar(0, 3, 0);
    auto outcome = dao::ReadMark::Outcome::Stored;
    try {
        // The store gets four callbacks: the write itself, the question to the user, the test
        // whether anything was typed since the read, and a new read with the typed values laid
        // over it. The last one runs Load_Data and so changes the grid and mark_ while the store
        // is under way.
        outcome = mark_.store(
            *hdb_,
            [&] {
                // The rows as shown now: what was typed may lie over a read again.
                std::vector<frmDlgShoyushaModel::Owner> owners;
                // Goes to the last grid row, so the empty row kept for typing is handed to Save as
                // well.
                for (int r = 1; r <= spread_.MaxRows(); ++r)
                    owners.push_back({spread_.CellText(kNameCol, r), spread_.CellValue(kBunsiCol, r),
                                      spread_.CellValue(kBunboCol, r)});
                // The print choice and the label are stored in the same step as the owners, so the
                // mark covers them too.
                frmDlgShoyushaModel::Save(*hdb_, report_, node_, kind_, owners, GetListCode(*combo_), label_->text());
            },
            AskStoreOver, [this] { return shownAtRead_.Untouched(); },
            [this](const QString& machine) {
                return shownAtRead_.LayTypedOverRead([this] { Load_Data(report_); }, machine);
            });
    } catch (const std::exception& e) {
        ShowErrMsg(e);
    }
    PutStatusBar(QString());
    InitializeProgressBar(0, 3, 0);
    // Untouched, the owners another machine stored stay and the dialog
    // closes: it hands nothing on that could be out of date.
    if (outcome == dao::ReadMark::Outcome::NotStored)
        Load_Data(report_);
    // False makes done return early and leaves the dialog open with the rows just read again.
    return outcome != dao::ReadMark::Outcome::NotStored;
}

void frmDlgShoyusha::CellChanged(int, int row)
{
    if (!loaded_)
        return;
    // Typing in the last row adds an empty one below it: with 4 rows a change in row 4 makes 5, a
    // change in row 2 adds nothing.
    if (row == spread_.MaxRows())
        setRows(row + 1);
}

void frmDlgShoyusha::InsertRow()
{
    const int r = grid_->activeRow();
    // The last row is refused because it is the empty one for typing; with 4 rows an insert works
    // at rows 1 to 3. DeleteRow accepts the last row too.
    if (r < 1 || r >= spread_.MaxRows())
        return;
    spread_.InsertRow(r, 1);
}

void frmDlgShoyusha::DeleteRow()
{
    const int r = grid_->activeRow();
    if (r < 1 || r > spread_.MaxRows())
        return;
    spread_.DeleteRow(r, 1);
    // The grid always keeps a row to type in.
    if (spread_.MaxRows() == 0)
        setRows(1);
}

void frmDlgShoyusha::cmdWizerd_Click()
{
    const QString name = QStringLiteral("frmWizShoyusha");
    // The wizard is reached by its registered name alone, so this dialog also works where that
    // form is not registered; the status bar then says so.
    if (!IsFormClassRegistered(name)) {
        PutStatusBar(QStringLiteral("所有者入力ウィザードは使用できません。"));
        return;
    }
    QWidget* wizard = nullptr;
    try {
        wizard = CreateFormInstance(name);
        QVariant wrote;
        CallFormMethod(wizard, "Show_Form", {folder_, int(report_)}, &wrote);
        ReleaseForm(wizard);
        // An empty answer from the wizard converts to false, so the grid is read again after a
        // reported write and otherwise stays as typed.
        if (!wrote.toBool() || !hdb_ || !hdb_->isOpen())
            return;
        // Only the names: the shares stay as typed, rows the wizard did not
        // write keep theirs.
        for (const auto& [row, owner] : frmDlgShoyushaModel::LoadNames(*hdb_, report_, node_, kind_)) {
            // Grows the grid to one row beyond the name, which keeps an empty row at the end: a
            // name for row 5 needs at least 6 rows. The grid is not shortened here.
            if (spread_.MaxRows() < row + 1)
                setRows(row + 1);
            spread_.setCellText(kNameCol, row, vb::Variant(owner));
        }
    } catch (const std::exception& e) {
        ShowErrMsg(e);
    }
    ReleaseForm(wizard);
}

void frmDlgShoyusha::labelChanged()
{
    spread_.setCellText(kNameCol, 0, vb::Variant(frmDlgShoyushaModel::HeaderOf(label_->text())));
}

// OK, cancel and the close box all arrive here. Leaving before QDialog::done keeps the modal loop
// running, which is how a refused save holds the dialog open.
void frmDlgShoyusha::done(int r)
{
    if (!closed_) {
        // Read again in place of what another machine changed: it stays open.
        if (!cancelled_ && !Save_Data())
            return;
        // Set after a save that lets the dialog close, so a second call neither saves nor releases
        // again. The release follows the save because the save still needs the open databases.
        closed_ = true;
        ReleaseDialog(ime_, focus_, nullptr, hdb_.get(), mdb_.get());
    }
    QDialog::done(r);
}

void frmDlgShoyusha::closeDatabases()
{
    // Passes plain pointers; the objects stay with hdb_ and mdb_. A database may thus be present
    // but closed, and the methods above test isOpen as well as the pointer.
    CloseReportDatabases(nullptr, hdb_.get(), mdb_.get());
}
