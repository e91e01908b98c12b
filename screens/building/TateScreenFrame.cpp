/*
 * Moves values between the controls of a building window, its TateScreenModel and the construction
 * grid. An event handler reads all controls into the model, lets the model or engine recalculate,
 * and calls showModel to write the result back; the reading comes first because the redraw would
 * otherwise overwrite fresh input. The flag showing_ is up during a redraw, so that the changes it
 * causes do not start another calculation. SetTate must run before any of this, since the model
 * and grid binder are used without a test.
 */
#include "screens/building/TateScreenFrame.h"

#include "common/ErrorBoxes.h"
#include "common/ScopedFlag.h"
#include "common/widgets/MainWindowCalls.h"
#include "platform/controls/CheckBox.h"
#include "platform/controls/ImNumber.h"
#include "platform/controls/ImText.h"
#include "platform/controls/Label.h"
#include "platform/controls/OptionButton.h"
#include "platform/controls/SSScroll.h"
#include "platform/controls/SSCommand.h"
#include "platform/dao/Database.h"
#include "platform/vb/VbError.h"
#include "screens/building/BuildingFieldBinder.h"
#include "screens/building/CanvasButton.h"
#include "screens/building/KentikuGridBinder.h"
#include "screens/building/TateScreenModel.h"
#include "screens/general/KobetuCall.h"
#include "screens/general/PageLine.h"
#include "screens/general/QuickInputCall.h"

#include <QVariant>

#include <QApplication>
#include <QHBoxLayout>

TateScreenFrame::TateScreenFrame(const QString& formName, const QString& menuCaption, const QString& address, int step,
                                 QWidget* parent)
    : ReportScreenFrame(formName, menuCaption, address, step, parent)
{
    // The right button on a text or number field shows the menu with its
    // states set for the field, master or not.
    switches().numberMenu = Switches::NumberMenu::Refreshed;
    // The method's option buttons are no fields: the report frame does not
    // scroll them into view.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) {
        for (int i = 0; i < 3; ++i)
            if (now && now == Option1.value(i))
                ScrollToControl(now);
    });
}

TateScreenFrame::~TateScreenFrame()
{
    // Focus moves while the bases tear the window down; by then this part is gone.
    disconnect(qApp, &QApplication::focusChanged, this, nullptr);
}

void TateScreenFrame::SetTate(TateScreenModel& model, KentikuGridBinder& kentiku)
{
    // Only the addresses are kept, so both objects have to outlive the window's use of them.
    tate_ = &model;
    kentiku_ = &kentiku;
}

ctl::SSCommand* TateScreenFrame::button(ctl::ControlArray<ctl::SSCommand>& array, int index, const QString& caption,
                                        const QString& tip)
{
    return CanvasButton(BuildParent(), array, index, caption, tip);
}

ctl::OptionButton* TateScreenFrame::methodButton(int index, QWidget* parent)
{
    // The position is the method number: a click stores it in engine.method and showModel checks
    // the button with that number, so method 1 is 定率法.
    static const char16_t* const captions[] = {u"定額法", u"定率法", u"その他"};
    auto* o = Option1.add(index, new ctl::OptionButton(QString::fromUtf16(captions[index]), parent));
    connect(o, &QAbstractButton::clicked, this, [this, index] { Option1_Click(index); });
    JoinEnterOrder(o);
    return o;
}

QWidget* TateScreenFrame::methodRow()
{
    auto* methods = new QWidget(BuildParent());
    auto* mh = new QHBoxLayout(methods);
    mh->setContentsMargins(0, 0, 0, 0);
    for (int i = 0; i < 3; ++i)
        mh->addWidget(methodButton(i, methods));
    mh->addStretch(1);
    return methods;
}

QWidget* TateScreenFrame::lessPercentRow(ctl::ImNumber* box)
{
    return PackedRow({PageLabel(QStringLiteral("×(1－")), box, PageLabel(QStringLiteral("％)"))});
}

