/*
 * Gives the quick-input dialogs their common body: field area, generated sentence, edit menu,
 * master list and Enter order. A dialog built on it adds its fields with AddText and AddNumber,
 * and their column names decide what LoadAnswers and SaveAnswers move between record and controls.
 * Open loads the answers and shows the caller's sentence or composes one; a later field change
 * composes it anew. Closing runs through done, which saves, takes the sentence when accepted and
 * then releases the databases. ShowForm hands that sentence back, or an empty one when the dialog
 * was not accepted.
 */
#include "screens/general/QuickInputDialog.h"

#include "common/ErrorBoxes.h"
#include "common/widgets/StoreOverAsk.h"
#include "common/Folders.h"
#include "common/Rounding.h"
#include "common/TextHelpers.h"
#include "common/widgets/CancelButton.h"
#include "common/widgets/EditCommands.h"
#include "common/widgets/FormCalls.h"
#include "common/widgets/FormInit.h"
#include "common/widgets/FormLifetime.h"
#include "common/widgets/FormRegistry.h"
#include "common/widgets/KeyboardForm.h"
#include "common/widgets/MainWindowCalls.h"
#include "db/MduDBCom.h"
#include "document/MstLookup.h"
#include "document/ProjectDB.h"
#include "masters/PickListOwner.h"
#include "platform/controls/ControlProps.h"
#include "platform/controls/ImNumber.h"
#include "platform/controls/ImText.h"
#include "platform/controls/KeyPreview.h"
#include "platform/dao/Database.h"
#include "platform/vb/VbError.h"
#include "screens/general/DialogBand.h"
#include "screens/general/DialogRelease.h"
#include "records/ClsTKani.h"
#include "screens/general/MasterPick.h"

#include <QAbstractButton>
#include <QAction>
#include <QAbstractItemView>
#include <QApplication>
#include <QClipboard>
#include <QCursor>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QVBoxLayout>

#include <cmath>
#include <exception>

namespace {

// The run time's right mouse button.
constexpr int kRightButton = 2;
// The sentence box comes after every field in the Enter order.
constexpr int kSentenceTab = 900;

// The hourglass for the length of a load or save.
struct QuickWaitCursor {
    // Override cursors stack, so the reload inside a save can set its own hourglass and take it
    // off without ending the outer one. The destructor restores it when an exception leaves the
    // scope too.
    QuickWaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~QuickWaitCursor() { QApplication::restoreOverrideCursor(); }
};

}  // namespace

