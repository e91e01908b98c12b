/*
 * Keeps a number as a value plus an empty flag and shows it in a display format, or as plain
 * digits while the box has the focus for editing. Values set by the program go through setState,
 * which stores, redraws and raises the change event; the user's edits are first vetted by the
 * insertion filters, then read back from the content by contentEdited, which leaves the text as
 * typed. Gaining and losing the focus switch between the two forms, and leaving the box also lifts
 * a value below the minimum up to it.
 */
#include "platform/controls/ImNumber.h"

#include "platform/controls/KeyCodes.h"
#include "platform/notice/Beep.h"
#include "platform/vb/VbError.h"
#include "platform/vb/VbRuntime.h"

#include <QEvent>
#include <QFocusEvent>

#include <algorithm>

namespace ctl {

namespace {

// Fifteen nines: the most digits a double holds exactly.
constexpr double kLimit = 999999999999999.0;

}  // namespace

ImNumber::ImNumber(QWidget* parent) : ImEdit(parent), min_(-kLimit), max_(kLimit)
{
    setTextAlignment(Qt::AlignRight);
    // A number box never takes input-method text.
    setInputMethodAllowed(false);
    setInputMethodHints(Qt::ImhFormattedNumbersOnly);
    setEditorHints(Qt::ImhFormattedNumbersOnly);
    fore_ = palette().color(QPalette::Active, QPalette::Text);
    negative_ = QColor(Qt::red);
    // Empty: nothing to show yet.
    parseFormat(QStringLiteral("#,##0"));
}

// The value itself isn't rounded to the new format; only what the box shows changes.
void ImNumber::setFormat(const QString& picture)
{
    parseFormat(picture);
    showValue();
}

// "#,##0.0#;(0.000)" gives 2 decimals: only the first section counts, and counting stops at the
// first character that is neither "0" nor "#". With no point the result is 0, and acceptable()
// then refuses a typed point.
void ImNumber::parseFormat(const QString& picture)
{
    format_ = picture;
    // Decimals: digit places after the "." of the first section.
    const QString first = picture.section(QChar(u';'), 0, 0);
    decimals_ = 0;
    const int dot = static_cast<int>(first.indexOf(QChar(u'.')));
    if (dot >= 0) {
        for (int i = dot + 1; i < first.size(); ++i) {
            const QChar c = first.at(i);
            if (c == QChar(u'0') || c == QChar(u'#'))
                ++decimals_;
            else
                break;
        }
    }
}

void ImNumber::setMinMax(double min, double max)
{
    if (min > max)
        vb::raise(vb::ErrInvalidProperty);
    min_ = min;
    max_ = max;
}

void ImNumber::setValue(double v)
{
    // Written as a negation so that NaN, which fails every comparison, is refused too.
    if (!(v >= min_ && v <= max_))
        vb::raise(vb::ErrInvalidProperty);
    setState(false, v);
}

void ImNumber::clearControl()
{
    setState(true, 0.0);
}

// The fields are stored before the event goes out, so a handler reads the new state. The display
// is redrawn even when nothing differs, and since setContent raises no event, changed() comes from
// here alone on this path.
void ImNumber::setState(bool empty, double v)
{
    const bool differs = empty != empty_ || (!empty && v != value_);
    empty_ = empty;
    value_ = empty ? 0.0 : v;
    showValue();
    applyColour();
    if (differs)
        emit changed();
}

QString ImNumber::text() const
{
    if (empty_)
        return QString();
    return vb::Format(value_, format_);
}

// Grouping is dropped before reading, so "1,234" sets 1234; a number out of range raises the same
// error as setValue.
void ImNumber::setText(const QString& text)
{
    const QString t = cleanInput(text);
    if (t.isEmpty())
        clearControl();
    else
        setValue(vb::Val(t));
}

QString ImNumber::selText() const
{
    QString s = ImEdit::selText();
    if (clipMode_ == 1)
        s.remove(QChar(u','));
    return s;
}

QString ImNumber::clipboardText() const
{
    return selText();
}

void ImNumber::setForeColor(const QColor& color)
{
    fore_ = color;
    applyColour();
}

void ImNumber::setNegativeColor(const QColor& color)
{
    negative_ = color;
    applyColour();
}

// Calls the base setter by name: the box's own override would overwrite fore_ and call back here
// without end.
void ImNumber::applyColour()
{
    ImEdit::setForeColor(!empty_ && value_ < 0 ? negative_ : fore_);
}

// Without grouping commas, which acceptable() refuses in the content: with two decimals 1234.5 is
// edited as "1234.50".
QString ImNumber::editText() const
{
    if (empty_)
        return QString();
    QString picture = QStringLiteral("0");
    if (decimals_ > 0)
        picture += QChar(u'.') + QString(decimals_, QChar(u'0'));
    return vb::Format(value_, picture);
}

void ImNumber::showValue()
{
    // While the user edits the box, a value it already reads as stays as
    // typed ("65." keeps its point, "1" does not become "1.000"). A read-only
    // box takes no typing: focused, it keeps its display format.
    const bool typing = editing_ && !isReadOnly();
    // The acceptable() test matters when the format changes during editing: "65." still reads as
    // 65, but is rewritten once the format has no decimals.
    if (typing && contentReads(empty_, value_) && acceptable(content()))
        return;
    setContent(typing ? editText() : text());
}

void ImNumber::readOnlyChanged()
{
    // Locked or unlocked in focus: the box now shows what it now takes.
    if (editing_)
        showValue();
}

// A lone sign or point counts as empty, so typing "-" into an empty box raises no change until a
// digit follows.
bool ImNumber::contentEmpty() const
{
    const QString t = content();
    return t.isEmpty() || t == QStringLiteral("-") || t == QStringLiteral(".") || t == QStringLiteral("-.");
}

bool ImNumber::contentReads(bool empty, double v) const
{
    const bool none = contentEmpty();
    return none == empty && (none || vb::Val(content()) == v);
}

// Full-width digits, points and minus signs become ASCII, while commas and spaces vanish. Other
// characters are kept, so that acceptable() can refuse them.
QString ImNumber::cleanInput(const QString& text)
{
    QString out;
    out.reserve(text.size());
    for (QChar c : text) {
        const char16_t u = c.unicode();
        if (u >= 0xFF10 && u <= 0xFF19)
            out += QChar(static_cast<char16_t>(u - 0xFF10 + u'0'));
        else if (u == 0xFF0E)
            out += QChar(u'.');
        else if (u == 0xFF0D || u == 0x2212)
            out += QChar(u'-');
        else if (u == u',' || u == 0xFF0C || u == u' ' || u == 0x3000)
            continue;
        else
            out += c;
    }
    return out;
}

bool ImNumber::acceptable(const QString& candidate) const
{
    if (candidate.isEmpty())
        return true;
    int i = 0;
    if (candidate.at(0) == QChar(u'-')) {
        if (min_ >= 0)
            return false;
        i = 1;
    }
    int intDigits = 0;
    int decimals = 0;
    bool dot = false;
    for (; i < candidate.size(); ++i) {
        const QChar c = candidate.at(i);
        if (c == QChar(u'.')) {
            if (dot || decimals_ == 0)
                return false;
            dot = true;
        } else if (c >= QChar(u'0') && c <= QChar(u'9')) {
            if (dot)
                ++decimals;
            else
                ++intDigits;
        } else {
            return false;
        }
    }
    // Fifteen integer digits match the size of kLimit; leading zeros count as well.
    if (decimals > decimals_ || intDigits > 15)
        return false;
    const double v = vb::Val(candidate);
    if (v > max_)
        return false;
    // A value below a positive minimum may still grow while typing; the box
    // corrects it when it loses the focus.
    if (v < 0 && v < min_)
        return false;
    return true;
}

bool ImNumber::accepts(const QString& text) const
{
    return acceptable(cleanInput(text));
}

// An insertion goes in whole or not at all. With "2" selected in "125", pasting "x" returns the
// "2" and the text stays as it was.
QString ImNumber::filterInsertion(const QString& before, int start, int removed,
                                  const QString& inserted) const
{
    const QString s = cleanInput(ImEdit::filterInsertion(before, start, removed, inserted));
    const QString candidate = before.left(start) + s + before.mid(start + removed);
    if (acceptable(candidate))
        return s;
    return before.mid(start, removed);
}

// One refusal refuses the rest of the run. In a box without decimals, typing "12.5" leaves 12;
// without the flag the "5" would still go in after the refused point and make 125.
QString ImNumber::filterTyped(const QString& before, int start, int removed, const QString& typed)
{
    const QString s = cleanInput(typed);
    if (!refusing_ && acceptable(before.left(start) + s + before.mid(start + removed)))
        return s;
    refusing_ = true;
    ui::beep();
    return before.mid(start, removed);
}

void ImNumber::typingInterrupted()
{
    refusing_ = false;
}

// Doesn't call showValue, so the typed text isn't reformatted under the caret. A value below the
// minimum is stored as it is until the focus leaves.
void ImNumber::contentEdited()
{
    const QString t = content();
    const bool empty = contentEmpty();
    const double v = empty ? 0.0 : vb::Val(t);
    const bool differs = empty != empty_ || (!empty && v != value_);
    empty_ = empty;
    value_ = v;
    applyColour();
    if (differs)
        emit changed();
}

bool ImNumber::handleOwnKey(int keyCode, int shift)
{
    Q_UNUSED(shift);
    if (!spin_ || isReadOnly() || (keyCode != KeyUp && keyCode != KeyDown))
        return false;
    const double step = keyCode == KeyUp ? spinIncrement_ : -spinIncrement_;
    // The step stops at the limits: 98 plus 5 with a maximum of 100 gives 100. std::clamp needs
    // min_ <= max_, which setMinMax ensures.
    setState(false, std::clamp(value() + step, min_, max_));
    selectAll();
    return true;
}

void ImNumber::focusInEvent(QFocusEvent* e)
{
    refusing_ = false;
    const bool entered = !editing_;
    if (!editing_) {
        // Set before showValue, which reads it to pick the plain form; the base handler runs after
        // that, so gotFocus handlers find the editing text in place.
        editing_ = true;
        showValue();
    }
    ImEdit::focusInEvent(e);
    // A window that opens with the focus here: the figure is entered as by
    // Tab, selected, so a digit typed replaces it. (A window given back its
    // activation finds the box still being edited and keeps its caret.)
    if (entered && e->reason() == Qt::ActiveWindowFocusReason && highlightText())
        selectAll();
}

void ImNumber::focusOutEvent(QFocusEvent* e)
{
    refusing_ = false;
    // Other focus changes leave editing_ set, so the text stays in its plain form.
    if (isControlFocusChange(*e)) {
        editing_ = false;
        // With a minimum of 10, a typed 5 becomes 10 here, while an empty box stays empty. This
        // happens before the base handler, so the change event precedes lostFocus.
        if (!empty_ && value_ < min_)
            setState(false, min_);
        showValue();
    }
    ImEdit::focusOutEvent(e);
}

}  // namespace ctl
