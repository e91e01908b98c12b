/*
 * Builds the building screen in code and ties its boxes, grids and buttons to the model. The
 * constructor makes the pages in a fixed order, because page numbers and the Enter order follow
 * from it. Handlers that change rows or prices read the controls into the model, let the engine
 * work, then show the model again. Dialog handlers instead put their answer into a control or only
 * open a window. Shared paging, loading and saving come from the base class.
 */
#include "screens/building/frmH40.h"

#include "common/Rounding.h"
#include "common/widgets/FormCalls.h"
#include "common/widgets/FormLifetime.h"
#include "common/widgets/FormRegistry.h"
#include "common/widgets/MainWindowCalls.h"
#include "document/Touten.h"
#include "masters/ShowRepText.h"
#include "platform/controls/CheckBox.h"
#include "platform/controls/ControlProps.h"
#include "platform/controls/ImNumber.h"
#include "platform/controls/ImText.h"
#include "platform/controls/Label.h"
#include "platform/controls/OptionButton.h"
#include "platform/controls/PictureBox.h"
#include "platform/controls/SSScroll.h"
#include "platform/controls/SSCommand.h"
#include "platform/controls/SpreadGrid.h"
#include "platform/dao/Database.h"
#include "records/ClsTTate.h"
#include "screens/building/BuildingFieldBinder.h"
#include "screens/building/KentikuGridBinder.h"
#include "screens/building/LeaseCall.h"
#include "screens/general/QuickInputCall.h"
#include "screens/general/PageLine.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QVariant>

namespace {

// Pixel sizes shared by the pages. The 現価率文章 box on page 2 is derived from them: 420 + 200 = 620
// wide and 64 * 2 = 128 high, so a change here moves it too.
constexpr int kH40FieldWidth = 150;
constexpr int kH40TextWidth = 420;
constexpr int kH40MultiHeight = 64;

}  // namespace

frmH40::frmH40(QWidget* parent)
    : SikitiScreenFrame(QStringLiteral("frmH40"), QStringLiteral("建物"), QStringLiteral("ホーム > 評価書 > 物件（建物）"),
                        5, SikitiRows::Layout::Building, parent)
{
    // Done in the body, not through the base constructor's arguments, because model_ belongs to
    // this class and is constructed only after the base has finished.
    SetSikiti(model_);
    switches().saveNeedsNode = true;
    // The order of these four calls fixes the page numbers that buildHiddenPages uses and the
    // order in which Enter walks the fields.
    buildPage1();
    buildPage2();
    buildSikitiPage({QStringLiteral("3 敷地利用権"), QString(),
                     QStringLiteral("建物のみの評価の場合は、「敷地」を作成して指定して下さい。"),
                     QStringLiteral("土地参照..."), kH40FieldWidth, QString()});
    buildHiddenPages();
    // This screen has no step bar.
    if (auto* navi = findChild<QWidget*>(QStringLiteral("picNavi"))) {
        navi->hide();
        navi->setFixedHeight(0);
    }
    // Comes after the last page is built, since the column map also names text boxes that exist
    // only on the hidden pages.
    LimitTexts(ClsTTate(), frmH40Model::TextColumns());
    resize(1100, 700);
}

frmH40::~frmH40()
{
    // Called here and not left to a base destructor: by then model_ and the button arrays of this
    // class would be destroyed, and virtual calls would no longer reach this class.
    Form_Unload();
}

// --- pages ---------------------------------------------------------------------------

