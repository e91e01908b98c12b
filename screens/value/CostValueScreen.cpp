/*
 * Shows and edits the cost valuation of a property group. The controls are only a view: a
 * ValueScreenModel holds rows, texts, totals and computations. Loading runs from database to model
 * to controls. On the way back a changed grid cell is copied to the model at once, while text
 * boxes and the lump sum are read just before saving or composing. showing_ is set while code
 * writes to the controls, so that the change events this raises are not taken for typing. The text
 * buttons call the model's routines, for some kinds only after the screen has been stored.
 */
#include "screens/value/CostValueScreen.h"

#include "common/ErrorBoxes.h"
#include "common/ScopedFlag.h"
#include "common/widgets/FormCalls.h"
#include "common/widgets/FormLifetime.h"
#include "common/widgets/FormRegistry.h"
#include "common/widgets/MainWindowCalls.h"
#include "document/MstCatalogue.h"
#include "document/TreeQueries.h"
#include "platform/controls/ControlProps.h"
#include "platform/controls/ImNumber.h"
#include "platform/controls/ImText.h"
#include "platform/controls/Label.h"
#include "platform/controls/PictureBox.h"
#include "platform/controls/SSCommand.h"
#include "platform/controls/SSScroll.h"
#include "platform/controls/SpreadGrid.h"
#include "platform/dao/Database.h"
#include "screens/building/BuildingFieldBinder.h"
#include "screens/general/MasterPick.h"
#include "screens/general/PageLine.h"
#include "screens/value/ValueGridBinder.h"

#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>

#include <exception>

using namespace value;

namespace {

const QString kValueLineBreak = QStringLiteral("※改行は[Ctrl]+{Enter]");
const QString kTotalTip = QStringLiteral("【合計】　上記表の価格合計");
const QString kBunTip = QStringLiteral("入力した数値等から文章を作成し、代入します。");
// Heights of the lot rows without text: 21.82 points in the lot text table, 11.0
// points in the others.
constexpr int kHoseiRowTwips = 220;
// A point is 20 twips: 21.82 x 20 = 436.4, kept as 436, and 11.0 x 20 = 220.
constexpr int kKakutiBunRowTwips = 436;

CostValueScreen::SijoDialog& sijoDialog()
{
    // A function-local static is built on first use, so SetSijoDialog may be called at any time;
    // the one dialog is shared by all screens of this class.
    static CostValueScreen::SijoDialog dialog;
    return dialog;
}

// The market-correction breakdown (kind 5) of one property with one case
// column; its rounding is asked for 0, as the item's rounding of a rate.
QString openSijoByName(const QString& folder, std::int32_t report, std::int32_t node, double rate, const clsOption& o)
{
    const QString name = QStringLiteral("frmDlgKobetu");
    if (!IsFormClassRegistered(name))
        return QString();
    QWidget* dialog = NewFormByName(name);
    if (!dialog)
        return QString();
    const clsOption::Ref item(QStringLiteral("市場性修正率"));
    QVariant result;
    // The arguments travel by position as variants, so their order and number have to agree with
    // the dialog's ShowForm. An empty result, also returned when the form cannot be made, is
    // handed to TakeSijoUtiwake like any other answer.
    CallFormMethod(dialog, "ShowForm",
                   {folder, 5, int(report), int(node), rate, int(o.Waseki(item)), int(o.Keta(item)), 1,
                    int(o.Round(item, 0))},
                   &result);
    ReleaseForm(dialog);
    return result.toString();
}

}  // namespace

// Replaces the breakdown dialog for all screens of this class. An empty function brings back the
// frmDlgKobetu form, because askSijo tests for one.
void CostValueScreen::SetSijoDialog(SijoDialog dialog)
{
    sijoDialog() = std::move(dialog);
}

