// The column tables and indexes of the report-structure records, the item
// registry and the master row, checked column by column against the names,
// titles, types, sizes and defaults written out here.
#include "db/ClsTMst.h"
#include "db/ClsTProp.h"
#include "db/TableSchema.h"
#include "records/ClsTGroup.h"
#include "records/ClsTHyodai.h"
#include "records/ClsTKakuti.h"
#include "records/ClsTKani.h"
#include "records/ClsTKentiku.h"
#include "records/ClsTKyoyo.h"
#include "records/ClsTMan.h"
#include "records/ClsTMokuroku.h"
#include "records/ClsTRyuboku.h"
#include "records/ClsTSetumen.h"
#include "records/ClsTShoyusha.h"
#include "records/ClsTSikiti.h"
#include "records/ClsTTate.h"
#include "records/ClsTToti.h"
#include "records/ClsTTree.h"
#include "records/ClsTYukaMen.h"

#include "RecordTestSupport.h"

#include <gtest/gtest.h>

#include <QStringList>
#include <functional>
#include <map>
#include <memory>

namespace {

// One line per column: name|title|type|length|DB size|default, where the
// default is a number, a quoted text, "@era" (the era of the day the record is
// made) or nothing. Values that Clear sets after the defaults are not defaults.
const char* const kProp = R"(
F_CODE|ﾘﾝｸｺｰﾄﾞ|Long|0|0|
F_KEY|名前|String|60|255|
F_FOLDER|フォルダ名|String|60|255|
F_CREATE|作成日時|String|20|255|
F_UPDATE|更新日時|String|20|255|
F_DELETE|削除日時|String|20|255|
)";

// The ten F_COL columns run on from the three number columns, so F_COLn is column n + 3: F_COL1 is
// 4 and F_COL10 is 13. They are Memo columns with a length of 20 and a DB size of 0, whereas the
// Memo columns of the other lists have length 0. Every default field is blank, which has to agree
// with the 0 given for T_WAREKI in the default counts.
const char* const kMst = R"(
F_CODE|内部ｺｰﾄﾞ|Long|0|0|
F_KBN|区分番号|Long|0|0|
F_ROW|行番号|Long|0|0|
F_COL1|列1|Memo|20|0|
F_COL2|列2|Memo|20|0|
F_COL3|列3|Memo|20|0|
F_COL4|列4|Memo|20|0|
F_COL5|列5|Memo|20|0|
F_COL6|列6|Memo|20|0|
F_COL7|列7|Memo|20|0|
F_COL8|列8|Memo|20|0|
F_COL9|列9|Memo|20|0|
F_COL10|列10|Memo|20|0|
)";

// A line's place in the list is the column number it is checked against. Three keys and five
// case-number groups of five columns put F_HAKKO_NO at 3 + 25 + 1 = 29, and a line added in the
// middle moves every later column up by one. That is why the second and third F_GENCHO date sets
// must stay near the end, far from the first. Of the five case groups, only the first has an era
// default. A written 0, as on F_KURAN_CHK, is a default and counts, while a blank field, as on
// F_SHUTARU_TATE_CHK, means none.
const char* const kHyodai = R"(
F_CODE|連番|Long|0|0|
F_LINK_CODE|ﾘﾝｸｺｰﾄﾞ|Long|0|0|
F_BUKKEN_CODE|物件番号|Long|0|0|
F_JIKEN_NENGO_CODE|事件年号コード|Long|0|0|
F_JIKEN_NENGO|事件年号|String|20|100|@era
F_JIKEN_NEN|事件年|Long|0|0|
F_JIKEN_KIGO|事件記号|String|20|100|
F_JIKEN_NO|事件番号|String|20|100|
F_JIKEN_NENGO_CODE2|事件年号コード2|Long|0|0|
F_JIKEN_NENGO2|事件年号2|String|20|100|
F_JIKEN_NEN2|事件年2|Long|0|0|
F_JIKEN_KIGO2|事件記号2|String|20|100|
F_JIKEN_NO2|事件番号2|String|20|100|
F_JIKEN_NENGO_CODE3|事件年号コード3|Long|0|0|
F_JIKEN_NENGO3|事件年号3|String|20|100|
F_JIKEN_NEN3|事件年3|Long|0|0|
F_JIKEN_KIGO3|事件記号3|String|20|100|
F_JIKEN_NO3|事件番号3|String|20|100|
F_JIKEN_NENGO_CODE4|事件年号コード4|Long|0|0|
F_JIKEN_NENGO4|事件年号4|String|20|100|
F_JIKEN_NEN4|事件年4|Long|0|0|
F_JIKEN_KIGO4|事件記号4|String|20|100|
F_JIKEN_NO4|事件番号4|String|20|100|
F_JIKEN_NENGO_CODE5|事件年号コード5|Long|0|0|
F_JIKEN_NENGO5|事件年号5|String|20|100|
F_JIKEN_NEN5|事件年5|Long|0|0|
F_JIKEN_KIGO5|事件記号5|String|20|100|
F_JIKEN_NO5|事件番号5|String|20|100|
F_HAKKO_NO|発行番号|String|20|100|
F_GENCHO_NENGO_CODE|現調年号コード|Long|0|0|
F_GENCHO_NENGO|現調年号|String|20|100|@era
F_GENCHO_NEN|現調年|Long|0|0|
F_GENCHO_TUKI|現調月|Integer|0|0|
F_GENCHO_HI|現調日|Integer|0|0|
F_HYOKA_NENGO_CODE|評価年号コード|Long|0|0|
F_HYOKA_NENGO|評価年号|String|20|100|@era
F_HYOKA_NEN|評価年|Long|0|0|
F_HYOKA_TUKI|評価月|Integer|0|0|
F_HYOKA_HI|評価日|Integer|0|0|
F_JUMEI_NENGO_CODE|受命年号コード|Long|0|0|
F_JUMEI_NENGO|受命年号|String|20|100|
F_JUMEI_NEN|受命年|Long|0|0|
F_JUMEI_TUKI|受命月|Integer|0|0|
F_JUMEI_HI|受命日|Integer|0|0|
F_TEISHUTU_NENGO_CODE|提出年号コード|Long|0|0|
F_TEISHUTU_NENGO|提出年号|String|20|100|
F_TEISHUTU_NEN|提出年|Long|0|0|
F_TEISHUTU_TUKI|提出月|Integer|0|0|
F_TEISHUTU_HI|提出日|Integer|0|0|
F_SAIBAN_NAME|裁判所名|String|112|100|
F_SIKAKU_NAME|資格名|String|20|100|
F_TANTO_NAME|担当者|String|40|100|
F_HYOKA_BUN|価格の種類文章|Memo|0|0|
F_HYOKA_JOKEN_BUN|評価条件文章|Memo|0|0|
F_SHOSIKI_TYPE|書式タイプ|Integer|0|0|
F_HYOKA_TYPE|評価種類|Integer|0|0|
F_FONT_NAME|フォント名|String|20|100|"ＭＳ Ｐゴシック"
F_PAGE_NO_CHK|ページ番号有無|Integer|0|0|1
F_PAGE_NO_FORMAT|ページ番号スタイル|String|20|100|"-#-"
F_PAGE_ALGIN|ページ番号位置|Integer|0|0|
F_PAGE_START|開始ページ番号|Long|0|0|1
F_PRINT_SCALE|印刷スケール|Double|0|0|100
F_PRINT_TANI|印刷単位|Integer|0|0|
F_SLASH_FLG|斜線フラグ|Integer|0|0|
F_PAGE_OFFSETY|ページ番号垂直シフト|Double|0|0|
F_ROUND_CHK|価格丸め採用チェック|Integer|0|0|
F_ROUND_KBN|価格丸め方法|Integer|0|0|
F_ROUND1|価格丸め桁1|Double|0|0|
F_ROUND2|価格丸め桁2|Double|0|0|
F_ROUND3|価格丸め桁3|Double|0|0|
F_ROUND4|価格丸め桁4|Double|0|0|
F_ROUND5|価格丸め桁5|Double|0|0|
F_ROUND6|価格丸め桁6|Double|0|0|
F_ROUND7|価格丸め桁7|Double|0|0|
F_TOKKI_FREE_CHK|特記事項フリーチェック|Integer|0|0|
F_TOKKI_FREE|特記事項フリー文章|Memo|0|0|
F_SEIRI_KIGO|整理記号|String|20|100|
F_SEIRI_NO|整理番号|String|20|100|
F_MOKUTEKI_CHUKI|目的物件注記文章|Memo|0|0|
F_GAIYO_BKNNO_CHK|土地概況物件番号印字チェック|Integer|0|0|
F_KISO_BKNNO_CHK|基礎物件番号印字チェック|Integer|0|0|
F_LAST_BUN_CHK|付加文章印字チェック|Integer|0|0|
F_LAST_BUN|最終ページ付加文章|Memo|0|0|
F_KAKAKU_JITEN_KBN|価格時点区分|Integer|0|0|
F_TOTAL_HYO_CHK|合計価格表印字チェック|Integer|0|0|
F_SUB_TITLE|サブタイトル|String|40|100|
F_ELSE_TITLE|その他タイトル|String|40|100|
F_KENGAI_CHK|件外土地チェック|Integer|0|0|
F_JIKEN_NO_TXT|事件番号その他|String|30|100|
F_SONOTA_KISAI_TXT|その他記載|String|30|100|
F_TATEGAIKYO_PRN_FLG|建物概況区分印字フラグ|Integer|0|0|
F_GAIKYO_WAKU|概況枠印字調整|Integer|0|0|
F_FUZOKU_KIGO_CHK|附属建物記号チェック|Integer|0|0|0
F_KURAN_CHK|空欄チェック|Integer|0|0|0
F_RYUBOKU_UTIWAKE_PRN_CHK|立木内訳価格印字チェック|Integer|0|0|0
F_KYOYO_NEWPAGE_CHK|機械器具改ページ|Integer|0|0|0
F_SHUTARU_TATE_CHK|主たる建物チェック|Integer|0|0|
F_JIKEN_SONOTA_KISAI_TXT|事件番号その他記載|String|60|200|
F_JIKEN_SONOTA_KISAI_TXT2|事件番号その他記載2|String|60|200|
F_TOGO_CHK|等号チェック|Integer|0|0|
F_MOKUTEKI_SONOTA|目的物件その他文章|Memo|0|0|
F_BUKKEN_TYPE_CHK|物件種類印字チェック|Integer|0|0|0
F_TOTIFIGO_PRN_CHK|土地の符号印字チェック|Integer|0|0|0
F_BKNNO_BANGO_CHK|物件番号番号チェック|Integer|0|0|
F_TANTO_FONT_NAME|担当者フォント名|String|60|200|
F_TANTO_FONT_SIZE|担当者フォントサイズ|Integer|0|0|
F_TANTO_FONT_BOLD|担当者フォント強調|Integer|0|0|
F_KISO_BKN_TITLE|基礎物件タイトル|Integer|0|0|
F_HOSEI_BUN_FONT_SIZE|補正率文章フォントサイズ|Double|0|0|
F_GENCHO_NENGO_CODE2|現調年号コード2|Long|0|0|
F_GENCHO_NENGO2|現調年号2|String|20|100|""
F_GENCHO_NEN2|現調年2|Long|0|0|
F_GENCHO_TUKI2|現調月2|Integer|0|0|
F_GENCHO_HI2|現調日2|Integer|0|0|
F_GENCHO_NENGO_CODE3|現調年号コード3|Long|0|0|
F_GENCHO_NENGO3|現調年号3|String|20|100|""
F_GENCHO_NEN3|現調年3|Long|0|0|
F_GENCHO_TUKI3|現調月3|Integer|0|0|
F_GENCHO_HI3|現調日3|Integer|0|0|
F_KOJOTEITO_BUN_CHK|工場抵当文章印字チェック|Integer|0|0|
F_MOKUROKU_LAST_CHK|物件目録最終印字チェック|Integer|0|0|
F_FUZOKU_GENKYO_CHK|附属建物現況タイトルチェック|Integer|0|0|0
F_SIKICHIKEN_CHK|敷地権の表示チェック|Integer|0|0|0
F_TOTEN_CHK|文章中の読点|Integer|0|0|1
)";

