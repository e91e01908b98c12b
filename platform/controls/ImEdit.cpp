#include "platform/controls/ImEdit.h"

#include "platform/controls/ControlProps.h"
#include "platform/controls/ImLineEditor.h"
#include "platform/controls/ImPlainEditor.h"
#include "platform/controls/KeyCodes.h"
#include "platform/controls/KeyPreview.h"

#include <QApplication>
#include <QClipboard>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QScopeGuard>
#include <QStyle>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include <algorithm>

namespace ctl {

namespace {

// A text document's margin around its text: the line editor keeps the text
// where the text editor showed it.
constexpr int kDocumentMargin = 4;
// What a line edit adds itself around its text.
constexpr int kLineHMargin = 2;
constexpr int kLineVMargin = 1;

}  // namespace

ImEdit::ImEdit(QWidget* parent) : QFrame(parent)
{
    // The text editor's frame, drawn by the box around its editor.
    setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
    setFocusPolicy(Qt::StrongFocus);
    // Laid out as the text editor it used to be: it takes the room there is.
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    KeyPreview::routesOwnKeys(this);
    applyInputMethod();
}

ImEdit::~ImEdit() = default;

void ImEdit::ensureEditor() const
{
    if (!hasEditor())
        const_cast<ImEdit*>(this)->buildEditor(multiLine_);
}

QWidget* ImEdit::editor() const
{
    ensureEditor();
    if (line_)
        return line_;
    return plain_;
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

QString ImEdit::content() const
{
    if (line_)
        return line_->text();
    return plain_ ? plain_->toPlainText() : held_;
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
    if (text == content())
        return;
    if (!hasEditor()) {
        held_ = text;
        snapshot_ = held_;
        return;
    }
    guard_ = true;
    if (line_) {
        line_->setText(text);
        if (!hasFocus())
            line_->setCursorPosition(0);
    } else {
        plain_->setPlainText(text);
        if (hasFocus())
            plain_->moveCursor(QTextCursor::End);
    }
    snapshot_ = content();
    guard_ = false;
}

int ImEdit::caretPos() const
{
    // Without an editor the box has had no focus: the caret is at the start,
    // where setting the text leaves it.
    if (!hasEditor())
        return 0;
    return line_ ? line_->cursorPosition() : plain_->textCursor().position();
}

int ImEdit::anchorPos() const
{
    if (!hasEditor())
        return 0;
    if (plain_)
        return plain_->textCursor().anchor();
    if (!line_->hasSelectedText())
        return line_->cursorPosition();
    const int start = line_->selectionStart();
    return start == line_->cursorPosition() ? start + line_->selectionLength() : start;
}

void ImEdit::selectRange(int anchor, int caret)
{
    if (!hasEditor() && anchor == 0 && caret == 0)
        return;
    ensureEditor();
    if (line_) {
        if (anchor == caret)
            line_->setCursorPosition(caret);
        else
            line_->setSelection(anchor, caret - anchor);
        return;
    }
    QTextCursor c = plain_->textCursor();
    c.setPosition(anchor);
    c.setPosition(caret, QTextCursor::KeepAnchor);
    plain_->setTextCursor(c);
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
    return toVb(std::min(anchorPos(), caretPos()));
}

void ImEdit::setSelStart(int start)
{
    const int p = fromVb(std::max(0, start));
    selectRange(p, p);
}

int ImEdit::selLength() const
{
    const int a = anchorPos();
    const int c = caretPos();
    return toVb(std::max(a, c)) - toVb(std::min(a, c));
}

void ImEdit::setSelLength(int length)
{
    const int startVb = toVb(std::min(anchorPos(), caretPos()));
    selectRange(fromVb(startVb), fromVb(startVb + std::max(0, length)));
}

QString ImEdit::selText() const
{
    const int a = anchorPos();
    const int c = caretPos();
    QString s = content().mid(std::min(a, c), std::abs(a - c));
    s = normaliseBreaks(s);
    s.replace(QChar(u'\n'), QStringLiteral("\r\n"));
    return s;
}

QString ImEdit::clipboardText() const
{
    const int a = anchorPos();
    const int c = caretPos();
    return content().mid(std::min(a, c), std::abs(a - c));
}

void ImEdit::setSelText(const QString& text)
{
    insertTyped(normaliseBreaks(text));
}

void ImEdit::selectAll()
{
    ensureEditor();
    if (line_)
        line_->selectAll();
    else
        plain_->selectAll();
}

void ImEdit::insertTyped(const QString& text)
{
    ensureEditor();
    if (line_) {
        line_->insert(text);
        return;
    }
    QTextCursor c = plain_->textCursor();
    c.insertText(text);
    plain_->setTextCursor(c);
}

void ImEdit::setMultiLine(bool on)
{
    if (on == multiLine_)
        return;
    multiLine_ = on;
    if (hasEditor())
        buildEditor(on);
    updateGeometry();
}

void ImEdit::buildEditor(bool multi)
{
    QWidget* old = line_ ? static_cast<QWidget*>(line_) : plain_;
    const QString held = content();
    const int anchor = anchorPos();
    const int caret = caretPos();
    if (old)
        old->disconnect(this);
    held_.clear();

    QWidget* made = nullptr;
    if (multi) {
        plain_ = new ImPlainEditor(this);
        plain_->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
        plain_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        connect(plain_, &QPlainTextEdit::textChanged, this, &ImEdit::onEditorChanged);
        line_ = nullptr;
        made = plain_;
    } else {
        line_ = new ImLineEditor(this);
        connect(line_, &QLineEdit::textChanged, this, &ImEdit::onEditorChanged);
        plain_ = nullptr;
        made = line_;
    }
    made->setGeometry(contentsRect());
    made->setInputMethodHints(editorHints_);
    applyEditorLook();
    applySelectionLook();
    guard_ = true;
    if (line_)
        line_->setText(held);
    else
        plain_->setPlainText(held);
    guard_ = false;
    snapshot_ = content();
    // Without an old editor both are 0: the start, where setting the text leaves the caret.
    const int size = static_cast<int>(content().size());
    selectRange(std::min(anchor, size), std::min(caret, size));
    if (!old) {
        // Made for a box already on the screen.
        if (isVisible())
            made->show();
    } else {
        made->setVisible(true);
        if (hasFocus()) {
            QFocusEvent in(QEvent::FocusIn, Qt::OtherFocusReason);
            QCoreApplication::sendEvent(made, &in);
        }
        // Switched from a handler of the old editor's own event, it goes once
        // that event is over.
        if (busy_ > 0) {
            old->hide();
            old->deleteLater();
        } else {
            delete old;
        }
    }
}

void ImEdit::applySelectionLook()
{
    // The selection is kept without the focus (the screens read and replace
    // it), but drawn only while the box has the focus, as a desktop's text
    // boxes draw theirs: without it the highlight is clear and the selected
    // text keeps the box's colour.
    if (!hasEditor())
        return;
    QWidget* e = editor();
    if (selectionShown_) {
        if (e->testAttribute(Qt::WA_SetPalette))
            e->setPalette(QPalette());
        return;
    }
    QPalette hidden;
    for (QPalette::ColorGroup g : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        hidden.setBrush(g, QPalette::Highlight, Qt::transparent);
        hidden.setColor(g, QPalette::HighlightedText, palette().color(g, QPalette::Text));
    }
    e->setPalette(hidden);
}

void ImEdit::applyEditorLook()
{
    if (!hasEditor()) {
        applyInputMethod();
        return;
    }
    if (line_) {
        line_->setReadOnly(readOnly_);
        line_->setFrame(false);
        // Where a text editor put its first line: its document margin in
        // place of the line edit's own one.
        // A line edit keeps room for the caret after right-aligned text; the
        // text editor drew the caret in its margin.
        const int right =
            (align_ & Qt::AlignRight) ? kDocumentMargin - 2 * kLineHMargin : kDocumentMargin - kLineHMargin;
        line_->setTextMargins(kDocumentMargin - kLineHMargin, kDocumentMargin - kLineVMargin, right,
                              kDocumentMargin - kLineVMargin);
        line_->setAlignment(align_ | Qt::AlignTop);
    } else {
        plain_->setReadOnly(readOnly_);
        plain_->setFrameShape(QFrame::NoFrame);
        // Wrapping to the box's width lets the alignment take effect.
        plain_->setLineWrapMode(QPlainTextEdit::WidgetWidth);
        QTextOption opt = plain_->document()->defaultTextOption();
        opt.setAlignment(align_);
        plain_->document()->setDefaultTextOption(opt);
    }
    applyInputMethod();
}

void ImEdit::applyInputMethod()
{
    // The box holds the focus: the input method asks the box.
    const bool on = imeAllowed_ && !readOnly_;
    setAttribute(Qt::WA_InputMethodEnabled, on);
    if (hasEditor())
        editor()->setAttribute(Qt::WA_InputMethodEnabled, on);
}

void ImEdit::setReadOnly(bool on)
{
    readOnly_ = on;
    if (line_)
        line_->setReadOnly(on);
    else if (plain_)
        plain_->setReadOnly(on);
    applyInputMethod();
    readOnlyChanged();
}

void ImEdit::setInputMethodAllowed(bool on)
{
    imeAllowed_ = on;
    applyInputMethod();
}

void ImEdit::setEditorHints(Qt::InputMethodHints hints)
{
    editorHints_ = hints;
    if (hasEditor())
        editor()->setInputMethodHints(hints);
}

void ImEdit::setTextAlignment(Qt::Alignment horizontal)
{
    align_ = horizontal & Qt::AlignHorizontal_Mask;
    applyEditorLook();
}

void ImEdit::cut()
{
    ensureEditor();
    if (plain_) {
        plain_->cut();
        return;
    }
    copy();
    if (!readOnly_ && line_->hasSelectedText())
        insertTyped(QString());
}

void ImEdit::copy()
{
    ensureEditor();
    if (plain_) {
        plain_->copy();
        return;
    }
    const QString t = clipboardText();
    if (!t.isEmpty())
        QGuiApplication::clipboard()->setText(t);
}

void ImEdit::paste()
{
    ensureEditor();
    if (plain_)
        plain_->paste();
    else
        editorInsert(QGuiApplication::clipboard()->mimeData());
}

void ImEdit::undo()
{
    ensureEditor();
    if (line_)
        line_->undo();
    else
        plain_->undo();
}

void ImEdit::redo()
{
    ensureEditor();
    if (line_)
        line_->redo();
    else
        plain_->redo();
}

QColor ImEdit::foreColor() const
{
    return palette().color(QPalette::Active, QPalette::Text);
}

void ImEdit::setForeColor(const QColor& color)
{
    // A number box sets its colour with every value: a palette already
    // showing it, set or inherited, is not set again (that would go to the
    // editor and its parts). No window changes the text colour of a box's
    // parents, so an inherited one stays what it is.
    const QPalette& now = palette();
    if (now.color(QPalette::Active, QPalette::Text) == color && now.color(QPalette::Inactive, QPalette::Text) == color)
        return;
    QPalette pal = palette();
    pal.setColor(QPalette::Active, QPalette::Text, color);
    pal.setColor(QPalette::Inactive, QPalette::Text, color);
    setPalette(pal);
    applySelectionLook();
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
    if (multiLine_)
        ensureEditor();
    if (plain_)
        return plain_->sizeHint();
    // As a one-line text editor measured itself.
    const int h = fontMetrics().height() + 2 * kDocumentMargin + 2 * frameWidth();
    return {256, h};
}

QSize ImEdit::minimumSizeHint() const
{
    if (multiLine_)
        ensureEditor();
    if (plain_)
        return plain_->minimumSizeHint();
    return {fontMetrics().averageCharWidth() * 2, sizeHint().height()};
}

QVariant ImEdit::inputMethodQuery(Qt::InputMethodQuery query) const
{
    return editor()->inputMethodQuery(query);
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

QString ImEdit::filterTyped(const QString& before, int start, int removed, const QString& typed)
{
    return filterInsertion(before, start, removed, typed);
}

void ImEdit::typingInterrupted() {}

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

void ImEdit::onEditorChanged()
{
    if (guard_)
        return;
    ++busy_;
    const auto done = qScopeGuard([this] { --busy_; });
    const QString old = snapshot_;
    const QString now = content();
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
    const int caret = caretPos();
    if (caret >= head && caret <= nowLen)
        tail = std::min(tail, nowLen - caret);
    const QString inserted = now.mid(head, nowLen - head - tail);
    const int removed = oldLen - head - tail;

    const QString allowed = filterInsertion(old, head, removed, inserted);
    if (allowed != inserted) {
        guard_ = true;
        const int end = head + static_cast<int>(allowed.size());
        if (line_) {
            line_->setSelection(head, static_cast<int>(inserted.size()));
            line_->insert(allowed);
            line_->setCursorPosition(end);
        } else {
            QTextCursor c(plain_->document());
            c.joinPreviousEditBlock();
            c.setPosition(head);
            c.setPosition(head + static_cast<int>(inserted.size()), QTextCursor::KeepAnchor);
            c.insertText(allowed);
            c.endEditBlock();
            QTextCursor caretCursor = plain_->textCursor();
            caretCursor.setPosition(end);
            plain_->setTextCursor(caretCursor);
        }
        guard_ = false;
    }
    snapshot_ = content();
    if (snapshot_ != old)
        contentEdited();
}

void ImEdit::editorKeyPress(QKeyEvent* e)
{
    ++busy_;
    const auto done = qScopeGuard([this] { --busy_; });
    const KeyPreview::Result r = KeyPreview::routeKey(
        this, *e, [this](int& code, int shift) { emit keyDown(code, shift); },
        [this](int& ascii) { emit keyPress(ascii); });
    if (r.swallowed)
        return;
    const QString typed = e->text();
    const bool typing = typesText(*e);
    if (!typing && !isModifierKey(e->key()))
        typingInterrupted();
    const int ascii = r.ascii;
    const int originalAscii = r.originalAscii;
    if (ascii == 13) {
        // Enter never types a line break; the window moves the focus.
        e->ignore();
        return;
    }
    if (originalAscii == 10 && ascii == 10) {
        if (multiLine_ && !readOnly_)
            insertTyped(QStringLiteral("\n"));
        e->accept();
        return;
    }
    if (ascii != originalAscii) {
        if (!readOnly_)
            insertTyped(QString(QChar(static_cast<char16_t>(ascii))));
        e->accept();
        return;
    }
    if (r.code != 0 && handleOwnKey(r.code, vbShift(*e))) {
        e->accept();
        return;
    }
    if (plain_) {
        plain_->editorKeyPress(e);
        return;
    }
    // The line edit's clipboard keys go through the box: its copy text and
    // its filter.
    if (e->matches(QKeySequence::Copy)) {
        copy();
        e->accept();
        return;
    }
    if (e->matches(QKeySequence::Cut)) {
        cut();
        e->accept();
        return;
    }
    if (e->matches(QKeySequence::Paste)) {
        if (!readOnly_)
            paste();
        e->accept();
        return;
    }
    // A typed character the filter turns away never reaches the line edit,
    // so its undo steps stay the user's own.
    if (!readOnly_ && typing) {
        const QString before = content();
        const int a = anchorPos();
        const int c = caretPos();
        const int start = std::min(a, c);
        const int removed = std::abs(a - c);
        const QString allowed = filterTyped(before, start, removed, typed);
        if (allowed != typed) {
            if (allowed != before.mid(start, removed))
                insertTyped(allowed);
            e->accept();
            return;
        }
    }
    line_->editorKeyPress(e);
    // The line keys of a text editor stay with the box, as they did there:
    // they do not go on to scroll the screen.
    switch (e->key()) {
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
        e->accept();
        break;
    default:
        break;
    }
}

void ImEdit::editorMouseDown(QMouseEvent* e)
{
    typingInterrupted();
    const QPoint p = e->position().toPoint();
    emit mouseDown(vbButton(*e), vbShift(*e), p.x(), p.y());
}

void ImEdit::editorInsert(const QMimeData* source)
{
    if (!source || !source->hasText() || readOnly_)
        return;
    insertTyped(normaliseBreaks(source->text()));
}

bool ImEdit::event(QEvent* e)
{
    switch (e->type()) {
    case QEvent::KeyPress: {
        // Tab moves the focus from the box, as it did from the text editor.
        const auto* k = static_cast<QKeyEvent*>(e);
        if ((k->key() == Qt::Key_Tab || k->key() == Qt::Key_Backtab)
            && !(k->modifiers() & (Qt::ControlModifier | Qt::AltModifier)))
            return QFrame::event(e);
        [[fallthrough]];
    }
    case QEvent::KeyRelease:
    case QEvent::ShortcutOverride:
    case QEvent::InputMethod:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::ContextMenu: {
        // The editor takes what comes to the box. What the editor leaves
        // comes back here on its way to the parents and goes on.
        if (e->type() == passedUp_ || forwarding_) {
            passedUp_ = QEvent::None;
            e->ignore();
            return false;
        }
        passedUp_ = QEvent::None;
        forwarding_ = true;
        ++busy_;
        const auto done = qScopeGuard([this] { --busy_; });
        QCoreApplication::sendEvent(editor(), e);
        forwarding_ = false;
        passedUp_ = QEvent::None;
        // A key no one on the way claimed (Alt and a letter) stays unclaimed,
        // so that the window's access keys take it.
        if (e->type() == QEvent::ShortcutOverride)
            return true;
        // Left by the editor, the event has been to the parents already.
        e->accept();
        return true;
    }
    case QEvent::ContentsRectChange:
        // The frame changed: the editor fills what it leaves.
        if (hasEditor())
            editor()->setGeometry(contentsRect());
        return QFrame::event(e);
    case QEvent::Polish:
    case QEvent::Show:
        // About to be drawn: the box needs its editor now.
        ensureEditor();
        return QFrame::event(e);
    default:
        return QFrame::event(e);
    }
}

void ImEdit::editorEventDone(const QEvent* e)
{
    switch (e->type()) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::ShortcutOverride:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::ContextMenu:
        if (!e->isAccepted())
            passedUp_ = e->type();
        break;
    default:
        break;
    }
}

void ImEdit::resizeEvent(QResizeEvent* e)
{
    QFrame::resizeEvent(e);
    if (hasEditor())
        editor()->setGeometry(contentsRect());
}

void ImEdit::focusInEvent(QFocusEvent* e)
{
    selectionShown_ = true;
    applySelectionLook();
    QFocusEvent in(QEvent::FocusIn, e->reason());
    QCoreApplication::sendEvent(editor(), &in);
    if (!isControlFocusChange(*e))
        return;
    if (highlightText_ && e->reason() != Qt::MouseFocusReason)
        selectAll();
    emit gotFocus();
}

void ImEdit::focusOutEvent(QFocusEvent* e)
{
    QFocusEvent out(QEvent::FocusOut, e->reason());
    QCoreApplication::sendEvent(editor(), &out);
    // The box's own menu, or a menu bar's, shows what it acts on.
    if (e->reason() != Qt::PopupFocusReason && e->reason() != Qt::MenuBarFocusReason) {
        selectionShown_ = false;
        applySelectionLook();
    }
    if (isControlFocusChange(*e))
        emit lostFocus();
}

}  // namespace ctl
