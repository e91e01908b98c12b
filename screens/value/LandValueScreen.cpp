#include "screens/value/LandValueScreen.h"

#include "common/ErrorBoxes.h"
#include "common/ScopedFlag.h"
#include "document/MstCatalogue.h"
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

#include <QGridLayout>
#include <QHBoxLayout>

#include <exception>

using namespace value;

namespace {

const QString kLandLineBreak = QStringLiteral("※改行は[Ctrl]+{Enter]");
// Lowest heights of the lot rows: 11.0 points (correction and lot value
// tables) and 21.82 points (lot text table).
constexpr int kLandHoseiTwips = 220;
constexpr int kLandLotBunTwips = 436;

}  // namespace

LandValueScreen::LandValueScreen(ValueScreenKind kind, QWidget* parent)
    : ReportScreenFrame(formName(kind), QStringLiteral("評価額算出"), address(kind, 0), 7, parent), model_(kind)
{
    switches().saveNeedsNode = true;
    switches().progressMax = 6;
    buildPage();
    resize(1200, 800);
}

LandValueScreen::~LandValueScreen()
{
    Form_Unload();
}

QString LandValueScreen::StepKey()
{
    return QStringLiteral("STEP6$") + QString::number(Node());
}

// --- layout --------------------------------------------------------------------------

SpreadGrid* LandValueScreen::addGrid(int index, int minHeight)
{
    auto* g = new SpreadGrid(Container()->canvas());
    g->setObjectName(QStringLiteral("vaSpread1"));
    ctl::setArrayIndex(g, index);
    g->setMinimumSize(900, minHeight);
    grids_[index] = g;
    BindGrid(g, spreads_[index]);
    JoinEnterOrder(g);
    connect(g, &SpreadGrid::change, this, [this, index](int col, int row) { vaSpread1_Change(index, col, row); });
    connect(g, &SpreadGrid::buttonClicked, this,
            [this, index](int col, int row, int) { vaSpread1_ButtonClicked(index, col, row); });
    return g;
}

void LandValueScreen::buildPage()
{
    const bool forest = Kind() == ValueScreenKind::H294;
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
    auto text = [this](int index, const QString& master, const QString& tip) {
        ctl::ImText* t = AddText(index, QString(), master, tip, true);
        t->setFixedSize(900, 110);
        return t;
    };
    auto head = [](QGridLayout* g, int& r, std::initializer_list<QWidget*> parts) {
        g->addWidget(PackedRow(parts), r++, 0, 1, 2, Qt::AlignLeft);
    };
    auto sumRow = [](QGridLayout* g, int& r, const QString& caption, QWidget* box) {
        QWidget* w = PackedRow({PageLabel(caption), box, PageLabel(QStringLiteral("円"))});
        g->addWidget(w, r++, 0, 1, 2, Qt::AlignRight);
        return w;
    };

    QGridLayout* p = AddPage(QStringLiteral("1 評価額算出の過程"), QStringLiteral("1 算出過程"));
    int r = 0;
    p->addWidget(PageLabel(QStringLiteral("第５　評価額算出の過程")), r++, 0, 1, 2);
    head(p, r, {PageLabel(forest ? QStringLiteral("①　土地") : QStringLiteral("①土地")),
                PageLabel(QStringLiteral("※ 一体画地ごとに表や文章が印刷されます。")), PageLabel(kLandLineBreak)});
    p->addWidget(addGrid(kKakutiBun, 110), r++, 0, 1, 2);
    p->addWidget(addGrid(kToti, 160), r++, 0, 1, 2);
    auto* total = ImNTotal.add(3, new ctl::ImNumber(Container()->canvas()));
    total->setFormat(QStringLiteral("#,##0"));
    total->setMinMax(-BuildingField::kLimit, BuildingField::kLimit);
    ctl::setReadOnly(total, true);
    total->setToolTip(QStringLiteral("【合計】　上記表の価格合計"));
    total->setFixedWidth(160);
    ctl::setTabStop(total, false);
    sumRow(p, r, QStringLiteral("合　計"), total);
    p->addWidget(addGrid(kHosei, 110), r++, 0, 1, 2);
    if (forest) {
        p->addWidget(PageLabel(QStringLiteral("③　土地及び立木")), r++, 0, 1, 2);
        p->addWidget(addGrid(kLotValue, 110), r++, 0, 1, 2);
    }
    ctl::ImNumber* lump = AddNumber(kIkkatuBox, QString(), QStringLiteral("【一括価格】　上記表の評価額合計"),
                                    QStringLiteral("#,##0"), -BuildingField::kLimit, BuildingField::kLimit);
    lump->setFixedWidth(180);
    QWidget* lumpRow = sumRow(p, r, forest ? QStringLiteral("合　計") : QStringLiteral("一括価格"), lump);
    if (forest) {
        head(p, r, {PageLabel(QStringLiteral("内訳文章：")), AddDropButton(8, QStringLiteral("立木内訳文章"), 1),
                    AddRepTextButton(12, 1), PageLabel(kLandLineBreak)});
        p->addWidget(text(1, QString(), QStringLiteral("【現価率文章】　機械・器具等の価格の計算内訳などを入力")), r++, 0,
                     1, 2);
    } else {
        // Loaded and saved, while the total above shows the same value.
        HideField(lump);
        lumpRow->hide();
    }
    head(p, r, {PageLabel(QStringLiteral("その他記載事項：")),
                PageLabel(QStringLiteral("評価額の判定の後に追記する事項があれば記載する")),
                AddDropButton(5, QStringLiteral("追記文章"), 7), AddRepTextButton(0, 7), PageLabel(kLandLineBreak)});
    p->addWidget(text(7, QStringLiteral("追記文章"),
                      QStringLiteral("【その他の記載事項】　表の下へ記載事項がある場合はここへ文章を入力")),
                 r++, 0, 1, 2);
}

