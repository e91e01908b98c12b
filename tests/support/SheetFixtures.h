/*
 * Builds complete income reports from fixed figures that agree with each other, so a printed sheet
 * can be checked by hand. h75 and h76 each create a report of their own, let incomeNode add the
 * group and building node, and attach the detail rows to that node. The Sheet they return carries
 * the two codes that find those rows again. h76LongTexts and h76LongItems use it to overwrite
 * columns of the row h76 wrote, so they have to run after it.
 */
#pragma once

// Income nodes for the breakdown sheets, written through ReportBuilder, for
// the sheet tests and print_fixture ("sheet-h75", "sheet-h76").
//
//   h75: T_SHUEKIUTI filled, `rows` rent rows of T_CHINRYO (room "n階事務所",
//        amounts growing with the row) and their totals row, 13 yield lines.
//   h76: T_SHUEKIUTINO2 filled, `rows` rent rows of T_CHINRYONO2 and their
//        totals row; the heading's case number 平成30年(ケ)第123号 and appraiser
//        ("sheet-h76-long": h76LongTexts with three paragraphs and h76LongItems).

#include "support/ReportBuilder.h"

#include "records/ClsTChinryo.h"
#include "records/ClsTChinryoNo2.h"
#include "records/ClsTRate.h"
#include "records/ClsTShuekiUti.h"
#include "records/ClsTShuekiUtiNo2.h"