void frmH40::buildPage1()
{
    QGridLayout* g = AddPage(QStringLiteral("1 建物概況"));
    int r = 0;
    // Adds one full line (caption, text box, up to two extras) and moves r on, so the calls below
    // set the order from top to bottom. The extras are arguments, so those buttons already exist
    // when the box is made. Either may be null.
    auto text = [&](int index, const QString& caption, const QString& master, QWidget* extra1, QWidget* extra2,
                    bool multi = false) {
        ctl::ImText* t = AddText(index, QString(), master, QStringLiteral("【") + caption + QStringLiteral("】"), multi);
        t->setFixedWidth(kH40TextWidth);
        if (multi)
            t->setFixedHeight(kH40MultiHeight);
        g->addWidget(PageLabel(caption), r, 0);
        g->addWidget(t, r, 1);
        g->addWidget(PackedRow({extra1, extra2}), r, 2);
        ++r;
        return t;
    };
    // The click handler copies index, since it runs long after this function and its locals are
    // gone. The number must match a case in cmdDialog_Click.
    auto dialog = [&](int index, const QString& tip) {
        auto* b = button(cmdDialog, index, QStringLiteral("簡易入力..."), tip);
        connect(b, &QPushButton::clicked, this, [this, index] { cmdDialog_Click(index); });
        return b;
    };
    text(15, QStringLiteral("区分："), QStringLiteral("建物区分"), AddDropButton(8, QStringLiteral("建物区分"), 15), nullptr);
    text(14, QStringLiteral("仕　　様："), QStringLiteral("仕様文章"), AddDropButton(5, QStringLiteral("仕様文章"), 14),
         dialog(1, QStringLiteral("仕様を簡易入力します。")), true);
    // Made before its row because the text helper only places widgets that are handed to it.
    auto* bun3 = button(cmdBun1, 3, QStringLiteral("文章作成"), QStringLiteral("床面積現況の文章を作成します。"));
    connect(bun3, &QPushButton::clicked, this, [this] { cmdBun1_Click(3); });
    text(10, QStringLiteral("床面積現況："), QStringLiteral("床面積現況文章"),
         AddDropButton(2, QStringLiteral("床面積現況文章"), 10), bun3, true);
    text(12, QStringLiteral("品　　等："), QStringLiteral("品等文章"), AddDropButton(4, QStringLiteral("品等文章"), 12),
         dialog(6, QStringLiteral("品等を簡易入力します。")), true);
    text(7, QStringLiteral("現況用途等："), QStringLiteral("現況用途文章"),
         AddDropButton(6, QStringLiteral("現況用途文章"), 7), dialog(0, QStringLiteral("現況用途を簡易入力します。")), true);
    text(9, QStringLiteral("保守管理の状態："), QStringLiteral("保守管理の状態文章"),
         AddDropButton(0, QStringLiteral("保守管理の状態文章"), 9),
         dialog(7, QStringLiteral("保守管理の状態を簡易入力します。")), true);
    text(11, QStringLiteral("建物の利用状況："), QStringLiteral("建物の利用状況"),
         AddDropButton(1, QStringLiteral("建物の利用状況"), 11), nullptr);
    text(13, QStringLiteral("特記事項："), QStringLiteral("建物特記事項文章"),
         AddDropButton(3, QStringLiteral("建物特記事項文章"), 13), nullptr, true);

    // The price date the elapsed years count to.
    lblKakakuKbn_ = new ctl::Label(QStringLiteral("評価日"));
    lblKakakuKbn_->setObjectName(QStringLiteral("lblKakakuKbn"));
    ctl::ImText* era = AddText(5, QString(), QStringLiteral("T_WAREKI"), QStringLiteral("【価格時点】"));
    era->setFixedWidth(60);
    auto dateNumber = [&](int index, int width) {
        ctl::ImNumber* n = AddNumber(index, QString(), QStringLiteral("【価格時点】"), QStringLiteral("#0"), 0, 99);
        n->setFixedWidth(width);
        return n;
    };
    // Made in the order they read: the Enter order is the order of making.
    ctl::ImNumber* year = dateNumber(2, 50);
    ctl::ImNumber* month = dateNumber(3, 40);
    ctl::ImNumber* day = dateNumber(17, 40);
    ctl::ImNumber* zanka = AddNumber(20, QString(), QStringLiteral("【残価率】"), QStringLiteral("#0.0"), 0, 100);
    zanka->setFixedWidth(80);
    g->addWidget(lblKakakuKbn_, r, 0);
    g->addWidget(PackedRow({era, year, PageLabel(QStringLiteral("年")), month, PageLabel(QStringLiteral("月")), day,
                         PageLabel(QStringLiteral("日")), PageLabel(QStringLiteral("　残価率（％）")), zanka}),
                 r, 1, 1, 2);
    ++r;

    auto* insert = button(cmdRow, 0, QStringLiteral("行挿入"), QStringLiteral("現在の行の前に行を挿入します。"));
    auto* remove = button(cmdRow, 1, QStringLiteral("行削除"), QStringLiteral("現在の行を削除します。"));
    connect(insert, &QPushButton::clicked, this, [this] { cmdRow_Click(0); });
    connect(remove, &QPushButton::clicked, this, [this] { cmdRow_Click(1); });
    auto* lease = button(cmdH71, 0, QStringLiteral("賃貸借の内訳入力..."), QStringLiteral("賃貸借の内訳を入力します。"));
    connect(lease, &QPushButton::clicked, this, [this] { cmdH71_Click(0); });
    g->addWidget(PageLabel(QStringLiteral("建築時期：")), r, 0);
    g->addWidget(PackedRow({insert, remove, lease, PageLabel(KentikuGridBinder::TextOnlyNote())}), r, 1, 1, 2);
    ++r;
    // Grid number 3 holds the construction rows; StartGrids and cmdRow_Click reach it as
    // grids_[3]. It joins the Enter order here, after 残価率 and before the 文章 box made below.
    SpreadGrid* grid = newGrid(3, 1000, 170);
    JoinEnterOrder(grid);
    g->addWidget(grid, r, 0, 1, 3);
    ++r;
    auto* bun0 = button(cmdBun1, 0, QStringLiteral("文章作成"), QStringLiteral("文章を自動作成します"));
    connect(bun0, &QPushButton::clicked, this, [this] { cmdBun1_Click(0); });
    text(17, QStringLiteral("(文章：)"), QString(), bun0, nullptr, true);
}

