#pragma once

#include "screens/general/QuickInputFixture.h"

#include <QStringList>

// The quick-input report with the yield rows of a node read back.
class RateKTest : public QuickInputTest {
protected:
    // The stored rows of (node, kind) as "row:data:rate", in row order.
    QStringList storedRows(std::int32_t node, std::int16_t kind)
    {
        QStringList out;
        dao::Recordset rs = hdb.openSnapshot(
            "SELECT F_ROW, F_DATA, F_RATE FROM T_RATE_ROW WHERE F_LINK_CODE = ? AND F_BUKKEN_CODE = ? AND F_KBN = ? "
            "ORDER BY F_ROW",
            {vb::Variant(report), vb::Variant(node), vb::Variant(kind)});
        for (; !rs.eof(); rs.moveNext())
            out << QStringLiteral("%1:%2:%3")
                       .arg(CnvLngVal(rs.value(0)))
                       .arg(CnvStrVal(rs.value(1)))
                       .arg(CnvNumVal(rs.value(2)));
        return out;
    }
};
