#pragma once

#include "IncomeFixture.h"

#include "platform/dao/Transaction.h"
#include "records/ClsTChinryo.h"
#include "platform/vb/VbRuntime.h"
#include "screens/income/dcf/frmH74Model.h"

// A rent-roll row as typed: column and text.
using RentCells = std::vector<std::pair<int, const char*>>;

// The DCF model of the income node as the screen loads and saves it, and the
// node's stored rent roll: T_CHINRYO rows by F_ROW (0 is "計").
class DcfRentTest : public IncomeTest {
protected:
    frmH74Model loaded()
    {
        frmH74Model m;
        m.report = report;
        m.node = kIncome;
        m.Load(hdb, &db);
        return m;
    }
    void save(const frmH74Model& m)
    {
        dao::Transaction tx(hdb);
        m.Save(hdb);
        tx.commit();
    }
    void rentRow(std::int32_t row, std::vector<std::pair<const char*, vb::Variant>> values)
    {
        values.emplace_back("F_ROW", vb::Variant(row));
        addNodeRow<ClsTChinryo>(kIncome, values);
    }
    // One unit, 1F of 100 ㎡ at 100,000 yen rent and 10,000 common charge a
    // month, with its totals row.
    void oneUnitRentRoll()
    {
        rentRow(1, {{"F_MEISHO", vb::Variant(QStringLiteral("1F"))},
                    {"F_TIN_MEN", vb::Variant(100.0)},
                    {"F_TIN_KIN_1", vb::Variant(100000.0)},
                    {"F_KYOEKI_KIN_1", vb::Variant(10000.0)}});
        rentRow(0, {{"F_TIN_KIN_1", vb::Variant(100000.0)}, {"F_KYOEKI_KIN_1", vb::Variant(10000.0)}});
    }
    // "F_ROW:value|..." in F_ROW order.
    QString stored(const char* column)
    {
        dao::Recordset rs = hdb.openSnapshot(
            QStringLiteral("SELECT F_ROW, %1 FROM T_CHINRYO WHERE F_LINK_CODE = ? AND F_BUKKEN_CODE = ? ORDER BY F_ROW")
                .arg(QLatin1String(column)),
            {vb::Variant(report), vb::Variant(kIncome)});
        QStringList out;
        for (; !rs.eof(); rs.moveNext())
            out << CnvStrVal(rs.value(0)) + ":" + CnvStrVal(rs.value(1));
        return out.join("|");
    }
public:
    // Unit rows as typed (a text column's text, a number column's value; "" empties the cell), then "計".
    static void typeRows(frmH74Model& m, const std::vector<RentCells>& rows)
    {
        DcfSheet& s = m.sheets[frmH74Model::kRentGrid];
        while (s.Rows() - 1 < int(rows.size()))
            m.RentRowEdited(s.Rows() - 1);
        while (s.Rows() - 1 > int(rows.size()))
            s.DeleteRow(1);
        for (std::size_t i = 0; i < rows.size(); ++i) {
            for (const auto& [col, text] : rows[i]) {
                const int r = int(i) + 1;
                DcfSheet::Cell& cell = s.At(col, r);
                if (cell.kind != DcfSheet::Kind::Number) {
                    s.SetText(col, r, QString::fromUtf8(text));
                } else if (*text == '\0') {
                    cell.value = 0;
                    cell.text.clear();
                } else {
                    s.SetNumber(col, r, vb::Val(QString::fromUtf8(text)));
                }
            }
        }
    }

protected:
    // A breakdown summary row the import reads.
    void summary()
    {
        addNodeRow<ClsTShuekiUti>(kIncome, {{"F_RINRYO_KBN", vb::Variant(std::int16_t(1))},
                                            {"F_SONOTA_S_TEXT", vb::Variant(QStringLiteral("看板"))},
                                            {"F_SONOTA_S_TTL", vb::Variant(120000.0)},
                                            {"F_TATE_SHOKITOSI_A", vb::Variant(250000.0)},
                                            {"F_YUKA_MEN_TTL", vb::Variant(1234.5)},
                                            {"F_SEKKEI_KANRI", vb::Variant(3.0)},
                                            {"F_IJI_RITU", vb::Variant(5.0)},
                                            {"F_SHUZEN_RITU", vb::Variant(2.0)},
                                            {"F_KOSO_TOTI_TTL", vb::Variant(300000.0)},
                                            {"F_KOSO_TATE_TTL", vb::Variant(400000.0)},
                                            {"F_SONGAI_RITU", vb::Variant(0.1)},
                                            {"F_SONOTA_H_TTL", vb::Variant(50000.0)}});
    }
};
