/*
 * Shows the areas of one or several lands in a grid and keeps the calculation areas, their total
 * and two sentences in step with what is typed. The quick-input frame drives it through the
 * overrides: LoadAnswers fills the grid, ComposeBun supplies the current-area sentence, and
 * SaveAnswers hands everything to the model. The grid itself holds the data, and Rows() reads it
 * afresh for each calculation, sentence and save. loaded_ guards the reactions: while it is false,
 * changes to cells and check boxes are ignored, so code that writes cells must run with it false.
 */
#include "screens/general/frmDlgTiseki.h"

#include "common/ErrorBoxes.h"
#include "common/ScopedFlag.h"
#include "common/widgets/MainWindowCalls.h"
#include "common/widgets/EditCommands.h"
#include "platform/controls/ImNumber.h"
#include "platform/controls/ImText.h"
#include "platform/controls/SpreadGrid.h"
#include "platform/controls/SpreadTypes.h"
#include "platform/vb/Variant.h"
#include "platform/vb/VbError.h"
#include "screens/general/DialogGrid.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Grid columns, counted from 1. The headings in setHeadings follow the same order, so a column
// that moves here must move there too.
constexpr int kNodeCol = 1;
constexpr int kNoCol = 2;
constexpr int kTisekiCol = 3;
constexpr int kChkCol = 4;
constexpr int kGenCol = 5;
constexpr int kChkGenCol = 6;
constexpr int kCalcCol = 7;
// The last column, which also gives the grid its column count.
constexpr int kChkCalcCol = 8;

const QString kTisekiHint =
    QStringLiteral("【地積文章】　増改築の有無も記載する。　「第３項目的物件記載のとおり」と記載も可");

}  // namespace

frmDlgTiseki::frmDlgTiseki(QWidget* parent)
    : QuickInputDialog(QStringLiteral("frmDlgTiseki"), QStringLiteral("地積"), parent)
{
    SetWithoutLists();
    SetWithoutEnterOrder();
    // The frame's own labels are found by object name and reworded for this dialog; a label that
    // is not found is simply left out.
    if (auto* prompt = findChild<QLabel*>(QStringLiteral("Label2_1")))
        prompt->setText(QStringLiteral("表を入力して下さい"));
    if (auto* bunLabel = findChild<QLabel*>(QStringLiteral("Label2_2")))
        bunLabel->setText(QStringLiteral("現況："));
    SentenceBox()->setToolTip(kTisekiHint);

    QWidget* area = FieldArea();
    grid_ = new SpreadGrid(area);
    grid_->setObjectName(QStringLiteral("vaSpread1_1"));
    spread_.StartObject(grid_);
    spread_.setMaxCols(kChkCalcCol);
    // No rows yet: LoadAnswers sets the count once it knows how many lands there are.
    spread_.setMaxRows(0);
    setHeadings();
    spread_.setColWidth(0, 300);
    spread_.setColWidth(kNoCol, 1100);
    // Row -1 stands for the whole column, so the cell types can be set while the grid has no rows
    // and hold for those added later. Areas run from 0 to 999999999.99 with two decimals.
    for (int c : {kTisekiCol, kGenCol, kCalcCol}) {
        spread_.setColWidth(c, 1700);
        spread_.SetupCellTypeFloat(c, -1, spread::HAlignRight, QStringLiteral("999999999.99"), QStringLiteral("0"), 2,
                                   false, true);
    }
    for (int c : {kChkCol, kChkGenCol, kChkCalcCol}) {
        spread_.setColWidth(c, 1150);
        spread_.SetupCellTypeCheck(c, -1, true);
    }
    // The node code is the row's key, the number its own title: neither is typed.
    grid_->setColHidden(kNodeCol, true);
    spread_.setCellLock(kNoCol, -1, true);
    grid_->setMinimumSize(640, 190);

    const RowTools tools = AddRowTools(QStringLiteral("計算用地積合計："));
    insert_ = tools.insert;
    delete_ = tools.remove;
    total_ = tools.total;
    connect(insert_, &QPushButton::clicked, this, &frmDlgTiseki::InsertRow);
    connect(delete_, &QPushButton::clicked, this, &frmDlgTiseki::DeleteRow);

    // This box holds the registered sentence; the current-area one is in the frame's SentenceBox.
    bunReg_ = new ctl::ImText(area);
    bunReg_->setObjectName(QStringLiteral("ImTBun_0"));
    bunReg_->setMultiLine(true);
    bunReg_->setFixedHeight(96);
    bunReg_->setToolTip(kTisekiHint);

    auto* layout = new QVBoxLayout(area);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(grid_, 1);
    layout->addLayout(tools.line);
    layout->addWidget(new QLabel(QStringLiteral("登記簿："), area));
    layout->addWidget(bunReg_);

    connect(grid_, &SpreadGrid::change, this, &frmDlgTiseki::CellChanged);
    // The signal's third argument is not needed, as the check state is read from the cell by
    // Rows().
    connect(grid_, &SpreadGrid::buttonClicked, this, [this](int col, int row, int) { CheckClicked(col, row); });
    gridIme_.SetContext(this);
    ConnectDialogGrid(this, grid_, spread_, gridIme_);
    resize(720, 620);
}