// Opens the dialog of the first entry whose button matches and returns true; false tells the
// caller that the click is still unhandled. A negative kind means the dialog gets no extra
// argument.
bool TateScreenFrame::openQuickInput(int index, std::initializer_list<QuickInputButton> buttons)
{
    for (const QuickInputButton& b : buttons) {
        if (b.button != index)
            continue;
        const QVariantList extra = b.kind >= 0 ? QVariantList{b.kind} : QVariantList{};
        CallQuickInput(ImText1[b.field], QString::fromLatin1(b.dialog), Folder(), Report(), Node(),
                       QuickInputMode::Replace, extra);
        return true;
    }
    return false;
}

void TateScreenFrame::openKobetu(int field, std::int16_t kind, bool focus)
{
    ctl::ImNumber* box = ImNumber1[field];
    const KobetuResult r = CallKobetu(Folder(), kind, Report(), Node(), box->value(), tate_->option);
    // The focus returns to the box even when the dialog gave no result.
    if (focus)
        box->setFocus();
    if (r.IsEmpty())
        return;
    // The rate goes into the box first, and readControls then carries it into the model with
    // everything else on the page.
    box->setValue(r.Ritu(1));
    readControls();
    tate_->CalcTateKakaku();
    showModel(false);
}

void TateScreenFrame::LoadRecords(dao::Database& db)
{
    UpdateProgressBar();
    // The records are loaded before the grid is set up, because Setup takes its lists from the
    // engine's grid. The formats are shown here once; later redraws pass false.
    tate_->Load(db, MasterDb(), Report(), Node());
    kentiku_->Setup(tate_->engine.grid());
    showModel(true);
}

void TateScreenFrame::SaveRecords(dao::Database& db)
{
    UpdateProgressBar();
    // Brings in what was typed last, even if no event has recalculated it yet.
    readControls();
    tate_->Save(db);
}

// Copies the controls into the model. Windows need not have every text box or check box: a missing
// one leaves its model value as loaded. The era box 5 is read without a test, so each window must
// have it.
void TateScreenFrame::readControls()
{
    BuildingFields& F = tate_->engine.fields();
    for (int i = 0; i < BuildingFields::kCount; ++i)
        BuildingFieldBinder::Read(F[i], ImNumber1.value(i));
    for (auto& [i, value] : tate_->text)
        if (ctl::ImText* t = ImText1.value(i))
            value = t->text();
    for (int i = 0; i < 3; ++i)
        if (ctl::CheckBox* c = Check1.value(i))
            tate_->check[static_cast<std::size_t>(i)] = c->value() != 0 ? 1 : 0;
    tate_->engine.valuationEra = ImText1[5]->text();
}

// Writes the model to the controls. With `formats`, as after loading, the field formats, the price
// date and the checks are written too; a plain redraw leaves the checks alone, since readControls
// has already taken them from the window.
void TateScreenFrame::showModel(bool formats)
{
    ScopedFlag showing(showing_);
    BuildingEngine& e = tate_->engine;
    for (int i = 0; i < BuildingFields::kCount; ++i)
        BuildingFieldBinder::Show(*this, e.fields()[i], ImNumber1.value(i), formats);
    for (const auto& [i, value] : tate_->text)
        if (ctl::ImText* t = ImText1.value(i); t && t->text() != value)
            t->setText(value);
    if (formats) {
        ImText1[5]->setText(tate_->date.era);
        lblKakakuKbn_->setText(tate_->date.label);
        for (int i = 0; i < 3; ++i)
            if (ctl::CheckBox* c = Check1.value(i))
                c->setValue(tate_->check[static_cast<std::size_t>(i)]);
    }
    for (int i = 0; i < 3; ++i)
        Option1[i]->setValue(e.method == i);
    Option1[0]->setEnabled(tate_->layout.teigakuAllowed);
    Option1[1]->setEnabled(tate_->layout.teirituAllowed);
    cmdBun_->setEnabled(e.bunButtonEnabled);
    ImText1[6]->setEnabled(e.hoseiNaiyoEnabled);
    cmdDlgKobetu[1]->setEnabled(e.kobetuButtonEnabled);
    kentiku_->Show(e.grid(), tate_->layout, e.SetKentikuRowTitles());
    // Comes last, so a derived window adds its own grids and labels after the shared part.
    ShowExtras();
}

