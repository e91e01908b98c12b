/*
 * Shows and edits a node's 供用物件 record on two pages, one for the description with its date grid
 * and one for the price. The values live in model_ and its engine; controls are matched to them by
 * index. Nearly every handler follows the same round: readControls takes the typed values into the
 * model, the model or engine computes, and showModel puts the result back. Skipping the first step
 * would let the last one overwrite fresh input with older values. While showModel writes, showing_
 * is set so that the resulting change signals start no new computation.
 */
#include "screens/building/frmH42.h"

#include "common/ScopedFlag.h"
#include "common/widgets/MainWindowCalls.h"
#include "platform/controls/ControlProps.h"
#include "platform/controls/ImNumber.h"
#include "platform/controls/ImText.h"
#include "platform/controls/Label.h"
#include "platform/controls/OptionButton.h"
#include "platform/controls/SSCommand.h"
#include "platform/controls/SSScroll.h"
#include "platform/controls/SpreadGrid.h"
#include "platform/dao/Database.h"
#include "records/ClsTKyoyo.h"
#include "screens/building/BuildingFieldBinder.h"
#include "screens/building/KentikuGridBinder.h"
#include "screens/general/KobetuCall.h"
#include "screens/general/PageLine.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>

namespace {

constexpr int kH42FieldWidth = 150;
constexpr int kH42TextWidth = 480;
constexpr int kH42MultiHeight = 64;

}  // namespace

frmH42::frmH42(QWidget* parent)
    : ReportScreenFrame(QStringLiteral("frmH42"), QStringLiteral("供用物件"), QStringLiteral("ホーム > 評価書 > 供用物件"),
                        5, parent)
{
    switches().saveNeedsNode = true;
    switches().numberMenu = Switches::NumberMenu::Refreshed;  // as on a text field
    buildPage1();
    buildPage2();
    // This screen has no step bar.
    if (auto* navi = findChild<QWidget*>(QStringLiteral("picNavi"))) {
        navi->hide();
        navi->setFixedHeight(0);
    }
    // Follows both page builders, since the text boxes it limits are created there.
    LimitTexts(ClsTKyoyo(), frmH42Model::TextColumns());
    resize(1100, 700);
}

frmH42::~frmH42()
{
    // Called in this destructor because virtual calls still reach this class's overrides here, and
    // its members are still alive; in the base destructor neither holds.
    Form_Unload();
}

// --- pages ---------------------------------------------------------------------------

