/*
 * Builds the accessory-building screen and answers its buttons: a page of descriptive texts with
 * the construction grid, a page that leads from the rate methods to the price, and a hidden page
 * for values entered elsewhere. The constructor hands the model and the grid binder to the base
 * screen, then makes the pages. Controls are known by index, and the number boxes of the price
 * page share theirs with the engine's fields. StartGrids attaches the grid and its events,
 * EndGrids lets it go. The row buttons read the controls into the model, change the engine's rows
 * and show the model again.
 */
#include "screens/building/frmH50.h"

#include "platform/controls/CheckBox.h"
#include "platform/controls/ControlProps.h"
#include "platform/controls/ImNumber.h"
#include "platform/controls/ImText.h"
#include "platform/controls/Label.h"
#include "platform/controls/OptionButton.h"
#include "platform/controls/PictureBox.h"
#include "platform/controls/SSScroll.h"
#include "platform/controls/SSCommand.h"
#include "platform/dao/Database.h"
#include "records/ClsTTate.h"
#include "screens/building/KentikuGridBinder.h"
#include "screens/general/PageLine.h"

#include <QGridLayout>
#include <QHBoxLayout>

namespace {

constexpr int kH50TextWidth = 420;
constexpr int kH50MultiHeight = 64;
constexpr int kH50NumberWidth = 110;
const QString kH50Enter = QStringLiteral("※改行は[Ctrl]+{Enter]");

}  // namespace

frmH50::frmH50(QWidget* parent)
    : TateScreenFrame(QStringLiteral("frmH50"), QStringLiteral("附属建物"), QStringLiteral("ホーム > 評価書 > 附属建物"), 6,
                      parent)
{
    SetTate(model_, kentiku_);
    switches().saveNeedsNode = true;
    switches().stepPrefix = QStringLiteral("$");
    buildPage1();
    buildPage2();
    buildHiddenPage();
    // Comes after the three pages because the text boxes it limits are made there, those of the
    // hidden page included.
    LimitTexts(ClsTTate(), frmH50Model::TextColumns());
    resize(1100, 700);
}

frmH50::~frmH50()
{
    // Unloading happens here and not in the base destructor: at this point virtual calls still
    // reach this class's overrides and its own members are still alive.
    Form_Unload();
}

// --- pages ---------------------------------------------------------------------------

