/*
 * Builds and runs the four-page breakdown of yearly income, building cost, expenses and income
 * price, and keeps its controls in step with model_. A change in a number box or the rent roll
 * arrives at Compute or RollChanged, and both lead to Recalculate, which copies the controls into
 * the model, calculates from the first page on and writes the results back. showing_ is raised
 * while code fills the controls, so that those writes don't start another run. Loading takes the
 * stored row, then the options, then the rent roll; saving writes the row and then the roll.
 */
#include "screens/income/frmH75.h"

#include "common/ScopedFlag.h"
#include "common/widgets/FormRegistry.h"
#include "document/OptionRows.h"
#include "platform/controls/ComboBox.h"
#include "platform/controls/ControlProps.h"
#include "platform/controls/ImNumber.h"
#include "platform/controls/ImText.h"
#include "platform/controls/SSScroll.h"
#include "platform/controls/SSPanel.h"
#include "platform/controls/PictureBox.h"
#include "platform/controls/Label.h"
#include "platform/controls/SSCommand.h"
#include "platform/controls/SpreadGrid.h"
#include "records/ClsTChinryo.h"
#include "records/ClsTShuekiUti.h"
#include "screens/building/CanvasButton.h"
#include "screens/general/PageLine.h"
#include "screens/general/ScreenRow.h"
#include "screens/income/RateKCall.h"

#include <QFrame>
#include <QGridLayout>

namespace {

using W75 = frmH75Model;

// Number boxes are created with this bound in both signs. applyOptionFormats later replaces it on
// the rate and ratio boxes with limits from the options.
constexpr double kH75Limit = 999999999999.0;
// A VB colour value: red sits in the lowest byte, so 255 is pure red.
constexpr std::int32_t kH75Red = 255;
const QString kH75RateTip = QStringLiteral("【還元利回り】　①還元利回りを入力　②粗利回りを入力");
const QString kH75PriceTip = QStringLiteral("【収益価格】　評価額を端数処理した価格もしくは数値入力");

// The format also decides the box width in buildPages: 130 for whole numbers, 90 for formats with
// decimals. For boxes 0, 1, 4, 7 and 103 it is only a starting format, since applyOptionFormats
// replaces it at load.
QString h75Format(int index)
{
    switch (index) {
    case 75:
        return QStringLiteral("#,##0.0000");
    case 80: case 77: case 94: case 125: case 116: case 113: case 112: case 110: case 106: case 1: case 0: case 4:
    case 102:
        return QStringLiteral("#,##0.00");
    case 103: case 7:
        return QStringLiteral("#,##0.0000");
    default:
        return QStringLiteral("#,##0");
    }
}

// The amount columns are not locked here, because the model overwrites them only where the
// matching unit price or month count isn't 0; otherwise the typed amount counts. Totals and
// vacancy rates are locked, as they come from the calculation alone.
std::vector<RentRollColumn> h75Columns()
{
    // Texts take the record's database sizes.
    const ClsTChinryo rec;
    std::vector<RentRollColumn> cols =
        BreakdownScreen::UnitColumns(W75::Headings(), rec.FieldDBLength("F_KUBUN"), rec.FieldDBLength("F_MEISHO"));
    // Column numbers start at 1 and the vector at 0, so column 7 is element 6.
    auto at = [&](int c) -> RentRollColumn& { return cols[std::size_t(c - 1)]; };
    for (int c : {W75::kTokiMen, W75::kTinMen})
        at(c).decimals = 2;
    // The three rent sets share one layout, 9 columns apart: kHoshoMon is 11, so its copies are
    // columns 11, 20 and 29.
    for (int s = 0; s < 3; ++s) {
        const int o = s * W75::kSetStep;
        for (int c : {W75::kHoshoMon + o, W75::kKenMon + o}) {
            at(c).decimals = 1;
            at(c).maxValue = QStringLiteral("999.9");
            at(c).minValue = QStringLiteral("0");
        }
        for (int c : {W75::kTan + o, W75::kKyoTan + o})
            at(c).decimals = 2;
    }
    for (int c : {W75::kKusitu, W75::kKusitu2})
        at(c).decimals = 1;
    // The int casts give the braced list a single element type; a mix of enum and int values would
    // not compile.
    for (int c : {int(W75::kTotal), W75::kTotal + W75::kSetStep, W75::kTotal + 2 * W75::kSetStep, int(W75::kKusitu),
                  int(W75::kKusitu2)})
        at(c).locked = true;
    return cols;
}

}  // namespace