void frmH42::buildPage1()
{
    // Adds the controls from top to bottom, with r as the running layout row. The index given to
    // each box is its key into the model's texts or the engine's fields, so changing one ties the
    // box to another value.
    QGridLayout* g = AddPage(QStringLiteral("1 概況"));
    int r = 0;

    lblKakakuKbn_ = new ctl::Label(QStringLiteral("評価日"));
    lblKakakuKbn_->setObjectName(QStringLiteral("lblKakakuKbn"));
    // The report's date, typed on the cover: no era list here.
    ctl::ImText* era = AddText(0, QString(), QString(), QStringLiteral("【評価日和暦】　総括で入力"));
    era->setFixedWidth(60);
    auto dateNumber = [&](int index, const QString& tip, int width) {
        ctl::ImNumber* n = AddNumber(index, QString(), tip, QStringLiteral("#0"), 0, 99);
        n->setFixedWidth(width);
        return n;
    };
    ctl::ImNumber* year = dateNumber(2, QStringLiteral("【評価日年】　総括で入力"), 50);
    ctl::ImNumber* month = dateNumber(3, QStringLiteral("【評価日月】　総括で入力"), 40);
    ctl::ImNumber* day = dateNumber(17, QStringLiteral("【評価日日】　総括で入力"), 40);
    // Format and limits come from the engine's own field, so the box and the computation share one
    // range.
    const BuildingField& zf = model_.engine.fields()[20];
    ctl::ImNumber* zanka =
        AddNumber(20, QString(), QStringLiteral("【残価率】　数値入力"), zf.format, zf.minValue, zf.maxValue);
    zanka->setFixedWidth(80);
    g->addWidget(lblKakakuKbn_, r, 0);
    g->addWidget(PackedRow({era, year, PageLabel(QStringLiteral("年")), month, PageLabel(QStringLiteral("月")), day,
                         PageLabel(QStringLiteral("日")), PageLabel(QStringLiteral("　　残価率：")), zanka,
                         PageLabel(QStringLiteral("％"))}),
                 r, 1, 1, 2);
    ++r;
    // The era code behind the era field has no role on this screen.
    HideField(AddNumber(9, QString(), QString(), QStringLiteral("#0"), 0, 99));

    ctl::ImText* kbn = AddText(5, QString(), QStringLiteral("T_KYOYO_KIKAIKUBUN"),
                               QStringLiteral("【区分】　機械器具等の区分を入力"));
    kbn->setFixedWidth(kH42TextWidth);
    g->addWidget(PageLabel(QStringLiteral("機械器具等の区分：")), r, 0);
    g->addWidget(kbn, r, 1);
    ++r;

    ctl::ImText* riyo = AddText(14, QString(), QStringLiteral("T_BUN_KYOYO_RIYOJOKYO"),
                                QStringLiteral("【管理費及び利用状況】　入力"), true);
    riyo->setFixedWidth(kH42TextWidth);
    riyo->setFixedHeight(kH42MultiHeight);
    // The last argument, 14, is the index of the text box the button belongs to.
    ctl::SSCommand* drop5 = AddDropButton(5, QStringLiteral("供用管理及び利用状況文章"), 14);
    drop5->setToolTip(QStringLiteral("マスタ表示"));
    g->addWidget(PageLabel(QStringLiteral("管理及び利用状況等：")), r, 0);
    g->addWidget(riyo, r, 1);
    g->addWidget(PackedRow({drop5}), r, 2);
    ++r;

    // 目録記載有無: "無" always, out of sight.
    mokurokuFrame_ = new QWidget(Container()->canvas());
    auto* mh = new QHBoxLayout(mokurokuFrame_);
    mh->addWidget(PageLabel(QStringLiteral("目録記載有無：")));
    mh->addWidget(Option2.add(2, new ctl::OptionButton(QStringLiteral("有"), mokurokuFrame_)));
    mh->addWidget(Option2.add(3, new ctl::OptionButton(QStringLiteral("無"), mokurokuFrame_)));
    Option2[3]->setValue(true);
    mokurokuFrame_->hide();
    // Never shown: out of the Enter order, where they would take another field's place.
    for (int i : {2, 3})
        ctl::setTabStop(Option2[i], false);

    auto* method = new QGroupBox(QStringLiteral("現価率計算方法"), Container()->canvas());
    auto* oh = new QHBoxLayout(method);
    const QString dates[] = {QStringLiteral("製造年月"), QStringLiteral("設置年月")};
    // These two share the Option2 array with the hidden pair but have another parent widget. Qt
    // makes auto-exclusive buttons exclude each other per parent, so choosing a date leaves the
    // hidden choice alone.
    for (int i = 0; i < 2; ++i) {
        auto* o = Option2.add(i, new ctl::OptionButton(dates[i], method));
        connect(o, &QAbstractButton::clicked, this, [this, i] { Option2_Click(i); });
        oh->addWidget(o);
        JoinEnterOrder(o);
    }
    oh->addStretch(1);
    g->addWidget(PageLabel(QStringLiteral("製造・設置時期：")), r, 0);
    g->addWidget(PackedRow({method}), r, 1, 1, 2);
    ++r;

    grid_ = new SpreadGrid(Container()->canvas());
    grid_->setObjectName(QStringLiteral("vaSpread1"));
    // Index 3 belongs to the object name only; the code here reaches the grid through grid_.
    ctl::setArrayIndex(grid_, 3);
    grid_->setMinimumWidth(1000);
    grid_->setFixedHeight(90);
    JoinEnterOrder(grid_);
    g->addWidget(grid_, r, 0, 1, 3);
    ++r;
    lblTextOnly_ = PageLabel(KentikuGridBinder::TextOnlyNote());
    g->addWidget(lblTextOnly_, r, 0, 1, 3);
    ++r;

    g->addWidget(PageLabel(QStringLiteral("製造・設置時期及び経済的残存耐用年数等：")), r, 0, 1, 3);
    ++r;
    ctl::ImText* bun = AddText(17, QString(), QString(), QString(), true);
    bun->setFixedWidth(kH42TextWidth + 200);
    bun->setFixedHeight(kH42MultiHeight * 2);
    auto* bun0 = cmdBun1.add(0, new ctl::SSCommand(QStringLiteral("文章作成"), Container()->canvas()));
    bun0->setToolTip(QStringLiteral("文章を自動作成します"));
    // Without focus a click leaves the cursor in the field being edited.
    bun0->setFocusPolicy(Qt::NoFocus);
    ctl::setTabStop(bun0, false);
    connect(bun0, &QPushButton::clicked, this, [this] { cmdBun1_Click(0); });
    g->addWidget(PageLabel(QStringLiteral("文章：")), r, 0);
    g->addWidget(bun, r, 1, 1, 2);
    ++r;
    g->addWidget(PackedRow({bun0, PageLabel(QStringLiteral("※空欄の場合は、自動的に上の表から印字されます。")),
                         PageLabel(QStringLiteral("※改行は[Ctrl]+{Enter]"))}),
                 r, 1, 1, 2);
}