// model_ refers to the object owned by ownModel_, so ownModel_ must be declared before model_ in
// the class; members are initialised in declaration order.
CostValueScreen::CostValueScreen(ValueScreenKind kind, QWidget* parent)
    : ReportScreenFrame(formName(kind), QStringLiteral("評価額算出"), address(kind, 0), 7, parent),
      ownModel_(std::make_unique<ValueScreenModel>(kind)),
      model_(*ownModel_)
{
    switches().saveNeedsNode = true;
    switches().stepPrefix = QStringLiteral("STEP6$");
    switches().numberMenu = Switches::NumberMenu::Refreshed;
    switches().gridMenu = Switches::GridMenu::Refreshed;
    switches().enterWrapsFromLast = true;
    model_.onStep = [] { UpdateProgressBar(); };
    buildPages();
    resize(1200, 800);
}

// Takes over a model made by the caller, which must not be null. Reading model->kind() for the
// base is sound because bases are initialised before the member that moves the pointer away.
// Unlike the other constructor, this one builds no pages: that is left to whoever supplies the
// model.
CostValueScreen::CostValueScreen(std::unique_ptr<ValueScreenModel> model, QWidget* parent)
    : ReportScreenFrame(formName(model->kind()), QStringLiteral("評価額算出"), address(model->kind(), 0), 7, parent),
      ownModel_(std::move(model)),
      model_(*ownModel_)
{
    switches().saveNeedsNode = true;
    switches().stepPrefix = QStringLiteral("STEP6$");
    switches().numberMenu = Switches::NumberMenu::Refreshed;
    switches().gridMenu = Switches::GridMenu::Refreshed;
    switches().enterWrapsFromLast = true;
    model_.onStep = [] { UpdateProgressBar(); };
    resize(1200, 800);
}

CostValueScreen::~CostValueScreen()
{
    // Unloading happens here, while the grids and the model still exist and virtual calls still
    // reach this class; in the base destructor neither would hold.
    Form_Unload();
}

// --- layout --------------------------------------------------------------------------

SpreadGrid* CostValueScreen::addGrid(int index, int minHeight)
{
    auto* g = new SpreadGrid(Container()->canvas());
    g->setObjectName(QStringLiteral("vaSpread1"));
    ctl::setArrayIndex(g, index);
    g->setMinimumSize(900, minHeight);
    grids_[index] = g;
    // spreads_[index] creates the wrapper entry for this grid; StartGrids attaches the two later.
    // The index is also the key of the model's grid, so one number links control, wrapper and
    // data.
    BindGrid(g, spreads_[index]);
    JoinEnterOrder(g);
    connect(g, &SpreadGrid::change, this, [this, index](int col, int row) { vaSpread1_Change(index, col, row); });
    connect(g, &SpreadGrid::buttonClicked, this,
            [this, index](int col, int row, int) { vaSpread1_ButtonClicked(index, col, row); });
    return g;
}

ctl::ImNumber* CostValueScreen::addTotal(int index)
{
    // The index ties the box to the entry of model_.totals with the same key; showNumbers fills it
    // from there, and nothing reads it back.
    auto* n = ImNTotal.add(index, new ctl::ImNumber(Container()->canvas()));
    n->setFormat(QStringLiteral("#,##0"));
    n->setMinMax(-ValueGrid::kPriceLimit, ValueGrid::kPriceLimit);
    ctl::setReadOnly(n, true);
    n->setToolTip(kTotalTip);
    n->setFixedWidth(160);
    // A field of no column, so that a click shows its formula in the
    // property window; still out of the Enter order.
    BindField(n, FieldKind::Number, QString());
    ctl::setTabStop(n, false);
    return n;
}

ctl::SSCommand* CostValueScreen::addBunButton(int index, const QString& caption)
{
    auto* b = cmdBun.add(index, new ctl::SSCommand(caption, Container()->canvas()));
    b->setToolTip(kBunTip);
    // A click leaves the focus where it was, so it does not end the editing of a text box;
    // cmdBun_Click reads the boxes itself.
    b->setFocusPolicy(Qt::NoFocus);
    ctl::setTabStop(b, false);
    connect(b, &QPushButton::clicked, this, [this, index] { cmdBun_Click(index); });
    return b;
}

