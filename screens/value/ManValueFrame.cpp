/*
 * Lays out a condominium value screen from its description and carries values between the controls
 * and the model. Typed figures go from the fields into a group row that the frame and the model
 * share, the model computes, and the results are shown while showing_ is set, which keeps the
 * frame's own writes from being taken for typing. Options are read and the grids set up before the
 * rows are loaded, because the number formats depend on them. A change that pushes a further
 * computed result out of bounds is undone, judged by comparing pastBounds before and after it.
 */
#include "screens/value/ManValueFrame.h"

#include "common/ErrorBoxes.h"
#include "common/ScopedFlag.h"
#include "common/widgets/MainWindowCalls.h"
#include "document/MstCatalogue.h"
#include "platform/controls/ComboBox.h"
#include "platform/controls/ControlProps.h"
#include "platform/controls/ImNumber.h"
#include "platform/controls/ImText.h"
#include "platform/controls/Label.h"
#include "platform/controls/PictureBox.h"
#include "platform/controls/SSCommand.h"
#include "platform/controls/SSScroll.h"
#include "platform/controls/SpreadGrid.h"
#include "platform/dao/Database.h"
#include "screens/general/KobetuCall.h"
#include "screens/general/MasterPick.h"
#include "screens/general/ScreenRow.h"
#include "screens/value/ValueGrid.h"
#include "screens/value/ValueGridBinder.h"
#include "screens/value/ValueLayout.h"

#include <QApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include <algorithm>
#include <exception>

using Desc = ManScreenDesc;

namespace {

const QString kManBunTip = QStringLiteral("入力した数値等から文章を作成し、代入します。");
// Heights of the lot rows without text: 21.82 points in the land-use texts, 11.0 in the corrections.
constexpr int kManHoseiRowTwips = 220;
// A twip is a twentieth of a point, so 21.82 points come to 436 twips and 11.0 points to 220.
constexpr int kManKakutiBunRowTwips = 436;

// Whether a person can type into or press some shown cell of the table; a
// table without such a cell is display-only.
bool takesInput(const ValueGrid& t)
{
    for (int c = 1; c <= t.columnCount(); ++c) {
        if (t.hidden(c))
            continue;
        // A typed column or a button counts even while the table has no rows; in other columns at
        // least one unlocked cell is needed.
        if (t.column(c).typed || t.column(c).kind == ValueGrid::CellKind::Button)
            return true;
        for (int r = 1; r <= t.rowCount(); ++r)
            if (!t.cell(c, r).locked && t.column(c).kind != ValueGrid::CellKind::Blank)
                return true;
    }
    return false;
}

}  // namespace

// The base class reads the description through the parameter before model_ takes it over, since
// bases are initialised ahead of members. In the body the parameter is empty and only model_ may
// be used.
ManValueFrame::ManValueFrame(std::unique_ptr<ManValueModel> model, QWidget* parent)
    : ReportScreenFrame(model->desc().formName, QStringLiteral("評価額算出"), model->desc().address, 7, parent),
      model_(std::move(model))
{
    switches().saveNeedsNode = true;
    switches().stepPrefix = QStringLiteral("STEP6$");
    switches().numberMenu = Switches::NumberMenu::Refreshed;
    // A grid's menu keeps the states the last field's right click gave it.
    switches().gridMenu = Switches::GridMenu::AsItStands;
    // The frame's row is the model's group row: the fields move through it.
    std::unique_ptr<ScreenRow> row = model_->NewGroupRow();
    // The model keeps a plain pointer while the frame takes the ownership, so the pointer is
    // handed over before the move. From then on FieldsToRow writes straight into the record the
    // model computes with.
    model_->UseGroupRow(row.get());
    SetRow(std::move(row));
    buildPages();
    resize(1200, 800);
}

ManValueFrame::~ManValueFrame()
{
    // Called here and not left to the base destructor: by then spreads_ would be destroyed and
    // virtual calls would no longer reach this class's overrides.
    Form_Unload();
    // The shared row belongs to the frame, so the model goes back to the row it owns.
    model_->UseGroupRow(nullptr);
}

// --- layout ------------------------------------------------------------------------------

