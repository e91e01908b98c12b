/*
 * Turns T_CHINTAI records into lines of text and back, and composes the lease sentence from those
 * lines. A Line is indexed by grid column and holds numbers as text too. The table
 * kChintaiBindings drives loading, saving, the number test and the text limits, so these four stay
 * in agreement when a column changes there; the sentence names its columns itself. A line's place
 * in the vector is its row: loading places it by F_ROW, and saving passes the records on in vector
 * order.
 */
#include "screens/building/frmDlgChintaiModel.h"

#include "common/EraDates.h"
#include "common/Rounding.h"
#include "document/ItemRegistry.h"
#include "document/Touten.h"
#include "platform/dao/Database.h"
#include "platform/dao/Recordset.h"
#include "platform/dao/Transaction.h"
#include "platform/vb/VbRuntime.h"
#include "records/ClsTChintai.h"

#include <algorithm>
#include <cmath>

namespace frmDlgChintaiModel {

namespace {

// Decides the conversion on saving: Text is stored as typed, Whole goes through CnvLngVal, and
// Number is stored as a double and can keep a fraction. Loading treats the last two alike.
enum class ChintaiKind { Text, Whole, Number };

// The grid's columns and the T_CHINTAI column each stores.
struct ChintaiBinding {
    int gridCol;
    int recordCol;
    ChintaiKind kind;
};
// The column 印 has no entry, so it is neither loaded nor saved.
constexpr ChintaiBinding kChintaiBindings[] = {
    {kSenyuEra, ClsTChintai::col("F_SENYU_NENGO"), ChintaiKind::Text},
    {kSenyuNen, ClsTChintai::col("F_SENYU_NEN"), ChintaiKind::Whole},
    {kSenyuTuki, ClsTChintai::col("F_SENYU_TUKI"), ChintaiKind::Whole},
    {kSenyuHi, ClsTChintai::col("F_SENYU_HI"), ChintaiKind::Whole},
    {kKeiyakuEra, ClsTChintai::col("F_KEIYAKU_NENGO"), ChintaiKind::Text},
    {kKeiyakuNen, ClsTChintai::col("F_KEIYAKU_NEN"), ChintaiKind::Whole},
    {kKeiyakuTuki, ClsTChintai::col("F_KEIYAKU_TUKI"), ChintaiKind::Whole},
    {kKeiyakuHi, ClsTChintai::col("F_KEIYAKU_HI"), ChintaiKind::Whole},
    {kKengen, ClsTChintai::col("F_SENYU_KENGEN"), ChintaiKind::Text},
    {kNensu, ClsTChintai::col("F_KEIYAKU_NENSU"), ChintaiKind::Number},
    {kStartEra, ClsTChintai::col("F_SAISIN1_NENGO"), ChintaiKind::Text},
    {kStartNen, ClsTChintai::col("F_SAISIN1_NEN"), ChintaiKind::Whole},
    {kStartTuki, ClsTChintai::col("F_SAISIN1_TUKI"), ChintaiKind::Whole},
    {kStartHi, ClsTChintai::col("F_SAISIN1_HI"), ChintaiKind::Whole},
    {kEndEra, ClsTChintai::col("F_SAISIN2_NENGO"), ChintaiKind::Text},
    {kEndNen, ClsTChintai::col("F_SAISIN2_NEN"), ChintaiKind::Whole},
    {kEndTuki, ClsTChintai::col("F_SAISIN2_TUKI"), ChintaiKind::Whole},
    {kEndHi, ClsTChintai::col("F_SAISIN2_HI"), ChintaiKind::Whole},
    {kKosin, ClsTChintai::col("F_KOSIN_KBN"), ChintaiKind::Text},
    {kKasi, ClsTChintai::col("F_KASI_NAME"), ChintaiKind::Text},
    {kKari, ClsTChintai::col("F_KARI_NAME"), ChintaiKind::Text},
    {kSenyuName, ClsTChintai::col("F_SENYU_NAME"), ChintaiKind::Text},
    {kTinryo, ClsTChintai::col("F_TUKI_TINRYO"), ChintaiKind::Number},
    {kItiji, ClsTChintai::col("F_ITIJI_KIN"), ChintaiKind::Number},
    {kHenkan, ClsTChintai::col("F_HENKAN"), ChintaiKind::Text},
    {kToku, ClsTChintai::col("F_TOKU_BUN"), ChintaiKind::Text},
    {kBiko, ClsTChintai::col("F_BIKO_BUN"), ChintaiKind::Text},
};

double chintaiNumber(const QString& text)
{
    return CnvNumVal(vb::Variant(text));
}

// A year, month or day cell as FormatNenGappi takes it; the grid keeps them
// small, anything else is cut to the range.
std::int16_t chintaiPart(const QString& text)
{
    // The clamp must come before the cast, because converting a double outside the range of the
    // target type is undefined: 40000 becomes 32767. Halves round to the even number in the
    // default mode, so 2.5 gives 2.
    const double v = std::nearbyint(chintaiNumber(text));
    return static_cast<std::int16_t>(std::clamp(v, -32768.0, 32767.0));
}

QString chintaiDate(const Line& line, int eraCol)
{
    // Relies on year, month and day standing in the three columns right after their era. By the
    // headings, 占有開始 is column 2 and its parts are 3, 4 and 5. Moving one of them alone would
    // break the date.
    return FormatNenGappi(line[eraCol], chintaiPart(line[eraCol + 1]), chintaiPart(line[eraCol + 2]),
                          chintaiPart(line[eraCol + 3]), true);
}

}  // namespace

QStringList Headings()
{
    // Entry c - 1 is the heading of grid column c, and the dialog indexes the list up to
    // kColumnCount, so the number and order of entries must match the column constants.
    return {QStringLiteral("印"),           QStringLiteral("占有開始"),     QStringLiteral("年"),
            QStringLiteral("月"),           QStringLiteral("日"),           QStringLiteral("契約日"),
            QStringLiteral("年"),           QStringLiteral("月"),           QStringLiteral("日"),
            QStringLiteral("占有権原"),     QStringLiteral("契約期間"),     QStringLiteral("最新契約開始"),
            QStringLiteral("年"),           QStringLiteral("月"),           QStringLiteral("日"),
            QStringLiteral("最新契約終了"), QStringLiteral("年"),           QStringLiteral("月"),
            QStringLiteral("日"),           QStringLiteral("更新の種別"),   QStringLiteral("貸主"),
            QStringLiteral("借主"),         QStringLiteral("占有者"),       QStringLiteral("月額賃料"),
            QStringLiteral("一時金"),       QStringLiteral("返還義務"),     QStringLiteral("特約"),
            QStringLiteral("備考")};
}

bool IsNumberColumn(int col)
{
    for (const ChintaiBinding& b : kChintaiBindings)
        if (b.gridCol == col)
            return b.kind != ChintaiKind::Text;
    // A column without a binding counts as text, which gives it an edit cell in the dialog.
    return false;
}

int TextLimit(int col)
{
    // Built once and kept, since it is only asked for column types and sizes and never holds a
    // row.
    static const ClsTChintai rec;
    for (const ChintaiBinding& b : kChintaiBindings) {
        if (b.gridCol != col || b.kind != ChintaiKind::Text)
            continue;
        // Memo columns have no size.
        return rec.ColType(b.recordCol) == QStringLiteral("Memo") ? 0 : rec.FieldDBLength(b.recordCol);
    }
    // Number columns and columns without a binding also end here with 0.
    return 0;
}

QString RowHead(int row)
{
    // Row 1 is the lease itself and the subleases count from 1 below it, so row 2 is 転貸1 and row 3
    // is 転貸2.
    return row <= 1 ? QStringLiteral("賃貸借") : QStringLiteral("転貸") + QString::number(row - 1);
}

QString MakeChintaiBun(const std::vector<Line>& rows)
{
    QString bun;
    auto line = [&bun](const QString& text) {
        // The break goes in front of a line and only when there is text already, so the sentence
        // neither starts nor ends with an added one.
        if (!bun.isEmpty())
            bun += QStringLiteral("\r\n");
        bun += text;
    };
    const bool heads = rows.size() > 1;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const Line& r = rows[i];
        // With a single row this passes an empty text, which leaves bun empty, so the first real
        // line starts without a break. With several rows each gets its head, even one whose cells
        // are all empty.
        line(heads ? QStringLiteral("(") + RowHead(static_cast<int>(i) + 1) + QStringLiteral(")") : QString());
        if (const QString d = chintaiDate(r, kSenyuEra); !d.isEmpty())
            line(QStringLiteral("占有開始日　:") + d);
        if (const QString d = chintaiDate(r, kKeiyakuEra); !d.isEmpty())
            line(QStringLiteral("契約日　　　:") + d);
        if (!r[kKengen].isEmpty())
            line(QStringLiteral("占有権原　　:") + r[kKengen]);
        if (const double years = chintaiNumber(r[kNensu]); years != 0)
            line(QStringLiteral("契約期間　　:") + vb::CStr(years) + QStringLiteral("年間"));
        const QString start = chintaiDate(r, kStartEra);
        const QString end = chintaiDate(r, kEndEra);
        // One date is enough for the line. The mark ～ stands only between two dates, so a lone
        // start or end is printed without it.
        if (!start.isEmpty() || !end.isEmpty())
            line(QStringLiteral("最新契約期間:") + start
                 + (!start.isEmpty() && !end.isEmpty() ? QStringLiteral("～") : QString()) + end);
        if (!r[kKosin].isEmpty())
            line(QStringLiteral("更新種別　　:") + r[kKosin]);
        if (!r[kKasi].isEmpty())
            line(QStringLiteral("貸主　　　　:") + r[kKasi]);
        if (!r[kKari].isEmpty())
            line(QStringLiteral("借主　　　　:") + r[kKari]);
        if (!r[kSenyuName].isEmpty())
            line(QStringLiteral("占有者　　　:") + r[kSenyuName]);
        // The number decides whether the line appears, but the text printed is the one the grid
        // shows.
        if (chintaiNumber(r[kTinryo]) != 0)
            line(QStringLiteral("月額賃料　　:") + r.rentShown + QStringLiteral("円"));
        // The return duty in 返還義務 is printed only as an addition to this line, so it does not
        // appear when the lump sum is 0.
        if (chintaiNumber(r[kItiji]) != 0)
            line(QStringLiteral("一時金　　　:") + r.lumpShown + QStringLiteral("円")
                 + (r[kHenkan].isEmpty() ? QString() : QStringLiteral("(") + r[kHenkan] + QStringLiteral(")")));
        if (!r[kToku].isEmpty())
            line(QStringLiteral("特約　　　　:") + r[kToku]);
        if (!r[kBiko].isEmpty())
            line(QStringLiteral("備考　　　　:") + r[kBiko]);
    }
    // Runs once over the finished text, so names and remarks typed by the user pass through it
    // too.
    return ConvTouten(bun);
}

