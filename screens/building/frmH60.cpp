/*
 * Builds the condominium unit's pages in code and passes what is typed on to the model. A changed
 * number control reaches the model through ComputeOwn, and the model recalculates; the buttons for
 * the unit comparison breakdown and the rate sentence read the controls into the model first, let
 * it work and then show it again. Indices hold the parts together: a number control and its engine
 * field share one, and the click handlers name their target fields by it, so builder and handler
 * must agree. Page 4 swaps its content for a message by report format.
 */
#include "screens/building/frmH60.h"

#include "common/ErrorBoxes.h"
#include "common/Rounding.h"
#include "common/widgets/FormRegistry.h"
#include "common/widgets/MainWindowCalls.h"
#include "document/KakusaTexts.h"
#include "platform/controls/CheckBox.h"
#include "platform/controls/ControlProps.h"
#include "platform/controls/ImNumber.h"
#include "platform/controls/ImText.h"
#include "platform/controls/Label.h"
#include "platform/controls/OptionButton.h"
#include "platform/controls/PictureBox.h"
#include "platform/controls/SSCommand.h"
#include "platform/controls/SSScroll.h"
#include "platform/controls/SpreadGrid.h"
#include "platform/dao/Database.h"
#include "platform/vb/VbError.h"
#include "records/ClsTMan.h"
#include "screens/general/KobetuCall.h"
#include "screens/general/PageLine.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QVariant>

namespace {

constexpr int kH60TextWidth = 420;
constexpr int kH60MultiHeight = 64;
constexpr int kH60NumberWidth = 130;
const QString kH60Enter = QStringLiteral("※改行は[Ctrl]+{Enter]");

}  // namespace

frmH60::frmH60(QWidget* parent)
    : SikitiScreenFrame(QStringLiteral("frmH60"), QStringLiteral("マンション"),
                        QStringLiteral("ホーム > 評価書 > 物件（マンション）"), 6, SikitiRows::Layout::Unit, parent)
{
    // The model is a member and so is constructed after the base class; it can be handed over only
    // here, not through the base constructor. The page builders below then take formats and limits
    // from its engine fields.
    SetSikiti(model_);
    switches().saveNeedsNode = true;
    switches().stepPrefix = QStringLiteral("$");
    buildPage1();
    buildPage2();
    buildSikitiPage({QStringLiteral("3 敷地利用権価格"), QStringLiteral("3 敷地利用権"),
                     QStringLiteral("一体マンションの場合は、マンション敷地を作成して指定して下さい。"),
                     QStringLiteral("土地参照... "), kH60NumberWidth, QStringLiteral("円")});
    // Pages are added in display order, because buildHiddenPages addresses its two as Page(5) and
    // Page(6), counted after the four visible ones.
    buildPage4();
    buildHiddenPages();
    // Runs after the page builders, once the text controls named in the column table have been
    // made.
    LimitTexts(ClsTMan(), frmH60Model::TextColumns());
    resize(1100, 700);
}

frmH60::~frmH60()
{
    // Unloading belongs in this destructor: by the time a base destructor runs, model_ is already
    // destroyed and virtual calls no longer reach this class.
    Form_Unload();
}

// --- pages ---------------------------------------------------------------------------