SpreadGrid* LandValueScreen::vaSpread1(int index) const
{
    const auto it = grids_.find(index);
    return it == grids_.end() ? nullptr : it->second;
}

int LandValueScreen::gridIndex(const SpreadGrid* grid) const
{
    for (const auto& [index, g] : grids_)
        if (g == grid)
            return index;
    return 0;
}

void LandValueScreen::StartGrids()
{
    for (auto& [index, g] : grids_) {
        ClaSpread& s = spreads_[index];
        s.StartObject(g);
        ValueGridBinder::Setup(s, model_.grid(index));
    }
}

void LandValueScreen::EndGrids()
{
    for (auto& [index, s] : spreads_)
        s.EndObject();
}

// --- life cycle ---------------------------------------------------------------------------

dao::Database* LandValueScreen::openDb() const
{
    dao::Database* db = ReportDb();
    return db && db->isOpen() ? db : nullptr;
}

void LandValueScreen::BeforeClear()
{
    if (dao::Database* db = openDb()) {
        model_.ReadOptions(*db, Report(), Node());
        for (auto& [index, s] : spreads_)
            if (s.grid())
                ValueGridBinder::Setup(s, model_.grid(index));
    }
}

void LandValueScreen::LoadRecords(dao::Database& db)
{
    UpdateProgressBar();
    model_.Clear();
    model_.LoadRecords(db);
}

void LandValueScreen::AfterLoad()
{
    UpdateProgressBar();
    model_.LoadComputations();
}

void LandValueScreen::SaveRecords(dao::Database& db)
{
    UpdateProgressBar();
    readControls();
    model_.Save(db);
}

void LandValueScreen::Compute(QWidget* changed)
{
    if (showing_)
        return;
    if (!changed) {
        ShowModel();
        return;
    }
    // A typed lump sum gives way to the sum at once, in the box too: the
    // frame keeps what is being typed, which the save would read back.
    if (ctl::ImNumber* box = ImNumber1.value(kIkkatuBox); box && changed == box) {
        readControls();
        model_.routines().CalcIkkatuKakaku(model_);
        showNumbers();
        ScopedFlag showing(showing_, true);
        if (box->isEmpty() || box->value() != model_.ikkatu.number())
            box->setValue(model_.ikkatu.number());
    }
}

// --- model and controls -------------------------------------------------------------------