void ManValueFrame::buildPages()
{
    const Desc& d = model_->desc();
    // Without a title bar no label is made and FormatLabel() stays null.
    if (auto* title = findChild<ctl::PictureBox*>(QStringLiteral("picTitle"))) {
        formatLabel_ = new ctl::Label(d.formatLabel, title);
        formatLabel_->setObjectName(QStringLiteral("Label1"));
        ctl::setArrayIndex(formatLabel_, 32);
        QFont f = formatLabel_->font();
        f.setPointSize(f.pointSize() + 8);
        f.setBold(true);
        formatLabel_->setFont(f);
        if (auto* row = qobject_cast<QHBoxLayout*>(title->layout()))
            row->insertWidget(0, formatLabel_);
    }
    for (const Desc::Page& p : d.pages) {
        QGridLayout* page = AddPage(p.caption, p.jumpCaption);
        int r = 0;
        QHBoxLayout* line = nullptr;
        bool lineFull = false;
        for (const Desc::Item& item : p.items) {
            QWidget* w = itemWidget(item);
            // An item that yields no control is passed over and opens no line.
            if (!w)
                continue;
            // A grid or a text box fills its line: the buttons of the next
            // box stand on a line of their own above it, not beyond the page.
            if (!item.sameLine || !line || lineFull) {
                auto* holder = new QWidget(Container()->canvas());
                line = new QHBoxLayout(holder);
                line->setContentsMargins(0, 0, 0, 0);
                // The stretch stays the last entry of the line. Controls go in at count() - 1, the
                // first at 0 and the second at 1, so they keep the order of the description.
                line->addStretch(1);
                page->addWidget(holder, r++, 0, 1, 2);
                lineFull = false;
            }
            // Before the stretch that keeps the line to the left.
            line->insertWidget(line->count() - 1, w);
            lineFull = lineFull || fillsLine(item);
        }
    }
}

bool ManValueFrame::fillsLine(const Desc::Item& item) const
{
    if (item.kind == Desc::Item::Kind::Grid)
        return true;
    if (item.kind != Desc::Item::Kind::Field)
        return false;
    for (const Desc::Field& f : model_->desc().fields)
        if (f.index == item.index && f.kind == Desc::Field::Kind::Text && f.multiLine &&
            (item.text.isEmpty() || item.text == f.column))
            return true;
    return false;
}

QWidget* ManValueFrame::itemWidget(const Desc::Item& item)
{
    const Desc& d = model_->desc();
    switch (item.kind) {
    case Desc::Item::Kind::Caption:
        return PageLabel(item.text);
    case Desc::Item::Kind::Grid: {
        const Desc::Grid* g = d.grid(item.index);
        return g ? addGrid(*g) : nullptr;
    }
    case Desc::Item::Kind::Field:
        // Fields of different kinds can have the same index, so an item may name the column as
        // well. With an empty text the first field of that index is taken. fillsLine matches the
        // same way and has to stay in step with this.
        for (const Desc::Field& f : d.fields)
            if (f.index == item.index && (item.text.isEmpty() || item.text == f.column))
                return addField(f);
        return nullptr;
    case Desc::Item::Kind::BunButton: {
        auto* b = cmdBun.add(item.index, new ctl::SSCommand(QStringLiteral("文章自動作成"), Container()->canvas()));
        b->setToolTip(kManBunTip);
        // A click leaves the focus in the control the user was working in.
        b->setFocusPolicy(Qt::NoFocus);
        ctl::setTabStop(b, false);
        const int index = item.index;
        connect(b, &QPushButton::clicked, this, [this, index] { cmdBun_Click(index); });
        return b;
    }
    case Desc::Item::Kind::DropButton:
        return AddDropButton(item.index, item.text, item.target);
    case Desc::Item::Kind::RepTextButton:
        return AddRepTextButton(item.index, item.target);
    }
    return nullptr;
}

bool ManValueFrame::retypedAtOnce(int index) const
{
    const std::vector<int>& r = model_->desc().retyped;
    return std::find(r.begin(), r.end(), index) != r.end();
}