void frmH50::buildPage1()
{
    QGridLayout* g = AddPage(QStringLiteral("1 建物の概況"));
    int r = 0;
    auto* note = PageLabel(QStringLiteral("※主建物の特記事項に記載する場合は、物件エクスプローラの［設定］をクリックし、"
                                          "物件概況を”印刷しない”に設定します。"));
    g->addWidget(note, r++, 0, 1, 3);
    // Lays out one line: caption, text box, then the extras. It holds r by reference and advances
    // it, so each call takes the next grid row and the order of the calls is the order on the
    // page.
    auto text = [&](int index, const QString& caption, const QString& master, const QString& tip,
                    std::initializer_list<QWidget*> extras, bool multi) {
        ctl::ImText* t = AddText(index, QString(), master, tip, multi);
        t->setFixedWidth(kH50TextWidth);
        if (multi)
            t->setFixedHeight(kH50MultiHeight);
        g->addWidget(PageLabel(caption), r, 0, Qt::AlignTop);
        g->addWidget(t, r, 1);
        g->addWidget(PackedRow(extras), r, 2, Qt::AlignTop);
        ++r;
        return t;
    };
    // Makes a quick-input button. The index is captured by value because the click comes long
    // after this call has returned. An index used here needs its entry in the table of
    // cmdDialog_Click, which has 0, 1, 6 and 7.
    auto dialog = [&](int index, const QString& tip) {
        auto* b = button(cmdDialog, index, QStringLiteral("簡易入力..."), tip);
        connect(b, &QPushButton::clicked, this, [this, index] { cmdDialog_Click(index); });
        return b;
    };
    // The braced extras are made before the call itself runs, so the drop button exists before its
    // text box. That is why it names its target by index, here 15, and not by pointer.
    text(15, QStringLiteral("区分："), QStringLiteral("建物区分"), QStringLiteral("附属建物の区分を入力します。"),
         {AddDropButton(8, QStringLiteral("建物区分"), 15)}, false);

    // The price date the elapsed years count to.
    lblKakakuKbn_ = new ctl::Label(QStringLiteral("評価日"));
    lblKakakuKbn_->setObjectName(QStringLiteral("lblKakakuKbn"));
    ctl::ImText* era = AddText(5, QString(), QString(), QStringLiteral("経過年数を数える価格時点です。"));
    era->setFixedWidth(60);
    auto dateNumber = [&](int index, int width) {
        ctl::ImNumber* n = AddNumber(index, QString(), QStringLiteral("経過年数を数える価格時点です。"),
                                     QStringLiteral("#0"), 0, 99);
        n->setFixedWidth(width);
        return n;
    };
    // Made in the order they read: the Enter order is the order of making.
    ctl::ImNumber* year = dateNumber(2, 50);
    ctl::ImNumber* month = dateNumber(3, 40);
    ctl::ImNumber* day = dateNumber(17, 40);
    // Format and limits come from the engine's field 20, so the box accepts the same range as the
    // calculation's own field.
    const BuildingField& zf = model_.engine.fields()[20];
    ctl::ImNumber* zanka = AddNumber(20, QString(), QStringLiteral("耐用年数満了時の残価率です。"), zf.format,
                                     zf.minValue, zf.maxValue);
    zanka->setFixedWidth(80);
    g->addWidget(PageLabel(QStringLiteral("建築時期：")), r, 0);
    g->addWidget(PackedRow({lblKakakuKbn_, era, year, PageLabel(QStringLiteral("年")), month,
                         PageLabel(QStringLiteral("月")), day, PageLabel(QStringLiteral("日")),
                         PageLabel(QStringLiteral("　残価率：")), zanka, PageLabel(QStringLiteral("％"))}),
                 r, 1, 1, 2);
    ++r;
    auto* insert = button(cmdRow, 0, QStringLiteral("行挿入"), QStringLiteral("現在の行の前に行を挿入します。"));
    auto* remove = button(cmdRow, 1, QStringLiteral("行削除"), QStringLiteral("現在の行を削除します。"));
    connect(insert, &QPushButton::clicked, this, [this] { cmdRow_Click(0); });
    connect(remove, &QPushButton::clicked, this, [this] { cmdRow_Click(1); });
    g->addWidget(PackedRow({insert, remove,
                         PageLabel(KentikuGridBinder::TextOnlyNote())}),
                 r++, 1, 1, 2);
    grid_ = new SpreadGrid(Container()->canvas());
    grid_->setObjectName(QStringLiteral("vaSpread1"));
    // The grid is made by hand and not through one of the Add helpers, so its array index is set
    // here and it joins the Enter order explicitly. Doing that at this point places it after the
    // date boxes and before the text below.
    ctl::setArrayIndex(grid_, 1);
    grid_->setMinimumSize(1000, 150);
    JoinEnterOrder(grid_);
    g->addWidget(grid_, r++, 0, 1, 3);
    auto* bun0 = button(cmdBun1, 0, QStringLiteral("文章作成"), QStringLiteral("建築時期の文章を表から作成します。"));
    connect(bun0, &QPushButton::clicked, this, [this] { cmdBun1_Click(0); });
    text(17, QStringLiteral("文章："), QString(), QStringLiteral("建築時期の文章です。"),
         {bun0, PageLabel(QStringLiteral("※空欄の場合は、自動的に上の表から印字されます。\n") + kH50Enter)}, true);

    // The three numbers of such a line are independent: text box 14 has drop button 5 and
    // quick-input button 1. When a line is copied, each has to be chosen anew.
    text(14, QStringLiteral("仕　　様："), QStringLiteral("仕様文章"), QStringLiteral("附属建物の仕様を入力します。"),
         {AddDropButton(5, QStringLiteral("仕様文章"), 14), dialog(1, QStringLiteral("仕様を簡易入力します。")),
          PageLabel(kH50Enter)},
         true);
    auto* bun3 = button(cmdBun1, 3, QStringLiteral("文章作成"), QStringLiteral("床面積現況の文章を作成します。"));
    connect(bun3, &QPushButton::clicked, this, [this] { cmdBun1_Click(3); });
    text(10, QStringLiteral("床面積現況："), QStringLiteral("床面積現況文章"),
         QStringLiteral("現況の床面積の文章です。"),
         {AddDropButton(2, QStringLiteral("床面積現況文章"), 10), bun3, PageLabel(kH50Enter)}, true);
    text(7, QStringLiteral("現況用途等："), QStringLiteral("現況用途文章"), QStringLiteral("現況の用途を入力します。"),
         {AddDropButton(6, QStringLiteral("現況用途文章"), 7), dialog(0, QStringLiteral("現況用途を簡易入力します。")),
          PageLabel(kH50Enter)},
         true);
    text(12, QStringLiteral("品　　等："), QStringLiteral("品等文章"), QStringLiteral("附属建物の品等を入力します。"),
         {AddDropButton(4, QStringLiteral("品等文章"), 12), dialog(6, QStringLiteral("品等を簡易入力します。")),
          PageLabel(kH50Enter)},
         true);
    text(9, QStringLiteral("保守管理の状態："), QStringLiteral("保守管理の状態文章"),
         QStringLiteral("保守管理の状態を入力します。"),
         {AddDropButton(0, QStringLiteral("保守管理の状態文章"), 9),
          dialog(7, QStringLiteral("保守管理の状態を簡易入力します。")), PageLabel(kH50Enter)},
         true);
    text(11, QStringLiteral("建物の利用状況："), QStringLiteral("建物の利用状況"),
         QStringLiteral("附属建物の利用状況を入力します。"), {AddDropButton(1, QStringLiteral("建物の利用状況"), 11)},
         false);
    text(13, QStringLiteral("特記事項："), QStringLiteral("附属建物特記事項文章"),
         QStringLiteral("附属建物の特記事項を入力します。"),
         {AddDropButton(3, QStringLiteral("附属建物特記事項文章"), 13), PageLabel(kH50Enter)}, true);
}

