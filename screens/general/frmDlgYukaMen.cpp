/*
 * Shows a floor table in a modal dialog and turns each edit into a new total and a new sentence.
 * ShowForm prepares the window through OpenYukaMen, runs it, and returns what TakenBun put aside
 * in okTotal_ and okBun_. Reading, saving and composing are overrides of QuickInputDialog hooks
 * that pass the table on to frmDlgYukaMenModel. Cell edits, row insertion and row deletion all end
 * in react. They share loaded_, which is false while code changes the grid, and they keep one
 * empty row at the end, which Rows leaves out.
 */
#include "screens/general/frmDlgYukaMen.h"

#include "common/ErrorBoxes.h"
#include "common/widgets/EditCommands.h"
#include "common/widgets/MainWindowCalls.h"
#include "platform/controls/ImNumber.h"
#include "platform/controls/ImText.h"
#include "platform/controls/SpreadGrid.h"
#include "platform/controls/SpreadTypes.h"
#include "platform/vb/Variant.h"
#include "platform/vb/VbError.h"
#include "screens/general/DialogGrid.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <limits>

namespace {

constexpr int kKindCol = 1;
constexpr int kSitaCol = 2;
constexpr int kUeCol = 3;
constexpr int kYakuCol = 4;
constexpr int kMenCol = 5;
constexpr int kKindBytes = 20;

}  // namespace

frmDlgYukaMen::frmDlgYukaMen(QWidget* parent)
    : QuickInputDialog(QStringLiteral("frmDlgYukaMen"), QStringLiteral("床面積"), parent)
{
    SetWithoutLists();
    SetWithoutEnterOrder();
    if (auto* prompt = findChild<QLabel*>(QStringLiteral("Label2_1")))
        prompt->setText(QStringLiteral("表を入力して下さい"));
    SentenceBox()->setToolTip(
        QStringLiteral("【床面積現況】　増改築の有無も記載する。　「第３項目的物件記載のとおり」と記載も可"));

    QWidget* area = FieldArea();
    grid_ = new SpreadGrid(area);
    grid_->setObjectName(QStringLiteral("vaSpread1_1"));
    spread_.StartObject(grid_);
    spread_.setMaxCols(kMenCol);
    spread_.setMaxRows(1);
    setHeadings();
    spread_.setColWidth(0, 400);
    spread_.setColWidth(kKindCol, 1300);
    spread_.setColWidth(kSitaCol, 800);
    spread_.setColWidth(kUeCol, 800);
    spread_.setColWidth(kYakuCol, 500);
    spread_.setColWidth(kMenCol, 1900);
    // Kinds typed beyond the list ("一括", "立駐") are kept as they are.
    grid_->setCol(kKindCol);
    // Row -1 addresses the whole column, so rows appended later need no cell set-up of their own.
    // The same holds for the columns below.
    grid_->setRow(-1);
    grid_->setCellType(spread::TypeComboBox);
    grid_->setTypeComboBoxList(frmDlgYukaMenModel::FloorKinds().join(QLatin1Char('\t')));
    grid_->setTypeComboBoxEditable(true);
    grid_->setTypeMaxEditLen(kKindBytes);
    for (int c : {kSitaCol, kUeCol}) {
        grid_->setCol(c);
        grid_->setRow(-1);
        grid_->setCellType(spread::TypeInteger);
        // The limits match the std::int16_t casts in Rows; a wider number would be cut there.
        grid_->setTypeIntegerMin(std::numeric_limits<std::int16_t>::min());
        grid_->setTypeIntegerMax(std::numeric_limits<std::int16_t>::max());
        grid_->setTypeHAlign(spread::HAlignRight);
    }
    spread_.SetupCellTypeCheck(kYakuCol, -1, true);
    spread_.SetupCellTypeFloat(kMenCol, -1, spread::HAlignRight, QStringLiteral("999999999.99"), QStringLiteral("0"),
                               2, false, true);
    grid_->setMinimumSize(420, 170);

    const RowTools tools = AddRowTools(QStringLiteral("床面積："));
    insert_ = tools.insert;
    delete_ = tools.remove;
    total_ = tools.total;
    connect(insert_, &QPushButton::clicked, this, &frmDlgYukaMen::InsertRow);
    connect(delete_, &QPushButton::clicked, this, &frmDlgYukaMen::DeleteRow);

    auto* layout = new QVBoxLayout(area);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(grid_, 1);
    layout->addLayout(tools.line);

    connect(grid_, &SpreadGrid::change, this, &frmDlgYukaMen::CellChanged);
    // Cell button clicks take the same path as typed changes, so the total and the sentence follow
    // them too.
    connect(grid_, &SpreadGrid::buttonClicked, this, [this](int col, int row, int) { CellChanged(col, row); });
    gridIme_.SetContext(this);
    ConnectDialogGrid(this, grid_, spread_, gridIme_);
    resize(560, 560);
}

void frmDlgYukaMen::setHeadings()
{
    const QStringList heads{QStringLiteral("区分"), QStringLiteral("階"), QStringLiteral("上階"),
                            QStringLiteral("約"), QStringLiteral("床面積      (㎡)")};
    // Row 0 is the heading row; heading c - 1 of the list belongs to column c, 1 to 5.
    for (int c = 1; c <= heads.size(); ++c)
        spread_.setCellText(c, 0, vb::Variant(heads[c - 1]));
}

double frmDlgYukaMen::ShowForm(const QString& folder, int report, int node, int menKbn, const QString& bun,
                               double men)
{
    // Cleared before anything can fail, so that an error or Cancel hands back no sentence from an
    // earlier call.
    handed_.clear();
    try {
        OpenYukaMen(folder, report, node, std::int16_t(menKbn), bun, men);
        exec();
    } catch (const vb::VbError& e) {
        ShowErrMsg(e);
        return 0;
    }
    // An accepted table can total 0 as well, for instance with a single "駐車" row, so a return
    // value of 0 does not by itself tell Cancel from OK.
    if (result() != QDialog::Accepted)
        return 0;
    handed_ = okBun_;
    return okTotal_;
}