namespace sheet_fixtures {

// The codes outlive the ReportBuilder, which is local to the function that makes the sheet;
// together they select the node's rows through F_LINK_CODE and F_BUKKEN_CODE.
struct Sheet {
    std::int32_t report = 0;
    std::int32_t node = 0;
};

// Numbers go in as double even when written as whole numbers, and texts are decoded as UTF-8, so
// this file has to stay saved in that encoding.
inline vb::Variant d(double v) { return vb::Variant(v); }
inline vb::Variant s(const char* v) { return vb::Variant(QString::fromUtf8(v)); }

inline Sheet incomeNode(ReportBuilder& b)
{
    // The group comes first because the node needs its code as parent; a parent of 0 would hang
    // the node directly under the report root.
    const std::int32_t group = b.group(QStringLiteral("Ａ"), 1);
    return {b.report, b.node(3, QStringLiteral("収益建物"), group)};
}

inline Sheet h75(dao::Database& db, int rows)
{
    ReportBuilder b(db, QStringLiteral("収益内訳"));
    const Sheet sheet = incomeNode(b);
    using U = ClsTShuekiUti;
    // Nothing is calculated here, so a changed figure needs its dependents changed by hand. The
    // eight nonzero cost items add up to F_HIYO_TTL 3360000; 12800000 - 3360000 = 9440000, and
    // divided by 6.5% that gives 145230769. The second way takes 12800000 x (1 - 0.26) = 9472000,
    // which gives 145723077; the third takes 12800000 / 8.8% = 145454545.
    b.row<U>(sheet.node, {{U::col("F_IJI_TTL"), d(1200000)},       {U::col("F_SHUZEN_TTL"), d(300000)},
                          {U::col("F_KOSO_TOTI_TTL"), d(450000)},  {U::col("F_KOSO_TATE_TTL"), d(520000)},
                          {U::col("F_SONGAI_TTL"), d(0)},          {U::col("F_AKI_TTL"), d(640000)},
                          {U::col("F_KASI_TTL"), d(50000)},        {U::col("F_TORIKOWASI_TTL"), d(120000)},
                          {U::col("F_SONOTA_H_TTL"), d(80000)},    {U::col("F_HIYO_TTL"), d(3360000)},
                          {U::col("F_SHUEKI_TTL"), d(12800000)},   {U::col("F_JUN_SHUEKI"), d(9440000)},
                          {U::col("F_RATE"), d(6.5)},              {U::col("F_SHUEKI_KAKAKU3"), d(145230769)},
                          {U::col("F_KEIHI_RITU"), d(0.26)},       {U::col("F_JUN_SHUEKI1"), d(9472000)},
                          {U::col("F_SHUEKI_KAKAKU1"), d(145723077)}, {U::col("F_ARA_R"), d(8.8)},
                          {U::col("F_SHUEKI_KAKAKU2"), d(145454545)}});
    using C = ClsTChinryo;
    // Numbering starts at 1 because F_ROW 0 is the totals row below. With `rows` 0 no rent row is
    // written, but the totals row still is.
    for (int i = 1; i <= rows; ++i) {
        b.row<C>(sheet.node,
                 {{C::col("F_ROW"), vb::Variant(std::int32_t(i))}, {C::col("F_KUBUN"), vb::Variant(QString::number(i) + "階")},
                  {C::col("F_MEISHO"), s("事務所")}, {C::col("F_TOKI_MEN"), d(120.5 + i)}, {C::col("F_TIN_MEN"), d(110.25 + i)},
                  {C::col("F_TIN_KIN_1"), d(3000 + i)}, {C::col("F_KYOEKI_KIN_1"), d(500)}, {C::col("F_HOSHO_KIN_1"), d(1000000)},
                  {C::col("F_KEN_KIN_1"), d(200000)}, {C::col("F_TIN_TOTAL_1"), d(1500000 + i)},
                  {C::col("F_TIN_KIN_2"), d(2900)}, {C::col("F_KYOEKI_KIN_2"), d(480)}, {C::col("F_HOSHO_KIN_2"), d(900000)},
                  {C::col("F_KEN_KIN_2"), d(0)}, {C::col("F_TIN_TOTAL_2"), d(1400000)},
                  {C::col("F_TIN_TOTAL_3"), d(0)}, {C::col("F_KUSITU_RITU"), d(6.7)}, {C::col("F_KUSITU_RITU2"), d(0)}});
    }
    // The totals are constants that fit ten rent rows: 10 x 1500000 plus 1 + 2 + ... + 10 = 55
    // gives 15000055, and 10 x 1400000 gives 14000000. Another row count leaves them as they are.
    b.row<C>(sheet.node, {{C::col("F_ROW"), vb::Variant(std::int32_t(0))}, {C::col("F_TIN_TOTAL_1"), d(15000055)},
                          {C::col("F_TIN_TOTAL_2"), d(14000000)}, {C::col("F_TIN_TOTAL_3"), d(0)},
                          {C::col("F_KUSITU_RITU"), d(6.7)}, {C::col("F_KUSITU_RITU2"), d(6.7)}});
    using R = ClsTRate;
    for (int j = 0; j <= 13; ++j)  // row 0 is not shown
        b.row<R>(sheet.node, {{R::col("F_KBN"), vb::Variant(std::int16_t(0))}, {R::col("F_ROW"), vb::Variant(std::int32_t(j))},
                              {R::col("F_DATA"), vb::Variant(QStringLiteral("要因%1").arg(j))},
                              {R::col("F_RATE"), d(j == 3 ? 0 : 0.5 + j / 10.0)}});
    return sheet;
}

inline Sheet h76(dao::Database& db, int rows)
{
    ReportBuilder b(db, QStringLiteral("収益還元"));
    // Updates the heading row that was created along with the report, so it needs no node and can
    // come before incomeNode.
    b.heading({{ClsTHyodai::col("F_JIKEN_NENGO"), s("平成")}, {ClsTHyodai::col("F_JIKEN_NEN"), d(30)},
               {ClsTHyodai::col("F_JIKEN_KIGO"), s("(ケ)")}, {ClsTHyodai::col("F_JIKEN_NO"), s("123")},
               {ClsTHyodai::col("F_HAKKO_NO"), s("-2")}, {ClsTHyodai::col("F_TANTO_NAME"), s("評価　太郎")}});
    const Sheet sheet = incomeNode(b);
    using U = ClsTShuekiUtiNo2;
    // These figures also depend on each other: (1050000 + 150000) x 12 = 14400000 a year, the
    // expense amounts add up to 2632000, and the remaining 11768000 at 6% gives 196133333, rounded
    // to 196000000 in F_SHUEKI_KAKAKU2. The expense rates are shares of 14400000, some kept to one
    // decimal (300000 is 2.1) and some to six (400000 is 2.777778), so both lengths get printed.
    b.row<U>(sheet.node,
             {{U::col("F_SYOZAI"), s("東京都千代田区一番町1-2")}, {U::col("F_TATEMONONAME"), s("一番町ビル")},
              {U::col("F_SYURUI"), s("事務所")}, {U::col("F_KOUZOU"), s("SRC造")}, {U::col("F_NOBEYUKA"), d(1234.56)},
              {U::col("F_KEIKA_NEN"), d(12)}, {U::col("F_TAIYOU_NEN"), d(50)}, {U::col("F_ZANZON_NEN"), d(38)},
              {U::col("F_CHIKU_NEN"), d(24)}, {U::col("F_TOCHIMEN"), d(456.78)}, {U::col("F_KIYUNYOUSEKI"), d(600)},
              {U::col("F_YOUSEKISHIYOU"), d(270.3)}, {U::col("F_SAIYOUCHINRYOU"), d(1050000)},
              {U::col("F_KYOUEKIHI"), d(150000)}, {U::col("F_YUKOUSOU_SYUUEKI"), d(14400000)},
              {U::col("F_SOUTEIRITU"), d(12.5)}, {U::col("F_SOUTEICHIN_BUN"), s("空室部分は周辺の賃料水準により査定した。")},
              {U::col("F_SYUZEN_KIN"), d(300000)}, {U::col("F_SYUZEN_RITU"), d(2.1)}, {U::col("F_IJIKANRI_KIN"), d(700000)},
              {U::col("F_IJIKANRI_RITU"), d(4.9)}, {U::col("F_KOUSOTOCHI_KIN"), d(400000)},
              {U::col("F_KOUSOTOCHI_RITU"), d(2.777778)}, {U::col("F_KOUSOTATE_KIN"), d(500000)},
              {U::col("F_KOUSOTATE_RITU"), d(3.472222)}, {U::col("F_SONGAI_KIN"), d(0)}, {U::col("F_KUUSHITU_KIN"), d(720000)},
              {U::col("F_KUUSHITU_RITU"), d(5)}, {U::col("F_SONOTA1_KOUMOKU"), s("町内会費")}, {U::col("F_SONOTA1_KIN"), d(12000)},
              {U::col("F_SONOTA1_RITU"), d(0.083333)}, {U::col("F_GOUKEI_KIN"), d(2632000)}, {U::col("F_GOUKEI_RITU"), d(18.3)},
              {U::col("F_TATE_SEKI"), d(98000000)}, {U::col("F_TOCHITATE_SEKI"), d(210000000)},
              {U::col("F_RIMAWARI_BUN"), s("類似の取引利回りを標準とし個別のリスクを加算した。")},
              {U::col("F_HYOUJYUN_RIMAWARI"), d(5.5)}, {U::col("F_KOBETU_RISUKU"), d(0.5)}, {U::col("F_SAIYOU_RIMAWARI"), d(6)},
              {U::col("F_SHUEKI_YUUKOU"), d(14400000)}, {U::col("F_SHUEKI_SOUHIYOU"), d(2632000)},
              {U::col("F_SHUEKI_JYUNSYUEKI1"), d(11768000)}, {U::col("F_SHUEKI_JYUNSYUEKI2"), d(11768000)},
              {U::col("F_SHUEKI_KANGENRIMAWARI"), d(6)}, {U::col("F_SHUEKI_KAKAKU1"), d(196133333)},
              {U::col("F_SHUEKI_KAKAKU2"), d(196000000)}});
    using C = ClsTChinryoNo2;
    // Odd rows have only F_SOUTEI_CHIN (240000) and even rows only F_TUKIGAKU_CHIN (250000);
    // F_SAIYOU_CHIN repeats whichever is set, so both cases appear from two rows on.
    for (int i = 1; i <= rows; ++i)
        b.row<C>(sheet.node, {{C::col("F_ROW"), vb::Variant(std::int32_t(i))}, {C::col("F_KUBUN"), vb::Variant(QString::number(i) + "階")},
                              {C::col("F_MEISHO"), s("店舗")}, {C::col("F_YUKA_MEN"), d(100 + i)}, {C::col("F_CHIN_MEN"), d(95.5)},
                              {C::col("F_TUKIGAKU_CHIN"), d(i % 2 ? 0 : 250000)}, {C::col("F_KYOUEKIHI"), d(30000)},
                              {C::col("F_SOUTEI_CHIN"), d(i % 2 ? 240000 : 0)}, {C::col("F_SAIYOU_CHIN"), d(i % 2 ? 240000 : 250000)}});
    // Fixed as well, whatever `rows` is: F_YUKA_MEN, F_KYOUEKIHI and F_SAIYOU_CHIN repeat the
    // node's F_NOBEYUKA, F_KYOUEKIHI and F_SAIYOUCHINRYOU above, so a change there belongs here
    // too.
    b.row<C>(sheet.node, {{C::col("F_ROW"), vb::Variant(std::int32_t(0))}, {C::col("F_YUKA_MEN"), d(1234.56)},
                          {C::col("F_CHIN_MEN"), d(1050)}, {C::col("F_TUKIGAKU_CHIN"), d(1250000)},
                          {C::col("F_KYOUEKIHI"), d(150000)}, {C::col("F_SOUTEI_CHIN"), d(0)}, {C::col("F_SAIYOU_CHIN"), d(1050000)}});
    return sheet;
}

// Long typed texts of the h76 node ("sheet-h76-long"): the reason typed as
// `paragraphs` long paragraphs on lines of their own, the rate's reason as
// many, an address and a building name longer than their row.
inline void h76LongTexts(dao::Database& db, const Sheet& sheet, int paragraphs)
{
    const QString reason = QStringLiteral(
        "空室部分は周辺の類似賃貸事例の賃料水準を参考に、階層・位置・面積等の個別的要因を考慮して想定賃料を査定した。"
        "なお共益費は現行の契約内容によった。");
    const QString rate = QStringLiteral(
        "類似の不動産の取引利回りを標準とし、対象不動産の立地、築年数、テナントの状況等の個別のリスクを加算して採用還元利"
        "回りを決定した。");
    // Joining puts the line break between paragraphs only, so three paragraphs have two breaks and
    // no empty line at the end.
    QStringList reasons, rates;
    for (int i = 0; i < paragraphs; ++i) {
        reasons << reason;
        rates << rate;
    }
    // The values are bound by position: the four new texts first, then the report and node codes.
    // An UPDATE adds no row, so without the row from h76 nothing would change.
    db.execute(QStringLiteral("UPDATE T_SHUEKIUTINO2 SET F_SOUTEICHIN_BUN = ?, F_RIMAWARI_BUN = ?, F_SYOZAI = ?, "
                              "F_TATEMONONAME = ? WHERE F_LINK_CODE = ? AND F_BUKKEN_CODE = ?"),
               {vb::Variant(reasons.join(QStringLiteral("\r\n"))), vb::Variant(rates.join(QStringLiteral("\r\n"))),
                vb::Variant(QStringLiteral("東京都千代田区一番町一丁目二番地三、同番地四、同番地五、同番地六及び同番地七所在")),
                vb::Variant(QStringLiteral("一番町センタービルディング・アネックス（旧一番町第二ビル）")),
                vb::Variant(sheet.report), vb::Variant(sheet.node)});
}

// Items of the h76 node longer than their cells: a kind, a structure as the
// register writes it and two expense items.
inline void h76LongItems(dao::Database& db, const Sheet& sheet)
{
    // Sets none of the columns h76LongTexts writes, so the two can run in either order. The first
    // expense item keeps its amount of 12000 from h76, while h76 gives the second one neither a
    // name nor an amount.
    db.execute(QStringLiteral("UPDATE T_SHUEKIUTINO2 SET F_SYURUI = ?, F_KOUZOU = ?, F_SONOTA1_KOUMOKU = ?, "
                              "F_SONOTA2_KOUMOKU = ? WHERE F_LINK_CODE = ? AND F_BUKKEN_CODE = ?"),
               {vb::Variant(QStringLiteral("事務所・店舗・共同住宅")),
                vb::Variant(QStringLiteral("鉄骨鉄筋コンクリート造陸屋根地下1階付10階建")),
                vb::Variant(QStringLiteral("町内会費及び自治会費その他の負担金")),
                vb::Variant(QStringLiteral("テナント退去時の原状回復費用")), vb::Variant(sheet.report),
                vb::Variant(sheet.node)});
}

}  // namespace sheet_fixtures
