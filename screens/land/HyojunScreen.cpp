/*
 * Shows a HyojunState on the pages of a form, either for a report's standard lot or for an item of
 * the standard-lot master. An edit makes a round: the controls are read into the state, a
 * calculation updates it, the derivation text is rebuilt and showState writes the outcome back,
 * with showing_ raised so that those writes start no further round. BeforeClear resets state and
 * options, LoadRecords fills them from the database and AfterLoad derives the rest. Saving reads
 * the controls once more, then writes the row and, on a report, the lot assignments.
 */
#include "screens/land/HyojunScreen.h"

#include "screens/general/PageLine.h"

#include "common/ErrorBoxes.h"
#include "common/Folders.h"
#include "common/Rounding.h"
#include "common/ScopedFlag.h"
#include "common/widgets/FormCalls.h"
#include "common/widgets/FormLifetime.h"
#include "common/widgets/FormRegistry.h"
#include "common/widgets/MainWindowCalls.h"
#include "db/MduDBCom.h"
#include "document/ItemRegistry.h"
#include "document/ItemTrash.h"
#include "document/MstLookup.h"
#include "document/OptionRows.h"
#include "document/ProjectDB.h"
#include "document/TreeQueries.h"
#include "platform/controls/ComboBox.h"
#include "platform/controls/ControlProps.h"
#include "platform/controls/ImNumber.h"
#include "platform/controls/ImText.h"
#include "platform/controls/Label.h"
#include "platform/controls/PictureBox.h"
#include "platform/controls/SSCommand.h"
#include "platform/controls/SpreadGrid.h"
#include "platform/dao/Database.h"
#include "platform/notice/MessageBox.h"
#include "platform/vb/VbError.h"
#include "platform/vb/VbRuntime.h"
#include "records/ClsTHyojun.h"
#include "screens/general/KobetuCall.h"
#include "screens/land/HyojunCalc.h"
#include "screens/land/HyojunRec.h"
#include "screens/land/JitenCall.h"
#include "screens/land/TotiFieldView.h"

#include <QApplication>
#include <QGridLayout>
#include <QPalette>
#include <QVBoxLayout>

namespace {

// These colours hold blue in the high byte and red in the low one, the reverse of the usual RGB
// order, so they must go through fromVbColor.
constexpr quint32 kHyojunRed = 0x0000FF;
constexpr quint32 kHyojunBlue = 0xFF0000;
const QString kHyojunWaseki = QStringLiteral("T_WAREKI");

// A row of widgets on one line.
QWidget* hyojunLine(std::initializer_list<QWidget*> parts)
{
    return PackedRow(parts, 4);
}

// A click leaves the focus in the field being edited, and the button stays out of the tab order.
ctl::SSCommand* hyojunButton(const QString& caption, const QString& tip = QString())
{
    auto* b = new ctl::SSCommand(caption);
    b->setToolTip(tip);
    b->setFocusPolicy(Qt::NoFocus);
    ctl::setTabStop(b, false);
    return b;
}

void hyojunShowError(const std::exception& error)
{
    // A VbError brings its own number and text to the box. Any other exception is shown under the
    // invalid-call number, with its message read in the local 8-bit encoding.
    if (const auto* e = dynamic_cast<const vb::VbError*>(&error))
        ShowErrMsg(*e);
    else
        ShowErrMsg(vb::ErrInvalidCall, QString::fromLocal8Bit(error.what()));
}

}  // namespace

// The builders take formats and limits from state_, so it is constructed before they run.
// buildOverview has to precede buildLots, which places a button made there, and LimitTexts comes
// last because it works on the finished text fields. The master gets no lot page, so code touching
// the grid checks for it first.
HyojunScreen::HyojunScreen(bool master, const QString& formName, const QString& caption, const QString& address,
                           QWidget* parent)
    : ReportScreenFrame(formName, caption, address, 4, parent), state_(master)
{
    switches().saveNeedsNode = !master;
    switches().stepPrefix = QStringLiteral("$");
    switches().numberMenu = Switches::NumberMenu::Refreshed;  // as on a text field
    switches().repTextItem = false;  // no phrase fields
    if (master) {
        switches().dbKind = QStringLiteral("K");
        switches().toolbarSet = 2;
    }
    buildOverview();
    buildForest();
    buildPrice();
    if (!master)
        buildLots();
    LimitTexts(ClsTHyojun(), HyojunTextColumns());
    resize(1000, 700);
}

// --- declaring ---------------------------------------------------------------------------

ctl::ImNumber* HyojunScreen::number(int index, const QString& comment, int width, const QString& master)
{
    // Format and limits come from the state's field, so the box accepts the range the state
    // declares for it.
    const TotiField& f = state_[index];
    ctl::ImNumber* n = AddNumber(index, QString(), comment, f.format, f.minValue, f.maxValue, master);
    n->setFixedWidth(width);
    return n;
}

ctl::ImText* HyojunScreen::text(int index, const QString& master, const QString& comment, int width)
{
    ctl::ImText* t = AddText(index, QString(), master, comment);
    // A width of 0 leaves the field at its own size.
    if (width > 0)
        t->setFixedWidth(width);
    // A change of the case's name, the station or the price date's era rebuilds the
    // explanation, as a change of a figure does; the master keeps no explanation,
    // so there it stays as the user wrote it.
    if (!IsMaster() && (index == 8 || index == 22 || index == 23))
        connect(t, &ctl::ImEdit::changed, this, &HyojunScreen::explanationTextChanged);
    return t;
}

void HyojunScreen::explanationTextChanged()
{
    // Loading and showState also change these texts. Without this test each such write would start
    // another recalculation, and showState would end up calling itself through the signal.
    if (!Loaded() || showing_)
        return;
    readControls();
    makeBun();
    // With false, only the derivation text is rewritten among the text boxes, so the one being
    // typed in is left alone.
    showState(false);
}