// Defaults here can't be copied from the lists that share column names. F_KOBETU_RITU, F_TATE_RITU
// and F_TOTI_SIJO_RITU start at 0 in this table but at 1 in the T_TOTI list, and F_MEN_KBN starts
// at 3 but has no default in the T_YUKAMEN list. Titles aren't unique either: the F_TIN2 and
// F_TIN3 columns carry the same ones, so a column can be told apart only by its name or number.
// F_SHOZAI_IT_GEN is a Memo with a DB size of 255, unlike the Memo columns around it.
const char* const kGroup = R"(
F_CODE|連番|Long|0|0|
F_LINK_CODE|ﾘﾝｸｺｰﾄﾞ|Long|0|0|
F_BUKKEN_CODE|物件番号|Long|0|0|
F_CHK_PRINT|印字チェック|Integer|0|0|
F_TOTI_KBN|土地区分|Integer|0|0|
F_ITI_KOTU|位置交通|Memo|0|0|
F_FUKIN_JOKYO|付近の状況|Memo|0|0|
F_SIZEN_BUN|自然的条件|Memo|0|0|
F_KOHO_KOMOKU|公法上の規制項目|Memo|0|0|
F_KOHO_NAIYO|公法上の規制内容|Memo|0|0|
F_KAKUTI_BUN|画地条件|Memo|0|0|
F_SETUMEN_BUN|接面道路|Memo|0|0|
F_RIYO_JOKYO_BUN|土地利用状況|Memo|0|0|
F_KYOKYU_SHORI_BUN|供給処理施設|Memo|0|0|
F_TOKKI_JIKO_BUN|特記事項|Memo|0|0|
F_TOTI_RIYU_BUN|土地価格の評価理由|Memo|0|0|
F_TOTI_HOSEI_BUN|補正率内容文章|Memo|0|0|
F_TATE_RIYU_BUN|建物価格の評価理由|Memo|0|0|
F_SEKISAN_HYOKA_BUN|積算価格の評価文章|Memo|0|0|
F_SEKISAN_TUIKI_BUN|積算価格追記文章|Memo|0|0|
F_SIKITI_BUN|敷地利用権価格文章|Memo|0|0|
F_HYOKA_HANTEI_BUN|評価額判定文章|Memo|0|0|
F_KISO_TUIKI_BUN|基礎価格追記文章|Memo|0|0|
F_HIJUN_HOSEI_BUN|比準補正文章|Memo|0|0|
F_CHOSEI_BUN|調整価格文章|Memo|0|0|
F_UTIWAKE_BUN|内訳価格文章|Memo|0|0|
F_SONOTA_BUN|その他文章|Memo|0|0|
F_SEKISAN_TOTAL|積算価格合計|Double|0|0|
F_SHUEKI_TOTAL|収益価格合計|Double|0|0|
F_HIJUN_TOTAL|比準価格合計|Double|0|0|
F_SEKISAN_KAJU|積算重視比率|Double|0|0|1
F_SHUEKI_KAJU|収益重視比率|Double|0|0|1
F_HIJUN_KAJU|比準重視比率|Double|0|0|1
F_CHOSEI_SISAN_KAKAKU|調整後試算価格|Double|0|0|
F_CHOSEI_KAKAKU|調整後価格|Double|0|0|
F_IKKATU_KAKAKU|一括価格|Double|0|0|
F_TISEKI_KEI|地積計|Double|0|0|
F_TATE_KEI|建物価格計|Double|0|0|
F_TOTI_KEI|土地価格計|Double|0|0|
F_MEN_KBN|面積区分|Integer|0|0|3
F_KOBETU_RITU|個別格差|Double|0|0|0
F_TATE_RITU|建付減価補正率|Double|0|0|0
F_TOTI_SIJO_RITU|土地市場性修正率|Double|0|0|0
F_SAIYO_GENKA|原価法採用|Integer|0|0|
F_SAIYO_SHUEKI|収益還元法採用|Integer|0|0|
F_SAIYO_HIJUN|取引事例比較法採用|Integer|0|0|
F_FUZOKU_SIRYO|附属資料|Memo|0|0|
F_SANKO_BUN|参考価格文章|Memo|0|0|
F_SO_SHUEKI|総収益|Double|0|0|
F_RATE|粗利回り|Double|0|0|
F_KIKEN_RITU|危険率|Double|0|0|
F_SISAN_KAKAKU|試算評価額|Double|0|0|
F_SHUEKI_KAKAKU|収益価格|Double|0|0|
F_SHOZAI_IT|所在(一棟)|Memo|0|0|
F_SHOZAI_IT_GEN|所在現況(一棟)|Memo|0|255|
F_TATE_NO_IT|建物番号(一棟)|String|60|255|
F_TATE_NO_IT_GEN|建物番号現況(一棟)|String|40|255|
F_YUKA_MEN|床面積|Double|0|0|
F_YUKA_MEN_GEN|床面積現況|Double|0|0|
F_MEN_TEXT|面積説明|String|10|100|
F_MEN_TEXT_GEN|面積説明現況|String|10|100|
F_TOKI_FREE|登記簿フリー文章|Memo|0|0|
F_GEN_FREE|現況フリー文章|Memo|0|0|
F_MANSION_NAME|マンション名(一棟)|String|40|255|
F_TATE_YOTO|建物の用途|String|208|255|
F_KOSU|総戸数(一棟)|Double|0|0|
F_KENTIKU_FUMEI|建築年月日不明|Integer|0|0|
F_KOZO_IT|構造(一棟)|String|208|255|
F_KOZO_ITM|目的物件構造(一棟)|String|208|255|
F_KOZO_ITM_GEN|目的物件構造(一棟)現況|String|208|255|
F_SIYO_IT|仕様(一棟)|Memo|0|0|
F_SETUBI_IT|設備(一棟)|Memo|0|0|
F_HINTO|品等|Memo|0|0|
F_KANRI_KETAI_BUN|管理形態文章|Memo|0|0|
F_KANRI_JOKYO|管理状況|Memo|0|0|
F_TOKKI_JIKO_BUN_IT|特記事項(一棟)|Memo|0|0|
F_SAIYO_GENKA_CHK|採用現価率|Integer|0|0|
F_KEIKA_RITU|経過減価|Double|0|0|
F_TEIRITU_KEI|定率現価計|Double|0|0|
F_KAN_GENKA|観察減価|Double|0|0|
F_ZANKA_RITU|残価率|Double|0|0|
F_GENKA_RITU|定額法による現価率|Double|0|0|
F_TEIRITU_GENKA|定率現価率|Double|0|0|
F_TEI_GENKA_HOSEI_RITU|定率現価補正率|Double|0|0|
F_TEI_GENKA_RITU|定率法による現価率|Double|0|0|
F_TEI_GENKA_NAIYO|定率現価率補正内容|String|20|255|
F_SONOTA_GENKA_RITU|その他現価率|Double|0|0|
F_GENKA_BUN|現価率文章|Memo|0|0|
F_IKKATU_CHK|一括価格チェック|Integer|0|0|
F_KOTEI_TITLE_NO|固定タイトル番号|String|20|100|""
F_KOTEI_NENGO|固定年号|String|20|100|@era
F_KOTEI_NEN|固定年|Long|0|0|
F_JIREI_BUN|事例価格文章|Memo|0|0|
F_DOJO_OSEN_BUN|土壌汚染文章|Memo|0|0|
F_DORO_JOKEN_BUN|道路条件文章|Memo|0|0|
F_RYUBOKU_BUN|立木文章|Memo|0|0|
F_SENYU_GAKU_SEKI|積算占有減価額|Double|0|0|
F_SENYU_GAKU_HJN|比準占有減価額|Double|0|0|
F_SENYU_GAKU_SHU|収益占有減価額|Double|0|0|
F_SEKISAN_TOTAL_MAE|占有減価前積算価格合計|Double|0|0|
F_SHUEKI_TOTAL_MAE|占有減価前収益価格合計|Double|0|0|
F_HIJUN_TOTAL_MAE|占有減価前比準価格合計|Double|0|0|
F_SIJO_RITU|市場性修正率|Double|0|0|1
F_QUELBO_RITU|競売市場性修正率|Double|0|0|1
F_KOJO_RITU|その他の控除率|Double|0|0|1
F_KOJO_GAKU|その他の控除額|Double|0|0|
F_UTIWAKE_TOTAL|内訳価格合計|Double|0|0|
F_SHOZAI|所在|Memo|0|0|
F_CHINTAI_NIN|賃貸人|Memo|0|0|
F_CHINSHAKU_NIN|賃借人|Memo|0|0|
F_KANKEI|所有者占有者の関係|Memo|0|0|
F_KEIYAKU_MOKU|契約目的|Memo|0|0|
F_KEIYAKU_MEN|契約面積|Memo|0|0|
F_KEIYAKU_NENGO1|契約年号1|String|20|100|
F_KEIYAKU_NEN1|契約年1|Long|0|0|
F_KEIYAKU_TUKI1|契約月1|Integer|0|0|
F_KEIYAKU_HI1|契約日1|Integer|0|0|
F_KEIYAKU_YYYYMMDD1|契約西暦1|String|20|100|
F_KEIYAKU_NENGO2|契約年号2|String|20|100|
F_KEIYAKU_NEN2|契約年2|Long|0|0|
F_KEIYAKU_TUKI2|契約月2|Integer|0|0|
F_KEIYAKU_HI2|契約日2|Integer|0|0|
F_KEIYAKU_YYYYMMDD2|契約西暦2|String|20|100|
F_KEIYAKU_NENSU|契約年数|Long|0|0|
F_KEIYAKU_NAIYO|契約内容|Memo|0|0|
F_TIN1_NENGO1|賃料当初年号1|String|20|100|
F_TIN1_NEN1|賃料当初年1|Long|0|0|
F_TIN1_TUKI1|賃料当初月1|Integer|0|0|
F_TIN1_HI1|賃料当初日1|Integer|0|0|
F_TIN1_YYYYMMDD1|賃料当初西暦1|String|20|100|
F_TIN1_NENGO2|賃料当初年号2|String|20|100|
F_TIN1_NEN2|賃料当初年2|Long|0|0|
F_TIN1_TUKI2|賃料当初月2|Integer|0|0|
F_TIN1_HI2|賃料当初日2|Integer|0|0|
F_TIN1_YYYYMMDD2|賃料当初西暦2|String|20|100|
F_TIN1_KIN_TXT|賃料当初金額内容|String|20|100|
F_TIN1_KIN|賃料当初金額|Double|0|0|
F_TIN2_NENGO1|賃料改訂年号1|String|20|100|
F_TIN2_NEN1|賃料改訂年1|Long|0|0|
F_TIN2_TUKI1|賃料改訂月1|Integer|0|0|
F_TIN2_HI1|賃料改訂日1|Integer|0|0|
F_TIN2_YYYYMMDD1|賃料改訂西暦1|String|20|100|
F_TIN2_NENGO2|賃料改訂年号2|String|20|100|
F_TIN2_NEN2|賃料改訂年2|Long|0|0|
F_TIN2_TUKI2|賃料改訂月2|Integer|0|0|
F_TIN2_HI2|賃料改訂日2|Integer|0|0|
F_TIN2_YYYYMMDD2|賃料改訂西暦2|String|20|100|
F_TIN2_KIN_TXT|賃料改訂金額内容|String|20|100|
F_TIN2_KIN|賃料改訂金額|Double|0|0|
F_TIN3_NENGO1|賃料改訂年号1|String|20|100|
F_TIN3_NEN1|賃料改訂年1|Long|0|0|
F_TIN3_TUKI1|賃料改訂月1|Integer|0|0|
F_TIN3_HI1|賃料改訂日1|Integer|0|0|
F_TIN3_YYYYMMDD1|賃料改訂西暦1|String|20|100|
F_TIN3_NENGO2|賃料改訂年号2|String|20|100|
F_TIN3_NEN2|賃料改訂年2|Long|0|0|
F_TIN3_TUKI2|賃料改訂月2|Integer|0|0|
F_TIN3_HI2|賃料改訂日2|Integer|0|0|
F_TIN3_YYYYMMDD2|賃料改訂西暦2|String|20|100|
F_TIN3_KIN_TXT|賃料改訂金額内容|String|20|100|
F_TIN3_KIN|賃料改訂金額|Double|0|0|
F_KENRI_KIN|権利金|Double|0|0|
F_SIKI_KIN|敷金|Double|0|0|
F_HOSHO_KIN|保証金|Double|0|0|
F_TAINO|地代の滞納|Memo|0|0|
F_TOKUYAKU|特約|Memo|0|0|
F_GENIN|原因|Memo|0|0|
F_KEUYAKU_UMU|契約書の有無|String|20|100|
F_TODOKE|農業委員会への届出|Memo|0|0|
F_TOKI_UMU|登記の有無|Memo|0|0|
F_KEIYAKU_NENGO3|契約年号3|String|20|100|
F_KEIYAKU_NEN3|契約年3|Long|0|0|
F_KEIYAKU_TUKI3|契約月3|Integer|0|0|
F_KEIYAKU_HI3|契約日3|Integer|0|0|
F_KEIYAKU_YYYYMMDD3|契約西暦3|String|20|100|
F_SENYU_NENGO|占有開始年号|String|20|100|
F_SENYU_NEN|占有開始年|Long|0|0|
F_SENYU_TUKI|占有開始月|Integer|0|0|
F_SENYU_HI|占有開始日|Integer|0|0|
F_SENYU_YYYYMMDD|占有開始西暦|String|20|100|
F_TEITO_NENGO|抵当権設定年号|String|20|100|
F_TEITO_NEN|抵当権設定年|Long|0|0|
F_TEITO_TUKI|抵当権設定月|Integer|0|0|
F_TEITO_HI|抵当権設定日|Integer|0|0|
F_TEITO_YYYYMMDD|抵当権設定西暦|String|20|100|
F_YAKU_CHK|床面積約チェック|Integer|0|0|
F_YAKU_CHK_GEN|床面積約チェック現況|Integer|0|0|
F_CHK_ZERO|00表示|Integer|0|0|1
F_CHK_ZERO_GEN|00表示現況|Integer|0|0|1
F_CHK_ZERO_CALC|00表示計算|Integer|0|0|1
F_KENTIKU_BUN|建築年数文章|Memo|0|0|
F_KOTEI_TUKI|固定月|Integer|0|0|
F_KOTEI_HI|固定日|Integer|0|0|
F_KISO_TITLE_CHK|基礎となる価格タイトルチェック|Integer|0|0|
F_MANSION_TITLE|マンション名タイトル|String|40|255|
F_HIKIUKESAIMU|引受債務相当額|Double|0|0|
F_KYOYO_GAIYO_BUN|供用概要文章|Memo|0|0|
F_KYOYO_RIYU_BUN|供用価格の評価理由|Memo|0|0|
F_KYOYO_GENKA_BUN|供用現価率文章|Memo|0|0|
F_KYOYO_UTIWAKERIYU_BUN|供用価格の内訳評価理由|Memo|0|0|
F_KYOYO_UTIWAKE_BUN|供用内訳価格文章|Memo|0|0|
F_KYOYO_KEI|供用物件価格計|Double|0|0|
F_KYOYO_IKKATU_KAKAKU|供用一括価格|Double|0|0|
F_RYUBOKU_UTIWAKE_BUN|立木内訳文章|Memo|0|0|
F_SEKISEN_TITLE_CHK|積算価格タイトル|Integer|0|0|
F_SISAN_KAKAKU_BUN|試算価格の調整文章|Memo|0|0|
F_TAINOKANRIHI_RITU|滞納管理費等相当額の減価|Double|0|0|1
F_HYOKAGAKU_SANSHUTU_BUN|評価額算出の過程文章|Memo|0|0|
F_KYOKYU_CHUKI_BUN|供給処理施設注記|Memo|0|0|
F_SIKITI_KAKAKU_BUN|敷地利用権価格文章|Memo|0|0|
F_KYOYO_UTI_GOKEI_CHK|供用内訳価格合計チェック|Integer|0|0|
)";