void CostValueScreen::addFormatLabel()
{
    // The format number in the title bar, beside the caption.
    if (auto* title = findChild<ctl::PictureBox*>(QStringLiteral("picTitle"))) {
        label32_ = new ctl::Label(formatNumber(Kind(), 0), title);
        label32_->setObjectName(QStringLiteral("Label1"));
        ctl::setArrayIndex(label32_, 32);
        QFont f = label32_->font();
        f.setPointSize(f.pointSize() + 8);
        f.setBold(true);
        label32_->setFont(f);
        if (auto* row = qobject_cast<QHBoxLayout*>(title->layout()))
            row->insertWidget(0, label32_);
    }
}

ctl::ImText* CostValueScreen::addTextBox(int index, const QString& master, const QString& tip)
{
    // The index is the key of the text in the model. readControls and showTexts visit only the
    // indexes GroupTexts lists, so a box with another number would be neither filled nor stored.
    ctl::ImText* t = AddText(index, QString(), master, tip, true);
    t->setFixedSize(900, 110);
    return t;
}

// A text's caption line: the caption, notes, its buttons and the line-break hint.
void CostValueScreen::addHead(QGridLayout* page, int& r, std::initializer_list<QWidget*> parts)
{
    // r is the next free row of the page. Each add method raises it through the reference, so the
    // order of the calls is the order on the page.
    page->addWidget(PackedRow(parts), r++, 0, 1, 2, Qt::AlignLeft);
}

void CostValueScreen::addTotalRow(QGridLayout* page, int& r, int index)
{
    page->addWidget(PackedRow({PageLabel(QStringLiteral("合　計")), addTotal(index), PageLabel(QStringLiteral("円"))}), r++,
                    0, 1, 2, Qt::AlignRight);
}

ctl::ImNumber* CostValueScreen::addLumpRow(QGridLayout* page, int& r, int index, const QString& caption)
{
    ctl::ImNumber* lump = AddNumber(index, QString(), QStringLiteral("【一括価格】　上記表の評価額合計"),
                                    QStringLiteral("#,##0"), -ValueGrid::kPriceLimit, ValueGrid::kPriceLimit);
    lump->setFixedWidth(180);
    ReplacesTyping(lump);
    page->addWidget(PackedRow({PageLabel(caption), lump, PageLabel(QStringLiteral("円"))}), r++, 0, 1, 2,
                    Qt::AlignRight);
    return lump;
}

ctl::Label* CostValueScreen::numberedLabel(const QString& caption, int index) const
{
    ctl::Label* l = PageLabel(caption);
    l->setObjectName(QStringLiteral("Label1"));
    ctl::setArrayIndex(l, index);
    return l;
}

ctl::Label* CostValueScreen::lineBreakLabel() const
{
    return PageLabel(kValueLineBreak);
}

void CostValueScreen::addBasicParts(QGridLayout* p1, int& r)
{
    p1->addWidget(PageLabel(QStringLiteral("１　基礎となる価格")), r++, 0, 1, 2);
    addHead(p1, r, {PageLabel(QStringLiteral("①土地")), PageLabel(QStringLiteral("※ 一体画地ごとに表や文章が印刷されます。")),
                    PageLabel(kValueLineBreak)});
    p1->addWidget(addGrid(kKakutiBun, 110), r++, 0, 1, 2);
    p1->addWidget(addGrid(kToti, 140), r++, 0, 1, 2);
    // Total boxes are numbered by key, not by position: 3 stands under the land table, 4 under the
    // buildings and 1 under the site-use rights.
    addTotalRow(p1, r, 3);
    p1->addWidget(addGrid(kHosei, 110), r++, 0, 1, 2);
    addHead(p1, r, {PageLabel(QStringLiteral("②建物")), AddDropButton(3, QStringLiteral("建物評価文章"), 2),
                    AddRepTextButton(4, 2), PageLabel(kValueLineBreak)});
    p1->addWidget(addTextBox(2, QStringLiteral("建物評価文章"), QStringLiteral("【建物価格決定文章】　文章入力")), r++, 0, 1,
                  2);
    p1->addWidget(addGrid(kTate, 140), r++, 0, 1, 2);
    p1->addWidget(PageLabel(QStringLiteral("※ 現価率の内訳は建物画面で入力します。")), r++, 0, 1, 2);
    addTotalRow(p1, r, 4);
}