void HyojunScreen::buildOverview()
{
    QGridLayout* g = AddPage(QStringLiteral("1 概要"));
    int r = 0;
    // The lambda advances r by reference. Lines placed by hand below must advance it too, or the
    // next row lands on top of them.
    auto row = [&](const QString& label, QWidget* w) {
        g->addWidget(PageLabel(label), r, 0);
        g->addWidget(w, r++, 1);
    };
    // The position in this list is the code stored in F_JIREI_KBN, and loading accepts 0 to 3.
    // Reordering the entries would change the meaning of stored rows.
    ctl::ComboBox* kind = AddCombo(0, QString(), FieldKind::ListIndex,
                                   {QStringLiteral("0-地価公示"), QStringLiteral("1-地価調査"),
                                    QStringLiteral("2-その他"), QStringLiteral("3-取引事例")},
                                   QStringLiteral("【事例種類】　リストから選択"), false);
    kind->setFixedWidth(160);
    row(QStringLiteral("事例種類："), kind);
    // Code and name sit side by side as separate fields: number 24 goes with text 9. NumberEnter
    // holds the pairs and fills in the name when a code is entered, so a new pair has to be added
    // there as well.
    row(QStringLiteral("県コード："), hyojunLine({number(24, QStringLiteral("【県コード】　コードを入力"), 70, QStringLiteral("T_KEN")),
                                                text(9, QString(), QStringLiteral("【県名】"), 160)}));
    row(QStringLiteral("市区町村コード："),
        hyojunLine({number(25, QStringLiteral("【市区町村コード】　コードを入力"), 70, QStringLiteral("T_SHIKU")),
                    text(6, QString(), QStringLiteral("【市区町村名】"), 200)}));
    row(QStringLiteral("標準画地等番号："),
        hyojunLine({text(8, QString(), QStringLiteral("【標準画地等番号】　宅地番号"), 160),
                    number(22, QStringLiteral("【土地用途区分コード】"), 50), PageLabel(QStringLiteral("－")),
                    number(23, QStringLiteral("【枝番】"), 50)}));
    row(QStringLiteral("所在："), text(14, QStringLiteral("T_ADDRESS"), QStringLiteral("【所在】"), 420));
    row(QString(), text(12, QString(), QStringLiteral("【住居表示】"), 420));
    row(QStringLiteral("地目："), text(0, QStringLiteral("T_TIMOKU"), QStringLiteral("【地目】"), 160));
    row(QStringLiteral("地積："), hyojunLine({number(0, QStringLiteral("【地積】　数値入力")), PageLabel(QStringLiteral("㎡"))}));
    // Kept as Label1 5 because its caption isn't fixed: showState replaces it with the state's
    // dateCaption.
    ctl::Label* date = Label1.add(5, PageLabel(QStringLiteral("価格時点")));
    g->addWidget(date, r, 0);
    g->addWidget(hyojunLine({number(21, QStringLiteral("【年号コード】"), 40, kHyojunWaseki),
                             text(1, kHyojunWaseki, QStringLiteral("【年号】"), 60),
                             number(1, QStringLiteral("【年】"), 45), PageLabel(QStringLiteral("年")),
                             number(19, QStringLiteral("【月】"), 40), PageLabel(QStringLiteral("月")),
                             number(20, QStringLiteral("【日】"), 40), PageLabel(QStringLiteral("日"))}),
                 r++, 1);
    row(QStringLiteral("公示等価格："),
        hyojunLine({number(3, QStringLiteral("【公示等価格】　数値入力")), PageLabel(QStringLiteral("円／㎡"))}));
    row(QStringLiteral("対前年変動率："),
        hyojunLine({number(11, QStringLiteral("【対前年変動率】　数値入力")), PageLabel(QStringLiteral("％"))}));
    row(QStringLiteral("位置："), text(7, QStringLiteral("T_ITI"), QStringLiteral("【位置】")));
    row(QStringLiteral("供給処理施設："), text(2, QStringLiteral("T_KYOKYU_SHORI"), QStringLiteral("【供給処理施設】")));
    row(IsMaster() ? QStringLiteral("接面道路：") : QStringLiteral("接面街路："),
        text(3, QStringLiteral("T_SETUMEN_GAIRO"), QStringLiteral("【接面街路】")));
    row(QStringLiteral("区域区分："), hyojunLine({number(29, QStringLiteral("【区域区分】　コードを入力"), 50, QStringLiteral("T_KUIKI_KBN")),
                                                text(13, QString(), QStringLiteral("【区域区分】"), 200)}));
    row(QStringLiteral("用途地域："), hyojunLine({number(30, QStringLiteral("【用途地域】　コードを入力"), 50, QStringLiteral("T_YOTO_TIIKI")),
                                                text(4, QString(), QStringLiteral("【用途地域】"), 200)}));
    row(QStringLiteral("建ぺい率："),
        hyojunLine({PageLabel(QStringLiteral("指定")), number(6, QStringLiteral("【建ぺい率】　指定"), 60),
                    PageLabel(QStringLiteral("％　基準")), number(4, QStringLiteral("【建ぺい率】　基準"), 60),
                    PageLabel(QStringLiteral("％"))}));
    row(QStringLiteral("容積率："),
        hyojunLine({PageLabel(QStringLiteral("指定")), number(5, QStringLiteral("【容積率】　指定"), 60),
                    PageLabel(QStringLiteral("％　基準")), number(2, QStringLiteral("【容積率】　基準"), 60),
                    PageLabel(QStringLiteral("％"))}));
    row(QStringLiteral("その他："), text(31, QString(), QStringLiteral("【用途指定等】　その他"), 420));
    ctl::ImText* gaiyo = AddText(5, QString(), QStringLiteral("地域の概要"), QStringLiteral("【地域の概要】"), true);
    gaiyo->setFixedWidth(520);
    g->addWidget(PageLabel(QStringLiteral("地域の概要：")), r, 0, Qt::AlignTop);
    g->addWidget(gaiyo, r, 1);
    auto* side = new QWidget(BuildParent());
    auto* v = new QVBoxLayout(side);
    v->setContentsMargins(0, 0, 0, 0);
    v->addWidget(AddDropButton(7, QStringLiteral("地域の概要"), 5));
    v->addWidget(PageLabel(QStringLiteral("※改行は[Ctrl]+{Enter]")));
    v->addStretch(1);
    g->addWidget(side, r++, 2);
    // The master database has no tree and no lands to point at.
    auto* toti = cmdToti.add(0, hyojunButton(QStringLiteral("土地設定...")));
    toti->setParent(this);  // owned even where no page places it (the master has none)
    connect(toti, &QPushButton::clicked, this, [this] { cmdToti_Click(0); });
    // A child that no layout places would still appear with the form, in its corner, so on the
    // master it is hidden explicitly.
    if (IsMaster())
        toti->hide();
    g->setColumnStretch(3, 1);
}

