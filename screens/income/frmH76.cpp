/*
 * Builds the four pages of the income capitalization screen and carries values between its
 * controls and frmH76Model, which does the arithmetic. Changes in number boxes and the rent roll
 * both end in CalcShuekiUtiNo2, which reads the controls, runs the model and shows the computed
 * boxes, the adopted column kSaiyou and the totals row. showing_ is up during loading and while
 * results are written, so that these writes don't set off a further run. Saving stores the box
 * values through the base screen and then the rows of the grid.
 */
#include "screens/income/frmH76.h"

#include "common/ScopedFlag.h"
#include "document/OptionRows.h"
#include "platform/controls/ControlProps.h"
#include "platform/controls/ImNumber.h"
#include "platform/controls/ImText.h"
#include "platform/controls/SSScroll.h"
#include "platform/controls/SSPanel.h"
#include "platform/controls/PictureBox.h"
#include "platform/controls/Label.h"
#include "platform/controls/SSCommand.h"
#include "platform/controls/SpreadGrid.h"
#include "records/ClsTChinryoNo2.h"
#include "records/ClsTShuekiUtiNo2.h"
#include "screens/general/PageLine.h"
#include "screens/general/ScreenRow.h"

#include <QGridLayout>

namespace {

using W76 = frmH76Model;

// Bound for the number boxes in both signs.
constexpr double kH76Limit = 999999999999.0;
const QString kH76RateTip = QStringLiteral("【還元利回り】　①還元利回りを入力　②粗利回りを入力");

// The returned format also sets the box width in buildPages: whole-number boxes are 130 wide,
// boxes with decimals 90.
QString h76Format(int index)
{
    switch (index) {
    case 0: case 5: case 11:
        return QStringLiteral("#,##0.00");
    case 3: case 7: case 29: case 32: case 33: case 34: case 39: case 13: case 15:
        return QStringLiteral("#,##0.0");
    case 17: case 19: case 21: case 23: case 25: case 27:
        return QStringLiteral("#,##0.00");
    default:
        return QStringLiteral("#,##0");
    }
}

// Describes the rent roll's columns for RollBlock. The two area columns get two decimals.
std::vector<RentRollColumn> h76Columns()
{
    // Texts take the record's database sizes.
    const ClsTChinryoNo2 rec;
    std::vector<RentRollColumn> cols =
        BreakdownScreen::UnitColumns(W76::Headings(), rec.FieldDBLength("F_KUBUN"), rec.FieldDBLength("F_MEISHO"));
    // Turns the column number, which starts at 1, into a vector position, which starts at 0.
    auto at = [&](int c) -> RentRollColumn& { return cols[std::size_t(c - 1)]; };
    for (int c : {W76::kYukaMen, W76::kChinMen})
        at(c).decimals = 2;
    // CalcShuekiUtiNo2 writes this column from the model, so anything typed here would be lost on
    // the next run.
    at(W76::kSaiyou).locked = true;
    return cols;
}

}  // namespace

frmH76::frmH76(QWidget* parent)
    : BreakdownScreen(QStringLiteral("frmH76"), QStringLiteral("収益還元法"),
                      QStringLiteral("ホーム > 評価書 > 収益　> 収益還元法"),
                      QStringLiteral("ホーム > 評価書 > 収益　> 収益還元法"), parent)
{
    // The stored columns come from the model's two tables alone, so a box or text added there is
    // stored without a change here.
    QStringList columns;
    for (const W76::Field& f : W76::Fields())
        columns << QString::fromUtf8(f.column);
    for (const W76::TextField& t : W76::Texts())
        columns << QString::fromUtf8(t.column);
    SetRow(std::make_unique<ScreenRow>([] { return std::make_unique<ClsTShuekiUtiNo2>(); }, columns));
    buildPages();
    resize(1100, 760);
}

frmH76::~frmH76()
{
    // Must run in this destructor: model_ and the overrides of this class are gone by the time the
    // base destructor starts.
    Form_Unload();
}