void CostValueScreen::addTuikiPart(QGridLayout* p1, int& r, int repButton)
{
    addHead(p1, r, {PageLabel(QStringLiteral("追記文章：")),
                    PageLabel(QStringLiteral("「基礎となる価格」の後に追記する文章、収益物件で収益を求めることが不適当な場合はその理由も記載")),
                    AddDropButton(1, QStringLiteral("追記文章"), 5), AddRepTextButton(repButton, 5), PageLabel(kValueLineBreak)});
    p1->addWidget(addTextBox(5, QStringLiteral("追記文章"),
                             QStringLiteral("【追記文章】　基礎となる価格の後に追記する文章や、収益物件であるが、収益価格を求めることが不適当な場合の理由を入力")),
                  r++, 0, 1, 2);
}

void CostValueScreen::addHanteiPart(QGridLayout* p2, int& r, const QString& tip)
{
    addHead(p2, r, {PageLabel(QStringLiteral("２　評価額の判定")), AddDropButton(0, QStringLiteral("評価額決定文章"), 3),
                    AddRepTextButton(1, 3), PageLabel(kValueLineBreak)});
    p2->addWidget(addTextBox(3, QStringLiteral("評価額決定文章"), tip), r++, 0, 1, 2);
}

void CostValueScreen::addSikitiPart(QGridLayout* p2, int& r, const QString& label, const QString& textLabel,
                                    const QString& tip, int riyokenButton)
{
    p2->addWidget(numberedLabel(label, 3), r++, 0, 1, 2);
    p2->addWidget(addGrid(kSikiti, 120), r++, 0, 1, 2);
    addTotalRow(p2, r, 1);
    ctl::Label* label7 = numberedLabel(textLabel, 7);
    // Any negative number means no land-use right button. 0 cannot mean that, because cmdBun 0 is
    // the button of the correction texts.
    if (riyokenButton >= 0) {
        // The land-use right button carries no caption, only its tooltip;
        // still wide enough to be found and clicked.
        ctl::SSCommand* riyoken = addBunButton(riyokenButton, QString());
        riyoken->setMinimumWidth(32);
        addHead(p2, r, {label7, PageLabel(QStringLiteral("※ 更地以外")), AddRepTextButton(5, 25), riyoken,
                        PageLabel(kValueLineBreak)});
    } else {
        addHead(p2, r, {label7, PageLabel(QStringLiteral("※ 更地以外")), AddRepTextButton(5, 25), PageLabel(kValueLineBreak)});
    }
    p2->addWidget(addTextBox(25, QStringLiteral("積算価格判定文章"), tip), r++, 0, 1, 2);
}

void CostValueScreen::addHoseiRituPart(QGridLayout* p2, int& r)
{
    addHead(p2, r, {PageLabel(QStringLiteral("各補正率内訳文章：")), AddDropButton(6, QStringLiteral("土地補正率文章"), 20),
                    addBunButton(0, QStringLiteral("文章自動作成")), AddRepTextButton(6, 20), PageLabel(kValueLineBreak)});
    p2->addWidget(addTextBox(20, QStringLiteral("土地補正率文章"), QStringLiteral("【補正率内容】　各補正率の内容を文章入力")), r++,
                  0, 1, 2);
}