// The notice and the forest fields are alternatives: exactly one of them is meant to be on view.
// The page starts with the notice, and showState swaps the two when the state's picRin changes.
void HyojunScreen::buildForest()
{
    QGridLayout* g = AddPage(QStringLiteral("2 林地"));
    rinNotice_ = PageLabel(QStringLiteral("このページの入力は林地のみです。"));
    g->addWidget(rinNotice_, 0, 0, 1, 3);
    picRin_ = new QWidget(BuildParent());
    picRin_->setObjectName(QStringLiteral("picRin"));
    auto* p = new QGridLayout(picRin_);
    p->setContentsMargins(0, 0, 0, 0);
    p->setHorizontalSpacing(6);
    int r = 0;
    // The optional third widget takes column 2, which holds the phrase button of the fields that
    // have one.
    auto row = [&](const QString& label, QWidget* w, QWidget* extra = nullptr) {
        p->addWidget(PageLabel(label), r, 0);
        p->addWidget(w, r, 1);
        if (extra)
            p->addWidget(extra, r, 2);
        ++r;
    };
    row(QStringLiteral("利用の現況："), text(10, QStringLiteral("土地の利用状況文章"), QStringLiteral("【利用の現況】"), 420),
        AddDropButton(1, QStringLiteral("土地の利用状況文章"), 10));
    row(QStringLiteral("周辺の利用の現況："), text(11, QStringLiteral("土地の利用状況文章"), QStringLiteral("【周辺の利用の現況】"), 420),
        AddDropButton(2, QStringLiteral("土地の利用状況文章"), 11));
    row(QStringLiteral("搬出方法："),
        hyojunLine({text(15, QStringLiteral("搬出地点"), QStringLiteral("【搬出地点】"), 200),
                    text(18, QStringLiteral("T_FUZOKU_SIRYO"), QStringLiteral("【搬出距離】"), 80), PageLabel(QStringLiteral("ｍ"))}));
    row(QStringLiteral("搬出地点の道路状況："), text(21, QStringLiteral("T_FUZOKU_SIRYO"), QStringLiteral("【搬出地点状況】"), 300));
    row(QStringLiteral("最寄り駅："), hyojunLine({text(22, QStringLiteral("駅名"), QStringLiteral("【最寄り駅】"), 200),
                                                text(24, QString(), QStringLiteral("【距離】"), 80),
                                                PageLabel(QStringLiteral("km"))}));
    row(QStringLiteral("最寄り市場："), hyojunLine({text(16, QStringLiteral("市場名"), QStringLiteral("【最寄り市場】"), 200),
                                                  text(19, QString(), QStringLiteral("【距離】"), 80),
                                                  PageLabel(QStringLiteral("km"))}));
    row(QStringLiteral("最寄り集落："), hyojunLine({text(17, QStringLiteral("集落名"), QStringLiteral("【最寄り集落】"), 200),
                                                  text(20, QString(), QStringLiteral("【距離】"), 80),
                                                  PageLabel(QStringLiteral("km"))}));
    p->addWidget(PageLabel(QStringLiteral("公法上の規制：")), r++, 0);
    row(QStringLiteral("　森林法："), text(25, QStringLiteral("森林法"), QStringLiteral("【森林法】"), 300));
    row(QStringLiteral("　自然公園法："), text(27, QStringLiteral("自然公園法"), QStringLiteral("【自然公園法】"), 300));
    row(QStringLiteral("　保安林："), text(29, QStringLiteral("保安林"), QStringLiteral("【保安林】"), 300));
    row(QStringLiteral("　開発許可："), text(30, QStringLiteral("開発許可"), QStringLiteral("【開発許可】"), 300));
    row(QStringLiteral("　その他規制："), text(28, QString(), QStringLiteral("【その他規制】"), 300));
    g->addWidget(picRin_, 1, 0, 1, 3);
    picRin_->hide();
    g->setColumnStretch(2, 1);
}

