/*
 * Lets the user fill a table of factors against one or more cases, shows a total rate for each
 * case and composes a sentence from the table. The grid is the view: ReadGrid copies it into
 * model_, the model computes, and ShowTotals or ShowModel writes the outcome back. loaded_ is
 * false while the code itself writes cells, so that the change handlers ignore those writes.
 * ShowForm calls Open, which sets up columns and lists before loading, and then runs the modal
 * loop. OK and cancel both store the rows, but only OK hands back a result text.
 */
#include "screens/general/frmDlgKobetu.h"

#include "common/ErrorBoxes.h"
#include "common/Folders.h"
#include "common/Rounding.h"
#include "common/widgets/EditCommands.h"
#include "common/widgets/FormLifetime.h"
#include "common/widgets/FormRegistry.h"
#include "common/widgets/KeyboardForm.h"
#include "common/widgets/MainWindowCalls.h"
#include "db/MduDBCom.h"
#include "document/ItemRegistry.h"
#include "document/MstLookup.h"
#include "document/OptionRows.h"
#include "document/ProjectDB.h"
#include "masters/PickListOwner.h"
#include "masters/frmListBox.h"
#include "platform/controls/ImText.h"
#include "platform/controls/SpreadGrid.h"
#include "platform/controls/SpreadTypes.h"
#include "platform/dao/Database.h"
#include "platform/notice/MessageBox.h"
#include "platform/vb/Variant.h"
#include "platform/vb/VbError.h"
#include "screens/general/DialogButtons.h"
#include "screens/general/DialogGrid.h"
#include "screens/general/DialogRelease.h"
#include "screens/general/DialogSave.h"
#include "screens/general/MasterPick.h"
#include "screens/general/WaitCursor.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QCursor>
#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QLabel>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QScrollBar>
#include <QVBoxLayout>

#include <algorithm>
#include <exception>

namespace {

constexpr int kKobetuJokenCol = 1;
constexpr int kKobetuWasekiCol = 2;
// The total row is the last one, so a loop up to kKobetuRows takes it in and a loop up to
// kKobetuFactorRows stops before it.
constexpr int kKobetuRows = frmDlgKobetuModel::kTotalRow;
constexpr int kKobetuFactorRows = frmDlgKobetuModel::kFactorRows;
constexpr int kKobetuRightButton = 2;
constexpr int kKobetuContentChars = 20;
constexpr std::int32_t kKobetuWhite = 0xFFFFFF;
constexpr std::int32_t kKobetuRed = 0x0000FF;  // BGR
constexpr std::int32_t kKobetuGrey = 0xE0E0E0;

const QString kKobetuWa = QStringLiteral("和");
const QString kKobetuSeki = QStringLiteral("積");

// From column 3 on, each case has a pair of columns, content then rate. Three cases give contents
// in 3, 5 and 7 and rates in 4, 6 and 8, the last being 2 * 3 + 2. With no cases the limit is 2
// and no column qualifies.
bool kobetuIsContentCol(int col, int jireiCount)
{
    return col >= 3 && col <= 2 * jireiCount + 2 && col % 2 == 1;
}

bool kobetuIsKakusaCol(int col, int jireiCount)
{
    return col >= 4 && col <= 2 * jireiCount + 2 && col % 2 == 0;
}

}  // namespace

