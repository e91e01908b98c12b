/*
 * Shows and edits the comparison cases of one condominium group node. Loading fills model_, shapes
 * the grid from the loaded options and rows, and then shows the state. After that each user action
 * follows one path: the controls are copied into model_.state, the calculation runs on the state,
 * and showModel writes the result back to the widgets. While that happens showing_ is set, so the
 * change events raised by the screen's own writes are ignored. Anything typed must therefore be
 * read into the state before showModel runs, or it is overwritten.
 */
#include "screens/building/frmH90.h"

#include "common/Rounding.h"
#include "common/ScopedFlag.h"
#include "common/widgets/MainWindowCalls.h"
#include "document/MstLookup.h"
#include "platform/controls/ComboBox.h"
#include "platform/controls/ControlProps.h"
#include "platform/controls/ImNumber.h"
#include "platform/controls/ImText.h"
#include "platform/controls/Label.h"
#include "platform/controls/SSCommand.h"
#include "platform/controls/SSScroll.h"
#include "platform/controls/SpreadGrid.h"
#include "platform/controls/SpreadRowDefaults.h"
#include "platform/controls/SpreadTypes.h"
#include "platform/dao/Database.h"
#include "platform/vb/Variant.h"
#include "platform/vb/VbRuntime.h"
#include "screens/building/CanvasButton.h"
#include "screens/building/HijunCalc.h"
#include "screens/general/KobetuCall.h"
#include "screens/land/JitenCall.h"
#include "screens/general/PageLine.h"

#include <algorithm>

#include <QGridLayout>
#include <QHBoxLayout>

namespace {

using namespace hijun;

// Colour numbers in the VB layout, with red in the low byte; a Qt widget takes them through
// ctl::fromVbColor.
constexpr std::int32_t kH90Red = 255;
constexpr std::int32_t kH90Black = 0;
const QString kH90LineBreak = QStringLiteral("※改行は[Ctrl]+{Enter]");

// Headings and widths (twips) of columns 1 to 22; column 1 is not used.
struct H90Column {
    // UTF-8 text, decoded with fromUtf8 in setupGrid. A \n breaks the heading over two lines, and
    // an empty heading is written as one blank.
    const char* head;
    int width;
};
// Entry c - 1 belongs to grid column c, so column 2 takes kH90Columns[1], width 800. The order has
// to match the column constants used by the calculation and the record table.
constexpr H90Column kH90Columns[kLastCol] = {
    {"", 0},
    {"管理\n番号1", 800},  {"管理\n番号2", 650},  {"事例\n番号1", 800},  {"事例\n番号2", 650},  {"事例\n番号3", 650},
    {"事例\n番号", 650},   {"事例価格\n（円／㎡）", 1200}, {"事情\n補正", 700}, {"時点\n年号", 800}, {"時点\n年", 500},
    {"時点\n月", 500},     {"時点\n日", 500},    {"月数", 500},          {"時点\n内訳", 650}, {"率区分", 850},
    {"変動率\n(％)", 750}, {"時点\n修正", 750},  {"標準化\n補正", 750}, {"地域品等\n比較", 850},
    {"建物品等\n比較", 850}, {"試算価格\n（円／㎡）", 1200},
};

// One button for the breakdown of a rate: kind is handed to CallKobetu, and col is the grid column
// that receives the rates it returns.
struct KobetuButton {
    const char* caption;
    std::int16_t kind;
    int col;
};
// The position in this table is the button's index in cmdDlgKobetu. buildPage creates three
// buttons and cmdDlgKobetu_Click refuses an index above 2, so another entry needs both places
// changed.
constexpr KobetuButton kKobetuButtons[] = {
    {"標準化補正...", 2, kHyojun}, {"地域品等比較...", 1, kTiiki}, {"建物品等比較...", 4, kHinto}};

}  // namespace

frmH90::frmH90(QWidget* parent)
    : ReportScreenFrame(QStringLiteral("frmH90"), QStringLiteral("比準価格"),
                        QStringLiteral("ホーム > 評価書 > 比準価格"), 4, parent)
{
    switches().saveNeedsNode = true;
    switches().stepPrefix = QStringLiteral("$");
    switches().numberMenu = Switches::NumberMenu::Refreshed;  // as on a text field
    buildPage();
    resize(1200, 760);
}