void frmH60::buildPage1()
{
    QGridLayout* g = AddPage(QStringLiteral("1 専有部分の詳細"), QStringLiteral("1 専有詳細"));
    int r = 0;
    // Lays out one row of caption, text box and side buttons, then moves r on. The caption label
    // gets index 100 + index, so text 40 has Label1[140], the label ShowExtras rewrites.
    auto text = [&](int index, const QString& caption, const QString& master, std::initializer_list<QWidget*> extras,
                    bool multi) {
        ctl::ImText* t = AddText(index, QString(), master, QStringLiteral("【") + caption + QStringLiteral("】"), multi);
        t->setFixedWidth(kH60TextWidth);
        if (multi)
            t->setFixedHeight(kH60MultiHeight);
        ctl::Label* label = Label1.add(100 + index, PageLabel(caption));
        g->addWidget(label, r, 0, Qt::AlignTop);
        g->addWidget(t, r, 1);
        g->addWidget(PackedRow(extras), r, 2, Qt::AlignTop);
        ++r;
        return t;
    };
    // The click handler captures index by value, since it is called long after this local function
    // and its arguments are gone.
    auto dialog = [&](int index, const QString& tip) {
        auto* b = button(cmdDialog, index, QStringLiteral("簡易入力..."), tip);
        connect(b, &QPushButton::clicked, this, [this, index] { cmdDialog_Click(index); });
        return b;
    };
    text(7, QStringLiteral("位置"), QStringLiteral("T_ITI"), {}, false);
    text(4, QStringLiteral("構造"), QStringLiteral("T_KOZO"), {}, false);
    // Index 9 is also the one CreateBun passes to cmdBun1_Click, so the automatic run and this
    // button produce the same sentence.
    auto* bun9 = button(cmdBun1, 9, QStringLiteral("文章作成"), QStringLiteral("床面積現況の文章を作成します。"));
    connect(bun9, &QPushButton::clicked, this, [this] { cmdBun1_Click(9); });
    text(10, QStringLiteral("床面積現況："), QStringLiteral("床面積現況文章"),
         {AddDropButton(2, QStringLiteral("床面積現況文章"), 10), bun9, PageLabel(kH60Enter)}, true);
    text(9, QStringLiteral("間取り："), QStringLiteral("T_MADORI"), {}, false);
    text(20, QStringLiteral("仕　　様："), QStringLiteral("仕様文章"),
         {AddDropButton(4, QStringLiteral("仕様文章"), 20), dialog(6, QStringLiteral("仕様を簡易入力します。")),
          PageLabel(kH60Enter)},
         true);
    // The caption here is only a starting text; ShowExtras replaces it by report format.
    text(40, QStringLiteral("維持管理の状態"), QStringLiteral("優劣５段階"), {AddDropButton(8, QStringLiteral("優劣５段階"), 40)},
         false);
    text(17, QStringLiteral("管理費等"), QString(), {dialog(7, QStringLiteral("管理費等を簡易入力します。"))}, false);
    text(42, QStringLiteral("専有部分の利用状況："), QStringLiteral("建物の利用状況"),
         {AddDropButton(1, QStringLiteral("建物の利用状況"), 42),
          dialog(10, QStringLiteral("賃貸借の状況を入力します。")), PageLabel(kH60Enter)},
         true);
    text(43, QStringLiteral("特記事項："), QStringLiteral("マンション特記事項文章"),
         {AddDropButton(0, QStringLiteral("マンション特記事項文章"), 43), PageLabel(kH60Enter)}, true);
}

