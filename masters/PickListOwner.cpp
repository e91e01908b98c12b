#include "masters/PickListOwner.h"

#include "common/ErrorBoxes.h"
#include "common/Folders.h"
#include "common/TextHelpers.h"
#include "document/MstLookup.h"
#include "masters/frmListBox.h"
#include "platform/controls/ControlProps.h"
#include "platform/controls/ImEdit.h"
#include "platform/controls/ImNumber.h"
#include "platform/controls/ShownPart.h"
#include "platform/controls/SpreadGrid.h"
#include "platform/controls/SpreadTypes.h"
#include "platform/ui/FocusReturn.h"
#include "platform/vb/VbError.h"

#include <QApplication>
#include <QComboBox>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLineEdit>

#include <algorithm>

namespace {

// Every owner shows its pick lists in this colour.
constexpr std::int32_t kPickListColor = 12741904;

bool pickNumberCell(SpreadGrid* grid)
{
    grid->setCol(grid->activeCol());
    grid->setRow(grid->activeRow());
    const int type = grid->cellType();
    return type == spread::TypeFloat || type == spread::TypeInteger;
}

QString pickFieldText(QWidget* field)
{
    if (auto* e = qobject_cast<ctl::ImEdit*>(field))
        return e->text();
    if (auto* g = qobject_cast<SpreadGrid*>(field))
        return g->activeRow() > 0 ? g->getTextAt(g->activeCol(), g->activeRow()) : QString();
    if (auto* c = qobject_cast<QComboBox*>(field))
        return c->currentText();
    if (auto* l = qobject_cast<QLineEdit*>(field))
        return l->text();
    return QString();
}

// A text box the user types words into (not a number box).
bool pickIsTextField(QWidget* field)
{
    return (qobject_cast<ctl::ImEdit*>(field) && !qobject_cast<ctl::ImNumber*>(field))
        || qobject_cast<QLineEdit*>(field);
}

// The field, for a grid its active cell, in full height inside the visible
// area of every scroll container of the owner that it lies in: beside a field
// scrolled out of view the list would stand where the field is not, at the
// edge of the screen, over the owner's title and buttons.
bool pickAnchorInView(QWidget* field, const QWidget* owner)
{
    if (!field || !field->isVisible())
        return false;
    const ctl::ShownPart part = ctl::shownPart(field, owner);
    return !part.shown.isEmpty() && part.shown.top() == part.full.top() && part.shown.bottom() == part.full.bottom();
}

}  // namespace

PickListOwner::PickListOwner(QWidget* owner, FieldKinds kinds, clsFocus* focus)
    : QObject(owner), owner_(owner), kinds_(std::move(kinds)), focus_(focus)
{
    count_ = GetMstCatalogue(catalogue_);
    connect(qApp, &QApplication::focusChanged, this, &PickListOwner::onFocusChanged);
}

PickListOwner::~PickListOwner()
{
    if (list_)
        delete list_.data();
}

frmListBox* PickListOwner::List()
{
    if (!list_) {
        list_ = new frmListBox(owner_);
        // A click on any of the owner's fields must reach it, list or no list.
        list_->SetKeepClear(owner_);
        connect(list_, &frmListBox::ListEnter, this, &PickListOwner::onListEnter);
        connect(list_, &frmListBox::AddItemClick, this, &PickListOwner::onAddItemClick);
        connect(list_, &frmListBox::ListCancel, this, &PickListOwner::onListCancel);
        connect(list_, &frmListBox::ListTab, this, &PickListOwner::onListTab);
        list_->SetCaption(caption_);
    }
    return list_;
}

void PickListOwner::SetListCaption(const QString& caption)
{
    caption_ = caption;
    if (list_)
        list_->SetCaption(caption_);
}

void PickListOwner::FieldFocused(QWidget* field)
{
    if (!field || field == current_)
        return;
    // A grid targeted without having had the focus is followed from cell to cell too.
    followGrid(field);
    // The list follows its field when the window (or a frame inside it) is
    // moved: left behind it would lie over the fields that slid under it.
    for (QWidget* w = owner_; w; w = w->parentWidget())
        w->installEventFilter(this);
    retarget(field);
}

void PickListOwner::Close()
{
    current_ = nullptr;
    hideList();
}

