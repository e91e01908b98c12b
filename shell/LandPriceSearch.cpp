/*
 * Turns the filled-in fields of a land-price search into one condition on T_HYOJUN: a field at its
 * unset value adds no term, so a search with nothing filled in gives a condition without terms.
 */
#include "shell/LandPriceSearch.h"

SqlCondition LandPriceCondition(const LandPriceFields& f)
{
    SqlCondition c;
    const QString eq = QStringLiteral("=");
    auto col = [](const char* name) { return QStringLiteral("T_HYOJUN.") + QString::fromLatin1(name); };
    // Kind 0 is a real choice, so this number is unset at -1, not at 0 like those below.
    if (f.jireiKbn >= 0)
        c.add(col("F_JIREI_KBN"), eq, f.jireiKbn);
    if (!f.kenName.isEmpty())
        c.add(col("F_KEN"), eq, f.kenName);
    if (!f.sikuName.isEmpty())
        c.add(col("F_SIKU"), eq, f.sikuName);
    if (!f.pointLabel.isEmpty())
        c.add(col("F_JIREI_NAME1"), eq, f.pointLabel);
    if (f.useCode != 0)
        c.add(col("F_JIREI_NAME2"), eq, f.useCode);
    if (f.serial != 0)
        c.add(col("F_JIREI_NAME3"), eq, f.serial);
    if (!f.era.isEmpty())
        c.add(col("F_JITEN_NENGO"), eq, f.era);
    if (f.year != 0)
        c.add(col("F_JITEN_NEN"), eq, f.year);
    if (f.month != 0)
        c.add(col("F_JITEN_TUKI"), eq, f.month);
    if (f.day != 0)
        c.add(col("F_JITEN_HI"), eq, f.day);
    // Matched with addContains rather than equality, so part of an address is enough.
    if (!f.address.isEmpty())
        c.addContains(col("F_ADDRESS"), f.address);
    if (!f.timoku.isEmpty())
        c.add(col("F_TIMOKU"), eq, f.timoku);
    return c;
}