void frmH40::buildPage2()
{
    QGridLayout* g = AddPage(QStringLiteral("2 建物の価格"));
    int r = 0;
    // Makes the box and places only its caption in row r. The caller must place the returned box
    // and advance r, which lets a line hold more than one field. Format and limits come from the
    // engine's field, so screen and calculation share them. The caption goes into Label1 so that
    // it can be changed later.
    auto box = [&](int index, const QString& caption) {
        const BuildingField& f = model_.engine.fields()[index];
        ctl::ImNumber* n =
            AddNumber(index, QString(), QStringLiteral("【") + caption + QStringLiteral("】"), f.format, f.minValue,
                      f.maxValue);
        n->setFixedWidth(kH40FieldWidth);
        g->addWidget(Label1.add(index, PageLabel(caption)), r, 0);
        return n;
    };
    // The ordinary case of box: places it, adds an optional button or note beside it and moves to
    // the next line.
    auto number = [&](int index, const QString& caption, QWidget* extra = nullptr, QWidget* note = nullptr) {
        ctl::ImNumber* n = box(index, caption);
        g->addWidget(n, r, 1);
        // A row with nothing beside its box leaves the cell empty.
        if (extra || note)
            g->addWidget(PackedRow({extra, note}), r, 2);
        ++r;
        return n;
    };
    number(28, QStringLiteral("再調達原価（円／㎡）"));
    number(4, QStringLiteral("現況延床面積（㎡）"));
    // The numerator is made before the denominator and the rate before its
    // note: Enter walks them in that order, as they read.
    ctl::ImNumber* bunsi = box(27, QStringLiteral("共有持分割合"));
    ctl::ImNumber* bunbo = AddNumber(31, QString(), QStringLiteral("【共有持分割合】"), QStringLiteral("#,##0"), 0,
                                     999999999);
    bunbo->setFixedWidth(100);
    g->addWidget(bunsi, r, 1);
    g->addWidget(PackedRow({PageLabel(QStringLiteral("／")), bunbo}), r, 2);
    ++r;
    QWidget* methods = methodRow();
    g->addWidget(PageLabel(QStringLiteral("採用方法")), r, 0);
    g->addWidget(methods, r, 1, 1, 2);
    ++r;
    number(19, QStringLiteral("経年減価計"));
    // box has already put the caption in row r, so r moves on only once the percent row is placed
    // beside it.
    QWidget* kan = lessPercentRow(box(21, QStringLiteral("観察減価（％）")));
    g->addWidget(kan, r++, 1, 1, 2);
    number(22, QStringLiteral("現価率（定額法）"));
    number(24, QStringLiteral("定率現価計"));
    // Field 5 has a column of its own, so it needs a box although nothing is shown. The limits of
    // ±1e15 are wide enough not to restrict a price.
    ctl::ImNumber* copy = AddNumber(5, QString(), QString(), QStringLiteral("#,##0.000"), -1e15, 1e15);
    HideField(copy);
    ctl::ImNumber* hosei = box(13, QStringLiteral("その他の補正（％）"));
    ctl::ImText* naiyo = AddText(6, QString(), QString(), QStringLiteral("【補正内容】"));
    naiyo->setFixedWidth(260);
    g->addWidget(hosei, r, 1);
    g->addWidget(PackedRow({PageLabel(QStringLiteral("補正内容")), naiyo}), r, 2);
    ++r;
    number(23, QStringLiteral("現価率（定率法）"));
    number(33, QStringLiteral("その他現価率"));
    number(14, QStringLiteral("採用現価率"));
    auto* kobetu1 = button(cmdDlgKobetu, 1, QStringLiteral("内訳..."), QStringLiteral("市場性修正率の内訳を入力します。"));
    connect(kobetu1, &QPushButton::clicked, this, [this] { cmdDlgKobetu_Click(1); });
    number(6, QStringLiteral("市場性修正率"), kobetu1);
    number(7, QStringLiteral("建物の価格（円）"));
    number(15, QStringLiteral("主たる建物の価格"));
    // Registers the caption of field 15 a second time under index 80, so both indices mean one
    // label. It has to follow number(15), which creates that label, and ShowExtras writes through
    // 80.
    Label1.add(80, Label1[15]);
    // Grid number 1 holds the annexes. Making it between fields 15 and 8 puts it there in the
    // Enter order.
    SpreadGrid* annex = newGrid(1, 900, 110);
    JoinEnterOrder(annex);
    g->addWidget(PageLabel(QStringLiteral("附属建物")), r, 0);
    g->addWidget(annex, r, 1, 1, 2);
    ++r;
    number(8, QStringLiteral("附属建物の価格（円）"));
    // Field 30 is hidden like field 5, but it has no entry in frmH40Model::NumberColumns and so no
    // column of its own there.
    ctl::ImNumber* kasan = AddNumber(30, QString(), QString(), QStringLiteral("#,##0"), -1e15, 1e15);
    HideField(kasan);
    number(9, QStringLiteral("建物の合計価格（円）"));
    ctl::ImText* bun = AddText(26, QString(), QStringLiteral("現価率文章"), QStringLiteral("【現価率文章】"), true);
    bun->setFixedWidth(kH40TextWidth + 200);
    bun->setFixedHeight(kH40MultiHeight * 2);
    cmdBun_ = new ctl::SSCommand(QStringLiteral("文章自動作成"), BuildParent());
    cmdBun_->setObjectName(QStringLiteral("cmdBun"));
    // Without focus the button is skipped by Tab, and a click on it leaves the focus in the field
    // being edited.
    cmdBun_->setFocusPolicy(Qt::NoFocus);
    connect(cmdBun_, &QPushButton::clicked, this, &frmH40::cmdBun_Click);
    g->addWidget(PageLabel(QStringLiteral("現価率文章")), r, 0);
    g->addWidget(bun, r, 1, 1, 2);
    ++r;
    g->addWidget(PackedRow({AddDropButton(9, QStringLiteral("現価率文章"), 26), AddRepTextButton(4, 26), cmdBun_,
                         AddCheck(0, QString(), QStringLiteral(".00表示"), QString()),
                         AddCheck(1, QString(), QStringLiteral("「附属建物」と印字しない"), QString()),
                         AddCheck(2, QString(), QStringLiteral("約を印字"), QString())}),
                 r, 1, 1, 2);
}