// The slots use model_ without a null check, so one with a single case exists from the start; Open
// replaces it with one built from the caller's values.
frmDlgKobetu::frmDlgKobetu(QWidget* parent)
    : QDialog(parent), model_(std::make_unique<frmDlgKobetuModel>(0, 2, 0, 0, 1))
{
    setObjectName(QStringLiteral("frmDlgKobetu"));
    SetFormClassName(this, QStringLiteral("frmDlgKobetu"));
    setWindowTitle(QStringLiteral("格差率算出"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);

    heading_ = new QLabel(this);
    heading_->setObjectName(QStringLiteral("lblCaption"));
    QFont big = heading_->font();
    big.setBold(true);
    big.setPointSizeF(big.pointSizeF() * 1.15);
    heading_->setFont(big);

    grid_ = new SpreadGrid(this);
    grid_->setObjectName(QStringLiteral("vaSpread1_1"));
    spread_.StartObject(grid_);
    spread_.setMaxRows(kKobetuRows);
    // Only the condition and operator columns exist so far; SetupJireiCols adds the pairs once the
    // number of cases is known.
    spread_.setMaxCols(2);
    spread_.setCellText(kKobetuJokenCol, 0, vb::Variant(QStringLiteral("条件")));
    spread_.setCellText(kKobetuWasekiCol, 0, vb::Variant(QStringLiteral("和積")));
    spread_.setColWidth(kKobetuJokenCol, 1900);
    spread_.setColWidth(kKobetuWasekiCol, 650);

    note_ = new QLabel(
        QStringLiteral("※条件が空欄の場合は、同じ条件とみなしますので連続して同じ条件を入力する必要はありません。"), this);
    note_->setObjectName(QStringLiteral("lblNote"));
    note_->setWordWrap(true);

    insert_ = new QPushButton(QStringLiteral("行挿入"), this);
    insert_->setObjectName(QStringLiteral("cmdRow_0"));
    delete_ = new QPushButton(QStringLiteral("行削除"), this);
    delete_->setObjectName(QStringLiteral("cmdRow_1"));
    connect(insert_, &QPushButton::clicked, this, &frmDlgKobetu::InsertRow);
    connect(delete_, &QPushButton::clicked, this, &frmDlgKobetu::DeleteRow);

    auto* bunLabel = new QLabel(QStringLiteral("文章："), this);
    bunLabel->setObjectName(QStringLiteral("Label1_0"));
    auto* bunNote = new QLabel(QStringLiteral("この文章は、上の内訳表に従って自動作成します。"), this);
    bunNote->setObjectName(QStringLiteral("Label1_1"));
    bun_ = new ctl::ImText(this);
    bun_->setObjectName(QStringLiteral("ImText1_5"));
    bun_->setMultiLine(true);
    bun_->setMinimumHeight(64);
    bun_->setMaximumHeight(110);
    connect(bun_, &ctl::ImEdit::mouseDown, this, [this](int button, int, int, int) {
        if (button == kKobetuRightButton)
            ShowEditMenu(QCursor::pos());
    });

    const DialogButtons foot = NewDialogButtons(this, QStringLiteral("OK"), 88);
    ok_ = foot.ok;
    cancel_ = foot.cancel;
    for (QPushButton* b : {insert_, delete_}) {
        b->setAutoDefault(false);
        b->setMinimumWidth(88);
    }
    connect(ok_, &QPushButton::clicked, this, &frmDlgKobetu::pressOk);
    connect(cancel_, &QPushButton::clicked, this, &frmDlgKobetu::pressCancel);

    auto* rowButtons = new QHBoxLayout;
    rowButtons->addWidget(insert_);
    rowButtons->addWidget(delete_);
    rowButtons->addStretch(1);
    auto* bunHead = new QHBoxLayout;
    bunHead->addWidget(bunLabel);
    bunHead->addStretch(1);
    bunHead->addWidget(bunNote);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(10, 8, 10, 8);
    layout->addWidget(heading_);
    layout->addWidget(grid_);
    layout->addWidget(note_);
    layout->addLayout(rowButtons);
    layout->addLayout(bunHead);
    layout->addWidget(bun_);
    layout->addLayout(foot.row);

    menu_ = new QMenu(QStringLiteral("編集(&E)"), this);
    menu_->setObjectName(QStringLiteral("mnuEdit"));
    AddEditCommandItems(menu_, this);
    menu_->addSeparator();
    menu_->addAction(QStringLiteral("マスタ表示(&M)"), this, &frmDlgKobetu::ShowMasterPick);
    menu_->addAction(QStringLiteral("マスタへ逆登録"), this, &frmDlgKobetu::AddToMaster);

    // The content cells offer their master beside the grid as the screens'
    // fields do; a condition is chosen from its cell's own list.
    pick_ = new PickListOwner(
        this,
        [this](QWidget* field) -> PickField {
            // An empty PickField means there is no list for this place: another control, a column
            // that holds no content, the header or the total row. The group code comes from the
            // model as last read from the grid.
            if (field != grid_ || !kobetuIsContentCol(grid_->activeCol(), model_->JireiCount())
                || grid_->activeRow() < 1 || grid_->activeRow() > kKobetuFactorRows)
                return PickField{};
            const int kind = model_->Kind();
            const std::int32_t category =
                frmDlgKobetuModel::HasConditions(kind) ? model_->GroupCode(grid_->activeRow()) : 0;
            return PickField{frmDlgKobetuModel::ContentTable(kind), category, true};
        },
        &focus_);
    // A word taken from the list changes the content like typing does.
    connect(pick_->List(), &frmListBox::ListEnter, this, [this](const QString&) {
        const int col = grid_->activeCol();
        const int row = grid_->activeRow();
        if (kobetuIsContentCol(col, model_->JireiCount()))
            CellChanged(col, row);
    });

    connect(grid_, &SpreadGrid::change, this, &frmDlgKobetu::CellChanged);
    // A pick is also the cell's change, which the grid tells next.
    connect(grid_, &SpreadGrid::comboSelChange, this, [this](int col, int row) {
        if (col == kKobetuJokenCol)
            ConditionSelected(row);
    });
    connect(grid_, &SpreadGrid::rightClick, this, [this](int col, int row) {
        // The focus and the active cell move before the menu opens, because ListKind judges by
        // both whether a master belongs to the place clicked. A click on a header leaves the
        // active cell where it was.
        grid_->setFocus();
        if (col >= 1 && row >= 1)
            grid_->setActiveCell(col, row);
        ShowEditMenu(QCursor::pos());
    });
    connect(grid_, &SpreadGrid::textTipFetch, this, [this](int col, int row, QString& tip) {
        tip = spread_.CellToolTipText(col, row);
    });
    connect(grid_, &SpreadGrid::gotFocus, this, [this] { ime_.SetIMEMode(false); });
    // Enter walks the table's cells and from its last cell goes on to the
    // sentence, as in every dialog; it never closes the dialog.
    MakeKeyboardForm(this, &focus_);
    // The edit menu acts on the control that had the focus before it opened.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) {
        // isAncestorOf holds only within one window, so the popup menu, though a child of this
        // dialog, does not replace the remembered control. A null `now`, when the application
        // loses the focus, is passed over too.
        if (now && isAncestorOf(now))
            lastFocus_ = now;
    });
    connect(grid_->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this] { CellEntered(grid_->activeCol(), grid_->activeRow()); });

    resize(640, 640);
}

