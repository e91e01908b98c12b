/*
 * Builds and runs a land screen whose values live in one shared state, with the controls as its
 * view. Clearing resets the state and sets the field states from the options and report format,
 * loading then fills it from the row, and a last step applies the land type. An edit follows a
 * fixed path: the controls are read into the state, the calculator recomputes it, and the result
 * is shown again. A flag raised while showing stops the controls' own change events from starting
 * that path anew. Saving reads the controls once more before it writes.
 */
#include "screens/land/TotiScreen.h"

#include "screens/general/PageLine.h"

#include "common/Rounding.h"
#include "common/ScopedFlag.h"
#include "common/widgets/FormCalls.h"
#include "common/widgets/FormLifetime.h"
#include "common/widgets/FormRegistry.h"
#include "common/widgets/MainWindowCalls.h"
#include "document/HyojunKakaku.h"
#include "document/OptionRows.h"
#include "document/TreeQueries.h"
#include "document/TreeSums.h"
#include "platform/controls/CheckBox.h"
#include "platform/controls/ComboBox.h"
#include "platform/controls/ControlProps.h"
#include "platform/controls/ImNumber.h"
#include "platform/controls/ImText.h"
#include "platform/controls/Label.h"
#include "platform/controls/SSCommand.h"
#include "platform/dao/Database.h"
#include "records/ClsTToti.h"
#include "screens/general/KobetuCall.h"
#include "screens/land/TotiKakaku.h"
#include "screens/land/TotiFieldView.h"
#include "screens/land/TotiRec.h"

#include <QApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>
#include <QPalette>
#include <QVariant>

namespace {

// These are VB colour numbers with red in the lowest byte, so 0x0000FF is red and 0xFF0000 is
// blue; they need fromVbColor before Qt can use them.
constexpr quint32 kTotiRed = 0x0000FF;       // computed prices
constexpr quint32 kTotiBlue = 0xFF0000;      // copies
constexpr quint32 kTotiDarkBlue = 0x800000;  // the standard price
constexpr int kTotiFieldWidth = 150;

}  // namespace

TotiScreen::TotiScreen(TotiVariant variant, const QString& formName, const QString& caption, const QString& address,
                       QWidget* parent)
    : ReportScreenFrame(formName, caption, address, 5, parent), state_(variant)
{
    switches().saveNeedsNode = true;
    switches().stepPrefix = QStringLiteral("$");
    // No number field has a master: the right button shows the edit menu as on a text field.
    switches().numberMenu = Switches::NumberMenu::Refreshed;
    switches().repTextItem = false;  // no phrase fields
}

// --- declaring -------------------------------------------------------------------------

ctl::ImNumber* TotiScreen::Number(int index, const QString& comment)
{
    // Format and limits come from the state as it is while the screen is being built. BeforeClear
    // replaces that state later, and ShowState(true) passes the new ones on to the control.
    const TotiField& f = state_[index];
    ctl::ImNumber* n = AddNumber(index, QString(), comment, f.format, f.minValue, f.maxValue);
    n->setFixedWidth(kTotiFieldWidth);
    return n;
}

ctl::ImText* TotiScreen::Text(int index, const QString& master, const QString& comment)
{
    ctl::ImText* t = AddText(index, QString(), master, comment);
    t->setFixedWidth(260);
    return t;
}

ctl::Label* TotiScreen::Caption(int index, const QString& text)
{
    // Registering the label under its index lets ShowState find it and change its text; a plain
    // PageLabel stays as built.
    return Label1.add(index, PageLabel(text));
}

// Places the parts that are given in columns 0 to 3 and moves r on to the next free row. A null
// part leaves its cell empty. After the call, the row just filled is r - 1.
void TotiScreen::Row(QGridLayout* g, int& r, QWidget* label, QWidget* field, QWidget* extra, QWidget* note)
{
    if (label)
        g->addWidget(label, r, 0);
    if (field)
        g->addWidget(field, r, 1);
    if (extra)
        g->addWidget(extra, r, 2);
    if (note)
        g->addWidget(note, r, 3);
    ++r;
}

QWidget* TotiScreen::TwoLines(QWidget* top, const QString& bottom)
{
    auto* w = new QWidget(PartsParent({top}));
    auto* v = new QVBoxLayout(w);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(0);
    v->addWidget(top);
    v->addWidget(new ctl::Label(bottom));
    return w;
}

QWidget* TotiScreen::Pair(QWidget* a, const QString& between, QWidget* b)
{
    auto* w = new QWidget(PartsParent({a, b}));
    auto* h = new QHBoxLayout(w);
    h->setContentsMargins(0, 0, 0, 0);
    h->addWidget(a);
    h->addWidget(new ctl::Label(between));
    h->addWidget(b);
    h->addStretch(1);
    return w;
}