frmH90::~frmH90()
{
    // Called here because model_ and spread_ still exist and virtual calls still reach this class.
    // Once the base destructor runs, neither is true.
    Form_Unload();
}

// Creates the button on the page's canvas and enters it in the array under its index; the caller
// connects the click and places it in a row.
ctl::SSCommand* frmH90::button(ctl::ControlArray<ctl::SSCommand>& array, int index, const QString& caption,
                               const QString& tip)
{
    return CanvasButton(Container()->canvas(), array, index, caption, tip);
}

// The local r is the current layout row: a caption and its field share it, and the last widget of
// each line advances it. The index given to each field is the key by which readControls and
// showModel find it again, so the two must change together with this page.
void frmH90::buildPage()
{
    QGridLayout* g = AddPage(QStringLiteral("1 事例入力"));
    int r = 0;

    // The state keeps the list position, 0 for 標準 and 1 for 基準, and saving stores that number.
    // Reordering the items would change the meaning of stored rows.
    ctl::ComboBox* hyoki = AddCombo(2, QString(), FieldKind::ListIndex,
                                    {QStringLiteral("0-標準"), QStringLiteral("1-基準")}, QStringLiteral("【標準／基準階】"),
                                    false);
    hyoki->setFixedWidth(90);
    ctl::ImNumber* kaisu = AddNumber(5, QString(), QStringLiteral("【基準階】"), QStringLiteral("#0"), 0, 999);
    kaisu->setFixedWidth(50);
    g->addWidget(PageLabel(QStringLiteral("標準／基準階：")), r, 0);
    g->addWidget(PackedRow({hyoki, kaisu, PageLabel(QStringLiteral("階")),
                         PageLabel(QStringLiteral("←変更した場合は、下記文章も確認"))}),
                 r++, 1);

    // Adds a multi-line text with its caption and side widgets as one layout line. It advances r
    // through the reference capture, so the order of the calls is the order on the page.
    auto multi = [&](int index, const QString& caption, const QString& comment,
                     std::initializer_list<QWidget*> extra) {
        ctl::ImText* t = AddText(index, QString(), QString(), comment, true);
        t->setFixedSize(620, 64);
        g->addWidget(PageLabel(caption), r, 0, Qt::AlignTop);
        g->addWidget(PackedRow({t, PackedRow(extra)}), r++, 1);
        return t;
    };
    cmdBun_ = new ctl::SSCommand(QStringLiteral("文章自動作成"), Container()->canvas());
    cmdBun_->setObjectName(QStringLiteral("cmdBun"));
    cmdBun_->setToolTip(QStringLiteral("入力した数値等から文章を作成し、代入します。"));
    // Without focus of its own the button leaves the cursor in the field being edited;
    // cmdBun_Click reads the controls itself, so text still being typed is included.
    cmdBun_->setFocusPolicy(Qt::NoFocus);
    ctl::setTabStop(cmdBun_, false);
    connect(cmdBun_, &QPushButton::clicked, this, &frmH90::cmdBun_Click);
    auto* side8 = new QWidget(BuildParent());
    auto* v8 = new QGridLayout(side8);
    v8->setContentsMargins(0, 0, 0, 0);
    v8->addWidget(AddDropButton(8, QStringLiteral("比準評価文章"), 8), 0, 0);
    v8->addWidget(AddRepTextButton(0, 8), 0, 1);
    v8->addWidget(cmdBun_, 1, 0);
    v8->addWidget(PageLabel(kH90LineBreak), 1, 1);
    multi(8, QStringLiteral("比準価格査定理由："), QStringLiteral("【比準価格査定理由】"), {side8});

    lblKakakuKbn_ = new ctl::Label(QStringLiteral("評価日"));
    lblKakakuKbn_->setObjectName(QStringLiteral("lblKakakuKbn"));
    ctl::ImText* era = AddText(23, QString(), QString(), QStringLiteral("【価格時点】"));
    era->setFixedWidth(60);
    // The price date belongs to the report: Load fetches it with LoadHyokaDate, and readControls
    // leaves these four fields out.
    ctl::setReadOnly(era, true);
    // The cover screen takes years up to 999: the same limits here, so that no stored date fails to show.
    auto date = [&](int index, int width, double max) {
        ctl::ImNumber* n = AddNumber(index, QString(), QStringLiteral("【価格時点】"), QStringLiteral("#0"), 0, max);
        n->setFixedWidth(width);
        ctl::setReadOnly(n, true);
        return n;
    };
    g->addWidget(lblKakakuKbn_, r, 0);
    g->addWidget(PackedRow({era, date(14, 45, 999), PageLabel(QStringLiteral("年")), date(15, 40, 12),
                         PageLabel(QStringLiteral("月")), date(16, 40, 31), PageLabel(QStringLiteral("日"))}),
                 r++, 1);

    auto* insert = button(cmdRow, 0, QStringLiteral("行挿入"), QStringLiteral("現在の行の上へ行を挿入します"));
    auto* remove = button(cmdRow, 1, QStringLiteral("行削除"), QStringLiteral("現在の行を削除します。"));
    connect(insert, &QPushButton::clicked, this, [this] { cmdRow_Click(0); });
    connect(remove, &QPushButton::clicked, this, [this] { cmdRow_Click(1); });
    std::vector<QWidget*> kobetu;
    for (int i = 0; i < 3; ++i) {
        auto* b = button(cmdDlgKobetu, i, QString::fromUtf8(kKobetuButtons[i].caption),
                         QStringLiteral("現在の行の内訳を入力します。"));
        // i is captured by value, so each button keeps its own index after the loop has ended.
        connect(b, &QPushButton::clicked, this, [this, i] { cmdDlgKobetu_Click(i); });
        kobetu.push_back(b);
    }
    g->addWidget(PageLabel(QStringLiteral("取引事例等：")), r, 0);
    g->addWidget(PackedRow({insert, remove, PageLabel(QStringLiteral("　")), kobetu[0], kobetu[1], kobetu[2]}), r++, 1);

    grid_ = new SpreadGrid(Container()->canvas());
    grid_->setObjectName(QStringLiteral("vaSpread1"));
    ctl::setArrayIndex(grid_, 1);
    grid_->setMinimumSize(1140, 220);
    JoinEnterOrder(grid_);
    g->addWidget(grid_, r++, 0, 1, 2);
    connect(grid_, &SpreadGrid::change, this, &frmH90::CellChanged);
    // The grid reports a click with its column; just the 内訳 column opens the dialog, for the row
    // clicked and not for the active one.
    connect(grid_, &SpreadGrid::buttonClicked, this, [this](int col, int row, int) {
        if (col == kJitenButton)
            OpenJitenDialog(row);
    });

    ctl::ImNumber* chuyo = AddNumber(3, QString(), QStringLiteral("【中庸値】"), QStringLiteral("#,##0"), 0, 1e12);
    ctl::ImNumber* hijun = AddNumber(4, QString(), QStringLiteral("【比準価格】"), QStringLiteral("#,##0"), 0, 1e12);
    for (ctl::ImNumber* n : {chuyo, hijun})
        n->setFixedWidth(120);
    // The mean is a calculated value, so it is locked and red like the calculated columns of the
    // grid. 比準価格 below it stays open for a figure typed by the user.
    ctl::setReadOnly(chuyo, true);
    chuyo->setForeColor(ctl::fromVbColor(kH90Red));
    auto* caption = new QWidget(BuildParent());
    auto* cv = new QGridLayout(caption);
    cv->setContentsMargins(0, 0, 0, 0);
    cv->addWidget(PageLabel(QStringLiteral("比準価格")), 0, 0);
    cv->addWidget(PageLabel(QStringLiteral("（円／㎡）")), 1, 0);
    auto* values = new QWidget(BuildParent());
    auto* vv = new QGridLayout(values);
    vv->setContentsMargins(0, 0, 0, 0);
    vv->addWidget(PageLabel(QStringLiteral("中庸値")), 0, 0);
    vv->addWidget(chuyo, 0, 1);
    vv->addWidget(PageLabel(QStringLiteral("比準価格")), 1, 0);
    vv->addWidget(hijun, 1, 1);
    vv->setColumnStretch(2, 1);
    g->addWidget(caption, r, 0, Qt::AlignTop);
    g->addWidget(values, r++, 1);

    auto* side0 = new QWidget(BuildParent());
    auto* v0 = new QGridLayout(side0);
    v0->setContentsMargins(0, 0, 0, 0);
    v0->addWidget(AddDropButton(0, QStringLiteral("土地補正率文章"), 0), 0, 0);
    v0->addWidget(AddRepTextButton(1, 0), 0, 1);
    v0->addWidget(PageLabel(kH90LineBreak), 1, 0, 1, 2);
    multi(0, QStringLiteral("補正率の内訳："), QStringLiteral("【補正率の内訳】"), {side0});
}

