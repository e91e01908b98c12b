/*
 * Builds a tabbed screen with four calculation grids and a value page that holds their sum and an
 * explanatory text. The figures live in sheets_ and the grids only display them: an edited cell is
 * copied from the grid into sheets_, its row is calculated there, and the computed cells and the
 * total are written back. Inserting or deleting a row changes sheets_ first and then redraws that
 * grid. BeforeClear reads the options that decide rounding and column formats, so the calculations
 * depend on its having run. Arithmetic, text composition and table access are left to frmH34Model.
 */
#include "screens/land/frmH34.h"

#include "common/ScopedFlag.h"
#include "common/widgets/MainWindowCalls.h"
#include "document/MstLookup.h"
#include "document/OptionRows.h"
#include "platform/controls/ControlProps.h"
#include "platform/controls/ImNumber.h"
#include "platform/controls/ImText.h"
#include "platform/controls/Label.h"
#include "platform/controls/SSCommand.h"
#include "platform/controls/SpreadGrid.h"
#include "platform/controls/SpreadRowDefaults.h"
#include "platform/controls/SpreadTypes.h"
#include "platform/dao/Database.h"
#include "platform/vb/Variant.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QPushButton>

namespace {

namespace M = frmH34Model;

// VB colours keep red in the low byte, so 255 is pure red and has to go through fromVbColor before
// Qt can use it.
constexpr quint32 kRyuRed = 255;     // computed values
constexpr std::int32_t kRyuTextLimit = 60;

// Column widths in twips by sheet, columns 1 to the last.
const std::vector<int>& ryuWidths(int sheet)
{
    static const std::vector<int> k1{0, 1500, 800, 900, 650, 650, 650, 650, 800, 700, 1300, 150, 1300, 1650, 1500};
    static const std::vector<int> k2{0,   1500, 800, 900, 650, 1000, 1000, 1200,
                                     1100, 1200, 650, 1000, 700, 150,  1300, 1650, 1500};
    static const std::vector<int> k3{0, 1500, 1250, 1000, 1200, 1100, 1200, 1200, 900, 650, 150, 1300, 1650, 1500};
    static const std::vector<int> k4{0, 1500, 1250, 900, 650, 150, 1300, 1650, 1500};
    switch (sheet) {
    case 1:
        return k1;
    case 2:
        return k2;
    case 3:
        return k3;
    default:
        return k4;
    }
}

QString ryuNumberText(double v, int decimals)
{
    // Fixed notation keeps large limits readable as plain digits: 99999999999999 with 0 decimals
    // gives all fourteen nines, where the default format would give 1e+14.
    return QString::number(v, 'f', std::max(0, decimals));
}

}  // namespace

