/*
 * Keeps one constant row for each kind of land-price file and hands out references to them.
 */
#include "transfer/kouki/KoukiKind.h"

namespace {
constexpr KoukiKind kKoukiKinds[] = {
    {1, "地価公示（公基データ）", "Kouji.TXT", "公示", 0, "標準地番号", "このﾌｧｲﾙは公示地のデータではありません。", 42},
    {2, "地価調査（公基データ）", "Kijun.TXT", "基準", 1, "基準地番号", "このﾌｧｲﾙは基準地のデータではありません。", 48},
};
}  // namespace

const KoukiKind& KoukiKindOf(int kind)
{
    return kind == 1 ? kKoukiKinds[0] : kKoukiKinds[1];
}
