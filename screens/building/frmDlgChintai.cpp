/*
 * Edits the lease rows in a grid and keeps the sentence in step with them. LoadAnswers puts the
 * stored rows into the grid through putLine, and Rows reads them back for both ComposeBun and
 * SaveAnswers, so the sentence and the stored rows come from the same cells. The flag loaded_ is
 * shared by the filling methods and GridChanged, which ignores changes while it is false. An edit
 * in the last row adds another below it, which leaves a row to type into.
 */
#include "screens/building/frmDlgChintai.h"

#include "common/EraDates.h"
#include "common/widgets/EditCommands.h"
#include "document/MstLookup.h"
#include "platform/controls/ControlProps.h"
#include "platform/controls/SpreadGrid.h"
#include "platform/controls/SpreadTypes.h"
#include "platform/dao/Database.h"
#include "platform/vb/Variant.h"
#include "platform/vb/VbRuntime.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

namespace M = frmDlgChintaiModel;

struct ChintaiNumberCell {
    int col;
    const char* max;
    int decimals;
    bool separator;
};
// These are the columns for which IsNumberColumn is true. setupGrid gives the text type only to
// the others, so a number column left out here would get neither type.
constexpr ChintaiNumberCell kChintaiNumberCells[] = {
    {M::kSenyuNen, "99", 0, false},     {M::kSenyuTuki, "12", 0, false},   {M::kSenyuHi, "31", 0, false},
    {M::kKeiyakuNen, "99", 0, false},   {M::kKeiyakuTuki, "12", 0, false}, {M::kKeiyakuHi, "31", 0, false},
    {M::kNensu, "999", 0, false},       {M::kStartNen, "99", 0, false},    {M::kStartTuki, "12", 0, false},
    {M::kStartHi, "31", 0, false},      {M::kEndNen, "99", 0, false},      {M::kEndTuki, "12", 0, false},
    {M::kEndHi, "31", 0, false},        {M::kTinryo, "99999999999", 0, true},
    {M::kItiji, "99999999999", 0, true},
};

// Column widths in twips, columns 1 to 28.
constexpr int kChintaiWidths[M::kColumnCount] = {400,  1000, 420,  420,  420,  800,  420,  420,  420,  1000,
                                                  900,  1300, 420,  420,  420,  1300, 420,  420,  420,  1000,
                                                  1200, 1200, 1200, 1100, 1100, 1300, 1500, 1500};

}  // namespace

frmDlgChintai::frmDlgChintai(QWidget* parent)
    : QuickInputDialog(QStringLiteral("frmDlgChintai"), QStringLiteral("賃貸借状況"), parent)
{
    SetWithoutLists();
    setWindowTitle(QStringLiteral("詳細入力"));
    if (auto* prompt = findChild<QLabel*>(QStringLiteral("Label2_1")))
        prompt->setText(QStringLiteral("表を入力して下さい"));

    QWidget* area = FieldArea();
    grid_ = new SpreadGrid(area);
    grid_->setObjectName(QStringLiteral("vaSpread1"));
    ctl::setArrayIndex(grid_, 1);
    grid_->setMinimumHeight(200);
    // The table is what the dialog asks for: its first input.
    ctl::setTabIndex(grid_, 0);
    setupGrid();

    insert_ = new QPushButton(QStringLiteral("行挿入"), area);
    insert_->setObjectName(QStringLiteral("cmdRow_0"));
    remove_ = new QPushButton(QStringLiteral("行削除"), area);
    remove_->setObjectName(QStringLiteral("cmdRow_1"));
    // Qt makes push buttons in a dialog auto-default, so Enter could press one of them and insert
    // or delete a row.
    for (QPushButton* b : {insert_, remove_})
        b->setAutoDefault(false);
    connect(insert_, &QPushButton::clicked, this, &frmDlgChintai::cmdRow_Insert);
    connect(remove_, &QPushButton::clicked, this, &frmDlgChintai::cmdRow_Delete);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(insert_);
    buttons->addWidget(remove_);
    buttons->addStretch(1);
    auto* column = new QVBoxLayout(area);
    column->setContentsMargins(0, 4, 0, 4);
    column->addWidget(grid_, 1);
    column->addLayout(buttons);

    connect(grid_, &SpreadGrid::change, this, &frmDlgChintai::GridChanged);
    // The last two numbers are the cell being entered, so the input mode is set for the
    // destination and not for the cell being left. Values below 1 are heading cells or no cell.
    connect(grid_, &SpreadGrid::leaveCell, this, [this](int, int, int col, int row, bool&) {
        if (col >= 1 && row >= 1)
            SetSpreadIME(grid_, col, row, ime_);
    });
    connect(grid_, &SpreadGrid::gotFocus, this, [this] { ime_.SetIMEMode(false); });
    connect(grid_, &SpreadGrid::textTipFetch, this, [this](int col, int row, QString& tip) {
        if (col >= 1 && row >= 1)
            tip = spread_.CellToolTipText(col, row);
    });
    resize(1000, 560);
}

