#include "platform/controls/ImEdit.h"

#include "platform/controls/ControlProps.h"
#include "platform/controls/KeyCodes.h"
#include "platform/controls/KeyPreview.h"

#include <QContextMenuEvent>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocumentFragment>

#include <algorithm>

namespace ctl {

ImEdit::ImEdit(QWidget* parent) : QPlainTextEdit(parent)
{
    setTabChangesFocus(true);
    setFocusPolicy(Qt::StrongFocus);
    KeyPreview::routesOwnKeys(this);
    applyLineMode();
    connect(this, &QPlainTextEdit::textChanged, this, &ImEdit::onTextChanged);
}

QString ImEdit::normaliseBreaks(const QString& text)
{
    QString s = text;
    s.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    s.replace(QChar(u'\r'), QChar(u'\n'));
    s.replace(QChar(0x2028), QChar(u'\n'));
    s.replace(QChar(0x2029), QChar(u'\n'));
    return s;
}

QString ImEdit::text() const
{
    QString s = content();
    s.replace(QChar(u'\n'), QStringLiteral("\r\n"));
    return s;
}

void ImEdit::setText(const QString& text)
{
    const QString before = content();
    setContent(normaliseBreaks(text));
    if (content() != before)
        emit changed();
}

void ImEdit::setContent(const QString& text)
{
    // Setting what the box already holds leaves the caret and selection of
    // the user who is typing in it.
    if (text == toPlainText())
        return;
    guard_ = true;
    setPlainText(text);
    snapshot_ = toPlainText();
    if (hasFocus())
        moveCursor(QTextCursor::End);
    guard_ = false;
}

int ImEdit::toVb(int pos) const
{
    const QString s = content();
    pos = std::clamp(pos, 0, static_cast<int>(s.size()));
    int breaks = 0;
    for (int i = 0; i < pos; ++i) {
        if (s.at(i) == QChar(u'\n'))
            ++breaks;
    }
    return pos + breaks;
}

int ImEdit::fromVb(int vbPos) const
{
    const QString s = content();
    int vb = 0;
    int i = 0;
    for (; i < s.size(); ++i) {
        const int w = s.at(i) == QChar(u'\n') ? 2 : 1;
        if (vb + w > vbPos)
            break;
        vb += w;
    }
    // Inside a CR LF pair: after the pair.
    if (i < s.size() && vb < vbPos && s.at(i) == QChar(u'\n'))
        ++i;
    return i;
}

int ImEdit::selStart() const
{
    return toVb(textCursor().selectionStart());
}

void ImEdit::setSelStart(int start)
{
    QTextCursor c = textCursor();
    c.setPosition(fromVb(std::max(0, start)));
    setTextCursor(c);
}

int ImEdit::selLength() const
{
    const QTextCursor c = textCursor();
    return toVb(c.selectionEnd()) - toVb(c.selectionStart());
}

void ImEdit::setSelLength(int length)
{
    QTextCursor c = textCursor();
    const int startVb = toVb(c.selectionStart());
    c.setPosition(fromVb(startVb));
    c.setPosition(fromVb(startVb + std::max(0, length)), QTextCursor::KeepAnchor);
    setTextCursor(c);
}

QString ImEdit::selText() const
{
    QString s = textCursor().selection().toPlainText();
    s = normaliseBreaks(s);
    s.replace(QChar(u'\n'), QStringLiteral("\r\n"));
    return s;
}

void ImEdit::setSelText(const QString& text)
{
    insertTyped(normaliseBreaks(text));
}

void ImEdit::insertTyped(const QString& text)
{
    QTextCursor c = textCursor();
    c.insertText(text);
    setTextCursor(c);
}

void ImEdit::setMultiLine(bool on)
{
    multiLine_ = on;
    applyLineMode();
}

void ImEdit::applyLineMode()
{
    if (multiLine_) {
        setLineWrapMode(QPlainTextEdit::WidgetWidth);
        setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
        setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    } else {
        setLineWrapMode(QPlainTextEdit::NoWrap);
        setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    }
    updateGeometry();
}

QColor ImEdit::foreColor() const
{
    return palette().color(QPalette::Active, QPalette::Text);
}

void ImEdit::setForeColor(const QColor& color)
{
    // A number box sets its colour with every value: a palette already holding
    // it is not set again (that would go to the viewport and both scroll bars).
    const QPalette& now = palette();
    if (now.isBrushSet(QPalette::Active, QPalette::Text) && now.isBrushSet(QPalette::Inactive, QPalette::Text)
        && now.color(QPalette::Active, QPalette::Text) == color && now.color(QPalette::Inactive, QPalette::Text) == color)
        return;
    QPalette pal = palette();
    pal.setColor(QPalette::Active, QPalette::Text, color);
    pal.setColor(QPalette::Inactive, QPalette::Text, color);
    setPalette(pal);
}

QColor ImEdit::backColor() const
{
    return ctl::backColor(this);
}

void ImEdit::setBackColor(const QColor& color)
{
    ctl::setBackColor(this, color);
}

QSize ImEdit::sizeHint() const
{
    const QSize base = QPlainTextEdit::sizeHint();
    if (multiLine_)
        return base;
    const int h = fontMetrics().height() + 2 * static_cast<int>(document()->documentMargin())
                + 2 * frameWidth();
    return {base.width(), h};
}

QSize ImEdit::minimumSizeHint() const
{
    if (multiLine_)
        return QPlainTextEdit::minimumSizeHint();
    return {fontMetrics().averageCharWidth() * 2, sizeHint().height()};
}

QString ImEdit::filterInsertion(const QString& before, int start, int removed,
                                const QString& inserted) const
{
    Q_UNUSED(before);
    Q_UNUSED(start);
    Q_UNUSED(removed);
    QString s = normaliseBreaks(inserted);
    if (!multiLine_) {
        // As a one-line edit pastes: the text up to the first line break.
        const int nl = static_cast<int>(s.indexOf(QChar(u'\n')));
        if (nl >= 0)
            s.truncate(nl);
    }
    return s;
}

void ImEdit::contentEdited()
{
    emit changed();
}

bool ImEdit::handleOwnKey(int keyCode, int shift)
{
    Q_UNUSED(keyCode);
    Q_UNUSED(shift);
    return false;
}

void ImEdit::onTextChanged()
{
    if (guard_)
        return;
    const QString old = snapshot_;
    const QString now = toPlainText();
    if (now == old)
        return;

    // The edit as one replacement: the common head and tail stay.
    const int oldLen = static_cast<int>(old.size());
    const int nowLen = static_cast<int>(now.size());
    int head = 0;
    while (head < oldLen && head < nowLen && old.at(head) == now.at(head))
        ++head;
    int tail = 0;
    const int maxTail = std::min(oldLen, nowLen) - head;
    while (tail < maxTail && old.at(oldLen - 1 - tail) == now.at(nowLen - 1 - tail))
        ++tail;
    // Where repeated characters make the split ambiguous, end the insertion
    // at the caret, where the user typed.
    const int caret = textCursor().position();
    if (caret >= head && caret <= nowLen)
        tail = std::min(tail, nowLen - caret);
    const QString inserted = now.mid(head, nowLen - head - tail);
    const int removed = oldLen - head - tail;

    const QString allowed = filterInsertion(old, head, removed, inserted);
    if (allowed != inserted) {
        guard_ = true;
        QTextCursor c(document());
        c.joinPreviousEditBlock();
        c.setPosition(head);
        c.setPosition(head + static_cast<int>(inserted.size()), QTextCursor::KeepAnchor);
        c.insertText(allowed);
        c.endEditBlock();
        QTextCursor caretCursor = textCursor();
        caretCursor.setPosition(head + static_cast<int>(allowed.size()));
        setTextCursor(caretCursor);
        guard_ = false;
    }
    snapshot_ = toPlainText();
    if (snapshot_ != old)
        contentEdited();
}

void ImEdit::keyPressEvent(QKeyEvent* e)
{
    const KeyPreview::Result r = KeyPreview::routeKey(
        this, *e, [this](int& code, int shift) { emit keyDown(code, shift); },
        [this](int& ascii) { emit keyPress(ascii); });
    if (r.swallowed)
        return;
    const int ascii = r.ascii;
    const int originalAscii = r.originalAscii;
    if (ascii == 13) {
        // Enter never types a line break; the window moves the focus.
        e->ignore();
        return;
    }
    if (originalAscii == 10 && ascii == 10) {
        if (multiLine_ && !isReadOnly())
            insertTyped(QStringLiteral("\n"));
        e->accept();
        return;
    }
    if (ascii != originalAscii) {
        if (!isReadOnly())
            insertTyped(QString(QChar(static_cast<char16_t>(ascii))));
        e->accept();
        return;
    }
    if (r.code != 0 && handleOwnKey(r.code, vbShift(*e))) {
        e->accept();
        return;
    }
    QPlainTextEdit::keyPressEvent(e);
}

void ImEdit::focusInEvent(QFocusEvent* e)
{
    QPlainTextEdit::focusInEvent(e);
    if (!isControlFocusChange(*e))
        return;
    if (highlightText_ && e->reason() != Qt::MouseFocusReason)
        selectAll();
    emit gotFocus();
}

void ImEdit::focusOutEvent(QFocusEvent* e)
{
    QPlainTextEdit::focusOutEvent(e);
    if (isControlFocusChange(*e))
        emit lostFocus();
}

void ImEdit::mousePressEvent(QMouseEvent* e)
{
    const QPoint p = e->position().toPoint();
    emit mouseDown(vbButton(*e), vbShift(*e), p.x(), p.y());
    QPlainTextEdit::mousePressEvent(e);
}

void ImEdit::contextMenuEvent(QContextMenuEvent* e)
{
    if (showContextMenu_)
        QPlainTextEdit::contextMenuEvent(e);
    else
        e->accept();
}

void ImEdit::insertFromMimeData(const QMimeData* source)
{
    if (!source || !source->hasText() || isReadOnly())
        return;
    insertTyped(normaliseBreaks(source->text()));
}

}  // namespace ctl
