/*
 * Runs the screen for the income price, with one panel for the direct methods and one for DCF,
 * both working on a single frmH70Model. A changed number goes through Compute: readControls copies
 * the controls into the model, the model calculates, and showModel writes the result back.
 * showing_ is set during that last step so that the controls' own change signals do not start
 * another round. Sub-screens and the yield dialog feed the same cycle, with controls read first
 * and shown last. Database steps of the event handlers go through withDatabase, which reports
 * failures and lets the handler finish.
 */
#include "screens/income/frmH70.h"

#include "common/ErrorBoxes.h"
#include "common/ScopedFlag.h"
#include "common/widgets/FormCalls.h"
#include "common/widgets/FormLifetime.h"
#include "common/widgets/FormRegistry.h"
#include "common/widgets/MainWindowCalls.h"
#include "platform/controls/CheckBox.h"
#include "platform/controls/ControlProps.h"
#include "platform/controls/ImNumber.h"
#include "platform/controls/ImText.h"
#include "platform/controls/Label.h"
#include "platform/controls/OptionButton.h"
#include "platform/controls/PictureBox.h"
#include "platform/controls/SSCommand.h"
#include "platform/controls/SSScroll.h"
#include "platform/dao/Database.h"
#include "screens/income/RateKCall.h"
#include "records/ClsTShueki.h"
#include "screens/building/BuildingFieldBinder.h"
#include "screens/building/CanvasButton.h"
#include "screens/general/PageLine.h"

#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QVBoxLayout>

#include <exception>

namespace {

using IM = frmH70Model;

const QString kIncomeLineBreak = QStringLiteral("※改行は[Ctrl]+{Enter]");

// Holds the one replacement for the yield dialog, shared by all forms of this class. It is created
// on first use, so it can be set before any form exists, and it is empty until then.
frmH70::RateDialog& incomeRateDialog()
{
    static frmH70::RateDialog dialog;
    return dialog;
}

// A sub-screen is opened by its registered name; the second text goes to the status bar when no
// such form is registered.
struct IncomeSubScreen {
    const char* form;
    const char* missing;
};
// cmdH71(0..2).
constexpr IncomeSubScreen kIncomeSubScreens[] = {
    {"frmH75", "収入・費用内訳の画面は使用できません。"},
    {"frmH74", "DCFの画面は使用できません。"},
    {"frmH76", "収益還元法内訳の画面は使用できません。"},
};

}  // namespace

// Applies to every frmH70 from the next button press on. An empty function brings back the
// built-in CallRateK.
void frmH70::SetRateDialog(RateDialog dialog)
{
    incomeRateDialog() = std::move(dialog);
}

frmH70::frmH70(QWidget* parent)
    : ReportScreenFrame(QStringLiteral("frmH70"), QStringLiteral("収益（直接）"),
                        QStringLiteral("ホーム > 評価書 > 収益（直接還元法）"), 4, parent)
{
    switches().saveNeedsNode = true;
    switches().stepPrefix = QStringLiteral("$");
    switches().enterWrapsFromLast = true;
    switches().progressMax = 2;
    switches().numberMenu = Switches::NumberMenu::Refreshed;
    switches().gridMenu = Switches::GridMenu::Refreshed;
    buildPage();
    // The page is sized by hand: it follows the panel the method shows.
    if (ctl::PictureBox* page = Page(1))
        page->installEventFilter(this);
    resize(1100, 760);
}

// Showing the other panel changes the page's size hint, and the LayoutRequest that follows is
// where the page takes on its new height. The event is passed on in any case, so the page's own
// layout still gets it.
bool frmH70::eventFilter(QObject* watched, QEvent* e)
{
    ctl::PictureBox* page = Page(1);
    if (page && watched == page && e->type() == QEvent::LayoutRequest) {
        const int h = page->sizeHint().height();
        // A page that already has the right height is left alone, so that resizing and layout
        // requests do not keep setting each other off.
        if (h != page->height()) {
            page->resize(page->width(), h);
            LayoutPages();
        }
    }
    return ReportScreenFrame::eventFilter(watched, e);
}

frmH70::~frmH70()
{
    // Called while this class's members and overrides are still in place; once the base destructor
    // runs, virtual calls no longer reach them.
    Form_Unload();
}

// --- layout -----------------------------------------------------------------------