void frmH40::buildHiddenPages()
{
    // 「5 評価額」 and 「1 物件概要」: loaded, recomputed and saved, not shown.
    QGridLayout* g = AddPage(QStringLiteral("5 評価額"));
    int r = 0;
    // Fields 11 and 12 have no columns: frmH40Model::Load fills them from 9 and 10. Fields 16, 18
    // and 25 do have columns, so their boxes must exist even on a hidden page.
    for (int i : {11, 12, 16, 18, 25, 26}) {
        ctl::ImNumber* n = AddNumber(i, QString(), QString(), QStringLiteral("#,##0.####"), -1e15, 1e15);
        g->addWidget(n, r++, 0);
    }
    auto* k0 = button(cmdDlgKobetu, 0, QStringLiteral("内訳..."), QString());
    auto* k2 = button(cmdDlgKobetu, 2, QStringLiteral("計算"), QString());
    connect(k0, &QPushButton::clicked, this, [this] { cmdDlgKobetu_Click(0); });
    connect(k2, &QPushButton::clicked, this, [this] { cmdDlgKobetu_Click(2); });
    g->addWidget(PackedRow({k0, k2}), r++, 0);
    // Pages count from 1 in the order they were added, whatever their captions say: 「5 評価額」 is
    // page 4 and 「1 物件概要」 is page 5. Adding a page earlier shifts both numbers.
    Page(4)->hide();

    g = AddPage(QStringLiteral("1 物件概要"));
    r = 0;
    const std::pair<int, const char*> texts[] = {{19, "T_ADDRESS"}, {1, "T_ADDRESS"},         {3, "T_KAOKU_NO"},
                                                 {2, "T_KAOKU_NO"}, {0, "T_BUN_TOKI_SHURUI"}, {4, "T_YOTO_GEN"},
                                                 {47, "T_KOZO"},    {46, "T_KOZO"},           {8, ""},
                                                 {16, ""},          {18, "建物特記事項文章"}};
    // The list mixes ASCII names with a Japanese one, so it is read as UTF-8; fromLatin1 would
    // garble the last entry. An empty name gives the box no master.
    for (const auto& [i, master] : texts)
        g->addWidget(AddText(i, QString(), QString::fromUtf8(master), QString()), r++, 0);
    g->addWidget(AddDropButton(7, QStringLiteral("建物特記事項文章"), 18), r++, 0);
    // These are the two floor areas that ComputeOwn watches and the area dialogs fill.
    for (int i : {0, 1})
        g->addWidget(AddNumber(i, QString(), QStringLiteral("【床面積】"), QStringLiteral("#,##0.00"), 0, 1e12), r++, 0);
    for (int i : {2, 8, 4, 5}) {
        auto* b = button(cmdDialog, i, QStringLiteral("..."), QString());
        connect(b, &QPushButton::clicked, this, [this, i] { cmdDialog_Click(i); });
        g->addWidget(b, r++, 0);
    }
    Page(5)->hide();
}

