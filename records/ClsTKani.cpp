#include "records/ClsTKani.h"

#include "db/TableSchema.h"

namespace {

// Columns in record order; the list is also the table's schema.
const schema::ColumnDef kColumns[] = {
    {1, "F_CODE", "連番", "Long", 0, 0},
    {2, "F_LINK_CODE", "ﾘﾝｸｺｰﾄﾞ", "Long", 0, 0},
    {3, "F_BUKKEN_CODE", "物件番号", "Long", 0, 0},
    {4, "F_KUIKI_KBN_CODE", "都市計画区分コード", "Integer", 0, 0},
    {5, "F_KUIKI_KBN", "都市計画区分", "String", 20, 255},
    {6, "F_YOTO_TIIKI_CODE", "用途地域コード", "Integer", 0, 0},
    {7, "F_YOTO_TIIKI", "用途地域", "String", 20, 255},
    {8, "F_KENPEI_RITU1", "指定建ぺい率", "Double", 0, 0},
    {9, "F_KENPEI_RITU2", "基準建ぺい率", "Double", 0, 0},
    {10, "F_YOSEKI_RITU1", "指定容積率", "Double", 0, 0},
    {11, "F_YOSEKI_RITU2", "基準容積率", "Double", 0, 0},
    {12, "F_BOKA_TIIKI_CODE", "防火地域コード", "Integer", 0, 0},
    {13, "F_BOKA_TIIKI", "防火地域", "String", 6, 255},
    {14, "F_SONOTA_KISEI", "その他の規制", "String", 20, 255},
    {15, "F_KIBO_YAKU", "規模約", "String", 6, 100},
    {16, "F_KIBO", "規模", "Double", 0, 0},
    {17, "F_MAGUTI_YAKU", "間口約", "String", 6, 100},
    {18, "F_MAGUTI", "間口", "Double", 0, 0},
    {19, "F_MAGUTI2", "間口2", "Double", 0, 0},
    {20, "F_OKUYUKI_YAKU", "奥行約", "String", 6, 100},
    {21, "F_OKUYUKI", "奥行", "Double", 0, 0},
    {22, "F_OKUYUKI2", "奥行2", "Double", 0, 0},
    {23, "F_KEIJO_CODE", "形状コード", "Integer", 0, 0},
    {24, "F_KEIJO", "形状", "String", 10, 255},
    {25, "F_TISEI", "地勢", "String", 20, 255},
    {26, "F_KOUTEISA", "高低差", "String", 20, 255},
    {27, "F_SETUMEN_KANKEI", "接面道路との関係", "String", 20, 255},
    {28, "F_SIKITI_WARI", "敷地権割合", "String", 20, 255},
    {29, "F_SUIDO", "上水道", "String", 40, 255},
    {30, "F_GESUI", "下水道", "String", 40, 255},
    {31, "F_GASU", "ガス", "String", 40, 255},
    {32, "F_SIYO_KOZO", "仕様構造", "String", 40, 255},
    {33, "F_YANE", "屋根", "String", 40, 255},
    {34, "F_GAIHEKI", "外壁", "String", 40, 255},
    {35, "F_NAIHEKI", "内壁", "String", 40, 255},
    {36, "F_TENJO", "天井", "String", 40, 255},
    {37, "F_YUKA", "床", "String", 40, 255},
    {38, "F_SETUBI", "設備", "String", 40, 255},
    {39, "F_SIYO_SONOTA", "仕様その他", "String", 40, 255},
    {40, "F_KAISO_UE", "階層上", "Double", 0, 0},
    {41, "F_KAISO_SITA", "階層下", "Double", 0, 0},
    {42, "F_GENKYO_YOTO", "現況用途", "String", 40, 255},
    {43, "F_MADORI", "間取り", "String", 40, 255},
    {44, "F_HINTO", "品等", "String", 10, 255},
    {45, "F_HOSHU_KANRI", "保守管理", "String", 10, 255},
    {46, "F_EREBETER", "エレベーター有無", "String", 10, 255},
    {47, "F_CHUSHA", "駐車場", "String", 20, 255},
    {48, "F_SHUKAI", "集会所有無", "String", 10, 255},
    {49, "F_SETUBI_SONOTA", "設備その他", "String", 20, 255},
    {50, "F_SIYO_SIZAI", "使用資材", "String", 48, 255},
    {51, "F_SEKO", "施工", "String", 48, 255},
    {52, "F_SEKKEI_RYOHI", "設計の良否", "String", 10, 255},
    {53, "F_KANRI_UMU", "管理組合有無", "String", 6, 255},
    {54, "F_KANRI_NAME", "管理組合名称", "String", 20, 255},
    {55, "F_KANRI_HOJIN", "管理組合法人格", "String", 6, 255},
    {56, "F_KANRI_HOSIKI", "管理方式", "String", 48, 255},
    {57, "F_KANRI_KAISHA", "管理会社", "String", 48, 255},
    {58, "F_KANRI_KETAI", "管理形態", "String", 48, 255},
    {59, "F_KANRI_TEXT", "管理費内容", "String", 10, 255},
    {60, "F_KANRI_KAKAKU", "管理費", "Double", 0, 0},
    {61, "F_SHUZEN_TEXT", "修繕金内容", "String", 10, 255},
    {62, "F_SHUZEN_KAKAKU", "修繕金積立金", "Double", 0, 0},
    {63, "F_TAINO_UMU", "滞納金有無", "String", 10, 100},
    {64, "F_TAINO_KAKAKU", "滞納金", "Double", 0, 0},
    {65, "F_TAINO_NENGO_CODE", "滞納年号コード", "Long", 0, 0},
    {66, "F_TAINO_NENGO", "滞納年号", "String", 20, 100},
    {67, "F_TAINO_NEN", "滞納年", "Long", 0, 0},
    {68, "F_TAINO_TUKI", "滞納月", "Integer", 0, 0},
    {69, "F_TAINO_HI", "滞納日", "Integer", 0, 0},
    {70, "F_KAISO_RITU", "階層別格差", "Double", 0, 0, schema::DefaultKind::Integer, 1},
    {71, "F_ITI_RITU", "位置別格差", "Double", 0, 0, schema::DefaultKind::Integer, 1},
    {72, "F_HINTO_RITU", "品等格差", "Double", 0, 0, schema::DefaultKind::Integer, 1},
    {73, "F_NISSHO", "日照", "String", 20, 255},
    {74, "F_KANGAI", "灌漑排水", "String", 20, 255},
    {75, "F_DOJO", "土壌の状態", "String", 20, 255},
    {76, "F_KOSAKU", "耕作の難易", "String", 20, 255},
    {77, "F_KION", "気温", "String", 20, 255},
    {78, "F_KANSITU", "乾湿", "String", 20, 255},
    {79, "F_KAZE", "風", "String", 20, 255},
    {80, "F_HYOKO", "標高", "String", 20, 255},
    {81, "F_KEISHA_HOUI", "傾斜方位", "String", 20, 255},
    {82, "F_KEISHA", "傾斜", "String", 20, 255},
    {83, "F_KEISHA_ITI", "傾斜位置", "String", 20, 255},
    {84, "F_JIMI", "地味", "String", 20, 255},
    {85, "F_SETUMEN_HOUI", "接面道路方位", "String", 20, 255},
    {86, "F_SETUMEN_SHURUI", "接面道路種類", "String", 20, 255},
    {87, "F_SETUMEN_KYORI", "接面道路距離", "String", 20, 255},
    {88, "F_HANSHUTU_TITEN", "搬出地点", "String", 20, 255},
    {89, "F_HANSHUTU_KYORI", "搬出距離", "String", 20, 255},
    {90, "F_ITIBA_NAME", "市場名", "String", 20, 255},
    {91, "F_ITIBA_KYORI", "市場距離", "String", 20, 255},
    {92, "F_SHURAKU_NAME", "集落名", "String", 20, 255},
    {93, "F_SHURAKU_KYORI", "集落距離", "String", 20, 255},
    {94, "F_JUSHU", "樹種林令", "String", 20, 255},
    {95, "F_SEICHO", "生長性", "String", 20, 255},
    {96, "F_KEISITU", "立木の形質", "String", 20, 255},
    {97, "F_BUIKU", "撫育状況", "String", 20, 255},
    {98, "F_NOSIN", "農振法上の規制", "String", 20, 255},
    {99, "F_SHINRIN", "森林法", "String", 20, 255},
    {100, "F_SIZEN_KOEN", "自然公園法", "String", 20, 255},
    {101, "F_HOAN_RIN", "保安林", "String", 20, 255},
    {102, "F_KAIHATU_KYOKA", "開発許可", "String", 20, 255},
    {103, "F_HYOKO2", "標高2", "String", 20, 255},
    {104, "F_HANSHUTU_JOKYO", "搬出地点状況", "String", 20, 255},
    {105, "F_MOYORI_ROSEN", "最寄り路線名", "String", 20, 255},
    {106, "F_MOYORI_EKIMEI", "最寄り駅名", "String", 20, 255},
    {107, "F_MOYORI_HOUI", "最寄り駅方位", "String", 10, 255},
    {108, "F_MOYORI_KYORI_KBN", "最寄り駅距離区分", "String", 10, 255},
    {109, "F_MOYORI_YAKU", "最寄り駅約", "String", 2, 255},
    {110, "F_MOYORI_KYORI", "最寄り駅距離", "String", 20, 255},
    {111, "F_MOYORI_TANI", "最寄り駅単位", "String", 2, 255},
    {112, "F_MOYORI_SONOTA", "最寄り駅その他", "String", 30, 255},
    {113, "F_BASU_ROSEN", "バス停路線名", "String", 20, 255},
    {114, "F_BASU_EKIMEI", "バス停名", "String", 20, 255},
    {115, "F_BASU_HOUI", "バス停方位", "String", 10, 255},
    {116, "F_BASU_KYORI_KBN", "バス停距離区分", "String", 10, 255},
    {117, "F_BASU_YAKU", "バス停約", "String", 2, 255},
    {118, "F_BASU_KYORI", "バス停距離", "String", 20, 255},
    {119, "F_BASU_TANI", "バス停単位", "String", 2, 255},
    {120, "F_CHISEKI_YAKU", "地積約", "String", 6, 100},
    {121, "F_CHISEKI", "地積", "Double", 0, 0},
    {122, "F_KIBO_SETUMEI", "規模説明", "String", 20, 100},
    {123, "F_TOSHIGASU", "都市ガス", "String", 40, 255},
};

const schema::TableDef kTable = schema::makeTable("T_KANI", kColumns, {
    {"F_LINK_CODE", {"F_LINK_CODE", "F_BUKKEN_CODE"}},
});

}  // namespace

