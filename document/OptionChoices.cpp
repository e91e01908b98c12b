/*
 * Answers which choices an option item offers, from tables fixed in the code. Each function tests
 * groups of items that share a list first, then single items, and ends with an empty list for the
 * rest. The number before the dash is the code and belongs to the text, not to its position: some
 * lists skip codes or start above 0. The same code can mean different things for different items,
 * so lists that look alike must not be merged without comparing their codes.
 */
#include "document/OptionChoices.h"

#include "document/MstLookup.h"

#include <initializer_list>

namespace {

// The literals are decoded as UTF-8, so the Japanese texts depend on the compiler storing them in
// that encoding.
QStringList optionChoicesOf(std::initializer_list<const char*> texts)
{
    QStringList out;
    for (const char* t : texts)
        out << QString::fromUtf8(t);
    return out;
}

bool optionChoicesHas(std::initializer_list<int> items, int item)
{
    for (int i : items) {
        if (i == item)
            return true;
    }
    return false;
}

// Both ends belong to the range: 8 to 24 takes in 8 and 24.
bool optionChoicesIn(int item, int from, int to)
{
    return item >= from && item <= to;
}

QStringList optionSumProduct()
{
    return optionChoicesOf({"0-総和", "1-相乗積"});
}

}  // namespace

QStringList OptionSetteiChoices(int item)
{
    if (optionChoicesHas({2, 3, 5, 40}, item))
        return optionChoicesOf({"0-手入力", "1-自動計算"});
    // The same two words as the group above with the codes swapped: 1 is automatic there and
    // manual here.
    if (optionChoicesHas({4, 28, 57}, item))
        return optionChoicesOf({"0-自動計算", "1-手入力"});
    if (optionChoicesHas({34, 42, 45}, item))
        return optionChoicesOf({"0-考慮しない", "1-考慮する"});
    if (optionChoicesHas({24, 48}, item))
        return optionChoicesOf({"0-率考慮", "1-実額考慮", "2-考慮しない"});
    if (optionChoicesHas({9, 10}, item))
        return optionChoicesOf({"0-自動文章計算式なし", "1-自動文章計算式あり"});
    switch (item) {
    case 8:
        return optionChoicesOf({"0-自動文章計算式なし", "1-自動文章計算式あり", "2-自動文章固定文章"});
    case 12:
        return optionChoicesOf({"0-条件内端数処理有", "1-条件内端数処理無"});
    case 13:
        return optionChoicesOf({"0-全て建付減価", "1-1より大きい場合建付増価"});
    case 14:
        return optionChoicesOf({"0-考慮しない", "1-考慮する", "2-基礎価格前のみ", "3-評価額前のみ"});
    case 16:
        return optionChoicesOf({"0-全耐用年数を入力", "1-残耐用年数を入力"});
    case 20:
        return optionChoicesOf({"0-自動文章計算式", "1-自動文章固定文章", "2-自動文章固定文章（鹿児島）"});
    case 21:
        return optionChoicesOf({"0-競売市場性後に率考慮", "1-市場性修正前に率考慮", "2-実額考慮",
                                "3-地積後に率考慮(書式８のみ)", "4-積算価格前に率考慮(書式16のみ)"});
    case 25:
        return optionChoicesOf({"0-考慮しない", "1-考慮する", "2-内訳価格前(書式1･10･12のみ)"});
    case 26:
        return optionChoicesOf({"0-有り", "1-無し"});
    case 29:
        return optionChoicesOf({"0-合計印字あり", "1-合計印字なし"});
    case 36:
        return optionChoicesOf({"0-手動で行う", "1-再計算時自動で行う"});
    case 37:
        return optionChoicesOf({"0-手入力", "1-対前年変動率と連動"});
    case 41:
        return optionChoicesOf({"0-端数処理あり", "1-端数処理なし"});
    case 47:
        return optionChoicesOf({"0-考慮しない", "1-考慮する", "2-基礎価格前のみ(書式1)", "3-評価額前のみ(書式1)"});
    case 49:
        return optionChoicesOf({"0-自動文章で記載なし", "1-自動文章で記載する"});
    case 51:
        return optionChoicesOf({"0-自動文章価格", "1-自動文章固定文", "2-自動文章なし"});
    case 52:
        // Code 1 means "not considered" here, but the actual amount for items 24 and 48, where
        // "not considered" is 2.
        return optionChoicesOf({"0-率考慮", "1-考慮しない"});
    case 54:
        return optionChoicesOf({"0-自動文章固定(登記記載の地積)", "1-自動文章固定(登記数量による)"});
    default:
        // Items in no group and no case, such as 1, have no choice in this column.
        return {};
    }
}

