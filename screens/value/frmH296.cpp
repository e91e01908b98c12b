/*
 * Puts the widgets on the condominium valuation model: total boxes and a share warning under the
 * grids, occupancy and appraised-value boxes that follow the group's options, and the two
 * deduction dialogs of grid 2. The constructor builds and places everything once; BeforeClear then
 * adapts captions, formats and editability to the group. Edits go into the model, and ShowModel
 * carries its results back to the boxes. own_ is raised while the totals are written, so that
 * showing a result does not start another computation.
 */
#include "screens/value/frmH296.h"

#include "common/ScopedFlag.h"
#include "document/TreeQueries.h"
#include "platform/controls/ControlProps.h"
#include "platform/controls/ImNumber.h"
#include "platform/controls/Label.h"
#include "platform/controls/SSScroll.h"
#include "platform/controls/SpreadGrid.h"
#include "platform/dao/Database.h"
#include "screens/value/KojoCall.h"
#include "screens/value/ValueGrid.h"

namespace {

// Shares are kept to two decimals, so three equal prices give 33.33 each and 99.99 together; this
// sentence reports such a case.
const QString kH296Warning = QStringLiteral("※構成比の合計が100にならなかったため、最終行で調整しました。");

}  // namespace

frmH296::frmH296(QWidget* parent) : frmH296(std::make_unique<frmH296Model>(), true, parent) {}

// Derived screens come in here with their own model. With formatByGroup false, BeforeClear leaves
// the label and address of that model's description alone.
frmH296::frmH296(std::unique_ptr<frmH296Model> model, bool formatByGroup, QWidget* parent)
    : ManValueFrame(std::move(model), parent), formatByGroup_(formatByGroup)
{
    for (const frmH296Model::Total& total : H296().Totals()) {
        auto* n = ImNTotal.add(total.index, new ctl::ImNumber(Container()->canvas()));
        n->setFormat(QStringLiteral("#,##0"));
        n->setMinMax(-ValueGrid::kPriceLimit, ValueGrid::kPriceLimit);
        // Totals are results only, so the box takes no typing and the tab order passes it by.
        ctl::setReadOnly(n, true);
        ctl::setTabStop(n, false);
        n->setToolTip(QStringLiteral("【合計】　上記表の価格合計"));
        n->setFixedWidth(160);
        // Under the grid, the caption before the box.
        PutUnderGrid(vaSpread1(total.grid), n);
        PutUnderGrid(vaSpread1(total.grid), PageLabel(QStringLiteral("合計：")));
    }
    warning_ = PageLabel(kH296Warning);
    warning_->setObjectName(QStringLiteral("sspMsg1"));
    ctl::setForeColor(warning_, ctl::fromVbColor(255));
    warning_->hide();
    PutUnderGrid(vaSpread1(1), warning_);
    // The reconciliation block reads as a table: row captions and column heads of one width.
    const QStringList rowCaptions{QStringLiteral("占有減価修正前試算価格(円)"), QStringLiteral("占有減価修正(円)"),
                                  QStringLiteral("試算価格(円)"), QStringLiteral("重視比率"),
                                  QStringLiteral("調整後合計価格"), QString()};
    const QStringList heads{QStringLiteral("積算価格"), QStringLiteral("比準価格"), QStringLiteral("収益価格")};
    // Labels are found by their caption text, so the captions here must match those of the page
    // description letter for letter. The occupancy label is kept as a pointer because setupBoxes
    // later changes its text, after which this search would miss it.
    for (auto* l : Container()->canvas()->findChildren<ctl::Label*>()) {
        if (l->caption() == QStringLiteral("占有減価修正(円)") && !senyuLabel_) {
            senyuLabel_ = l;
            l->setObjectName(QStringLiteral("Label1"));
            ctl::setArrayIndex(l, 44);
        }
        // The list holds an empty caption too, so an uncaptioned label beside number boxes also
        // gets the width. The branch after it catches the head row, which has no number box: an
        // empty caption plus three heads makes four labels.
        if (rowCaptions.contains(l->caption()) && l->parentWidget() && l->parentWidget()->findChild<ctl::ImNumber*>())
            l->setFixedWidth(190);
        else if (l->caption().isEmpty() && l->parentWidget() && l->parentWidget()->findChildren<ctl::Label*>().size() == 4)
            l->setFixedWidth(190);
        else if (heads.contains(l->caption())) {
            l->setFixedWidth(186);
            l->setAlignment(Qt::AlignCenter);
        }
    }
    if (SpreadGrid* g = vaSpread1(2))
        connect(g, &SpreadGrid::buttonClicked, this, [this](int col, int row, int) { KojoButton(col, row); });
}

// Lookup by control number: 44 is the occupancy caption, 32 and 40 both give the format label, and
// every other number gives null.
ctl::Label* frmH296::Label1(int index) const
{
    if (index == 44)
        return senyuLabel_;
    return index == 32 || index == 40 ? FormatLabel() : nullptr;
}