frmDlgKobetu::~frmDlgKobetu()
{
    // Focus moves while QWidget tears the children down; by then this part is gone.
    disconnect(qApp, &QApplication::focusChanged, this, nullptr);
    closeDatabases();
}

// Finds an item by its exact caption, with the ampersand and key, and gives null when none
// matches. ShowEditMenu uses the answer unchecked, so a caption changed where the menu is built
// must be changed there as well.
QAction* frmDlgKobetu::MenuAction(const QString& text) const
{
    for (QAction* a : menu_->actions())
        if (a->text() == text)
            return a;
    return nullptr;
}

// Splits by the case count of the current model, so it belongs to the last Open. After a cancel
// there is only an empty text to split.
KobetuResult frmDlgKobetu::Parts() const
{
    return SplitKobetuResult(result_, model_->JireiCount());
}

// Blocks until the dialog closes. The text is the one pressOk stored; it is empty after a cancel,
// after a failed save, or when opening raises, in which case the error has already been shown.
QString frmDlgKobetu::ShowForm(const QString& folder, int kind, int report, int node, double ritu, int waseki,
                               int keta, int jireiCount, int round, const QString& dbKind)
{
    (void)ritu;
    try {
        Open(folder, kind, report, node, waseki, keta, jireiCount, round, dbKind);
        exec();
    } catch (const std::exception& e) {
        ShowErrMsg(e);
        result_.clear();
    }
    return result_;
}

QString frmDlgKobetu::ShowForm(const QString& folder, int kind, int report, int node, double ritu, int waseki,
                               int keta, int jireiCount, int round)
{
    return ShowForm(folder, kind, report, node, ritu, waseki, keta, jireiCount, round, QStringLiteral("H"));
}

// Prepares the dialog for one run and may be called again on the same object, so the result and
// flags of the run before are reset first. An operator other than kSeki counts as kWa, and a
// database kind other than "K" as "H".
void frmDlgKobetu::Open(const QString& folder, int kind, std::int32_t report, std::int32_t node, int waseki,
                        int keta, int jireiCount, int round, const QString& dbKind)
{
    pick_->Close();
    result_.clear();
    closed_ = false;
    readFailed_ = false;
    folder_ = folder;
    report_ = report;
    node_ = node;
    waseki_ = waseki == frmDlgKobetuModel::kSeki ? frmDlgKobetuModel::kSeki : frmDlgKobetuModel::kWa;
    dbKind_ = dbKind == QLatin1String("K") ? QStringLiteral("K") : QStringLiteral("H");
    ime_.SetContext(this);
    focus_.SetControls(this);

    model_ = std::make_unique<frmDlgKobetuModel>(kind, keta, round, waseki_, jireiCount);
    heading_->setText(frmDlgKobetuModel::Caption(kind));
    const bool conditions = frmDlgKobetuModel::HasConditions(kind);
    note_->setVisible(conditions);
    grid_->setColHidden(kKobetuJokenCol, !conditions);
    grid_->setColHidden(kKobetuWasekiCol, !conditions);

    // The old databases are closed while their objects still exist, since pick_ was given a bare
    // pointer to the master one; SetDatabase below hands it the new one.
    closeDatabases();
    hdb_ = std::make_unique<dao::Database>();
    mdb_ = std::make_unique<dao::Database>();
    // A database that does not open leaves its pointer null, and the dialog goes on without it: no
    // rows are read or stored, or the lists stay empty.
    if (!OpenProjectDB(*hdb_, folder, dbKind_, true))
        hdb_.reset();
    if (!OpenProjectDB(*mdb_, MstFolder(), QStringLiteral("M"), true))
        mdb_.reset();
    pick_->SetDatabase(mdb_ ? mdb_.get() : nullptr);
    count_ = GetMstCatalogue(catalogue_);

    // The order matters: the lists need the cells made here, and loading needs the condition names
    // that SetupPickLists collects. The size is fitted last, when the columns are final.
    SetupJireiCols();
    SetupPickLists();
    Load_Data(report);
    FitToGrid();
}