frmDlgChintai::~frmDlgChintai()
{
    // The grid is a child widget that the base destructor deletes later, so it still exists when
    // the wrapper ends its work here.
    spread_.EndObject();
}

void frmDlgChintai::setupGrid()
{
    // Must come before the other spread_ calls, which act on the grid given here.
    spread_.StartObject(grid_);
    spread_.setMaxCols(M::kColumnCount);
    spread_.setMaxRows(1);
    const QStringList heads = M::Headings();
    for (int c = 1; c <= M::kColumnCount; ++c) {
        spread_.setCellText(c, 0, vb::Variant(heads[c - 1]));
        spread_.setColWidth(c, kChintaiWidths[c - 1]);
        if (!M::IsNumberColumn(c))
            spread_.SetupCellTypeEdit(c, -1, 0, M::TextLimit(c), spread::CharSetAscii, spread::CaseDefault);
    }
    // Column 0 holds the row heads and lies outside the width table, which starts at column 1.
    spread_.setColWidth(0, 900);
    for (const ChintaiNumberCell& n : kChintaiNumberCells)
        spread_.SetupCellTypeFloat(n.col, -1, 1, QString::fromLatin1(n.max), QStringLiteral("0"),
                                   static_cast<std::int16_t>(n.decimals), false, n.separator);
    // The era cells list the eras; the other lists may also take a word typed.
    for (int c : {M::kSenyuEra, M::kKeiyakuEra, M::kStartEra, M::kEndEra, M::kKengen, M::kKosin, M::kHenkan}) {
        // The first loop already gave these seven columns the edit type, so this has to run after
        // it for the combo type to stay.
        grid_->setCol(c);
        grid_->setRow(-1);
        grid_->setCellType(spread::TypeComboBox);
        grid_->setTypeComboBoxEditable(c == M::kKengen || c == M::kKosin || c == M::kHenkan);
    }
    // 印 holds nothing that is kept.
    grid_->setColHidden(M::kMark, true);
    setRowHeads();
}

void frmDlgChintai::setRowHeads()
{
    // A head depends on the row's position, so one inserted or deleted row changes the heads below
    // it and all of them are written again.
    for (int r = 1; r <= spread_.MaxRows(); ++r)
        spread_.setCellText(0, r, vb::Variant(M::RowHead(r)));
}

void frmDlgChintai::BeforeLoad()
{
    ime_.SetContext(this);
    // Without an open master database the lists stay unfilled and the dialog goes on. Three of the
    // combo columns still take typed words, the era columns do not.
    dao::Database* mdb = MasterDb();
    if (!mdb || !mdb->isOpen())
        return;
    const QString eras = GetMstList(*mdb, QStringLiteral("T_WAREKI"), 0, false, 1);
    for (int c : M::kEraColumns)
        spread_.setCellCboData(c, -1, eras);
    spread_.setCellCboData(M::kHenkan, -1, GetMstList(*mdb, QStringLiteral("T_HENKAN"), 0, false, 1));
    spread_.setCellCboData(M::kKengen, -1, GetMstList(*mdb, QStringLiteral("T_SENYU_KENGEN"), 0, false, 1));
    spread_.setCellCboData(M::kKosin, -1, GetMstList(*mdb, QStringLiteral("T_KOSIN_KBN"), 0, false, 1));
}

void frmDlgChintai::AfterReset()
{
    // Held false while the cells are cleared and filled, so a change raised by these writes
    // neither adds a row nor composes the sentence.
    loaded_ = false;
    spread_.setMaxRows(1);
    grid_->clearCellText(-1, -1);
    const QString era = GetTodayGengo();
    for (int r = 1; r <= spread_.MaxRows(); ++r)
        for (int c : M::kEraColumns)
            grid_->setTextAt(c, r, era);
    setRowHeads();
    loaded_ = true;
}