std::vector<Line> LoadChintaiRows(dao::Database& db, std::int32_t report, std::int32_t node)
{
    std::vector<Line> rows;
    dao::Recordset rs = ClsTChintai::SelectLines(db, report, node);
    for (; !rs.eof(); rs.moveNext()) {
        ClsTChintai rec;
        rec.RsToObj(rs);
        const std::int32_t row = CnvLngVal(rec.COLDATA(ClsTChintai::col("F_ROW")));
        // A number below 1 has no place in the vector, as row - 1 would be a negative index.
        if (row < 1)
            continue;
        // Gaps are kept: with stored rows 1 and 3 the vector grows to three lines and the second
        // stays empty, so the third is still 転貸2. Of two records with the same number, the one
        // read later replaces the bound columns.
        if (static_cast<std::int32_t>(rows.size()) < row)
            rows.resize(static_cast<std::size_t>(row));
        // Taken after the resize, which may move the lines in memory.
        Line& line = rows[static_cast<std::size_t>(row - 1)];
        for (const ChintaiBinding& b : kChintaiBindings) {
            if (b.kind == ChintaiKind::Text) {
                line[b.gridCol] = CnvStrVal(rec.COLDATA(b.recordCol));
            } else {
                const double v = CnvNumVal(rec.COLDATA(b.recordCol));
                // A stored 0 becomes a blank cell, so after loading 0 and no entry look the same.
                line[b.gridCol] = v == 0 ? QString() : vb::CStr(v);
            }
        }
    }
    return rows;
}