// Sums the visible columns, the row header included, and sizes the dialog to them within 560 to
// 1000 pixels. With conditions and four cases the columns take 126 + 43 + 4 * (146 + 63) = 1005
// pixels even without the header. That is above 960, so the grid gets extra height for a scroll
// bar and the dialog stops at 1000.
void frmDlgKobetu::FitToGrid()
{
    // Twips at 96 dpi; wide tables of many cases scroll instead.
    constexpr int kTwipsPerPixel = 15;
    int width = 0;
    for (int c = 0; c <= spread_.MaxCols(); ++c)
        if (!grid_->isColHidden(c))
            width += static_cast<int>(grid_->colWidth(c)) / kTwipsPerPixel;
    const int height = spread_.MaxHeight() / kTwipsPerPixel + grid_->frameWidth() * 2 + 4;
    grid_->setMinimumHeight(height + (width > 960 ? grid_->horizontalScrollBar()->sizeHint().height() : 0));
    resize(std::clamp(width + 48, 560, 1000), sizeHint().height());
}

// Gives the cells their types for the current number of cases, for example eight columns for three
// cases. loaded_ stays false on leaving, and Load_Data sets it again once the cells are filled.
void frmDlgKobetu::SetupJireiCols()
{
    const int count = model_->JireiCount();
    loaded_ = false;
    spread_.setMaxCols(2 * count + 2);
    const int factorDec = model_->FactorDecimals();
    const int totalDec = model_->TotalDecimals();
    const auto bound = [](int decimals) {
        return GetMaxNumber(3, static_cast<std::int16_t>(decimals));
    };

    // Conditions: a list on every factor row, nothing on the total row.
    for (int r = 1; r <= kKobetuFactorRows; ++r) {
        // The setters without a column and row act on the cell chosen by setCol and setRow, so
        // these two come first.
        grid_->setCol(kKobetuJokenCol);
        grid_->setRow(r);
        grid_->setCellType(spread::TypeComboBox);
        grid_->setTypeComboBoxEditable(false);
        grid_->setLock(false);
    }
    spread_.SetupCellTypeLabel(kKobetuJokenCol, kKobetuRows, QString(), false, spread::HAlignLeft, 0);
    spread_.setCellBackColor(kKobetuJokenCol, kKobetuRows, kKobetuGrey);
    spread_.setCellLock(kKobetuJokenCol, kKobetuRows, true);

    for (int k = 1; k <= count; ++k) {
        const int c = ContentCol(k);
        const int d = KakusaCol(k);
        spread_.setCellText(c, 0, vb::Variant(count == 1 ? QStringLiteral("内容") : QStringLiteral("%1事例").arg(k)));
        spread_.setCellText(d, 0, vb::Variant(QStringLiteral("格差")));
        spread_.setColWidth(c, count == 1 ? 3200 : 2200);
        spread_.setColWidth(d, 950);
        for (int r = 1; r <= kKobetuFactorRows; ++r) {
            grid_->setCol(c);
            grid_->setRow(r);
            grid_->setCellType(spread::TypeComboBox);
            // The list is only an offer here: other text may be typed, up to 20 characters. The
            // condition cells above accept nothing but their list.
            grid_->setTypeComboBoxEditable(true);
            grid_->setTypeMaxEditLen(kKobetuContentChars);
            grid_->setLock(false);
            spread_.SetupCellTypeFloat(d, r, spread::HAlignRight, QString::number(bound(factorDec)),
                                       QString::number(-bound(factorDec)), static_cast<std::int16_t>(factorDec),
                                       false, false);
        }
        spread_.SetupCellTypeEdit(c, kKobetuRows, spread::HAlignLeft, kKobetuContentChars, spread::CharSetAscii, spread::CaseDefault);
        spread_.SetupCellTypeFloat(d, kKobetuRows, spread::HAlignRight, QString::number(bound(totalDec)),
                                   QString::number(-bound(totalDec)), static_cast<std::int16_t>(totalDec), false,
                                   false);
        // The total rate is computed, so its cell is locked; the content cell beside it stays open
        // for typing.
        spread_.setCellLock(d, kKobetuRows, true);
        spread_.setCellForeColor(d, kKobetuRows, kKobetuWhite);
        spread_.setCellBackColor(d, kKobetuRows, kKobetuRed);
        grid_->setTextAt(d, kKobetuRows, model_->Total(k));
    }
}