void CostValueScreen::addSonotaPart(QGridLayout* p2, int& r, int repButton)
{
    addHead(p2, r, {PageLabel(QStringLiteral("その他記載事項：")),
                    PageLabel(QStringLiteral("評価額の判定の後に追記する事項があれば記載する")),
                    AddDropButton(5, QStringLiteral("追記文章"), 7), AddRepTextButton(repButton, 7),
                    PageLabel(kValueLineBreak)});
    p2->addWidget(addTextBox(7, QStringLiteral("追記文章"),
                             QStringLiteral("【その他の記載事項】　表の下へ記載事項がある場合はここへ文章を入力")),
                  r++, 0, 1, 2);
}

void CostValueScreen::buildPages()
{
    const ScreenTexts st = screenTexts(Kind());
    addFormatLabel();

    // Page 1: the basic prices.
    QGridLayout* p1 = AddPage(QStringLiteral("1 評価額算出の過程"), QStringLiteral("1 算出過程"));
    int r = 0;
    addBasicParts(p1, r);
    addTuikiPart(p1, r);

    // Page 2: the value judgement, the site-use right and the valuation.
    QGridLayout* p2 = AddPage(QStringLiteral("2 評価額決定"));
    // Each page has its own layout, so the row count starts again.
    r = 0;
    addHanteiPart(p2, r, st.hanteiTip);
    addSikitiPart(p2, r, st.sikitiLabel, st.sikitiTextLabel, st.sikitiTip, st.riyokenButton ? 1 : -1);
    addHead(p2, r, {PageLabel(QStringLiteral("②　内訳価格及び一括価格")), AddDropButton(4, QStringLiteral("内訳価格文章"), 30),
                    AddRepTextButton(0, 30), PageLabel(kValueLineBreak)});
    p2->addWidget(addTextBox(30, QString(), st.utiwakeTip), r++, 0, 1, 2);
    p2->addWidget(numberedLabel(st.senyuNote, 28), r++, 0, 1, 2);
    p2->addWidget(addGrid(kHyoka, 180), r++, 0, 1, 2);
    addLumpRow(p2, r, kIkkatuBox);
    addHoseiRituPart(p2, r);
    addSonotaPart(p2, r);
}

SpreadGrid* CostValueScreen::vaSpread1(int index) const
{
    const auto it = grids_.find(index);
    return it == grids_.end() ? nullptr : it->second;
}

int CostValueScreen::gridIndex(const SpreadGrid* grid) const
{
    // 0 is the answer for a grid that is not on this screen. GridCellPicked relies on that, so no
    // grid may be given the index 0.
    for (const auto& [index, g] : grids_)
        if (g == grid)
            return index;
    return 0;
}

void CostValueScreen::StartGrids()
{
    for (auto& [index, g] : grids_) {
        ClaSpread& s = spreads_[index];
        // The wrapper must hold its grid before Setup writes captions, formats and hidden columns
        // through it.
        s.StartObject(g);
        ValueGridBinder::Setup(s, model_.grid(index));
    }
}

void CostValueScreen::EndGrids()
{
    for (auto& [index, s] : spreads_)
        s.EndObject();
}

// --- life cycle ---------------------------------------------------------------------------

dao::Database* CostValueScreen::openDb() const
{
    dao::Database* db = ReportDb();
    // A database that exists but is closed also gives null, so callers need only one test.
    return db && db->isOpen() ? db : nullptr;
}

void CostValueScreen::refreshFormat()
{
    std::int32_t format = 0;
    // Only these two kinds have a format that depends on the node and so need the database. The
    // others go on with format 0 and get their number and address even when no database is open.
    if (Kind() == ValueScreenKind::H295 || Kind() == ValueScreenKind::H298) {
        dao::Database* db = openDb();
        if (!db)
            return;
        try {
            format = GetShosikiType(*db, Node());
        } catch (const std::exception&) {
            return;  // the title and address keep what they showed
        }
    }
    if (label32_)
        label32_->setText(formatNumber(Kind(), format));
    SetAddress(address(Kind(), format));
}