void frmH42::buildPage2()
{
    // Builds the price page from two local helpers: one makes a number box from the engine's field
    // of the same index, the other lays out a captioned row.
    QGridLayout* g = AddPage(QStringLiteral("2 価格"));
    int r = 0;
    auto number = [&](int index, const QString& tip) {
        const BuildingField& f = model_.engine.fields()[index];
        ctl::ImNumber* n = AddNumber(index, QString(), tip, f.format, f.minValue, f.maxValue);
        n->setFixedWidth(kH42FieldWidth);
        return n;
    };
    // A label index of 0 or more registers the caption in Label1, while -1 leaves it a plain
    // label. Without a main field the extra widgets start in the field's column and span two,
    // which suits the rows that spell out a formula around a box.
    auto line = [&](int labelIndex, const QString& caption, QWidget* field, std::initializer_list<QWidget*> extra) {
        ctl::Label* label = labelIndex >= 0 ? Label1.add(labelIndex, PageLabel(caption)) : PageLabel(caption);
        g->addWidget(label, r, 0);
        if (field) {
            g->addWidget(field, r, 1);
            g->addWidget(PackedRow(extra), r, 2);
        } else {
            g->addWidget(PackedRow(extra), r, 1, 1, 2);
        }
        ++r;
    };

    auto* methods = new QWidget(Container()->canvas());
    auto* mh = new QHBoxLayout(methods);
    mh->setContentsMargins(0, 0, 0, 0);
    const QString captions[] = {QStringLiteral("定額法"), QStringLiteral("定率法"), QStringLiteral("その他"),
                                QStringLiteral("直接査定価格")};
    // The order of the captions is the engine's method numbering: a click passes i to SetMethod,
    // and showModel marks the button whose index equals the method. Reordering them would select
    // the wrong method.
    for (int i = 0; i < 4; ++i) {
        auto* o = Option1.add(i, new ctl::OptionButton(captions[i], methods));
        connect(o, &QAbstractButton::clicked, this, [this, i] { Option1_Click(i); });
        mh->addWidget(o);
        JoinEnterOrder(o);
    }
    mh->addStretch(1);
    g->addWidget(PageLabel(QStringLiteral("採用方法")), r, 0);
    g->addWidget(methods, r, 1, 1, 2);
    ++r;

    // 定額法
    line(-1, QStringLiteral("経年減価計"), number(19, QStringLiteral("【経年減価】　表の経年減価の合計")), {});
    ctl::ImNumber* kan = number(21, QStringLiteral("【観察減価】　数値入力"));
    kan->setFixedWidth(80);
    line(-1, QStringLiteral("観察減価"), nullptr,
         {PageLabel(QStringLiteral("｛残価率％＋（1-残価率％）×経過減価｝×（1-")), kan, PageLabel(QStringLiteral("％)"))});
    line(-1, QStringLiteral("現価率（定額法）"),
         number(22, QStringLiteral("【定額法による現価率】　(残価率＋(1-残価率)×(経済的残存耐用年数／経済的耐用年数))×(1-観察減価)")),
         {});
    // 定率法
    line(-1, QStringLiteral("定率現価計"), number(24, QStringLiteral("【定率現価率計】　表の定率現価率の合計")), {});
    // Takes no part in the visible layout but keeps its index, so its value still passes between
    // the engine and the controls.
    HideField(number(5, QStringLiteral("【定率現価率】　残価率＾定率現価率計")));
    ctl::ImNumber* hosei = number(13, QStringLiteral("【その他補正】　数値入力"));
    hosei->setFixedWidth(80);
    line(-1, QStringLiteral("その他の補正"), nullptr,
         {PageLabel(QStringLiteral("定率現価率")), PageLabel(QStringLiteral("×(1－")), hosei,
          PageLabel(QStringLiteral("％)"))});
    ctl::ImText* naiyo = AddText(6, QString(), QString(), QStringLiteral("【補正内容】　内容を文字入力"));
    naiyo->setFixedWidth(kH42TextWidth);
    line(-1, QStringLiteral("補正率等内容："), nullptr, {PageLabel(QStringLiteral("補正内容")), naiyo});
    line(-1, QStringLiteral("現価率（定率法）"),
         number(23, QStringLiteral("【定率法による現価率】　定率現価率計×(1-その他の補正)")), {});
    // その他 and the adopted ratio
    line(-1, QStringLiteral("現価率（その他）"), number(33, QStringLiteral("【その他現価率】　数値入力")), {});
    line(-1, QStringLiteral("採用現価率"), number(14, QStringLiteral("【採用現価率】　採用されている現価率")), {});

    line(28, QStringLiteral("査定再調達原価（円）"), number(28, QStringLiteral("【取得価格】　数値を入力")), {});
    auto* kobetu = cmdDlgKobetu.add(1, new ctl::SSCommand(QStringLiteral("内訳..."), Container()->canvas()));
    kobetu->setToolTip(QStringLiteral("個性率内訳を入力します。"));
    kobetu->setFocusPolicy(Qt::NoFocus);
    ctl::setTabStop(kobetu, false);
    connect(kobetu, &QPushButton::clicked, this, [this] { cmdDlgKobetu_Click(1); });
    line(6, QStringLiteral("市場性修正率"),
         number(6, QStringLiteral("【市場性修正率】　数値を入力するかダイアログで内訳を入力")), {kobetu});
    lblDirect_ = PageLabel(QStringLiteral("機械・器具等の価格を手入力してください。"));
    // VB colours hold red in the lowest byte, so this value is red, not blue.
    ctl::setForeColor(lblDirect_, ctl::fromVbColor(0x0000FF));
    line(7, QStringLiteral("機械・器具等の価格（円）"),
         number(7, QStringLiteral("【機械・器具等の価格】　取得価格×現価率×市場性修正率")), {lblDirect_});

    ctl::ImText* bun = AddText(26, QString(), QStringLiteral("現価率文章"),
                               QStringLiteral("【現価率文章】　文章を入力。定額法もしくは定率法を採用する場合は、［文章自動作成］ボタンを"
                                              "クリックすると文章が代入されます。"),
                               true);
    bun->setFixedWidth(kH42TextWidth + 200);
    bun->setFixedHeight(kH42MultiHeight * 2);
    g->addWidget(PageLabel(QStringLiteral("査定根拠")), r, 0);
    g->addWidget(bun, r, 1, 1, 2);
    ++r;
    // Unlike the text button on page 1, this one composes from the values in the model and needs
    // no saved record first.
    cmdBun_ = new ctl::SSCommand(QStringLiteral("文章自動作成"), Container()->canvas());
    cmdBun_->setObjectName(QStringLiteral("cmdBun"));
    cmdBun_->setFocusPolicy(Qt::NoFocus);
    connect(cmdBun_, &QPushButton::clicked, this, &frmH42::cmdBun_Click);
    ctl::SSCommand* drop9 = AddDropButton(9, QStringLiteral("供用現価率文章"), 26);
    drop9->setToolTip(QStringLiteral("マスタ表示"));
    ctl::SSCommand* rep = AddRepTextButton(4, 26);
    rep->setToolTip(QStringLiteral("置換文字列挿入"));
    g->addWidget(PackedRow({drop9, rep, cmdBun_, PageLabel(QStringLiteral("[設定](47)"))}), r, 1, 1, 2);
    ++r;
    g->addWidget(PageLabel(QStringLiteral("※評価額決定の画面で、他物件と合わせて文章を作成するのでここでは非表示")), r, 0,
                 1, 3);
}