void SaveChintaiRows(dao::Database& db, std::int32_t report, std::int32_t node, const std::vector<Line>& rows)
{
    std::vector<ClsTChintai> records;
    records.reserve(rows.size());
    for (const Line& line : rows) {
        ClsTChintai rec;
        rec.Clear();
        // F_ROW is not among the bindings, so the order of the records is the only row position
        // handed to SaveLines.
        for (const ChintaiBinding& b : kChintaiBindings) {
            switch (b.kind) {
            case ChintaiKind::Text:
                rec.COLDATA(b.recordCol, vb::Variant(line[b.gridCol]));
                break;
            case ChintaiKind::Whole:
                rec.COLDATA(b.recordCol, vb::Variant(CnvLngVal(vb::Variant(line[b.gridCol]))));
                break;
            case ChintaiKind::Number:
                rec.COLDATA(b.recordCol, vb::Variant(chintaiNumber(line[b.gridCol])));
                break;
            }
        }
        records.push_back(std::move(rec));
    }
    // Opened after the conversions, so a failure in those happens before the transaction starts.
    // The commit is reached only when both the rows and the update mark were written without an
    // exception.
    dao::Transaction tx(db);
    ClsTChintai::SaveLines(db, report, node, std::move(records));
    TouchPropUpdate(db, report);
    tx.commit();
}

}  // namespace frmDlgChintaiModel
