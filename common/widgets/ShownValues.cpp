/*
 * Flattens a window's input fields into a list, compares two such lists and puts single values
 * back. ListShownValues walks the object tree through ListFrom; IsField decides where the walk
 * ends and ShownValueText gives the field's text. PutShownValue does the reverse, so the two must
 * agree on the text form of each control type. Lists are compared position by position, which
 * relies on the window keeping the same fields in the same child order.
 */
#include "common/widgets/ShownValues.h"

#include "platform/controls/CheckBox.h"
#include "platform/controls/ComboBox.h"
#include "platform/controls/ControlProps.h"
#include "platform/controls/ImEdit.h"
#include "platform/controls/OptionButton.h"
#include "platform/controls/SpreadGrid.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSpinBox>
#include <QTextEdit>

namespace {

// A field of its own: what it shows is listed, the widgets it is made of are not.
bool IsField(const QWidget* w)
{
    if (qobject_cast<const ctl::ImEdit*>(w) || qobject_cast<const QComboBox*>(w) ||
        qobject_cast<const QAbstractSpinBox*>(w) || qobject_cast<const QLineEdit*>(w) ||
        qobject_cast<const QPlainTextEdit*>(w) || qobject_cast<const QTextEdit*>(w))
        return true;
    // A button counts only if it is checkable; an ordinary push button holds no input.
    auto* b = qobject_cast<const QAbstractButton*>(w);
    return b && b->isCheckable();
}

void ListFrom(const QObject* parent, ShownValues& values)
{
    for (QObject* child : parent->children()) {
        auto* w = qobject_cast<QWidget*>(child);
        if (!w) {
            // An object that is no widget shows nothing itself, but its children are searched too.
            ListFrom(child, values);
            continue;
        }
        if (w->isWindow())
            continue;  // a window of its own (a pick list, a box), not a field of this one
        if (auto* grid = qobject_cast<SpreadGrid*>(w)) {
            // Cells are listed row by row from 1: two rows of three columns give six entries, the
            // fourth being column 1 of row 2. An open cell editor adds a seventh, and that
            // difference in size alone makes SameShownValues report a change.
            for (int row = 1; row <= grid->maxRows(); ++row)
                for (int col = 1; col <= grid->maxCols(); ++col)
                    values.push_back({grid, grid->getTextAt(col, row), col, row});
            // What a cell's editor holds reaches the cell only as the edit
            // ends: a cell being edited counts as typed in.
            if (grid->editMode())
                values.push_back({grid, QStringLiteral("\x01")});
        } else if (IsField(w)) {
            // The walk does not go into the field, or the QLineEdit inside a spin box would be
            // listed as a second field.
            values.push_back({w, ShownValueText(w)});
        } else {
            ListFrom(w, values);
        }
    }
}

}  // namespace

QString ShownValueText(const QWidget* field)
{
    // The ctl controls are tested before the plain Qt classes, so a control that matches both is
    // read through its own text() or value(). PutShownValue keeps the same order.
    if (auto* e = qobject_cast<const ctl::ImEdit*>(field))
        return e->text();
    if (auto* c = qobject_cast<const ctl::ComboBox*>(field))
        return c->text();
    // This value goes out as a number, not as True or False, and PutShownValue reads it back with
    // toInt().
    if (auto* c = qobject_cast<const ctl::CheckBox*>(field))
        return QString::number(c->value());
    if (auto* o = qobject_cast<const ctl::OptionButton*>(field))
        return o->value() ? QStringLiteral("True") : QStringLiteral("False");
    if (auto* s = qobject_cast<const QAbstractSpinBox*>(field))
        return s->text();
    if (auto* c = qobject_cast<const QComboBox*>(field))
        return c->currentText();
    if (auto* e = qobject_cast<const QLineEdit*>(field))
        return e->text();
    if (auto* e = qobject_cast<const QPlainTextEdit*>(field))
        return e->toPlainText();
    if (auto* e = qobject_cast<const QTextEdit*>(field))
        return e->toPlainText();
    if (auto* b = qobject_cast<const QAbstractButton*>(field); b && b->isCheckable())
        return b->isChecked() ? QStringLiteral("True") : QStringLiteral("False");
    return QString();
}