// --- grid ----------------------------------------------------------------------------------

void frmH90::StartGrids()
{
    spread_.StartObject(grid_);
    BindGrid(grid_, spread_);
}

void frmH90::EndGrids()
{
    spread_.EndObject();
}

namespace {

// The digit in front equals the list position, and that position is what the row keeps as text:
// choosing "1-年率" gives "1" in kHendoKbn.
const QStringList kHendoItems{QStringLiteral("0-月率"), QStringLiteral("1-年率")};

}  // namespace

// Runs on each load, after the model and the era list are filled: the row count, the limits of
// three rate columns, the era items and the row defaults all come from there. Row -1 stands for
// the whole column.
void frmH90::setupGrid()
{
    spread_.setMaxCols(kLastCol);
    spread_.setMaxRows(std::max(1, model_.state.rowCount()));
    for (int c = 1; c <= kLastCol; ++c) {
        const QString head = QString::fromUtf8(kH90Columns[c - 1].head);
        spread_.setCellText(c, 0, vb::Variant(head.isEmpty() ? QStringLiteral(" ") : head));
        spread_.setColWidth(c, kH90Columns[c - 1].width);
    }
    grid_->setColHidden(1, true);
    spread_.setColWidth(0, 400);
    spread_.setRowHeight(0, 700);
    // SetupCellTypeFloat takes the maximum before the minimum, and the calls below keep that
    // order.
    auto number = [&](int c, const QString& max, const QString& min, int decimals, bool separator) {
        spread_.SetupCellTypeFloat(c, -1, 1, max, min, static_cast<std::int16_t>(decimals), false, separator);
    };
    for (int c : {kKanriNo1, kJireiNo1})
        spread_.SetupCellTypeEdit(c, -1, 0, 60, spread::CharSetAscii, spread::CaseDefault);
    spread_.SetupCellTypeEdit(kJireiKigo, -1, 0, 4, spread::CharSetAscii, spread::CaseDefault);
    for (int c : {kKanriNo2, kJireiNo2, kJireiNo3})
        number(c, QStringLiteral("99999999"), QStringLiteral("0"), 0, false);
    number(kJireiKakaku, QStringLiteral("999999999"), QStringLiteral("0"), 0, true);
    number(kSisan, QStringLiteral("999999999999"), QStringLiteral("0"), 0, true);
    number(kJijo, QStringLiteral("999.99"), QStringLiteral("0"), 2, false);
    number(kHinto, QStringLiteral("999.99"), QStringLiteral("0"), 2, false);
    number(kNen, QStringLiteral("99"), QStringLiteral("0"), 0, false);
    number(kTuki, QStringLiteral("12"), QStringLiteral("0"), 0, false);
    number(kHi, QStringLiteral("31"), QStringLiteral("0"), 0, false);
    // The month count and the rate of change are the two fixed ranges that reach below zero.
    number(kTukisu, QStringLiteral("9999"), QStringLiteral("-9999"), 0, false);
    number(kHendoRitu, QStringLiteral("999.999"), QStringLiteral("-999.999"), 3, false);
    // Decimals and limits of these rates are report options, so they can differ from one report to
    // the next.
    for (int c : {kJitenRitu, kHyojun, kTiiki}) {
        const frmH90Model::ColumnFormat f = model_.SetHijunFieldFormats(c);
        number(c, vb::CStr(f.max), vb::CStr(f.min), f.decimals, false);
    }
    // The grid expects the items as one tab-separated string. The items have to be in place before
    // showRow selects one by its index.
    auto combo = [&](int c, const QStringList& items) {
        grid_->setCol(c);
        grid_->setRow(spread::All);
        grid_->setCellType(spread::TypeComboBox);
        grid_->setTypeComboBoxList(items.join(QLatin1Char('\t')));
    };
    combo(kNengo, eras_);
    combo(kHendoKbn, kHendoItems);
    grid_->setCol(kJitenButton);
    grid_->setRow(spread::All);
    grid_->setCellType(spread::TypeButton);
    grid_->setTypeButtonText(QStringLiteral("内訳"));
    // Calculated columns: locked against typing, shown in red, and skipped by readRow so that the
    // grid never feeds them back.
    for (int c : {kTukisu, kSisan}) {
        spread_.setCellLock(c, -1, true);
        spread_.setCellForeColor(c, -1, kH90Red);
    }
    // The grid's fresh rows as the model's show them (the kind by its item).
    spread::RowDefaults shown = model_.state.rowDefaults;
    // The model's default is the number of the kind, while the grid's combo cell needs the item's
    // text: "0" becomes "0-月率". A number outside the list gives an empty string.
    if (shown.has(kHendoKbn))
        shown.set(kHendoKbn, kHendoItems.value(int(vb::Val(shown.value(kHendoKbn)))));
    spread::setRowDefaults(grid_, shown);
}