void frmH70::buildPage()
{
    QGridLayout* g = AddPage(QStringLiteral("1 収益価格"));
    int r = 0;

    auto* methods = new QGroupBox(QStringLiteral("収益手法"));
    auto* mv = new QVBoxLayout(methods);
    // The button's index is the method number itself: readControls stores it in model_.method and
    // showModel compares against it.
    for (int i = 0; i < 4; ++i) {
        auto* o = Option1.add(i, new ctl::OptionButton(ClsTShueki::MethodCaption(i), Container()->canvas()));
        mv->addWidget(o);
        JoinEnterOrder(o);
        // The index is captured by value, as the loop variable is gone by the time a button
        // changes.
        connect(o, &ctl::OptionButton::changed, this, [this, i] { Option1_Click(i); });
    }
    g->addWidget(methods, r++, 0, 1, 2);

    // Both panels are built whatever the method is, because readControls and showModel go through
    // the number boxes of both, the hidden ones included.
    direct_ = buildDirectPanel();
    dcf_ = buildDcfPanel();
    // Both panels take the same place; the method shows one.
    auto* place = new QWidget(BuildParent());
    auto* pg = new QGridLayout(place);
    pg->setContentsMargins(0, 0, 0, 0);
    pg->addWidget(direct_, 0, 0, Qt::AlignLeft | Qt::AlignTop);
    pg->addWidget(dcf_, 0, 0, Qt::AlignLeft | Qt::AlignTop);
    g->addWidget(place, r++, 0, 1, 2);
    g->addWidget(PageLabel(QStringLiteral("入力は円単位。価格が大きい場合は千円単位で印字されます。")), r++, 0, 1, 2);

    AddCheck(0, QString(), QStringLiteral("純収益の欄を印字する"), QStringLiteral("【純収益印字】"));
    g->addWidget(Check1[0], r++, 0, 1, 2);

    // Adds one captioned text box with its tools beside it. The row counter is captured by
    // reference: the caption uses the current row and the box then moves the counter on, so the
    // next call lands one row lower.
    auto text = [&](int index, const QString& caption, const QString& master, const QString& tip,
                    std::initializer_list<QWidget*> side) {
        ctl::ImText* t = AddText(index, QString(), master, tip, true);
        t->setFixedSize(620, 80);
        g->addWidget(PageLabel(caption), r, 0, Qt::AlignTop);
        g->addWidget(PackedRow({t, PackedRow(side)}), r++, 1);
    };
    cmdBun_ = new ctl::SSCommand(QStringLiteral("文章自動作成"), Container()->canvas());
    cmdBun_->setObjectName(QStringLiteral("cmdBun"));
    cmdBun_->setToolTip(QStringLiteral("入力した数値等から文章を作成し、代入します。"));
    // The button takes no focus on a click and is no tab stop, so the field being edited keeps the
    // focus.
    cmdBun_->setFocusPolicy(Qt::NoFocus);
    ctl::setTabStop(cmdBun_, false);
    connect(cmdBun_, &QPushButton::clicked, this, &frmH70::cmdBun_Click);
    // The two buttons have index numbers of their own, while target is the text box they belong
    // to: drop button 0 and text button 1 both serve box 1, drop button 8 and text button 0 serve
    // box 8.
    auto side = [&](int drop, const QString& master, int rep, int target, QWidget* extra) {
        auto* w = new QWidget(BuildParent());
        auto* l = new QGridLayout(w);
        l->setContentsMargins(0, 0, 0, 0);
        l->addWidget(AddDropButton(drop, master, target), 0, 0);
        l->addWidget(AddRepTextButton(rep, target), 0, 1);
        if (extra)
            l->addWidget(extra, 1, 0);
        l->addWidget(PageLabel(kIncomeLineBreak), 1, 1);
        return w;
    };
    // The side widgets are arguments and so are made before the text box they serve; they can
    // refer to it only by its index at this point.
    text(8, QStringLiteral("収益価格決定の理由："), QStringLiteral("収益価格判定文章"),
         QStringLiteral("【収益価格決定文章】　文章入力"),
         {side(8, QStringLiteral("収益価格判定文章"), 0, 8, nullptr)});
    text(1, QStringLiteral("補正率内訳等："), QStringLiteral("追記文章"),
         QStringLiteral("【その他の記載事項】　表の下へ記載事項がある場合はここへ文章を入力"),
         {side(0, QStringLiteral("追記文章"), 1, 1, cmdBun_)});
    // The empty third column takes up spare width, so the boxes keep to the left.
    g->setColumnStretch(2, 1);
}