ShownValues ListShownValues(const QWidget* window)
{
    ShownValues values;
    ListFrom(window, values);
    return values;
}

void PutShownValue(const ShownValue& v)
{
    QWidget* field = v.field;
    if (auto* grid = qobject_cast<SpreadGrid*>(field)) {
        // Column 0 marks the entry of an open cell editor, which names no cell to write to.
        if (v.col < 1 || v.row < 1)
            return;
        // The cell is written before the signal goes out, so a handler that reads the cell finds
        // the new value.
        grid->setTextAt(v.col, v.row, v.value);
        emit grid->change(v.col, v.row);
    } else if (auto* e = qobject_cast<ctl::ImEdit*>(field)) {
        e->setText(v.value);
    } else if (auto* c = qobject_cast<ctl::ComboBox*>(field)) {
        c->setText(v.value);
    } else if (auto* c = qobject_cast<ctl::CheckBox*>(field)) {
        c->setValue(v.value.toInt());
    } else if (auto* o = qobject_cast<ctl::OptionButton*>(field)) {
        o->setValue(v.value == QLatin1String("True"));
    } else if (auto* sp = qobject_cast<QSpinBox*>(field)) {
        // The listed text carries the prefix and suffix, so both are cut before the number is
        // read: with the suffix " mm", "12 mm" gives 12. The box's own locale reads the digits, as
        // it also wrote them.
        QString t = v.value;
        t.remove(sp->prefix());
        t.remove(sp->suffix());
        sp->setValue(sp->locale().toInt(t.trimmed()));
    } else if (auto* sp = qobject_cast<QDoubleSpinBox*>(field)) {
        QString t = v.value;
        t.remove(sp->prefix());
        t.remove(sp->suffix());
        sp->setValue(sp->locale().toDouble(t.trimmed()));
    } else if (auto* c = qobject_cast<QComboBox*>(field)) {
        // A text missing from the list can go only into an editable box; a fixed list keeps its
        // present selection.
        if (const int i = c->findText(v.value); i >= 0)
            c->setCurrentIndex(i);
        else if (c->isEditable())
            c->setEditText(v.value);
    } else if (auto* e = qobject_cast<QLineEdit*>(field)) {
        e->setText(v.value);
    } else if (auto* e = qobject_cast<QPlainTextEdit*>(field)) {
        e->setPlainText(v.value);
    } else if (auto* e = qobject_cast<QTextEdit*>(field)) {
        e->setPlainText(v.value);
    } else if (auto* b = qobject_cast<QAbstractButton*>(field); b && b->isCheckable()) {
        b->setChecked(v.value == QLatin1String("True"));
    }
}

bool TypedIn(const ShownValue& v)
{
    // Neither a locked cell nor the column 0 entry of an open editor counts as typed in.
    if (auto* grid = qobject_cast<const SpreadGrid*>(v.field))
        return v.col >= 1 && v.row >= 1 && !grid->isCellLocked(v.col, v.row);
    return v.field && !ctl::isReadOnly(v.field);
}

bool SameShownValues(const ShownValues& a, const ShownValues& b)
{
    if (a.size() != b.size())
        return false;
    // A changed value in a read-only field is passed over, so a computed total going from 100 to
    // 120 leaves the lists the same. A changed grid cell counts even when it is locked.
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (a[i].field != b[i].field)
            return false;
        // A field the user cannot type in shows what was computed.
        if (a[i].value != b[i].value && (qobject_cast<SpreadGrid*>(a[i].field) || !ctl::isReadOnly(a[i].field)))
            return false;
    }
    return true;
}