// Fills the lists that do not depend on the row. With conditions, what a content cell may offer
// depends on its row's group, so only the condition cells are filled and FillContentList does the
// rest on entry. Without conditions one list serves all content cells. With no master database the
// lists are empty.
void frmDlgKobetu::SetupPickLists()
{
    const int kind = model_->Kind();
    const int count = model_->JireiCount();
    try {
        if (frmDlgKobetuModel::HasConditions(kind)) {
            const QString list = mdb_ ? GetMstList(*mdb_, QStringLiteral("T_YOIN_JOKEN"), 0, true, 0) : QString();
            // An empty entry may stand in the cell's own list but is dropped from the names handed
            // to LoadKobetuRows.
            jokenItems_ = list.split(QLatin1Char('\t'), Qt::SkipEmptyParts);
            for (int r = 1; r <= kKobetuFactorRows; ++r)
                spread_.setCellCboData(kKobetuJokenCol, r, list);
        } else {
            const QString list = mdb_ ? GetMstList(*mdb_, frmDlgKobetuModel::ContentTable(kind), 0, false, 0)
                                      : QString();
            for (int k = 1; k <= count; ++k)
                for (int r = 1; r <= kKobetuFactorRows; ++r)
                    spread_.setCellCboData(ContentCol(k), r, list);
        }
    } catch (const std::exception& e) {
        ShowErrMsg(e);
    }
}

// Gives a content cell the items of its row's group when the cell is entered. It does nothing for
// kinds without conditions, whose lists SetupPickLists has already filled.
void frmDlgKobetu::FillContentList(int col, int row)
{
    if (!frmDlgKobetuModel::HasConditions(model_->Kind()) || !kobetuIsContentCol(col, model_->JireiCount())
        || row < 1 || row > kKobetuFactorRows || !mdb_)
        return;
    try {
        // The group code follows from the conditions, so the model has to know what the grid holds
        // now.
        ReadGrid();
        const QString list =
            GetMstList(*mdb_, QStringLiteral("T_YOIN_KOMOKU"), model_->GroupCode(row), false, 0);
        // The former value is put back instead of true, so that a call made during loading does
        // not switch the change handlers on early.
        const bool was = loaded_;
        loaded_ = false;
        const QString text = grid_->getTextAt(col, row);
        spread_.setCellCboData(col, row, list);
        // A new list keeps what the cell holds.
        grid_->setTextAt(col, row, text);
        loaded_ = was;
    } catch (const std::exception& e) {
        ShowErrMsg(e);
    }
}

void frmDlgKobetu::CellEntered(int col, int row)
{
    if (col < 1 || row < 1)
        return;
    SetSpreadIME(grid_, col, row, ime_);
    FillContentList(col, row);
}

// Draws the operator cell as the model has it: a choice of 和 and 積 where the row has an operator,
// otherwise a blank locked cell. On the total row the operator is shown but cannot be changed.
void frmDlgKobetu::SetupWasekiCell(int row)
{
    try {
        const int waseki = model_->Waseki(row);
        if (waseki != frmDlgKobetuModel::kNoWaseki) {
            grid_->setCol(kKobetuWasekiCol);
            grid_->setRow(row);
            grid_->setCellType(spread::TypeComboBox);
            grid_->setTypeComboBoxList(kKobetuWa + QLatin1Char('\t') + kKobetuSeki);
            grid_->setTypeComboBoxEditable(false);
            grid_->setTypeHAlign(spread::HAlignCenter);
            grid_->setLock(row == kKobetuRows);
            grid_->setTextAt(kKobetuWasekiCol, row, waseki == frmDlgKobetuModel::kSeki ? kKobetuSeki : kKobetuWa);
        } else {
            spread_.SetupCellTypeEdit(kKobetuWasekiCol, row, spread::HAlignCenter, 0, spread::CharSetAscii, spread::CaseDefault);
            grid_->setTextAt(kKobetuWasekiCol, row, QString());
            spread_.setCellLock(kKobetuWasekiCol, row, true);
        }
    } catch (const vb::VbError& e) {
        ui::msgBox(QStringLiteral("エラー番号：%1 %2").arg(e.number()).arg(e.description()));
    }
}

