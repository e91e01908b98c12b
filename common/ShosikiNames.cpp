/*
 * Gives the display names of the report formats and sorts the format codes into two kinds. A code
 * is a position in one shared list, built on the first call and handed out by reference, so
 * inserting or moving a name changes what the later codes and the switch cases refer to.
 */
#include "common/ShosikiNames.h"

#include "platform/vb/VbError.h"


const QStringList& ShosikiNames()
{
    static const QStringList names = {
        QStringLiteral("１ 土地建物原価法"),
        QStringLiteral("２ 土地建物収益"),
        QStringLiteral("３－１マンション一体(原価法)"),
        QStringLiteral("３－２マンション分離(原価法)"),
        QStringLiteral("４－１マンション一体(原価法＋比準)"),
        QStringLiteral("４－２マンション分離(原価法＋比準)"),
        QStringLiteral("５－１マンション一体(比準)"),
        QStringLiteral("５－２マンション分離(比準)"),
        QStringLiteral("６(新書式)マンション一体(原価法＋比準＋収益)"),
        QStringLiteral("７(新書式)土地建物(原価法＋収益)"),
        QStringLiteral("８(新書式)農地"),
        QStringLiteral("９(新書式)山林"),
        QStringLiteral("１０ Ｈ２５土地建物標準書式"),
        QStringLiteral("１１ Ｈ２５敷地権付マンション標準書式"),
        QStringLiteral("１２ Ｈ２６土地建物標準書式(原価法)"),
        QStringLiteral("１３ Ｈ２６土地建物標準書式(原価法＋収益)暫定"),
        QStringLiteral("１４ Ｈ２６敷地権付マンション標準書式"),
        QStringLiteral("１５ Ｈ２６分離型マンション標準書式（原収比）"),
        QStringLiteral("１６ Ｈ２７土地建物標準書式(原価法＋収益)"),
        QStringLiteral("１７ Ｒ２配偶者居住権土地建物書式(原価法)"),
        QStringLiteral("１８ Ｒ２配偶者居住権マンション書式（原収）"),
    };
    return names;
}

QString GetShosikiName(std::int32_t code)
{
    const QStringList& names = ShosikiNames();
    // Tested first because at() must not be given an index outside the list.
    if (code < 0 || code >= names.size())
        return QString();
    return names.at(code);
}

bool IsShosikiTypeA(std::int32_t code)
{
    // The cases are codes, not the numbers that open the names: code 13 is the name starting "１１".
    switch (code) {
    case 1:
    case 2:
    case 4:
    case 6:
    case 8:
    case 13:
    case 16:
    case 20:
        return true;
    default:
        return false;
    }
}
