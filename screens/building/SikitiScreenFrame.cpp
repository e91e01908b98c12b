/*
 * Runs the site-use-right page and its grid on top of the building frame. The handlers share one
 * path: the boxes are read into the model, the rows change, the model recalculates and showModel
 * redraws the window from it. SetSikiti has to run before the page is built, because the page
 * takes a field's format from the model. The grids must exist before StartGrids attaches the
 * spreads and binders to them. Lands are chosen in a dialog opened by name, which answers with a
 * string of codes.
 */
#include "screens/building/SikitiScreenFrame.h"

#include "common/ErrorBoxes.h"
#include "common/widgets/FormCalls.h"
#include "common/widgets/FormLifetime.h"
#include "common/widgets/FormRegistry.h"
#include "common/widgets/MainWindowCalls.h"
#include "document/TreeQueries.h"
#include "platform/controls/ControlProps.h"
#include "platform/controls/ImNumber.h"
#include "platform/controls/Label.h"
#include "platform/controls/SSCommand.h"
#include "platform/controls/SSScroll.h"
#include "platform/dao/Database.h"
#include "platform/notice/MessageBox.h"
#include "platform/vb/VbError.h"
#include "screens/building/SikitiScreenModel.h"
#include "screens/general/PageLine.h"

#include <QGridLayout>
#include <QVariant>

// The binder gets a reference to spreads_[2]. Members are built in declaration order, so spreads_
// has to stay declared before the binders.
SikitiScreenFrame::SikitiScreenFrame(const QString& formName, const QString& menuCaption, const QString& address,
                                     int step, SikitiRows::Layout layout, QWidget* parent)
    : TateScreenFrame(formName, menuCaption, address, step, parent), sikiti_(spreads_[2], layout)
{
}

// The model is kept here under its own type as well, as the base only knows it as a
// TateScreenModel.
void SikitiScreenFrame::SetSikiti(SikitiScreenModel& model)
{
    model_ = &model;
    SetTate(model, kentiku_);
}

// The index is both the control array index and the slot in grids_; StartGrids uses 1 to 3, and an
// index above 3 throws from at().
SpreadGrid* SikitiScreenFrame::newGrid(int index, int minWidth, int minHeight)
{
    auto* grid = new SpreadGrid(BuildParent());
    grid->setObjectName(QStringLiteral("vaSpread1"));
    ctl::setArrayIndex(grid, index);
    grid->setMinimumSize(minWidth, minHeight);
    grids_.at(static_cast<std::size_t>(index)) = grid;
    return grid;
}

void SikitiScreenFrame::buildSikitiPage(const SikitiPage& page)
{
    QGridLayout* g = AddPage(page.caption, page.jumpCaption);
    int r = 0;
    g->addWidget(PageLabel(page.note), r++, 0, 1, 3);
    g->addWidget(PageLabel(QStringLiteral("※土地＋建物の評価の場合は［土地参照］で関連する土地を指定します。")), r++, 0,
                 1, 3);
    cmdToti_ = new ctl::SSCommand(page.totiCaption, Container()->canvas());
    cmdToti_->setObjectName(QStringLiteral("cmdToti"));
    // A click on the button does not take the focus away from the control being edited.
    cmdToti_->setFocusPolicy(Qt::NoFocus);
    connect(cmdToti_, &QPushButton::clicked, this, &SikitiScreenFrame::cmdToti_Click);
    auto* insert = button(cmdRow, 2, QStringLiteral("行挿入"), QStringLiteral("現在の行の前に行を挿入します。"));
    auto* remove = button(cmdRow, 3, QStringLiteral("行削除"), QStringLiteral("現在の行を削除します。"));
    connect(insert, &QPushButton::clicked, this, [this] { cmdRow_Click(2); });
    connect(remove, &QPushButton::clicked, this, [this] { cmdRow_Click(3); });
    g->addWidget(PackedRow({cmdToti_, insert, remove}), r++, 0, 1, 3);
    SpreadGrid* grid = newGrid(2, 1000, 130);
    JoinEnterOrder(grid);
    g->addWidget(grid, r++, 0, 1, 3);
    lblSikiti_ = new ctl::Label(QString());
    lblSikiti_->setObjectName(QStringLiteral("lblSikiti"));
    // VB colours hold red in the lowest byte, so 0x0000FF is red.
    ctl::setForeColor(lblSikiti_, ctl::fromVbColor(0x0000FF));
    lblSikiti_->hide();
    g->addWidget(lblSikiti_, r++, 0, 1, 3);
    // The total box takes its format and limits from engine field 10, so model_ must already be
    // set.
    const BuildingField& f = model_->engine.fields()[10];
    ctl::ImNumber* total = AddNumber(10, QString(), QStringLiteral("【敷地利用権価格（計）】"), f.format, f.minValue,
                                     f.maxValue);
    total->setFixedWidth(page.totalWidth);
    g->addWidget(PageLabel(QStringLiteral("敷地利用権価格（計）")), r, 0);
    if (page.totalUnit.isEmpty())
        g->addWidget(total, r, 1);
    else
        g->addWidget(PackedRow({total, PageLabel(page.totalUnit)}), r, 1);
}

// --- grids ---------------------------------------------------------------------------------