void frmH296::BeforeClear()
{
    ManValueFrame::BeforeClear();
    dao::Database* db = ReportDb();
    // A screen of one format keeps its description's label and address.
    if (formatByGroup_ && db && db->isOpen()) {
        // Type 16 shows as format 14 and every other type as 11. Without an open database the
        // previous caption and address stay.
        const bool h26 = GetShosikiType(*db, Node()) == 16;
        if (FormatLabel())
            FormatLabel()->setCaption(h26 ? QStringLiteral("14") : QStringLiteral("11"));
        SetAddress(h26 ? QStringLiteral("ホーム > 評価書 > 評価額算出（１４ Ｈ２６敷地権付マンション標準書式）")
                       : QStringLiteral("ホーム > 評価書 > 評価額算出（１１ H25敷地権付マンション標準書式）"));
    }
    setupBoxes();
}

// Runs for each group because the same boxes hold a rate or an amount, depending on the option.
// Format and range must change together: a rate's limits would not admit an amount in yen.
void frmH296::setupBoxes()
{
    const clsOption& o = Model().option;
    const bool amount = H296().SenyuAmount();
    if (senyuLabel_)
        senyuLabel_->setCaption(amount ? QStringLiteral("占有減価修正(円)") : QStringLiteral("占有減価修正(率)"));
    const clsOption::Ref item("占有減価");
    for (int index : {2, 3})
        if (ctl::ImNumber* n = ImNumber1.value(index)) {
            n->setFormat(amount ? QStringLiteral("###,###,##0") : o.FormatString(item));
            if (amount)
                n->setMinMax(-999999999, 999999999);
            else
                n->setMinMax(o.MinValue(item), o.MaxValue(item));
        }
    if (ctl::ImNumber* n = ImNumber1.value(33)) {
        // A computed appraised value is shown in red, without a frame and read-only; a typed one
        // is black, framed and reachable by tab.
        const bool computed = H296().ChoseiComputed();
        ctl::setReadOnly(n, computed);
        ctl::setTabStop(n, !computed);
        ctl::setForeColor(n, ctl::fromVbColor(computed ? 255 : 0));
        n->setFrameShape(computed ? QFrame::NoFrame : QFrame::StyledPanel);
    }
}

void frmH296::ShowModel()
{
    ManValueFrame::ShowModel();
    // Must cover the writes below: a change signal from one of these boxes that reaches Compute
    // returns there at once.
    ScopedFlag own(own_, true);
    frmH296Model& m = H296();
    for (const frmH296Model::Total& total : m.Totals())
        if (ctl::ImNumber* n = ImNTotal.value(total.index)) {
            ShowNumber(n, false, m.NTotal(total.index));
            // The tag keeps the text of the sum beside the box that shows its result.
            ctl::setTag(n, m.NTotalFormula(total.index));
        }
    if (ctl::ImNumber* n = ImNumber1.value(33))
        if (m.ChoseiComputed())
            ShowNumber(n, false, m.Number(33));
    if (warning_)
        warning_->setVisible(m.ShareWarning());
}

void frmH296::Compute(QWidget* changed)
{
    if (own_)
        return;
    ManValueFrame::Compute(changed);
}

void frmH296::AfterCellChange(int index, int col, int row)
{
    (void)col;
    (void)row;
    // A cost cell moves every row and total; a valuation cell its row and the sums.
    if (index == 1 || index == 2)
        ShowModel();
}

void frmH296::KojoButton(int col, int row)
{
    using H = frmH296Model;
    frmH296Model& m = H296();
    // Button columns are compared after HyCol, since a derived screen may have them elsewhere.
    if (!Loaded() || (col != m.HyCol(H::kHyTainoBtn) && col != m.HyCol(H::kHySonotaBtn)))
        return;
    ValueGrid& t = m.grid(2);
    if (row < 1 || row > t.rowCount())
        return;
    FieldsToRow();
    const bool taino = col == m.HyCol(H::kHyTainoBtn);
    const int tainoCol = m.HyCol(H::kHyTaino), kojoCol = m.HyCol(H::kHyKojo), kojoGakuCol = m.HyCol(H::kHyKojoGaku);
    // The other deduction is worked out on the price after the arrears factor, the arrears on the
    // price before it.
    const double price = m.KojoKijunKakaku(row, !taino);
    const KojoResult r = taino ? CallTaino(Folder(), Report(), t.row(row).node, price)
                               : CallSonotaKojo(Folder(), Report(), t.row(row).node, price);
    // Without a confirmed result the row stays as it was.
    if (!r.ok)
        return;
    if (taino) {
        if (!t.hidden(tainoCol))
            t.setValue(tainoCol, row, r.ritu);
    } else {
        // The option shows the rate or the amount column, so only the visible one is written; a
        // value in the hidden one would otherwise enter the chain too.
        if (!t.hidden(kojoCol))
            t.setValue(kojoCol, row, r.ritu);
        if (!t.hidden(kojoGakuCol))
            t.setValue(kojoGakuCol, row, r.gokei);
    }
    m.CellChanged(2, taino ? tainoCol : kojoCol, row);
    ShowModel();
}