QStringList OptionWasekiChoices(int item)
{
    if (optionChoicesHas({9, 10, 11, 12, 14, 47}, item))
        return optionSumProduct();
    switch (item) {
    case 8:
        return optionChoicesOf({"0-初月算入法", "1-初月不算入法", "2-手入力"});
    case 16:
        return optionChoicesOf({"0-空白印字", "1-0年印字", "2-満了印字"});
    // The first-month-included method is code 2 here but code 0 for item 8.
    case 32:
        return optionChoicesOf({"0-自動計算", "1-手入力", "2-初月算入法", "3-六捨七入(７か月以上)",
                                "4-六捨七入(６か月超)"});
    default:
        return {};
    }
}

QStringList OptionSettei2Choices(int item)
{
    switch (item) {
    case 7:
        return optionChoicesOf({"0-事例表印字なし", "1-事例表印字あり"});
    case 10:
        return optionChoicesOf({"0-自動文章内訳格差", "1-自動文章条件格差", "2-自動文章条件計算式"});
    case 12:
        // Differs from item 10 only in the text of code 2.
        return optionChoicesOf({"0-自動文章内訳格差", "1-自動文章条件格差", "2-自動文章内訳計算式"});
    case 13:
    case 19:
        return optionChoicesOf({"0-自動文章内訳格差", "1-自動文章固定文章"});
    case 15:
        return optionChoicesOf({"0-自動文章内訳式", "1-自動文章記号式"});
    case 29:
        return optionChoicesOf({"0-自動文章面積", "1-自動文章固定文章", "2-自動文章なし"});
    default:
        return {};
    }
}

QStringList OptionKetaKbnChoices(int item)
{
    // The two groups of this function share no item, so the order of the tests does not matter. An
    // item in neither, such as 25, gets an empty list.
    if (optionChoicesIn(item, 1, 7) || optionChoicesIn(item, 39, 41) || optionChoicesHas({33, 35, 43, 53}, item))
        return optionChoicesOf({"0-下", "1-上"});
    if (optionChoicesIn(item, 8, 24) || optionChoicesIn(item, 30, 32) || optionChoicesIn(item, 46, 48) ||
        optionChoicesHas({27, 28, 38, 44, 50, 52, 55, 56}, item))
        return optionChoicesOf({"2-小数点"});
    return {};
}

QStringList OptionRoundChoices(int item)
{
    // The lists below are this one, whole or cut, plus extra entries, so a change in
    // RoundListItems reaches them all.
    const QStringList sixMethods = RoundListItems();
    if (optionChoicesHas({1, 3, 4, 6, 7, 33, 35, 39, 40, 41, 43, 46, 53}, item))
        return sixMethods;
    // Codes run 0 to 5 and then 7; 6 is the half-year method offered for item 32.
    if (optionChoicesHas({2, 5}, item))
        return sixMethods + optionChoicesOf({"7-以上切捨未満切上"});
    // Keeps codes 0 to 2, the methods that do not work on the upper n digits.
    const QStringList threeMethods = sixMethods.mid(0, 3);
    if (optionChoicesIn(item, 8, 15) || optionChoicesHas({22, 28, 44, 47}, item))
        return threeMethods;
    // Code 3 has its own meaning for this item; in the six-method list 3 rounds at the upper n
    // digits.
    if (item == 16)
        return threeMethods + optionChoicesOf({"3-丸め処理"});
    // Codes 0, 1, 2 and 6: the fourth entry is not code 3.
    if (item == 32)
        return threeMethods + optionChoicesOf({"6-半年切り上げ"});
    return {};
}