// --- grids and records ---------------------------------------------------------------------

void frmH40::StartGrids()
{
    // The base goes first with its own grid set-up; the connections below add only what concerns
    // grid 3.
    SikitiScreenFrame::StartGrids();
    // Only this window edits the construction rows.
    connect(grids_[3], &SpreadGrid::change, this, &frmH40::KentikuCellChanged, Qt::UniqueConnection);
    // UniqueConnection makes a repeated call harmless: a second identical connection is refused,
    // so one edit does not run the handler twice. It works with member functions such as these,
    // not with lambdas.
    connect(grids_[3], &SpreadGrid::comboSelChange, this, &frmH40::KentikuComboPicked, Qt::UniqueConnection);
    // A button click inside a cell takes the same path as a typed change.
    connect(grids_[3], &SpreadGrid::buttonClicked, this, &frmH40::KentikuCellChanged, Qt::UniqueConnection);
}

void frmH40::ShowExtras()
{
    // Label 80 is the caption of field 15, so this renames the line of the main building's price
    // to what the engine currently calls it.
    Label1[80]->setText(model_.engine.priceCaption);
    SikitiScreenFrame::ShowExtras();
}

bool frmH40::ComputeOwn(QWidget* changed)
{
    // Only the two floor areas are dealt with here. For another widget the answer is false and
    // nothing has been computed; true means the area was copied and the price worked out by
    // CopyYukaMen.
    if (changed != ImNumber1.value(0) && changed != ImNumber1.value(1))
        return false;
    model_.CopyYukaMen();
    return true;
}

// --- buttons ---------------------------------------------------------------------------------

void frmH40::cmdRow_Click(int index)
{
    // Indices 2 and 3 belong to the site-use-right rows, which the base class handles.
    if (index != 0 && index != 1) {
        SikitiScreenFrame::cmdRow_Click(index);
        return;
    }
    // Typed values must reach the model first, because showModel at the end writes the model back
    // over the controls.
    readControls();
    const int active = grids_[3]->activeRow();
    if (index == 0) {
        // When nothing was inserted, the screen is left as it is. A successful insertion goes
        // straight to the redisplay, while a deletion can change the totals and therefore also
        // takes the new layout and reprices the building.
        if (!model_.engine.insertKentikuRow(active))
            return;
    } else if (const auto layout = model_.engine.deleteKentikuRow(active)) {
        model_.layout = *layout;
        model_.CalcTateKakaku();
    }
    showModel(false);
}