// --- grid and records ------------------------------------------------------------------------

void frmH42::StartGrids()
{
    // Attaches the grid to spread_ before its signals are connected. EndGrids is the counterpart.
    spread_.StartObject(grid_);
    // Unique connections keep a second run of StartGrids from handling each cell change twice.
    connect(grid_, &SpreadGrid::change, this, &frmH42::KentikuCellChanged, Qt::UniqueConnection);
    connect(grid_, &SpreadGrid::comboSelChange, this, &frmH42::KentikuComboPicked, Qt::UniqueConnection);
    BindGrid(grid_, spread_);
}

void frmH42::EndGrids()
{
    spread_.EndObject();
}

void frmH42::LoadRecords(dao::Database& db)
{
    UpdateProgressBar();
    // The order matters: the model is filled first, the grid is set up from the loaded engine
    // grid, and only then is everything shown.
    model_.Load(db, MasterDb(), Report(), Node());
    kentiku_.Setup(model_.engine.grid());
    showModel(true);
}

void frmH42::SaveRecords(dao::Database& db)
{
    UpdateProgressBar();
    // Needed because text edits trigger no computation and so have not reached the model yet.
    readControls();
    model_.Save(db);
}

// Brings the number boxes, the texts, the era and the list flag into the model. The grid's cells
// are not read here; the grid handlers take them over one at a time as they change.
void frmH42::readControls()
{
    BuildingFields& F = model_.engine.fields();
    for (int i = 0; i < BuildingFields::kCount; ++i)
        BuildingFieldBinder::Read(F[i], ImNumber1.value(i));
    // A text that has no box on this screen keeps the value it was loaded with.
    for (auto& [i, value] : model_.text)
        if (ctl::ImText* t = ImText1.value(i))
            value = t->text();
    model_.engine.valuationEra = ImText1[0]->text();
    // Option 3 is 無, so the flag is its opposite.
    model_.mokuroku = !Option2[3]->value();
}