frmH75::frmH75(QWidget* parent)
    : BreakdownScreen(QStringLiteral("frmH75"), QStringLiteral("収益内訳"),
                      QStringLiteral("ホーム > 評価書 > 収益（直接還元法）> 収入費用内訳"),
                      QStringLiteral("ホーム > 評価書 > 収益　> 収入費用内訳"), parent)
{
    // The rent kind belongs to the combo box and stands in neither table, so it is added by hand.
    // Copies() is left out because its entries have no database column.
    QStringList columns{QStringLiteral("F_RINRYO_KBN")};
    for (const W75::Field& f : W75::Fields())
        columns << QString::fromUtf8(f.column);
    for (const auto& [index, column] : W75::Texts())
        columns << QString::fromUtf8(column);
    SetRow(std::make_unique<ScreenRow>([] { return std::make_unique<ClsTShuekiUti>(); }, columns));
    buildPages();
    resize(1100, 760);
}

frmH75::~frmH75()
{
    // Called here because this class's members are still alive and virtual calls still reach its
    // overrides; neither holds any longer in the base destructor.
    Form_Unload();
}

// --- layout -------------------------------------------------------------------------

void frmH75::buildPages()
{
    // The database column is looked up by box number in Fields(). A number that stands only in
    // Copies(), such as 117, leaves the column name empty.
    auto box = [&](int index) {
        QString column, tip;
        for (const W75::Field& f : W75::Fields())
            if (f.index == index)
                column = QString::fromUtf8(f.column);
        if (index == 0 || index == 1 || index == 4)
            tip = kH75RateTip;
        else if (index == 2 || index == 3 || index == 5)
            tip = kH75PriceTip;
        ctl::ImNumber* n = AddNumber(index, column, tip, h75Format(index), -kH75Limit, kH75Limit);
        n->setFixedWidth(h75Format(index) == QStringLiteral("#,##0") ? 130 : 90);
        return n;
    };
    auto text = [&](int index, const QString& master) {
        QString column;
        for (const auto& [i, c] : W75::Texts())
            if (i == index)
                column = QString::fromUtf8(c);
        ctl::ImText* t = AddText(index, column, master, QString());
        t->setFixedWidth(240);
        return t;
    };
    auto L = [this](const QString& s) { return PageLabel(s); };
    // r is taken by reference and moves on only with the second widget, so a caption and its parts
    // share one grid row.
    auto line = [&](QGridLayout* g, int& r, const QString& caption, std::initializer_list<QWidget*> parts) {
        g->addWidget(L(caption), r, 0);
        g->addWidget(PackedRow(parts), r++, 1, Qt::AlignLeft);
    };

    // 1 総収入
    QGridLayout* g1 = AddPage(QStringLiteral("月額賃料・共益費等"), QStringLiteral("1 総収入"));
    int r = 0;
    // The order of the entries matters: readControls takes the list position as rentKind, and
    // position 1 selects the actual rents.
    ctl::ComboBox* kind = AddCombo(11, QStringLiteral("F_RINRYO_KBN"), FieldKind::ListIndex,
                                   {QStringLiteral("0-可能賃料"), QStringLiteral("1-実際賃料")}, QString(), false);
    g1->addWidget(L(QStringLiteral("賃料の種類")), r, 0);
    g1->addWidget(kind, r++, 1, Qt::AlignLeft);
    g1->addWidget(RollBlock(h75Columns(), W75::kBai), r++, 0, 1, 2);
    line(g1, r, QStringLiteral("年額支払賃料"), {box(83), L(QStringLiteral("× 12 ＝")), box(82)});
    line(g1, r, QStringLiteral("年額駐車場"), {box(11), L(QStringLiteral("× 12 ＝")), box(9)});
    line(g1, r, QStringLiteral("年額共益費"), {box(13), L(QStringLiteral("× 12 ＝")), box(12)});
    line(g1, r, QStringLiteral("保証金等の運用益"),
         {box(81), L(QStringLiteral("×")), box(80), L(QStringLiteral("％ ＝")), box(79)});
    line(g1, r, QStringLiteral("権利金等の運用益及び償却額"),
         {box(76), L(QStringLiteral("×")), box(75), L(QStringLiteral("＝")), box(74), L(QStringLiteral("償却年数（")),
          box(78), L(QStringLiteral("年）　運用利回り（")), box(77), L(QStringLiteral("％）"))});
    line(g1, r, QStringLiteral("その他の収入"), {text(23, QStringLiteral("その他収入")), box(73)});
    line(g1, r, QStringLiteral("総　収　益"), {box(72)});
    g1->setColumnStretch(1, 1);

    // 2 建物初期投資額
    QGridLayout* g2 = AddPage(QStringLiteral("建物等の初期投資額"), QStringLiteral("2 建物初期投資額"));
    r = 0;
    line(g2, r, QStringLiteral("建物等の初期投資額"),
         {box(93), L(QStringLiteral("円／㎡ ×")), box(102), L(QStringLiteral("㎡ ×（100％ ＋ 設計監理料率")), box(94),
          L(QStringLiteral("％）＝")), box(92), L(QStringLiteral("（上３桁丸め）"))});
    g2->addWidget(L(QStringLiteral("※1 延床面積は、床面積合計に駐車も加算")), r++, 1);
    g2->setColumnStretch(1, 1);

    // 3 総費用
    QGridLayout* g3 = AddPage(QStringLiteral("総費用"), QStringLiteral("3 総費用"));
    r = 0;
    line(g3, r, QStringLiteral("修　繕　費"), {box(117), L(QStringLiteral("×")), box(125), L(QStringLiteral("％ ＝")), box(127)});
    line(g3, r, QStringLiteral("維持管理費"), {box(115), L(QStringLiteral("×")), box(116), L(QStringLiteral("％ ＝")), box(124)});
    line(g3, r, QStringLiteral("公租公課 土地"), {text(26, QStringLiteral("公租公課")), box(123)});
    line(g3, r, QStringLiteral("公租公課 建物"),
         {box(114), L(QStringLiteral("×")), box(113), L(QStringLiteral("％ ×")), box(112), L(QStringLiteral("/1000 ＝")),
          box(107), L(QStringLiteral("(百円未満切り捨て)"))});
    line(g3, r, QStringLiteral("損害保険料"), {box(111), L(QStringLiteral("×")), box(110), L(QStringLiteral("％ ＝")), box(122)});
    line(g3, r, QStringLiteral("貸倒れ準備費"), {text(25, QStringLiteral("貸倒れ準費")), box(121)});
    line(g3, r, QStringLiteral("空室等による損失相当額"),
         {box(109), L(QStringLiteral("× １／")), box(108), L(QStringLiteral("＝")), box(120)});
    line(g3, r, QStringLiteral("建物等の取壊費用の積立金"),
         {box(105), L(QStringLiteral("×")), box(106), L(QStringLiteral("％ ＝")), box(119)});
    line(g3, r, QStringLiteral("その他費用"), {text(24, QStringLiteral("その他費用")), box(118)});
    line(g3, r, QStringLiteral("総　費　用"), {box(126)});
    line(g3, r, QStringLiteral("（経費率 ） 総費用／総収益"), {box(103)});
    g3->setColumnStretch(1, 1);

    // 4 収益価格
    QGridLayout* g4 = AddPage(QStringLiteral("収益価格"), QStringLiteral("4 収益価格"));
    r = 0;
    // The button number is captured by value, because the click comes long after this lambda has
    // returned. The number is not that of the box beside it: button 2 serves box 1, and
    // cmdDialog2_Click does the mapping.
    auto rateButton = [&](int index) {
        auto* b = CanvasButton(Container()->canvas(), cmdDialog2, index, QStringLiteral("..."),
                               QStringLiteral("簡易入力画面入力します"));
        b->setFixedWidth(28);
        connect(b, &QPushButton::clicked, this, [this, index] { cmdDialog2_Click(index); });
        return b;
    };
    g4->addWidget(L(QStringLiteral("①総収益から総収益に対する費用率を控除した純収益を還元利回りする手法")), r++, 0, 1, 2);
    line(g4, r, QStringLiteral("① 純収益"),
         {box(6), L(QStringLiteral("×（1 －")), box(7), L(QStringLiteral("）＝")), box(10)});
    line(g4, r, QStringLiteral("① 収益価格"),
         {L(QStringLiteral("÷")), box(1), L(QStringLiteral("％")), rateButton(2), L(QStringLiteral("＝")), box(2)});
    g4->addWidget(L(QStringLiteral("②総収益を粗利回りで還元する手法")), r++, 0, 1, 2);
    line(g4, r, QStringLiteral("② 収益価格"),
         {box(8), L(QStringLiteral("÷")), box(0), L(QStringLiteral("％")), rateButton(0), L(QStringLiteral("＝")), box(3)});
    g4->addWidget(L(QStringLiteral("③総収益から総費用を控除して求めた純収益を還元利回りで還元する手法")), r++, 0, 1, 2);
    line(g4, r, QStringLiteral("③ 純収益"), {box(135), L(QStringLiteral("－")), box(134), L(QStringLiteral("＝")), box(133)});
    line(g4, r, QStringLiteral("③ 収益価格"), {L(QStringLiteral("÷")), box(4), L(QStringLiteral("％ ＝")), box(5)});
    g4->setColumnStretch(1, 1);

    // What every recalculation writes over takes no typing.
    for (const auto* list : {&W75::Fields(), &W75::Copies()})
        for (const W75::Field& f : *list)
            if (f.computed)
                LockComputed(ImNumber1[f.index]);
    // The combo box needs its own connection, because Compute lets only number boxes start a run.
    connect(kind, &ctl::ComboBox::click, this, [this] {
        if (!showing_)
            Recalculate();
    });
}

