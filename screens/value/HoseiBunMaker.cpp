#include "screens/value/HoseiBunMaker.h"

#include "common/Rounding.h"
#include "common/TextHelpers.h"
#include "db/TableRecord.h"
#include "document/BukkenRecord.h"
#include "document/KakusaTexts.h"
#include "document/RecordSql.h"
#include "document/TotiTexts.h"
#include "document/Touten.h"
#include "document/TreeQueries.h"
#include "platform/dao/Database.h"
#include "platform/dao/Recordset.h"
#include "records/ClsTTree.h"
#include "screens/value/ValueScreenModel.h"

#include <array>
#include <utility>
#include <vector>

using namespace value;

namespace {

const QString kColon = QStringLiteral("：");
const QString kCrLf = QStringLiteral("\r\n");

// The lot's valued lands in tree order (a lot stored without a number is the empty one).
std::vector<std::pair<std::int32_t, std::int32_t>> hoseiLands(dao::Database& db, std::int32_t report,
                                                              std::int32_t group, const QString& lotNo)
{
    static constexpr RecordSql<ClsTTree> sql(
        "SELECT F_CODE, F_BUKKEN_TYPE FROM T_TREE WHERE F_LINK_CODE = ? AND F_GROUP_NO = ? "
        "AND COALESCE(F_KAKUTI_NO, '') = ? COLLATE JETTEXT "
        "AND (F_BUKKEN_TYPE = 2 OR F_BUKKEN_TYPE = 10 OR F_BUKKEN_TYPE = 15 OR F_BUKKEN_TYPE = 12) "
        "AND F_TOTI_TYPE <> 1 AND F_HYOKA_CHK = 1 ORDER BY F_ROW");
    std::vector<std::pair<std::int32_t, std::int32_t>> lands;
    dao::Recordset rs = db.openSnapshot(sql, {vb::Variant(report), vb::Variant(group), vb::Variant(lotNo)});
    for (; !rs.eof(); rs.moveNext())
        lands.emplace_back(CnvLngVal(rs.value(0)), CnvLngVal(rs.value(1)));
    return lands;
}

}  // namespace

QString HoseiBunMaker::Make(const ValueScreenModel& m, dao::Database& db, int row, const Style& style)
{
    const ValueGrid& h = m.grid(kHosei);
    if (row < 1 || row > h.rowCount())
        return QString();
    const auto standard = std::int32_t(h.value(kHoseiHyojun, row));
    const QString lotNo = h.text(kLotNo, row);
    const std::int32_t ruikei = GetRuikei(db, m.report, m.group, lotNo);
    const clsOption& o = m.option;

    QString text;
    if (standard != 0) {
        std::unique_ptr<TableRecord> rec;
        if (ReadBukkenRec(db, 9, m.report, standard, rec) && rec)
            text = CnvStrVal(rec->COLDATA(QStringLiteral("F_HOSEI_BUN")));
    }

    enum { kKakusa, kChiseki, kTatetuke, kKyoyu, kSijo };
    std::array<QString, 5> parts;
    QString sign = QStringLiteral("ア");
    const auto open = [&sign](QString& part, const QString& head) {
        if (!part.isEmpty())
            return;
        sign = NextKana(sign, 1);
        part = sign + head;
    };
    const ValueGrid& toti = m.grid(kToti);
    const bool kyoyu = style.kyoyu && !toti.hidden(8);
    const bool sijo = style.sijo && !toti.hidden(10);
    const bool tatetuke = style.tatetuke && ruikei != 1;
    const bool firstFitOnly = o.Settei2("建付減価") == 1;
    bool fitTaken = false;

    const auto lands = hoseiLands(db, m.report, m.group, lotNo);
    for (const auto& [code, kind] : lands) {
        const QString label =
            lands.size() == 1 ? QString() : (kind == 2 ? style.landLabel : style.otherLabel) + GetBukkenNo(db, code) + QLatin1Char(' ');
        const auto add = [&label](QString& part, const QString& item) {
            if (!item.isEmpty())
                part += label + item + QStringLiteral("　");
        };
        if (style.kakusa) {
            open(parts[kKakusa], style.kakusaLabel);
            add(parts[kKakusa], MakeKakusaText(db, m.report, code, 0, 0, false, false));
        }
        if (style.chiseki)
            open(parts[kChiseki], style.chisekiLabel + o.KoteiBun_CHISEKI());
        if (tatetuke) {
            if (parts[kTatetuke].isEmpty())
                open(parts[kTatetuke], QStringLiteral("　") +
                                           GetTatetukeLabel(db, o, m.report, m.group, lotNo, style.tatetukeKind) + kColon);
            const QString fit = MakeTatetukeText(db, m.report, code);
            if (!firstFitOnly) {
                add(parts[kTatetuke], fit);
            } else if (!fitTaken && !fit.isEmpty()) {
                parts[kTatetuke] += fit;
                fitTaken = true;
            }
        }
        if (kyoyu) {
            open(parts[kKyoyu], style.kyoyuLabel);
            add(parts[kKyoyu], MakeKyoyuMochibunText(db, m.report, code));
        }
        if (sijo) {
            open(parts[kSijo], style.sijoLabel);
            add(parts[kSijo], MakeKakusaText(db, m.report, code, 3, 0, false, false));
        }
    }
    for (int i : {kTatetuke, kKakusa, kSijo})
        if (parts[i].endsWith(kColon))
            parts[i] += QStringLiteral("必要なし");
    // A part left with its bare heading (a share part without shares) is
    // dropped; its sign stays used.
    for (const QString& part : parts) {
        if (part.isEmpty() || part.endsWith(kColon))
            continue;
        if (!text.endsWith(kCrLf) && (!text.isEmpty() || style.leadingBreak))
            text += kCrLf;
        text += part;
    }
    return style.touten ? ConvTouten(text) : text;
}