QWidget* TotiScreen::NumberPair(int a, const QString& commentA, const QString& between, int b,
                                const QString& commentB)
{
    // The two fields are created in separate statements so that left comes before right; as
    // arguments of one call their order would not be fixed.
    ctl::ImNumber* left = Number(a, commentA);
    ctl::ImNumber* right = Number(b, commentB);
    return Pair(left, between, right);
}

// Button 0 serves the ratio in number 2 and button 1 the one in number 6, as cmdDlgKobetu_Click
// maps them. The button takes no focus, so a click leaves the focus in the field being edited.
ctl::SSCommand* TotiScreen::KobetuButton(int index)
{
    auto* b = cmdDlgKobetu.add(index, new ctl::SSCommand(QStringLiteral("内訳...")));
    b->setToolTip(QStringLiteral("個性率内訳を入力します。"));
    b->setFocusPolicy(Qt::NoFocus);
    ctl::setTabStop(b, false);
    connect(b, &QPushButton::clicked, this, [this, index] { cmdDlgKobetu_Click(index); });
    return b;
}

// The area's index is a parameter because the calculation area is number 0 or number 4, depending
// on the variant.
void TotiScreen::AddCommonRows(QGridLayout* g, int& r, int areaIndex, const QString& areaComment)
{
    ctl::ComboBox* ruikei = AddCombo(0, QString(), FieldKind::ListIndex,
                                     {QStringLiteral("0-建付地"), QStringLiteral("1-更地"), QStringLiteral("2-底地等")},
                                     QStringLiteral("【類型】　リストから選択"), false);
    ruikei->setFixedWidth(kTotiFieldWidth);
    connect(ruikei, &ctl::ComboBox::click, this, [this] { Combo1_Click(0); });
    Row(g, r, PageLabel(QStringLiteral("類型：")), ruikei);

    // The code of the linked standard lot is a hidden control rather than a plain member, so
    // readControls and the save treat it like any other number.
    ctl::ImNumber* code = Number(19, QString());
    HideField(code);
    ctl::ImNumber* hyojun = Number(3, QStringLiteral("【標準画地価格】　標準画地を指定"));
    auto* pick = cmdDlgBkn.add(0, new ctl::SSCommand(QStringLiteral("標準画地...")));
    pick->setToolTip(QStringLiteral("参照する標準画地を選択します。"));
    pick->setFocusPolicy(Qt::NoFocus);
    ctl::setTabStop(pick, false);
    connect(pick, &QPushButton::clicked, this, [this] { cmdDlgBkn_Click(0); });
    lblName_ = new ctl::Label(QString());
    lblName_->setObjectName(QStringLiteral("lblName"));
    Row(g, r, PageLabel(QStringLiteral("標準画地価格（円／㎡）")), hyojun, pick, lblName_);
    // Row has already moved on, so r - 1 puts the hidden code in the same row as the standard
    // price.
    g->addWidget(code, r - 1, 4);

    ctl::ImNumber* kobetu = Number(2, QStringLiteral("【個性率】　数値入力もしくは、ボタンをクリックして詳細を入力"));
    Row(g, r, PageLabel(QStringLiteral("個別格差")), kobetu, KobetuButton(0));

    ctl::ImNumber* area = Number(areaIndex, areaComment);
    auto* checks = new QWidget(BuildParent());
    auto* h = new QHBoxLayout(checks);
    h->setContentsMargins(0, 0, 0, 0);
    h->addWidget(AddCheck(0, QString(), QStringLiteral(".00表示"), QString()));
    h->addWidget(AddCheck(2, QString(), QStringLiteral("約を印字"), QString()));
    Row(g, r, PageLabel(QStringLiteral("地積（㎡）")), area, checks, PageLabel(QStringLiteral("現況優先で代入、手入力も可")));
}

// --- loading and saving ------------------------------------------------------------------

void TotiScreen::BeforeClear()
{
    // Options and state start afresh so that nothing of the previous node remains; only the
    // variant is carried over. Without an open database the report format stays 0 and the default
    // options apply.
    option_ = clsOption();
    const TotiVariant v = state_.variant;
    state_ = TotiState(v);
    int shosiki = 0;
    if (dao::Database* db = ReportDb(); db && db->isOpen()) {
        ReadOptionList(option_, *db, Report(), Node());
        shosiki = GetShosikiType(*db, GetGroupNo(*db, Report(), Node()));
        state_.valueStep = SplitValueStepPrices(*db, Report(), Node());
    }
    // This has to run before LoadRecords: the enabled flags set here decide which field receives
    // F_SENYU_RITU.
    SetTotiFieldStates(state_, option_, shosiki);
    AfterStates();
}