// Gives the rate and ratio boxes the format and limits chosen in the options. It needs
// model_.option to be read already, which is why LoadRecords calls it after ReadOptionList.
void frmH75::applyOptionFormats()
{
    const std::pair<int, const char*> items[] = {
        {1, "還元利回り"}, {0, "還元利回り"}, {4, "還元利回り"}, {103, "収益総費用割合"}, {7, "収益総費用割合"}};
    ScopedFlag showing(showing_);
    for (const auto& [index, item] : items) {
        ctl::ImNumber* n = ImNumber1[index];
        // Value and emptiness are noted before the format and limits change and put back
        // afterwards. Emptiness is kept separately, so that a rate nobody entered is not taken for
        // an entered 0.
        const bool empty = n->isEmpty();
        const double v = n->value();
        n->setFormat(model_.option.FormatString(item));
        n->setMinMax(model_.option.MinValue(item), model_.option.MaxValue(item));
        ShowNumber(n, empty, v);
    }
}

// --- computation ----------------------------------------------------------------------

void frmH75::readControls()
{
    // Computed boxes are read as well as typed ones, so a step the model has to skip leaves the
    // value that was on screen. Box 107 must come in too, since the model keeps it unchanged while
    // no building tax rate is given.
    for (const auto* list : {&W75::Fields(), &W75::Copies()})
        for (const W75::Field& f : *list)
            model_.Set(f.index, ImNumber1[f.index]->value());
    model_.rentKind = Combo1[11]->listIndex();
    model_.rows = Roll().DataRows();
}