QWidget* ManValueFrame::addField(const Desc::Field& f)
{
    switch (f.kind) {
    case Desc::Field::Kind::Text: {
        ctl::ImText* t = AddText(f.index, f.column, f.master, f.comment, f.multiLine);
        if (f.multiLine)
            t->setFixedSize(900, 110);
        return t;
    }
    case Desc::Field::Kind::Number: {
        // A field without a limit of its own takes the general price limit. The bounds are
        // symmetric, so a limit of 999 admits -999 to 999, and pastBounds later tests computed
        // results against these same bounds.
        const double limit = f.limit > 0 ? f.limit : ValueGrid::kPriceLimit;
        ctl::ImNumber* n = AddNumber(f.index, f.column, f.comment, f.format, -limit, limit);
        n->setFixedWidth(180);
        if (f.computed) {
            // A box its own change sums again (the lump sum) takes a key; any other
            // computed box would keep the figure and save it without its computation.
            ctl::setReadOnly(n, !retypedAtOnce(f.index));
            // A computed box is a Tab stop only if it is open to typing and the description does
            // not take computed boxes out of the order.
            ctl::setTabStop(n, retypedAtOnce(f.index) && !model_->desc().computedTakeNoStop);
            if (retypedAtOnce(f.index))
                ReplacesTyping(n);
        }
        // A box that only shows a computed figure needs no such record, because no key can change
        // it.
        if (!f.computed || retypedAtOnce(f.index)) {
            // What the box held before a key, for a figure refused after it.
            connect(n, &ctl::ImEdit::keyPress, this, [this, n](int&) {
                beforeKey_ = {n, n->toPlainText(), n->selStart(), n->selLength()};
            });
        }
        return n;
    }
    case Desc::Field::Kind::MenKbn: {
        ctl::ComboBox* c = AddCombo(f.index, f.column, FieldKind::ListIndex, model_->MenKbnItems(), f.comment, false);
        if (!model_->desc().keepsAnyAreaKind)
            SetKeptWithNoChoice(c, &ManScreenDesc::MenKbnKept);
        return c;
    }
    }
    return nullptr;
}

SpreadGrid* ManValueFrame::addGrid(const Desc::Grid& d)
{
    auto* g = new SpreadGrid(Container()->canvas());
    g->setObjectName(QStringLiteral("vaSpread1"));
    ctl::setArrayIndex(g, d.index);
    g->setMinimumSize(900, d.minHeight);
    grids_[d.index] = g;
    const int index = d.index;
    // The entry in spreads_ is made here, before StartGrids gives it its control. A std::map
    // leaves its elements in place as others are added, so a reference to the entry stays valid.
    BindGrid(g, spreads_[index]);
    JoinEnterOrder(g);
    connect(g, &SpreadGrid::change, this, [this, index](int col, int row) { vaSpread1_Change(index, col, row); });
    connect(g, &SpreadGrid::buttonClicked, this,
            [this, index](int col, int row, int) { vaSpread1_ButtonClicked(index, col, row); });
    return g;
}

// Puts a column in the grid's place in its line, with the grid on top and an empty row below.
// Later calls find that row by its object name and return it, so the rebuilding happens once for a
// grid. The result is null without a grid, or when its parent has no horizontal layout.
QHBoxLayout* ManValueFrame::LineUnderGrid(SpreadGrid* grid)
{
    QWidget* holder = grid ? grid->parentWidget() : nullptr;
    auto* row = holder ? qobject_cast<QHBoxLayout*>(holder->layout()) : nullptr;
    if (!row)
        return nullptr;
    const QString name = QStringLiteral("underGrid");
    if (auto* under = holder->findChild<QHBoxLayout*>(name))
        return under;
    // The position is read before the grid is taken out, since indexOf would give -1 afterwards;
    // the column then goes in at the same place and the neighbours keep theirs.
    const int at = row->indexOf(grid);
    row->removeWidget(grid);
    auto* column = new QVBoxLayout;
    column->setSpacing(2);
    column->addWidget(grid);
    auto* under = new QHBoxLayout;
    under->setObjectName(name);
    // The stretch at index 0 pushes what follows to the right edge. PutUnderGrid therefore inserts
    // at index 1, just after it.
    under->addStretch(1);
    column->addLayout(under);
    row->insertLayout(at, column);
    return under;
}