// This record has no F_BUKKEN_CODE column, so its second index is built on F_TITLE and F_TITLE_EDA
// instead, and both of those are String columns although their titles speak of numbers. Its four
// defaults cover both literal kinds: the numbers 1 and 0, and the quoted texts on F_KAKUTI_NO and
// F_SHOYUSHA_LABEL. The F_KAKUTI_NO of the T_KAKUTI list has no default, so the "a" belongs to
// this table alone.
const char* const kTree = R"(
F_CODE|連番|Long|0|0|
F_LINK_CODE|ﾘﾝｸｺｰﾄﾞ|Long|0|0|
F_TITLE|物件番号|String|20|100|
F_TITLE_EDA|物件枝番|String|20|100|
F_BUKKEN_TYPE|物件種類|Integer|0|0|
F_ROW|順序|Long|0|0|
F_PARENT_NO|親番号|Long|0|0|
F_HYOKA_CHK|評価チェック|Integer|0|0|1
F_GROUP_NO|グループ番号|Long|0|0|
F_MOKUTEKI_PRN|目的物件印字|Integer|0|0|
F_GAIKYO_PRN|物件概況印字|Integer|0|0|
F_SHOSIKI_TYPE|書式タイプ|Integer|0|0|
F_DEL_FLG|削除フラグ|Integer|0|0|
F_TOTI_TYPE|土地タイプ|Integer|0|0|
F_CHILDREN|子供数|Long|0|0|
F_SORT_NO|ソート順|Long|0|0|
F_SHOYUSHA_PRN_CHK|所有者印字チェック|Integer|0|0|0
F_KAKUTI_NO|画地番号|String|20|100|"a"
F_SHOYUSHA_LABEL|所有者ラベル|String|20|255|"所有者"
)";

// F_ROW is the last field of this table's second index, after the link code and the property
// number. F_FILE_NAME has a length of 100 but a DB size of 255; the two sizes are separate values
// and each is checked by itself.
const char* const kMokuroku = R"(
F_CODE|連番|Long|0|0|
F_LINK_CODE|ﾘﾝｸｺｰﾄﾞ|Long|0|0|
F_BUKKEN_CODE|物件番号|Long|0|0|
F_ROW|行番号|Long|0|0|
F_FILE_NAME|ファイル名|String|100|255|
F_PAGE|ページ番号|Long|0|0|
)";