QWidget* frmH70::buildDirectPanel()
{
    auto* panel = new QWidget(BuildParent());
    // Both panels carry this name and are told apart by their array index, 0 here and 1 for DCF.
    panel->setObjectName(QStringLiteral("picShu"));
    ctl::setArrayIndex(panel, 0);
    auto* g = new QGridLayout(panel);
    g->setContentsMargins(0, 4, 0, 4);
    const QString money = QStringLiteral("【総収益】　数値入力");
    // Every box of the panel gets the same format and range; only the width differs, 60 for the
    // ratios and the yield and 120 for amounts.
    auto box = [&](int index, const QString& tip) {
        ctl::ImNumber* n = AddNumber(index, QString(), tip, QStringLiteral("#,##0"), -999999999999.0, 999999999999.0);
        n->setFixedWidth(index == IM::kHiyoRitu || index == IM::kYatinRitu || index == IM::kRate
                                 || index == IM::kSonotaRitu
                             ? 60
                             : 120);
        return n;
    };
    auto label = [this](const QString& text) { return PageLabel(text); };
    // gross × (1 − ratio) or − expenses = net
    g->addWidget(label(QStringLiteral("総収益（円）")), 0, 0);
    g->addWidget(label(QStringLiteral("費用率")), 0, 2);
    g->addWidget(label(QStringLiteral("総費用（円）")), 0, 5);
    g->addWidget(label(QStringLiteral("純収益（円）")), 0, 7);
    g->addWidget(box(IM::kSoShueki, money), 1, 0);
    g->addWidget(label(QStringLiteral("×（1-")), 1, 1);
    g->addWidget(box(IM::kHiyoRitu, QStringLiteral("【費用率】　手法①の場合のみ　総収益で費用の占める割合を数値を入力")),
                 1, 2);
    g->addWidget(label(QStringLiteral(")")), 1, 3);
    g->addWidget(label(QStringLiteral("－")), 1, 4);
    g->addWidget(box(IM::kSoHiyo, money), 1, 5);
    g->addWidget(label(QStringLiteral("＝")), 1, 6);
    g->addWidget(box(IM::kJunShueki, QStringLiteral("【純収益】　①総収益×（1-費用率)　②総収益")), 1, 7);
    // × rent correction ÷ yield × other correction = price
    g->addWidget(label(QStringLiteral("家賃等補正")), 2, 2);
    g->addWidget(label(QStringLiteral("①③還元利回り\n②粗利回り")), 2, 5);
    g->addWidget(label(QStringLiteral("その他補正")), 2, 7);
    g->addWidget(label(QStringLiteral("収益価格（円）")), 2, 9);
    g->addWidget(label(QStringLiteral("×")), 3, 1);
    g->addWidget(box(IM::kYatinRitu, QStringLiteral("【家賃等補正】　数値を入力")), 3, 2);
    g->addWidget(label(QStringLiteral("÷")), 3, 4);
    auto* dialog = CanvasButton(Container()->canvas(), cmdDialog2, 2, QStringLiteral("..."),
                                QStringLiteral("簡易入力画面入力します"));
    dialog->setFixedWidth(28);
    // The index given here must be the one the button was made with, since the model finds the
    // field and the kind of yield by it.
    connect(dialog, &QPushButton::clicked, this, [this] { cmdDialog2_Click(2); });
    g->addWidget(PackedRow({box(IM::kRate, QStringLiteral("【還元利回り】　①還元利回りを入力　②粗利回りを入力")),
                            label(QStringLiteral("％")), dialog}),
                 3, 5);
    g->addWidget(label(QStringLiteral("×")), 3, 6);
    g->addWidget(box(IM::kSonotaRitu, QStringLiteral("【その他補正】　数値を入力")), 3, 7);
    g->addWidget(label(QStringLiteral("＝")), 3, 8);
    g->addWidget(box(IM::kSisanKakaku, QStringLiteral("【収益価格(試算)】　純収益÷還元利回り")), 3, 9);
    g->addWidget(label(QStringLiteral("≒")), 4, 8);
    g->addWidget(box(IM::kShuekiKakaku, QStringLiteral("【収益価格】　評価額を端数処理した価格もしくは数値入力")), 4,
                 9);
    // Buttons 0 and 2 of cmdH71 are made here and button 1 in the DCF panel. The indexes match the
    // order of kIncomeSubScreens, so a new button needs its entry there as well.
    auto* sheet1 = CanvasButton(Container()->canvas(), cmdH71, 0, QStringLiteral("①収入・費用内訳入力..."),
                                QStringLiteral("収入・費用の内訳を入力します"));
    auto* sheet3 = CanvasButton(Container()->canvas(), cmdH71, 2, QStringLiteral("手法③収益還元法内訳..."),
                                QStringLiteral("収益還元法の内訳を入力します"));
    connect(sheet1, &QPushButton::clicked, this, [this] { cmdH71_Click(0); });
    connect(sheet3, &QPushButton::clicked, this, [this] { cmdH71_Click(2); });
    g->addWidget(PackedRow({sheet1, sheet3, label(QStringLiteral("手入力する場合は費用率／総費用を０"))}), 5, 0, 1, 10);
    return panel;
}