frmH34::frmH34(QWidget* parent)
    : ReportScreenFrame(QStringLiteral("frmH34"), QStringLiteral("立木"), QStringLiteral("ホーム > 評価書 > 立木"), 4,
                        parent),
      sheets_(M::NewSheets())
{
    switches().saveNeedsNode = true;
    switches().stepPrefix = QStringLiteral("$");

    for (int n = 1; n <= M::kSheets; ++n) {
        // Pages 1 to 4 carry the sheets in order, so n serves as page, sheet and control index
        // alike. Arrays are indexed with n - 1.
        QGridLayout* g = AddPage(M::SheetCaption(n), M::SheetJump(n));
        auto* buttons = new QHBoxLayout;
        buttons->setSpacing(4);
        auto* insert = new QPushButton(QStringLiteral("行挿入"));
        insert->setObjectName(QStringLiteral("cmdInsert"));
        insert->setToolTip(QStringLiteral("現在の行の上へ行を挿入します"));
        auto* remove = new QPushButton(QStringLiteral("行削除"));
        remove->setObjectName(QStringLiteral("cmdDelete"));
        remove->setToolTip(QStringLiteral("現在の行を行を削除します"));
        for (QPushButton* b : {insert, remove}) {
            ctl::setArrayIndex(b, n);
            b->setAutoDefault(false);
            // Without focus of their own the buttons leave the grid's current cell alone, and the
            // click handlers take the row to work on from it.
            b->setFocusPolicy(Qt::NoFocus);
            buttons->addWidget(b);
        }
        buttons->addStretch(1);
        connect(insert, &QPushButton::clicked, this, [this, n] { cmdInsert_Click(n); });
        connect(remove, &QPushButton::clicked, this, [this, n] { cmdDelete_Click(n); });
        g->addLayout(buttons, 0, 0);

        auto* grid = new SpreadGrid;
        grid->setObjectName(QStringLiteral("vaSpread1"));
        ctl::setArrayIndex(grid, n);
        grid->setMinimumHeight(150);
        BindGrid(grid, spreads_[static_cast<std::size_t>(n - 1)]);
        JoinEnterOrder(grid);
        grids_[static_cast<std::size_t>(n - 1)] = grid;
        g->addWidget(grid, 1, 0);
        g->addWidget(PageLabel(QStringLiteral("↑数値を変更した場合は下記文章も確認")), 2, 0);
        // The handler answers through the cancel reference, so this connection has to stay a
        // direct one within the same thread.
        connect(grid, &SpreadGrid::leaveCell, this, [this, n](int col, int row, int newCol, int newRow, bool& cancel) {
            skipSpacer(n, col, row, newCol, newRow, cancel);
        });
        connect(grid, &SpreadGrid::change, this, [this, n](int col, int row) { cellChanged(n, col, row); });
    }

    QGridLayout* v = AddPage(QStringLiteral("5 評価額"));
    int r = 0;
    // The indexes 3 and 4 are the ones showTotal, LoadRecords and SaveRecords use in ImNumber1.
    // The range reaches below zero because a computed price can be negative when costs exceed the
    // market price.
    ctl::ImNumber* sisan = AddNumber(3, QString(), QStringLiteral("立木合計"), QStringLiteral("#,##0"), -99999999999999.0,
                                     99999999999999.0);
    ctl::ImNumber* ikkatu = AddNumber(4, QString(), QStringLiteral("立木合計"), QStringLiteral("#,##0"),
                                      -99999999999999.0, 99999999999999.0);
    // No field has a pick list; the number fields show the edit menu as a text field does.
    switches().numberMenu = Switches::NumberMenu::Refreshed;
    for (ctl::ImNumber* n : {sisan, ikkatu}) {
        // The amount comes from the sheets, so typing is blocked; showTotal would overwrite a
        // typed value at the next recalculation.
        n->setReadOnly(true);
        n->setForeColor(ctl::fromVbColor(kRyuRed));
        n->setMinimumWidth(180);
        n->setMaximumWidth(220);
    }
    // Both fields always hold the same sum; the first stays out of sight.
    HideField(sisan);
    v->addWidget(sisan, r, 2);
    v->addWidget(PageLabel(QStringLiteral("立木合計：")), r, 0);
    v->addWidget(ikkatu, r++, 1);

    // Index 26 ties the text box to the two helper buttons below and to ImText1[26] in loading,
    // saving and composing.
    ctl::ImText* bun = AddText(26, QString(), QString(), QStringLiteral("立木評価文章"), true);
    bun->setMinimumSize(760, 240);
    // The explanation is laid out in fixed byte widths.
    QFont mono(QStringLiteral("MS Gothic"));
    // The style hint and fixed pitch make Qt look for another monospaced font where MS Gothic is
    // not installed; with a proportional font the label and value lines would no longer stand
    // under each other.
    mono.setStyleHint(QFont::TypeWriter);
    mono.setFixedPitch(true);
    bun->setFont(mono);
    auto* head = new QHBoxLayout;
    head->setSpacing(4);
    head->addWidget(PageLabel(QStringLiteral("立木評価文章：")));
    auto* make = new ctl::SSCommand(QStringLiteral("文章自動作成"));
    make->setObjectName(QStringLiteral("cmdBun"));
    make->setToolTip(QStringLiteral("入力した数値等から文章を作成し、代入します。"));
    make->setFocusPolicy(Qt::NoFocus);
    connect(make, &QPushButton::clicked, this, &frmH34::cmdBun_Click);
    head->addWidget(make);
    head->addWidget(AddDropButton(9, QStringLiteral("立木評価文章"), 26));
    head->addWidget(AddRepTextButton(3, 26));
    head->addWidget(PageLabel(QStringLiteral("※改行は[Ctrl]+{Enter]")));
    head->addStretch(1);
    v->addLayout(head, r++, 0, 1, 3);
    v->addWidget(bun, r++, 0, 1, 3);
    v->setColumnStretch(2, 1);
    resize(1100, 760);
}