void frmDlgTiseki::setHeadings()
{
    const QStringList heads{QStringLiteral("物件コード"),     QStringLiteral("物件番号"),
                            QStringLiteral("地積（㎡）"),     QStringLiteral(".00表示"),
                            QStringLiteral("現況地積（㎡）"), QStringLiteral("現況.00表示"),
                            QStringLiteral("計算用地積（㎡）"), QStringLiteral("計算.00表示")};
    // Row 0 is the heading row; the list counts from 0 and the columns from 1, hence c - 1.
    for (int c = 1; c <= heads.size(); ++c)
        spread_.setCellText(c, 0, vb::Variant(heads[c - 1]));
}

// A VbError raised while opening is shown and gives an empty string, so the caller gets the same
// result as after Cancel.
QString frmDlgTiseki::ShowForm(const QString& folder, int report, int node, const QString& bun,
                               const QString& bunGen)
{
    try {
        OpenTiseki(folder, report, node, bun, bunGen);
        exec();
    } catch (const vb::VbError& e) {
        ShowErrMsg(e);
        return QString();
    }
    return Result();
}

void frmDlgTiseki::OpenTiseki(const QString& folder, std::int32_t report, std::int32_t node, const QString& bun,
                              const QString& bunGen)
{
    // Off while the grid is being filled, so that loading does not recalculate the stored
    // calculation areas and total.
    loaded_ = false;
    // The frame shows the current-area sentence (or composes it); the
    // registered one follows the same rule.
    Open(folder, report, node, bunGen);
    // This must follow Open, because composing reads the rows that are in the grid by then. A
    // sentence passed by the caller takes precedence over a composed one.
    if (bun.isEmpty())
        composeRegistered();
    else
        bunReg_->setText(bun);
    // Taken only after both sentences are in place, so that the text filled in here counts as read
    // and not as typed.
    TakeShownAsRead();
    loaded_ = true;
}

// Element r - 1 is grid row r, empty rows included; calcArea relies on this when it picks a row by
// its number. The hidden node code comes along, so each area stays tied to its land when rows are
// inserted or deleted.
std::vector<frmDlgTisekiModel::Row> frmDlgTiseki::Rows() const
{
    std::vector<frmDlgTisekiModel::Row> rows;
    for (int r = 1; r <= spread_.MaxRows(); ++r) {
        frmDlgTisekiModel::Row row;
        row.node = std::int32_t(spread_.CellValue(kNodeCol, r));
        row.number = spread_.CellText(kNoCol, r);
        row.tiseki = spread_.CellValue(kTisekiCol, r);
        row.chkZero = spread_.CellValue(kChkCol, r) != 0;
        row.tisekiGen = spread_.CellValue(kGenCol, r);
        row.chkZeroGen = spread_.CellValue(kChkGenCol, r) != 0;
        row.tisekiCalc = spread_.CellValue(kCalcCol, r);
        row.chkZeroCalc = spread_.CellValue(kChkCalcCol, r) != 0;
        rows.push_back(row);
    }
    return rows;
}

// The counterpart of Rows(): both must cover the same columns, or a value would be lost between
// loading and saving. Check boxes are written as 1 or 0.
void frmDlgTiseki::putRow(int r, const frmDlgTisekiModel::Row& row)
{
    spread_.setCellText(kNodeCol, r, vb::Variant(QString::number(row.node)));
    spread_.setCellText(kNoCol, r, vb::Variant(row.number));
    spread_.setCellValue(kTisekiCol, r, vb::Variant(row.tiseki));
    spread_.setCellValue(kChkCol, r, vb::Variant(std::int32_t(row.chkZero ? 1 : 0)));
    spread_.setCellValue(kGenCol, r, vb::Variant(row.tisekiGen));
    spread_.setCellValue(kChkGenCol, r, vb::Variant(std::int32_t(row.chkZeroGen ? 1 : 0)));
    spread_.setCellValue(kCalcCol, r, vb::Variant(row.tisekiCalc));
    spread_.setCellValue(kChkCalcCol, r, vb::Variant(std::int32_t(row.chkZeroCalc ? 1 : 0)));
}

