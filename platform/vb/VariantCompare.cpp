// The run time's "<", "=", ">" between two variants.
#include "platform/vb/Variant.h"

namespace vb {

namespace {

// Booleans and dates count as numbers for ordering, though Variant::isNumber leaves them out.
bool isNumericKind(const Variant& v)
{
    return v.isNumber() || v.type() == VarType::Boolean || v.type() == VarType::Date;
}

template <typename T>
CompareResult order(const T& a, const T& b)
{
    if (a < b)
        return CompareResult::Less;
    if (b < a)
        return CompareResult::Greater;
    return CompareResult::Equal;
}

CompareResult compareNumbers(const Variant& a, const Variant& b)
{
    // Two currencies compare exactly; everything else as doubles.
    if (a.type() == VarType::Currency && b.type() == VarType::Currency)
        return order(a.currencyValue().scaled, b.currencyValue().scaled);
    return order(a.toDouble(), b.toDouble());
}

CompareResult compareTexts(const QString& a, const QString& b)
{
    const int c = QString::compare(a, b, Qt::CaseSensitive);
    return c < 0 ? CompareResult::Less : (c > 0 ? CompareResult::Greater : CompareResult::Equal);
}

}  // namespace

CompareResult compare(const Variant& a, const Variant& b)
{
    if (a.isNull() || b.isNull())
        return CompareResult::Null;
    if (a.isEmpty() && b.isEmpty())
        return CompareResult::Equal;
    if (a.isText() || b.isText()) {
        if (a.isText() && b.isText())
            return compareTexts(a.stringValue(), b.stringValue());
        // An unset side stands for "", so it equals an empty text and is Less than any other.
        if (a.isEmpty())
            return compareTexts(QString(), b.stringValue());
        if (b.isEmpty())
            return compareTexts(a.stringValue(), QString());
        // The text is not read as a number here: 10 is Less than "9", and so are booleans and
        // dates.
        return a.isText() ? CompareResult::Greater : CompareResult::Less;  // a number is below any text
    }
    if ((isNumericKind(a) || a.isEmpty()) && (isNumericKind(b) || b.isEmpty()))
        return compareNumbers(a, b);
    return CompareResult::Null;
}

}  // namespace vb
