/*
 * Runs the report screen for a whole building: numbers, texts and a grid of construction rows,
 * backed by model_. LoadRecords fills the model and showModel writes it to the controls. Edits go
 * the other way, through readControls and the grid binder's Read; the model then recalculates and
 * showModel puts the result back. Since showModel overwrites boxes that differ from the model, the
 * edit handlers read the controls before changing it. showing_ marks the time when the code itself
 * is writing, so that signals raised by it are not taken for input.
 */
#include "screens/building/frmH201.h"

#include "common/ScopedFlag.h"
#include "common/widgets/MainWindowCalls.h"
#include "platform/controls/ControlProps.h"
#include "platform/controls/ImNumber.h"
#include "platform/controls/ImText.h"
#include "platform/controls/Label.h"
#include "platform/controls/PictureBox.h"
#include "platform/controls/SSCommand.h"
#include "platform/controls/SSScroll.h"
#include "platform/controls/SpreadGrid.h"
#include "platform/dao/Database.h"
#include "records/ClsTGroup.h"
#include "screens/building/BuildingFieldBinder.h"
#include "screens/building/KentikuGridBinder.h"
#include "screens/building/LeaseCall.h"
#include "screens/building/CanvasButton.h"
#include "screens/general/QuickInputCall.h"
#include "screens/general/PageLine.h"

#include <QGridLayout>
#include <QHBoxLayout>

namespace {

constexpr int kH201TextWidth = 460;
constexpr int kH201MultiHeight = 52;

const QString kLineBreakNote = QStringLiteral("※改行は[Ctrl]+{Enter]");

}  // namespace

frmH201::frmH201(QWidget* parent)
    : ReportScreenFrame(QStringLiteral("frmH201"), QStringLiteral("一棟建物の概況"),
                        QStringLiteral("ホーム > 評価書 > 一棟建物の概況"), 3, parent)
{
    switches().saveNeedsNode = true;
    switches().stepPrefix = QStringLiteral("STEP5$");
    switches().numberMenu = Switches::NumberMenu::Refreshed;  // as on a text field
    switches().repTextItem = false;  // no phrase fields
    buildPage();
    buildHiddenPage();
    LimitTexts(ClsTGroup(), frmH201Model::TextColumns());
    resize(1100, 700);
}

frmH201::~frmH201()
{
    // Unloads while model_, spread_ and the other members still exist: they are destroyed before
    // the base destructor runs.
    Form_Unload();
}

ctl::SSCommand* frmH201::button(ctl::ControlArray<ctl::SSCommand>& array, int index, const QString& caption,
                                const QString& tip)
{
    return CanvasButton(Container()->canvas(), array, index, caption, tip);
}