ClsTKani::ClsTKani() : TableRecord(kTable, GetKind::Converting)
{
}

const schema::TableDef& ClsTKani::tableDef()
{
    return kTable;
}

const std::vector<ClsTKani::Dialog>& ClsTKani::dialogs()
{
    static const std::vector<Dialog> list = {
        {"frmDlgKoho", "公法上の規制（宅地）", {"F_KUIKI_KBN_CODE", "F_KUIKI_KBN", "F_YOTO_TIIKI_CODE", "F_YOTO_TIIKI", "F_KENPEI_RITU1", "F_KENPEI_RITU2", "F_YOSEKI_RITU1", "F_YOSEKI_RITU2", "F_BOKA_TIIKI_CODE", "F_BOKA_TIIKI", "F_SONOTA_KISEI"}},
        {"frmDlgKoho2", "公法上の規制（農地）", {"F_KUIKI_KBN_CODE", "F_KUIKI_KBN", "F_YOTO_TIIKI_CODE", "F_YOTO_TIIKI", "F_KENPEI_RITU1", "F_KENPEI_RITU2", "F_YOSEKI_RITU1", "F_YOSEKI_RITU2", "F_NOSIN", "F_SONOTA_KISEI"}},
        {"frmDlgKoho3", "公法上の規制（山林）", {"F_KUIKI_KBN_CODE", "F_KUIKI_KBN", "F_SHINRIN", "F_SIZEN_KOEN", "F_HOAN_RIN", "F_KAIHATU_KYOKA", "F_SONOTA_KISEI"}},
        {"frmDlgKakuti", "画地条件", {"F_CHISEKI_YAKU", "F_CHISEKI", "F_KIBO_SETUMEI", "F_KIBO_YAKU", "F_KIBO", "F_MAGUTI_YAKU", "F_MAGUTI", "F_MAGUTI2", "F_OKUYUKI_YAKU", "F_OKUYUKI", "F_OKUYUKI2", "F_KEIJO_CODE", "F_KEIJO", "F_TISEI", "F_KOUTEISA", "F_SETUMEN_KANKEI", "F_SIKITI_WARI"}},
        {"frmDlgKyokyu", "供給処理施設", {"F_SUIDO", "F_GESUI", "F_GASU", "F_TOSHIGASU"}},
        {"frmDlgSizen", "自然的条件（農地）", {"F_NISSHO", "F_KANGAI", "F_DOJO", "F_KOSAKU", "F_TISEI"}},
        {"frmDlgSizen2", "自然的条件（山林）", {"F_KION", "F_KANSITU", "F_KAZE", "F_HYOKO", "F_HYOKO2", "F_KEISHA_HOUI", "F_KEISHA", "F_KEISHA_ITI", "F_JIMI"}},
        {"frmDlgDoro", "道路条件及び交通接近条件等", {"F_SETUMEN_HOUI", "F_SETUMEN_SHURUI", "F_SETUMEN_KYORI", "F_HANSHUTU_TITEN", "F_HANSHUTU_KYORI", "F_HANSHUTU_JOKYO", "F_ITIBA_NAME", "F_ITIBA_KYORI", "F_SHURAKU_NAME", "F_SHURAKU_KYORI"}},
        {"frmDlgRyuboku", "立木（山林）", {"F_JUSHU", "F_SEICHO", "F_KEISITU", "F_BUIKU"}},
        {"frmDlgIchi", "位置・交通", {"F_MOYORI_ROSEN", "F_MOYORI_EKIMEI", "F_MOYORI_HOUI", "F_MOYORI_KYORI_KBN", "F_MOYORI_YAKU", "F_MOYORI_KYORI", "F_MOYORI_TANI", "F_MOYORI_SONOTA", "F_BASU_ROSEN", "F_BASU_EKIMEI", "F_BASU_HOUI", "F_BASU_KYORI_KBN", "F_BASU_YAKU", "F_BASU_KYORI", "F_BASU_TANI"}},
        {"frmDlgSiyo", "仕様", {"F_SIYO_KOZO", "F_YANE", "F_GAIHEKI", "F_NAIHEKI", "F_TENJO", "F_YUKA", "F_SETUBI", "F_SIYO_SONOTA"}},
        {"frmDlgGenYoto", "現況用途", {"F_GENKYO_YOTO", "F_MADORI", "F_KAISO_UE", "F_KAISO_SITA"}},
        {"frmDlgHinto", "品等", {"F_HINTO"}},
        {"frmDlgHoshu", "保守管理", {"F_HOSHU_KANRI"}},
        {"frmDlgSetubi", "設備", {"F_EREBETER", "F_CHUSHA", "F_SHUKAI", "F_SETUBI_SONOTA"}},
        {"frmDlgTateHinto", "建物の品等", {"F_SIYO_SIZAI", "F_SEKO", "F_SEKKEI_RYOHI"}},
        {"frmDlgKanri", "管理の形態等", {"F_KANRI_UMU", "F_KANRI_NAME", "F_KANRI_HOJIN", "F_KANRI_HOSIKI", "F_KANRI_KAISHA", "F_KANRI_KETAI"}},
        {"frmDlgKanrihi", "管理費等", {"F_KANRI_TEXT", "F_KANRI_KAKAKU", "F_SHUZEN_TEXT", "F_SHUZEN_KAKAKU", "F_TAINO_UMU", "F_TAINO_KAKAKU", "F_TAINO_NENGO", "F_TAINO_NEN", "F_TAINO_TUKI", "F_TAINO_HI"}},
        {"frmDlgKobetu2", "個別格差", {"F_KAISO_RITU", "F_ITI_RITU", "F_HINTO_RITU"}},
    };
    return list;
}

const ClsTKani::Dialog* ClsTKani::dialog(const QString& formName)
{
    for (const Dialog& d : dialogs()) {
        if (formName == QLatin1String(d.formName))
            return &d;
    }
    return nullptr;
}