// Most rates start at 1, but F_SENYU_RITU starts at 0 here and at 1 in the T_TATE, T_MAN and
// T_KYOYO lists, so the lines are not interchangeable. F_KOSEIHI is on another scale and starts at
// 100. The numerator and denominator pairs, F_KYOYU_BUNSI with F_KYOYU_BUNBO and F_SIKITI_RITU
// with F_SIKITI_RITU2, both start at 1, which makes the opening share 1/1, the whole. A
// denominator without a default would lose that.
const char* const kToti = R"(
F_CODE|連番|Long|0|0|
F_LINK_CODE|ﾘﾝｸｺｰﾄﾞ|Long|0|0|
F_BUKKEN_CODE|物件番号|Long|0|0|
F_CHK_BESSI|別紙チェック|Integer|0|0|0
F_BESSI_TEXT|別紙コメント|String|40|100|
F_SHOZAI|所在|Memo|0|0|
F_TIBAN|地番|String|20|100|
F_TIMOKU|地目|String|20|100|
F_TISEKI|地積|Double|0|0|
F_CHK_BESSI_GEN|別紙チェック現況|Integer|0|0|
F_TOKKI_TEXT|特記コメント|String|40|100|
F_SHOZAI_GEN|所在現況|Memo|0|0|
F_TIBAN_GEN|地番現況|String|20|100|
F_TIMOKU_GEN|地目現況|String|20|100|
F_TISEKI_GEN|地積現況|Double|0|0|
F_HYODAI_TOKKI|表題特記事項|Memo|0|0|
F_CHK_ZERO|00表示|Integer|0|0|1
F_CHK_ZERO_GEN|00表示現況|Integer|0|0|1
F_TOKI_FREE|登記簿フリー文章|Memo|0|0|
F_GEN_FREE|現況フリー文章|Memo|0|0|
F_HYOJUN_KAKAKU|標準価格|Double|0|0|
F_KOBETU_RITU|個別格差|Double|0|0|1
F_TISEKI_CALC|計算地積|Double|0|0|
F_RUIKEI|類型|Integer|0|0|
F_TATE_RITU|建付減価補正率|Double|0|0|1
F_KYOYU_BUNSI|共有持分割合分子|Double|0|0|1
F_KYOYU_BUNBO|共有持分割合分母|Double|0|0|1
F_TOTI_SIJO_RITU|土地市場性修正率|Double|0|0|1
F_KISO_KAKAKU|建付地価格|Double|0|0|
F_SIKITI_HANI_TISEKI|敷地範囲地積|Double|0|0|
F_SIKITI_HANI_KAKAKU|敷地範囲建付地価格|Double|0|0|
F_SIKITI_RITU|敷地利用権等割合分子|Double|0|0|1
F_SIKITI_RITU2|敷地利用権等割合分母|Double|0|0|1
F_SHAKUTI_RITU|借地権割合|Double|0|0|1
F_SIKITI_NAIYO|敷地利用権内容|String|20|255|
F_SIKITI_KAKAKU|敷地利用権価格|Double|0|0|
F_SEKI_KAKAKU|積算価格|Double|0|0|
F_CHOSEI_KAKAKU|調整後価格|Double|0|0|
F_WARI_KAKAKU|割付価格|Double|0|0|
F_SIJO_RITU|市場性修正率|Double|0|0|1
F_QUELBO_RITU|競売市場性修正率|Double|0|0|1
F_SONOTA_RITU|その他補正|Double|0|0|1
F_SENYU_RITU|占有減価率|Double|0|0|0
F_SENYU_GAKU|占有減価額|Double|0|0|
F_KOJO_RITU|その他の控除率|Double|0|0|1
F_KOJO_GAKU|その他の控除額|Double|0|0|
F_KOSEIHI|積算価格構成比|Double|0|0|100
F_SISAN_KAKAKU|試算評価額|Double|0|0|
F_HYOKAGAKU|評価額|Double|0|0|
F_HYOJUN_CODE|標準画地コード|Long|0|0|
F_KOTEI_KAKAKU|固定資産税額|Double|0|0|
F_KOTEI_CHK|固定資産印字チェック|Integer|0|0|
F_NOSIN_KISEI|農振法上の規制|String|60|255|
F_SINRIN_KISEI|森林法上の規制|String|60|255|
F_TISEKI_BUN|地積文章|Memo|0|0|
F_TISEKI_GEN_BUN|地積現況文章|Memo|0|0|
F_CHK_ZERO_CALC|00表示計算|Integer|0|0|1
F_KOBETU_RITU2|個別格差2|Double|0|0|1
F_SIKITI_CHK|敷地利用権チェック|Integer|0|0|
F_KOTEI_TANKA|固定資産税額単価|Double|0|0|
F_HIKIUKESAIMU|引受債務相当額|Double|0|0|
F_UCHIWAKE_KAKAKU|内訳価格|Double|0|0|
F_KIKAI_ARI|機械器具の合計価格有|Double|0|0|
F_KIKAI_NASHI|機械器具の合計価格無|Double|0|0|
F_TAINOKANRIHI_RITU|滞納管理費等相当額の減価|Double|0|0|1
F_CHK_YAKU_PRN|約印字チェック|Integer|0|0|0
F_HAIGU_RITU|配偶者居住権修正|Double|0|0|1
)";

// F_KAKUTI_NO, a String, closes this table's second index. F_ROW is present as well but takes no
// part in that index, so the position of a row can't be assumed to be indexed just because the
// column exists.
const char* const kKakuti = R"(
F_CODE|連番|Long|0|0|
F_LINK_CODE|ﾘﾝｸｺｰﾄﾞ|Long|0|0|
F_BUKKEN_CODE|物件番号|Long|0|0|
F_KAKUTI_NO|画地番号|String|20|100|
F_ROW|行番号|Long|0|0|
F_TOTI_RIYU_BUN|土地価格の評価理由|Memo|0|0|
F_HOSEI_BUN|補正率文章|Memo|0|0|
F_HYOJUN_CODE|標準画地コード|Long|0|0|
F_TOTI_KEI|土地価格計|Double|0|0|
F_RYUBOKU_KEI|立木価格計|Double|0|0|
F_IKKATU_KAKAKU|一括価格|Double|0|0|
F_DEL_FLG|削除フラグ|Integer|0|0|
)";

// There are two property numbers here, F_BUKKEN_CODE and F_SANSHO_BUKKEN_CODE, and only the first
// is in an index. F_ROW isn't indexed either, since the table uses the two-field link index. All
// nine defaults are 1 and sit on rates and share fractions; the prices and the area have none.
const char* const kSikiti = R"(
F_CODE|連番|Long|0|0|
F_LINK_CODE|ﾘﾝｸｺｰﾄﾞ|Long|0|0|
F_BUKKEN_CODE|物件番号|Long|0|0|
F_SANSHO_BUKKEN_CODE|参照物件番号|Long|0|0|
F_ROW|行番号|Long|0|0|
F_HYOJUN_CODE|標準画地コード|Long|0|0|
F_HYOJUN_KAKAKU|標準価格|Double|0|0|
F_KOBETU_RITU|個別格差|Double|0|0|1
F_TATE_RITU|建付減価補正率|Double|0|0|1
F_SIKITI_RITU|敷地利用権等割合分子|Double|0|0|1
F_SIKITI_RITU2|敷地利用権等割合分母|Double|0|0|1
F_SHAKUTI_RITU|借地権割合|Double|0|0|1
F_TISEKI_CHK|地積チェック|Integer|0|0|
F_TISEKI|地積|Double|0|0|
F_KYOYU_BUNSI|共有持分割合分子|Double|0|0|1
F_KYOYU_BUNBO|共有持分割合分母|Double|0|0|1
F_TOTI_SIJO_RITU|土地市場性修正率|Double|0|0|1
F_TOTI_SIKITI_KAKAKU|土地敷地利用権価格|Double|0|0|
F_HANI_RITU|範囲割合|Double|0|0|1
F_SIKITI_KAKAKU|敷地利用権価格|Double|0|0|
)";

// The width of a road is split in two: F_FUKUIN_YAKU is a two-character text for the "about" mark
// and F_FUKUIN is the number as a Double. F_DORO has a DB size of 20, while the other String
// columns in this list have 100 or 255, so it can't be filled in by analogy with its neighbours.
const char* const kSetumen = R"(
F_CODE|連番|Long|0|0|
F_LINK_CODE|ﾘﾝｸｺｰﾄﾞ|Long|0|0|
F_BUKKEN_CODE|物件番号|Long|0|0|
F_ROW|行番号|Long|0|0|
F_HOUI|方位|String|100|255|
F_FUKUIN_YAKU|幅員約|String|2|100|
F_FUKUIN|幅員|Double|0|0|
F_HOSO|舗装|String|10|255|
F_DORO|道路の種別|String|10|20|
F_KENTIKU_KIJUN|建築基準法|String|50|255|
)";

// F_INDEX, the sheet number, comes before F_ROW, and the second index uses them in that same
// order, so rows are told apart by sheet first and by line within the sheet next. Only F_SIJO_RITU
// and F_QUELBO_RITU have a default, 1 each; the other columns ending in _RITU, such as
// F_SEICHO_RITU and F_RIYO_RITU, are expected to have none.
const char* const kRyuboku = R"(
F_CODE|連番|Long|0|0|
F_LINK_CODE|ﾘﾝｸｺｰﾄﾞ|Long|0|0|
F_BUKKEN_CODE|物件番号|Long|0|0|
F_INDEX|シート番号|Long|0|0|
F_ROW|行番号|Long|0|0|
F_NAME|名前|String|60|255|
F_TANKA_TXT|単価説明|String|60|255|
F_TANKA|単価|Double|0|0|
F_SEICHO_RITU|成長性|Double|0|0|
F_KEISITU_RITU|形質|Double|0|0|
F_BUIKU_RITU|撫育|Double|0|0|
F_TIRI_RITU|地利|Double|0|0|
F_RINSO_RITU|林相割合|Double|0|0|
F_RYUBOKU_RITU|立木度|Double|0|0|
F_MEN|面積|Double|0|0|
F_SIJO_RITU|市場性修正率|Double|0|0|1
F_QUELBO_RITU|競売市場性修正率|Double|0|0|1
F_SISAN_KAKAKU|試算評価額|Double|0|0|
F_HYOKAGAKU|評価額|Double|0|0|
F_IKKATU_SISAN_KAKAKU|一括試算価格|Double|0|0|
F_IKKATU_KAKAKU|一括価格|Double|0|0|
F_RYUBOKU_BUN|立木文章|Memo|0|0|
F_RIYO_RITU|利用率|Double|0|0|
F_RIYO_ZAI|利用材積|Double|0|0|
F_SIJO_TANKA|市場単価|Double|0|0|
F_SIJO_KEIHI|市場経費|Double|0|0|
F_JIGYO_KAKAKU|伐出事業費|Double|0|0|
F_SANGEN_TANKA|山元立木単価|Double|0|0|
F_SANGEN_TANK_HON|山元立木単価本数|Double|0|0|
F_HONSU|本数|Double|0|0|
F_HON_TANKA|本単価|Double|0|0|
)";

