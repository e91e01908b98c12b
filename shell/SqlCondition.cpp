/*
 * Turns a list of search terms into a WHERE text with "?" placeholders and, separately, the values
 * to bind to them. Both methods walk the same terms in the same order, so the text and the
 * parameters must be taken from the same unchanged condition. Columns and operators are checked
 * when the text is built, not when a term is added or read back from a QVariant.
 */
#include "shell/SqlCondition.h"

#include "platform/vb/VbError.h"

#include <QRegularExpression>

namespace {

// The column goes into the statement as text, hence the strict form: "T1.NAME" passes, "1A" and
// "A.B.C" do not.
bool conditionColumnOk(const QString& column)
{
    static const QRegularExpression plain(QStringLiteral("^([A-Za-z][A-Za-z0-9_]*\\.)?[A-Za-z][A-Za-z0-9_]*$"));
    return plain.match(column).hasMatch();
}

bool conditionOpOk(const QString& op)
{
    return op == QLatin1String("=") || op == QLatin1String("<>") || op == QLatin1String(">=") ||
           op == QLatin1String("LIKE");
}

// A type without a case here, such as a date, is bound as its text.
vb::Variant conditionValue(const QVariant& v)
{
    switch (v.typeId()) {
    case QMetaType::Int:
    case QMetaType::Short:
    case QMetaType::LongLong:
    case QMetaType::UInt:
        return vb::Variant(std::int32_t(v.toLongLong()));
    case QMetaType::Double:
    case QMetaType::Float:
        return vb::Variant(v.toDouble());
    default:
        return vb::Variant(v.toString());
    }
}

}  // namespace

void SqlCondition::add(const QString& column, const QString& op, const QVariant& value)
{
    terms_.append({column, op, value});
}

QString SqlCondition::containsPattern(const QString& text)
{
    QString escaped;
    // The escape character is escaped as well, so "50%!" becomes "%50!%!!%".
    for (const QChar c : text) {
        if (c == u'%' || c == u'_' || c == u'!')
            escaped += u'!';
        escaped += c;
    }
    return QLatin1Char('%') + escaped + QLatin1Char('%');
}

QString SqlCondition::whereText(const QString& joiner) const
{
    QStringList parts;
    for (const Term& t : terms_) {
        if (!conditionColumnOk(t.column) || !conditionOpOk(t.op))
            vb::raise(vb::ErrInvalidCall);
        if (t.op == QLatin1String("LIKE"))
            parts << t.column + QStringLiteral(" LIKE ? ESCAPE '!'");
        else
            parts << t.column + QLatin1Char(' ') + t.op + QStringLiteral(" ?");
    }
    return parts.join(joiner);
}

dao::Params SqlCondition::params() const
{
    dao::Params p;
    // One value per term, matching the single "?" that whereText writes for it.
    for (const Term& t : terms_)
        p.push_back(t.op == QLatin1String("LIKE") ? vb::Variant(containsPattern(t.value.toString()))
                                                   : conditionValue(t.value));
    return p;
}

QVariant SqlCondition::toVariant() const
{
    QVariantList list;
    for (const Term& t : terms_)
        list << QVariant(QVariantList{t.column, t.op, t.value});
    return list;
}

SqlCondition SqlCondition::fromVariant(const QVariant& v)
{
    SqlCondition c;
    for (const QVariant& term : v.toList()) {
        const QVariantList parts = term.toList();
        if (parts.size() == 3)
            c.add(parts.at(0).toString(), parts.at(1).toString(), parts.at(2));
    }
    return c;
}