void ManValueFrame::PutUnderGrid(SpreadGrid* grid, QWidget* control)
{
    QHBoxLayout* line = LineUnderGrid(grid);
    if (!line)
        return;
    control->setParent(grid->parentWidget());
    line->insertWidget(1, control);
}

void ManValueFrame::PutBetweenGridAndLine(SpreadGrid* grid, QWidget* control)
{
    QHBoxLayout* line = LineUnderGrid(grid);
    // addLayout made the column the parent of the row, which is how the column is found again.
    auto* column = line ? qobject_cast<QVBoxLayout*>(line->parent()) : nullptr;
    if (!column)
        return;
    control->setParent(grid->parentWidget());
    // Each control goes in directly above the row, so several of them stand in the order they were
    // added.
    column->insertWidget(column->indexOf(line), control);
}

SpreadGrid* ManValueFrame::vaSpread1(int index) const
{
    const auto it = grids_.find(index);
    return it == grids_.end() ? nullptr : it->second;
}

int ManValueFrame::gridIndex(const SpreadGrid* grid) const
{
    // A grid that is not in the map gives 0, which GridCellPicked takes as none; grid indexes in a
    // description therefore have to start above 0.
    for (const auto& [index, g] : grids_)
        if (g == grid)
            return index;
    return 0;
}

void ManValueFrame::StartGrids()
{
    for (auto& [index, g] : grids_) {
        ClaSpread& s = spreads_[index];
        // The wrapper needs its control before Setup can reach the grid. Other methods test
        // s.grid(), because a wrapper exists from addGrid on but holds a control only from here.
        s.StartObject(g);
        ValueGridBinder::Setup(s, model_->grid(index));
    }
}

void ManValueFrame::EndGrids()
{
    for (auto& [index, s] : spreads_)
        s.EndObject();
}

// --- life cycle ---------------------------------------------------------------------------

dao::Database* ManValueFrame::openDb() const
{
    dao::Database* db = ReportDb();
    // A closed database counts as none, so the callers need only one null test.
    return db && db->isOpen() ? db : nullptr;
}

void ManValueFrame::FillLists()
{
    // A screen without the area list has no such box and nothing is filled. The list is emptied
    // first, so a repeated call does not double its entries.
    if (ctl::ComboBox* c = Combo1.value(1)) {
        c->clear();
        c->addItems(model_->MenKbnItems());
        c->setListIndex(-1);
    }
}

void ManValueFrame::BeforeClear()
{
    // ReadOptions can change the number formats of the tables, so the started grids are set up
    // again before rows arrive. Without an open database they keep the setup they had.
    if (dao::Database* db = openDb()) {
        model_->ReadOptions(*db, Report(), Node());
        for (auto& [index, s] : spreads_)
            if (s.grid())
                ValueGridBinder::Setup(s, model_->grid(index));
    }
}

void ManValueFrame::LoadRecords(dao::Database& db)
{
    try {
        model_->Load(db, [] { UpdateProgressBar(); });
    } catch (...) {
        // What was read stays in sight; the frame will not save it.
        ShowModel();
        // The error goes on to the caller, which has to learn that the load failed.
        throw;
    }
    {
        // Filling the boxes can report changes; while the flag is set Compute returns at once, so
        // the loaded figures are not computed over.
        ScopedFlag showing(showing_, true);
        FieldsFromRow();
    }
    // Hidden columns may have changed with the rows (the site rights' 権利割合).
    for (auto& [index, s] : spreads_)
        if (s.grid())
            ValueGridBinder::Setup(s, model_->grid(index));
}

void ManValueFrame::AfterLoad()
{
    model_->LoadComputations();
}

void ManValueFrame::SaveRecords(dao::Database& db)
{
    // Typed values have to be in the shared row before the model writes it.
    FieldsToRow();
    model_->Save(db, [] { UpdateProgressBar(); });
}