// Copies the whole grid into the model, which must happen before the model computes, shifts rows
// or saves. Kinds without conditions get empty ones, as their condition column is hidden.
void frmDlgKobetu::ReadGrid()
{
    const int count = model_->JireiCount();
    for (int r = 1; r <= kKobetuRows; ++r) {
        if (r <= kKobetuFactorRows) {
            model_->SetJoken(r, frmDlgKobetuModel::HasConditions(model_->Kind()) ? grid_->getTextAt(kKobetuJokenCol, r)
                                                                                   : QString());
        }
        // Rows without an operator are skipped, because their blank cell would otherwise be read
        // as 和.
        if (model_->Waseki(r) != frmDlgKobetuModel::kNoWaseki)
            model_->SetWaseki(r, grid_->getTextAt(kKobetuWasekiCol, r) == kKobetuSeki ? frmDlgKobetuModel::kSeki
                                                                           : frmDlgKobetuModel::kWa);
        for (int k = 1; k <= count; ++k) {
            model_->SetJirei(k, r, grid_->getTextAt(ContentCol(k), r));
            // The totals are the model's own.
            if (r <= kKobetuFactorRows)
                model_->SetKakusa(k, r, spread_.CellText(KakusaCol(k), r));
        }
    }
}

// The reverse of ReadGrid: writes all rows from the model, operator cells included. The handlers
// are off meanwhile, since a change handled halfway would read a half-written grid back into the
// model.
void frmDlgKobetu::ShowModel()
{
    const bool was = loaded_;
    loaded_ = false;
    const int count = model_->JireiCount();
    for (int r = 1; r <= kKobetuRows; ++r) {
        if (r <= kKobetuFactorRows)
            grid_->setTextAt(kKobetuJokenCol, r, model_->Joken(r));
        SetupWasekiCell(r);
        for (int k = 1; k <= count; ++k) {
            grid_->setTextAt(ContentCol(k), r, model_->Jirei(k, r));
            grid_->setTextAt(KakusaCol(k), r, model_->Kakusa(k, r));
        }
    }
    loaded_ = was;
}

void frmDlgKobetu::ShowTotals()
{
    const bool was = loaded_;
    loaded_ = false;
    for (int k = 1; k <= model_->JireiCount(); ++k)
        grid_->setTextAt(KakusaCol(k), kKobetuRows, model_->Total(k));
    // The sentence is replaced as a whole, so wording typed by hand lasts until the next change in
    // the table.
    bun_->setText(model_->MakeKobetuBun());
    loaded_ = was;
}

// Works on the model alone; callers bring it up to date first, by ReadGrid or by loading.
void frmDlgKobetu::Recompute()
{
    model_->CalcAllTotals();
    ShowTotals();
}

// Fills the dialog from the report database, both on opening and when a save asks for the rows to
// be read again. With report number 0 nothing is read and the table starts empty.
void frmDlgKobetu::Load_Data(std::int32_t report)
{
    WaitCursor wait;
    PutStatusBar(QStringLiteral("読み込んでいます..."));
    loaded_ = false;
    readFailed_ = false;
    option_ = clsOption();
    model_->Clear();
    try {
        if (report != 0) {
            InitializeProgressBar(0, 3, 0);
            // The mark is taken before any row is read and goes to RunDialogSave later, so it
            // stands for the file as it was before this reading.
            if (hdb_)
                mark_.take(*hdb_);
            // The standard-lot master keeps no option rows: its lots take the defaults.
            if (hdb_ && dbKind_ == QLatin1String("H"))
                ReadOptionList(option_, *hdb_, report, node_);
            UpdateProgressBar();
            if (hdb_ && node_ != 0)
                model_->LoadKobetuRows(*hdb_, report, node_, jokenItems_);
            UpdateProgressBar();
        }
    } catch (const std::exception& e) {
        // Save_Data refuses to store after this, as an incomplete table would replace the rows in
        // the file.
        readFailed_ = true;
        ShowErrMsg(e);
    }
    // Set outside the try, so that an empty or failed reading gets the settings and the caller's
    // operator too, and before ShowModel, which draws the operator cells.
    model_->SetKobetuSettei(option_.Settei("個別格差"));
    model_->SetOverallWaseki(waseki_);
    ShowModel();
    loaded_ = true;
    // Computed also without a report, so that the total never reads 100 as a ratio.
    Recompute();
    // Comes last, once the totals and the sentence are on the screen, because Save_Data passes it
    // on as the state shown at reading.
    shownAtRead_.Take();
    PutStatusBar(QString());
    InitializeProgressBar(0, 3, 0);
}