// Writes the whole model to the controls. With formats true, which only the load passes, it also
// sets number formats, the era, the date label and the list flag, which later computations leave
// alone.
void frmH42::showModel(bool formats)
{
    ScopedFlag showing(showing_);
    BuildingEngine& e = model_.engine;
    for (int i = 0; i < BuildingFields::kCount; ++i)
        BuildingFieldBinder::Show(*this, e.fields()[i], ImNumber1.value(i), formats);
    // Only a text that differs is written, so a box the user is working in is not reset by each
    // recomputation.
    for (const auto& [i, value] : model_.text)
        if (ctl::ImText* t = ImText1.value(i); t && t->text() != value)
            t->setText(value);
    if (formats) {
        ImText1[0]->setText(model_.date.era);
        lblKakakuKbn_->setText(model_.date.label);
        Option2[3]->setValue(!model_.mokuroku);
        Option2[2]->setValue(model_.mokuroku);
    }
    // Neither date option is set for a stored choice the screen does not know.
    const frmH42Model::DateRow row = model_.dateRow();
    // Qt does not let the checked button of an exclusive group be unchecked, so exclusiveness is
    // lifted while each value is set. With a date row that matches neither 0 nor 1, both end up
    // clear.
    for (int i = 0; i < 2; ++i) {
        Option2[i]->setAutoExclusive(false);
        Option2[i]->setValue(row == i);
        Option2[i]->setAutoExclusive(true);
    }
    for (int i = 0; i < 4; ++i)
        Option1[i]->setValue(e.method == i);
    // The layout decides which methods may be chosen. Option 2, その他, has no such switch and is
    // left as it is.
    Option1[0]->setEnabled(model_.layout.teigakuAllowed);
    Option1[1]->setEnabled(model_.layout.teirituAllowed);
    Option1[3]->setEnabled(model_.layout.directAllowed);
    cmdBun_->setEnabled(e.bunButtonEnabled);
    ImText1[6]->setEnabled(e.hoseiNaiyoEnabled);
    cmdDlgKobetu[1]->setEnabled(e.kobetuButtonEnabled);
    lblDirect_->setVisible(e.method == BuildingEngine::Direct);
    // Comes last and draws the grid from the engine's rows, the current layout and the row titles
    // the engine works out at this moment.
    kentiku_.Show(e.grid(), model_.layout, e.SetKentikuRowTitles());
}