QWidget* frmH70::buildDcfPanel()
{
    auto* panel = new QWidget(BuildParent());
    panel->setObjectName(QStringLiteral("picShu"));
    ctl::setArrayIndex(panel, 1);
    auto* g = new QGridLayout(panel);
    g->setContentsMargins(0, 4, 0, 4);
    auto box = [&](int index, const QString& tip, int width = 120) {
        ctl::ImNumber* n = AddNumber(index, QString(), tip, QStringLiteral("#,##0"), -999999999999.0, 999999999999.0);
        n->setFixedWidth(width);
        return n;
    };
    auto label = [this](const QString& text) { return PageLabel(text); };
    g->addWidget(PackedRow({label(QStringLiteral("転売時期（ｎ）：")), box(IM::kTenbaiNen, QStringLiteral("【転売時期】"), 50),
                            label(QStringLiteral("年期初"))}),
                 0, 0, 1, 6);
    g->addWidget(label(QStringLiteral("ｎ－１年間の\n有効純収益現価の合計（円）")), 1, 0);
    g->addWidget(label(QStringLiteral("ｎ年目の正味純収益（円）")), 1, 2);
    g->addWidget(label(QStringLiteral("最終還元利回り")), 1, 4);
    g->addWidget(box(IM::kGenkaTtl, QStringLiteral("【有効純収益現価の合計】")), 2, 0);
    g->addWidget(PackedRow({label(QStringLiteral("（")), box(IM::kGenkaWari, QStringLiteral("【割合】"), 60),
                            label(QStringLiteral("％）"))}),
                 3, 0);
    g->addWidget(box(IM::kNShomi, QStringLiteral("【ｎ年目の正味純収益】")), 2, 2);
    g->addWidget(label(QStringLiteral("÷")), 2, 3);
    // Button 0 belongs to the final yield beside it, where the direct panel uses button 2 for its
    // own yield.
    auto* dialog = CanvasButton(Container()->canvas(), cmdDialog2, 0, QStringLiteral("..."),
                                QStringLiteral("簡易入力画面入力します"));
    dialog->setFixedWidth(28);
    connect(dialog, &QPushButton::clicked, this, [this] { cmdDialog2_Click(0); });
    g->addWidget(PackedRow({box(IM::kTr, QStringLiteral("【最終還元利回り】"), 60), label(QStringLiteral("％")), dialog}), 2,
                 4);
    g->addWidget(label(QStringLiteral("ｎ－１年目期末復帰価格")), 4, 2);
    g->addWidget(box(IM::kFukkiSisan, QStringLiteral("【復帰価格(試算)】")), 5, 2);
    g->addWidget(PackedRow({label(QStringLiteral("≒")), box(IM::kFukkiKakaku, QStringLiteral("【復帰価格】"))}), 6, 2);
    g->addWidget(label(QStringLiteral("複利現価率")), 4, 4);
    g->addWidget(PackedRow({box(IM::kFukuriGenka, QStringLiteral("【割引率】"), 60), label(QStringLiteral("％"))}), 5, 4);
    g->addWidget(box(IM::kFukuriShuka, QStringLiteral("【複利現価率】"), 90), 6, 4);
    g->addWidget(label(QStringLiteral("正味復帰価値現価（円）")), 4, 5);
    g->addWidget(box(IM::kFukkiGenkaTtl, QStringLiteral("【正味復帰価値現価】")), 5, 5);
    g->addWidget(PackedRow({label(QStringLiteral("（")), box(IM::kFukkiGenkaWari, QStringLiteral("【割合】"), 60),
                            label(QStringLiteral("％）"))}),
                 6, 5);
    g->addWidget(label(QStringLiteral("収益価格")), 1, 6);
    g->addWidget(PackedRow({label(QStringLiteral("＝")), box(IM::kDcfSisan, QStringLiteral("【収益価格(試算)】"))}), 2, 6);
    g->addWidget(PackedRow({label(QStringLiteral("≒")), box(IM::kDcfKakaku, QStringLiteral("【収益価格】"))}), 3, 6);
    auto* dcf = CanvasButton(Container()->canvas(), cmdH71, 1, QStringLiteral("DCFの入力..."),
                             QStringLiteral("DCF法の入力を行います"));
    connect(dcf, &QPushButton::clicked, this, [this] { cmdH71_Click(1); });
    g->addWidget(dcf, 7, 0);
    return panel;
}

