/*
 * Builds the one page shared by the farmland and forest value screens and connects its edits to a
 * LandValueModel. The constructor gives the model to the base class, and buildPage then chooses
 * captions and blocks by Kind(), H294 being the forest. Loading goes through the model, while
 * Compute leaves the arithmetic to the base class and afterwards puts the resulting lump sum back
 * into its box.
 */
#include "screens/value/LandValueScreen.h"

#include "common/ScopedFlag.h"
#include "common/widgets/MainWindowCalls.h"
#include "platform/controls/ImNumber.h"
#include "platform/controls/ImText.h"
#include "platform/controls/Label.h"
#include "platform/controls/SSCommand.h"
#include "platform/controls/SpreadGrid.h"
#include "screens/general/PageLine.h"

#include <QGridLayout>

using namespace value;

LandValueScreen::LandValueScreen(ValueScreenKind kind, QWidget* parent)
    : CostValueScreen(std::make_unique<LandValueModel>(kind), parent)
{
    // Entered before buildPage creates the grids; on farmland the entry matches no grid, because
    // only the forest page adds this one.
    fittedGrids_.insert(kLotValue);
    buildPage();
}

void LandValueScreen::buildPage()
{
    const bool forest = Kind() == ValueScreenKind::H294;
    addFormatLabel();

    QGridLayout* p = AddPage(QStringLiteral("1 評価額算出の過程"), QStringLiteral("1 算出過程"));
    // The next free layout row: blocks have to be added in the order they stand on the page.
    int r = 0;
    p->addWidget(PageLabel(QStringLiteral("第５　評価額算出の過程")), r++, 0, 1, 2);
    addHead(p, r, {PageLabel(forest ? QStringLiteral("①　土地") : QStringLiteral("①土地")),
                   PageLabel(QStringLiteral("※ 一体画地ごとに表や文章が印刷されます。")), lineBreakLabel()});
    p->addWidget(addGrid(kKakutiBun, 110), r++, 0, 1, 2);
    p->addWidget(addGrid(kToti, 160), r++, 0, 1, 2);
    addTotalRow(p, r, 3);
    p->addWidget(addGrid(kHosei, 110), r++, 0, 1, 2);
    if (forest) {
        p->addWidget(PageLabel(QStringLiteral("③　土地及び立木")), r++, 0, 1, 2);
        p->addWidget(addGrid(kLotValue, 110), r++, 0, 1, 2);
    }
    ctl::ImNumber* lump =
        addLumpRow(p, r, kIkkatuBox, forest ? QStringLiteral("合　計") : QStringLiteral("一括価格"));
    if (forest) {
        addHead(p, r, {PageLabel(QStringLiteral("内訳文章：")), AddDropButton(8, QStringLiteral("立木内訳文章"), 1),
                       AddRepTextButton(12, 1), lineBreakLabel()});
        p->addWidget(addTextBox(1, QString(), QString()),
                     r++, 0, 1, 2);
    } else {
        // Loaded and saved, while the total above shows the same value.
        HideField(lump);
        lump->parentWidget()->hide();
    }
    addSonotaPart(p, r, 0);
}

void LandValueScreen::LoadRecords(dao::Database& db)
{
    Model().Clear();
    Model().LoadRecords(db);
}

void LandValueScreen::Compute(QWidget* changed)
{
    CostValueScreen::Compute(changed);
    // A typed lump sum gives way in the box too: the frame keeps what is
    // being typed, which the save would read back.
    ctl::ImNumber* box = ImNumber1.value(kIkkatuBox);
    // Goes on only for an edit made in the lump box itself, not while values are being shown and
    // not when no control is named as the source.
    if (showing() || !changed || !box || changed != box)
        return;
    // Held while the box is rewritten, so that a Compute set off by that write leaves at the check
    // above instead of writing again.
    ScopedFlag quiet(showingFlag(), true);
    // An empty box is filled even if its value compares equal to the sum.
    if (box->isEmpty() || box->value() != Model().ikkatu.number())
        box->setValue(Model().ikkatu.number());
}

void LandValueScreen::vaSpread1_Change(int index, int col, int row)
{
    // The land valuation table starts nothing: no row is computed or stored.
    if (index == kToti || index == kLotValue)
        return;
    CostValueScreen::vaSpread1_Change(index, col, row);
}

void LandValueScreen::CreateBun()
{
    composeHoseiTexts();
}