// The grids are released here because virtual calls from a base destructor no longer reach this
// class, and spreads_ is already destroyed by then.
frmH34::~frmH34()
{
    EndGrids();
}

// Gives null for a sheet number outside 1 to 4, whereas Spread throws std::out_of_range for the
// same input.
SpreadGrid* frmH34::vaSpread1(int sheet) const
{
    return sheet >= 1 && sheet <= M::kSheets ? grids_[static_cast<std::size_t>(sheet - 1)] : nullptr;
}

ClaSpread& frmH34::Spread(int sheet)
{
    return spreads_.at(static_cast<std::size_t>(sheet - 1));
}

// --- grids ----------------------------------------------------------------------

void frmH34::StartGrids()
{
    for (int n = 1; n <= M::kSheets; ++n)
        setupGrid(n);
}

void frmH34::EndGrids()
{
    for (ClaSpread& s : spreads_)
        s.EndObject();
}

// Attaches the grid first, since the calls that follow work through sp, then sets sizes, headings
// and cell types that do not depend on options. applyFormats adds the option-dependent part and is
// run again whenever the options are read.
void frmH34::setupGrid(int sheet)
{
    ClaSpread& sp = Spread(sheet);
    SpreadGrid* grid = vaSpread1(sheet);
    sp.StartObject(grid);
    const std::vector<M::ColumnDef>& cols = M::Columns(sheet);
    const std::vector<int>& widths = ryuWidths(sheet);
    sp.setMaxCols(static_cast<std::int32_t>(cols.size()));
    sp.setMaxRows(1);
    sp.setColWidth(0, 450);
    sp.setRowHeight(0, 600);
    for (const M::ColumnDef& d : cols) {
        // Blanks in a heading mark line breaks: "市場単価 円/ｍ3" is shown as two lines, for which the
        // heading row is made 600 twips high.
        const QString heading = QString::fromUtf8(d.heading).replace(QLatin1Char(' '), QLatin1Char('\n'));
        // An empty heading would show the column's letter.
        sp.setCellText(d.col, 0, vb::Variant(heading.isEmpty() ? QStringLiteral(" ") : heading));
        sp.setColWidth(d.col, widths[static_cast<std::size_t>(d.col - 1)]);
        // Row -1 addresses the whole column, so rows added later get the same lock or cell type.
        if (d.format.unused) {
            sp.setCellLock(d.col, -1, true);
        } else if (d.col == 2) {
            grid->setCol(d.col);
            grid->setRow(-1);
            grid->setCellType(spread::TypeComboBox);
            // The species list is only a help; a name that is not on it can be typed.
            grid->setTypeComboBoxEditable(true);
        } else if (M::IsTextCol(sheet, d.col)) {
            sp.SetupCellTypeEdit(d.col, -1, 0, kRyuTextLimit, spread::CharSetAscii, spread::CaseDefault);
        }
    }
    grid->setColHidden(1, true);
    applyFormats(sheet);
    // Wide enough for every column without scrolling.
    int twips = 450;
    for (int w : widths)
        twips += w;
    // There are 15 twips to a pixel at 96 dpi. Sheet 4 adds up to 450 + 8900 = 9350 twips, which
    // gives 623 + 40 = 663 pixels.
    grid->setMinimumWidth(twips / 15 + 40);
}

void frmH34::skipSpacer(int sheet, int col, int row, int newCol, int newRow, bool& cancel)
{
    // The headingless columns only space the sheet out: a move that would land
    // on one goes on to the next column in the same direction, or stays.
    const std::vector<M::ColumnDef>& cols = M::Columns(sheet);
    const auto spacer = [&cols](int c) {
        for (const M::ColumnDef& d : cols)
            if (d.col == c)
                return d.format.unused;
        return false;
    };
    // Ordinary targets, and a column number that is not in the list, go through unchanged.
    if (!spacer(newCol))
        return;
    cancel = true;
    SpreadGrid* grid = vaSpread1(sheet);
    // Moving down a row, or right within the row, searches to the right; anything else searches to
    // the left. On sheet 4 a move from 5 to spacer 6 ends on 7, and one from 7 to 6 ends on 5. On
    // sheet 1 a move from 11 to 12 ends on 14 while column 13 is hidden.
    const int step = newRow > row || (newRow == row && newCol > col) ? 1 : -1;
    for (int c = newCol + step; c >= 1 && c <= grid->maxCols(); c += step) {
        if (!spacer(c) && !grid->isColHidden(c)) {
            grid->setActiveCell(c, newRow);
            EnterGridCell(grid, c, newRow);
            return;
        }
    }
}