void CostValueScreen::FillLists()
{
    refreshFormat();
}

bool CostValueScreen::event(QEvent* e)
{
    // The format may have been changed in another window in the meantime, so it is read again when
    // this one comes to the front. With report 0 there is no node to read it for.
    if (e->type() == QEvent::WindowActivate && Report() != 0)
        refreshFormat();
    return ReportScreenFrame::event(e);
}

void CostValueScreen::BeforeClear()
{
    if (dao::Database* db = openDb()) {
        // The options come first because they alter the model's grids, from which Setup then takes
        // its settings. Wrappers without a grid are passed over.
        model_.ReadOptions(*db, Report(), Node());
        // The set-up changed captions, formats and hidden columns.
        for (auto& [index, s] : spreads_)
            if (s.grid())
                ValueGridBinder::Setup(s, model_.grid(index));
    }
}

void CostValueScreen::LoadRecords(dao::Database& db)
{
    // Clearing first keeps rows of the previous node from mixing with those of a load that stops
    // half-way. On success nothing is shown here; Compute without a changed control does that.
    model_.Clear();
    try {
        model_.LoadRecords(db);
    } catch (...) {
        // The rows read before the failure stay in sight; the frame will not save them.
        ShowModel();
        throw;
    }
}

void CostValueScreen::AfterLoad()
{
    model_.LoadComputations();
}

void CostValueScreen::SaveRecords(dao::Database& db)
{
    // Grid cells are already in the model, but typed texts and the lump sum are not: without this
    // step Save would store their old contents.
    readControls();
    model_.Save(db);
}

void CostValueScreen::Compute(QWidget* changed)
{
    if (showing_)
        return;
    // No changed control means that everything is to be shown anew. For a control other than the
    // lump-sum box nothing happens: its value waits there until readControls.
    if (!changed) {
        ShowModel();
        return;
    }
    // A typed lump-sum value gives way to the sum at once.
    if (changed == ImNumber1.value(kIkkatuBox)) {
        readControls();
        model_.routines().CalcIkkatuKakaku(model_);
        showNumbers();
    }
}

// --- model and controls -------------------------------------------------------------------

void CostValueScreen::readControls()
{
    // A text without a box on this screen is skipped, so the model keeps what was loaded for it
    // and does not lose it on saving.
    for (const GroupText& t : model_.GroupTexts())
        if (ctl::ImText* box = ImText1.value(t.index))
            model_.texts[t.index] = box->text();
    if (ctl::ImNumber* box = ImNumber1.value(kIkkatuBox))
        BuildingFieldBinder::Read(model_.ikkatu, box);
}

void CostValueScreen::showTexts()
{
    ScopedFlag showing(showing_, true);
    for (const GroupText& t : model_.GroupTexts())
        if (ctl::ImText* box = ImText1.value(t.index))
            if (box->text() != model_.texts[t.index])
                box->setText(model_.texts[t.index]);
}

void CostValueScreen::showNumbers()
{
    ScopedFlag showing(showing_, true);
    if (ctl::ImNumber* box = ImNumber1.value(kIkkatuBox))
        BuildingFieldBinder::Show(*this, model_.ikkatu, box, false);
    for (auto& [index, field] : model_.totals)
        if (ctl::ImNumber* box = ImNTotal.value(index))
            BuildingFieldBinder::Show(*this, field, box, false);
}

void CostValueScreen::showGrid(int index)
{
    const auto it = spreads_.find(index);
    if (it == spreads_.end() || !it->second.grid())
        return;
    ScopedFlag showing(showing_, true);
    ValueGridBinder::Show(it->second, model_.grid(index));
    // Fitting comes after Show because the heights follow from the texts now in the cells.
    if (fittedGrids_.count(index))
        fitLotRows(index);
}