void frmH60::buildPage2()
{
    QGridLayout* g = AddPage(QStringLiteral("2 建物の価格"));
    int r = 0;
    // Format and limits come from the engine field of the same index, so the control and the model
    // work with one definition.
    auto field = [&](int index, const QString& tip, int width = kH60NumberWidth) {
        const BuildingField& f = model_.engine.fields()[index];
        ctl::ImNumber* n = AddNumber(index, QString(), QStringLiteral("【") + tip + QStringLiteral("】"), f.format,
                                     f.minValue, f.maxValue);
        n->setFixedWidth(width);
        return n;
    };
    // The braced parts are evaluated from left to right, so controls made inside them are created
    // in the order they stand on the line. Enter follows that order, which is why a part moved
    // within the braces also moves in the Enter walk.
    auto line = [&](const QString& caption, std::initializer_list<QWidget*> parts) {
        g->addWidget(PageLabel(caption), r, 0);
        g->addWidget(PackedRow(parts), r, 1, 1, 2);
        ++r;
    };

    // The price date the whole building's elapsed years count to.
    lblKakakuKbn_ = new ctl::Label(QStringLiteral("評価日"));
    lblKakakuKbn_->setObjectName(QStringLiteral("lblKakakuKbn"));
    ctl::ImText* era = AddText(5, QString(), QString(), QStringLiteral("【価格時点】"));
    era->setFixedWidth(60);
    // These three are limited to 0 to 99 here rather than by engine fields. Neither they nor the
    // era text 5 appear in the model's column tables, so those tables do not store the price date
    // with the unit.
    auto dateNumber = [&](int index, int width) {
        ctl::ImNumber* n = AddNumber(index, QString(), QStringLiteral("【価格時点】"), QStringLiteral("#0"), 0, 99);
        n->setFixedWidth(width);
        return n;
    };
    g->addWidget(lblKakakuKbn_, r, 0);
    g->addWidget(PackedRow({era, dateNumber(2, 50), PageLabel(QStringLiteral("年")), dateNumber(3, 40),
                         PageLabel(QStringLiteral("月")), dateNumber(17, 40), PageLabel(QStringLiteral("日"))}),
                 r++, 1, 1, 2);

    line(QStringLiteral("再調達原価"), {field(28, QStringLiteral("再調達原価")), PageLabel(QStringLiteral("円／㎡"))});
    // The model passes this text to the rate sentence as text[11], and check 2 on the same line
    // becomes the engine's yakuPrint.
    ctl::ImText* note = AddText(11, QString(), QString(), QStringLiteral("【面積説明】"));
    note->setFixedWidth(120);
    line(QStringLiteral("専有面積"),
         {note, field(4, QStringLiteral("専有面積")), PageLabel(QStringLiteral("㎡")),
          AddCheck(0, QString(), QStringLiteral(".00表示"), QString()),
          AddCheck(2, QString(), QStringLiteral("約を印字"), QString())});
    line(QStringLiteral("共有持分割合"), {field(27, QStringLiteral("共有持分割合"), 90), PageLabel(QStringLiteral("／")),
                                      field(31, QStringLiteral("共有持分割合"), 90)});

    QWidget* methods = methodRow();
    line(QStringLiteral("採用現価率"), {methods});
    line(QStringLiteral("定額法"),
         {PageLabel(QStringLiteral("経年減価計")), field(19, QStringLiteral("経年減価計"), 90),
          PageLabel(QStringLiteral("残価率")), field(20, QStringLiteral("残価率"), 70), PageLabel(QStringLiteral("％")),
          PageLabel(QStringLiteral("観察減価及び中古建物の市場性減価")), field(21, QStringLiteral("観察減価"), 70),
          PageLabel(QStringLiteral("％　＝")), field(22, QStringLiteral("定額法による現価率"), 90)});
    // Field 5 stays a real control although it is hidden; the model's number table still ties it
    // to F_TEIRITU_GENKA.
    ctl::ImNumber* teiritu = field(5, QString());
    HideField(teiritu);
    // Made in reading order, the order Enter walks them: the rate before its note.
    ctl::ImNumber* teirituKei = field(24, QStringLiteral("定率現価計"), 90);
    ctl::ImNumber* hosei = field(13, QStringLiteral("その他の補正"), 70);
    ctl::ImText* naiyo = AddText(6, QString(), QString(), QStringLiteral("【補正内容】"));
    naiyo->setFixedWidth(200);
    line(QStringLiteral("定率法"),
         {PageLabel(QStringLiteral("定率現価計")), teirituKei, PageLabel(QStringLiteral("その他の補正")), hosei,
          PageLabel(QStringLiteral("％　補正内容")), naiyo, PageLabel(QStringLiteral("＝")),
          field(23, QStringLiteral("定率法による現価率"), 90)});
    line(QStringLiteral("その他"), {field(33, QStringLiteral("その他現価率"), 90)});

    // Button 1 opens the breakdown for field 6, the market correction next to it;
    // cmdDlgKobetu_Click holds that pairing.
    auto* kobetu1 = button(cmdDlgKobetu, 1, QStringLiteral("内訳..."), QStringLiteral("市場性修正率の内訳を入力します。"));
    connect(kobetu1, &QPushButton::clicked, this, [this] { cmdDlgKobetu_Click(1); });
    line(QStringLiteral("現価率"),
         {field(14, QStringLiteral("現価率"), 90), PageLabel(QStringLiteral("　市場性修正")),
          field(6, QStringLiteral("市場性修正"), 90), kobetu1});
    line(QStringLiteral("建物の価格"), {field(7, QStringLiteral("建物の価格")), PageLabel(QStringLiteral("円"))});

    SpreadGrid* annex = newGrid(1, 900, 110);
    JoinEnterOrder(annex);
    g->addWidget(PageLabel(QStringLiteral("附属建物")), r, 0, Qt::AlignTop);
    g->addWidget(annex, r++, 1, 1, 2);
    // Another hidden control: the model clears field 30 at load, so it adds nothing to the total.
    ctl::ImNumber* kasan = field(30, QStringLiteral("附属建物加算額"));
    HideField(kasan);
    // Field 1 repeats the building price as the first addend of the sum; readMan copies it from
    // field 7 at load.
    line(QStringLiteral("建物の合計価格"),
         {PageLabel(QStringLiteral("建物の価格")), field(1, QStringLiteral("建物の価格")),
          PageLabel(QStringLiteral("＋　附属建物の価格")),
          field(8, QStringLiteral("附属建物の価格")), PageLabel(QStringLiteral("＝")),
          field(9, QStringLiteral("建物の合計価格")), PageLabel(QStringLiteral("円")),
          AddCheck(1, QString(), QStringLiteral("「附属建物」と印字しない"), QString())});

    // Holds the rate sentence. It can be typed, picked from the list or filled by cmdManBun_Click,
    // which puts its result into text 26.
    ctl::ImText* bun = AddText(26, QString(), QStringLiteral("現価率文章"), QStringLiteral("【現価率内容】"), true);
    bun->setFixedWidth(kH60TextWidth + 200);
    bun->setFixedHeight(kH60MultiHeight * 2);
    g->addWidget(PageLabel(QStringLiteral("現価率内容：")), r, 0, Qt::AlignTop);
    g->addWidget(bun, r++, 1, 1, 2);
    cmdBun_ = new ctl::SSCommand(QStringLiteral("文章自動作成"), Container()->canvas());
    cmdBun_->setObjectName(QStringLiteral("cmdBun"));
    // The button takes no focus, so a click leaves the cursor in the field being edited.
    // cmdManBun_Click reads the controls itself before it uses any value.
    cmdBun_->setFocusPolicy(Qt::NoFocus);
    connect(cmdBun_, &QPushButton::clicked, this, &frmH60::cmdManBun_Click);
    g->addWidget(PackedRow({AddDropButton(9, QStringLiteral("現価率文章"), 26), AddRepTextButton(4, 26), cmdBun_,
                         PageLabel(kH60Enter)}),
                 r++, 1, 1, 2);

    // The whole building's construction rows, kept on the whole-building screen.
    SpreadGrid* grid = newGrid(3, 1000, 150);
    JoinEnterOrder(grid);
    g->addWidget(PageLabel(QStringLiteral("一棟の建物の建築時期")), r++, 0, 1, 3);
    g->addWidget(grid, r++, 0, 1, 3);
}

