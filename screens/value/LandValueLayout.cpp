/*
 * Supplies the column numbers and group texts in which the farmland and forest screens differ, so
 * that the routines can share one code path.
 */
#include "screens/value/LandValueLayout.h"

namespace value {

bool isLandValueKind(ValueScreenKind kind)
{
    return kind == ValueScreenKind::H293 || kind == ValueScreenKind::H294;
}

LandColumns landColumns(ValueScreenKind kind)
{
    LandColumns c;
    if (kind != ValueScreenKind::H294)
        return c;
    // The struct's defaults are the farmland's. Without column 8 the later ones move down by one:
    // tate from 9 to 8, hyoka from 18 to 17.
    c.senyuShusei = 0;
    c.tate = 8;
    c.bunsi = 9;
    c.bunbo = 10;
    c.sijo = 11;
    c.quelbo = 12;
    c.senyuAfter = 13;
    c.senyuGaku = 14;
    c.kojoRitu = 15;
    c.kojoGaku = 16;
    c.hyoka = 17;
    c.count = 17;
    return c;
}

const std::vector<GroupText>& landGroupTexts(ValueScreenKind kind)
{
    static const std::vector<GroupText> farm = {{7, "F_SONOTA_BUN", "追記文章"}};
    static const std::vector<GroupText> forest = {{7, "F_SONOTA_BUN", "追記文章"}, {1, "F_RYUBOKU_UTIWAKE_BUN", ""}};
    return kind == ValueScreenKind::H294 ? forest : farm;
}

}  // namespace value