void CostValueScreen::fitLotRows(int index, int row)
{
    ClaSpread& s = spreads_[index];
    const int least = index == kKakutiBun ? kKakutiBunRowTwips : kHoseiRowTwips;
    // A row above 0 is fitted alone, otherwise all are: row 3 runs from 3 to 3, row 0 in a grid of
    // five from 1 to 5.
    for (int r = row > 0 ? row : 1; r <= (row > 0 ? row : s.MaxRows()); ++r)
        ValueGridBinder::FitRowHeight(s, r, least);
}

void CostValueScreen::ShowModel()
{
    // The list may name tables this screen does not have; showGrid returns at once for those.
    for (int g : kGrids)
        showGrid(g);
    showTexts();
    showNumbers();
}

// --- events -------------------------------------------------------------------------------

void CostValueScreen::vaSpread1_Change(int index, int col, int row)
{
    if (showing_)
        return;
    // The cell has to be in the model before CellChanged computes from it. Its result says whether
    // the row needs a new height.
    ValueGridBinder::Read(spreads_[index], model_.grid(index), col, row);
    const bool fit = model_.CellChanged(index, col, row);
    ScopedFlag showing(showing_, true);
    // A change in the valuation table alters computed cells of the same row and the sums, so both
    // are shown again. The flag set above keeps these writes from entering this handler a second
    // time.
    if (index == kHyoka) {
        ValueGridBinder::ShowRow(spreads_[index], model_.grid(index), row);
        showNumbers();
    }
    if (fit)
        fitLotRows(index, row);
}

void CostValueScreen::vaSpread1_ButtonClicked(int index, int col, int row)
{
    if (showing_ || row < 1)
        return;
    if (index == kHyoka && col == model_.hyoka().button)
        sijoButton(row);
    else if (index == kHosei && col == kHoseiButton)
        hoseiButton(row);
    else if (index == kKakutiBun && col == kLotBunButton)
        kakutiBunButton(row);
}

void CostValueScreen::sijoButton(int row)
{
    ValueGrid& t = model_.grid(kHyoka);
    // The grid can have more rows than the model; a click on one without a property does nothing.
    if (row > t.rowCount())
        return;
    const QString answer = askSijo(t.row(row).node, t.value(model_.hyoka().sijo, row));
    // The dialog's answer is judged by the model. If it is not taken, row and totals stay as they
    // are.
    if (!model_.TakeSijoUtiwake(row, answer))
        return;
    ScopedFlag showing(showing_, true);
    ValueGridBinder::ShowRow(spreads_[kHyoka], t, row);
    showNumbers();
}

QString CostValueScreen::askSijo(std::int32_t node, double rate)
{
    const SijoDialog& dialog = sijoDialog();
    return dialog ? dialog(Folder(), Report(), node, rate, model_.option) : openSijo(node, rate);
}

QString CostValueScreen::openSijo(std::int32_t node, double rate)
{
    return openSijoByName(Folder(), Report(), node, rate, model_.option);
}

// Tells whether a button has to store the screen first; a negative index stands for the correction
// buttons in the lot table. H295 stores for both -1 and 0, H298 for 0 only, H21 for neither, and
// an index above 0 never does.
bool CostValueScreen::StoresBeforeText(int bunIndex) const
{
    // The standard screens' texts read the stored rows: store what is on the screen first.
    if (bunIndex < 0)
        return Kind() == ValueScreenKind::H295 || Kind() == ValueScreenKind::H217;
    return bunIndex == 0 && Kind() != ValueScreenKind::H21 && Kind() != ValueScreenKind::H22 &&
           Kind() != ValueScreenKind::H221;
}