void frmH50::buildPage2()
{
    QGridLayout* g = AddPage(QStringLiteral("2 建物の価格"));
    // Makes the number box for the engine field of the same index, with that field's format and
    // limits. A box for field 28, for example, takes fields()[28] and gets the default width
    // unless the caller passes another.
    auto number = [&](int index, const QString& tip, int width = kH50NumberWidth) {
        const BuildingField& f = model_.engine.fields()[index];
        ctl::ImNumber* n = AddNumber(index, QString(), tip, f.format, f.minValue, f.maxValue);
        n->setFixedWidth(width);
        return n;
    };
    // The method table: one row per method with its rate and the basis of it.
    auto* table = new QWidget(BuildParent());
    auto* t = new QGridLayout(table);
    t->setContentsMargins(0, 0, 0, 0);
    t->setHorizontalSpacing(6);
    t->addWidget(PageLabel(QStringLiteral("現価率")), 0, 1);
    t->addWidget(PageLabel(QStringLiteral("査定根拠")), 0, 2);
    // Each method's button is made with its row, so Enter reads the table row by row.
    t->addWidget(methodButton(0, table), 1, 0, 2, 1);
    t->addWidget(number(22, QStringLiteral("定額法による現価率です。")), 1, 1, 2, 1, Qt::AlignVCenter);
    t->addWidget(PackedRow({PageLabel(QStringLiteral("経年減価計：")), number(19, QStringLiteral("構築部分ごとの経年減価の合計です。")),
                         PageLabel(QStringLiteral("観察減価及び中古建物の市場性減価"))}),
                 1, 2);
    // The labels spell the formula around box 21. Read as printed, a residual rate of 10 %, an
    // elapsed reduction of 0.5 and an observed reduction of 20 % give (0.1 + 0.9 × 0.5) × (1 -
    // 0.2) = 0.44.
    t->addWidget(PackedRow({PageLabel(QStringLiteral("｛残価率％＋（1-残価率％）×（経過減価）｝×（1-")),
                         number(21, QStringLiteral("観察減価及び中古建物の市場性減価の率です。"), 80),
                         PageLabel(QStringLiteral("％)"))}),
                 2, 2);
    t->addWidget(methodButton(1, table), 3, 0, 2, 1);
    t->addWidget(number(23, QStringLiteral("定率法による現価率です。")), 3, 1, 2, 1, Qt::AlignVCenter);
    t->addWidget(PackedRow({PageLabel(QStringLiteral("定率現価計")), number(24, QStringLiteral("構築部分ごとの定率現価の合計です。")),
                         PageLabel(QStringLiteral("その他の補正"))}),
                 3, 2);
    // The note follows its rate on the same line, so Enter goes from the rate to the note.
    auto naiyo = [&] {
        ctl::ImText* text = AddText(6, QString(), QString(), QStringLiteral("その他の補正の内容を入力します。"));
        text->setFixedWidth(200);
        return text;
    };
    // A braced list is evaluated from left to right, so the boxes are made in the order 13, 6, 5.
    // Making the note before this statement would put it ahead of its rate in the Enter order.
    t->addWidget(PackedRow({lessPercentRow(number(13, QStringLiteral("その他の補正の率です。"), 80)),
                         PageLabel(QStringLiteral("補正内容")), naiyo(), PageLabel(QStringLiteral("定率現価率")),
                         number(5, QStringLiteral("その他の補正を加えた定率現価率です。"))}),
                 4, 2);
    t->addWidget(methodButton(2, table), 5, 0, 2, 1);
    t->addWidget(number(33, QStringLiteral("その他の方法による現価率を入力します。")), 5, 1, 2, 1, Qt::AlignVCenter);
    t->setColumnStretch(3, 1);
    int r = 0;
    g->addWidget(table, r++, 0, 1, 3);

    // The price line: 再調達原価 × 現況延床面積 × 共有持分割合 × 現価率 × 市場性修正 = 附属建物の価格.
    auto* line = new QWidget(BuildParent());
    auto* p = new QGridLayout(line);
    p->setContentsMargins(0, 12, 0, 0);
    p->setHorizontalSpacing(4);
    // The price line is its own small grid: captions in row 0, boxes and signs in row 1, notes in
    // row 2. Even columns hold the factors and odd ones the signs. By the printed formula, 150,000
    // × 80 × 1/2 × 0.5 × 0.9 gives 2,700,000, before any rounding.
    auto head = [&](int col, const QString& caption) { p->addWidget(PageLabel(caption), 0, col, Qt::AlignBottom); };
    auto times = [&](int col, const QString& sign) { p->addWidget(PageLabel(sign), 1, col); };
    head(0, QStringLiteral("再調達原価\n（円／㎡）"));
    p->addWidget(number(28, QStringLiteral("1㎡あたりの再調達原価を入力します。")), 1, 0);
    times(1, QStringLiteral("×"));
    head(2, QStringLiteral("現況延床面積\n（㎡）"));
    p->addWidget(number(4, QStringLiteral("現況の延床面積です。")), 1, 2);
    p->addWidget(PageLabel(QStringLiteral("現況優先で代入、手入力も可")), 2, 2);
    times(3, QStringLiteral("×"));
    head(4, QStringLiteral("共有持分割合"));
    // The share is entered as a fraction in two boxes, the numerator in 27 and the denominator in
    // 31, so a third can be given exactly.
    p->addWidget(PackedRow({number(27, QStringLiteral("共有持分割合の分子です。"), 70), PageLabel(QStringLiteral("／")),
                         number(31, QStringLiteral("共有持分割合の分母です。"), 70)}),
                 1, 4);
    p->addWidget(PageLabel(QStringLiteral("[総括]-[設定](25)")), 2, 4);
    times(5, QStringLiteral("×"));
    head(6, QStringLiteral("現価率"));
    p->addWidget(number(14, QStringLiteral("採用した方法の現価率です。"), 80), 1, 6);
    times(7, QStringLiteral("×"));
    head(8, QStringLiteral("市場性\n修正"));
    p->addWidget(number(6, QStringLiteral("市場性修正率を入力します。"), 80), 1, 8);
    auto* kobetu1 = button(cmdDlgKobetu, 1, QStringLiteral("内訳..."), QStringLiteral("市場性修正率の内訳を入力します。"));
    connect(kobetu1, &QPushButton::clicked, this, [this] { cmdDlgKobetu_Click(1); });
    p->addWidget(kobetu1, 2, 8);
    times(9, QStringLiteral("＝"));
    head(10, QStringLiteral("附属建物の価格\n（円）"));
    p->addWidget(number(7, QStringLiteral("附属建物の価格です。"), 140), 1, 10);
    // Under the area, but after the whole line in the Enter order, which reads the line first.
    p->addWidget(PackedRow({AddCheck(0, QString(), QStringLiteral(".00表示"), QString()),
                         AddCheck(2, QString(), QStringLiteral("約を印字"), QString())}),
                 3, 2);
    // The empty column 11 takes the spare width, so the factors stay close together when the
    // window grows.
    p->setColumnStretch(11, 1);
    g->addWidget(line, r++, 0, 1, 3);

    ctl::ImText* bun = AddText(26, QString(), QStringLiteral("現価率文章"), QStringLiteral("現価率の査定内容の文章です。"),
                               true);
    bun->setFixedWidth(kH50TextWidth + 200);
    bun->setFixedHeight(kH50MultiHeight * 3);
    cmdBun_ = new ctl::SSCommand(QStringLiteral("文章自動作成"), Container()->canvas());
    cmdBun_->setObjectName(QStringLiteral("cmdBun"));
    // Without a focus policy a click leaves the keyboard focus where it was, so the box being
    // edited does not lose it to this button.
    cmdBun_->setFocusPolicy(Qt::NoFocus);
    connect(cmdBun_, &QPushButton::clicked, this, &frmH50::cmdBun_Click);
    g->addWidget(PageLabel(QStringLiteral("↑数値を変更した場合は下記文章も確認")), r++, 1, 1, 2);
    g->addWidget(PageLabel(QStringLiteral("現価率内容：")), r, 0, Qt::AlignTop);
    g->addWidget(bun, r, 1);
    // Index 0 opens the breakdown of rate 25, beside which the button stands; index 1, in the
    // price line, belongs to rate 6. cmdDlgKobetu_Click tells them apart by this number.
    auto* kobetu0 = button(cmdDlgKobetu, 0, QStringLiteral("内訳..."), QStringLiteral("個別格差の内訳を入力します。"));
    connect(kobetu0, &QPushButton::clicked, this, [this] { cmdDlgKobetu_Click(0); });
    auto* side = new QWidget(BuildParent());
    auto* sv = new QVBoxLayout(side);
    sv->setContentsMargins(0, 0, 0, 0);
    sv->addWidget(PackedRow({PageLabel(QStringLiteral("個別格差")), number(25, QStringLiteral("個別格差の率です。"), 80),
                          kobetu0}));
    sv->addWidget(PageLabel(kH50Enter));
    sv->addStretch(1);
    // The increment comes with the last widget of this line, so the sentence, its caption and the
    // side column share one grid row and the buttons added next fall below the sentence.
    g->addWidget(side, r++, 2);
    g->addWidget(PackedRow({AddDropButton(9, QStringLiteral("現価率文章"), 26), AddRepTextButton(4, 26), cmdBun_}), r, 1, 1, 2);
}

