/*
 * Composes the reference-price text by walking the lots of a group in the database and appending
 * to one growing string. MakeSankoKakakuBun collects the lot codes, then reads each lot's record
 * and options and writes a numbered heading, followed by MakeRinchiBun's text for forest use or by
 * ordinaryBlock for other uses. Breaks are put before a line, not after it, so an optional line
 * can be left out without leaving a gap. The punctuation conversion runs once, over the finished
 * text.
 */
#include "screens/general/SankoKakakuBun.h"

#include "common/EraDates.h"
#include "common/Rounding.h"
#include "document/BukkenRecord.h"
#include "document/OptionRows.h"
#include "document/PointNo.h"
#include "document/RecordSql.h"
#include "document/Touten.h"
#include "document/clsOption.h"
#include "platform/dao/Database.h"
#include "platform/dao/Recordset.h"
#include "platform/vb/VbError.h"
#include "platform/vb/VbRuntime.h"
#include "records/ClsTHyojun.h"
#include "records/ClsTTree.h"

#include <QStringList>

namespace {

// The query in MakeSankoKakakuBun spells out the same 9, so the two must change together.
constexpr std::int32_t kHyojunKind = 9;
const QString kCrLf = QStringLiteral("\r\n");

QString text(const ClsTHyojun& lot, std::string_view column)
{
    // The view carries its own length and need not end in a zero byte, so the size is passed along
    // with the pointer.
    return CnvStrVal(lot.COLDATA(QString::fromLatin1(column.data(), qsizetype(column.size()))));
}

double number(const ClsTHyojun& lot, std::string_view column)
{
    return CnvNumVal(lot.COLDATA(QString::fromLatin1(column.data(), qsizetype(column.size()))));
}

// A line break only after something.
void newLine(QString& out)
{
    if (!out.isEmpty())
        out += kCrLf;
}

// The caller passes F_JIREI_NAME2, which heading also prints as the second part of the point
// number. Small whole numbers are exact in a double, so == is enough here.
bool isForest(double use)
{
    return use == 13 || use == 20;
}

QString priceDate(const ClsTHyojun& lot)
{
    // The era stays text, while year, month and day are cut from double to 16-bit integers and
    // must fit that range.
    return FormatNenGappi(text(lot, ClsTHyojun::name("F_JITEN_NENGO")),
                          std::int16_t(number(lot, ClsTHyojun::name("F_JITEN_NEN"))),
                          std::int16_t(number(lot, ClsTHyojun::name("F_JITEN_TUKI"))),
                          std::int16_t(number(lot, ClsTHyojun::name("F_JITEN_HI"))), true);
}

// Public prices are whole square metres; cases carry two decimals.
QString area(const ClsTHyojun& lot)
{
    const double tiseki = number(lot, ClsTHyojun::name("F_TISEKI"));
    // A zero area gives an empty string without the unit, so the caller's line shows its label
    // alone.
    if (tiseki == 0)
        return QString();
    const double kbn = number(lot, ClsTHyojun::name("F_JIREI_KBN"));
    // With kind 0 an area of 1234 prints as 1,234㎡; with kind 3 an area of 1234.5 prints as
    // 1,234.50㎡.
    return vb::Format(tiseki, kbn == 0 || kbn == 1 ? QStringLiteral("#,##0") : QStringLiteral("#,##0.00")) +
           QStringLiteral("㎡");
}

void address2(const ClsTHyojun& lot, QString& out)
{
    const QString a2 = text(lot, ClsTHyojun::name("F_ADDRESS2"));
    // Nothing is added for an empty second address, not even a break, so both block builders can
    // call this unconditionally.
    if (a2.isEmpty())
        return;
    newLine(out);
    out += QStringLiteral("　 　 　 　 　") + QStringLiteral("「") + a2 + QStringLiteral("」");
}

QString heading(const ClsTHyojun& lot)
{
    const QString name1 = text(lot, ClsTHyojun::name("F_JIREI_NAME1"));
    const double name2 = number(lot, ClsTHyojun::name("F_JIREI_NAME2"));
    const double name3 = number(lot, ClsTHyojun::name("F_JIREI_NAME3"));
    // The kind chooses both the label and the function that composes the point number. Kinds 0 and
    // 1 hand over the number parts as doubles; the others turn them into whole numbers first. Kind
    // 2 has no case of its own and gets the general label.
    switch (int(number(lot, ClsTHyojun::name("F_JIREI_KBN")))) {
    case 0:
        return QStringLiteral("地価公示価格　") + MakeKojiPointNo(name1, name2, name3);
    case 1:
        return QStringLiteral("地価調査価格　") +
               MakeChosaPointNo(name1, name2, name3, number(lot, ClsTHyojun::name("F_KEN_CODE")));
    case 3:
        return QStringLiteral("取引事例価格　") + MakePointNo(name1, vb::CLng(name2), vb::CLng(name3));
    default:
        return QStringLiteral("事例価格　") + MakePointNo(name1, vb::CLng(name2), vb::CLng(name3));
    }
}

// A rate as a plain number.
QString plain(double value)
{
    return vb::CStr(value);
}

// Appends to text that already ends with the lot's heading, so each newLine here really breaks.
// Most labels are printed even when their value is empty; only the second address, the land
// category, the yearly change, the ratios and the further zoning note can drop out.
void ordinaryBlock(const ClsTHyojun& lot, const clsOption& option, QString& out)
{
    newLine(out);
    out += QStringLiteral("　所　　　　在：") + text(lot, ClsTHyojun::name("F_ADDRESS"));
    address2(lot, out);
    if (const QString timoku = text(lot, ClsTHyojun::name("F_TIMOKU")); !timoku.isEmpty()) {
        newLine(out);
        out += QStringLiteral("　地　　　　目：") + timoku;
    }
    newLine(out);
    // The number format comes from this lot's own options, so two blocks of one text may show
    // prices differently.
    out += QStringLiteral("　価　　　　格：") +
           vb::Format(number(lot, ClsTHyojun::name("F_JIREI_KAKAKU")), option.FormatString("公示等価格")) +
           QStringLiteral("円／㎡");
    // Zero counts as no rate given and drops the whole bracket. A fall is kept with its sign: -1.5
    // prints as （対前年変動率 -1.50％）.
    if (const double taizen = number(lot, ClsTHyojun::name("F_TAIZEN_RITU")); taizen != 0)
        out += QStringLiteral("（対前年変動率 ") + vb::Format(taizen, QStringLiteral("0.00")) + QStringLiteral("％") +
               QStringLiteral("）");
    newLine(out);
    out += QStringLiteral("　位　　　　置：") + text(lot, ClsTHyojun::name("F_ITI"));
    newLine(out);
    // Kind 3 is a transaction case, so the same date column is labelled as the time of the
    // transaction instead of the price date.
    out += (number(lot, ClsTHyojun::name("F_JIREI_KBN")) == 3 ? QStringLiteral("　取 引 時 点 ：")
                                                               : QStringLiteral("　価 格 時 点 ：")) +
           priceDate(lot);
    newLine(out);
    out += QStringLiteral("　地　　　　積：") + area(lot);
    newLine(out);
    const QString kyokyu = text(lot, ClsTHyojun::name("F_KYOKYU_SHORI"));
    out += QStringLiteral("　供給処理施設：") + (kyokyu.isEmpty() ? QStringLiteral("なし") : kyokyu);
    newLine(out);
    out += QStringLiteral("　接 面 街 路 ：") + text(lot, ClsTHyojun::name("F_SETUMEN_DORO"));
    newLine(out);
    const QString kuiki = text(lot, ClsTHyojun::name("F_KUIKI_KBN"));
    const QString yoto = text(lot, ClsTHyojun::name("F_YOTO_KUIKI"));
    // A zoning value of なし, with or without blanks around it, is dropped so that the district
    // stands alone; the separating blank stays.
    out += QStringLiteral("　用途指定等  ：") + kuiki + QStringLiteral(" ") +
           (yoto.trimmed() == QStringLiteral("なし") ? QString() : yoto);
    // Outside the city planning area no ratios are printed. The test looks for either wording
    // anywhere in the district text, so a longer entry containing it counts too.
    if (!kuiki.contains(QStringLiteral("都計外")) && !kuiki.contains(QStringLiteral("都市計画区域外"))) {
        // The second column is only a fallback for a zero in the first: 0 and 60 print 建蔽率60％,
        // while 50 and 60 print 50％. If both are zero the bracket still appears, with 0％. The
        // floor-area ratio below follows the same rule.
        double kenpei = number(lot, ClsTHyojun::name("F_KENPEI_RITU1"));
        if (kenpei == 0)
            kenpei = number(lot, ClsTHyojun::name("F_KENPEI_RITU2"));
        double yoseki = number(lot, ClsTHyojun::name("F_YOSEKI_RITU1"));
        if (yoseki == 0)
            yoseki = number(lot, ClsTHyojun::name("F_YOSEKI_RITU2"));
        out += QStringLiteral("（") + QStringLiteral("建蔽率") + plain(kenpei) + QStringLiteral("％，") +
               QStringLiteral("容積率") + plain(yoseki) + QStringLiteral("％") + QStringLiteral("）");
    }
    // The note goes on its own line without label or indent, so any indentation has to be in the
    // stored text.
    if (const QString sonota = text(lot, ClsTHyojun::name("F_YOTOSITEI_SONOTA")); !sonota.isEmpty())
        out += kCrLf + sonota;
    newLine(out);
    out += QStringLiteral("　地域の概要　：") + text(lot, ClsTHyojun::name("F_TIIKI_GAIYO"));
}

}  // namespace