// --- model and controls -------------------------------------------------------------

void frmH70::readControls()
{
    // Reads the fields of both panels, so figures typed under one method are still in the model
    // after a switch to the other.
    for (int i = 0; i < IM::kFieldCount; ++i)
        BuildingFieldBinder::Read(model_.fields[i], ImNumber1.value(i));
    // When no button is on, the model keeps the method it had.
    for (int i = 0; i < 4; ++i)
        if (Option1[i]->value())
            model_.method = i;
    // Any value other than 0 is stored as 1.
    model_.junShuekiChk = Check1[0]->value() != 0 ? 1 : 0;
    // The texts are matched by box index: 8 is the reason for the price, 1 the further remarks
    // under the table.
    model_.riyuBun = ImText1[8]->text();
    model_.sonotaBun = ImText1[1]->text();
}

void frmH70::showModel(bool formats)
{
    // Stays set for the whole method. Without it, the first box written would start Compute, which
    // would read the boxes not yet updated back into the model and lose the new figures.
    ScopedFlag showing(showing_);
    for (int i = 0; i < IM::kFieldCount; ++i)
        BuildingFieldBinder::Show(*this, model_.fields[i], ImNumber1.value(i), formats);
    // A computed net income is passed over by Enter and Tab.
    ctl::setTabStop(ImNumber1[IM::kJunShueki], !model_.fields[IM::kJunShueki].locked);
    // Only buttons whose state differs are set, which spares needless change signals; the print
    // check and the texts below are handled the same way.
    for (int i = 0; i < 4; ++i)
        if (Option1[i]->value() != (model_.method == i))
            Option1[i]->setValue(model_.method == i);
    // Exactly one panel is visible: the DCF one for kDcf, the direct one for the other methods.
    const bool dcf = model_.method == IM::kDcf;
    direct_->setVisible(!dcf);
    dcf_->setVisible(dcf);
    cmdH71[2]->setEnabled(model_.sheet3Enabled);
    Check1[0]->setEnabled(model_.checkEnabled);
    if (Check1[0]->value() != model_.junShuekiChk)
        Check1[0]->setValue(model_.junShuekiChk);
    if (ImText1[8]->text() != model_.riyuBun)
        ImText1[8]->setText(model_.riyuBun);
    if (ImText1[1]->text() != model_.sonotaBun)
        ImText1[1]->setText(model_.sonotaBun);
}

void frmH70::LoadRecords(dao::Database& db)
{
    // This step and the one after the read make up the two that progressMax was set to in the
    // constructor.
    UpdateProgressBar();
    model_.Load(db, Report(), Node());
    UpdateProgressBar();
    // The only call that asks for the formats too; later updates pass false and renew the contents
    // alone.
    showModel(true);
}

void frmH70::SaveRecords(dao::Database& db)
{
    UpdateProgressBar();
    // Needed although Compute reads the controls as well: Compute passes over texts, the print
    // check and a typed income price, so these reach the model only here or in one of the other
    // handlers.
    readControls();
    model_.Save(db);
}

// Called with the control that changed, or with null to show the model as it stands. In the null
// case nothing is read from the controls, so the model's values win over what they show.
void frmH70::Compute(QWidget* changed)
{
    if (showing_)
        return;
    if (!changed) {
        showModel(false);
        return;
    }
    // Texts, the print check and a typed income price change nothing else.
    if (!qobject_cast<ctl::ImNumber*>(changed) || changed == ImNumber1.value(IM::kShuekiKakaku))
        return;
    readControls();
    model_.CalcShuekiKakaku();
    showModel(false);
}

// Runs a step only when the report database is open and a report is set, and otherwise does
// nothing without a message. An exception is shown and ends here, so callers go on to showModel
// either way and must cope with a step that did not finish.
void frmH70::withDatabase(const std::function<void(dao::Database&)>& step)
{
    dao::Database* db = ReportDb();
    if (!db || !db->isOpen() || Report() == 0)
        return;
    try {
        step(*db);
    } catch (const std::exception& e) {
        ShowErrMsg(e);
    }
}

