/*
 * Keeps extra properties for widgets in one table keyed by object address, and answers questions
 * that depend on a widget's class or its place in the widget tree. Reading a property never makes
 * an entry; the first setter does, and ties its removal to the object's destruction. The colour
 * functions pick palette roles by the kind of widget, so setter and getter must agree on the role.
 * The tree functions all rest on isControlKind and treat a window as a boundary. The table and the
 * class cache are statics without a lock, so these calls belong on one thread.
 */
#include "platform/controls/ControlProps.h"

#include "platform/controls/FocusCellWalker.h"
#include "platform/controls/ImNumber.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QCheckBox>
#include <QColor>
#include <QComboBox>
#include <QHash>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTextEdit>
#include <QVariant>
#include <QWidget>

#include <typeindex>
#include <typeinfo>
#include <unordered_map>


namespace ctl {

namespace {

// The properties of the controls, beside them rather than as Qt dynamic
// properties: setting one of those looks its name up among every property
// of the class and sends the control an event, and a screen sets several on
// each of its hundreds of controls every time it is made.
struct Props {
    int tabIndex = -1;
    int index = -1;
    // Explicitly signed: plain char may be unsigned, and -1 would then pass the >= 0 test in
    // tabStop().
    signed char tabStop = -1;  // -1 unset
    bool routesKeys = false;
    QString tag;
};

QHash<const QObject*, Props>& propsTable()
{
    static QHash<const QObject*, Props> table;
    return table;
}

// The pointer leads into the hash, so it is good only until an entry is added or removed. A null
// object has no entry and gives nullptr.
const Props* findProps(const QObject* o)
{
    const auto& table = propsTable();
    const auto it = table.constFind(o);
    return it == table.constEnd() ? nullptr : &*it;
}

// The object must not be null. An entry is inserted once per object, so the destroyed signal is
// connected once too; use the reference before the table changes again.
Props& propsOf(QObject* o)
{
    auto& table = propsTable();
    auto it = table.find(o);
    if (it == table.end()) {
        it = table.insert(o, Props{});
        // Gone with the object: a later one at its address starts afresh.
        QObject::connect(o, &QObject::destroyed, [o] { propsTable().remove(o); });
    }
    return *it;
}

bool isEditorKind(const QWidget* w)
{
    return qobject_cast<const ImEdit*>(w) || qobject_cast<const QPlainTextEdit*>(w)
        || qobject_cast<const QTextEdit*>(w) || qobject_cast<const QLineEdit*>(w)
        || qobject_cast<const QComboBox*>(w) || qobject_cast<const QAbstractItemView*>(w) || qobject_cast<const QAbstractSpinBox*>(w);
}

// The Disabled group is left alone, so a disabled control keeps its greyed look. The getters read
// Active, one of the two groups set here.
void setRole(QPalette::ColorRole role, const QColor& c, QPalette& pal)
{
    pal.setColor(QPalette::Active, role, c);
    pal.setColor(QPalette::Inactive, role, c);
}

}  // namespace

int tabIndex(const QWidget* w)
{
    const Props* p = findProps(w);
    return p ? p->tabIndex : -1;
}

void setTabIndex(QWidget* w, int index)
{
    if (w)
        propsOf(w).tabIndex = index;
}

bool tabStop(const QWidget* w)
{
    if (!w)
        return false;
    // A stop set by the program wins over the focus policy, which Qt or other code may have
    // changed since; -1 falls through to the policy.
    if (const Props* p = findProps(w); p && p->tabStop >= 0)
        return p->tabStop != 0;
    // Qt takes the Tab focus from the unchecked buttons of an exclusive group
    // (Tab enters a group once); each button is still a stop of its own.
    if (qobject_cast<const QAbstractButton*>(w))
        return w->focusPolicy() != Qt::NoFocus;
    // The policy is a set of bits: StrongFocus contains TabFocus and gives true, ClickFocus does
    // not and gives false.
    return w->focusPolicy() & Qt::TabFocus;
}

void setTabStop(QWidget* w, bool on)
{
    if (!w)
        return;
    propsOf(w).tabStop = on ? 1 : 0;
    // Switching on gives the focus even to a widget that took none. Switching off leaves clicking
    // as a way in, but a NoFocus widget stays without focus.
    if (on)
        w->setFocusPolicy(Qt::StrongFocus);
    else if (w->focusPolicy() != Qt::NoFocus)
        w->setFocusPolicy(Qt::ClickFocus);
}

QString tag(const QObject* o)
{
    const Props* p = findProps(o);
    return p ? p->tag : QString();
}

void setTag(QObject* o, const QString& text)
{
    if (o)
        propsOf(o).tag = text;
}

int arrayIndex(const QObject* o)
{
    const Props* p = findProps(o);
    return p ? p->index : -1;
}

void setArrayIndex(QObject* o, int index)
{
    if (o)
        propsOf(o).index = index;
}

bool routesOwnKeys(const QObject* o)
{
    const Props* p = findProps(o);
    return p && p->routesKeys;
}

void setRoutesOwnKeys(QObject* o)
{
    if (o)
        propsOf(o).routesKeys = true;
}

bool isReadOnly(const QWidget* w)
{
    if (auto* e = qobject_cast<const ImEdit*>(w))
        return e->isReadOnly();
    if (auto* e = qobject_cast<const QPlainTextEdit*>(w))
        return e->isReadOnly();
    if (auto* e = qobject_cast<const QTextEdit*>(w))
        return e->isReadOnly();
    if (auto* le = qobject_cast<const QLineEdit*>(w))
        return le->isReadOnly();
    // A drop-down list has no line edit, so it falls through to false.
    if (auto* c = qobject_cast<const QComboBox*>(w); c && c->lineEdit())
        return c->lineEdit()->isReadOnly();
    return false;
}

void setReadOnly(QWidget* w, bool on)
{
    if (auto* b = qobject_cast<ImEdit*>(w))
        b->setReadOnly(on);
    else if (auto* e = qobject_cast<QPlainTextEdit*>(w))
        e->setReadOnly(on);
    else if (auto* e = qobject_cast<QTextEdit*>(w))
        e->setReadOnly(on);
    else if (auto* le = qobject_cast<QLineEdit*>(w))
        le->setReadOnly(on);
    else if (auto* c = qobject_cast<QComboBox*>(w); c && c->lineEdit())
        c->lineEdit()->setReadOnly(on);
}

QColor foreColor(const QWidget* w)
{
    if (!w)
        return {};
    // Asked before the palette: a number box keeps its negative colour apart, so the palette need
    // not show the colour that was set.
    if (auto n = qobject_cast<const ImNumber*>(w))
        return n->foreColor();
    if (isEditorKind(w))
        return w->palette().color(QPalette::Active, QPalette::Text);
    if (qobject_cast<const QAbstractButton*>(w))
        return w->palette().color(QPalette::Active, QPalette::ButtonText);
    return w->palette().color(QPalette::Active, QPalette::WindowText);
}

void setForeColor(QWidget* w, const QColor& color)
{
    if (!w)
        return;
    if (auto n = qobject_cast<ImNumber*>(w)) {
        n->setForeColor(color);
        return;
    }
    QPalette pal = w->palette();
    if (isEditorKind(w)) {
        setRole(QPalette::Text, color, pal);
    } else if (qobject_cast<QAbstractButton*>(w)) {
        setRole(QPalette::ButtonText, color, pal);
        setRole(QPalette::WindowText, color, pal);  // check and option captions
    } else {
        setRole(QPalette::WindowText, color, pal);
    }
    w->setPalette(pal);
}

QColor backColor(const QWidget* w)
{
    if (!w)
        return {};
    if (isEditorKind(w))
        return w->palette().color(QPalette::Active, QPalette::Base);
    if (qobject_cast<const QAbstractButton*>(w))
        return w->palette().color(QPalette::Active, QPalette::Button);
    return w->palette().color(QPalette::Active, QPalette::Window);
}

void setBackColor(QWidget* w, const QColor& color)
{
    if (!w)
        return;
    QPalette pal = w->palette();
    if (isEditorKind(w)) {
        setRole(QPalette::Base, color, pal);
    } else if (qobject_cast<QAbstractButton*>(w)) {
        setRole(QPalette::Button, color, pal);
        setRole(QPalette::Window, color, pal);
        // Without this a plain child widget lets its parent's background show through and the
        // Window colour is not painted. Editors fill themselves with Base, so their branch leaves
        // it out.
        w->setAutoFillBackground(true);
    } else {
        setRole(QPalette::Window, color, pal);
        w->setAutoFillBackground(true);
    }
    w->setPalette(pal);
}

QColor fromVbColor(quint32 bgr)
{
    // Red is the lowest byte: 0x030201 gives red 1, green 2, blue 3. Bits above the low 24 are
    // dropped.
    return QColor(static_cast<int>(bgr & 0xFF), static_cast<int>((bgr >> 8) & 0xFF),
                  static_cast<int>((bgr >> 16) & 0xFF));
}

quint32 toVbColor(const QColor& color)
{
    // The reverse packing: red 1, green 2, blue 3 give 1 + 512 + 196608 = 197121, which is
    // 0x030201. Alpha is lost.
    return static_cast<quint32>(color.red()) | (static_cast<quint32>(color.green()) << 8)
         | (static_cast<quint32>(color.blue()) << 16);
}

namespace {

struct Kinds {
    bool field = false;
    bool control = false;
};

// What a widget is follows from its class alone: found once per class, as a
// screen's openings ask it of each of its hundreds of widgets.
const Kinds& kindsOf(const QWidget* w)
{
    static std::unordered_map<std::type_index, Kinds> known;
    // typeid on the dereferenced pointer gives the dynamic class, so a derived class has its own
    // entry. The widget must not be null, which both callers check first.
    const std::type_index type(typeid(*w));
    auto it = known.find(type);
    if (it == known.end()) {
        Kinds k;
        k.field = qobject_cast<const ImEdit*>(w) || qobject_cast<const QPlainTextEdit*>(w)
               || qobject_cast<const QTextEdit*>(w) || qobject_cast<const QLineEdit*>(w)
               || qobject_cast<const QComboBox*>(w) || qobject_cast<const QCheckBox*>(w)
               || qobject_cast<const QRadioButton*>(w) || qobject_cast<const QAbstractSpinBox*>(w)
               || dynamic_cast<const FocusCellWalker*>(w) != nullptr;
        // Every field is a control, but not the reverse: a push button or a plain list is a
        // control without being a field.
        k.control = k.field || qobject_cast<const QAbstractButton*>(w) || qobject_cast<const QAbstractItemView*>(w);
        it = known.emplace(type, k).first;
    }
    // Map entries stay in place when others are added, so the reference remains good.
    return it->second;
}

}  // namespace

bool isFieldKind(const QWidget* w)
{
    return w && kindsOf(w).field;
}

bool isControlKind(const QWidget* w)
{
    return w && kindsOf(w).control;
}

namespace {

// inControl: a control lies between the widget's children and their window.
void collectOutsideControls(const QWidget* w, bool inControl, QList<QWidget*>& out)
{
    for (QObject* o : w->children()) {
        if (!o->isWidgetType())
            continue;
        auto* c = static_cast<QWidget*>(o);
        const bool window = c->isWindow();
        // Must agree with isPartOfControl(). A combo box on a form is listed and its line edit is
        // not; a window opened beneath a control is listed, and its contents count afresh.
        if (window || !inControl)
            out.push_back(c);
        collectOutsideControls(c, isControlKind(c) || (!window && inControl), out);
    }
}

}  // namespace

QList<QWidget*> widgetsOutsideControls(QWidget* root)
{
    QList<QWidget*> out;
    // The walk starts below the root, so whether the root is a control or lies inside one has to
    // be found first. The root itself is not listed.
    if (root)
        collectOutsideControls(root, isControlKind(root) || (!root->isWindow() && isPartOfControl(root)), out);
    return out;
}

bool isPartOfControl(const QWidget* w)
{
    if (!w || w->isWindow())
        return false;
    for (const QWidget* p = w->parentWidget(); p; p = p->parentWidget()) {
        // Tested before the window check, so a control that is itself the window still owns its
        // inner widgets.
        if (isControlKind(p))
            return true;
        if (p->isWindow())
            break;
    }
    return false;
}

QWidget* controlOf(QWidget* w)
{
    QWidget* found = nullptr;
    for (QWidget* p = w; p; p = p->parentWidget()) {
        // The walk goes on after a match so that the outermost control wins: from a line edit in a
        // combo box in a grid, the result is the grid.
        if (isControlKind(p))
            found = p;
        if (p->isWindow())
            break;
    }
    return found ? found : w;
}

void selectCurrentRow(QAbstractItemView* view, const QModelIndex& current)
{
    QItemSelectionModel* selection = view->selectionModel();
    // A view without a model has no selection model. A row already selected is left alone, so no
    // needless selection change is signalled.
    if (view->selectionMode() != QAbstractItemView::SingleSelection || !current.isValid() || !selection
        || selection->isSelected(current))
        return;
    // NoUpdate is zero and adds nothing to the flags below; Rows widens the selection from the one
    // cell to its whole row.
    const auto rows = view->selectionBehavior() == QAbstractItemView::SelectRows ? QItemSelectionModel::Rows
                                                                                 : QItemSelectionModel::NoUpdate;
    selection->select(current, QItemSelectionModel::ClearAndSelect | rows);
}

}  // namespace ctl