// The string starts with the address label and is therefore never empty, so every newLine below
// adds a break and the result always has content.
QString MakeRinchiBun(const ClsTHyojun& lot)
{
    QString out = QStringLiteral("　所　　　　　　　　在：") + text(lot, ClsTHyojun::name("F_ADDRESS"));
    address2(lot, out);
    newLine(out);
    out += QStringLiteral("　価　格　時　点　　　：") + priceDate(lot);
    newLine(out);
    // The column holds yen per square metre, as ordinaryBlock prints it. Ten ares are 1000 square
    // metres, so 85 becomes 85,000円／10a. The lot's price format option plays no part here.
    out += QStringLiteral("　価　　　　　　　　格：") +
           vb::Format(number(lot, ClsTHyojun::name("F_JIREI_KAKAKU")) * 1000, QStringLiteral("#,##0")) +
           QStringLiteral("円／10a");
    newLine(out);
    out += QStringLiteral("　地　　　　　　　　積：") + area(lot);
    if (const QString riyo = text(lot, ClsTHyojun::name("F_RIYO_GENKYO")); !riyo.isEmpty()) {
        newLine(out);
        out += QStringLiteral("　基準地の利用の現況　：") + riyo;
    }
    if (const QString shuhen = text(lot, ClsTHyojun::name("F_SHUHEN_RIYO")); !shuhen.isEmpty()) {
        newLine(out);
        out += QStringLiteral("　周辺の利用の現況　　：") + shuhen;
    }
    const QString titen = text(lot, ClsTHyojun::name("F_HANSHUTU_TITEN"));
    const QString kyori = text(lot, ClsTHyojun::name("F_HANSHUTU_KYORI"));
    const QString jokyo = text(lot, ClsTHyojun::name("F_HANSHUTU_JOKYO"));
    // Any one of the three values brings out the two-line label. With only the road condition
    // filled in, the label stands without a value and the road line follows it.
    if (!titen.isEmpty() || !kyori.isEmpty() || !jokyo.isEmpty()) {
        newLine(out);
        out += QStringLiteral("　基準地からの搬出地点　");
        newLine(out);
        out += QStringLiteral("　迄の搬出方法及び距離：") + titen;
        // This compares text, so only the exact string "0" is taken as no distance.
        if (!kyori.isEmpty() && kyori != QStringLiteral("0"))
            out += kyori + QStringLiteral("ｍ");
    }
    if (!jokyo.isEmpty()) {
        newLine(out);
        out += QStringLiteral("　搬出地点の道路の状況：") + jokyo;
    }
    // The line appears if either the name or the distance is there, and the unit only with a
    // distance. A distance of 3.5 follows the name directly, as 3.5km.
    const auto nearest = [&](const QString& label, std::string_view nameCol, std::string_view kyoriCol) {
        const QString name = text(lot, nameCol);
        const QString distance = text(lot, kyoriCol);
        if (name.isEmpty() && distance.isEmpty())
            return;
        newLine(out);
        out += label + name;
        if (!distance.isEmpty())
            out += distance + QStringLiteral("km");
    };
    nearest(QStringLiteral("　最寄駅及び距離　　　："), ClsTHyojun::name("F_EKI_NAME"), ClsTHyojun::name("F_EKI_KYORI"));
    nearest(QStringLiteral("　最寄集落及距離　　　："), ClsTHyojun::name("F_SHURAKU_NAME"),
            ClsTHyojun::name("F_SHURAKU_KYORI"));
    nearest(QStringLiteral("　最寄市場及距離　　　："), ClsTHyojun::name("F_ITIBA_NAME"),
            ClsTHyojun::name("F_ITIBA_KYORI"));

    QStringList kisei;
    const QString kuiki = text(lot, ClsTHyojun::name("F_KUIKI_KBN"));
    const QString yoto = text(lot, ClsTHyojun::name("F_YOTO_KUIKI"));
    if (!kuiki.isEmpty() || !yoto.isEmpty())
        kisei << QStringLiteral("都市計画区分　") + kuiki + yoto;
    const std::pair<QString, std::string_view> laws[] = {
        {QStringLiteral("森　林　法　　"), ClsTHyojun::name("F_SHINRIN")},
        {QStringLiteral("自然公園法　　"), ClsTHyojun::name("F_SIZEN_KOEN")},
        {QStringLiteral("保　安　林　　"), ClsTHyojun::name("F_HOAN_RIN")},
        {QStringLiteral("開発許可　　　"), ClsTHyojun::name("F_KAIHATU_KYOKA")},
        {QStringLiteral("その他の規制　"), ClsTHyojun::name("F_SONOTA_KISEI")},
    };
    for (const auto& [label, column] : laws) {
        if (const QString v = text(lot, column); !v.isEmpty())
            kisei << label + v;
    }
    if (!kisei.isEmpty()) {
        // Twelve full-width blanks match the twelve characters of the 公法上の規制 label, so the second
        // and later entries stand under the first.
        const QString indent = QString(12, QChar(0x3000));
        QString list;
        // Each entry ends with a break, the last included, so a text with regulations already ends
        // in one before the caller adds its own.
        for (int i = 0; i < kisei.size(); ++i)
            list += (i == 0 ? QString() : indent) + kisei[i] + kCrLf;
        newLine(out);
        out += QStringLiteral("　公法上の規制　　　　：") + list;
    }
    return out;
}