// Both halves of the ownership share start at 1, so a new owner row stands for 1/1, full
// ownership, until other figures are entered. F_KBN is the last field of the second index, after
// F_ROW, so the index can tell apart two rows with the same row number and different kinds.
const char* const kShoyusha = R"(
F_CODE|連番|Long|0|0|
F_LINK_CODE|ﾘﾝｸｺｰﾄﾞ|Long|0|0|
F_BUKKEN_CODE|物件番号|Long|0|0|
F_ROW|行番号|Long|0|0|
F_KBN|区分|Integer|0|0|
F_SHOYUSHA|所有者|String|28|100|
F_KYOYU_BUNSI|共有持分割合分子|Double|0|0|1
F_KYOYU_BUNBO|共有持分割合分母|Double|0|0|1
)";

// A length may be larger than the DB size: F_KAOKU_NO has 208 against 100, so neither number
// limits the other. F_TATE_KBN is a Memo, although the similarly named F_TOTI_KBN and F_MEN_KBN in
// other lists are Integer. The twelve columns from F_SAIYO_GENKA_CHK to F_GENKA_BUN also appear,
// in the same order, in the T_GROUP, T_MAN and T_KYOYO lists, but the DB size of F_TEI_GENKA_NAIYO
// is 100 here and in T_KYOYO and 255 in the other two.
const char* const kTate = R"(
F_CODE|連番|Long|0|0|
F_LINK_CODE|ﾘﾝｸｺｰﾄﾞ|Long|0|0|
F_BUKKEN_CODE|物件番号|Long|0|0|
F_TATE_KBN|建物区分|Memo|0|0|
F_CHK_PRINT|印字チェック|Integer|0|0|
F_SHOZAI|所在|Memo|0|0|
F_SHOZAI_GEN|所在現況|Memo|0|0|
F_KAOKU_NO|家屋番号|String|208|100|
F_KAOKU_NO_GEN|家屋番号現況|String|208|100|
F_SHURUI|種類|String|208|100|
F_SHURUI_GEN|種類現況|String|208|100|
F_KOZO|構造|String|208|255|
F_KOZO_GEN|構造現況|String|208|255|
F_YUKA_MEN|床面積|Double|0|0|
F_YUKA_MEN_GEN|床面積現況|Double|0|0|
F_MEN_TEXT|面積説明|String|10|255|
F_MEN_TEXT_GEN|面積説明現況|String|10|255|
F_HYODAI_TOKKI|表題特記事項|Memo|0|0|
F_KENTIKU_FUMEI|建築年月日不明|Integer|0|0|
F_SIYO|仕様|Memo|0|0|
F_YUKA_MEN_BUN|床面積現況|Memo|0|0|
F_GENKYO_YOTO_BUN|現況用途等|Memo|0|0|
F_HINTO_BUN|品等|Memo|0|0|
F_HOSHU_BUN|保守管理の状態|Memo|0|0|
F_RIYO_JOKYO|建物の利用状況|Memo|0|0|
F_TOKKI_JIKO_BUN|特記事項|Memo|0|0|
F_TOKI_FREE|登記簿フリー文章|Memo|0|0|
F_GEN_FREE|現況フリー文章|Memo|0|0|
F_SAICHITATU_GENKA|再調達原価|Double|0|0|
F_YUKA_MEN_CALC|床面積計算|Double|0|0|
F_SAIYO_GENKA_CHK|採用現価率|Integer|0|0|
F_KEIKA_RITU|経過減価|Double|0|0|
F_TEIRITU_KEI|定率現価計|Double|0|0|
F_KAN_GENKA|観察減価|Double|0|0|
F_ZANKA_RITU|残価率|Double|0|0|
F_GENKA_RITU|定額法による現価率|Double|0|0|
F_TEIRITU_GENKA|定率現価率|Double|0|0|
F_TEI_GENKA_HOSEI_RITU|定率現価補正率|Double|0|0|
F_TEI_GENKA_RITU|定率法による現価率|Double|0|0|
F_TEI_GENKA_NAIYO|定率現価率補正内容|String|20|100|
F_SONOTA_GENKA_RITU|その他現価率|Double|0|0|
F_GENKA_BUN|現価率文章|Memo|0|0|
F_KOBETU_RITU|個別格差|Double|0|0|1
F_TATE_SIJO_RITU|建物市場性修正率|Double|0|0|1
F_TATE_KAKAKU|定額法建物価格|Double|0|0|
F_TEI_TATE_KAKAKU|定率法建物価格|Double|0|0|
F_FUZOKU_KAKAKU|附属建物加算額|Double|0|0|
F_KISO_KAKAKU|建物価格合計|Double|0|0|
F_SIKITI_KAKAKU|敷地利用権価格|Double|0|0|
F_CHOSEI_KAKAKU|調整後価格|Double|0|0|
F_WARI_KAKAKU|割付価格|Double|0|0|
F_SIJO_RITU|市場性修正率|Double|0|0|1
F_QUELBO_RITU|競売市場性修正率|Double|0|0|1
F_SENYU_RITU|占有減価率|Double|0|0|1
F_SENYU_GAKU|占有減価額|Double|0|0|
F_SISAN_KAKAKU|試算評価額|Double|0|0|
F_SEKI_KAKAKU|評価額|Double|0|0|
F_KOTEI_KAKAKU|固定資産税額|Double|0|0|
F_KOTEI_CHK|固定資産印字チェック|Integer|0|0|
F_KOSEIHI|積算価格構成比|Double|0|0|100
F_HYOKAGAKU|評価額|Double|0|0|
F_KOJO_RITU|その他の控除率|Double|0|0|1
F_KOJO_GAKU|その他の控除額|Double|0|0|
F_KYOYU_BUNSI|共有持分割合分子|Double|0|0|1
F_KYOYU_BUNBO|共有持分割合分母|Double|0|0|1
F_KOBETU_RITU2|個別格差2|Double|0|0|1
F_YAKU_CHK|床面積約チェック|Integer|0|0|
F_YAKU_CHK_GEN|床面積約チェック現況|Integer|0|0|
F_CHK_ZERO|00表示|Integer|0|0|1
F_CHK_ZERO_GEN|00表示現況|Integer|0|0|1
F_CHK_ZERO_CALC|00表示計算|Integer|0|0|1
F_KENTIKU_BUN|建築年数文章|Memo|0|0|
F_KOTEI_TANKA|固定資産税額単価|Double|0|0|
F_FUZOKU_TITLE_PRN|附属タイトル印字|Integer|0|0|
F_HIKIUKESAIMU|引受債務相当額|Double|0|0|
F_UCHIWAKE_KAKAKU|内訳価格|Double|0|0|
F_KIKAI_ARI|機械器具の合計価格有|Double|0|0|
F_KIKAI_NASHI|機械器具の合計価格無|Double|0|0|
F_TAINOKANRIHI_RITU|滞納管理費等相当額の減価|Double|0|0|1
F_CHK_YAKU_PRN|約印字チェック|Integer|0|0|0
F_HAIGU_RITU|配偶者居住権修正|Double|0|0|1
)";

// Many columns share their names with T_TATE, yet the sizes differ: F_KAOKU_NO and F_SHURUI have a
// DB size of 255 here and 100 there. A suffix says nothing about position, as F_KOBETU_RITU3
// stands well before F_KOBETU_RITU2. The second share fraction, F_KYOYU_BUNSI2 over
// F_KYOYU_BUNBO2, starts at 1/1 like the first. Titles repeat as well: F_SEKI_KAKAKU and
// F_HYOKAGAKU have the same one.
const char* const kMan = R"(
F_CODE|連番|Long|0|0|
F_LINK_CODE|ﾘﾝｸｺｰﾄﾞ|Long|0|0|
F_BUKKEN_CODE|物件番号|Long|0|0|
F_KAOKU_NO|家屋番号|String|208|255|
F_KAOKU_NO_GEN|家屋番号現況|String|208|255|
F_TATE_NO_SEN|専有建物番号|String|40|255|
F_TATE_NO_SEN_GEN|専有建物番号現況|String|40|255|
F_SHURUI|種類|String|208|255|
F_SHURUI_GEN|種類現況|String|208|255|
F_KOZO|構造|String|208|255|
F_KOZO_GEN|構造現況|String|208|255|
F_YUKA_MEN|床面積|Double|0|0|
F_YUKA_MEN_GEN|床面積現況|Double|0|0|
F_MEN_TEXT|面積説明|String|10|255|
F_MEN_TEXT_GEN|面積説明現況|String|10|255|
F_GENKYO_BUN|現況文章|Memo|0|0|
F_HYODAI_TOKKI|特記事項|Memo|0|0|
F_TOKI_FREE|登記簿フリー文章|Memo|0|0|
F_GEN_FREE|現況フリー文章|Memo|0|0|
F_ITI|位置|Memo|0|0|
F_YUKA_MEN_BUN|床面積現況文章|Memo|0|0|
F_MADORI|間取り|String|40|255|
F_SIYO|仕様|Memo|0|0|
F_IJI_KANRI_BUN|維持管理の状態|Memo|0|0|
F_KANRI_HI|管理費|Memo|0|0|
F_SHUZEN_KAKAKU|修繕金積立金|Double|0|0|
F_TAINO_UMU|滞納金有無|String|10|255|
F_TAINO_KAKAKU|滞納金|Double|0|0|
F_RIYO_JOKYO|建物の利用状況|Memo|0|0|
F_TOKKI_JIKO_BUN_SEN|特記事項(専有)|Memo|0|0|
F_SAICHITATU_GENKA|再調達原価|Double|0|0|
F_YUKA_MEN_CALC|床面積計算|Double|0|0|
F_TATE_SIJO_RITU|建物市場性修正率|Double|0|0|1
F_TATE_KAKAKU|定額法建物価格|Double|0|0|
F_TEI_TATE_KAKAKU|定率法建物価格|Double|0|0|
F_FUZOKU_KAKAKU|附属建物加算額|Double|0|0|
F_KISO_KAKAKU|建物価格合計|Double|0|0|
F_SIKITI_KAKAKU|敷地利用権価格|Double|0|0|
F_CHOSEI_KAKAKU|調整後価格|Double|0|0|
F_WARI_KAKAKU|割付価格|Double|0|0|
F_KOBETU_RITU|個別格差|Double|0|0|1
F_SIJO_RITU|市場性修正率|Double|0|0|1
F_QUELBO_RITU|競売市場性修正率|Double|0|0|1
F_SENYU_RITU|占有減価率|Double|0|0|1
F_SENYU_GAKU|占有減価額|Double|0|0|
F_SISAN_KAKAKU|試算評価額|Double|0|0|
F_SEKI_KAKAKU|評価額|Double|0|0|
F_KOTEI_KAKAKU|固定資産税額|Double|0|0|
F_KOSEIHI|積算価格構成比|Double|0|0|100
F_HYOKAGAKU|評価額|Double|0|0|
F_KOJO_RITU|その他の控除率|Double|0|0|1
F_KOJO_GAKU|その他の控除額|Double|0|0|
F_KYOYU_BUNSI|共有持分割合分子|Double|0|0|1
F_KYOYU_BUNBO|共有持分割合分母|Double|0|0|1
F_HYOJUN_HIJUN|標準階の比準価格|Double|0|0|
F_YUKA_MEN_CALC2|床面積計算2|Double|0|0|
F_KOBETU_RITU3|個別格差比準|Double|0|0|1
F_SIJO_RITU3|市場性修正率比準|Double|0|0|1
F_KYOYU_BUNSI2|共有持分割合分子2|Double|0|0|1
F_KYOYU_BUNBO2|共有持分割合分母2|Double|0|0|1
F_HIJUN_KAKAKU|比準価格|Double|0|0|
F_SAIYO_GENKA_CHK|採用現価率|Integer|0|0|
F_KEIKA_RITU|経過減価|Double|0|0|
F_TEIRITU_KEI|定率現価計|Double|0|0|
F_KAN_GENKA|観察減価|Double|0|0|
F_ZANKA_RITU|残価率|Double|0|0|
F_GENKA_RITU|定額法による現価率|Double|0|0|
F_TEIRITU_GENKA|定率現価率|Double|0|0|
F_TEI_GENKA_HOSEI_RITU|定率現価補正率|Double|0|0|
F_TEI_GENKA_RITU|定率法による現価率|Double|0|0|
F_TEI_GENKA_NAIYO|定率現価率補正内容|String|20|255|
F_SONOTA_GENKA_RITU|その他現価率|Double|0|0|
F_GENKA_BUN|現価率文章|Memo|0|0|
F_KOBETU_RITU2|個別格差2|Double|0|0|1
F_KOTEI_CHK|固定資産印字チェック|Integer|0|0|
F_YAKU_CHK|床面積約チェック|Integer|0|0|
F_YAKU_CHK_GEN|床面積約チェック現況|Integer|0|0|
F_CHK_ZERO|00表示|Integer|0|0|1
F_CHK_ZERO_GEN|00表示現況|Integer|0|0|1
F_CHK_ZERO_CALC|00表示計算|Integer|0|0|1
F_KOZO_SEN|専有構造|String|208|255|
F_KOTEI_TANKA|固定資産税額単価|Double|0|0|
F_FUZOKU_TITLE_PRN|附属タイトル印字|Integer|0|0|
F_HIKIUKESAIMU|引受債務相当額|Double|0|0|
F_MEN_TEXT_CALC|面積説明計算|String|10|255|
F_TAINOKANRIHI_RITU|滞納管理費等相当額の減価|Double|0|0|1
F_CHK_YAKU_PRN|約印字チェック|Integer|0|0|0
F_HAIGU_RITU|配偶者居住権修正|Double|0|0|1
)";