void HyojunScreen::buildPrice()
{
    QGridLayout* g = AddPage(QStringLiteral("2 標準価格"), QStringLiteral("3 標準価格"));
    int r = 0;
    lblKakakuKbn_ = new ctl::Label(QStringLiteral("評価"));
    lblKakakuKbn_->setObjectName(QStringLiteral("lblKakakuKbn"));
    g->addWidget(lblKakakuKbn_, r, 0);
    // The report's price date is only shown; the master's is typed and offers the eras.
    g->addWidget(hyojunLine({text(23, IsMaster() ? kHyojunWaseki : QString(), QStringLiteral("【年号】"), 60), number(14, QStringLiteral("【年】"), 45),
                             PageLabel(QStringLiteral("年")), number(15, QStringLiteral("【月】"), 40),
                             PageLabel(QStringLiteral("月")), number(16, QStringLiteral("【日】"), 40),
                             PageLabel(QStringLiteral("日"))}),
                 r++, 1, 1, 5);
    // As with the case kind, the list position is the stored code: 0 for a monthly rate, 1 for a
    // yearly one.
    ctl::ComboBox* basis = AddCombo(1, QString(), FieldKind::ListIndex, {QStringLiteral("0-月率"), QStringLiteral("1-年率")},
                                    QStringLiteral("【変動率区分】　リストから選択"), false);
    basis->setFixedWidth(90);
    cmdDlgJiten_ = hyojunButton(QStringLiteral("時点修正..."), QStringLiteral("時点修正率を算出します。"));
    cmdDlgJiten_->setObjectName(QStringLiteral("cmdDlgJiten"));
    connect(cmdDlgJiten_, &QPushButton::clicked, this, &HyojunScreen::cmdDlgJiten_Click);
    g->addWidget(PageLabel(QStringLiteral("変動率：")), r, 0);
    g->addWidget(hyojunLine({basis, number(9, QStringLiteral("【変動率】　数値入力"), 80), PageLabel(QStringLiteral("％")),
                             PageLabel(QStringLiteral("　月数：")), number(13, QStringLiteral("【月数】"), 50),
                             PageLabel(QStringLiteral("ヶ月")), cmdDlgJiten_}),
                 r++, 1, 1, 5);

    // The chain: case price × time-point × standardisation × regional = standard price.
    const QStringList heads{QStringLiteral("公示等価格"),
                            IsMaster() ? QStringLiteral("変動率") : QStringLiteral("時点修正率"),
                            QStringLiteral("標準化補正"), QStringLiteral("地域格差"), QStringLiteral("標準価格")};
    // Column 0 is left for row labels, so the headings start at column 1. The five numbers below
    // have to follow the same order: 7, 8, 10, 26, 27.
    for (int c = 0; c < heads.size(); ++c)
        g->addWidget(PageLabel(heads[c]), r, c + 1);
    ++r;
    // The index is captured by value because the click handler runs long after this function has
    // returned. Button 0 opens the breakdown for number 10 and button 1 the one for number 26;
    // each is placed beneath its number.
    auto kobetu = [this](int index) {
        auto* b = cmdDlgKobetu.add(index, hyojunButton(QStringLiteral("内訳..."), QStringLiteral("格差率内訳を入力します。")));
        connect(b, &QPushButton::clicked, this, [this, index] { cmdDlgKobetu_Click(index); });
        return b;
    };
    g->addWidget(PageLabel(QStringLiteral("価格")), r, 0);
    g->addWidget(number(7, QStringLiteral("【公示等価格】")), r, 1);
    g->addWidget(number(8, QStringLiteral("【時点修正率】　数値入力、もしくはボタンで算出")), r, 2);
    g->addWidget(number(10, QStringLiteral("【標準化補正】　数値入力もしくは、ボタンをクリックして詳細を入力")), r, 3);
    g->addWidget(number(26, QStringLiteral("【地域格差】　数値入力もしくは、ボタンをクリックして詳細を入力")), r, 4);
    g->addWidget(number(27, QStringLiteral("【標準価格】")), r++, 5);
    g->addWidget(hyojunLine({PageLabel(QStringLiteral("（候補：")), number(12, QStringLiteral("【時点修正率の候補】"), 70),
                             PageLabel(QStringLiteral("）"))}),
                 r, 2);
    g->addWidget(kobetu(0), r, 3);
    g->addWidget(kobetu(1), r++, 4);
    // Only the report has the warning panel, hidden until the state's msgPanel asks for it.
    // showState looks it up with a null check because the master has none.
    if (IsMaster()) {
        g->addWidget(PageLabel(QStringLiteral("↑変更した場合は、下記文章も確認")), r++, 1, 1, 5);
    } else {
        auto* panel = MsgPanel.add(0, new ctl::Label(QStringLiteral("時点修正率が候補と違います！")));
        ctl::setForeColor(panel, ctl::fromVbColor(kHyojunRed));
        panel->hide();
        g->addWidget(panel, r++, 1, 1, 5);
    }
    ctl::ImText* bun = AddText(26, QString(), QStringLiteral("標準画地補正率文章"), QStringLiteral("【補正率内容】"), true);
    bun->setMinimumHeight(200);
    g->addWidget(PageLabel(QStringLiteral("補正率内容：")), r, 0, Qt::AlignTop);
    g->addWidget(bun, r, 1, 1, 5);
    auto* side = new QWidget(BuildParent());
    auto* v = new QVBoxLayout(side);
    v->setContentsMargins(0, 0, 0, 0);
    cmdBun_ = hyojunButton(QStringLiteral("文章自動作成"), QStringLiteral("入力した数値等から文章を作成し、代入します。"));
    cmdBun_->setObjectName(QStringLiteral("cmdBun"));
    connect(cmdBun_, &QPushButton::clicked, this, &HyojunScreen::cmdBun_Click);
    v->addWidget(cmdBun_);
    v->addWidget(AddDropButton(0, QStringLiteral("標準画地補正率文章"), 26));
    v->addStretch(1);
    g->addWidget(side, r++, 6);
    // A master item has nothing to exchange with the master itself, so both buttons exist on the
    // report alone.
    if (!IsMaster()) {
        auto* save = cmdMstH10.add(0, hyojunButton(QStringLiteral("標準画地ﾏｽﾀへ保存...")));
        auto* read = cmdMstH10.add(1, hyojunButton(QStringLiteral("標準画地ﾏｽﾀから読込..")));
        connect(save, &QPushButton::clicked, this, [this] { cmdMstH10_Click(0); });
        connect(read, &QPushButton::clicked, this, [this] { cmdMstH10_Click(1); });
        g->addWidget(hyojunLine({save, read}), r++, 1, 1, 5);
    }
    g->setColumnStretch(7, 1);
}

// Built for reports only. It relies on the land button buildOverview has already created, and
// moves it into the line under the grid.
void HyojunScreen::buildLots()
{
    QGridLayout* g = AddPage(QStringLiteral("3 標準画地設定"), QStringLiteral("4 標準画地設定"));
    g->addWidget(PageLabel(QStringLiteral("この標準画地を参照する一体画地にチェック印をつけて下さい。")), 0, 0, 1, 3);
    grid_ = new SpreadGrid;
    grid_->setObjectName(QStringLiteral("vaSpread1"));
    ctl::setArrayIndex(grid_, 1);
    grid_->setMinimumSize(560, 260);
    BindGrid(grid_, spread_);
    JoinEnterOrder(grid_);
    g->addWidget(grid_, 1, 0, 1, 3);
    auto* row = cmdRow.add(3, hyojunButton(QStringLiteral("行削除")));
    connect(row, &QPushButton::clicked, this, [this] { cmdRow_Click(3); });
    // "土地設定..." sits with the grid on the report's screen.
    g->addWidget(hyojunLine({cmdToti[0], row}), 2, 0, 1, 3);
    g->setColumnStretch(3, 1);
}

void HyojunScreen::StartGrids()
{
    // The master has no lot page and therefore no grid to prepare.
    if (!grid_)
        return;
    spread_.StartObject(grid_);
    spread_.setMaxCols(3);
    spread_.setMaxRows(0);
    const QStringList heads{QStringLiteral("印"), QStringLiteral("一体画地"), QStringLiteral("物件番号")};
    // Grid columns count from 1 and row 0 is the heading line, while the string list counts from
    // 0.
    for (int c = 1; c <= 3; ++c)
        spread_.setCellText(c, 0, vb::Variant(heads[c - 1]));
    spread_.setColWidth(1, 600);
    spread_.setColWidth(2, 1800);
    spread_.setColWidth(3, 5000);
}

void HyojunScreen::EndGrids()
{
    if (grid_)
        spread_.EndObject();
}

// --- loading and saving -------------------------------------------------------------------

void HyojunScreen::BeforeClear()
{
    // Fresh objects keep options and figures of the record shown before from leaking into the next
    // one. The options are read before the formats are set, since the formats depend on them. The
    // master reads none and works with the defaults.
    option_ = clsOption();
    state_ = HyojunState(IsMaster());
    if (!IsMaster())
        if (dao::Database* db = ReportDb(); db && db->isOpen())
            ReadOptionList(option_, *db, Report(), Node());
    SetHyojunFieldFormats(state_, option_);
    // All texts are written here, not just the derivation text, so the boxes follow the reset
    // state.
    showState(true);
}

