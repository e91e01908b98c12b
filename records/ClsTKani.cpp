/*
 * Defines T_KANI and the fixed catalogue that tells which of its columns belong to which
 * quick-input dialog. A caller looks a dialog up by its window name and gets the title and the
 * column names to read and write. All dialogs of a property work on the same row, so a column
 * listed twice is one shared value.
 */
#include "records/ClsTKani.h"

namespace {

const schema::TableDef kKaniTable = schema::makeTable("T_KANI", ClsTKani::kColumns, {
    {schema::kLinkIndex, ClsTKani::names("F_LINK_CODE", "F_BUKKEN_CODE")},
});

}  // namespace

ClsTKani::ClsTKani() : TableRecordOf(kKaniTable, GetKind::Converting)
{
}

const schema::TableDef& ClsTKani::tableDef()
{
    return kKaniTable;
}

// The three frmDlgKoho dialogs overlap: frmDlgKoho and frmDlgKoho2 have nine columns in common,
// and frmDlgKoho3 shares three of these, the two F_KUIKI_KBN columns and F_SONOTA_KISEI. Changing
// a column in one entry therefore calls for a look at the others.
const std::vector<ClsTKani::Dialog>& ClsTKani::dialogs()
{
    // Built on the first call and kept until the program ends, so references and pointers into the
    // list stay valid.
    static const std::vector<Dialog> list = {
        {"frmDlgKoho", "公法上の規制（宅地）", names("F_KUIKI_KBN_CODE", "F_KUIKI_KBN", "F_YOTO_TIIKI_CODE", "F_YOTO_TIIKI", "F_KENPEI_RITU1", "F_KENPEI_RITU2", "F_YOSEKI_RITU1", "F_YOSEKI_RITU2", "F_BOKA_TIIKI_CODE", "F_BOKA_TIIKI", "F_SONOTA_KISEI")},
        {"frmDlgKoho2", "公法上の規制（農地）", names("F_KUIKI_KBN_CODE", "F_KUIKI_KBN", "F_YOTO_TIIKI_CODE", "F_YOTO_TIIKI", "F_KENPEI_RITU1", "F_KENPEI_RITU2", "F_YOSEKI_RITU1", "F_YOSEKI_RITU2", "F_NOSIN", "F_SONOTA_KISEI")},
        {"frmDlgKoho3", "公法上の規制（山林）", names("F_KUIKI_KBN_CODE", "F_KUIKI_KBN", "F_SHINRIN", "F_SIZEN_KOEN", "F_HOAN_RIN", "F_KAIHATU_KYOKA", "F_SONOTA_KISEI")},
        {"frmDlgKakuti", "画地条件", names("F_CHISEKI_YAKU", "F_CHISEKI", "F_KIBO_SETUMEI", "F_KIBO_YAKU", "F_KIBO", "F_MAGUTI_YAKU", "F_MAGUTI", "F_MAGUTI2", "F_OKUYUKI_YAKU", "F_OKUYUKI", "F_OKUYUKI2", "F_KEIJO_CODE", "F_KEIJO", "F_TISEI", "F_KOUTEISA", "F_SETUMEN_KANKEI", "F_SIKITI_WARI")},
        {"frmDlgKyokyu", "供給処理施設", names("F_SUIDO", "F_GESUI", "F_GASU", "F_TOSHIGASU")},
        {"frmDlgSizen", "自然的条件（農地）", names("F_NISSHO", "F_KANGAI", "F_DOJO", "F_KOSAKU", "F_TISEI")},
        {"frmDlgSizen2", "自然的条件（山林）", names("F_KION", "F_KANSITU", "F_KAZE", "F_HYOKO", "F_HYOKO2", "F_KEISHA_HOUI", "F_KEISHA", "F_KEISHA_ITI", "F_JIMI")},
        {"frmDlgDoro", "道路条件及び交通接近条件等", names("F_SETUMEN_HOUI", "F_SETUMEN_SHURUI", "F_SETUMEN_KYORI", "F_HANSHUTU_TITEN", "F_HANSHUTU_KYORI", "F_HANSHUTU_JOKYO", "F_ITIBA_NAME", "F_ITIBA_KYORI", "F_SHURAKU_NAME", "F_SHURAKU_KYORI")},
        {"frmDlgRyuboku", "立木（山林）", names("F_JUSHU", "F_SEICHO", "F_KEISITU", "F_BUIKU")},
        {"frmDlgIchi", "位置・交通", names("F_MOYORI_ROSEN", "F_MOYORI_EKIMEI", "F_MOYORI_HOUI", "F_MOYORI_KYORI_KBN", "F_MOYORI_YAKU", "F_MOYORI_KYORI", "F_MOYORI_TANI", "F_MOYORI_SONOTA", "F_BASU_ROSEN", "F_BASU_EKIMEI", "F_BASU_HOUI", "F_BASU_KYORI_KBN", "F_BASU_YAKU", "F_BASU_KYORI", "F_BASU_TANI")},
        {"frmDlgSiyo", "仕様", names("F_SIYO_KOZO", "F_YANE", "F_GAIHEKI", "F_NAIHEKI", "F_TENJO", "F_YUKA", "F_SETUBI", "F_SIYO_SONOTA")},
        {"frmDlgGenYoto", "現況用途", names("F_GENKYO_YOTO", "F_MADORI", "F_KAISO_UE", "F_KAISO_SITA")},
        {"frmDlgHinto", "品等", names("F_HINTO")},
        {"frmDlgHoshu", "保守管理", names("F_HOSHU_KANRI")},
        {"frmDlgSetubi", "設備", names("F_EREBETER", "F_CHUSHA", "F_SHUKAI", "F_SETUBI_SONOTA")},
        {"frmDlgTateHinto", "建物の品等", names("F_SIYO_SIZAI", "F_SEKO", "F_SEKKEI_RYOHI")},
        {"frmDlgKanri", "管理の形態等", names("F_KANRI_UMU", "F_KANRI_NAME", "F_KANRI_HOJIN", "F_KANRI_HOSIKI", "F_KANRI_KAISHA", "F_KANRI_KETAI")},
        {"frmDlgKanrihi", "管理費等", names("F_KANRI_TEXT", "F_KANRI_KAKAKU", "F_SHUZEN_TEXT", "F_SHUZEN_KAKAKU", "F_TAINO_UMU", "F_TAINO_KAKAKU", "F_TAINO_NENGO", "F_TAINO_NEN", "F_TAINO_TUKI", "F_TAINO_HI")},
        {"frmDlgKobetu2", "個別格差", names("F_KAISO_RITU", "F_ITI_RITU", "F_HINTO_RITU")},
    };
    return list;
}

// Searches from the front; the window names are distinct, so the first match is the one match. The
// caller does not own the result and must test it for nullptr.
const ClsTKani::Dialog* ClsTKani::dialog(const QString& formName)
{
    for (const Dialog& d : dialogs()) {
        // The comparison is exact and case-sensitive: "frmDlgKoho2" finds the second entry,
        // "frmdlgkoho2" finds none. Latin-1 is enough because the window names are plain ASCII,
        // which the titles are not.
        if (formName == QLatin1String(d.formName))
            return &d;
    }
    return nullptr;
}