// Writes one model row into the grid, leaving out the button column. It is called under showing_,
// since the cell writes would otherwise come back as user changes.
void frmH90::showRow(int r)
{
    const HijunRow& x = model_.state.row(r);
    for (int c = kKanriNo1; c <= kLastCol; ++c) {
        if (c == kJitenButton)
            continue;
        const QString& v = x[c];
        if (c == kHendoKbn) {
            // An empty kind selects nothing (-1), which readRow turns back into an empty string.
            spread_.setCellCboSelIndex(c, r, static_cast<std::int16_t>(v.isEmpty() ? -1 : int(vb::Val(v))));
        } else if (c == kNengo || c == kKanriNo1 || c == kJireiNo1 || c == kJireiKigo) {
            if (spread_.CellText(c, r) != v)
                spread_.setCellText(c, r, vb::Variant(v));
        } else {
            // A number is written as a value and an empty cell as an empty string, so that
            // "nothing entered" stays distinct from 0.
            spread_.setCellText(c, r, v.isEmpty() ? vb::Variant(QString()) : vb::Variant(vb::Val(v)));
        }
        spread_.setCellTag(c, r, x.tag[static_cast<std::size_t>(c)]);
    }
}

// Copies one grid row into the model without calculating. Rows outside the state are ignored,
// because the grid keeps at least one line of its own.
void frmH90::readRow(int r)
{
    if (r < 1 || r > model_.state.rowCount())
        return;
    HijunRow& x = model_.state.row(r);
    for (int c = kKanriNo1; c <= kLastCol; ++c) {
        if (c == kJitenButton || c == kTukisu || c == kSisan)
            continue;
        if (c == kHendoKbn) {
            const int i = spread_.CellCboSelIndex(c, r);
            x[c] = i < 0 ? QString() : QString::number(i);
        } else if (c == kNengo || c == kKanriNo1 || c == kJireiNo1 || c == kJireiKigo) {
            x[c] = spread_.CellText(c, r);
        } else {
            // The cell text is brought to the form the model stores before the two are compared:
            // "1,250,000" becomes "1250000". An untouched cell then compares equal and keeps its
            // tag, where a mere difference in formatting would have cleared it.
            const QString t = spread_.CellText(c, r).remove(QLatin1Char(',')).trimmed();
            const QString plain = t.isEmpty() ? QString() : vb::CStr(CnvNumVal(vb::Variant(t)));
            if (plain != x[c]) {
                x[c] = plain;
                x.tag[static_cast<std::size_t>(c)].clear();  // a typed value has no formula
            }
        }
    }
}