// A null control only refreshes the display. A number box reads all controls and then tells the
// model which index changed, so the model can follow that one change with every other value up to
// date.
void frmH42::Compute(QWidget* changed)
{
    // Stops the change signals that showModel itself causes; without this each refresh would
    // compute again.
    if (showing_)
        return;
    if (!changed) {
        showModel(false);
        return;
    }
    auto* box = qobject_cast<ctl::ImNumber*>(changed);
    if (!box)
        return;  // texts take part in no computation
    readControls();
    model_.NumberChanged(ImNumber1.indexOf(box));
    showModel(false);
}

// --- grid events -----------------------------------------------------------------------------

void frmH42::KentikuCellChanged(int col, int row)
{
    // Ignores changes made while the screen is busy, such as cells being filled by code.
    if (busy())
        return;
    // Grid columns and model columns are numbered differently; a result below 1 has no model
    // column and is ignored.
    const int c = KentikuGridBinder::ModelColumn(model_.engine.grid(), col);
    if (c < 1)
        return;
    readControls();
    // Reads just the changed cell, after the boxes, so the model computes with both.
    kentiku_.Read(model_.engine.grid(), c, row);
    {
        // Holds the flag during the model's work, so a signal raised meanwhile does not start
        // Compute on half-updated values. The inner block clears it before showModel sets it for
        // itself.
        ScopedFlag showing(showing_);
        model_.KentikuCellChanged(c, row);
    }
    showModel(false);
}

void frmH42::KentikuComboPicked(int col, int row)
{
    if (showing_)
        return;
    // The same column translation as for a typed change.
    const int c = KentikuGridBinder::ModelColumn(model_.engine.grid(), col);
    if (c < 1)
        return;
    // The layout step shows the model again: what was typed into the boxes
    // goes into it first, or the boxes would go back to the saved text.
    readControls();
    kentiku_.Read(model_.engine.grid(), c, row);
    // A pick only renews the layout, with no call to KentikuCellChanged. The result is kept in the
    // model, where showModel takes both the grid's layout and the enabled methods from.
    model_.layout = model_.engine.SetKentikuSpreadLayout();
    showModel(false);
}

// --- buttons ---------------------------------------------------------------------------------

void frmH42::Option1_Click(int index)
{
    if (busy())
        return;
    // Takes over typed values before the method changes, so they enter the new computation and
    // survive the refresh.
    readControls();
    model_.SetMethod(index);
    showModel(false);
}

void frmH42::Option2_Click(int index)
{
    // Indices 2 and 3 are the hidden list pair, which has no date meaning.
    if (busy() || index > 1)
        return;
    readControls();
    model_.SetDateRow(index == 0 ? frmH42Model::Seizo : frmH42Model::Setti);
    showModel(false);
}

void frmH42::cmdBun1_Click(int index)
{
    if (index != 0)
        return;
    // The text is composed from the stored rows and date choice: save first.
    dao::Database* db = SavedReportDb();
    // Without a database from the save step no text is made and the screen stays as it is.
    if (!db)
        return;
    readControls();
    // Refreshes only when the model reports that it made a text.
    if (model_.MakeKentikuBun(*db))
        showModel(false);
}

void frmH42::cmdBun_Click()
{
    // The text is composed from the model, so typed values must be in it first.
    readControls();
    model_.MakeGenkaBun();
    showModel(false);
}

void frmH42::CreateBun()
{
    // Runs the same step as the button, but only when the model's AutoBun() allows it; otherwise
    // the existing text stays.
    if (!model_.AutoBun())
        return;
    cmdBun_Click();
}

void frmH42::cmdDlgKobetu_Click(int index)
{
    // Only button 1 is created on this screen.
    if (index != 1)
        return;
    ctl::ImNumber* field = ImNumber1[6];
    const KobetuResult r = CallKobetu(Folder(), 3, Report(), Node(), field->value(), model_.option, 1,
                                      QStringLiteral("供用市場性修正率"));
    // An empty result changes neither the field nor the price.
    if (r.IsEmpty())
        return;
    {
        // Setting the box would trigger Compute; the flag holds that back, and the price is
        // computed once below.
        ScopedFlag showing(showing_);
        field->setValue(r.Ritu(1));
    }
    // Moves the new ratio from its box into the engine's fields. It has to come before the price
    // calculation, which would otherwise work with the old ratio.
    readControls();
    model_.engine.CalcTateKakaku();
    showModel(false);
}