void frmH50::buildHiddenPage()
{
    // Entered on the target-properties screen: loaded and written back only.
    QGridLayout* g = AddPage(QStringLiteral("1  物件概要"));
    int r = 0;
    // The boxes need no captions since nobody sees them, but they must exist under these indices
    // for their values to make the round trip.
    for (int i : {0, 4, 47, 46, 8, 16, 18})
        g->addWidget(AddText(i, QString(), QString(), QString()), r++, 0);
    for (int i : {0, 1})
        g->addWidget(AddNumber(i, QString(), QString(), QStringLiteral("#,##0.00"), 0, 1e12), r++, 0);
    // Pages count from 1 in the order they are added, so this is the page made just above. A page
    // added before it would shift the number, and the wrong page would be hidden.
    Page(3)->hide();
}

// --- grid and records ----------------------------------------------------------------------

void frmH50::StartGrids()
{
    // The spread object takes the grid before the events are connected. Qt::UniqueConnection keeps
    // a repeated start from connecting a handler twice, which would process each edit two times;
    // it needs member functions as slots and does not work with lambdas. A clicked button cell
    // goes through the same handler as a changed cell.
    spread_.StartObject(grid_);
    connect(grid_, &SpreadGrid::change, this, &frmH50::KentikuCellChanged, Qt::UniqueConnection);
    connect(grid_, &SpreadGrid::comboSelChange, this, &frmH50::KentikuComboPicked, Qt::UniqueConnection);
    connect(grid_, &SpreadGrid::buttonClicked, this, &frmH50::KentikuCellChanged, Qt::UniqueConnection);
    BindGrid(grid_, spread_);
}