void CostValueScreen::hoseiButton(int row)
{
    // A text is not made from a file that does not hold the screen.
    if (StoresBeforeText(-1) && !SavedReportDb())
        return;
    dao::Database* db = openDb();
    if (!db)
        return;
    QString text;
    try {
        // If the routine fails, the error is shown and TakeHoseiBun is not reached, so the row
        // keeps its earlier text.
        text = model_.routines().MakeHoseiBun(model_, *db, row);
    } catch (const std::exception& e) {
        ShowErrMsg(e);
        return;
    }
    if (!model_.TakeHoseiBun(row, text))
        return;
    ScopedFlag showing(showing_, true);
    ValueGridBinder::ShowRow(spreads_[kHosei], model_.grid(kHosei), row);
    fitLotRows(kHosei, row);
}

void CostValueScreen::kakutiBunButton(int row)
{
    SpreadGrid* g = vaSpread1(kKakutiBun);
    if (!g || row > model_.grid(kKakutiBun).rowCount())
        return;
    std::vector<MstKind> catalogue;
    const std::int32_t count = GetMstCatalogue(catalogue);
    const QString chosen =
        masterpick::PickText(catalogue, count, FindMstIndex(catalogue, count, QStringLiteral("土地評価文章")));
    if (chosen.isEmpty())
        return;
    ClaSpread& s = spreads_[kKakutiBun];
    // Asked before the cell is touched: while this very cell is being edited the chosen text goes
    // in at the selection and the rest stays, otherwise it replaces the whole cell.
    const bool editing = g->editMode() && g->activeCol() == kLotBun && g->activeRow() == row;
    {
        ScopedFlag showing(showing_, true);
        if (editing)
            g->setSelText(chosen);
        else
            s.setCellText(kLotBun, row, vb::Variant(chosen));
        g->setActiveCell(kLotBun, row);
    }
    // The change event was ignored while showing_ was set, so the cell is copied to the model
    // here. Without this the chosen text would be seen but not stored.
    ValueGridBinder::Read(s, model_.grid(kKakutiBun), kLotBun, row);
    fitLotRows(kKakutiBun, row);
    EnterGridCell(g, kLotBun, row);
}

QString CostValueScreen::GridCellMaster(const SpreadGrid* grid, int col, int row) const
{
    (void)row;
    // Only the two text columns have a master; for any other cell the empty name says there is
    // none. The lot text uses the same master as its button in kakutiBunButton.
    const int index = gridIndex(grid);
    if (index == kHosei && col == kHoseiBun)
        return QStringLiteral("土地補正率文章");
    if (index == kKakutiBun && col == kLotBun)
        return QStringLiteral("土地評価文章");
    return QString();
}

void CostValueScreen::GridCellPicked(SpreadGrid* grid, int col, int row)
{
    const int index = gridIndex(grid);
    // A picked text takes the same path as a typed one: into the model, recomputed, and the row
    // fitted.
    if (index)
        vaSpread1_Change(index, col, row);
}

void CostValueScreen::cmdBun_Click(int index)
{
    // If the storing fails, no text is made, since it would come from rows that differ from the
    // screen.
    if (StoresBeforeText(index) && !SavedReportDb())
        return;
    dao::Database* db = openDb();
    if (!db)
        return;
    // Typed texts must be in the model before composing; otherwise showTexts below would put the
    // older model texts over them.
    readControls();
    try {
        model_.cmdBun(*db, index);
    } catch (const std::exception& e) {
        ShowErrMsg(e);
    }
    // Runs after a failure too, so the boxes agree with whatever the model holds by then.
    showTexts();
}

bool CostValueScreen::composeHoseiTexts()
{
    if (!model_.AutoText())
        return false;
    // Each row goes through the button's own handler, with its storing and its error box, so a row
    // that fails does not stop the next one. The result is true even then; false means only that
    // automatic texts are switched off.
    for (int r = 1; r <= model_.HoseiRows(); ++r)
        hoseiButton(r);
    return true;
}

void CostValueScreen::CreateBun()
{
    // The texts of the single lots are made first, then the text of cmdBun 0. With automatic texts
    // off neither is touched.
    if (composeHoseiTexts())
        cmdBun_Click(0);
}