void frmDlgChintai::putLine(int row, const M::Line& line)
{
    for (int c = 1; c <= M::kColumnCount; ++c) {
        // An empty number is written as text so that the cell stays blank instead of showing 0.
        // Val stops at a comma, so the line must hold plain digits such as 85000, as
        // LoadChintaiRows gives them.
        if (M::IsNumberColumn(c) && !line[c].isEmpty())
            grid_->setNumberAt(c, row, vb::Val(line[c]));
        else
            grid_->setTextAt(c, row, line[c]);
    }
}

void frmDlgChintai::LoadAnswers(dao::Database& db, std::int32_t report, std::int32_t node)
{
    loaded_ = false;
    try {
        // Without both codes there is nothing to read, and the grid stays as it was.
        const std::vector<M::Line> rows =
            report != 0 && node != 0 ? M::LoadChintaiRows(db, report, node) : std::vector<M::Line>();
        for (std::size_t i = 0; i < rows.size(); ++i) {
            const int r = static_cast<int>(i) + 1;
            // Grows the grid before the row is written and keeps one spare row below it: three
            // stored rows in a grid of one row end with four.
            if (r >= spread_.MaxRows())
                spread_.setMaxRows(r + 1);
            putLine(r, rows[i]);
        }
        setRowHeads();
    } catch (...) {
        // The flag is restored before the failure goes on to the caller; otherwise GridChanged
        // would ignore later edits.
        setRowHeads();
        loaded_ = true;
        throw;
    }
    loaded_ = true;
}

void frmDlgChintai::SaveAnswers(dao::Database& db, std::int32_t report, std::int32_t node)
{
    M::SaveChintaiRows(db, report, node, Rows());
}

std::vector<M::Line> frmDlgChintai::Rows() const
{
    std::vector<M::Line> rows;
    // The count ends at the last row with data, so the spare row is left out, while a blank row in
    // between is kept and the rows after it hold their positions.
    const int last = grid_->dataRowCnt();
    for (int r = 1; r <= last; ++r) {
        M::Line line;
        for (int c = 1; c <= M::kColumnCount; ++c)
            line[c] = grid_->getTextAt(c, r);
        // text() reads the cell chosen by setRow and setCol. The two shown texts go into the
        // sentence as the grid displays them; line[c] is what gets stored.
        grid_->setRow(r);
        grid_->setCol(M::kTinryo);
        line.rentShown = grid_->text();
        grid_->setCol(M::kItiji);
        line.lumpShown = grid_->text();
        rows.push_back(line);
    }
    return rows;
}

QString frmDlgChintai::ComposeBun()
{
    return M::MakeChintaiBun(Rows());
}

void frmDlgChintai::GridChanged(int col, int row)
{
    (void)col;
    if (!loaded_)
        return;
    // Cleared during the work, so a change raised from inside it returns at once.
    loaded_ = false;
    // Typing in row 4 of 4 adds row 5.
    if (row == spread_.MaxRows()) {
        spread_.setMaxRows(row + 1);
        setRowHeads();
    }
    MakeBun();
    loaded_ = true;
}

void frmDlgChintai::cmdRow_Insert()
{
    const int r = grid_->activeRow();
    if (r >= 1 && r < spread_.MaxRows())
        spread_.InsertRow(r, 1);
    setRowHeads();
    MakeBun();
}

void frmDlgChintai::cmdRow_Delete()
{
    const int r = grid_->activeRow();
    if (r >= 1 && r <= spread_.MaxRows())
        spread_.DeleteRow(r, 1);
    // GridChanged adds a row only when an existing one is edited, so a grid with no rows could
    // never grow again.
    if (spread_.MaxRows() == 0)
        spread_.setMaxRows(1);
    setRowHeads();
    MakeBun();
}

void frmDlgChintai::done(int r)
{
    // The base runs first because it decides whether the dialog closes. Only when it did is the
    // input context set in BeforeLoad released.
    QuickInputDialog::done(r);
    if (!isVisible())  // not kept open, read again
        ime_.ReleaseContext();
}