void HyojunScreen::LoadRecords(dao::Database& db)
{
    UpdateProgressBar();
    if (!IsMaster())
        LoadHyokaDate(db, Report(), state_);
    // The row is found by Bukken(), while the lot list and the options go by Node(). On the master
    // the flag -1 leaves the result columns unread.
    LoadHyojunRec(db, Report(), Bukken(), state_, IsMaster() ? -1 : 0);
    // The master keeps no rates: they start at 0 each time it opens.
    if (IsMaster())
        for (int i : {8, 10, 26})
            state_[i].set(0);
    if (!IsMaster())
        fillGrid(LoadHyojunKakutiRows(db, Report(), Node()));
}

void HyojunScreen::AfterLoad()
{
    // The state of the case kind is set before the calculation, which reads the same state. The -1
    // for jitenRitu marks a recalculation after loading; edits pass 0. The new figures reach the
    // boxes only with showState.
    SetJireiKbnState(state_, option_, state_.jireiKbn);
    caseMasterOfName();
    jitenRitu(-1);
    showState(true);
    if (IsMaster()) {
        // Taken through the controls, as saving takes them.
        readControls();
        // This has to follow showState(true), when the boxes hold the loaded record. Otherwise a
        // figure that a box returns slightly changed would count as an edit when the item is
        // saved.
        loadedValues_ = HyojunStoredValues(state_, -1);
    }
}

void HyojunScreen::SaveRecords(dao::Database& db)
{
    UpdateProgressBar();
    readControls();
    if (IsMaster()) {
        // On the master the list decides whether anything is written: if it equals the one from
        // loading, the save ends without touching the row or the stamp. The typed price date isn't
        // part of the list, so changing it alone doesn't count as an edit.
        const QStringList values = HyojunStoredValues(state_, -1);
        // The frame stamps the item after the records; only an edit does.
        switches().stamp = values != loadedValues_;
        if (!switches().stamp)
            return;
        loadedValues_ = values;
    }
    // The flag matches the one used for loading, so on the master the result columns of the row
    // aren't overwritten.
    SaveHyojunRec(db, Report(), Bukken(), state_, IsMaster() ? -1 : 0);
    // The ticked lots and their lands receive number 27, the standard price just written to the
    // row.
    if (!IsMaster())
        SaveHyojunKakutiRows(db, Report(), Node(), GridLots(), state_[27].number());
}

// --- recomputing ---------------------------------------------------------------------------

void HyojunScreen::jitenRitu(int flag)
{
    // Both dates stay empty when the master database, which holds the era table, isn't open; the
    // calculation still runs, with empty strings.
    QString caseDate;
    QString priceDate;
    if (dao::Database* m = MasterDb(); m && m->isOpen()) {
        caseDate = HyojunCaseDate(*m, state_);
        priceDate = HyojunPriceDate(*m, state_);
    }
    CalcJitenRitu(state_, option_, caseDate, priceDate, flag);
    // The text quotes the figures, so it is rebuilt after they have been calculated.
    makeBun();
}

// The shorter path, for edits that don't touch the dates or the rate of change: it recalculates
// the price and the text but leaves the time-point candidate out.
void HyojunScreen::kakaku()
{
    CalcHyojunKakaku(state_, option_);
    makeBun();
}

void HyojunScreen::makeBun()
{
    // If the database is closed or reading fails, the parts stay at their defaults and the text is
    // built from those; a failure is shown to the user but doesn't stop the recalculation.
    HyojunBunParts parts;
    if (dao::Database* db = ReportDb(); db && db->isOpen()) {
        try {
            parts = ReadHyojunBunParts(*db, Report(), Bukken(), state_, option_, IsMaster());
        } catch (const std::exception& e) {
            hyojunShowError(e);
        }
    }
    // Only the state is changed here. The box follows with the caller's next showState, so every
    // caller has to end with one.
    state_.text[26] = IsMaster() ? MakeMstHyojunHoseiBun(state_, parts) : MakeHyojunHoseiBun(state_, option_, parts);
}

void HyojunScreen::Compute(QWidget* changed)
{
    // Writing results into the boxes reports changes as well; without the test on showing_ each
    // recalculation would set off another.
    if (showing_ || !changed)
        return;
    readControls();
    // The index is negative when the changed control isn't a number box, which is why the later
    // branches test for 0 or more.
    const int index = ImNumber1.indexOf(changed);
    if (changed == Combo1.value(0)) {
        // The case kind also decides which point numbers the name field offers, so that list is
        // switched before the price is recalculated.
        SetJireiKbnState(state_, option_, state_.jireiKbn);
        caseMasterOfName();
        kakaku();
    } else if (changed == Combo1.value(1)) {
        jitenRitu(0);
    } else if (index == 11) {
        // The year-on-year rate enters the time-point calculation only when this option is 1.
        // Otherwise the dates needn't be looked up again.
        if (option_.Settei("月率変動率") == 1)
            jitenRitu(0);
        else
            kakaku();
    } else if (index == 1 || index == 9 || index == 19 || index == 20) {
        // Year, month and day of the case date and the average rate all move the time-point rate.
        // The era code 21 isn't listed, because NumberEnter comes back here with the year box once
        // the era's name is set.
        jitenRitu(0);
    } else if (index == 22) {
        // The use code affects the state of the case kind as well, so that is set again before the
        // price.
        SetJireiKbnState(state_, option_, state_.jireiKbn);
        kakaku();
    } else if (index >= 0 && index != 12) {
        // The master's price date is typed: it moves the month count as the case's date does.
        if (IsMaster() && (index == 14 || index == 15 || index == 16))
            jitenRitu(0);
        else
            kakaku();
    }
    if (index >= 0) {
        const double use = state_[22].number();
        // Number 22 decides whether the forest fields are shown: 13 or 20 brings them up, 5 brings
        // back the notice. It is checked after any number box changes, but not after the two
        // lists.
        state_.picRin = use == 13 || use == 20;
    }
    showState(false);
}

// The counterpart of showState. Handlers call it first, because calculations, dialogs and saving
// all work on the state and not on the controls.
void HyojunScreen::readControls()
{
    for (int i = 0; i < HyojunState::kCount; ++i) {
        // Some indices have no box, 17 for instance; the state keeps its value there.
        if (ctl::ImNumber* n = ImNumber1.value(i)) {
            // The empty mark is kept beside the value, so an empty box stays distinct from a typed
            // 0.
            state_[i].empty = n->isEmpty();
            state_[i].value = n->value();
        }
    }
    // The bound 31 is the highest text index in use. A field with a higher one would be shown but
    // never read back.
    for (int i = 0; i <= 31; ++i)
        if (ctl::ImText* t = ImText1.value(i))
            state_.text[i] = t->text();
    if (ctl::ComboBox* c = Combo1.value(0))
        state_.jireiKbn = c->listIndex();
    if (ctl::ComboBox* c = Combo1.value(1))
        state_.hendoKbn = c->listIndex();
}