void frmH60::buildPage4()
{
    QGridLayout* g = AddPage(QStringLiteral("4 比準価格"));
    // The message sits in the row above the content, and SetHijunPage shows just one of the two.
    lblMsg_ = new ctl::Label(QStringLiteral("このページの入力は不要です。"));
    lblMsg_->setObjectName(QStringLiteral("lblMsg"));
    ctl::setArrayIndex(lblMsg_, 6);
    g->addWidget(lblMsg_, 0, 0, 1, 3);
    // The comparison fields go into this widget's own layout, which makes them its children, so a
    // single setVisible call hides or shows them together.
    hijunContent_ = new QWidget(Container()->canvas());
    hijunContent_->setObjectName(QStringLiteral("picContainer"));
    ctl::setArrayIndex(hijunContent_, 6);
    auto* c = new QGridLayout(hijunContent_);
    c->setContentsMargins(0, 0, 0, 0);
    g->addWidget(hijunContent_, 1, 0, 1, 3);
    int r = 0;
    // Same pattern as on page 2, but the number control is made inside the function, after the
    // widgets in the braces: arguments are evaluated before the call.
    auto line = [&](int index, const QString& caption, std::initializer_list<QWidget*> after, int width = kH60NumberWidth) {
        const BuildingField& f = model_.engine.fields()[index];
        ctl::ImNumber* n = AddNumber(index, QString(), QStringLiteral("【") + caption + QStringLiteral("】"), f.format,
                                     f.minValue, f.maxValue);
        n->setFixedWidth(width);
        c->addWidget(PageLabel(caption), r, 0);
        c->addWidget(n, r, 1);
        c->addWidget(PackedRow(after), r, 2);
        ++r;
        return n;
    };
    line(15, QStringLiteral("標準(基準階)の比準価格"), {PageLabel(QStringLiteral("円／㎡"))});
    line(29, QStringLiteral("専有延床面積"), {PageLabel(QStringLiteral("㎡"))});
    auto* kobetu2 = button(cmdDlgKobetu, 2, QStringLiteral("内訳..."), QStringLiteral("個別格差を簡易入力します。"));
    connect(kobetu2, &QPushButton::clicked, this, [this] { cmdDlgKobetu_Click(2); });
    line(35, QStringLiteral("個別格差"), {PageLabel(QStringLiteral("(階層別・位置別・品等)")), kobetu2});
    // The numerator is made before the denominator: Enter walks them as they read.
    auto* bunboBox = new QWidget;
    auto* bunboRow = new QHBoxLayout(bunboBox);
    bunboRow->setContentsMargins(0, 0, 0, 0);
    // This share is kept apart from the one on page 2: 36 and 37 have their own columns,
    // F_KYOYU_BUNSI2 and F_KYOYU_BUNBO2, while 27 and 31 use F_KYOYU_BUNSI and F_KYOYU_BUNBO.
    line(36, QStringLiteral("共有持分割合"), {PageLabel(QStringLiteral("／")), bunboBox}, 90);
    const BuildingField& b = model_.engine.fields()[37];
    ctl::ImNumber* bunbo = AddNumber(37, QString(), QStringLiteral("【共有持分割合】"), b.format, b.minValue, b.maxValue);
    bunbo->setFixedWidth(90);
    bunboRow->addWidget(bunbo);
    auto* kobetu3 = button(cmdDlgKobetu, 3, QStringLiteral("内訳..."), QStringLiteral("市場性修正率の内訳を入力します。"));
    connect(kobetu3, &QPushButton::clicked, this, [this] { cmdDlgKobetu_Click(3); });
    // Button 3 belongs to field 34 and is enabled only while that field is; see ShowExtras.
    line(34, QStringLiteral("市場性修正"), {kobetu3});
    line(32, QStringLiteral("比準価格"), {PageLabel(QStringLiteral("円"))});
    c->setColumnStretch(3, 1);
}