// Takes over what the user can edit outside the grid. The mean and the price date are display only
// and stay as the state has them; the combo gives -1 when nothing is chosen, which Save leaves
// unwritten.
void frmH90::readControls()
{
    HijunState& s = model_.state;
    s.hyokiKbn = Combo1[2]->listIndex();
    s.kaisu = ImNumber1[5]->value();
    s.hijunBun = ImText1[8]->text();
    s.tuikiBun = ImText1[0]->text();
    s.hijun = ImNumber1[4]->value();
}

void frmH90::showModel()
{
    // Held until the function returns: CellChanged and Compute turn back at once while it is set,
    // so filling the widgets starts no calculation.
    ScopedFlag showing(showing_);
    const HijunState& s = model_.state;
    Combo1[2]->setListIndex(s.hyokiKbn);
    ImNumber1[5]->setValue(s.kaisu);
    // Written only when different, so an unchanged text box is left alone while the user works in
    // it.
    if (ImText1[8]->text() != s.hijunBun)
        ImText1[8]->setText(s.hijunBun);
    if (ImText1[0]->text() != s.tuikiBun)
        ImText1[0]->setText(s.tuikiBun);
    lblKakakuKbn_->setText(s.kakakuLabel);
    ImText1[23]->setText(s.era);
    ShowNumber(ImNumber1[14], false, s.year);
    ShowNumber(ImNumber1[15], false, s.month);
    ShowNumber(ImNumber1[16], false, s.day);
    ShowNumber(ImNumber1[3], false, s.chuyo);
    ShowNumber(ImNumber1[4], false, s.hijun);
    ctl::setTag(ImNumber1[4], s.hijunTag);
    // The grid has to have the model's row count before the loop below, as inserting, deleting or
    // typing in the last row changes it.
    if (spread_.MaxRows() != s.rowCount())
        spread_.setMaxRows(s.rowCount());
    for (int r = 1; r <= s.rowCount(); ++r)
        showRow(r);
}