// Writes back only what the model computed. Typed boxes are left alone, so the user's entry is not
// rewritten while it is being worked on.
void frmH75::showModel()
{
    // Without the flag, each write that raises a change event would start Recalculate again from
    // inside this method.
    ScopedFlag showing(showing_);
    for (const auto* list : {&W75::Fields(), &W75::Copies()})
        for (const W75::Field& f : *list)
            if (f.computed || (f.index == 107 && model_.buildingTaxComputed))
                ShowNumber(ImNumber1[f.index], false, model_.N(f.index));
    // 公租公課 建物 is the computation's while a rate is given, else typed.
    ctl::ImNumber* tax = ImNumber1[107];
    // The lock follows the last run: with a rate in box 113 or 112 the tax is shown red, without a
    // frame and outside the tab order; once both are 0 it becomes an ordinary entry box again.
    const bool locked = model_.buildingTaxComputed;
    ctl::setReadOnly(tax, locked);
    ctl::setTabStop(tax, !locked);
    tax->setFrameShape(locked ? QFrame::NoFrame : QFrame::StyledPanel);
    tax->setForeColor(ctl::fromVbColor(locked ? kH75Red : 0));
    // The rent roll's computed cells and "計".
    SpreadGrid* g = vaSpread1();
    // Model row 0 is grid row 1. This relies on the model keeping the number and order of the rows
    // that readControls took from the grid.
    for (std::size_t i = 0; i < model_.rows.size(); ++i) {
        const int row = int(i) + 1;
        for (int c = 1; c <= W75::kColumnCount; ++c) {
            const QString& want = model_.rows[i][c];
            // Cells that already show the wanted text are passed over, and so are columns that
            // aren't numbers, as the model computes no texts.
            if (g->getTextAt(c, row) == want || Roll().Column(c).kind != RentRollColumn::Number)
                continue;
            // An empty cell is cleared as text, so that it doesn't turn into a number.
            if (want.isEmpty())
                g->setTextAt(c, row, QString());
            else
                g->setNumberAt(c, row, vb::Val(want));
        }
    }
    Roll().PutRow(Roll().TotalsRow(), model_.totals);
}