void HyojunScreen::showField(int index)
{
    ctl::ImNumber* n = ImNumber1.value(index);
    if (!n)
        return;
    ShowTotiValue(*this, *n, state_[index], true);
    const TotiField& f = state_[index];
    using Look = TotiField::Look;
    // The report's price date comes from its heading.
    const bool fromHeading = !IsMaster() && (index == 14 || index == 15 || index == 16);
    // Frame, read-only state and tab stop all follow this one value, so a field that can't be
    // typed in also looks like plain text and is passed over by the Tab key.
    const bool typed = f.look == Look::Typed && !fromHeading;
    n->setFrameShape(typed ? QFrame::StyledPanel : QFrame::NoFrame);
    ctl::setReadOnly(n, !typed);
    ctl::setTabStop(n, typed);
    // Calculated figures appear in red and copied ones in blue; everything else is black,
    // including the price date taken from the heading unless its look says otherwise.
    switch (f.look) {
    case Look::Computed:
        n->setForeColor(ctl::fromVbColor(kHyojunRed));
        break;
    case Look::Copy:
        n->setForeColor(ctl::fromVbColor(kHyojunBlue));
        break;
    default:
        n->setForeColor(QColor(0, 0, 0));
        break;
    }
}

void HyojunScreen::showState(bool all)
{
    // Must stay raised until the end of the function: the writes below fire change signals, which
    // Compute and explanationTextChanged ignore while it is set.
    ScopedFlag showing(showing_);
    for (int i = 0; i < HyojunState::kCount; ++i)
        showField(i);
    // A box is written only when its text differs, so an unchanged one keeps its cursor. Without
    // all, just number 26, the derivation text, is refreshed, because a recalculation changes no
    // other text box.
    for (const auto& [i, t] : state_.text)
        if (ctl::ImText* field = ImText1.value(i); field && field->text() != t && (all || i == 26))
            field->setText(t);
    // The era of the price date follows the rule of its numbers: open on the master, locked on a
    // report.
    if (ctl::ImText* t = ImText1.value(23)) {
        ctl::setReadOnly(t, !IsMaster());
        ctl::setTabStop(t, IsMaster());
    }
    // Setting the list only when it differs avoids needless change signals.
    if (ctl::ComboBox* c = Combo1.value(0); c && c->listIndex() != state_.jireiKbn)
        c->setListIndex(state_.jireiKbn);
    if (ctl::ComboBox* c = Combo1.value(1)) {
        if (c->listIndex() != state_.hendoKbn)
            c->setListIndex(state_.hendoKbn);
        c->setEnabled(state_.hendoEnabled);
    }
    cmdDlgJiten_->setEnabled(state_.hendoEnabled);
    cmdBun_->setEnabled(state_.bunEnabled);
    for (int i : {0, 1})
        if (ctl::SSCommand* b = cmdDlgKobetu.value(i))
            b->setEnabled(state_.kobetuEnabled);
    if (ctl::Label* panel = MsgPanel.value(0))
        panel->setVisible(state_.msgPanel);
    // The two being equal means the display is out of step: hidden though wanted, or shown though
    // not. Only then is the page laid out again. isHidden is used because isVisible would also be
    // false whenever another page is in front.
    if (picRin_->isHidden() == state_.picRin) {
        picRin_->setVisible(state_.picRin);
        rinNotice_->setVisible(!state_.picRin);
        if (ctl::PictureBox* page = Page(2)) {
            // The page is resized after the swap, as the forest fields and the one-line notice
            // need different heights.
            page->adjustSize();
            LayoutPages();
        }
    }
    if (ctl::Label* l = Label1.value(5))
        l->setText(state_.dateCaption);
    lblKakakuKbn_->setText(state_.kakakuKbn);
}

void HyojunScreen::caseMasterOfName()
{
    // The name part lists the published or surveyed point numbers of the prefecture.
    QString master;
    // Kinds 2 and 3, and no choice at all, leave the name empty, so box 8 then has no list of
    // point numbers.
    if (state_.jireiKbn == 0)
        master = QStringLiteral("T_HYOJUN_NO");
    else if (state_.jireiKbn == 1)
        master = QStringLiteral("T_KIJUN_NO");
    if (ctl::ImText* t = ImText1.value(8))
        SetFieldMaster(t, master);
}

// Gives the prefecture code from box 24 as the category for the point name and the municipality
// code, whose entries depend on it. Other fields get 0.
std::int32_t HyojunScreen::PickCategory(const QWidget* field) const
{
    if (field && (field == ImText1.value(8) || field == ImNumber1.value(25)))
        if (ctl::ImNumber* ken = ImNumber1.value(24))
            return static_cast<std::int32_t>(ken->value());
    return 0;
}

void HyojunScreen::NumberEnter(int index)
{
    struct Lookup {
        int code;
        int name;
        const char* table;
    };
    // Each entry reads as code box, name box, table: a code typed in number 24 is looked up in
    // T_KEN and its name goes to text 9.
    static const Lookup lookups[] = {
        {21, 1, "T_WAREKI"}, {24, 9, "T_KEN"}, {25, 6, "T_SHIKU"}, {29, 13, "T_KUIKI_KBN"}, {30, 4, "T_YOTO_TIIKI"}};
    dao::Database* m = MasterDb();
    if (!m || !m->isOpen())
        return;
    for (const Lookup& l : lookups) {
        if (l.code != index)
            continue;
        try {
            // Only a municipality code is looked up within a prefecture; the other tables get
            // category 0.
            const std::int32_t category = index == 25 ? static_cast<std::int32_t>(ImNumber1[24]->value()) : 0;
            const QString table = QString::fromLatin1(l.table);
            const auto code = static_cast<std::int32_t>(ImNumber1[index]->value());
            // A code no row holds has no name; an old one beside it would go into the report.
            if (!MstCodeLeavesName(table, code))
                ImText1[l.name]->setText(GetMstCodeName(*m, table, code, category));
        } catch (const std::exception& e) {
            hyojunShowError(e);
        }
        // The case date is built from the era's name, which has just been replaced, so the year
        // box is passed to Compute to take the branch that recalculates the dates. While the
        // record is still loading this is left out, since AfterLoad recalculates anyway.
        if (index == 21 && Loaded())
            Compute(ImNumber1[1]);
        return;
    }
}

