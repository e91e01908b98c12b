/*
 * Maps typed Japanese report texts onto the fixed words that the web CSV lines may carry. The
 * functions keep no changing state and do not call one another, so they can be used in any order.
 * Two of them cut the addressee around the officer's title; the others look for fixed words and
 * fall back to "その他", or to an empty text for a numeric land type. Blanks are treated differently
 * from function to function, which decides whether a text typed with gaps still matches.
 */
#include "transfer/webcsv/WebTextRules.h"

#include <QStringList>

namespace {

const QString kShikkokan = QStringLiteral("執行官");
const QString kSaibankan = QStringLiteral("裁判官");
const QString kOther = QStringLiteral("その他");

// The addressee is typed Japanese text, so the full-width blank is trimmed
// with the half-width one; a leftover U+3000 would reach the file.
QString trimBlanks(const QString& text)
{
    const auto blank = [](QChar c) { return c == QLatin1Char(' ') || c == QChar(0x3000); };
    qsizetype from = 0;
    qsizetype to = text.size();
    while (from < to && blank(text[from]))
        ++from;
    while (to > from && blank(text[to - 1]))
        --to;
    return text.mid(from, to - from);
}

QString withoutHalfBlanks(const QString& text)
{
    QString s = text;
    s.remove(QLatin1Char(' '));
    return s;
}

QString chopEnding(const QString& text, const QString& ending)
{
    return text.endsWith(ending) ? text.left(text.size() - ending.size()) : text;
}

// From the first `word` to the end, with every `word` in it removed.
QString fromWordOn(const QString& text, const QString& word)
{
    // Callers check that the word is present first: without it indexOf gives -1 and the whole text
    // would be kept.
    QString s = text.mid(text.indexOf(word));
    s.remove(word);
    return s;
}

QString listedOrOther(const QString& text, const QStringList& list)
{
    return list.contains(text) ? text : kOther;
}

}  // namespace

namespace webcsv {

QString GetChikuName(const QString& text)
{
    QString s = text;
    // The second search runs on what the first cut left, so the text ends before whichever title
    // stands first. Without either title it stays whole.
    for (const QString& word : {kShikkokan, kSaibankan}) {
        const qsizetype at = s.indexOf(word);
        if (at >= 0)
            s.truncate(at);
    }
    // The first trim brings "御中" to the very end so that it can be found; the second removes the
    // blank that stood before it.
    return trimBlanks(chopEnding(trimBlanks(s), QStringLiteral("御中")));
}

QString GetShikkokanName(const QString& text)
{
    QString s;
    if (text.contains(kShikkokan))
        s = fromWordOn(text, kShikkokan);
    // This is a separate test, not an else: when both titles occur, the text after "裁判官" replaces
    // the first result.
    if (text.contains(kSaibankan))
        s = fromWordOn(text, kSaibankan);
    // "殿" is tried before "様", so "甲様殿" loses both endings but "甲殿様" only the last.
    s = chopEnding(chopEnding(trimBlanks(s), QStringLiteral("殿")), QStringLiteral("様"));
    return trimBlanks(s);
}

QString RemoveBrackets(const QString& text)
{
    QString s = text;
    for (const QChar c : {QChar(u'('), QChar(u'（'), QChar(u')'), QChar(u'）')})
        s.remove(c);
    return s;
}

QString KozoToWeb(const QString& text)
{
    struct Rule {
        const char16_t* a;
        const char16_t* b;
        const char16_t* result;
    };
    // The first match wins, so the order must stay: "鉄骨鉄筋" also contains "鉄筋" and "鉄骨", and "ＳＲＣ"
    // contains "ＲＣ" and "Ｓ". With the "Ｓ" rule first, such a text would become "Ｓ造".
    static constexpr Rule kRules[] = {
        {u"ＳＲＣ", u"鉄骨鉄筋", u"ＳＲＣ造"},
        {u"ＲＣ", u"鉄筋", u"ＲＣ造"},
        {u"Ｓ", u"鉄骨", u"Ｓ造"},
        {u"Ｗ", u"木造", u"Ｗ造"},
    };
    const QString s = withoutHalfBlanks(text);
    for (const Rule& r : kRules) {
        if (s.contains(QString::fromUtf16(r.a)) || s.contains(QString::fromUtf16(r.b)))
            return QString::fromUtf16(r.result);
    }
    return kOther;
}

QString ChimokuToWeb(const QString& text)
{
    static const QStringList kChimoku = {
        QStringLiteral("宅地"),     QStringLiteral("雑種地"),   QStringLiteral("田"),       QStringLiteral("畑"),
        QStringLiteral("池沼"),     QStringLiteral("山林"),     QStringLiteral("原野"),     QStringLiteral("水道用地"),
        QStringLiteral("用悪水路"), QStringLiteral("ため池"),   QStringLiteral("保安林"),   QStringLiteral("公衆用道路"),
        QStringLiteral("公園"),
    };
    // The blanks are dropped for the lookup only: "宅 地" matches "宅地" but is returned with its
    // blank.
    return kChimoku.contains(withoutHalfBlanks(text)) ? text : kOther;
}

QString ChimokuToRuikei(const QString& text)
{
    const QString s = withoutHalfBlanks(text);
    if (s == QStringLiteral("宅地") || s == QStringLiteral("農地"))
        return s;
    if (s == QStringLiteral("山林") || s == QStringLiteral("林地"))
        return QStringLiteral("山林");
    return kOther;
}

QString RuikeiToWeb(double code)
{
    // The comparison is exact, so a fractional code such as 0.5 falls through to the empty text.
    if (code == 0)
        return QStringLiteral("自用の建物及びその敷地");
    if (code == 1)
        return QStringLiteral("更地");
    if (code == 2)
        return QStringLiteral("底地");
    return QString();
}

QString TateYotoToWeb(const QString& text)
{
    static const QStringList kYoto = {
        QStringLiteral("居宅"),           QStringLiteral("店舗"),
        QStringLiteral("事務所"),         QStringLiteral("店舗兼共同住宅"),
        QStringLiteral("事務所兼共同住宅"), QStringLiteral("店舗事務所"),
    };
    // No blanks are removed before this lookup, so "居 宅" gives "その他".
    return listedOrOther(text, kYoto);
}

QString ManYotoToWeb(const QString& text)
{
    static const QStringList kYoto = {
        QStringLiteral("共同住宅"), QStringLiteral("店舗付共同住宅"), QStringLiteral("事務所付共同住宅"),
        QStringLiteral("事務所"),   QStringLiteral("店舗事務所"),     QStringLiteral("店舗"),
    };
    return listedOrOther(text, kYoto);
}

QString SikitiKenriToWeb(const QString& text)
{
    static const QStringList kKenri = {
        QStringLiteral("所有権"),
        QStringLiteral("普通借地権"),
        QStringLiteral("定期借地権"),
        QStringLiteral("無権原"),
    };
    return listedOrOther(text, kKenri);
}

}  // namespace webcsv