void TotiScreen::LoadRecords(dao::Database& db)
{
    UpdateProgressBar();
    LimitTexts(ClsTToti(), TotiTextColumns(state_.variant));
    LoadTotiRec(db, Report(), Node(), state_);
    ShowState(true);
}

void TotiScreen::AfterLoad()
{
    // With chosen false, the ratios just loaded are kept; a user's choice of the same type in
    // Combo1_Click may zero them.
    ApplyTotiRuikei(state_, false);
    RuikeiLayout(false);
    ShowState(false);
}

void TotiScreen::SaveRecords(dao::Database& db)
{
    UpdateProgressBar();
    // Edits live in the controls until they are read, so this must come before the row is written.
    readControls();
    // The split comparison format's value step stores this land's prices
    // (and gives them to the site rows itself).
    SaveTotiRec(db, Report(), Node(), state_, state_.valueStep);
    // Number 10 is the site-right price that was just saved; outside the value step it is this
    // screen that passes it on to the site rows.
    if (!state_.valueStep)
        SetSikitiKakaku(db, Report(), Node(), state_[10].number());
}

// --- recomputing ---------------------------------------------------------------------------

void TotiScreen::Compute(QWidget* changed)
{
    // Values set by ShowState come back here as changes and are dropped. A tick box alters how
    // things are shown or printed, so it recomputes just where CheckRecomputes says so.
    if (showing_ || (changed && qobject_cast<ctl::CheckBox*>(changed) && !CheckRecomputes()))
        return;
    // Reading overwrites the state's numbers from the controls, so it must precede the area step,
    // whose result would otherwise be lost.
    readControls();
    // The description page's areas feed the calculation area.
    if (state_.variant != TotiVariant::Kengai && changed &&
        (changed == ImNumber1.value(0) || changed == ImNumber1.value(1)))
        TotiAreaStep(state_);
    // The area step ran only for an edit of number 0 or 1, so a calculation area typed by hand
    // survives edits elsewhere. With a registered area of 118 and a current one of 120.5 it
    // becomes 120.5; with a current one of 0 it becomes 118. On the Kengai variant number 0 is
    // itself the calculation area.
    CalcTotiKakaku(state_, option_);
    ShowState(false);
}

void TotiScreen::readControls()
{
    // An index without a control on this variant keeps its value in the state.
    for (int i = 0; i < TotiState::kCount; ++i) {
        if (ctl::ImNumber* n = ImNumber1.value(i)) {
            state_[i].empty = n->isEmpty();
            state_[i].value = n->value();
        }
    }
    // These are the text indexes of the three column tables taken together. One missing here would
    // be saved with its loaded text, whatever the user typed.
    for (int i : {0, 1, 2, 3, 4, 18, 19, 24})
        if (ctl::ImText* t = ImText1.value(i))
            state_.text[i] = t->text();
    for (int i = 0; i < 3; ++i)
        if (ctl::CheckBox* c = Check1.value(i))
            state_.check[static_cast<std::size_t>(i)] = c->value() != 0 ? 1 : 0;
    if (ctl::ComboBox* c = Combo1.value(0))
        state_.ruikei = c->listIndex();
    // The lot's number text is read back from the label because cmdDlgBkn_Click changes the label
    // and not the state.
    if (lblName_)
        state_.bukkenNo = lblName_->text();
}

// Hides a field that still has to hold its value, and remembers its index so that showField does
// not make it a tab stop again.
void TotiScreen::Carry(QWidget* control)
{
    HideField(control);
    if (auto* n = qobject_cast<ctl::ImNumber*>(control))
        carried_.insert(ImNumber1.indexOf(n));
}

void TotiScreen::showField(int index, bool formats)
{
    ctl::ImNumber* n = ImNumber1.value(index);
    if (!n)
        return;
    ShowTotiValue(*this, *n, state_[index], formats);
    const TotiField& f = state_[index];
    using Look = TotiField::Look;
    const bool typed = f.look == Look::Typed || f.look == Look::TypedButton;
    // The 建付減価 factor of a 更地 is drawn without its border.
    const bool border = typed && (f.enabled || index != 5);
    n->setFrameShape(border ? QFrame::StyledPanel : QFrame::NoFrame);
    // Computed, copied and standard values are read-only; the two typed looks accept input,
    // whether or not they have a border.
    ctl::setReadOnly(n, !typed);
    if (!carried_.contains(index))
        ctl::setTabStop(n, typed);
    switch (f.look) {
    case Look::Typed:
        n->setForeColor(QColor(0, 0, 0));
        break;
    case Look::TypedButton:
        n->setForeColor(QApplication::palette().color(QPalette::ButtonText));
        break;
    case Look::Computed:
        n->setForeColor(ctl::fromVbColor(kTotiRed));
        break;
    case Look::Copy:
        n->setForeColor(ctl::fromVbColor(kTotiBlue));
        break;
    case Look::Standard:
        n->setForeColor(ctl::fromVbColor(kTotiDarkBlue));
        break;
    }
}