// F_HON_WARI and F_TATE_WARI start at 100 rather than 1, so these shares are on a different scale
// from the rates that start at 1 elsewhere. F_SETU_WARI, the counterpart of F_HON_WARI, has no
// default at all, which is not the same as a default of 0: writing 0 in its last field would make
// the kind check fail. The era column F_KEN_NENGO has no era default either.
const char* const kKentiku = R"(
F_CODE|連番|Long|0|0|
F_LINK_CODE|ﾘﾝｸｺｰﾄﾞ|Long|0|0|
F_BUKKEN_CODE|物件番号|Long|0|0|
F_ROW|行番号|Long|0|0|
F_DATE_TYPE|日付種類|String|10|100|
F_KEN_NENGO_CODE|建築年号コード|Long|0|0|
F_KEN_NENGO|建築年号|String|20|100|
F_KEN_NEN|建築年|Long|0|0|
F_KEN_TUKI|建築月|Integer|0|0|
F_KEN_HI|建築日|Integer|0|0|
F_KENTIKU_FUMEI|建築年月日不明|Integer|0|0|
F_KEIKA_NEN|経過年数|Double|0|0|
F_HON_WARI|躯体割合|Double|0|0|100
F_SETU_WARI|設備割合|Double|0|0|
F_TATE_WARI|増築部分の構成割合|Double|0|0|100
F_HON_ZANZON_NEN|本体経済的残存耐用年数|Double|0|0|
F_SETU_ZANZON_NEN|設備経済的残存耐用年数|Double|0|0|
F_HON_ZEN_NEN|本体経済的全耐用年数|Double|0|0|
F_SETU_ZEN_NEN|設備経済的全耐用年数|Double|0|0|
F_KEIKA_RITU|経過減価|Double|0|0|
F_TEIRITU_RITU|定率現価率|Double|0|0|
F_TUIKI_BUN|追記文章|Memo|0|0|
F_KEIKA_YAKU_CHK|経過年数約チェック|Integer|0|0|
F_ZANZON_YAKU_CHK|残存約チェック|Integer|0|0|
)";

// The second index ends with F_ROW and then F_MEN_KBN, so rows with the same row number and
// different area kinds have different index entries. F_KAI_KBN is text, while the lower and upper
// floors, F_SITA and F_UE, are kept as Integer columns.
const char* const kYukaMen = R"(
F_CODE|連番|Long|0|0|
F_LINK_CODE|ﾘﾝｸｺｰﾄﾞ|Long|0|0|
F_BUKKEN_CODE|物件番号|Long|0|0|
F_ROW|行番号|Long|0|0|
F_MEN_KBN|面積区分|Integer|0|0|
F_KAI_KBN|階数区分|String|20|100|
F_SITA|下階|Integer|0|0|
F_UE|上階|Integer|0|0|
F_YUKA_MEN|床面積|Double|0|0|
F_YAKU_CHK|床面積約チェック|Integer|0|0|
)";

// This table has no F_ROW, and its second index stops at the property number. F_MOKU_BUKKEN_CODE
// holds a further property number that is not indexed. The five defaults, all 1, sit on the two
// market rates, the auction rate, the occupancy rate and the deduction rate; the rates inside the
// depreciation block have none.
const char* const kKyoyo = R"(
F_CODE|連番|Long|0|0|
F_LINK_CODE|ﾘﾝｸｺｰﾄﾞ|Long|0|0|
F_BUKKEN_CODE|物件番号|Long|0|0|
F_MOKUROKU_UMU_KBN|目録記載有無区分|Integer|0|0|
F_SHURUI|種類|String|208|100|
F_KOZO|構造|String|208|100|
F_KASUTO|箇数等|String|208|100|
F_SEISAKUSHA|製作者名等|String|208|100|
F_SEIZO_NENGO_CODE|製造年号コード|Long|0|0|
F_SEIZO_NENGO|製造年号|String|20|100|
F_SEIZO_NEN|製造年|Long|0|0|
F_SEIZO_TUKI|製造月|Integer|0|0|
F_SEIZO_HI|製造日|Integer|0|0|
F_KIGOBANGO|記号番号|String|208|100|
F_SONOTA|その他|Memo|0|0|
F_GENKYO|現況|Memo|0|0|
F_KIKAIKBN|機械器具等の区分|String|208|100|
F_RIYOJOKYO|管理及び利用状況|Memo|0|0|
F_KENTIKU_BUN|建築年数文章|Memo|0|0|
F_SHUTOKU_KAKAKU|取得価格|Double|0|0|
F_SAIYO_GENKA_CHK|採用現価率|Integer|0|0|
F_KEIKA_RITU|経過減価|Double|0|0|
F_TEIRITU_KEI|定率現価計|Double|0|0|
F_KAN_GENKA|観察減価|Double|0|0|
F_ZANKA_RITU|残価率|Double|0|0|
F_GENKA_RITU|定額法による現価率|Double|0|0|
F_TEIRITU_GENKA|定率現価率|Double|0|0|
F_TEI_GENKA_HOSEI_RITU|定率現価補正率|Double|0|0|
F_TEI_GENKA_RITU|定率法による現価率|Double|0|0|
F_TEI_GENKA_NAIYO|定率現価率補正内容|String|20|100|
F_SONOTA_GENKA_RITU|その他現価率|Double|0|0|
F_GENKA_BUN|現価率文章|Memo|0|0|
F_KISO_SIJO_RITU|基礎市場性修正率|Double|0|0|1
F_TATE_KAKAKU|定額法建物価格|Double|0|0|
F_TEI_TATE_KAKAKU|定率法建物価格|Double|0|0|
F_KISO_KAKAKU|機械器具等の価格|Double|0|0|
F_SEKI_KAKAKU|積算価格|Double|0|0|
F_SIJO_RITU|市場性修正率|Double|0|0|1
F_QUELBO_RITU|競売市場性修正率|Double|0|0|1
F_SENYU_RITU|占有減価率|Double|0|0|1
F_SENYU_GAKU|占有減価額|Double|0|0|
F_KOJO_RITU|その他の控除率|Double|0|0|1
F_KOJO_GAKU|その他の控除額|Double|0|0|
F_SISAN_KAKAKU|試算評価額|Double|0|0|
F_HYOKAGAKU|評価額|Double|0|0|
F_MOKU_BUKKEN_CODE|目的物件番号|Long|0|0|
F_SAIYO_DATE_CHK|採用日付|Integer|0|0|
)";