void frmH201::buildPage()
{
    QGridLayout* g = AddPage(QStringLiteral("2 一棟建物の詳細"), QStringLiteral("1 一棟概況"));
    int r = 0;
    // A text row: caption, field, then buttons and notes beside it.
    auto text = [&](int index, const QString& caption, const QString& master, bool multi,
                    std::initializer_list<QWidget*> extra) {
        QString comment = caption;
        comment.remove(QStringLiteral("："));
        comment.remove(QStringLiteral("　"));
        ctl::ImText* t = AddText(index, QString(), master, QStringLiteral("【") + comment + QStringLiteral("】"), multi);
        t->setFixedWidth(kH201TextWidth);
        if (multi)
            t->setFixedHeight(kH201MultiHeight);
        g->addWidget(PageLabel(caption), r, 0, Qt::AlignTop);
        g->addWidget(t, r, 1);
        auto* side = PackedRow(extra);
        // The line-break note goes after the row's own buttons, so those are packed first and the
        // result is packed again with the note.
        if (multi)
            side = PackedRow({side, PageLabel(kLineBreakNote)});
        g->addWidget(side, r, 2, Qt::AlignTop);
        ++r;
        return t;
    };
    auto dialog = [&](int index) {
        auto* b = button(cmdDialog, index, QStringLiteral("簡易入力..."), QStringLiteral("簡易入力画面入力します"));
        // The index is captured by value, since the click comes after this lambda and its
        // parameter are gone.
        connect(b, &QPushButton::clicked, this, [this, index] { cmdDialog_Click(index); });
        return b;
    };

    text(0, QStringLiteral("タイトル"), QString(), false,
         {PageLabel(QStringLiteral("※\"マンション名\"・\"ビル名\"等。空欄の場合は、\"マンション名\""))});
    g->addWidget(PageLabel(QStringLiteral("評価額－内訳価格の「（マンション）」も変更されます")), r++, 1, 1, 2);
    text(8, QStringLiteral("マンション名"), QString(), true, {});

    // The count beside the use is made after it: the Enter order reads the line left to right.
    auto* kosuRow = new QWidget(BuildParent());
    text(15, QStringLiteral("建物の用途"), QStringLiteral("用途現況"), false, {kosuRow});
    ctl::ImNumber* kosu = AddNumber(frmH201Model::kKosu, QString(), QStringLiteral("【総戸数】"),
                                    QStringLiteral("#,##0"), 0, 99999);
    kosu->setFixedWidth(70);
    auto* kosuLine = new QHBoxLayout(kosuRow);
    kosuLine->setContentsMargins(0, 0, 0, 0);
    for (QWidget* w : {static_cast<QWidget*>(PageLabel(QStringLiteral("（総戸数"))), static_cast<QWidget*>(kosu),
                       static_cast<QWidget*>(PageLabel(QStringLiteral("戸）")))})
        kosuLine->addWidget(w);
    kosuLine->addStretch(1);
    g->addWidget(PageLabel(QStringLiteral("※建物の用途に続けてカッコで印字されます。０の場合は出力されません。")), r++,
                 1, 1, 2);

    // The price date the rows age to, and 残価率.
    lblKakakuKbn_ = new ctl::Label(QStringLiteral("評価日"));
    lblKakakuKbn_->setObjectName(QStringLiteral("lblKakakuKbn"));
    ctl::ImText* era = AddText(5, QString(), QString(), QStringLiteral("【価格時点】"));
    era->setFixedWidth(60);
    // The era is for display only: showModel fills it from model_.date, and year, month and day
    // beside it are number fields.
    ctl::setReadOnly(era, true);
    auto number = [&](int index, const QString& comment, int width) {
        // Format and range come from the engine's field of the same index, so the box and the
        // calculation share one definition.
        const BuildingField& f = model_.engine.fields()[index];
        ctl::ImNumber* n = AddNumber(index, QString(), comment, f.format, f.minValue, f.maxValue);
        n->setFixedWidth(width);
        return n;
    };
    g->addWidget(lblKakakuKbn_, r, 0);
    // A braced list is evaluated from left to right, so year, month, day and rate are created in
    // the order in which they stand on the line.
    g->addWidget(PackedRow({era, number(2, QStringLiteral("【価格時点】"), 50), PageLabel(QStringLiteral("年")),
                          number(3, QStringLiteral("【価格時点】"), 40), PageLabel(QStringLiteral("月")),
                          number(17, QStringLiteral("【価格時点】"), 40), PageLabel(QStringLiteral("日")),
                          PageLabel(QStringLiteral("　　残価率：")), number(20, QStringLiteral("【残価率】"), 70),
                          PageLabel(QStringLiteral("％"))}),
                 r++, 1, 1, 2);
    g->addWidget(PackedRow({PageLabel(QStringLiteral("経年減価計")), number(19, QStringLiteral("【経年減価計】"), 120),
                          PageLabel(QStringLiteral("　定率現価計")), number(24, QStringLiteral("【定率現価計】"), 120)}),
                 r++, 1, 1, 2);

    auto* insert = button(cmdRow, 0, QStringLiteral("行挿入"), QStringLiteral("現在の行の前に行を挿入します。"));
    auto* remove = button(cmdRow, 1, QStringLiteral("行削除"), QStringLiteral("現在の行を削除します。"));
    // cmdRow_Click takes 0 as insert and anything else as delete.
    connect(insert, &QPushButton::clicked, this, [this] { cmdRow_Click(0); });
    connect(remove, &QPushButton::clicked, this, [this] { cmdRow_Click(1); });
    g->addWidget(PageLabel(QStringLiteral("建築時期：")), r, 0);
    g->addWidget(PackedRow({PageLabel(KentikuGridBinder::TextOnlyNote()),
                          insert, remove}),
                 r++, 1, 1, 2);
    grid_ = new SpreadGrid(Container()->canvas());
    grid_->setObjectName(QStringLiteral("vaSpread1"));
    ctl::setArrayIndex(grid_, 3);
    grid_->setMinimumSize(1000, 150);
    // Joined at this point so that the grid comes after the fields above it and before the texts
    // below.
    JoinEnterOrder(grid_);
    g->addWidget(grid_, r++, 0, 1, 3);

    auto* bun0 = button(cmdBun1, 0, QStringLiteral("文章作成"), QStringLiteral("文章を自動作成します"));
    connect(bun0, &QPushButton::clicked, this, [this] { cmdBun1_Click(0); });
    // Text and number fields are separate arrays: text 17 is this sentence, while number 17 is the
    // day of the price date.
    text(17, QStringLiteral("文章："), QString(), true,
         {bun0, PageLabel(QStringLiteral("※空欄の場合は、自動的に上の表から印字されます。"))});
    text(44, QStringLiteral("構造："), QString(), true, {});
    // The last argument of the drop button is the index of the text field it belongs to. dialog(1)
    // is looked up in cmdDialog_Click, which leads back to the same text 14.
    text(14, QStringLiteral("仕　　様："), QStringLiteral("仕様文章"), true,
         {AddDropButton(5, QStringLiteral("仕様文章"), 14), dialog(1)});
    text(16, QStringLiteral("設　備"), QString(), true, {dialog(0)});
    text(11, QStringLiteral("建物の品等"), QString(), true, {dialog(3)});
    text(12, QStringLiteral("管理の形態等"), QString(), true, {dialog(4)});
    text(31, QStringLiteral("管理の状況"), QStringLiteral("優劣５段階"), true,
         {AddDropButton(6, QStringLiteral("優劣５段階"), 31)});
    text(13, QStringLiteral("特記事項："), QStringLiteral("一棟建物特記事項文章"), true,
         {AddDropButton(3, QStringLiteral("一棟建物特記事項文章"), 13)});

    auto* lease = button(cmdH71, 0, QStringLiteral("賃貸借の内訳入力..."), QStringLiteral("賃貸借の内訳を入力します。"));
    connect(lease, &QPushButton::clicked, this, [this] { cmdH71_Click(0); });
    g->addWidget(PageLabel(QStringLiteral("賃貸借の内訳：")), r, 0);
    g->addWidget(PackedRow({lease}), r++, 1, 1, 2);
}