void frmH75::Recalculate()
{
    // Loading and showing fill many controls one after another; a run in between would mix new
    // values with old ones.
    if (showing_)
        return;
    readControls();
    // Each page runs on to the next and a page reads only those before it,
    // so a run from the first page ends where a run from the changed page does.
    model_.CalcShuekiUti();
    showModel();
}

// A null argument asks for a full run without any particular control having changed.
void frmH75::Compute(QWidget* changed)
{
    if (showing_)
        return;
    if (!changed) {
        Recalculate();
        return;
    }
    // Text boxes start nothing; the rent kind has its own event.
    if (!qobject_cast<ctl::ImNumber*>(changed))
        return;
    Recalculate();
}

void frmH75::RollChanged()
{
    Recalculate();
}

// Button 2 passes kind 0 and fills box 1, button 0 passes kind 1 and fills box 0; any other number
// does nothing. The box's present value goes to the dialog as its starting point.
void frmH75::cmdDialog2_Click(int index)
{
    const int box = index == 2 ? 1 : index == 0 ? 0 : -1;
    if (box < 0)
        return;
    const auto kind = static_cast<std::int16_t>(index == 2 ? 0 : 1);
    const double value = CallRateK(Folder(), Report(), Node(), kind, ImNumber1[box]->value());
    // A result of 0 leaves the box and all results as they are, so a rate can't be set to 0 this
    // way.
    if (value == 0)
        return;
    {
        // The flag covers only this write and must be down again before Recalculate, which returns
        // at once while it is up. The new rate thus leads to a single run.
        ScopedFlag showing(showing_);
        ShowNumber(ImNumber1[box], false, value);
    }
    Recalculate();
}

// --- load and save ----------------------------------------------------------------------

void frmH75::LoadRecords(dao::Database& db)
{
    // Raised before the first value arrives, so that boxes filled one by one don't calculate on a
    // half-loaded screen.
    ScopedFlag showing(showing_);
    ModalReportScreen::LoadRecords(db);
    ReadOptionList(model_.option, db, Report(), Node());
    // Comes after the stored values are in the boxes, because it carries those values over to the
    // new format.
    applyOptionFormats();
    PutRollRows(W75::LoadRentRoll(db, Report(), Node()));
}

void frmH75::SaveRecords(dao::Database& db)
{
    ModalReportScreen::SaveRecords(db);
    // The rows are taken from the grid, not from model_.rows, so what is stored is what the screen
    // shows.
    W75::SaveRentRoll(db, Report(), Node(), RollRows());
}