// --- events -----------------------------------------------------------------------------

void frmH70::Option1_Click(int index)
{
    // The signal also comes from the button being switched off and from showModel setting the
    // buttons; only a button that is now on counts as a choice.
    if (showing_ || !Option1[index]->value())
        return;
    readControls();
    // Set after readControls, which takes the highest button that is on: if 3 still read as on
    // while 1 is being chosen, it would have stored 3.
    model_.method = index;
    model_.ApplyMethodStates();
    // Until the form is loaded, only the states of the fields follow the method and no price is
    // calculated.
    if (Loaded())
        model_.CalcShuekiKakaku();
    showModel(false);
}

// Opens a sub-screen and, if it reports 1, takes over the figures it has stored. The result
// travels through the report database: the sub-screen gets only folder, report and node.
void frmH70::cmdH71_Click(int index)
{
    if (index < 0 || index > 2)
        return;
    const IncomeSubScreen& sub = kIncomeSubScreens[index];
    const QString name = QString::fromUtf8(sub.form);
    if (!IsFormClassRegistered(name)) {
        PutStatusBar(QString::fromUtf8(sub.missing));
        return;
    }
    QWidget* form = NewFormByName(name);
    if (!form)
        return;
    // Starts out invalid, and toInt() of an invalid QVariant is 0, so a call that sets no result
    // counts as "nothing taken over".
    QVariant result;
    CallFormMethod(form, "ShowForm", {Folder(), int(Report()), int(Node())}, &result);
    ReleaseForm(form);
    if (result.toInt() != 1)
        return;
    // Reads what was typed on this form before the stored figures are laid over it; otherwise
    // showModel would put older model values back into the boxes.
    readControls();
    withDatabase([this, index](dao::Database& db) {
        if (index == 0)
            model_.zpfLoadTableShuekiUti(db, Node());
        else if (index == 1)
            model_.LoadDcfResult(db);
        else
            model_.zpfLoadTableShuekiUti2(db, Node());
    });
    showModel(false);
}

// The same takeover as after sub-screen 0, for a caller that names the node itself and needs no
// sub-screen opened. As withDatabase catches exceptions, the status bar is cleared after a failed
// read too.
void frmH70::zpfLoadTableShuekiUti(std::int32_t code)
{
    PutStatusBar(QStringLiteral("読み込んでいます..."));
    readControls();
    withDatabase([this, code](dao::Database& db) { model_.zpfLoadTableShuekiUti(db, code); });
    showModel(false);
    PutStatusBar(QString());
}

// The counterpart for the breakdown of sub-screen 2, with the same order of steps: read the
// controls, load over them, show.
void frmH70::zpfLoadTableShuekiUti2(std::int32_t code)
{
    PutStatusBar(QStringLiteral("読み込んでいます..."));
    readControls();
    withDatabase([this, code](dao::Database& db) { model_.zpfLoadTableShuekiUti2(db, code); });
    showModel(false);
    PutStatusBar(QString());
}

// Passes the field's present number to the yield dialog and takes back the one it returns. An
// index without a field gives a negative number and is ignored.
void frmH70::cmdDialog2_Click(int index)
{
    const int field = IM::RateDialogField(index);
    if (field < 0)
        return;
    // Comes first so that the dialog starts from the number now in the box.
    readControls();
    const RateDialog& dialog = incomeRateDialog();
    const auto kind = static_cast<std::int16_t>(model_.RateDialogKind(index));
    const double now = model_.fields[field].number();
    // A dialog set through SetRateDialog takes precedence; both get the same arguments.
    const double value = dialog ? dialog(Folder(), Report(), Node(), kind, now)
                                : CallRateK(Folder(), Report(), Node(), kind, now);
    // The model decides whether the returned value is taken, and the controls are renewed only
    // then.
    if (model_.TakeRate(index, value))
        showModel(false);
}

void frmH70::cmdBun_Click()
{
    readControls();
    // Stays 0 when the database is not open or the query fails; the text is then composed with 0.
    int actual = 0;
    withDatabase([this, &actual](dao::Database& db) { actual = IM::IsActualRent(db, Report(), Node()); });
    // Replaces the whole remarks text, including anything typed there before; nothing is appended.
    model_.sonotaBun = model_.MakeShuekiBun(actual);
    showModel(false);
}

// Composes the text without a button press, but only while the option for automatic texts is other
// than 0, since it overwrites the remarks.
void frmH70::CreateBun()
{
    if (model_.option.Settei("文章自動作成") != 0)
        cmdBun_Click();
}