void PickListOwner::FollowField()
{
    if (!current_)
        return;
    if (!list_ || !list_->isVisible()) {
        // Away while its field was out of view: back beside the field once the
        // field is in view with the focus still in it.
        if (outOfView_ && ctl::controlOf(QApplication::focusWidget()) == current_ && pickAnchorInView(current_, owner_))
            retarget(current_);
        return;
    }
    if (!pickAnchorInView(current_, owner_)) {
        hideList();
        outOfView_ = true;
        return;
    }
    const PickField pick = kinds_ ? kinds_(current_) : PickField{};
    std::int32_t col = 0;
    std::int32_t row = 0;
    list_->SetPos(current_, pick.right, col, row);
}

void PickListOwner::onFocusChanged(QWidget* /*old*/, QWidget* now)
{
    if (!now || !owner_ || (list_ && (now == list_ || list_->isAncestorOf(now))))
        return;
    if (!owner_->isAncestorOf(now))
        return;
    QWidget* field = ctl::controlOf(now);
    if (passedOver_ && passedOver_(field))
        return;
    now->installEventFilter(this);
    followGrid(field);
    FieldFocused(field);
}

void PickListOwner::followGrid(QWidget* field)
{
    auto* grid = qobject_cast<SpreadGrid*>(field);
    if (!grid)
        return;
    for (const QPointer<QWidget>& g : grids_)
        if (g == grid)
            return;
    grids_.emplace_back(grid);
    connect(grid->selectionModel(), &QItemSelectionModel::currentChanged, this, [this, grid] {
        if (grid == current_ || grid->hasFocus())
            retarget(grid);
    });
}

bool PickListOwner::Floats(QWidget* field) const
{
    const PickField pick = kinds_ ? kinds_(field) : PickField{};
    const std::int32_t kind = FindMstIndex(catalogue_, count_, pick.table);
    return kind != 0 && floats(pick, catalogue_[static_cast<size_t>(kind)]);
}

bool PickListOwner::floats(const PickField& pick, const MstKind& kind)
{
    // A phrase kind is reached through the edit menu only.
    return kind.KindFlag != -1 && pick.shown;
}

void PickListOwner::retarget(QWidget* field)
{
    const PickField pick = kinds_ ? kinds_(field) : PickField{};
    const std::int32_t kind = FindMstIndex(catalogue_, count_, pick.table);
    if (kind == 0) {
        Close();
        return;
    }
    current_ = field;
    const MstKind& k = catalogue_[static_cast<size_t>(kind)];
    if (!floats(pick, k)) {
        hideList();
        return;
    }
    if (!pickAnchorInView(field, owner_)) {
        // Shown once the owner has brought the field into view (FollowField).
        hideList();
        outOfView_ = true;
        return;
    }
    frmListBox* list = List();
    std::int32_t col = 0;
    std::int32_t row = 0;
    list->SetPos(field, pick.right, col, row);
    list->SetColor(kPickListColor);
    list->ShowForm(db_, MstFolder(), k.Table, pick.category, pickFieldText(field), pick.column);
}

void PickListOwner::hideList()
{
    outOfView_ = false;
    if (list_)
        list_->CloseList();
}

bool PickListOwner::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Move && watched->isWidgetType() && owner_
        && (watched == owner_ || static_cast<QWidget*>(watched)->isAncestorOf(owner_))) {
        FollowField();
        return QObject::eventFilter(watched, event);
    }
    if (event->type() == QEvent::KeyPress && list_ && list_->isVisible() && current_) {
        const auto* key = static_cast<QKeyEvent*>(event);
        auto* w = qobject_cast<QWidget*>(watched);
        if (key->modifiers() != Qt::NoModifier || !w || ctl::controlOf(w) != current_)
            return QObject::eventFilter(watched, event);
        // Esc puts the list away and nothing else: the window's cancel, a
        // cell's undo or a box's own Esc come with the next one.
        if (key->key() == Qt::Key_Escape) {
            hideList();
            return true;
        }
        if ((key->key() == Qt::Key_Up || key->key() == Qt::Key_Down) && arrowsEnterList_
            && !qobject_cast<SpreadGrid*>(current_.data())) {
            list_->EnterList();
            return true;
        }
    }
    return QObject::eventFilter(watched, event);
}