// True also when there is nothing to store: no report or property number, no database, a failed
// reading or no case. After false, readAgain_ tells whether the table has been loaded afresh from
// the file or the save simply failed.
bool frmDlgKobetu::Save_Data()
{
    readAgain_ = false;
    if (report_ == 0 || node_ == 0 || !hdb_ || readFailed_ || model_->JireiCount() < 1)
        return true;
    return RunDialogSave(
        *hdb_, mark_,
        [this] {
            // The update of the report's property stamp belongs to the same piece of work as the
            // rows, so RunDialogSave runs both or is told of the failure of either.
            model_->SaveKobetuRows(*hdb_, report_, node_);
            TouchPropUpdate(*hdb_, report_);
        },
        [this] {
            readAgain_ = true;
            Load_Data(report_);
        },
        shownAtRead_);
}

// Brings the totals and the sentence in line after a cell has changed. loaded_ is off meanwhile,
// so the totals written here do not call it again.
void frmDlgKobetu::CellChanged(int col, int row)
{
    if (!loaded_ || row < 1 || row > kKobetuRows)
        return;
    loaded_ = false;
    ReadGrid();
    const int count = model_->JireiCount();
    if (kobetuIsKakusaCol(col, count)) {
        // A rate affects only its own case: column 6 gives 6 / 2 - 1 = 2, the second case.
        model_->CalcKakusaTotal(col / 2 - 1);
        ShowTotals();
    } else if (col == kKobetuWasekiCol || col == kKobetuJokenCol || kobetuIsContentCol(col, count)) {
        // A condition moves the groups and so the totals too.
        Recompute();
    }
    loaded_ = true;
}

// Picking a condition can change whether the row has an operator. The model decides that first,
// from the grid just read, then the cell is drawn to match, and only then are the totals computed.
void frmDlgKobetu::ConditionSelected(int row)
{
    if (!loaded_ || row < 1 || row > kKobetuFactorRows)
        return;
    loaded_ = false;
    ReadGrid();
    model_->SetupWasekiCell(row);
    SetupWasekiCell(row);
    Recompute();
    loaded_ = true;
}

// Shifts the factor rows at the active cell, once AskRowMove agrees. The shift is done in the
// model and the grid is written anew from it; the total row is left alone. The sentence is remade
// at the end even if nothing moved.
void frmDlgKobetu::MoveRow(bool insert)
{
    const int r = grid_->activeRow();
    if (r >= 1 && r <= kKobetuFactorRows) {
        if (AskRowMove(grid_, r, insert)) {
            const bool was = loaded_;
            loaded_ = false;
            ReadGrid();
            if (insert)
                model_->InsertRow(r);
            else
                model_->DeleteRow(r);
            ShowModel();
            loaded_ = was;
        }
    }
    SafeSetFocus(grid_);
    ReadGrid();
    Recompute();
}

void frmDlgKobetu::InsertRow()
{
    MoveRow(true);
}

void frmDlgKobetu::DeleteRow()
{
    MoveRow(false);
}

// Names the master table behind a cell; the text is empty for rates, operators and the total row,
// which have none.
QString frmDlgKobetu::CellTable(int col, int row) const
{
    const int kind = model_->Kind();
    if (row < 1 || row > kKobetuFactorRows)
        return QString();
    if (frmDlgKobetuModel::HasConditions(kind) && col == kKobetuJokenCol)
        return QStringLiteral("T_YOIN_JOKEN");
    if (kobetuIsContentCol(col, model_->JireiCount()))
        return frmDlgKobetuModel::ContentTable(kind);
    return QString();
}

// The catalogue index of the active cell's master, valid for catalogue_ only when above 0. The
// focus may also be in the editor inside the grid, hence the test for its children.
std::int32_t frmDlgKobetu::ListKind() const
{
    if (!lastFocus_ || (lastFocus_ != grid_ && !grid_->isAncestorOf(lastFocus_)))
        return 0;
    return FindMstIndex(catalogue_, count_, CellTable(grid_->activeCol(), grid_->activeRow()));
}

void frmDlgKobetu::ShowEditMenu(const QPoint& globalPos)
{
    const bool master = ListKind() > 0;
    MenuAction(QStringLiteral("マスタ表示(&M)"))->setEnabled(master);
    MenuAction(QStringLiteral("マスタへ逆登録"))->setEnabled(master);
    MenuAction(QStringLiteral("貼り付け(&V)"))->setEnabled(!QApplication::clipboard()->text().isEmpty());
    // popup returns at once and the chosen action runs later, so the master actions call ListKind
    // again themselves.
    menu_->popup(globalPos);
}