// Takes a changed number box into the model and shows the results. With no control given the model
// is only shown again.
void ManValueFrame::Compute(QWidget* changed)
{
    if (showing_)
        return;
    if (!changed) {
        ShowModel();
        return;
    }
    const int index = ctl::arrayIndex(changed);
    ctl::ImNumber* box = ImNumber1.value(index);
    // The index is looked up among the number boxes alone, so a text box or list with the same
    // index is a different control and ends here.
    if (box != changed)
        return;
    // Results already out of bounds are noted first, so that only a new excess counts against the
    // change. If box 5 is past its bounds before and after a key, the key stands; if box 6 goes
    // past them as well, the key is refused.
    const QSet<QString> over = pastBounds();
    // Read ahead of FieldsToRow, while the row still holds the figure from before the change.
    const double was = model_->Number(index);
    FieldsToRow();
    model_->NumberChanged(index);
    if (!over.contains(pastBounds())) {
        // A key whose figure would carry some result past what its box or
        // cell holds is refused, as one past the box's own bounds is: the box
        // keeps what it held before the key.
        QApplication::beep();
        // After a key the old text comes back with its cursor and selection. A change made without
        // one has no such record, so the old figure is set instead, with an empty box for 0.
        if (beforeKey_.box == box) {
            box->selectAll();
            box->setSelText(beforeKey_.text);
            box->setSelStart(beforeKey_.start);
            box->setSelLength(beforeKey_.length);
        } else if (was == 0) {
            box->clearControl();
        } else {
            box->setValue(was);
        }
        // The row and the results still hold the refused figure, so both are brought back from the
        // restored box.
        FieldsToRow();
        model_->NumberChanged(index);
    }
    // The record serves a single change; kept longer, it could put an outdated text back after a
    // change made without a key.
    beforeKey_ = {};
    ShowModel();
}

QSet<QString> ManValueFrame::pastBounds() const
{
    QSet<QString> over;
    for (const Desc::Field& f : model_->desc().fields)
        if (f.kind == Desc::Field::Kind::Number && f.computed)
            if (const ctl::ImNumber* box = ImNumber1.value(f.index)) {
                const double v = model_->Number(f.index);
                // Written as a negated range test so that a NaN, which fails both comparisons,
                // counts as out of bounds.
                if (!(v >= box->minValue() && v <= box->maxValue()))
                    over << QStringLiteral("ImNumber1(%1)").arg(f.index);
            }
    // Column and row are part of the name, so a second cell of the same table going past its
    // bounds counts as a new excess.
    for (const auto& [index, grid] : grids_) {
        const ValueGrid& t = model_->grid(index);
        for (int r = 1; r <= t.rowCount(); ++r)
            for (int c = 1; c <= t.columnCount(); ++c)
                if (t.cell(c, r).unheld)
                    over << QStringLiteral("vaSpread1(%1) %2,%3").arg(index).arg(c).arg(r);
    }
    return over;
}

// --- model and controls -------------------------------------------------------------------

void ManValueFrame::showGrid(int index)
{
    // Looked up with find, because operator[] would add an empty wrapper for an index that has no
    // grid.
    const auto it = spreads_.find(index);
    if (it == spreads_.end() || !it->second.grid())
        return;
    ScopedFlag showing(showing_, true);
    ValueGridBinder::Show(it->second, model_->grid(index));
    // Rows are fitted after Show, as their height depends on the texts then in the cells.
    if (index == value::kHosei || index == value::kKakutiBun)
        fitRows(index);
    // A display-only table is no stop of Tab or Enter; a click still focuses it.
    ctl::setTabStop(it->second.grid(), takesInput(model_->grid(index)));
}

void ManValueFrame::fitRows(int index, int row)
{
    ClaSpread& s = spreads_[index];
    const int least = index == value::kKakutiBun ? kManKakutiBunRowTwips : kManHoseiRowTwips;
    // Row 0, the default, stands for all rows: the loop runs from 1 to MaxRows. For row 3 it runs
    // from 3 to 3.
    for (int r = row > 0 ? row : 1; r <= (row > 0 ? row : s.MaxRows()); ++r)
        ValueGridBinder::FitRowHeight(s, r, least);
}