QString MakeSankoKakakuBun(dao::Database& db, std::int32_t report, std::int32_t group)
{
    static constexpr RecordSql<ClsTTree> kLots(
        "SELECT F_CODE FROM T_TREE WHERE F_LINK_CODE = ? AND F_PARENT_NO = ? AND F_BUKKEN_TYPE = 9 ORDER BY F_ROW");
    std::vector<std::int32_t> lots;
    {
        // The codes are gathered first, and the recordset goes out of scope before the loop below
        // starts its own reads on the same database. F_ROW order decides the numbering.
        dao::Recordset rs = db.openSnapshot(kLots, {vb::Variant(report), vb::Variant(group)});
        for (; !rs.eof(); rs.moveNext())
            lots.push_back(CnvLngVal(rs.value(0)));
    }
    QString out;
    int counter = 0;
    for (const std::int32_t code : lots) {
        std::unique_ptr<TableRecord> rec;
        ReadBukkenRec(db, kHyojunKind, report, code, rec);
        const auto* lot = dynamic_cast<const ClsTHyojun*>(rec.get());
        // The cast gives null both for a missing record and for one of another type. Either ends
        // the whole call, so the caller never receives a text with a lot left out.
        if (!lot)
            throw vb::VbError(91, QStringLiteral("標準画地の記録を読めません。"));
        // A new object for each lot keeps the options of one lot from carrying over into the next.
        clsOption option;
        ReadOptionList(option, db, report, code);

        newLine(out);
        // The count runs through forest and ordinary lots alike and is written in full-width
        // digits: the first lot gets １, the tenth １０.
        out += vb::StrConvWide(QString::number(++counter)) + QStringLiteral("　") + heading(*lot);
        if (isForest(number(*lot, ClsTHyojun::name("F_JIREI_NAME2")))) {
            if (const QString forest = MakeRinchiBun(*lot); !forest.isEmpty()) {
                newLine(out);
                out += forest;
            }
        } else {
            ordinaryBlock(*lot, option, out);
        }
        // Every block ends with a line break, so the next starts after an empty line.
        newLine(out);
    }
    // Headings and labels pass through the conversion too, not only the stored values.
    return ConvTouten(out);
}