void LandValueScreen::readControls()
{
    for (const GroupText& t : model_.GroupTexts())
        if (ctl::ImText* box = ImText1.value(t.index))
            model_.texts[t.index] = box->text();
    if (ctl::ImNumber* box = ImNumber1.value(kIkkatuBox))
        BuildingFieldBinder::Read(model_.ikkatu, box);
}

void LandValueScreen::showTexts()
{
    ScopedFlag showing(showing_, true);
    for (const GroupText& t : model_.GroupTexts())
        if (ctl::ImText* box = ImText1.value(t.index))
            if (box->text() != model_.texts[t.index])
                box->setText(model_.texts[t.index]);
}

void LandValueScreen::showNumbers()
{
    ScopedFlag showing(showing_, true);
    if (ctl::ImNumber* box = ImNumber1.value(kIkkatuBox))
        BuildingFieldBinder::Show(*this, model_.ikkatu, box, false);
    if (ctl::ImNumber* box = ImNTotal.value(3))
        BuildingFieldBinder::Show(*this, model_.totals[3], box, false);
}

void LandValueScreen::showGrid(int index)
{
    ClaSpread& s = spreads_[index];
    if (!s.grid())
        return;
    ScopedFlag showing(showing_, true);
    ValueGridBinder::Show(s, model_.grid(index));
    if (index != kToti)
        fitLotRows(index);
}

void LandValueScreen::fitLotRows(int index, int row)
{
    ClaSpread& s = spreads_[index];
    const int least = index == kKakutiBun ? kLandLotBunTwips : kLandHoseiTwips;
    for (int r = row > 0 ? row : 1; r <= (row > 0 ? row : s.MaxRows()); ++r)
        ValueGridBinder::FitRowHeight(s, r, least);
}

void LandValueScreen::ShowModel()
{
    for (const auto& [index, g] : grids_)
        showGrid(index);
    showTexts();
    showNumbers();
}

// --- events -------------------------------------------------------------------------------

void LandValueScreen::vaSpread1_Change(int index, int col, int row)
{
    // The land valuation table starts nothing: no row is computed or stored.
    if (showing_ || index == kToti || index == kLotValue)
        return;
    ValueGridBinder::Read(spreads_[index], model_.grid(index), col, row);
    if (model_.CellChanged(index, col, row)) {
        ScopedFlag showing(showing_, true);
        fitLotRows(index, row);
    }
}

void LandValueScreen::vaSpread1_ButtonClicked(int index, int col, int row)
{
    if (showing_ || row < 1)
        return;
    if (index == kHosei && col == kHoseiButton)
        hoseiButton(row);
    else if (index == kKakutiBun && col == kLotBunButton)
        kakutiBunButton(row);
}

void LandValueScreen::hoseiButton(int row)
{
    dao::Database* db = openDb();
    if (!db)
        return;
    QString text;
    try {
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

void LandValueScreen::kakutiBunButton(int row)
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
    const bool editing = g->editMode() && g->activeCol() == kLotBun && g->activeRow() == row;
    {
        ScopedFlag showing(showing_, true);
        if (editing)
            g->setSelText(chosen);
        else
            s.setCellText(kLotBun, row, vb::Variant(chosen));
        g->setActiveCell(kLotBun, row);
    }
    ValueGridBinder::Read(s, model_.grid(kKakutiBun), kLotBun, row);
    fitLotRows(kKakutiBun, row);
    EnterGridCell(g, kLotBun, row);
}

QString LandValueScreen::GridCellMaster(const SpreadGrid* grid, int col, int row) const
{
    (void)row;
    const int index = gridIndex(grid);
    if (index == kHosei && col == kHoseiBun)
        return QStringLiteral("土地補正率文章");
    if (index == kKakutiBun && col == kLotBun)
        return QStringLiteral("土地評価文章");
    return QString();
}

void LandValueScreen::GridCellPicked(SpreadGrid* grid, int col, int row)
{
    const int index = gridIndex(grid);
    if (index)
        vaSpread1_Change(index, col, row);
}

void LandValueScreen::CreateBun()
{
    if (!model_.AutoText())
        return;
    for (int r = 1; r <= model_.HoseiRows(); ++r)
        hoseiButton(r);
}