void SikitiScreenFrame::StartGrids()
{
    // The binders work through the spreads, so each spread needs its grid before Setup runs below.
    for (int i = 1; i <= 3; ++i)
        spreads_[static_cast<std::size_t>(i)].StartObject(grids_[static_cast<std::size_t>(i)]);
    fuzoku_.Setup();
    sikiti_.Setup();
    // Unique connections keep a repeated StartGrids from running a handler twice for one event.
    connect(grids_[2], &SpreadGrid::change, this, &SikitiScreenFrame::SikitiCellChanged, Qt::UniqueConnection);
    connect(grids_[2], &SpreadGrid::buttonClicked, this, &SikitiScreenFrame::SikitiButtonClicked,
            Qt::UniqueConnection);
    for (int i = 1; i <= 3; ++i)
        BindGrid(grids_[static_cast<std::size_t>(i)], spreads_[static_cast<std::size_t>(i)]);
}

void SikitiScreenFrame::EndGrids()
{
    for (ClaSpread& s : spreads_)
        s.EndObject();
}

void SikitiScreenFrame::ShowExtras()
{
    lblSikiti_->setText(model_->sikitiLabel);
    lblSikiti_->setVisible(!model_->sikitiLabel.isEmpty());
    fuzoku_.Show(model_->engine);
    sikiti_.Show(model_->sikiti, model_->option);
}

// --- the site-use-right grid -------------------------------------------------------------------

void SikitiScreenFrame::SikitiCellChanged(int col, int row)
{
    if (busy())
        return;
    // The redraw at the end writes the model over the boxes, so what was typed into them has to be
    // in the model first.
    readControls();
    SikitiRows& rows = model_->sikiti;
    sikiti_.Read(rows, col, row);
    // The empty row is added before the redraw, so Show already sizes the grid with it.
    if (rows.unit() && row == rows.rowCount())
        rows.rows.emplace_back();
    model_->CalcSikitiRow(row);
    showModel(false);
}

std::int32_t SikitiScreenFrame::landGroup(dao::Database& db)
{
    return GetGroupNo(db, Report(), Node());
}

// An empty answer covers a closed database and an unregistered dialog as well as a dialog that
// returned nothing, so callers can treat them all as no choice.
QString SikitiScreenFrame::pickLands(bool multiple)
{
    dao::Database* db = ReportDb();
    const QString name = QStringLiteral("frmDlgListBkn");
    if (!db || !db->isOpen())
        return QString();
    if (!IsFormClassRegistered(name)) {
        PutStatusBar(QStringLiteral("物件の選択画面は使用できません。"));
        return QString();
    }
    QWidget* dialog = NewFormByName(name);
    QVariant result;
    // The current codes are passed only for a multiple choice; the answer comes back through
    // `result`, which outlives the dialog released below.
    CallFormMethod(dialog, "ShowForm",
                   {Folder(), int(Report()), 2, int(landGroup(*db)), multiple,
                    multiple ? model_->sikiti.GetSanshoCodes() : QString()},
                   &result);
    ReleaseForm(dialog);
    return result.toString();
}

// Handles the two button columns and the 手入力 check, which arrives as a button click too. Leaving
// early skips the recalculation and the redraw; after a database error the message is shown and
// the grid is still redrawn from the model.
void SikitiScreenFrame::SikitiButtonClicked(int col, int row)
{
    if (showing_)
        return;
    dao::Database* db = ReportDb();
    if (!db || !db->isOpen())
        return;
    readControls();
    SikitiRows& rows = model_->sikiti;
    const int manual = rows.unit() ? int(SikitiRow::UnitManual) : int(SikitiRow::Manual);
    try {
        if (col == 1) {
            if (!rows.pickIntoRow(*db, Report(), row, pickLands(!rows.unit())))
                return;
            model_->CalcTateKakaku();
        } else if (col == 2) {
            if (ui::msgBox(QStringLiteral("現在の行を削除します。よろしいですか？"), ui::MsgIcon::Question,
                           ui::MsgButtons::OkCancel) != ui::MsgResult::Ok)
                return;
            rows.removeRow(row);
            model_->CalcTateKakaku();
        } else if (col == manual) {
            // Read puts the new check state into the row first, and the branches below take it
            // from there.
            sikiti_.Read(rows, col, row);
            // A unit's copies of the land stay as loaded: only its price follows.
            if (rows.unit())
                model_->CalcSikitiRow(row);
            else {
                rows.setManual(*db, Report(), row, rows.row(row).manual);
                model_->CalcTateKakaku();
            }
        } else {
            return;
        }
    } catch (const vb::VbError& e) {
        ShowErrMsg(e);
    }
    showModel(false);
}

// --- buttons ---------------------------------------------------------------------------------

void SikitiScreenFrame::cmdToti_Click()
{
    // Picks several lands at once for the whole grid, in either layout. The boxes are read only
    // after a choice was made, so a cancelled dialog changes nothing.
    dao::Database* db = ReportDb();
    const QString codes = pickLands(true);
    if (!db || codes.isEmpty())
        return;
    readControls();
    try {
        if (!model_->sikiti.pickLands(*db, Report(), codes))
            return;
    } catch (const vb::VbError& e) {
        ShowErrMsg(e);
    }
    // Also reached after an error, so that the page agrees with whatever rows the model then
    // holds.
    model_->CalcTateKakaku();
    showModel(false);
}

// Works on the grid's active row. An insertion the model refuses ends here without a
// recalculation, and an index other than 2 or 3 does nothing.
void SikitiScreenFrame::cmdRow_Click(int index)
{
    readControls();
    const int active = grids_[2]->activeRow();
    if (index == 2) {
        if (!model_->sikiti.insertRow(active))
            return;
    } else if (index == 3) {
        model_->sikiti.removeRow(active);
    } else {
        return;
    }
    model_->CalcTateKakaku();
    showModel(false);
}