// Several choices are kept as a code with its text beside it, as in F_YOTO_TIIKI_CODE and
// F_YOTO_TIIKI. Those codes are Integer, but the era code F_TAINO_NENGO_CODE is Long, so the type
// can't be taken from the _CODE ending. Measures vary in the same way: F_KIBO and F_MAGUTI are
// Double, whereas the station and bus distances are String. Only the three grade rates
// F_KAISO_RITU, F_ITI_RITU and F_HINTO_RITU have a default.
const char* const kKani = R"(
F_CODE|連番|Long|0|0|
F_LINK_CODE|ﾘﾝｸｺｰﾄﾞ|Long|0|0|
F_BUKKEN_CODE|物件番号|Long|0|0|
F_KUIKI_KBN_CODE|都市計画区分コード|Integer|0|0|
F_KUIKI_KBN|都市計画区分|String|20|255|
F_YOTO_TIIKI_CODE|用途地域コード|Integer|0|0|
F_YOTO_TIIKI|用途地域|String|20|255|
F_KENPEI_RITU1|指定建ぺい率|Double|0|0|
F_KENPEI_RITU2|基準建ぺい率|Double|0|0|
F_YOSEKI_RITU1|指定容積率|Double|0|0|
F_YOSEKI_RITU2|基準容積率|Double|0|0|
F_BOKA_TIIKI_CODE|防火地域コード|Integer|0|0|
F_BOKA_TIIKI|防火地域|String|6|255|
F_SONOTA_KISEI|その他の規制|String|20|255|
F_KIBO_YAKU|規模約|String|6|100|
F_KIBO|規模|Double|0|0|
F_MAGUTI_YAKU|間口約|String|6|100|
F_MAGUTI|間口|Double|0|0|
F_MAGUTI2|間口2|Double|0|0|
F_OKUYUKI_YAKU|奥行約|String|6|100|
F_OKUYUKI|奥行|Double|0|0|
F_OKUYUKI2|奥行2|Double|0|0|
F_KEIJO_CODE|形状コード|Integer|0|0|
F_KEIJO|形状|String|10|255|
F_TISEI|地勢|String|20|255|
F_KOUTEISA|高低差|String|20|255|
F_SETUMEN_KANKEI|接面道路との関係|String|20|255|
F_SIKITI_WARI|敷地権割合|String|20|255|
F_SUIDO|上水道|String|40|255|
F_GESUI|下水道|String|40|255|
F_GASU|ガス|String|40|255|
F_SIYO_KOZO|仕様構造|String|40|255|
F_YANE|屋根|String|40|255|
F_GAIHEKI|外壁|String|40|255|
F_NAIHEKI|内壁|String|40|255|
F_TENJO|天井|String|40|255|
F_YUKA|床|String|40|255|
F_SETUBI|設備|String|40|255|
F_SIYO_SONOTA|仕様その他|String|40|255|
F_KAISO_UE|階層上|Double|0|0|
F_KAISO_SITA|階層下|Double|0|0|
F_GENKYO_YOTO|現況用途|String|40|255|
F_MADORI|間取り|String|40|255|
F_HINTO|品等|String|10|255|
F_HOSHU_KANRI|保守管理|String|10|255|
F_EREBETER|エレベーター有無|String|10|255|
F_CHUSHA|駐車場|String|20|255|
F_SHUKAI|集会所有無|String|10|255|
F_SETUBI_SONOTA|設備その他|String|20|255|
F_SIYO_SIZAI|使用資材|String|48|255|
F_SEKO|施工|String|48|255|
F_SEKKEI_RYOHI|設計の良否|String|10|255|
F_KANRI_UMU|管理組合有無|String|6|255|
F_KANRI_NAME|管理組合名称|String|20|255|
F_KANRI_HOJIN|管理組合法人格|String|6|255|
F_KANRI_HOSIKI|管理方式|String|48|255|
F_KANRI_KAISHA|管理会社|String|48|255|
F_KANRI_KETAI|管理形態|String|48|255|
F_KANRI_TEXT|管理費内容|String|10|255|
F_KANRI_KAKAKU|管理費|Double|0|0|
F_SHUZEN_TEXT|修繕金内容|String|10|255|
F_SHUZEN_KAKAKU|修繕金積立金|Double|0|0|
F_TAINO_UMU|滞納金有無|String|10|100|
F_TAINO_KAKAKU|滞納金|Double|0|0|
F_TAINO_NENGO_CODE|滞納年号コード|Long|0|0|
F_TAINO_NENGO|滞納年号|String|20|100|
F_TAINO_NEN|滞納年|Long|0|0|
F_TAINO_TUKI|滞納月|Integer|0|0|
F_TAINO_HI|滞納日|Integer|0|0|
F_KAISO_RITU|階層別格差|Double|0|0|1
F_ITI_RITU|位置別格差|Double|0|0|1
F_HINTO_RITU|品等格差|Double|0|0|1
F_NISSHO|日照|String|20|255|
F_KANGAI|灌漑排水|String|20|255|
F_DOJO|土壌の状態|String|20|255|
F_KOSAKU|耕作の難易|String|20|255|
F_KION|気温|String|20|255|
F_KANSITU|乾湿|String|20|255|
F_KAZE|風|String|20|255|
F_HYOKO|標高|String|20|255|
F_KEISHA_HOUI|傾斜方位|String|20|255|
F_KEISHA|傾斜|String|20|255|
F_KEISHA_ITI|傾斜位置|String|20|255|
F_JIMI|地味|String|20|255|
F_SETUMEN_HOUI|接面道路方位|String|20|255|
F_SETUMEN_SHURUI|接面道路種類|String|20|255|
F_SETUMEN_KYORI|接面道路距離|String|20|255|
F_HANSHUTU_TITEN|搬出地点|String|20|255|
F_HANSHUTU_KYORI|搬出距離|String|20|255|
F_ITIBA_NAME|市場名|String|20|255|
F_ITIBA_KYORI|市場距離|String|20|255|
F_SHURAKU_NAME|集落名|String|20|255|
F_SHURAKU_KYORI|集落距離|String|20|255|
F_JUSHU|樹種林令|String|20|255|
F_SEICHO|生長性|String|20|255|
F_KEISITU|立木の形質|String|20|255|
F_BUIKU|撫育状況|String|20|255|
F_NOSIN|農振法上の規制|String|20|255|
F_SHINRIN|森林法|String|20|255|
F_SIZEN_KOEN|自然公園法|String|20|255|
F_HOAN_RIN|保安林|String|20|255|
F_KAIHATU_KYOKA|開発許可|String|20|255|
F_HYOKO2|標高2|String|20|255|
F_HANSHUTU_JOKYO|搬出地点状況|String|20|255|
F_MOYORI_ROSEN|最寄り路線名|String|20|255|
F_MOYORI_EKIMEI|最寄り駅名|String|20|255|
F_MOYORI_HOUI|最寄り駅方位|String|10|255|
F_MOYORI_KYORI_KBN|最寄り駅距離区分|String|10|255|
F_MOYORI_YAKU|最寄り駅約|String|2|255|
F_MOYORI_KYORI|最寄り駅距離|String|20|255|
F_MOYORI_TANI|最寄り駅単位|String|2|255|
F_MOYORI_SONOTA|最寄り駅その他|String|30|255|
F_BASU_ROSEN|バス停路線名|String|20|255|
F_BASU_EKIMEI|バス停名|String|20|255|
F_BASU_HOUI|バス停方位|String|10|255|
F_BASU_KYORI_KBN|バス停距離区分|String|10|255|
F_BASU_YAKU|バス停約|String|2|255|
F_BASU_KYORI|バス停距離|String|20|255|
F_BASU_TANI|バス停単位|String|2|255|
F_CHISEKI_YAKU|地積約|String|6|100|
F_CHISEKI|地積|Double|0|0|
F_KIBO_SETUMEI|規模説明|String|20|100|
F_TOSHIGASU|都市ガス|String|40|255|
)";

// One table's expectations together with the recipe for building its record. The three tests read
// the same entries, so a new table entered once in the list gets its columns, indexes and default
// count checked, provided that its count is added to the map in the last test too.
struct Expected {
    // Compared with the name the record reports, printed in failure messages and used as the key
    // into the map of default counts, so all three have to be spelled alike.
    const char* table;
    // Builds a new record on each call and hands its ownership to the caller. Each test makes its
    // own, so nothing done to a record in one test or loop pass reaches another.
    std::function<std::unique_ptr<TableRecord>()> make;
    // Points at one of the lists above. Those are string literals that live for the whole run, so
    // keeping the bare pointer is enough.
    const char* columns;
    QStringList indexes;  // "name:field,field" in order; "!" marks the primary index
    // The access kind the record must report. The five Raw tables, T_MOKUROKU, T_SETUMEN,
    // T_SHOYUSHA, T_KENTIKU and T_YUKAMEN, all have F_ROW in their second index, but the reverse
    // doesn't hold: T_RYUBOKU has it too and is Converting. The kind therefore has to be stated
    // for each table.
    TableRecord::GetKind kind;
};

// Shared by every table: the index is named PrimaryKey, is flagged as primary and covers F_CODE
// alone. The spelling has to match what indexText produces, with the "!" directly after the name
// and before the colon.
const QString kPk = QStringLiteral("PrimaryKey!:F_CODE");
// The index takes the name of its first field, which is why F_LINK_CODE stands on both sides of
// the colon. Tables with other fields in this index keep the same name, so only the field part
// tells the variants apart.
const QString kLink2 = QStringLiteral("F_LINK_CODE:F_LINK_CODE,F_BUKKEN_CODE");
// Same index name as the two-field form, with the row number added as the last field. It suits
// only tables whose index really ends there; T_SIKITI has an F_ROW column and still uses the
// shorter form.
const QString kLinkRow = QStringLiteral("F_LINK_CODE:F_LINK_CODE,F_BUKKEN_CODE,F_ROW");
using K = TableRecord::GetKind;