QString frmDlgTiseki::ComposeBun()
{
    return frmDlgTisekiModel::ComposeBun(Rows(), frmDlgTisekiModel::kCurrent);
}

// Replaces the whole text of the box, including anything typed there by hand.
void frmDlgTiseki::composeRegistered()
{
    bunReg_->setText(frmDlgTisekiModel::ComposeBun(Rows(), frmDlgTisekiModel::kRegistered));
}

void frmDlgTiseki::AfterReset()
{
    // Set before the rows go, so that emptying the grid is not taken for input.
    loaded_ = false;
    spread_.setMaxRows(0);
    setHeadings();
}

void frmDlgTiseki::LoadAnswers(dao::Database& db, std::int32_t report, std::int32_t node)
{
    const frmDlgTisekiModel::Table t = frmDlgTisekiModel::Load(db, report, node);
    UpdateProgressBar();
    // The stored total is shown as it is, not summed from the rows; the first recalculation
    // replaces it.
    total_->setValue(t.total);
    spread_.setMaxRows(std::int32_t(t.rows.size()));
    for (int r = 1; r <= int(t.rows.size()); ++r)
        putRow(r, t.rows[std::size_t(r - 1)]);
}

void frmDlgTiseki::SaveAnswers(dao::Database& db, std::int32_t report, std::int32_t node)
{
    // The total goes in as the field shows it, and the two sentences in the order registered,
    // current.
    frmDlgTisekiModel::Save(db, report, node, Rows(), total_->value(), bunReg_->text(), SentenceBox()->text());
    UpdateProgressBar();
}

// With 0, or a row outside the grid, only the total is renewed. For areas 100 and 50, a current
// area of 98.5 typed in the first row makes its calculation area 98.5 and the total 148.5.
void frmDlgTiseki::calcArea(int r)
{
    if (r >= 1 && r <= spread_.MaxRows())
        spread_.setCellValue(kCalcCol, r, vb::Variant(frmDlgTisekiModel::CalcArea(Rows()[std::size_t(r - 1)])));
    total_->setValue(frmDlgTisekiModel::Total(Rows()));
}

void frmDlgTiseki::CellChanged(int col, int row)
{
    if (!loaded_)
        return;
    const ScopedFlag quiet(loaded_, false);  // what it writes does not react again
    // A registered area changes the registered sentence and a current area the current one; both
    // can change the calculation area.
    if (col == kTisekiCol) {
        calcArea(row);
        composeRegistered();
    } else if (col == kGenCol) {
        calcArea(row);
        MakeBun();
    } else if (col == kCalcCol) {
        // Passing 0 keeps the calculation area just typed; passing the row would overwrite it with
        // the current or registered area.
        calcArea(0);
    }
}

void frmDlgTiseki::CheckClicked(int col, int row)
{
    if (!loaded_)
        return;
    const ScopedFlag quiet(loaded_, false);
    // These boxes decide how an area is printed, so the matching sentence is composed again. The
    // box of the calculation area has no branch, as that area appears in neither sentence.
    if (col == kChkCol) {
        calcArea(row);
        composeRegistered();
    } else if (col == kChkGenCol) {
        calcArea(row);
        MakeBun();
    }
}

void frmDlgTiseki::InsertRow()
{
    const int r = grid_->activeRow();
    // The last row is refused too, so nothing can be inserted directly above it.
    if (r < 1 || r >= spread_.MaxRows())
        return;
    const ScopedFlag quiet(loaded_, false);
    spread_.InsertRow(r, 1);
    calcArea(0);
    composeRegistered();
    MakeBun();
}

void frmDlgTiseki::DeleteRow()
{
    const int r = grid_->activeRow();
    if (r < 1 || r > spread_.MaxRows())
        return;
    const ScopedFlag quiet(loaded_, false);
    spread_.DeleteRow(r, 1);
    // The row's values are gone, so the total and both sentences are built from the remaining
    // rows. The deleted land's record is not touched on saving, which updates only lands still in
    // the grid.
    calcArea(0);
    composeRegistered();
    MakeBun();
}