void frmH60::buildHiddenPages()
{
    // 「5 積算価格」 holds copies, 「1 物件概要」 what the target-properties
    // screen enters: loaded and written back, not shown.
    QGridLayout* g = AddPage(QStringLiteral("5 積算価格"));
    // Fields 11 and 12 land in rows 0 and 1. They have no column of their own; readMan fills them
    // from fields 9 and 10.
    for (int i : {11, 12})
        g->addWidget(AddNumber(i, QString(), QString(), QStringLiteral("#,##0"), -1e15, 1e15), i - 11, 0);
    Page(5)->hide();

    g = AddPage(QStringLiteral("1 物件概要"));
    int r = 0;
    // Index and master name of each text. The names pass through fromUtf8 because one of them is
    // Japanese.
    const std::pair<int, const char*> texts[] = {
        {1, "T_KAOKU_NO"}, {2, ""},       {0, "T_BUN_TOKI_SHURUI"}, {47, "T_KOZO"}, {8, ""},  {24, "T_KAOKU_NO"},
        {25, ""},          {22, "T_YOTO_GEN"}, {23, "T_KOZO"},      {16, ""},       {18, "マンション特記事項文章"}};
    for (const auto& [i, master] : texts)
        g->addWidget(AddText(i, QString(), QString::fromUtf8(master), QString()), r++, 0);
    // r runs on from the eleven texts, which took rows 0 to 10, so these two areas take rows 11
    // and 12. They are the source areas for CopyYukaMen.
    for (int i : {0, 26})
        g->addWidget(AddNumber(i, QString(), QStringLiteral("【床面積】"), QStringLiteral("#,##0.00"), 0, 1e12), r++, 0);
    Page(6)->hide();
}

// --- grids and records ---------------------------------------------------------------------

void frmH60::LoadRecords(dao::Database& db)
{
    TateScreenFrame::LoadRecords(db);
    // Comes after the load because the choice depends on the report format held in the engine.
    SetHijunPage();
}

void frmH60::SetHijunPage()
{
    // Format 4, for example, shows the fields and hides the message; format 9 does the reverse.
    const bool shown = frmH60Model::HijunPageShown(model_.engine.shosikiType);
    hijunContent_->setVisible(shown);
    lblMsg_->setVisible(!shown);
    // The Enter order is set again after the visibility change, since it depends on which fields
    // are hidden.
    Focus().SetControls(this);
}