void frmH201::buildHiddenPage()
{
    // 「1 物件概要」: the location as registered and as found, entered on the
    // target-properties screen; loaded, never saved, not shown.
    QGridLayout* g = AddPage(QStringLiteral("1 物件概要"));
    int r = 0;
    for (const auto& [i, column] : frmH201Model::LocationColumns()) {
        ctl::ImText* t = AddText(i, QString(), QString(), QString());
        ctl::setReadOnly(t, true);
        g->addWidget(t, r++, 0);
    }
    Page(2)->hide();
}

// --- records and model -----------------------------------------------------------------------

bool frmH201::PickListShown(const QWidget* field) const
{
    // Only 建物の用途 floats its list; the other kinds serve the edit menu.
    return field == ImText1.value(15);
}

void frmH201::StartGrids()
{
    // Paired with EndObject in EndGrids.
    spread_.StartObject(grid_);
    // UniqueConnection recognises a repeated connection only for member functions. With a lambda
    // as the slot, each opening would add another call per signal.
    connect(grid_, &SpreadGrid::change, this, &frmH201::KentikuCellChanged, Qt::UniqueConnection);
    connect(grid_, &SpreadGrid::comboSelChange, this, &frmH201::KentikuComboPicked, Qt::UniqueConnection);
    // Once, however often the screen opens.
    connect(grid_, &SpreadGrid::buttonClicked, this, &frmH201::KentikuButtonClicked, Qt::UniqueConnection);
    BindGrid(grid_, spread_);
}

void frmH201::EndGrids()
{
    spread_.EndObject();
}

void frmH201::LoadRecords(dao::Database& db)
{
    UpdateProgressBar();
    model_.Load(db, MasterDb(), Report(), Node());
    // The engine's grid is set up after the load and before the first show. Passing true makes
    // this show also write the unit count, the era and the date label, which later shows leave
    // alone.
    kentiku_.Setup(model_.engine.grid());
    showModel(true);
}

void frmH201::SaveRecords(dao::Database& db)
{
    UpdateProgressBar();
    // Takes in what was typed into the boxes since the last recalculation. Grid cells are not read
    // here: they enter the model one by one through the grid events.
    readControls();
    model_.Save(db);
}

void frmH201::readControls()
{
    BuildingFields& F = model_.engine.fields();
    for (const auto& [i, column] : frmH201Model::EngineColumns())
        BuildingFieldBinder::Read(F[i], ImNumber1.value(i));
    model_.kosu = ImNumber1[frmH201Model::kKosu]->value();
    // Each index in TextColumns needs a box made by buildPage, as the pointer is used directly.
    for (const auto& [i, column] : frmH201Model::TextColumns())
        model_.text[i] = ImText1[i]->text();
}