void frmDlgKobetu::ShowMasterPick()
{
    const std::int32_t kind = ListKind();
    if (kind <= 0)
        return;
    // The cell is noted before the list opens, so the chosen word goes to the cell it was asked
    // for, even if the active cell changes meanwhile.
    const int col = grid_->activeCol();
    const int row = grid_->activeRow();
    ReadGrid();
    const bool komoku = catalogue_[static_cast<std::size_t>(kind)].Table == QLatin1String("T_YOIN_KOMOKU");
    // The dialog may be destroyed while the list is open; the guard then turns null and no member
    // may be touched.
    QPointer<frmDlgKobetu> guard = this;
    const QString chosen = masterpick::PickText(catalogue_, count_, kind, komoku ? model_->GroupCode(row) : 0);
    if (!guard)
        return;
    // Done also when nothing was chosen, since the master may have been edited while its list was
    // open.
    SetupPickLists();
    if (chosen.isEmpty()) {
        SafeSetFocus(grid_);
        return;
    }
    grid_->setTextAt(col, row, chosen);
    // The handlers are called directly, so a chosen word has the same effects as one picked or
    // typed in the cell.
    if (col == kKobetuJokenCol)
        ConditionSelected(row);
    else
        CellChanged(col, row);
}

void frmDlgKobetu::AddToMaster()
{
    const std::int32_t kind = ListKind();
    if (kind <= 0 || !mdb_)
        return;
    const int col = grid_->activeCol();
    const int row = grid_->activeRow();
    ReadGrid();
    try {
        const QString table = catalogue_[static_cast<std::size_t>(kind)].Table;
        const std::int32_t category = frmDlgKobetuModel::HasConditions(model_->Kind()) ? model_->GroupCode(row) : 0;
        // Only T_YOIN_KOMOKU is divided by group. A condition, for instance, goes into
        // T_YOIN_JOKEN with 0, whatever group its row has.
        AddMstItem(*mdb_, table, table == QLatin1String("T_YOIN_KOMOKU") ? category : 0,
                   grid_->getTextAt(col, row));
    } catch (const std::exception& e) {
        ShowErrMsg(e);
    }
    SetupPickLists();
    // SetupPickLists leaves content lists alone when there are conditions, so the new word needs
    // this to appear in the current cell.
    FillContentList(col, row);
}

// Ends in one of three ways: stored, with a result text; failed, closing with an empty one; or
// read again, staying open for the user to look at the table.
void frmDlgKobetu::pressOk()
{
    endCellEdit();
    // A breakdown that could not be stored gives no rate: the caller keeps
    // the one that matches the stored rows.
    if (!storeRows()) {
        if (readAgain_)
            return;  // read again from the file: stays open
        result_.clear();
    } else {
        // After the save: rows kept as another machine stored them were read again.
        result_ = model_->ResultText(bun_->text());
    }
    accept();
}

void frmDlgKobetu::pressCancel()
{
    reject();
}

void frmDlgKobetu::reject()
{
    // ｷｬﾝｾﾙ, Esc and the close box hand back nothing, but the rows typed so
    // far are the appraiser's working table and are kept.
    result_.clear();
    // A save that fails without a new reading does not hold the dialog open; it closes all the
    // same.
    if (!storeRows() && readAgain_)
        return;  // read again from the file: stays open
    QDialog::reject();
}

void frmDlgKobetu::endCellEdit()
{
    // The close box and a shortcut take no focus from the cell being typed,
    // so its text would not reach the table otherwise.
    if (!closed_ && grid_->editMode())
        grid_->setEditMode(false);
}

// Common to OK and cancel. Once the dialog is closed it reports success without storing, as done
// has released the databases. A grid that is still being filled is not read, so the model keeps
// its rows.
bool frmDlgKobetu::storeRows()
{
    if (closed_)
        return true;
    endCellEdit();
    if (loaded_) {
        loaded_ = false;
        ReadGrid();
        loaded_ = true;
    }
    return Save_Data();
}

// accept and reject both end here. closed_ is set before the release, so that a second call does
// not release twice; Open clears it for the next run.
void frmDlgKobetu::done(int r)
{
    if (!closed_) {
        closed_ = true;
        pick_->Close();
        ReleaseDialog(ime_, focus_, pick_, hdb_.get(), mdb_.get());
    }
    QDialog::done(r);
}

// Either database may be null when it did not open, or before the first Open. The objects
// themselves stay until Open replaces them or the dialog is destroyed.
void frmDlgKobetu::closeDatabases()
{
    CloseReportDatabases(pick_, hdb_.get(), mdb_.get());
}