void frmH40::quickInput(int textIndex, const QString& className, const QVariantList& extra, bool touten)
{
    // The dialog starts from what the box shows now, saved or not. An empty answer keeps the old
    // text, so a dialog cannot clear the field. The result goes into the control, not directly
    // into the model.
    ctl::ImText* field = ImText1[textIndex];
    const QString s = OpenQuickInput(className, Folder(), Report(), Node(), field->text(), extra);
    if (s.isEmpty())
        return;
    field->setText(touten ? ConvTouten(s) : s);
}

void frmH40::cmdDialog_Click(int index)
{
    // Cases 0, 1, 6 and 7 refill a text box, 2 and 8 a floor area, and 4 and 5 open the owner
    // dialog without reading anything back. Other numbers do nothing.
    switch (index) {
    case 0:
        quickInput(7, QStringLiteral("frmDlgGenYoto"), {}, false);
        return;
    case 1:
        quickInput(14, QStringLiteral("frmDlgSiyo"), {0}, true);
        return;
    case 6:
        quickInput(12, QStringLiteral("frmDlgHinto"), {}, false);
        return;
    case 7:
        quickInput(9, QStringLiteral("frmDlgHoshu"), {}, false);
        return;
    case 2:
    case 8: {
        const QString name = QStringLiteral("frmDlgYukaMen");
        // The dialog is found by class name at run time, so a build without it gets a status
        // message and the handler stops before trying to create it.
        if (!IsFormClassRegistered(name)) {
            PutStatusBar(QStringLiteral("床面積の入力画面は使用できません。"));
            return;
        }
        // Button 2 goes with area 0 and button 8 with area 1. The same choice is passed to
        // ShowForm below, and the two must stay in step or the answer lands in the wrong box.
        ctl::ImNumber* area = ImNumber1[index == 2 ? 0 : 1];
        QWidget* dialog = NewFormByName(name);
        QVariant result;
        CallFormMethod(dialog, "ShowForm",
                       {Folder(), int(Report()), int(Node()), index == 2 ? 0 : 1, QString(), area->value()}, &result);
        ReleaseForm(dialog);
        // The answer sits in a local QVariant, so it can still be read after the dialog is
        // released. Zero counts as no answer: "85.32" sets the box to 85.32, while 0 leaves the
        // old area in place.
        const double v = CnvNumVal(vb::Variant(result.toString()));
        if (v != 0)
            area->setValue(v);
        return;
    }
    case 4:
    case 5: {
        const QString name = QStringLiteral("frmDlgShoyusha");
        if (!IsFormClassRegistered(name)) {
            PutStatusBar(QStringLiteral("所有者の入力画面は使用できません。"));
            return;
        }
        QWidget* dialog = NewFormByName(name);
        // The last argument is 1 for button 4 and 0 for button 5. No result is requested, so the
        // boxes on this screen stay as they are.
        CallFormMethod(dialog, "ShowForm", {Folder(), int(Report()), int(Node()), index == 4 ? 1 : 0});
        ReleaseForm(dialog);
        return;
    }
    default:
        return;
    }
}

void frmH40::cmdDlgKobetu_Click(int index)
{
    // Index 2 opens no dialog. It takes over the typed values and reprices at once.
    if (index == 2) {
        readControls();
        model_.CalcTateKakaku();
        showModel(false);
        return;
    }
    const bool market = index == 1;
    // Index 1 gives openKobetu(6, 3, false) for 市場性修正率 on page 2; index 0 gives openKobetu(25, 0,
    // true) for field 25 on the hidden page.
    openKobetu(market ? 6 : 25, std::int16_t(market ? 3 : 0), !market);
}

void frmH40::cmdH71_Click(int /*index*/)
{
    // The lease rows are found by report and node alone; the one button has index 0, so the
    // parameter goes unused.
    OpenLeaseRows(Folder(), Report(), Node());
}