void PickListOwner::onListEnter(const QString& text)
{
    QWidget* field = current_;
    if (!field || !owner_)
        return;
    // An empty list offers nothing to choose: the field keeps what it holds
    // (a number field would take "no code", -1) and the user is back in it.
    if (!list_ || list_->list()->listCount() == 0) {
        onListCancel();
        return;
    }
    // Back from the list to the owner: asked while the list still has the
    // focus, before anything hides it, so that the window manager hands the
    // focus straight over instead of letting it fall to no window.
    ui::activateWindow(owner_->window());
    bool number = false;
    // An era has no code in its row: its code is its place in the list.
    const bool byPlace = list_ && MstCodeIsPlace(list_->model().Table());
    const std::int32_t code = byPlace ? std::max(0, list_->list()->listIndex() + 1) : GetCodeFromText(text);
    try {
        if (auto* n = qobject_cast<ctl::ImNumber*>(field)) {
            n->setText(QString::number(code));
            number = true;
        } else if (auto* e = qobject_cast<ctl::ImEdit*>(field)) {
            e->setText(text);
        } else if (auto* grid = qobject_cast<SpreadGrid*>(field)) {
            if (grid->activeRow() <= 0)
                return;
            number = pickNumberCell(grid);
            if (number)
                grid->setNumberAt(grid->activeCol(), grid->activeRow(), code);
            else
                grid->setTextAt(grid->activeCol(), grid->activeRow(), text);
        } else if (auto* line = qobject_cast<QLineEdit*>(field)) {
            line->setText(text);
        }
    } catch (const vb::VbError& e) {
        ShowErrMsg(e);
        return;
    }
    // The owner's handling of the choice may close the list (a number field's
    // Enter does), which forgets the field: the focus moves on all the same.
    const QPointer<QWidget> written = field;
    if (number)
        emit ChoiceWritten(field);
    else
        emit TextWritten(field);
    if (!written || !owner_)
        return;
    // On to the next field (the owner's window was asked back above).
    if (keepFocus_) {
        // The field stays current, so taking the focus back does not reopen the list.
        field->setFocus(Qt::OtherFocusReason);
        hideList();
        return;
    }
    clsFocus* order = focus_;
    if (!order) {
        if (!ownFocusSet_) {
            ownFocus_.SetControls(owner_);
            ownFocusSet_ = true;
        }
        order = &ownFocus_;
    }
    order->NextControls(field, true);
    // Chosen by the list's own keys, the owner's window gets its activation
    // back only after this, and the next field then takes the focus as a
    // window's return, which selects nothing: it is left as a click or the
    // OK button leaves it, its text selected.
    auto* next = qobject_cast<ctl::ImEdit*>(ctl::controlOf(owner_->window()->focusWidget()));
    if (next && next != field && next->highlightText() && !next->isActiveWindow())
        next->selectAll();
}

void PickListOwner::onListCancel()
{
    QWidget* field = current_;
    if (!owner_)
        return;
    // Back to the field, asked before the list hides (see onListEnter); the
    // field stays current, so its focus does not bring the list back.
    ui::activateWindow(owner_->window());
    if (field)
        field->setFocus(Qt::OtherFocusReason);
    hideList();
}

void PickListOwner::onListTab(bool backwards)
{
    QWidget* field = current_;
    onListCancel();
    if (!field || !owner_)
        return;
    // The key itself, given to the field (not to an editor inside it, which
    // might type it): the field takes it as it takes a Tab typed in it.
    QWidget* focused = owner_->window()->focusWidget();
    if (!focused || ctl::controlOf(focused) != field)
        return;
    QKeyEvent tab(QEvent::KeyPress, backwards ? Qt::Key_Backtab : Qt::Key_Tab,
                  backwards ? Qt::ShiftModifier : Qt::NoModifier);
    QApplication::sendEvent(field, &tab);
}

void PickListOwner::onAddItemClick()
{
    QWidget* field = current_;
    if (!field || !list_)
        return;
    auto* grid = qobject_cast<SpreadGrid*>(field);
    const bool cell = addFromCells_ && grid && grid->activeRow() > 0 && !pickNumberCell(grid);
    if (!cell && !pickIsTextField(field))
        return;
    try {
        list_->AddItem(pickFieldText(field));
    } catch (const vb::VbError& e) {
        ShowErrMsg(e);
    }
}
