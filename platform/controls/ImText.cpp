#include "platform/controls/ImText.h"

#include "platform/text/Cp932.h"

namespace ctl {

namespace {

// Width of one code point (or one CR LF) under the limit.
int unitWidth(char32_t cp, bool bytes)
{
    if (cp == U'\n')
        return 2;
    return bytes ? cp932::charWidth(cp) : 1;
}

}  // namespace

ImText::ImText(QWidget* parent) : ImEdit(parent)
{
    setInputMethodAllowed(true);
}

int ImText::measure(const QString& text) const
{
    const QString s = normaliseBreaks(text);
    // A line break is CR LF: one more than its "\n" counts below.
    const int breaks = static_cast<int>(s.count(QChar(u'\n')));
    if (lengthAsByte_)
        return cp932::byteWidth(s) + breaks;
    return static_cast<int>(s.toUcs4().size()) + breaks;
}

QString ImText::filterInsertion(const QString& before, int start, int removed,
                                const QString& inserted) const
{
    QString s = ImEdit::filterInsertion(before, start, removed, inserted);
    if (maxLength_ <= 0 || s.isEmpty())
        return s;
    const QString kept = before.left(start) + before.mid(start + removed);
    int room = maxLength_ - measure(kept);
    // Whole characters only: a surrogate pair or a double-byte character that
    // does not fit is left out with everything after it.
    int cut = 0;
    while (cut < s.size()) {
        const QChar c = s.at(cut);
        const int len = (c.isHighSurrogate() && cut + 1 < s.size() && s.at(cut + 1).isLowSurrogate()) ? 2 : 1;
        const char32_t cp = len == 2 ? QChar::surrogateToUcs4(c, s.at(cut + 1)) : c.unicode();
        const int w = unitWidth(cp, lengthAsByte_);
        if (w > room)
            break;
        room -= w;
        cut += len;
    }
    s.truncate(cut);
    return s;
}

}  // namespace ctl