// One changed cell updates its row, the prices that depend on it and then the whole display. The
// other controls are read first, because showModel would put their old values back.
void frmH90::CellChanged(int col, int row)
{
    if (!Loaded() || showing_ || row < 1 || row > model_.state.rowCount())
        return;
    {
        // The flag covers reading and calculating; the inner block ends before showModel sets it
        // for itself.
        ScopedFlag showing(showing_);
        readControls();
        readRow(row);
        // The last row is the spare one for new cases. Once something is typed there, another is
        // added, so the grid stays one row longer than the entered cases.
        if (row == model_.state.rowCount())
            model_.state.addRow();
        // Era, year, month, day, kind and rate of change feed the time correction, so they go
        // through CalcJitenRitu. Any other cell, a typed 時点修正 included, goes to CalcHijunKakaku
        // and the time correction is not the starting point. The range test relies on the date
        // columns lying side by side.
        const bool dateCell = (col >= kNengo && col <= kHi) || col == kHendoKbn || col == kHendoRitu;
        if (dateCell)
            CalcJitenRitu(model_.state, model_.option, row, true, false);
        else
            CalcHijunKakaku(model_.state, model_.option, row, true);
    }
    showModel();
}

// --- records -------------------------------------------------------------------------------

void frmH90::LoadRecords(dao::Database& db)
{
    UpdateProgressBar();
    eras_.clear();
    if (dao::Database* m = MasterDb(); m && m->isOpen()) {
        const QString list = GetMstList(*m, QStringLiteral("T_WAREKI"), 0, false, 1);
        // Splitting an empty string would give one empty item, so the list is left without items
        // instead. The same holds when the master database is not open.
        if (!list.isEmpty())
            eras_ = list.split(QLatin1Char('\t'));
    }
    model_.Load(db, MasterDb(), Report(), Node());
    UpdateProgressBar();
    setupGrid();
    showModel();
    UpdateProgressBar();
}

// Only the controls outside the grid are read here; CellChanged has already put each edited cell
// into the model.
void frmH90::SaveRecords(dao::Database& db)
{
    UpdateProgressBar();
    readControls();
    model_.Save(db);
}

// Handles a change of a field outside the grid. Text and combo changes are only copied into the
// state, with no new price.
void frmH90::Compute(QWidget* changed)
{
    if (showing_ || !changed)
        return;
    readControls();
    // A typed 比準価格 stays; any other number recomputes it.
    if (qobject_cast<ctl::ImNumber*>(changed) && changed != ImNumber1.value(4)) {
        AdoptHijunKakaku(model_.state, model_.option, true);
        showModel();
    }
}