void ManValueFrame::showNumbers()
{
    ScopedFlag showing(showing_, true);
    // Boxes that are not computed are left alone, so a figure being typed is not rewritten under
    // the cursor.
    for (const Desc::Field& f : model_->desc().fields)
        if (f.kind == Desc::Field::Kind::Number && f.computed)
            if (ctl::ImNumber* box = ImNumber1.value(f.index)) {
                ShowNumber(box, false, model_->Number(f.index));
                // The tag carries the formula behind the figure and is cleared when the model has
                // none.
                ctl::setTag(box, model_->Formula(f.index));
            }
}

void ManValueFrame::showTexts()
{
    ScopedFlag showing(showing_, true);
    // A box that already agrees with the model is not written, so its cursor stays where it is.
    for (const Desc::Field& f : model_->desc().fields)
        if (f.kind == Desc::Field::Kind::Text)
            if (ctl::ImText* box = ImText1.value(f.index))
                if (box->text() != model_->Text(f.index))
                    box->setText(model_->Text(f.index));
}

void ManValueFrame::ShowModel()
{
    for (const auto& [index, g] : grids_)
        showGrid(index);
    // Typed fields and texts are not covered here; they reach their boxes through FieldsFromRow
    // and showTexts.
    showNumbers();
}

// --- events -------------------------------------------------------------------------------

void ManValueFrame::vaSpread1_Change(int index, int col, int row)
{
    // The frame's own writes and changes before the screen is loaded are not typing.
    if (showing_ || !Loaded())
        return;
    const QSet<QString> over = pastBounds();
    ValueGrid& t = model_->grid(index);
    // An event may name a place outside the table. There is no cell to restore then, so such a
    // change is not tested against the bounds.
    const bool inTable = row >= 1 && row <= t.rowCount() && col >= 1 && col <= t.columnCount();
    const ValueGrid::Cell was = inTable ? t.cell(col, row) : ValueGrid::Cell{};
    // Both the cell and the fields are brought into the model before CellChanged, whose
    // computation can use either.
    ValueGridBinder::Read(spreads_[index], t, col, row);
    FieldsToRow();
    bool fit = model_->CellChanged(index, col, row);
    if (inTable && !over.contains(pastBounds())) {
        // A figure that would carry some result past what its box or cell
        // holds is refused: the cell keeps what it had.
        QApplication::beep();
        t.cell(col, row) = was;
        // The results are computed again from the restored cell. The row is fitted if either pass
        // asked for it.
        fit = model_->CellChanged(index, col, row) || fit;
    }
    ScopedFlag showing(showing_, true);
    // One row is drawn again, but all computed boxes are refreshed, since a total can depend on
    // any row.
    ValueGridBinder::ShowRow(spreads_[index], model_->grid(index), row);
    showNumbers();
    if (fit)
        fitRows(index, row);
    AfterCellChange(index, col, row);
}