// With formats false, just numbers, captions and enabled states are refreshed. Texts, ticks, the
// list and the lot's name are written with formats true, after a load; in a recomputation the
// state has just been read from them.
void TotiScreen::ShowState(bool formats)
{
    // What is shown here starts no recomputation.
    ScopedFlag showing(showing_);
    for (int i = 0; i < TotiState::kCount; ++i)
        showField(i, formats);
    if (formats) {
        for (const auto& [i, text] : state_.text)
            if (ctl::ImText* t = ImText1.value(i))
                t->setText(text);
        for (int i = 0; i < 3; ++i)
            if (ctl::CheckBox* c = Check1.value(i))
                c->setValue(state_.check[static_cast<std::size_t>(i)]);
        if (ctl::ComboBox* c = Combo1.value(0))
            c->setListIndex(state_.ruikei);
        if (lblName_)
            lblName_->setText(state_.bukkenNo);
    }
    // These captions are set on both kinds of call, since they can change with the land type. An
    // index without a label on this variant is passed over.
    const std::pair<int, const QString*> captions[] = {
        {21, &state_.label21}, {53, &state_.label53}, {56, &state_.label56}, {13, &state_.label13}};
    for (const auto& [i, text] : captions)
        if (ctl::Label* l = Label1.value(i))
            l->setText(*text);
    if (ctl::SSCommand* b = cmdDlgKobetu.value(1))
        b->setEnabled(state_.kobetu1Enabled);
    // Where the value step prices the range, a price typed here would be
    // neither kept nor printed.
    if (ctl::CheckBox* c = Check1.value(1))
        c->setEnabled(!state_.valueStep);
}

// --- buttons and lists -----------------------------------------------------------------------

void TotiScreen::Combo1_Click(int /*index*/)
{
    // The loader's setting of the list is laid out after loading.
    if (!Loaded() || showing_)
        return;
    // The order matters: the new type is read from the list first, then applied, and the prices
    // are computed last so that ratios zeroed by the choice count in them.
    readControls();
    ApplyTotiRuikei(state_, true);
    RuikeiLayout(true);
    CalcTotiKakaku(state_, option_);
    ShowState(false);
}

void TotiScreen::cmdDlgBkn_Click(int /*index*/)
{
    dao::Database* db = ReportDb();
    if (!db || !db->isOpen())
        return;
    const QString name = QStringLiteral("frmDlgListBkn");
    if (!IsFormClassRegistered(name)) {
        PutStatusBar(QStringLiteral("物件の選択画面は使用できません。"));
        return;
    }
    QWidget* dialog = NewFormByName(name);
    QVariant result;
    CallFormMethod(dialog, "ShowForm",
                   {Folder(), int(Report()), 9, int(GetGroupNo(*db, Report(), Node())), false, QString()}, &result);
    ReleaseForm(dialog);
    // The result is held in its own variant, so it can be read after the form is released. Code 0
    // means that nothing was picked, and the screen stays as it was.
    const std::int32_t code = CnvLngVal(vb::Variant(result.toString()));
    if (code == 0)
        return;
    // Name, code and price belong together and are set in the controls alone; the state gets them
    // at the next readControls, in a recomputation or a save.
    lblName_->setText(GetBukkenNo(*db, code));
    ImNumber1[19]->setValue(code);
    ImNumber1[3]->setValue(GetHyojunKakaku(*db, Report(), code));
}

void TotiScreen::cmdDlgKobetu_Click(int index)
{
    // Button 1 edits number 6 with breakdown type 3, any other index number 2 with type 0.
    const bool market = index == 1;
    ctl::ImNumber* field = ImNumber1[market ? 6 : 2];
    const KobetuResult r =
        CallKobetu(Folder(), std::int16_t(market ? 3 : 0), Report(), Node(), field->value(), option_);
    // The focus is handled before the empty result is tested, so it also returns to the field when
    // no ratio came back.
    if (KobetuRefocus())
        field->setFocus();
    if (r.IsEmpty())
        return;
    field->setValue(r.Ritu(1));
    // The recomputation is run directly, with the new ratio read back from its control. During
    // loading or showing it is skipped, as the state is then still being filled or displayed.
    if (Loaded() && !showing_) {
        readControls();
        CalcTotiKakaku(state_, option_);
        ShowState(false);
    }
}