QuickInputDialog::QuickInputDialog(const QString& formName, const QString& title, QWidget* parent)
    : QDialog(parent), formName_(formName), kani_(QStringList())
{
    setObjectName(formName);
    SetFormClassName(this, formName);
    setWindowTitle(QStringLiteral("簡易入力"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);

    const DialogBand head = NewDialogBand(this, title, QStringLiteral("各項目を入力して下さい。"));
    QFrame* band = head.band;
    heading_ = head.title;
    heading_->setObjectName(QStringLiteral("Label1_263"));
    head.prompt->setObjectName(QStringLiteral("Label2_1"));

    area_ = new QWidget(this);
    area_->setObjectName(QStringLiteral("picFields"));

    auto* bunLabel = new QLabel(QStringLiteral("文章："), this);
    bunLabel->setObjectName(QStringLiteral("Label2_2"));
    auto* note = new QLabel(QStringLiteral("※上記項目を入力すると自動生成されます"), this);
    note->setObjectName(QStringLiteral("Label2_0"));
    bun_ = new ctl::ImText(this);
    bun_->setObjectName(QStringLiteral("ImTBun_1"));
    bun_->setMultiLine(true);
    bun_->setMinimumHeight(96);
    ctl::setTabIndex(bun_, kSentenceTab);
    connect(bun_, &ctl::ImEdit::mouseDown, this, [this](int button, int, int, int) {
        if (button == kRightButton)
            ShowEditMenu(QCursor::pos());
    });

    ok_ = new QPushButton(QStringLiteral("評価書へ代入"), this);
    ok_->setObjectName(QStringLiteral("cmdOK"));
    cancel_ = new QPushButton(QStringLiteral("ｷｬﾝｾﾙ"), this);
    cancel_->setObjectName(QStringLiteral("cmdCancel"));
    for (QPushButton* b : {ok_, cancel_}) {
        // Push buttons in a QDialog are auto-default, and Enter in a field would press one of
        // them; here Enter has to move to the next field.
        b->setAutoDefault(false);
        b->setMinimumWidth(96);
    }
    connect(ok_, &QPushButton::clicked, this, &QuickInputDialog::pressOk);
    connect(cancel_, &QPushButton::clicked, this, &QuickInputDialog::pressCancel);
    SetCancelButton(this, cancel_);

    auto* bunHead = new QHBoxLayout;
    bunHead->addWidget(bunLabel);
    bunHead->addStretch(1);
    bunHead->addWidget(note);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(ok_);
    buttons->addWidget(cancel_);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(8, 8, 8, 8);
    layout->addWidget(band);
    layout->addWidget(area_);
    layout->addLayout(bunHead);
    layout->addWidget(bun_, 1);
    layout->addLayout(buttons);

    menu_ = new QMenu(QStringLiteral("編集(&E)"), this);
    menu_->setObjectName(QStringLiteral("mnuEdit"));
    AddEditCommandItems(menu_, this);
    menu_->addSeparator();
    menu_->addAction(QStringLiteral("マスタ表示(&M)"), this, &QuickInputDialog::ShowMasterPick);
    menu_->addAction(QStringLiteral("マスタへ逆登録"), this, &QuickInputDialog::AddToMaster);

    // The field is looked up each time the list asks, because fields, tables and list columns are
    // still being added after this constructor has run. A control without a master table gets an
    // empty PickField.
    pick_ = new PickListOwner(
        this,
        [this](QWidget* field) -> PickField {
            const Field* f = fieldOf(field);
            if (!lists_ || !f || f->table.isEmpty())
                return PickField{};
            PickField pick{f->table, 0, true};
            pick.column = f->listColumn;
            return pick;
        },
        &focus_);
    // The list is this dialog's master panel, not one kind's window.
    pick_->SetListCaption(QStringLiteral("マスタ"));
    // A code taken from the list: its name now; the list itself follows the
    // focus, which the owner moves on afterwards.
    connect(pick_, &PickListOwner::ChoiceWritten, this, [this](QWidget* field) {
        if (const Field* f = fieldOf(field))
            lookUpName(*f);
    });

    // Enter moves along the Enter order; in a number field it hides the list
    // first, in a code field it also looks the name up. A grid keeps Enter:
    // it ends the cell's edit and moves to the next cell, and from its last
    // to the next field.
    auto* preview = new ctl::KeyPreview(this);
    connect(preview, &ctl::KeyPreview::keyPress, this, [this](QWidget* control, int& ascii) {
        // Buttons come first because they hold no place in the Enter order. A control that is a
        // button by class but counts as a field falls through to the field branch below. Setting
        // ascii to 0 uses the key up.
        if (ascii == 13 && qobject_cast<QAbstractButton*>(control) && !ctl::isFieldKind(control)) {
            ascii = 0;
            if (!enterOrder_) {
                // Without an Enter order a button with the focus is pressed, as the system's are.
                if (control->isEnabled())
                    static_cast<QAbstractButton*>(control)->click();
                return;
            }
            moveOnFromButton(control);
            return;
        }
        if (ascii == 13 && enterOrder_ && GridPassesEnter(control, focus_)) {
            ascii = 0;
            return;
        }
        if (ascii != 13 || !enterOrder_ || !ctl::isFieldKind(control) || qobject_cast<QAbstractItemView*>(control))
            return;
        ascii = 0;
        // A code field fills in its name before the focus leaves it; a plain number field only
        // hides the list.
        if (const Field* f = fieldOf(control); f && f->number) {
            if (f->nameIndex >= 0)
                codeEntered(*f);
            else
                pick_->Close();
        }
        focus_.NextControls(control, false);
    });
    resize(480, 400);
}

void QuickInputDialog::moveOnFromButton(QWidget* button)
{
    // A button holds no place in the Enter order: the field after it in the
    // dialog's tab order takes the focus (from the last button, the first field).
    for (QWidget* w = button->nextInFocusChain(); w && w != button; w = w->nextInFocusChain()) {
        // The focus chain is a ring, so the search ends back at the button if nothing qualifies,
        // and the focus then stays where it is.
        if (w->window() != this || !w->isVisibleTo(this) || !w->isEnabled() || !ctl::tabStop(w))
            continue;
        for (int i = 0; i <= focus_.UpperBound(); ++i) {
            if (focus_.ControlAt(i) == w) {
                w->setFocus(Qt::TabFocusReason);
                // Tells the Enter order where the focus went, so that the next Enter goes on from
                // this field.
                focus_.SetCurrentControl(w);
                return;
            }
        }
    }
}

QuickInputDialog::~QuickInputDialog()
{
    // Covers an opening that failed half way, where done never ran to release the databases.
    closeDatabases();
}

ctl::ImText* QuickInputDialog::AddText(int index, const QString& column, const QString& table, int maxBytes)
{
    auto* t = new ctl::ImText(area_);
    t->setObjectName(QStringLiteral("ImText1_%1").arg(index));
    ctl::setArrayIndex(t, index);
    // A negative maxBytes asks for the record's own length of the column. Without a column, or
    // with one the record does not know, the limit becomes 0. The record is static, so it is built
    // once and shared by all dialogs.
    if (maxBytes < 0) {
        static const ClsTKani rec;
        maxBytes = column.isEmpty() || !rec.CheckIndex(column) ? 0 : rec.FieldLength(column);
    }
    t->setMaxLength(maxBytes);
    t->setLengthAsByte(true);
    t->setShowContextMenu(false);
    // The order of the AddText and AddNumber calls is the Enter order. It must stay below
    // kSentenceTab for the sentence box to come last.
    ctl::setTabIndex(t, nextTab_++);
    connect(t, &ctl::ImEdit::changed, this, &QuickInputDialog::fieldChanged);
    connect(t, &ctl::ImEdit::mouseDown, this, [this](int button, int, int, int) {
        if (button == kRightButton)
            ShowEditMenu(QCursor::pos());
    });
    fields_.push_back(Field{index, t, column, table, false, -1});
    // The column list is fixed when a QuickInputKani is made, so a new column means a new object
    // over the longer list. Two fields on the same column enter it once.
    if (!column.isEmpty() && !kani_.Columns().contains(column))
        kani_ = QuickInputKani(kani_.Columns() + QStringList{column});
    return t;
}

ctl::ImNumber* QuickInputDialog::AddNumber(int index, const QString& column, const QString& format, double min,
                                           double max)
{
    auto* n = new ctl::ImNumber(area_);
    n->setObjectName(QStringLiteral("ImNumber1_%1").arg(index));
    ctl::setArrayIndex(n, index);
    n->setFormat(format);
    n->setMinMax(min, max);
    n->setShowContextMenu(false);
    // A figure takes one line: the row it stands in does not make it taller.
    n->setSizePolicy(n->sizePolicy().horizontalPolicy(), QSizePolicy::Fixed);
    ctl::setTabIndex(n, nextTab_++);
    connect(n, &ctl::ImEdit::changed, this, &QuickInputDialog::fieldChanged);
    // Texts and numbers share fields_ but are told apart by the flag, so index 3 may exist as both
    // ImText1_3 and ImNumber1_3. The -1 means that no name field follows the code.
    fields_.push_back(Field{index, n, column, QString(), true, -1});
    if (!column.isEmpty() && !kani_.Columns().contains(column))
        kani_ = QuickInputKani(kani_.Columns() + QStringList{column});
    return n;
}

QuickInputDialog::RowTools QuickInputDialog::AddRowTools(const QString& totalCaption)
{
    RowTools t;
    t.insert = new QPushButton(QStringLiteral("行挿入"), area_);
    t.insert->setObjectName(QStringLiteral("cmdRow_0"));
    t.remove = new QPushButton(QStringLiteral("行削除"), area_);
    t.remove->setObjectName(QStringLiteral("cmdRow_1"));
    for (QPushButton* b : {t.insert, t.remove}) {
        b->setAutoDefault(false);
        b->setMinimumWidth(88);
    }
    // Not entered in fields_, so loading and saving pass it by and Number does not find it; the
    // dialog reaches it through the returned RowTools.
    t.total = new ctl::ImNumber(area_);
    t.total->setObjectName(QStringLiteral("ImNumber1_0"));
    t.total->setFormat(QStringLiteral("###,###,##0.00"));
    t.total->setMinMax(0, 999999999.99);
    t.total->setFixedWidth(150);
    // The table's total: typed over, it would be saved or handed back while the rows say otherwise.
    ctl::setReadOnly(t.total, true);
    // Made without a parent: the caller must add the line to a layout of its own, which then takes
    // it over.
    t.line = new QHBoxLayout;
    t.line->addWidget(t.insert);
    t.line->addWidget(t.remove);
    t.line->addStretch(1);
    t.line->addWidget(new QLabel(totalCaption, area_));
    t.line->addWidget(t.total);
    t.line->addWidget(new QLabel(QStringLiteral("㎡"), area_));
    return t;
}

void QuickInputDialog::SetCodeField(int index, const QString& table, int nameIndex)
{
    // Works only on number fields already added; an unknown index changes nothing. With index 3
    // and nameIndex 4, a code entered in number 3 writes its name into text 4.
    for (Field& f : fields_) {
        if (f.number && f.index == index) {
            f.table = table;
            f.nameIndex = nameIndex;
        }
    }
}

void QuickInputDialog::SetListColumn(int index, int column)
{
    for (Field& f : fields_)
        if (!f.number && f.index == index)
            f.listColumn = column;
}

ctl::ImText* QuickInputDialog::Text(int index) const
{
    for (const Field& f : fields_)
        if (!f.number && f.index == index)
            return static_cast<ctl::ImText*>(f.control.data());
    return nullptr;
}

ctl::ImNumber* QuickInputDialog::Number(int index) const
{
    for (const Field& f : fields_)
        if (f.number && f.index == index)
            return static_cast<ctl::ImNumber*>(f.control.data());
    return nullptr;
}

const QuickInputDialog::Field* QuickInputDialog::fieldOf(const QWidget* control) const
{
    if (!control)
        return nullptr;
    for (const Field& f : fields_)
        if (f.control == control)
            return &f;
    return nullptr;
}

std::int32_t QuickInputDialog::ListKind() const
{
    const Field* f = fieldOf(pick_->CurrentField());
    // The callers take only a value above 0 as a master; a control that is not one of the fields
    // gives 0.
    return f ? FindMstIndex(catalogue_, count_, f->table) : 0;
}

QAction* QuickInputDialog::MenuAction(const QString& text) const
{
    // The caption is the key, mnemonic included, and ShowEditMenu relies on finding its three
    // entries. A changed caption has to change there as well.
    for (QAction* a : menu_->actions())
        if (a->text() == text)
            return a;
    return nullptr;
}

QString QuickInputDialog::ShowForm(const QString& folder, int report, int node, const QString& bun)
{
    try {
        Open(folder, report, node, bun);
        exec();
    } catch (const std::exception& e) {
        ShowErrMsg(e);
        // An opening that throws is reported here, and the caller gets the same empty sentence as
        // after ｷｬﾝｾﾙ.
        result_.clear();
    }
    return result_;
}

void QuickInputDialog::Open(const QString& folder, std::int32_t report, std::int32_t node, const QString& bun)
{
    // The list must be closed before the databases it reads from are opened anew.
    pick_->Close();
    result_.clear();
    folder_ = folder;
    report_ = report;
    node_ = node;
    // Cleared for a dialog opened a second time: with saved_ still set, done would neither save
    // nor release anything.
    cancelled_ = false;
    saved_ = false;
    ime_.SetContext(this);
    focus_.SetControls(this);
    ReopenReportDatabases(pick_, hdb_, mdb_, folder, QStringLiteral("H"));
    pick_->SetDatabase(mdb_->isOpen() ? mdb_.get() : nullptr);
    count_ = GetMstCatalogue(catalogue_);
    BeforeLoad();
    Load_Data(report);
    // The sentence is kept as it came, because Save_Data may have to show it again after reading
    // the answers anew. It is put in after Load_Data, since a field that changes while loading
    // composes a sentence and would overwrite it.
    bunGiven_ = !bun.isEmpty();
    givenBun_ = bun;
    if (bunGiven_)
        bun_->setText(ShownBun(bun));
    else
        MakeBun();
    // Taken once fields and sentence are in place, so that only what the user does afterwards
    // counts as a change.
    shownAtRead_.Take();
    // The window opens on its first input, not on the sentence box below.
    focus_.FirstControls();
}

void QuickInputDialog::Load_Data(std::int32_t report)
{
    QuickWaitCursor wait;
    PutStatusBar(QStringLiteral("読み込んでいます..."));
    readFailed_ = false;
    try {
        InitFormControls(this, 1);
        AfterReset();
        // Without a report the controls stay as the reset left them, and Save_Data stores nothing
        // either.
        if (report != 0 && hdb_) {
            InitializeProgressBar(0, 3, 0);
            // Taken before the answers are read: a save by another machine between the two steps
            // is then noticed when storing. In the other order it would pass as already read.
            mark_.take(*hdb_);
            LoadAnswers(*hdb_, report, node_);
        }
    } catch (const std::exception& e) {
        // Save_Data looks at this flag, so half-read answers are not written over the stored ones.
        readFailed_ = true;
        ShowErrMsg(e);
    }
    PutStatusBar(QString());
    InitializeProgressBar(0, 3, 0);
}

bool QuickInputDialog::Save_Data()
{
    // Nothing to store counts as done: true lets the window close. That holds without a report or
    // node, without a database, and after a failed read.
    if (report_ == 0 || node_ == 0 || !hdb_ || readFailed_)
        return true;
    auto outcome = dao::ReadMark::Outcome::Stored;
    {
        QuickWaitCursor wait;
        PutStatusBar(QStringLiteral("保存しています..."));
        InitializeProgressBar(0, 3, 0);
        try {
            // Answers read before another machine saved the report are not
            // stored over that save without the user's word.
            outcome = mark_.store(
                *hdb_, [this] { SaveAnswers(*hdb_, report_, node_); }, AskStoreOver,
                [this] { return shownAtRead_.Untouched(); },
                [this](const QString& machine) {
                    // Read again as it opened: the caller's sentence, else the one of the answers read.
                    return shownAtRead_.LayTypedOverRead(
                        [this] {
                            // Follows the order of Open: answers first, then the sentence, then
                            // the snapshot of what is shown.
                            Load_Data(report_);
                            if (bunGiven_)
                                bun_->setText(ShownBun(givenBun_));
                            else
                                MakeBun();
                            shownAtRead_.Take();
                        },
                        machine);
                });
        } catch (const std::exception& e) {
            ShowErrMsg(e);
        }
        PutStatusBar(QString());
        InitializeProgressBar(0, 3, 0);
    }
    if (outcome != dao::ReadMark::Outcome::Stored) {
        // Kept before the reload, because fields changing in Load_Data write a new sentence over
        // this one.
        const QString shownBun = bun_->text();
        Load_Data(report_);
        // Untouched, the caller's sentence stays as it came; else the
        // sentence is that of the answers read again.
        if (outcome == dao::ReadMark::Outcome::TheirsKept && bunGiven_)
            bun_->setText(shownBun);
        else
            MakeBun();
        shownAtRead_.Take();
    }
    // Only NotStored keeps the dialog open; with TheirsKept it closes on the answers just read
    // again.
    return outcome != dao::ReadMark::Outcome::NotStored;
}

void QuickInputDialog::LoadAnswers(dao::Database& db, std::int32_t report, std::int32_t node)
{
    kani_.Load(db, report, node);
    UpdateProgressBar();
    for (const Field& f : fields_) {
        // A field without a column only feeds the sentence. SaveAnswers makes the same test, so
        // what is not loaded is not stored either.
        if (f.column.isEmpty() || !f.control)
            continue;
        if (f.number)
            static_cast<ctl::ImNumber*>(f.control.data())->setValue(kani_.Number(f.column));
        else
            f.control->setText(kani_.Text(f.column));
    }
}

void QuickInputDialog::SaveAnswers(dao::Database& db, std::int32_t report, std::int32_t node)
{
    for (const Field& f : fields_) {
        if (f.column.isEmpty() || !f.control)
            continue;
        if (f.number)
            kani_.SetNumber(f.column, static_cast<ctl::ImNumber*>(f.control.data())->value());
        else
            kani_.SetText(f.column, f.control->text());
    }
    // The controls are first gathered into kani_, then the record is saved in one call. Save_Data
    // runs this inside mark_.store, after the check for another machine's save.
    kani_.Save(db, report, node);
    UpdateProgressBar();
}

void QuickInputDialog::MakeBun()
{
    bun_->setText(ComposeBun());
}

void QuickInputDialog::fieldChanged()
{
    // The whole text is replaced, so wording typed into the sentence box by hand lasts only until
    // the next field change.
    MakeBun();
}

void QuickInputDialog::codeEntered(const Field& field)
{
    // For a code entered by Enter or through the master editor. A choice from the list itself goes
    // straight to lookUpName and leaves the list to its owner.
    pick_->Close();
    lookUpName(field);
}

void QuickInputDialog::lookUpName(const Field& field)
{
    auto* n = static_cast<ctl::ImNumber*>(field.control.data());
    if (!n || field.nameIndex < 0)
        return;
    try {
        // nearbyint rounds a half to the even neighbour in the default mode: 2.5 becomes 2 and 3.5
        // becomes 4.
        const auto code = static_cast<std::int32_t>(std::nearbyint(CnvNumVal(vb::Variant(n->text()))));
        // For such a code the name field keeps its text. Any other code writes the field, and with
        // no open master database that means clearing it.
        if (MstCodeLeavesName(field.table, code))
            return;
        QString name;
        if (mdb_ && mdb_->isOpen())
            name = GetMstCodeName(*mdb_, field.table, code, 0);
        if (ctl::ImText* t = Text(field.nameIndex))
            t->setText(name);
    } catch (const std::exception& e) {
        ShowErrMsg(e);
    }
}

void QuickInputDialog::ShowEditMenu(const QPoint& globalPos)
{
    if (!lists_)
        return;
    const std::int32_t kind = ListKind();
    // A number field holds a code, not a word, so adding to the master is switched off there;
    // AddToMaster repeats the test.
    QWidget* active = ctl::controlOf(QApplication::focusWidget());
    MenuAction(QStringLiteral("マスタ表示(&M)"))->setEnabled(kind > 0);
    MenuAction(QStringLiteral("マスタへ逆登録"))->setEnabled(kind > 0 && !qobject_cast<ctl::ImNumber*>(active));
    MenuAction(QStringLiteral("貼り付け(&V)"))->setEnabled(!QApplication::clipboard()->text().isEmpty());
    menu_->popup(globalPos);
}

void QuickInputDialog::ShowMasterPick()
{
    const std::int32_t kind = ListKind();
    const Field* f = fieldOf(pick_->CurrentField());
    if (kind <= 0 || !f || !f->control)
        return;
    // The field may be destroyed while the editor is open. The QPointer then turns null, and the
    // entry is looked up again instead of using f from before the call.
    QPointer<ctl::ImEdit> field = f->control;
    if (masterpick::ShowAndPut(catalogue_, count_, kind, field, f->number, focus_, mdb_.get()) == masterpick::Put::Code
        && field)
        if (const Field* again = fieldOf(field))
            codeEntered(*again);
}

void QuickInputDialog::AddToMaster()
{
    const std::int32_t kind = ListKind();
    const Field* f = fieldOf(pick_->CurrentField());
    if (kind <= 0 || !f || f->number || !f->control)
        return;
    masterpick::AddText(mdb_.get(), f->table, f->control, *pick_, [](const std::exception& e) { ShowErrMsg(e); });
}

void QuickInputDialog::pressOk()
{
    accept();
}

void QuickInputDialog::pressCancel()
{
    result_.clear();
    // done reads this flag to skip the save, so it must be set before the reject below.
    cancelled_ = true;
    QDialog::reject();
}

void QuickInputDialog::reject()
{
    // The close box: the answers are kept, nothing goes back (Esc is ｷｬﾝｾﾙ).
    result_.clear();
    QDialog::reject();
}

void QuickInputDialog::done(int r)
{
    // Save and release happen once per opening; a further call only passes the result code on.
    // When Save_Data returns false, saved_ stays unset and the databases stay open, so the dialog
    // can go on and be closed again later.
    if (!saved_) {
        pick_->Close();
        // Read again in place of what another machine changed: the dialog
        // stays open with the file's answers.
        if (!cancelled_ && !Save_Data())
            return;
        saved_ = true;
        // Taken after the save: answers another machine stored meanwhile
        // were read again into the sentence.
        if (r == QDialog::Accepted)
            result_ = TakenBun(bun_->text());
        // Comes last because the save above still needs both databases.
        ReleaseDialog(ime_, focus_, pick_, hdb_.get(), mdb_.get());
    }
    QDialog::done(r);
}

void QuickInputDialog::closeDatabases()
{
    CloseReportDatabases(pick_, hdb_.get(), mdb_.get());
}