void TateScreenFrame::Compute(QWidget* changed)
{
    if (showing_)
        return;
    // No changed control means a redraw only: nothing is read from the window or recalculated.
    if (!changed) {
        showModel(false);
        return;
    }
    readControls();
    // A derived window gets the first chance; when it returns true it has done its own
    // calculation, so the branch is empty and only the redraw follows.
    if (ComputeOwn(changed)) {
    } else if (changed == ImNumber1.value(20)) {
        // Field 20 needs this engine step before the page is computed; the other fields go
        // straight to the page.
        tate_->engine.onZankaRituChanged();
        tate_->CalcTateKakaku();
    } else if (qobject_cast<ctl::CheckBox*>(changed)) {
        // The check is already in the model through readControls, and no amount on the page is
        // recalculated for it.
        return;
    } else {
        tate_->CalcTateKakaku();
    }
    showModel(false);
}

void TateScreenFrame::KentikuCellChanged(int col, int row)
{
    if (busy())
        return;
    readControls();
    kentiku_->Read(tate_->engine.grid(), col, row);
    {
        // With the flag up, Compute and a combo pick return at once while the model works. The
        // block closes before showModel, which raises the flag itself.
        ScopedFlag showing(showing_);
        tate_->KentikuCellChanged(col, row);
    }
    showModel(false);
}

void TateScreenFrame::KentikuComboPicked(int col, int row)
{
    if (showing_)
        return;
    // The layout step shows the model again: what was typed into the boxes
    // goes into it first, or the boxes would go back to the saved text.
    readControls();
    kentiku_->Read(tate_->engine.grid(), col, row);
    // A pick only changes which cells are shown or open, so the layout is renewed without
    // recalculating the row or the page.
    tate_->layout = tate_->engine.SetKentikuSpreadLayout();
    showModel(false);
}

void TateScreenFrame::Option1_Click(int index)
{
    if (busy())
        return;
    readControls();
    // Set after readControls, so the clicked method is the one the calculation uses.
    tate_->engine.method = index;
    tate_->CalcTateKakaku();
    showModel(false);
}

// Button 0 composes the text from the construction rows, while 3 and 9 share one other step. Any
// other index does nothing, and the window is redrawn only when a text was made.
void TateScreenFrame::cmdBun1_Click(int index)
{
    try {
        if (index == 0) {
            // The text is composed from the stored rows: the grid as shown first.
            dao::Database* db = SavedReportDb();
            if (!db)
                return;
            readControls();
            if (tate_->MakeKentikuBun(*db))
                showModel(false);
        } else if (index == 3 || index == 9) {
            dao::Database* db = ReportDb();
            if (!db || !db->isOpen())
                return;
            readControls();
            if (tate_->MakeYukaMenBun(*db))
                showModel(false);
        }
    } catch (const vb::VbError& e) {
        ShowErrMsg(e);
    }
}

void TateScreenFrame::cmdBun_Click()
{
    readControls();
    try {
        if (tate_->MakeGenkaBun())
            showModel(false);
    } catch (const vb::VbError& e) {
        ShowErrMsg(e);
    }
}

// Composes the texts as if their buttons were clicked, and only when the option asks for it. The
// last text is decided after the first two, from the model as they left it.
void TateScreenFrame::CreateBun()
{
    if (!tate_->AutoBun())
        return;
    cmdBun1_Click(0);
    cmdBun1_Click(3);
    if (tate_->GenkaBunApplies())
        cmdBun_Click();
}