void frmH50::EndGrids()
{
    spread_.EndObject();
}

// --- buttons ---------------------------------------------------------------------------------

void frmH50::cmdRow_Click(int index)
{
    // Takes over what is on the screen first; otherwise showing the model at the end would put
    // older values over the user's unsaved input.
    readControls();
    const int active = grid_->activeRow();
    if (index == 0) {
        // A refused insertion leaves the rows as they were, so the method ends without redrawing.
        if (!model_.engine.insertKentikuRow(active))
            return;
    } else if (const auto layout = model_.engine.deleteKentikuRow(active)) {
        // Deleting returns a layout when it has one to give, and the model's layout is replaced
        // just then. The model is shown again in both cases.
        model_.layout = *layout;
    }
    showModel(false);
}

// Each entry of the table gives the button index, the text box it fills and the dialog to open:
// button 6 fills box 12 through frmDlgHinto. The button indices have to match those given to the
// dialog buttons on page 1.
void frmH50::cmdDialog_Click(int index)
{
    // Every sentence goes in as the dialog composed it.
    openQuickInput(index, {{0, 7, "frmDlgGenYoto"}, {1, 14, "frmDlgSiyo", 0}, {6, 12, "frmDlgHinto"}, {7, 9, "frmDlgHoshu"}});
}

// Button 1 opens the breakdown for number 6 with kind 3; any other index opens the one for number
// 25 with kind 0.
void frmH50::cmdDlgKobetu_Click(int index)
{
    const bool market = index == 1;
    openKobetu(market ? 6 : 25, std::int16_t(market ? 3 : 0), true);
}