// Serves three kinds of cell button: the made text of a correction row, the picked text of a
// land-use row, and a column whose description names a dialog. The first two belong to fixed
// tables and return on their own; a dialog's answer goes into the target column, not into the
// button's.
void ManValueFrame::vaSpread1_ButtonClicked(int index, int col, int row)
{
    if (showing_ || row < 1 || !model_->hasGrid(index) || row > model_->grid(index).rowCount())
        return;
    ValueGrid& t = model_->grid(index);
    if (index == value::kHosei && col == value::kHoseiButton) {
        if (!saveBeforeBun())
            return;
        dao::Database* db = openDb();
        if (!db)
            return;
        try {
            const auto text = model_->MakeHoseiBun(*db, row);
            if (!text || text->isEmpty())
                return;
            t.setText(value::kHoseiBun, row, *text);
        } catch (const std::exception& e) {
            ShowErrMsg(e);
            return;
        }
        ScopedFlag showing(showing_, true);
        ValueGridBinder::ShowRow(spreads_[index], t, row);
        fitRows(index, row);
        return;
    }
    if (index == value::kKakutiBun && col == value::kLotBunButton) {
        std::vector<MstKind> catalogue;
        const std::int32_t count = GetMstCatalogue(catalogue);
        const QString chosen =
            masterpick::PickText(catalogue, count, FindMstIndex(catalogue, count, QStringLiteral("土地評価文章")));
        if (chosen.isEmpty())
            return;
        t.setText(value::kLotBun, row, chosen);
        {
            // The flag covers the drawing alone and is down again before the focus moves into the
            // cell.
            ScopedFlag showing(showing_, true);
            ValueGridBinder::ShowRow(spreads_[index], t, row);
            fitRows(index, row);
        }
        // The text lands in its cell, and the work goes on from there.
        if (SpreadGrid* g = spreads_[index].grid()) {
            g->setActiveCell(value::kLotBun, row);
            EnterGridCell(g, value::kLotBun, row);
        }
        return;
    }
    const Desc::Grid* g = model_->desc().grid(index);
    if (!g || col < 1 || col > int(g->columns.size()))
        return;
    const Desc::Column& c = g->columns[std::size_t(col - 1)];
    // Without both a dialog and a target column the button has nothing to do here.
    if (c.dialog == 0 || c.target < 1)
        return;
    const std::int32_t node = t.row(row).node;
    const double present = t.value(c.target, row);
    double answer = 0;
    if (c.dialog == Desc::kKobetu2) {
        answer = CallKobetu2(Folder(), Report(), node, present);
        // From this dialog 0 counts as no answer and the cell keeps its figure; the other one
        // reports emptiness apart from its rate.
        if (answer == 0)
            return;
    } else {
        // Its rounding is asked for 0, as the market items' rounding of a rate.
        const KobetuResult r = CallKobetu(Folder(), c.dialog, Report(), node, present, model_->option, 1, QString(),
                                          QStringLiteral("H"), 0.0);
        if (r.IsEmpty())
            return;
        answer = r.Ritu();
    }
    // Figures still only in the boxes go into the row first, because taking the answer starts a
    // computation that may use them.
    FieldsToRow();
    model_->TakeAnswer(index, c.target, row, answer);
    {
        ScopedFlag showing(showing_, true);
        ValueGridBinder::ShowRow(spreads_[index], t, row);
        showNumbers();
    }
    AfterCellChange(index, c.target, row);
}

QString ManValueFrame::GridCellMaster(const SpreadGrid* grid, int col, int row) const
{
    (void)row;
    return model_->CellMaster(gridIndex(grid), col);
}

void ManValueFrame::GridCellPicked(SpreadGrid* grid, int col, int row)
{
    // A picked text goes the way of a typed one, with the same computation and the same test of
    // the bounds.
    if (const int index = gridIndex(grid))
        vaSpread1_Change(index, col, row);
}

void ManValueFrame::cmdBun_Click(int index)
{
    // Texts are made from the model, so what stands in the boxes has to be in it first.
    FieldsToRow();
    if (!saveBeforeBun())
        return;
    dao::Database* db = openDb();
    if (!db)
        return;
    try {
        // Button 0 makes the main text, held in text 20; any other index makes the second text,
        // whose box the description names. No text at all leaves the old one in place.
        const auto text = index == 0 ? model_->MakeBun(*db) : model_->MakeBun2(*db);
        if (text)
            model_->SetText(index == 0 ? 20 : model_->desc().bun2Text, *text);
    } catch (const std::exception& e) {
        ShowErrMsg(e);
    }
    showTexts();
}

void ManValueFrame::CreateBun()
{
    FieldsToRow();
    // With automatic texts switched off the model will make nothing, so the screen is not saved
    // for it either.
    if (model_->AutoText() && !saveBeforeBun())
        return;
    dao::Database* db = openDb();
    if (!db)
        return;
    try {
        if (!model_->CreateBun(*db))
            return;
    } catch (const std::exception& e) {
        // The method goes on to the display below, so texts made before the error are still seen.
        ShowErrMsg(e);
    }
    // On a screen without the correction table this call does nothing.
    showGrid(value::kHosei);
    showTexts();
}

bool ManValueFrame::saveBeforeBun()
{
    // The shared land texts read the stored rows; the save reports its own
    // errors, and a text is not made from a file that does not hold the screen.
    return !model_->desc().saveBeforeBun || SavedReportDb();
}