void frmDlgYukaMen::OpenYukaMen(const QString& folder, std::int32_t report, std::int32_t node, std::int16_t menKbn,
                                const QString& bun, double men)
{
    // LoadAnswers selects its rows by kind_, so the kind has to be in place before Open.
    kind_ = menKbn;
    okTotal_ = 0;
    okBun_.clear();
    handed_.clear();
    loaded_ = false;
    Open(folder, report, node, bun);
    // The caller's area stands until the table changes.
    if (men != 0)
        total_->setValue(men);
    else
        calcTotal();
    TakeShownAsRead();
    loaded_ = true;
}

// Reads rows 1 to MaxRows - 1. Empty rows in between are kept, because a row's position becomes
// its F_ROW and its line in the sentence.
std::vector<frmDlgYukaMenModel::Row> frmDlgYukaMen::Rows() const
{
    std::vector<frmDlgYukaMenModel::Row> rows;
    for (int r = 1; r < spread_.MaxRows(); ++r) {
        frmDlgYukaMenModel::Row row;
        row.kind = spread_.CellText(kKindCol, r);
        row.sita = std::int16_t(spread_.CellValue(kSitaCol, r));
        row.ue = std::int16_t(spread_.CellValue(kUeCol, r));
        row.yaku = spread_.CellValue(kYakuCol, r) != 0;
        row.men = spread_.CellValue(kMenCol, r);
        rows.push_back(row);
    }
    return rows;
}

QString frmDlgYukaMen::ComposeBun()
{
    return frmDlgYukaMenModel::ComposeBun(Rows());
}

// Notes the total together with the accepted sentence and returns the sentence unchanged. The
// value comes from the field, not from a new calculation, so an area given by the caller survives
// when the table was not touched.
QString frmDlgYukaMen::TakenBun(const QString& bun)
{
    okTotal_ = total_->value();
    okBun_ = bun;
    return bun;
}

// loaded_ goes false first, so that the grid changes made here and while rows are filled in do not
// run CellChanged.
void frmDlgYukaMen::AfterReset()
{
    loaded_ = false;
    spread_.setMaxRows(1);
    setHeadings();
}

void frmDlgYukaMen::LoadAnswers(dao::Database& db, std::int32_t report, std::int32_t node)
{
    const std::vector<frmDlgYukaMenModel::Row> rows = frmDlgYukaMenModel::Load(db, report, node, kind_);
    UpdateProgressBar();
    // One row more than was loaded gives the empty last row: 3 stored rows make 4 grid rows, and
    // an empty table makes 1.
    spread_.setMaxRows(std::int32_t(rows.size()) + 1);
    for (int r = 1; r <= int(rows.size()); ++r) {
        const frmDlgYukaMenModel::Row& row = rows[std::size_t(r - 1)];
        spread_.setCellText(kKindCol, r, vb::Variant(row.kind));
        // A 0 is left as a blank cell instead of a written 0. Rows reads numbers, and the model
        // treats 0 as not entered.
        if (row.sita != 0)
            spread_.setCellValue(kSitaCol, r, vb::Variant(row.sita));
        if (row.ue != 0)
            spread_.setCellValue(kUeCol, r, vb::Variant(row.ue));
        spread_.setCellValue(kYakuCol, r, vb::Variant(std::int32_t(row.yaku ? 1 : 0)));
        if (row.men != 0)
            spread_.setCellValue(kMenCol, r, vb::Variant(row.men));
    }
}

void frmDlgYukaMen::SaveAnswers(dao::Database& db, std::int32_t report, std::int32_t node)
{
    frmDlgYukaMenModel::Save(db, report, node, kind_, Rows());
    UpdateProgressBar();
}

void frmDlgYukaMen::calcTotal()
{
    total_->setValue(frmDlgYukaMenModel::Total(Rows()));
}

void frmDlgYukaMen::react()
{
    calcTotal();
    MakeBun();
}

void frmDlgYukaMen::CellChanged(int, int row)
{
    if (!loaded_)
        return;
    // react and the added row may raise change signals themselves; the flag keeps them from
    // entering this method again.
    loaded_ = false;
    // An empty row always follows the last.
    if (row == spread_.MaxRows())
        spread_.setMaxRows(row + 1);
    // Runs after the row is added. With MaxRows 3 and an edit in row 3, MaxRows becomes 4 and Rows
    // then reads rows 1 to 3; without the added row the edited one would be left out.
    react();
    loaded_ = true;
}

void frmDlgYukaMen::InsertRow()
{
    const int r = grid_->activeRow();
    // Refuses the empty last row, above which nothing has to be opened up, and an active row below
    // 1, which is no data row.
    if (r < 1 || r >= spread_.MaxRows())
        return;
    loaded_ = false;
    spread_.InsertRow(r, 1);
    react();
    loaded_ = true;
}

void frmDlgYukaMen::DeleteRow()
{
    // Unlike InsertRow this accepts the last row too; the check after the deletion restores the
    // empty end row when it is gone.
    const int r = grid_->activeRow();
    if (r < 1 || r > spread_.MaxRows())
        return;
    loaded_ = false;
    spread_.DeleteRow(r, 1);
    // The empty row stays last.
    if (spread_.MaxRows() == 0 || spread_.IsDataRow(spread_.MaxRows()))
        spread_.setMaxRows(spread_.MaxRows() + 1);
    react();
    loaded_ = true;
}