void frmH60::ShowExtras()
{
    // Label 140 is the caption of text 40, made in buildPage1 as 100 + 40.
    Label1[140]->setText(frmH60Model::IjiKanriCaption(model_.engine.shosikiType));
    SikitiScreenFrame::ShowExtras();
    // The whole building's rows are kept on their own screen: shown only.
    spreads_[3].setCellLock(-1, -1, true);
    // Button 3 fills field 34, so it follows that field's state; otherwise the dialog could change
    // a value that cannot be typed.
    cmdDlgKobetu[3]->setEnabled(ImNumber1[34]->isEnabled());
}

// Finds the index of the changed control and lets the model react to it. The result is true only
// for a number control; a null pointer, a text or a check box gives false. Null is ruled out
// before the comparison so that it cannot match an index without a control.
bool frmH60::ComputeOwn(QWidget* changed)
{
    for (int i = 0; i < BuildingFields::kCount; ++i) {
        if (changed && changed == ImNumber1.value(i)) {
            model_.NumberChanged(i);
            return true;
        }
    }
    return false;
}

std::int32_t frmH60::landGroup(dao::Database& /*db*/)
{
    // Answers with the group the model already holds, so the database is not queried again.
    return model_.group();
}

// --- buttons ---------------------------------------------------------------------------------

void frmH60::cmdDialog_Click(int index)
{
    // Each entry pairs a button with the text it fills and the dialog to open: 6 with text 20, 7
    // with 17 and 10 with 42, the same pairs as in buildPage1.
    openQuickInput(index, {{6, 20, "frmDlgSiyo", 2}, {7, 17, "frmDlgKanrihi"}, {10, 42, "frmDlgChintai"}});
}

void frmH60::cmdDlgKobetu_Click(int index)
{
    // Button 1 works on field 6 and button 3 on field 34, both through the shared breakdown
    // dialog. Button 2 goes on below, because its dialog returns a value for field 35.
    if (index != 2) {
        openKobetu(index == 1 ? 6 : 34, std::int16_t(index == 1 ? 3 : 5), false);
        return;
    }
    ctl::ImNumber* field = ImNumber1[35];
    const QString name = QStringLiteral("frmDlgKobetu2");
    // If the dialog is not registered, the user gets a status line and the field keeps its value.
    if (!IsFormClassRegistered(name)) {
        PutStatusBar(QStringLiteral("個別格差の入力画面は使用できません。"));
        return;
    }
    const double v = CallKobetu2(Folder(), Report(), Node(), field->value());
    field->setFocus();
    // A result of 0 leaves the field and the price as they were, so this dialog cannot set the
    // value to 0.
    if (v == 0)
        return;
    // The order matters: the calculation works on engine fields, so the new value must first pass
    // from the control into the model, and the results are shown last.
    field->setValue(v);
    readControls();
    model_.CalcTateKakaku();
    showModel(false);
}

void frmH60::cmdManBun_Click()
{
    readControls();
    try {
        QString market;
        // The market text is made only while field 6 is enabled and the database is open;
        // otherwise an empty text goes to the model. The 3 is the number that button 1 gives
        // openKobetu for the same field, so keep the two alike.
        if (ImNumber1[6]->isEnabled()) {
            dao::Database* db = ReportDb();
            if (db && db->isOpen())
                market = MakeKakusaText(*db, Report(), Node(), 3, ImNumber1[6]->value(), false, false);
        }
        // The screen is refreshed only when a sentence was made; on false the old text stays.
        if (model_.MakeManGenkaBun(market))
            showModel(false);
    } catch (const vb::VbError& e) {
        // Database errors end here in a message box, since this runs as a click handler and no
        // caller is there to take them.
        ShowErrMsg(e);
    }
}

void frmH60::CreateBun()
{
    // Nothing is written unless the model allows automatic sentences. The floor area sentence is
    // then made in every case, the rate sentence only where it applies.
    if (!model_.AutoBun())
        return;
    cmdBun1_Click(9);
    if (model_.GenkaBunApplies())
        cmdManBun_Click();
}