// Carries the column formats held in sheets_ over to the grid: number limits, locks, colour and
// visibility. It has to follow M::SetRyubokuRateCols, which changes decimals, limits and the
// hidden flag. With no grid attached it does nothing, and setupGrid applies the formats later.
void frmH34::applyFormats(int sheet)
{
    ClaSpread& sp = Spread(sheet);
    SpreadGrid* grid = vaSpread1(sheet);
    if (!sp.grid())
        return;
    const RyubokuSheet& s = sheets_[static_cast<std::size_t>(sheet - 1)];
    for (int c = 1; c <= s.columnCount(); ++c) {
        const RyubokuSheet::Column& f = s.column(c);
        if (f.number) {
            sp.SetupCellTypeFloat(c, -1, 1, ryuNumberText(f.maxValue, f.decimals), ryuNumberText(f.minValue, f.decimals),
                                  static_cast<std::int16_t>(f.decimals), false, f.separator);
        }
        if (f.computed) {
            sp.setCellLock(c, -1, true);
            sp.setCellForeColor(c, -1, static_cast<std::int32_t>(kRyuRed));
        }
        // Column 1 is hidden here again because this call would otherwise make it visible, its
        // format not being marked hidden.
        grid->setColHidden(c, f.hidden || c == 1);
    }
    spread::setRowDefaults(grid, s.rowDefaults());
}

// Redraws all rows of a sheet from sheets_. Column 1 holds no data and is left out. Empty number
// cells are written as text, so they stay blank instead of showing 0, and so is content that does
// not parse as a number.
void frmH34::showSheet(int sheet)
{
    ClaSpread& sp = Spread(sheet);
    SpreadGrid* grid = vaSpread1(sheet);
    const RyubokuSheet& s = sheets_[static_cast<std::size_t>(sheet - 1)];
    sp.setMaxRows(s.rowCount());
    for (int r = 1; r <= s.rowCount(); ++r) {
        for (int c = 2; c <= s.columnCount(); ++c) {
            const QString d = s.data(c, r);
            if (s.column(c).number && !d.isEmpty()) {
                bool ok = false;
                const double v = d.toDouble(&ok);
                if (ok) {
                    grid->setNumberAt(c, r, v);
                    continue;
                }
            }
            grid->setTextAt(c, r, d);
        }
    }
}

// Writes back computed cells alone, so the cells the user types in are not touched while an edit
// is being handled.
void frmH34::showComputed(int sheet, int row)
{
    SpreadGrid* grid = vaSpread1(sheet);
    const RyubokuSheet& s = sheets_[static_cast<std::size_t>(sheet - 1)];
    for (int c = 1; c <= s.columnCount(); ++c) {
        if (!s.column(c).computed)
            continue;
        const QString d = s.data(c, row);
        if (d.isEmpty())
            grid->setTextAt(c, row, d);
        else
            grid->setNumberAt(c, row, s.value(c, row));
    }
}

void frmH34::showTotal()
{
    const double total = M::CalcRyubokuTotal(sheets_);
    ImNumber1[3]->setValue(total);
    ImNumber1[4]->setValue(total);
}

// Recalculates the rows up to the last filled one and refreshes their computed cells. After rows
// have moved, showSheet must run first, because typed cells and the rows further down are not
// redrawn here.
void frmH34::recalcSheet(int sheet)
{
    M::CalcRyubokuSheet(sheets_, sheet, option_);
    const int last = sheets_[static_cast<std::size_t>(sheet - 1)].filledRows();
    for (int r = 1; r <= last; ++r)
        showComputed(sheet, r);
    showTotal();
}