void frmH76::buildPages()
{
    // Finds the database column by box number in Fields(). Without an entry there the name stays
    // empty. Only the two rate boxes 32 and 33 get a tip.
    auto box = [&](int index) {
        QString column;
        for (const W76::Field& f : W76::Fields())
            if (f.index == index)
                column = QString::fromUtf8(f.column);
        const QString tip = index == 32 || index == 33 ? kH76RateTip : QString();
        ctl::ImNumber* n = AddNumber(index, column, tip, h76Format(index), -kH76Limit, kH76Limit);
        n->setFixedWidth(h76Format(index) == QStringLiteral("#,##0") ? 130 : 90);
        return n;
    };
    // Finds the text box's entry in Texts() and creates the control from it. A memo box has a
    // fixed size of 620 by 80 and ignores the width argument, while a single-line box uses it.
    auto text = [&](int index, const QString& master, int width) {
        for (const W76::TextField& t : W76::Texts()) {
            if (t.index != index)
                continue;
            ctl::ImText* w = AddText(index, QString::fromUtf8(t.column), master, QString(), t.memo);
            if (t.memo)
                w->setFixedSize(620, 80);
            else
                w->setFixedWidth(width);
            return w;
        }
        // Reached when the number isn't in Texts(), so numbers used below must have an entry
        // there. The cast is needed because all returns of a lambda must have the same type.
        return static_cast<ctl::ImText*>(nullptr);
    };
    auto L = [this](const QString& s) { return PageLabel(s); };
    // The caption and its parts go into the same grid row; r moves on only after the second
    // widget.
    auto line = [&](QGridLayout* g, int& r, const QString& caption, std::initializer_list<QWidget*> parts) {
        g->addWidget(L(caption), r, 0);
        g->addWidget(PackedRow(parts), r++, 1, Qt::AlignLeft);
    };
    auto heading = [&](QGridLayout* g, int& r, const QString& caption) {
        ctl::Label* l = L(caption);
        // font() gives read-only access, so bold is set on a copy that is then handed back to the
        // label.
        QFont f = l->font();
        f.setBold(true);
        l->setFont(f);
        // Spans both columns, so a long heading doesn't widen the caption column.
        g->addWidget(l, r++, 0, 1, 2);
    };

    QGridLayout* g1 = AddPage(QStringLiteral("物件概要"), QStringLiteral("1 物件概要"));
    int r = 0;
    heading(g1, r, QStringLiteral("Ⅰ.物件概要"));
    line(g1, r, QStringLiteral("所在地番"), {text(0, QStringLiteral("所在"), 480)});
    line(g1, r, QStringLiteral("建物の名称"), {text(1, QString(), 480)});
    line(g1, r, QStringLiteral("種　　類"), {text(2, QStringLiteral("用途現況"), 240)});
    line(g1, r, QStringLiteral("構　造"), {text(3, QStringLiteral("構造"), 240)});
    line(g1, r, QStringLiteral("延床面積"), {box(0), L(QStringLiteral("㎡"))});
    line(g1, r, QStringLiteral("経過年数"), {box(1), L(QStringLiteral("年　総耐用年数")), box(2), L(QStringLiteral("年"))});
    line(g1, r, QStringLiteral("残存耐用年数"), {box(3), L(QStringLiteral("年　築年数経過率")), box(4), L(QStringLiteral("％"))});
    line(g1, r, QStringLiteral("土地面積"), {box(5), L(QStringLiteral("㎡"))});
    line(g1, r, QStringLiteral("基準容積率"), {box(6), L(QStringLiteral("％　容積使用率")), box(7), L(QStringLiteral("％"))});
    g1->setColumnStretch(1, 1);

    QGridLayout* g2 = AddPage(QStringLiteral("有効総収益"), QStringLiteral("2 有効総収益"));
    r = 0;
    heading(g2, r, QStringLiteral("Ⅱ.収益価格"));
    heading(g2, r, QStringLiteral("(1)有効総収益"));
    // The roll takes a whole row across both columns; the income line below it is for figures
    // drawn from it.
    g2->addWidget(RollBlock(h76Columns(), W76::kBai), r++, 0, 1, 2);
    line(g2, r, QStringLiteral("有効総収益(想定賃料含)"),
         {L(QStringLiteral("（（AorA'）採用賃料")), box(8), L(QStringLiteral("＋ Ｂ 共益費等")), box(9),
          L(QStringLiteral("）× 12 ＝")), box(10), L(QStringLiteral("円／年"))});
    line(g2, r, QStringLiteral("想定率【A'÷(AorA')】"), {box(11), L(QStringLiteral("％"))});
    line(g2, r, QStringLiteral("※想定賃料採用の理由："), {text(4, QString(), 0)});
    // The last argument, 4, is the number of the text box created just above. The pair of button 1
    // and text 7 on the expense page works the same way, so the two numbers have to be changed
    // together.
    g2->addWidget(AddDropButton(0, QStringLiteral("想定賃料採用の理由文章"), 4), r++, 1, Qt::AlignLeft);
    g2->setColumnStretch(1, 1);

    QGridLayout* g3 = AddPage(QStringLiteral("総費用"), QStringLiteral("3 総費用"));
    r = 0;
    line(g3, r, QStringLiteral("建物積算価格"), {box(30), L(QStringLiteral("円"))});
    line(g3, r, QStringLiteral("土地建物積算価格"), {box(31), L(QStringLiteral("円"))});
    heading(g3, r, QStringLiteral("(2)総費用"));
    line(g3, r, QStringLiteral("修　繕　費"), {box(12), L(QStringLiteral("円")), box(13), L(QStringLiteral("％"))});
    line(g3, r, QStringLiteral("維持管理費"), {box(14), L(QStringLiteral("円")), box(15), L(QStringLiteral("％"))});
    line(g3, r, QStringLiteral("公租公課 土地(実額)"), {box(16), L(QStringLiteral("円")), box(17), L(QStringLiteral("％"))});
    line(g3, r, QStringLiteral("公租公課 建物(実額)"), {box(18), L(QStringLiteral("円")), box(19), L(QStringLiteral("％"))});
    line(g3, r, QStringLiteral("損害保険料"), {box(20), L(QStringLiteral("円")), box(21), L(QStringLiteral("％"))});
    line(g3, r, QStringLiteral("空室損失"), {box(22), L(QStringLiteral("円")), box(23), L(QStringLiteral("％"))});
    line(g3, r, QStringLiteral("その他"), {text(5, QString(), 160), box(24), L(QStringLiteral("円")), box(25), L(QStringLiteral("％"))});
    line(g3, r, QStringLiteral("その他"), {text(6, QString(), 160), box(26), L(QStringLiteral("円")), box(27), L(QStringLiteral("％"))});
    line(g3, r, QStringLiteral("合　　　計"), {box(28), L(QStringLiteral("円／年")), box(29), L(QStringLiteral("％"))});
    heading(g3, r, QStringLiteral("(3)還元利回りの決定"));
    line(g3, r, QStringLiteral("標準的還元利回り"),
         {box(32), L(QStringLiteral("％ ＋ 個別リスク")), box(33), L(QStringLiteral("％ ＝ 採用還元利回り")), box(34),
          L(QStringLiteral("％"))});
    line(g3, r, QString(), {text(7, QString(), 0)});
    g3->addWidget(AddDropButton(1, QStringLiteral("利回り文章"), 7), r++, 1, Qt::AlignLeft);
    g3->setColumnStretch(1, 1);

    QGridLayout* g4 = AddPage(QStringLiteral("収益価格"), QStringLiteral("4 収益価格"));
    r = 0;
    heading(g4, r, QStringLiteral("(4)収益価格"));
    line(g4, r, QStringLiteral("有効総収益"), {box(35), L(QStringLiteral("－ 総　費　用")), box(36),
                                             L(QStringLiteral("＝ 純　収　益")), box(37)});
    line(g4, r, QStringLiteral("純収益(再掲)"), {box(38), L(QStringLiteral("÷ 還元利回り")), box(39), L(QStringLiteral("％"))});
    line(g4, r, QStringLiteral("収 益 価 格"), {L(QStringLiteral("＝")), box(40), L(QStringLiteral("≒")), box(41)});
    g4->addWidget(L(QStringLiteral("有効総収益から総費用を控除した純収益を、還元利回りで還元して、直接還元法による収益価格を試算した。")),
                  r++, 0, 1, 2);
    // Locking waits until all pages are built, because it looks up each computed field's box by
    // number. A computed field added to the model therefore needs a box on one of the pages.
    g4->setColumnStretch(1, 1);
    // What every recalculation writes over takes no typing.
    for (const W76::Field& f : W76::Fields())
        if (f.computed)
            LockComputed(ImNumber1[f.index]);
}

