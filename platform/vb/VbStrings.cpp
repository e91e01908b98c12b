// Left$/Right$/Mid$/Trim$/InStr as the run time clips and searches.
#include "platform/vb/VbError.h"
#include "platform/vb/VbRuntime.h"

namespace vb {

QString Left(const QString& s, int n)
{
    if (n < 0)
        raise(ErrInvalidCall);
    return s.left(n);
}

QString Right(const QString& s, int n)
{
    if (n < 0)
        raise(ErrInvalidCall);
    return s.right(n);
}

QString Mid(const QString& s, int start, int n)
{
    // n == -1 stands for the omitted length: the rest of the text.
    if (start < 1 || n < -1)
        raise(ErrInvalidCall);
    // A start past the end is not an error and gives an empty text. Otherwise the 1-based start is
    // shifted by one: Mid("abcd", 2, 2) takes mid(1, 2) = "bc".
    if (start > s.size())
        return QString();
    return n == -1 ? s.mid(start - 1) : s.mid(start - 1, n);
}

QString LTrim(const QString& s)
{
    qsizetype i = 0;
    // Only U+0020 counts as a space here; tabs and the full-width space stay.
    while (i < s.size() && s.at(i) == u' ')
        ++i;
    return s.mid(i);
}

QString RTrim(const QString& s)
{
    qsizetype n = s.size();
    while (n > 0 && s.at(n - 1) == u' ')
        --n;
    return s.left(n);
}

QString Trim(const QString& s)
{
    return LTrim(RTrim(s));
}

int InStr(const QString& s, const QString& find, int start)
{
    if (start < 1)
        raise(ErrInvalidCall);
    // Tested before the empty search text, so an empty s gives 0 while an empty find in a filled s
    // gives start.
    if (s.isEmpty() || start > s.size())
        return 0;
    if (find.isEmpty())
        return start;
    const qsizetype at = s.indexOf(find, start - 1, Qt::CaseSensitive);
    return at < 0 ? 0 : static_cast<int>(at + 1);
}

}  // namespace vb