// --- buttons -------------------------------------------------------------------------------

void frmH90::cmdRow_Click(int index)
{
    if (!Loaded())
        return;
    HijunState& s = model_.state;
    const int active = grid_->activeRow();
    readControls();
    if (index == 0) {
        // No insertion at the spare last row: with three cases and the spare one, rowCount is 4,
        // so row 3 is accepted and row 4 is not.
        if (active < 1 || active >= s.rowCount())
            return;
        s.insertRow(active);
    } else {
        // deleteRow itself decides whether the row may go; when it returns false nothing is
        // recalculated or redrawn.
        if (!s.deleteRow(active))
            return;
    }
    AdoptHijunKakaku(s, model_.option, true);
    showModel();
}

// Gets the rates of one correction for all cases at once, not just for the active row. An empty
// result leaves the grid as it was.
void frmH90::cmdDlgKobetu_Click(int index)
{
    if (index < 0 || index > 2 || !Loaded())
        return;
    const KobetuButton& b = kKobetuButtons[index];
    readControls();
    HijunState& s = model_.state;
    // The first row is a case even while it holds only its defaults.
    const int cases = std::max(1, s.lastDataRow());
    const KobetuResult r = CallKobetu(Folder(), b.kind, Report(), Node(), 0, model_.option, cases);
    if (r.IsEmpty())
        return;
    // With three cases, rows 1 to 3 take Ritu(1) to Ritu(3). The tag is cleared because the old
    // one belonged to the replaced value, and each row gets its trial price from the new rate.
    for (int row = 1; row <= cases; ++row) {
        s.row(row).set(b.col, r.Ritu(row));
        s.row(row).tag[static_cast<std::size_t>(b.col)].clear();
        CalcHijunKakaku(s, model_.option, row, true);
    }
    showModel();
}

// Passes the case's date, the price date and the present rates to the dialog and takes back kind,
// average and time correction together. The row is read from the grid first so that the dialog
// starts from what is displayed.
void frmH90::OpenJitenDialog(int row)
{
    if (!Loaded() || row < 1 || row > model_.state.rowCount())
        return;
    readControls();
    readRow(row);
    HijunState& s = model_.state;
    HijunRow& x = s.row(row);
    JitenCallArgs args;
    // The warning adds "日" to the caller's label.
    args.kakakuLabel = s.kakakuLabel;
    // "評価日" is passed as "評価"; a label without that ending is passed whole, as chop(0) removes
    // nothing.
    args.kakakuLabel.chop(args.kakakuLabel.endsWith(QStringLiteral("日")) ? 1 : 0);
    args.toriJiten = HijunCaseDate(s, row);
    args.kakakuJiten = HijunPriceDate(s);
    // A row without a kind opens the dialog as 0, the monthly rate.
    args.hendoKbn = x[kHendoKbn].isEmpty() ? 0 : int(vb::Val(x[kHendoKbn]));
    args.average = x.num(kHendoRitu);
    args.jitenRitu = x.num(kJitenRitu);
    // Decimals and rounding of "時点修正率", as the standard lot passes them;
    // no database, so the period table of a case is never kept.
    SetJitenOption(args, model_.option, true);
    const JitenAnswer answer = CallJitenDialog(args);
    if (!answer.given)
        return;
    x[kHendoKbn] = QString::number(answer.hendoKbn);
    x.set(kHendoRitu, answer.average);
    x.set(kJitenRitu, answer.jitenRitu);
    x.tag[kJitenRitu].clear();
    // The answer already holds the time correction, so the row continues with the price, as it
    // does after a typed 時点修正.
    CalcHijunKakaku(s, model_.option, row, true);
    showModel();
}

void frmH90::cmdBun_Click()
{
    readControls();
    // Replaces the present text of 比準価格査定理由. The floor is passed as the field displays it, not as
    // a number.
    model_.state.hijunBun = MakeHijunBun(model_.state, ImNumber1[5]->text());
    showModel();
}

// Writes the text only when the report option of this name is not 0; the button does it regardless
// of the option.
void frmH90::CreateBun()
{
    if (model_.option.Settei("文章自動作成") != 0)
        cmdBun_Click();
}