// --- buttons ------------------------------------------------------------------------------------

void HyojunScreen::cmdBun_Click()
{
    // The text is made from what the boxes hold at this moment. It is also the direct way to
    // rebuild it on the master, where a changed name or station doesn't do so.
    readControls();
    makeBun();
    showState(false);
}

void HyojunScreen::cmdDlgJiten_Click()
{
    readControls();
    JitenCallArgs args;
    args.kakakuLabel = state_.kakakuKbn;
    if (dao::Database* m = MasterDb(); m && m->isOpen()) {
        args.toriJiten = HyojunCaseDate(*m, state_);
        args.kakakuJiten = HyojunPriceDate(*m, state_);
    }
    args.hendoKbn = state_.hendoKbn;
    // Number 9 goes to the dialog as the average and number 8 as the rate; the answer comes back
    // into the same two.
    args.average = state_[9].number();
    args.jitenRitu = state_[8].number();
    SetJitenOption(args, option_, !IsMaster());
    // Only a report has a database and a node for the dialog to work with. For the master these
    // arguments keep their defaults.
    if (!IsMaster()) {
        args.db = ReportDb();
        args.link = Report();
        args.bukken = Node();
    }
    const JitenAnswer answer = CallJitenDialog(args);
    // Closing the dialog without an answer leaves all figures as they were.
    if (!answer.given)
        return;
    // As the three fields take the answer one after another: the basis and
    // the average move the candidate, the rate is the table's.
    state_.hendoKbn = answer.hendoKbn;
    // The order matters: jitenRitu works from the new basis and average and may change number 8,
    // so the rate from the dialog is set after it. kakaku then carries that rate into the standard
    // price.
    state_[9].set(answer.average);
    jitenRitu(0);
    state_[8].set(answer.jitenRitu);
    state_[8].tag.clear();
    kakaku();
    showState(false);
}

void HyojunScreen::cmdDlgKobetu_Click(int index)
{
    // Button 1 stands for the regional difference (number 26, breakdown 1) and button 0 for the
    // standardisation (number 10, breakdown 2). ReadHyojunBunParts uses the same breakdown
    // numbers, so the text reads what the dialog edited.
    const bool tiiki = index == 1;
    ctl::ImNumber* field = ImNumber1[tiiki ? 26 : 10];
    readControls();
    const KobetuResult r =
        CallKobetu(Folder(), std::int16_t(tiiki ? 1 : 2), Report(), Bukken(), field->value(), option_, 1, QString(),
                   IsMaster() ? QStringLiteral("K") : QStringLiteral("H"));
    // The focus returns to the figure before the result is checked, so this happens after a
    // cancelled dialog too.
    field->setFocus();
    if (r.IsEmpty())
        return;
    state_[tiiki ? 26 : 10].set(r.Ritu(1));
    kakaku();
    showState(false);
}

void HyojunScreen::cmdMstH10_Click(int index)
{
    if (IsMaster())
        return;
    // Saving writes the state, so it has to match the boxes. Reading from the master replaces only
    // the stored fields, and the rest should keep what is on the screen.
    readControls();
    if (index == 0)
        saveToMst();
    else
        loadFromMst();
}

void HyojunScreen::saveToMst()
{
    const QString folder = MstH01Folder();
    const QString dialogName = QStringLiteral("frmDlgNew");
    if (!IsFormClassRegistered(dialogName)) {
        PutStatusBar(QStringLiteral("名前の入力画面は使用できません。"));
        return;
    }
    dao::Database kdb;
    try {
        if (!OpenProjectDB(kdb, folder, QStringLiteral("K"), true))
            return;
        QString name;
        // One filled part is enough to form the name: text 8 "中央" with 5 and 3 gives "中央-5-3", and
        // a missing number appears as 0. Only when all three are missing is a new name generated.
        if (!state_.Text(8).isEmpty() || state_[22].number() != 0 || state_[23].number() != 0)
            name = state_.Text(8) + QLatin1Char('-') + vb::CStr(state_[22].number()) + QLatin1Char('-') +
                   vb::CStr(state_[23].number());
        else
            name = MakeNewPropName(kdb, QStringLiteral("K"), QString());
        QWidget* dialog = NewFormByName(dialogName);
        QVariant chosen;
        CallFormMethod(dialog, "ShowForm", {folder, QStringLiteral("K"), name, 2}, &chosen);
        ReleaseForm(dialog);
        name = chosen.toString();
        // An empty name means the dialog was left without a choice. Nothing has been written so
        // far, so closing the database is all that remains.
        if (name.isEmpty()) {
            CloseDB(kdb);
            return;
        }
        // The old item is looked up before the new one is written. Afterwards two items would bear
        // the same name, and the name alone couldn't tell which one to remove.
        const std::int32_t old = GetPropCode(kdb, name);
        // The trash is the default. It also applies when the question form isn't available, and
        // only an answer of 1 leads to outright deletion.
        bool toTrash = true;
        if (old != 0) {
            const QString question = QStringLiteral("「") + name + QStringLiteral("」") +
                                     QStringLiteral("はすでに存在します。") + QStringLiteral("\r\n") +
                                     QStringLiteral("上書きしてもよろしいですか？");
            if (ui::msgBox(question, ui::MsgIcon::Question, ui::MsgButtons::OkCancel) != ui::MsgResult::Ok) {
                CloseDB(kdb);
                return;
            }
            if (IsFormClassRegistered(QStringLiteral("frmMsgTrash"))) {
                QWidget* ask = NewFormByName(QStringLiteral("frmMsgTrash"));
                QVariant answer;
                CallFormMethod(ask, "Disp", {}, &answer);
                ReleaseForm(ask);
                toTrash = answer.toInt() != 1;
            }
        }
        PutStatusBar(QStringLiteral("保存しています..."));
        // The range of 3 matches the three updates that follow: at the start, after the new item
        // is written and after the old one is removed.
        InitializeProgressBar(0, 3, 0);
        UpdateProgressBar();
        // The new item stands complete before the old one goes, so a failure keeps the old one.
        const std::int32_t code = WriteHyojunMstItem(kdb, name, state_);
        UpdateProgressBar();
        // Removing the old item is given the folder rather than this connection, so the connection
        // is closed first.
        CloseDB(kdb);
        // With code 0 no item was made, so the old one is kept and no success message appears.
        if (code != 0) {
            if (old != 0) {
                if (toTrash)
                    MoveHyojunToTrash(folder, old);
                else
                    DeleteHyojun(folder, old);
            }
            UpdateProgressBar();
            ui::msgBox(QStringLiteral("標準画地マスタへ保存しました。"), ui::MsgIcon::Information);
        }
    } catch (const std::exception& e) {
        hyojunShowError(e);
    }
    // This covers the way out through an exception, where the close above was never reached.
    CloseDB(kdb);
    PutStatusBar(QString());
    InitializeProgressBar(0, 3, 0);
}

