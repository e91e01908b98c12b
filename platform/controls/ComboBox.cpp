/*
 * Gives a QComboBox a form's text, list, selection and event interface. The style decides whether
 * a line edit exists; the selection calls work through it, and without one they read as empty and
 * set nothing. Key presses go through KeyPreview before Qt handles them, so a handler can swallow
 * or replace one. Mouse presses on the box and on its line edit both come out as mouseDown.
 */
#include "platform/controls/ComboBox.h"

#include "platform/controls/KeyCodes.h"
#include "platform/controls/KeyPreview.h"
#include "platform/vb/VbError.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>

namespace ctl {

ComboBox::ComboBox(QWidget* parent, int style) : QComboBox(parent)
{
    setFocusPolicy(Qt::StrongFocus);
    setInsertPolicy(QComboBox::NoInsert);
    KeyPreview::routesOwnKeys(this);
    setComboStyle(style);
    connect(this, &QComboBox::currentIndexChanged, this, [this](int) { emit click(); });
    // Picking an item in an editable box also rewrites the edit text, so it can emit both click
    // and changed.
    connect(this, &QComboBox::editTextChanged, this, [this](const QString&) {
        if (isEditable())
            emit changed();
    });
}

void ComboBox::setComboStyle(int style)
{
    style_ = style;
    setEditable(style != DropdownList);
    if (QLineEdit* le = lineEdit()) {
        le->setCompleter(nullptr);  // no completion from the items while typing
        // Presses on the line edit go to it and not to mousePressEvent; the filter picks them up.
        le->installEventFilter(this);
    }
}

QString ComboBox::text() const
{
    return currentText();
}

void ComboBox::setText(const QString& text)
{
    if (isEditable()) {
        setEditText(text);
        return;
    }
    const int i = findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (i < 0)
        throw vb::VbError(383, QStringLiteral("'Text' プロパティは読み取り専用です。"));
    setCurrentIndex(i);
}

void ComboBox::setListIndex(int index)
{
    if (index < -1 || index >= count())
        vb::raise(vb::ErrInvalidProperty);
    setCurrentIndex(index);
}

QString ComboBox::list(int i) const
{
    return (i >= 0 && i < count()) ? itemText(i) : QString();
}

int ComboBox::listItemData(int i) const
{
    // An item without a number, or an index outside the list, gives an invalid QVariant, which
    // reads as 0.
    return itemData(i).toInt();
}

void ComboBox::setListItemData(int i, int data)
{
    setItemData(i, data);
}

int ComboBox::selStart() const
{
    const QLineEdit* le = lineEdit();
    if (!le)
        return 0;
    // selectionStart() is -1 with nothing selected, so the caret position is given instead.
    return le->hasSelectedText() ? le->selectionStart() : le->cursorPosition();
}

void ComboBox::setSelStart(int start)
{
    if (QLineEdit* le = lineEdit())
        le->setCursorPosition(start);
}

int ComboBox::selLength() const
{
    const QLineEdit* le = lineEdit();
    return le ? static_cast<int>(le->selectedText().size()) : 0;
}

void ComboBox::setSelLength(int length)
{
    // The selection begins at selStart(), so the start is set first: start 2, then length 3,
    // selects positions 2 to 4.
    if (QLineEdit* le = lineEdit())
        le->setSelection(selStart(), length);
}

QString ComboBox::selText() const
{
    const QLineEdit* le = lineEdit();
    return le ? le->selectedText() : QString();
}

void ComboBox::setSelText(const QString& text)
{
    if (QLineEdit* le = lineEdit())
        le->insert(text);
}

void ComboBox::keyPressEvent(QKeyEvent* e)
{
    const KeyPreview::Result r = KeyPreview::routeKey(
        this, *e, [this](int& code, int shift) { emit keyDown(code, shift); },
        [this](int& ascii) { emit keyPress(ascii); });
    if (r.swallowed)
        return;
    const int ascii = r.ascii;
    if (ascii == 13 || ascii == 10) {
        e->ignore();  // the window's Enter
        return;
    }
    // Passing a changed key on to Qt would type the old character, so the new one is inserted
    // here: 97 changed to 65 types "A". A drop-down list types nothing but still takes the key.
    if (ascii != r.originalAscii) {
        if (QLineEdit* le = lineEdit())
            le->insert(QString(QChar(static_cast<char16_t>(ascii))));
        e->accept();
        return;
    }
    QComboBox::keyPressEvent(e);
}

void ComboBox::focusInEvent(QFocusEvent* e)
{
    QComboBox::focusInEvent(e);
    if (isControlFocusChange(*e))
        emit gotFocus();
}

void ComboBox::focusOutEvent(QFocusEvent* e)
{
    QComboBox::focusOutEvent(e);
    if (isControlFocusChange(*e))
        emit lostFocus();
}

void ComboBox::mousePressEvent(QMouseEvent* e)
{
    const QPoint p = e->position().toPoint();
    emit mouseDown(vbButton(*e), vbShift(*e), p.x(), p.y());
    QComboBox::mousePressEvent(e);
}

bool ComboBox::eventFilter(QObject* watched, QEvent* e)
{
    if (watched == lineEdit() && e->type() == QEvent::MouseButtonPress) {
        auto* me = static_cast<QMouseEvent*>(e);
        // Handlers get the box's coordinates: with the line edit at (3, 2), a press at (10, 5) on
        // it is reported as (13, 7).
        const QPoint p = lineEdit()->mapTo(this, me->position().toPoint());
        emit mouseDown(vbButton(*me), vbShift(*me), p.x(), p.y());
    }
    return QComboBox::eventFilter(watched, e);
}

}  // namespace ctl