// Gives all the tests one list to walk, in a fixed order that decides only the order of the checks
// and failures. The entries differ from each other in more than their names, so copying a line for
// a new table means checking the column list, the second index and the access kind separately.
const std::vector<Expected>& expectedTables()
{
    // Built once, on the first call from a test, and kept until the program ends, so the returned
    // reference and the entries taken from it stay valid. It stores factories rather than finished
    // records, which leaves it constant while each test works on records of its own.
    static const std::vector<Expected> list = {
        {"T_PROPATY", make<ClsTProp>, kProp, {kPk, "F_KEY:F_KEY"}, K::Converting},
        {"T_WAREKI", makeMst, kMst, {kPk}, K::Converting},
        {"T_HYODAI", make<ClsTHyodai>, kHyodai, {kPk, kLink2}, K::Converting},
        {"T_GROUP", make<ClsTGroup>, kGroup, {kPk, kLink2}, K::Converting},
        {"T_TREE", make<ClsTTree>, kTree, {kPk, "F_LINK_CODE:F_LINK_CODE,F_TITLE,F_TITLE_EDA"}, K::Converting},
        {"T_MOKUROKU", make<ClsTMokuroku>, kMokuroku, {kPk, kLinkRow}, K::Raw},
        {"T_TOTI", make<ClsTToti>, kToti, {kPk, kLink2}, K::Converting},
        {"T_KAKUTI", make<ClsTKakuti>, kKakuti, {kPk, "F_LINK_CODE:F_LINK_CODE,F_BUKKEN_CODE,F_KAKUTI_NO"},
         K::Converting},
        {"T_SIKITI", make<ClsTSikiti>, kSikiti, {kPk, kLink2}, K::Converting},
        {"T_SETUMEN", make<ClsTSetumen>, kSetumen, {kPk, kLinkRow}, K::Raw},
        {"T_RYUBOKU", make<ClsTRyuboku>, kRyuboku, {kPk, "F_LINK_CODE:F_LINK_CODE,F_BUKKEN_CODE,F_INDEX,F_ROW"},
         K::Converting},
        {"T_SHOYUSHA", make<ClsTShoyusha>, kShoyusha, {kPk, "F_LINK_CODE:F_LINK_CODE,F_BUKKEN_CODE,F_ROW,F_KBN"},
         K::Raw},
        {"T_TATE", make<ClsTTate>, kTate, {kPk, kLink2}, K::Converting},
        {"T_MAN", make<ClsTMan>, kMan, {kPk, kLink2}, K::Converting},
        {"T_KENTIKU", make<ClsTKentiku>, kKentiku, {kPk, kLinkRow}, K::Raw},
        {"T_YUKAMEN", make<ClsTYukaMen>, kYukaMen,
         {kPk, "F_LINK_CODE:F_LINK_CODE,F_BUKKEN_CODE,F_ROW,F_MEN_KBN"}, K::Raw},
        {"T_KYOYO", make<ClsTKyoyo>, kKyoyo, {kPk, kLink2}, K::Converting},
        {"T_KANI", make<ClsTKani>, kKani, {kPk, kLink2}, K::Converting},
    };
    // Returned by reference, so the loops in the tests don't copy the entries.
    return list;
}

// Turns an index definition into the compact form used in the expected list, so that a whole index
// is compared as one text and a failure shows both sides in full. A primary index named PrimaryKey
// on F_CODE becomes "PrimaryKey!:F_CODE"; the two-field link index becomes
// "F_LINK_CODE:F_LINK_CODE,F_BUKKEN_CODE".
QString indexText(const schema::IndexDef& ix)
{
    // Collects the field names in the order they are defined. They must not be sorted, because the
    // order of the fields is part of what an index is and part of what the test checks.
    QStringList f;
    for (const char* n : ix.fields)
        f << QString::fromUtf8(n);
    // The brackets around the choice of "!" are needed: + binds more tightly than ?:, so without
    // them the name and the flag would be joined before the condition is looked at. An ordinary
    // index adds nothing between its name and the colon.
    return QString::fromUtf8(ix.name) + (ix.primary ? "!" : "") + ":" + f.join(',');
}

// Walks each expected list line by line and compares it with the record's accessors and its
// schema. An EXPECT that fails lets the loop go on, so one run can report many wrong columns. An
// ASSERT that fails leaves the whole test, and the tables after that one are then not looked at.
TEST(StructureSchema, ColumnsTitlesTypesSizesAndDefaults)
{
    for (const Expected& e : expectedTables()) {
        // The checks below are the same for every table, so the table name is attached to each
        // failure; without it a message would not tell which record is wrong.
        SCOPED_TRACE(e.table);
        const std::unique_ptr<TableRecord> r = e.make();
        // The raw strings start and end with a line break, which would give an empty first and
        // last entry; skipping empty parts removes them and leaves one entry per column. Only
        // truly empty lines are dropped, so a line holding just spaces would count as a column.
        const QStringList lines = QString::fromUtf8(e.columns).split('\n', Qt::SkipEmptyParts);
        EXPECT_EQ(r->TableName(), e.table);
        // This has to stop the test, because the loop below uses the number of expected lines to
        // step through the record's columns. With more lines than columns it would go past the
        // end. It also catches a column added to the record but not to the list.
        ASSERT_EQ(r->ItemCount(), lines.size());
        EXPECT_EQ(r->getKind(), e.kind);
        // Expected of every table, including those such as T_MOKUROKU and T_KAKUTI whose columns
        // have no default at all. The flag therefore can't be read as "at least one column has a
        // default"; the last test counts those.
        EXPECT_TRUE(r->tableDef().hasDefaults);
        // Counts from 1 because the record's accessors number columns that way. The expected lines
        // and the schema's column array start at 0, hence the i - 1 wherever they are used.
        for (int i = 1; i <= lines.size(); ++i) {
            // Empty parts are kept here, unlike in the split into lines: a column without a
            // default ends in "|", and the empty text after it has to survive as the sixth field.
            const QStringList f = lines[i - 1].split('|');
            // Guards f[0] to f[5] below. Leaving off the final "|" gives five fields and an extra
            // "|" gives seven, and either one ends the test with the faulty line printed.
            ASSERT_EQ(f.size(), 6) << lines[i - 1].toStdString();
            // Adds the column name to the table name set outside the loop, and lasts for this pass
            // only, so a failure names both.
            SCOPED_TRACE(f[0].toStdString());
            EXPECT_EQ(r->ColName(i), f[0]);
            // Checks the way back from name to number. If a name occurred twice, the lookup could
            // give only one of the two positions, so this would fail for the other one even though
            // the name check above passes both times.
            EXPECT_EQ(r->ColIndex(f[0]), i);
            EXPECT_EQ(r->ColTitle(i), f[1]);
            EXPECT_EQ(r->ColType(i), f[2]);
            // toInt gives 0 for text that is not a number, so a mistyped size in a list is checked
            // as 0 rather than reported as unreadable. For a column whose size really is 0, such a
            // slip would go unnoticed.
            EXPECT_EQ(r->FieldLength(i), f[3].toInt());
            EXPECT_EQ(r->FieldDBLength(i), f[4].toInt());
            // The number stored in the column definition must agree with the position it is stored
            // at: the entry at array place 0 carries number 1. Moving a definition without
            // renumbering it fails here.
            EXPECT_EQ(r->tableDef().columns[i - 1].no, i);

            // The accessors above don't tell what sort of default a column has, so the rest of the
            // loop reads the definition itself.
            const schema::ColumnDef& c = r->tableDef().columns[i - 1];
            const QString& d = f[5];
            if (d.isEmpty()) {
                // A blank field demands that there is no default, which is stricter than a default
                // of 0. F_SETU_WARI is blank and must be None, while F_KURAN_CHK has a written 0
                // and must be Integer.
                EXPECT_EQ(c.defaultKind, schema::DefaultKind::None);
            } else if (d == "@era") {
                // Only the kind is compared. The value depends on the day the test runs, so a
                // fixed era text in the list would stop matching when the era changes.
                EXPECT_EQ(c.defaultKind, schema::DefaultKind::TodayGengo);
            } else if (d.startsWith('"')) {
                // The opening quote is what separates a text from a number, so a text default
                // written without quotes would end up in the number branch below.
                EXPECT_EQ(c.defaultKind, schema::DefaultKind::Text);
                // Strips the two quotes. The default of F_PAGE_NO_FORMAT is five characters long
                // with them, and taking 5 - 2 = 3 characters from position 1 leaves -#-.
                EXPECT_EQ(r->DefaultValue(i), vb::Variant(d.mid(1, d.size() - 2)));
            } else {
                // Integer describes how the default is written, not the type of the column:
                // F_PRINT_SCALE is a Double column and its default of 100 is still expected to be
                // of this kind.
                EXPECT_EQ(c.defaultKind, schema::DefaultKind::Integer);
                // The number is compared as a double, whatever the column type, so the 100 of
                // F_KOSEIHI is matched against a Variant holding 100.0 and the 1 of F_CHK_ZERO
                // against one holding 1.0.
                EXPECT_EQ(r->DefaultValue(i), vb::Variant(d.toDouble()));
            }
        }
    }
}

// Compares the complete list of indexes in one step, so a missing index, an extra one, a changed
// order, a different field order and a wrong primary flag all fail. A failure doesn't end the
// loop, and the remaining tables are still checked.
TEST(StructureSchema, IndexesInFieldOrder)
{
    for (const Expected& e : expectedTables()) {
        SCOPED_TRACE(e.table);
        const std::unique_ptr<TableRecord> r = e.make();
        QStringList got;
        // Keeps the order in which the schema defines its indexes. The expected lists put the
        // primary key first, so a schema with the same indexes the other way round doesn't match.
        for (const schema::IndexDef& ix : r->tableDef().indexes)
            got << indexText(ix);
        // Prints both lists when they differ, which shows the index at fault without a separate
        // check for each one.
        EXPECT_EQ(got, e.indexes);
    }
}

// A second tally, kept apart from the column lists. If a default were dropped from both the
// T_GROUP schema and its list, the column test would still pass, but the count here would be 15
// instead of 16. Changing a default's value leaves the counts alone; adding or removing one means
// updating the map as well. Defaults of 0 are included: the 4 for T_TREE takes in the 0 on
// F_SHOYUSHA_PRN_CHK.
TEST(StructureSchema, DefaultCountsPerRecord)
{
    // The number of columns with a default in each record's schema.
    const std::map<QString, int> counts = {
        {"T_PROPATY", 0}, {"T_WAREKI", 0},  {"T_HYODAI", 19},  {"T_GROUP", 16},   {"T_TREE", 4},
        {"T_MOKUROKU", 0}, {"T_TOTI", 22},  {"T_KAKUTI", 0},   {"T_SIKITI", 9},   {"T_SETUMEN", 0},
        {"T_RYUBOKU", 2}, {"T_SHOYUSHA", 2}, {"T_TATE", 16},   {"T_MAN", 20},     {"T_KENTIKU", 2},
        {"T_YUKAMEN", 0}, {"T_KYOYO", 5},   {"T_KANI", 3},
    };
    // Driven by the list of tables, not by the map, so a map entry whose table is no longer in the
    // list would simply never be read.
    for (const Expected& e : expectedTables()) {
        const std::unique_ptr<TableRecord> r = e.make();
        int n = 0;
        // Starts at 0, unlike the loop in the column test, because it reads the schema's array
        // directly and doesn't go through the accessors that count from 1. Each comparison adds 1
        // for a column with a default of whatever kind, era defaults included, and 0 for None.
        for (int i = 0; i < r->ItemCount(); ++i)
            n += r->tableDef().columns[i].defaultKind != schema::DefaultKind::None;
        // at throws when the table has no entry in the map, so a table added to the list without a
        // count makes the test fail instead of being compared with a silent 0. The name is added
        // to the message because this loop sets no trace.
        EXPECT_EQ(n, counts.at(e.table)) << e.table;
    }
}

}  // namespace