void HyojunScreen::loadFromMst()
{
    const QString folder = MstH01Folder();
    const QString dialogName = QStringLiteral("frmDlgOpen");
    if (!IsFormClassRegistered(dialogName)) {
        PutStatusBar(QStringLiteral("標準画地の選択画面は使用できません。"));
        return;
    }
    QWidget* dialog = NewFormByName(dialogName);
    QVariant chosen;
    CallFormMethod(dialog, "ShowForm", {folder, QStringLiteral("K")}, &chosen);
    ReleaseForm(dialog);
    const std::int32_t code = chosen.toInt();
    // 0 means no item was chosen; the screen stays as it is.
    if (code == 0)
        return;
    dao::Database kdb;
    try {
        if (!OpenProjectDB(kdb, folder, QStringLiteral("K"), false))
            return;
        // Only the state is filled; the report's own row changes when the screen is saved. The
        // flag -1 leaves the result fields at the report's values until the calculation below, and
        // the price date stays the report's, since the column table doesn't contain it.
        LoadHyojunRec(kdb, code, 1, state_, -1);
        CloseDB(kdb);
    } catch (const std::exception& e) {
        // The database is closed before the error box opens, so it isn't held open while the user
        // reads.
        CloseDB(kdb);
        hyojunShowError(e);
        return;
    }
    // The same steps in the same order as after loading a report, since the case kind, the dates
    // and all texts may have changed.
    SetJireiKbnState(state_, option_, state_.jireiKbn);
    caseMasterOfName();
    jitenRitu(-1);
    showState(true);
    ui::msgBox(QStringLiteral("標準画地マスタから読込ました。"), ui::MsgIcon::Information);
}

// --- lots ---------------------------------------------------------------------------------------

void HyojunScreen::fillGrid(const std::vector<HyojunLot>& lots)
{
    if (!spread_.grid())
        return;
    // Going down to 0 rows first discards the old rows with their ticks, instead of reusing them
    // for other lots.
    spread_.setMaxRows(0);
    spread_.setMaxRows(std::int32_t(lots.size()));
    for (int i = 0; i < int(lots.size()); ++i) {
        const int row = i + 1;
        spread_.SetupCellTypeCheck(1, row, true);
        spread_.setCellValue(1, row, vb::Variant(lots[size_t(i)].checked ? 1 : 0));
        spread_.setCellText(2, row, vb::Variant(lots[size_t(i)].no));
        spread_.SetupCellTypeLabel(3, row, lots[size_t(i)].bukken, true, 0, 0);
        // The property numbers wrap; the row grows with them.
        const int lines = 1 + int(lots[size_t(i)].bukken.size()) / 40;
        spread_.setRowHeight(row, 300 * lines);
    }
    // Row -1 addresses the whole column. Only the tick in column 1 stays editable; lot number and
    // land numbers are for reading.
    spread_.setCellLock(2, -1, true);
    spread_.setCellLock(3, -1, true);
}

// Returns every row in grid order, unticked ones included, because saving has to know which lots
// give the standard lot up. Entry row - 1 belongs to grid row row, which cmdRow_Click relies on.
// Without a grid the list is empty.
std::vector<HyojunLot> HyojunScreen::GridLots() const
{
    std::vector<HyojunLot> lots;
    if (!spread_.grid())
        return lots;
    for (std::int32_t r = 1; r <= spread_.MaxRows(); ++r) {
        HyojunLot lot;
        lot.checked = spread_.CellValue(1, r) != 0;
        lot.no = spread_.CellText(2, r);
        lot.bukken = spread_.CellText(3, r);
        lots.push_back(lot);
    }
    return lots;
}

void HyojunScreen::cmdToti_Click(int /*index*/)
{
    dao::Database* db = ReportDb();
    if (IsMaster() || !db || !db->isOpen())
        return;
    const QString name = QStringLiteral("frmDlgListBkn");
    if (!IsFormClassRegistered(name)) {
        PutStatusBar(QStringLiteral("物件の選択画面は使用できません。"));
        return;
    }
    try {
        const std::int32_t group = GetGroupNo(*db, Report(), Node());
        // The ticks are taken before the dialog opens, as refilling the grid below replaces them
        // and they may not have been saved yet.
        const std::vector<HyojunLot> before = GridLots();
        const QString preselect = HyojunLotLands(*db, Report(), group, before);
        QWidget* dialog = NewFormByName(name);
        QVariant result;
        CallFormMethod(dialog, "ShowForm", {Folder(), int(Report()), 2, int(group), true, preselect}, &result);
        ReleaseForm(dialog);
        // An empty result leaves the grid and its ticks untouched.
        if (result.toString().isEmpty())
            return;
        // The list is read afresh from the database. For a lot that was listed before, the tick on
        // the screen wins over the stored assignment: one unticked but not yet saved stays
        // unticked. A lot new to the list keeps the stored one.
        std::vector<HyojunLot> lots = LoadHyojunKakutiRows(*db, Report(), Node());
        // Rebuilding keeps the ticks of the lots still listed.
        for (HyojunLot& lot : lots)
            for (const HyojunLot& b : before)
                if (b.no == lot.no)
                    lot.checked = b.checked;
        fillGrid(lots);
    } catch (const std::exception& e) {
        hyojunShowError(e);
    }
}

void HyojunScreen::cmdRow_Click(int /*index*/)
{
    if (!grid_)
        return;
    const int row = grid_->activeRow();
    std::vector<HyojunLot> lots = GridLots();
    // Grid rows count from 1, so the heading row, an empty grid or a position past the end removes
    // nothing.
    if (row < 1 || row > int(lots.size()))
        return;
    // The row is taken out of the list and the grid is filled again from the rest, with their
    // ticks. The database isn't touched here; the shorter list takes effect when the screen is
    // saved.
    lots.erase(lots.begin() + (row - 1));
    fillGrid(lots);
}