void frmH34::cellChanged(int sheet, int col, int row)
{
    // Writing results into the grid can raise the change signal again; busy_ turns such nested
    // calls away. Changes before loading is complete are ignored as well.
    if (!Loaded() || busy_)
        return;
    ScopedFlag busy(busy_);
    RyubokuSheet& s = sheets_[static_cast<std::size_t>(sheet - 1)];
    // The typed text must be in sheets_ before the calculation, which reads its inputs from there
    // and not from the grid.
    s.setData(col, row, Spread(sheet).CellText(col, row));
    // A free row stays at the end.
    if (s.ensureFreeRow())
        Spread(sheet).setMaxRows(s.rowCount());
    // One row is enough, as no formula reads another row; the total is then summed anew over all
    // sheets.
    M::CalcRyubokuRow(sheets_, sheet, row, option_);
    showComputed(sheet, row);
    showTotal();
}

void frmH34::cmdInsert_Click(int sheet)
{
    RyubokuSheet& s = sheets_[static_cast<std::size_t>(sheet - 1)];
    const int row = vaSpread1(sheet)->activeRow();
    // The last row is excluded: it is the free row, and a blank row above it would add nothing.
    if (row >= 1 && row < s.rowCount())
        s.insertRow(row);
    s.ensureFreeRow();
    showSheet(sheet);
    recalcSheet(sheet);
}

void frmH34::cmdDelete_Click(int sheet)
{
    RyubokuSheet& s = sheets_[static_cast<std::size_t>(sheet - 1)];
    const int row = vaSpread1(sheet)->activeRow();
    s.deleteRow(row);
    // At least one row is kept, so that the grid still offers a place to type after the last row
    // is deleted.
    if (s.rowCount() == 0)
        s.setRowCount(1);
    s.ensureFreeRow();
    showSheet(sheet);
    recalcSheet(sheet);
}

// --- load and save ----------------------------------------------------------------

void frmH34::FillLists()
{
    dao::Database* mdb = MasterDb();
    // Without an open master database the name column simply has no list and still accepts typing.
    if (!mdb || !mdb->isOpen())
        return;
    const QString species = GetMstList(*mdb, QStringLiteral("T_RYUBOKU_NAME"), 0, false, 0);
    for (ClaSpread& sp : spreads_)
        sp.setCellCboData(2, -1, species);
}

void frmH34::BeforeClear()
{
    // Starting from a fresh object keeps the previous node's options from lingering when the
    // report database is not open.
    option_ = clsOption();
    if (ReportDb() && ReportDb()->isOpen())
        ReadOptionList(option_, *ReportDb(), Report(), Node());
    M::SetRyubokuRateCols(sheets_, option_);
    for (int n = 1; n <= M::kSheets; ++n)
        applyFormats(n);
}

// Clears the sheets before reading, since M::LoadRyubokuRows adds and overwrites rows but removes
// none. The totals shown are the stored ones; they are not summed from the rows at this point.
void frmH34::LoadRecords(dao::Database& db)
{
    UpdateProgressBar();
    M::ResetSheets(sheets_);
    M::Summary summary;
    try {
        M::LoadRyubokuRows(db, Report(), Node(), sheets_, summary);
    } catch (...) {
        // What was read is shown; the frame reports the failure.
        for (int n = 1; n <= M::kSheets; ++n)
            showSheet(n);
        throw;
    }
    for (int n = 1; n <= M::kSheets; ++n)
        showSheet(n);
    ImNumber1[3]->setValue(summary.sisan);
    ImNumber1[4]->setValue(summary.ikkatu);
    ImText1[26]->setText(summary.bun);
}

void frmH34::SaveRecords(dao::Database& db)
{
    UpdateProgressBar();
    M::Summary summary;
    summary.sisan = ImNumber1[3]->value();
    summary.ikkatu = ImNumber1[4]->value();
    summary.bun = ImText1[26]->text();
    M::SaveRyubokuRows(db, Report(), Node(), sheets_, summary);
}

void frmH34::Compute(QWidget* changed)
{
    // A null argument means the whole screen is to be recalculated, sheet by sheet.
    if (changed)
        return;  // the value page's own fields change nothing
    for (int n = 1; n <= M::kSheets; ++n)
        recalcSheet(n);
}

// --- the explanation ---------------------------------------------------------------

void frmH34::cmdBun_Click()
{
    // The total is passed as the field displays it, so the text shows the same digit grouping as
    // the screen. Whatever the box held before is replaced.
    ImText1[26]->setText(M::MakeRyubokuBun(sheets_, ImNumber1[4]->text()));
}

void frmH34::CreateBun()
{
    if (option_.Settei("文章自動作成") != 0)
        cmdBun_Click();
}