// Makes one complete pass: controls into the model, calculation, results back. Compute and
// RollChanged both come here, so the order of these steps is kept in one place.
void frmH76::CalcShuekiUtiNo2()
{
    // While loading or showing is under way the controls hold a mix of old and new values, so
    // nothing is calculated.
    if (showing_)
        return;
    // Takes in all fields, computed ones included, so the model starts from exactly what the
    // screen shows.
    for (const W76::Field& f : W76::Fields())
        model_.Set(f.index, ImNumber1[f.index]->value());
    model_.rows = Roll().DataRows();
    model_.CalcShuekiUtiNo2();
    // Raised only now, after the check above, and held to the end of the method. It covers the
    // boxes, the grid cells and the totals row, whose writes could otherwise lead back here.
    ScopedFlag showing(showing_);
    for (const W76::Field& f : W76::Fields())
        if (f.computed)
            ShowNumber(ImNumber1[f.index], false, model_.N(f.index));
    SpreadGrid* g = vaSpread1();
    // Only the adopted column is copied back; the other cells stay as the grid has them. Row i of
    // the model is grid row i + 1, so the model must not add, drop or reorder rows.
    for (std::size_t i = 0; i < model_.rows.size(); ++i) {
        const int row = int(i) + 1;
        const QString& want = model_.rows[i][W76::kSaiyou];
        // Cells that already show the right text are left alone, which avoids needless grid writes
        // on each run.
        if (g->getTextAt(W76::kSaiyou, row) != want)
            g->setNumberAt(W76::kSaiyou, row, vb::Val(want));
    }
    Roll().PutRow(Roll().TotalsRow(), model_.totals);
}

// A null argument passes the check and asks for a full run; a changed control counts only if it is
// a number box.
void frmH76::Compute(QWidget* changed)
{
    // Text boxes start nothing.
    if (changed && !qobject_cast<ctl::ImNumber*>(changed))
        return;
    CalcShuekiUtiNo2();
}

// Any change in the roll recalculates everything, since the model works on the whole set of rows
// and not on single cells.
void frmH76::RollChanged()
{
    CalcShuekiUtiNo2();
}

void frmH76::LoadRecords(dao::Database& db)
{
    // Goes up before the first box is filled, so the stored values don't start a calculation
    // before the options and the rent roll are in.
    ScopedFlag showing(showing_);
    ModalReportScreen::LoadRecords(db);
    ReadOptionList(model_.option, db, Report(), Node());
    PutRollRows(W76::LoadRentRoll(db, Report(), Node()));
}

void frmH76::SaveRecords(dao::Database& db)
{
    ModalReportScreen::SaveRecords(db);
    // Written after the main row and through the same database object. The rows come from the
    // grid, not from model_.rows.
    W76::SaveRentRoll(db, Report(), Node(), RollRows());
}