void frmH201::showModel(bool formats)
{
    // Writing to the controls can raise their change signals. While the flag is up, Compute and
    // KentikuComboPicked return at once, so a show does not start another calculation.
    ScopedFlag showing(showing_);
    BuildingEngine& e = model_.engine;
    for (int i : {2, 3, 17, 19, 20, 24})
        BuildingFieldBinder::Show(*this, e.fields()[i], ImNumber1.value(i), formats);
    if (formats) {
        ImNumber1[frmH201Model::kKosu]->setValue(model_.kosu);
        ImText1[5]->setText(model_.date.era);
        lblKakakuKbn_->setText(model_.date.label);
    }
    // An index without a box is skipped, and a box that already holds the value is not written
    // again.
    for (const auto& [i, value] : model_.text)
        if (ctl::ImText* t = ImText1.value(i); t && t->text() != value)
            t->setText(value);
    // The row titles are made anew for each show, so they follow rows that were inserted or
    // deleted.
    kentiku_.Show(e.grid(), model_.layout, e.SetKentikuRowTitles());
}

void frmH201::Compute(QWidget* changed)
{
    if (showing_)
        return;
    // With no field named, nothing is calculated and the model is shown as it stands.
    if (!changed) {
        showModel(false);
        return;
    }
    // Only 残価率 moves the rows; other fields compute nothing.
    if (changed != ImNumber1.value(20))
        return;
    // The new rate has to reach the model before the rows are worked out from it; otherwise they
    // would be worked out from the old one.
    readControls();
    model_.ZankaRituChanged();
    showModel(false);
}

// --- grid events -----------------------------------------------------------------------------

void frmH201::KentikuButtonClicked(int col, int row, int)
{
    // A click on a cell button is handled as a change of that cell.
    KentikuCellChanged(col, row);
}

void frmH201::KentikuCellChanged(int col, int row)
{
    if (busy())
        return;
    readControls();
    // Only the changed cell is taken over from the grid; the rest of the engine's grid already
    // holds the earlier edits.
    kentiku_.Read(model_.engine.grid(), col, row);
    {
        // Keeps signals raised during the calculation from starting another one. The block ends
        // this flag before showModel raises its own.
        ScopedFlag showing(showing_);
        model_.KentikuCellChanged(col, row);
    }
    showModel(false);
}

void frmH201::KentikuComboPicked(int col, int row)
{
    if (showing_)
        return;
    // The layout step shows the model again: what was typed into the boxes
    // goes into it first, or the boxes would go back to the saved text.
    readControls();
    kentiku_.Read(model_.engine.grid(), col, row);
    // The layout is worked out from the cell just read and kept in the model, because each later
    // showModel draws the grid with it.
    model_.layout = model_.engine.SetKentikuSpreadLayout();
    showModel(false);
}

// --- buttons ---------------------------------------------------------------------------------

void frmH201::cmdRow_Click(int index)
{
    // Typed texts and numbers go into the model first, as the show at the end writes the model
    // back over the boxes.
    readControls();
    const int active = grid_->activeRow();
    if (index == 0) {
        // A refused insertion ends here, with the screen left as it is.
        if (!model_.InsertRow(active))
            return;
    } else {
        model_.DeleteRow(active);
    }
    showModel(false);
}

void frmH201::cmdBun1_Click(int index)
{
    if (index != 0)
        return;
    // The text is composed from the stored rows: the grid as shown first.
    dao::Database* db = SavedReportDb();
    if (!db)
        return;
    // The boxes are read so that showing the composed text does not undo other typing. When
    // MakeKentikuBun returns false, nothing is redrawn.
    readControls();
    if (model_.MakeKentikuBun(*db))
        showModel(false);
}

void frmH201::CreateBun()
{
    // Does the same as a press of the compose button, but only when the model asks for automatic
    // text.
    if (model_.AutoBun())
        cmdBun1_Click(0);
}

void frmH201::cmdDialog_Click(int index)
{
    // Ties a button index to the text field it fills and the dialog it opens. Button 3, for
    // example, opens frmDlgTateHinto for text 11. The two numberings are independent, and an index
    // without an entry does nothing.
    struct Target {
        int dialog;
        int text;
        const char* name;
    };
    static const Target targets[] = {
        {1, 14, "frmDlgSiyo"}, {0, 16, "frmDlgSetubi"}, {3, 11, "frmDlgTateHinto"}, {4, 12, "frmDlgKanri"}};
    for (const Target& t : targets) {
        if (t.dialog != index)
            continue;
        // 仕様 of the whole building is kind 1 of the 仕様 dialog.
        const QVariantList extra = index == 1 ? QVariantList{1} : QVariantList{};
        // extra holds 1 for frmDlgSiyo, the kind that hides its interior panel, and is empty for
        // the other dialogs.
        CallQuickInput(ImText1[t.text], QString::fromLatin1(t.name), Folder(), Report(), Node(),
                       QuickInputMode::Replace, extra);
        return;
    }
}

void frmH201::cmdH71_Click(int /*index*/)
{
    // The lease rows belong to the same report and node as this screen but are entered elsewhere;
    // nothing is read back into the model here.
    OpenLeaseRows(Folder(), Report(), Node());
}
