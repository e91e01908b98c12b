/*
 * Turns master-table rows into pick-list texts, resolves codes to names and back, and appends new
 * rows. Each query here puts its table name into the SQL through mstLookupQuoted and binds the
 * values as parameters. Code lookups split on MstCodeIsPlace: the era table goes by position,
 * other tables by the code text itself. GetMstCodeName and GetMstCodeOf count places in the same
 * F_ROW, F_CODE order in which MstComboItems lists the rows, so the three orderings must change
 * together or an era code would name another era.
 */
#include "document/MstLookup.h"

#include "common/Rounding.h"
#include "common/TextHelpers.h"
#include "db/ClsTMst.h"
#include "db/MduDBCom.h"
#include "platform/dao/Database.h"
#include "platform/dao/Recordset.h"
#include "platform/dao/SchemaSql.h"
#include "platform/dao/Transaction.h"
#include "platform/vb/Variant.h"
#include "platform/vb/VbError.h"

namespace {

// An identifier cannot be bound as a parameter, so the name has to pass the plain-name test before
// it becomes part of the SQL text; any other name raises ErrInvalidCall.
QString mstLookupQuoted(const QString& name)
{
    if (!TableRecord::isPlainName(name))
        vb::raise(vb::ErrInvalidCall);
    return dao::SchemaSql::quote(name);
}

// A master column named by the caller: one of the generic master row's.
QString mstLookupColumn(const QString& name)
{
    // A name counts as unknown when its index lies above ItemCount, and it raises before any SQL
    // is built.
    const ClsTMst row;
    if (row.ColIndex(name) > row.ItemCount())
        vb::raise(vb::ErrInvalidCall);
    return mstLookupQuoted(name);
}

// Null reads as an empty text, so a row with a Null F_COL2 gets no dash in its item text.
QString mstLookupText(const vb::Variant& v)
{
    return v.isNull() ? QString() : v.toString();
}

// Column 2 gives "F_COL2". The number is not checked here; callers pass 1 or more.
QString mstColumnName(std::int32_t column)
{
    return QStringLiteral("F_COL") + QString::number(column);
}

const QString kMstLookupEraTable = QStringLiteral("T_WAREKI");

}  // namespace

QString MstItemText(const QString& col1, const QString& col2)
{
    // "1" and "A" give "1-A", "1" and an empty text give "1", and an empty first text with "A"
    // gives "-A".
    return col2.isEmpty() ? col1 : col1 + QLatin1Char('-') + col2;
}

QStringList MstComboItems(dao::Database& db, const QString& table, std::int32_t category, std::int32_t column)
{
    QStringList items;
    // This test comes before the table name is checked, so an unopened database gives an empty
    // list even for a name that would otherwise raise.
    if (!db.isOpen())
        return items;
    // F_CODE settles the order of rows that share an F_ROW, which keeps the era places repeatable.
    dao::Recordset rs = db.openSnapshot(QStringLiteral("SELECT * FROM %1 WHERE F_KBN = ? ORDER BY F_ROW, F_CODE")
                                            .arg(mstLookupQuoted(table)),
                                        {vb::Variant(category)});
    const QString own = column >= 1 ? mstColumnName(column) : QString();
    for (; !rs.eof(); rs.moveNext()) {
        // An explicit column wins over the era rule, so T_WAREKI with column 2 lists F_COL2.
        if (column >= 1)
            items << mstLookupText(rs.value(own));
        else if (table == kMstLookupEraTable)
            items << mstLookupText(rs.value(QStringLiteral("F_COL1")));
        else
            items << MstItemText(mstLookupText(rs.value(QStringLiteral("F_COL1"))),
                                 mstLookupText(rs.value(QStringLiteral("F_COL2"))));
    }
    return items;
}

QString GetMstList(dao::Database& db, const QString& table, std::int32_t category, bool withName,
                   std::int32_t column)
{
    if (!db.isOpen())
        return QString();
    // No ORDER BY here, unlike MstComboItems: a position in this list must not be taken as an era
    // code.
    dao::Recordset rs = db.openSnapshot(
        QStringLiteral("SELECT * FROM %1 WHERE F_KBN = ?").arg(mstLookupQuoted(table)), {vb::Variant(category)});
    const QString own = column >= 1 ? mstColumnName(column) : QString();
    QStringList items;
    for (; !rs.eof(); rs.moveNext()) {
        if (column >= 1) {
            items << mstLookupText(rs.value(own));
        } else {
            const QString col1 = mstLookupText(rs.value(QStringLiteral("F_COL1")));
            items << (withName ? MstItemText(col1, mstLookupText(rs.value(QStringLiteral("F_COL2")))) : col1);
        }
    }
    return items.join(QLatin1Char('\t'));
}

QString GetMstName(dao::Database& db, const QString& table, std::int32_t code, std::int32_t category,
                   const QString& columnName)
{
    const QString column = mstLookupColumn(columnName.isEmpty() ? QStringLiteral("F_COL2") : columnName);
    // The code is bound as text: 3 looks for "3", and a row holding "03" does not answer.
    dao::Recordset rs = db.openSnapshot(QStringLiteral("SELECT %1 FROM %2 WHERE F_KBN = ? AND F_COL1 = ?")
                                            .arg(column, mstLookupQuoted(table)),
                                        {vb::Variant(category), vb::Variant(QString::number(code))});
    return rs.eof() ? QString() : mstLookupText(rs.value(0));
}

bool MstCodeIsPlace(const QString& table)
{
    return table == kMstLookupEraTable;
}

bool MstCodeLeavesName(const QString& table, std::int32_t code)
{
    // Only the era table has this exception; code 0 in another table is looked up like any other
    // code.
    return MstCodeIsPlace(table) && code == 0;
}

QString GetMstCodeName(dao::Database& db, const QString& table, std::int32_t code, std::int32_t category)
{
    if (!MstCodeIsPlace(table))
        return GetMstName(db, table, code, category, QStringLiteral("F_COL2"));
    // In the order the pick list shows the eras.
    dao::Recordset rs = db.openSnapshot(QStringLiteral("SELECT F_COL1 FROM %1 WHERE F_KBN = ? ORDER BY F_ROW, F_CODE")
                                            .arg(mstLookupQuoted(table)),
                                        {vb::Variant(category)});
    // Counting starts at 1, so code 3 returns the third row, while 0, a negative code or one past
    // the last row runs through the loop and gives an empty text.
    for (std::int32_t place = 1; !rs.eof(); rs.moveNext(), ++place)
        if (place == code)
            return mstLookupText(rs.value(0));
    return QString();
}

std::int32_t GetMstCodeOf(dao::Database& db, const QString& table, const QString& chosen, std::int32_t category)
{
    // For a table with its own codes the answer comes from the chosen text alone, without reading
    // the database.
    if (!MstCodeIsPlace(table))
        return GetCodeFromText(chosen);
    dao::Recordset rs = db.openSnapshot(QStringLiteral("SELECT F_COL1 FROM %1 WHERE F_KBN = ? ORDER BY F_ROW, F_CODE")
                                            .arg(mstLookupQuoted(table)),
                                        {vb::Variant(category)});
    // The whole name must match, and the first of two equal names gives the place.
    for (std::int32_t place = 1; !rs.eof(); rs.moveNext(), ++place)
        if (mstLookupText(rs.value(0)) == chosen)
            return place;
    return 0;
}

void AddMstItem(dao::Database& db, const QString& table, std::int32_t category, const QString& text1,
                const QString& text2, const QString& text3, const QString& text4)
{
    if (text1.isEmpty() && text2.isEmpty() && text3.isEmpty() && text4.isEmpty())
        return;
    const QString qTable = mstLookupQuoted(table);
    const QString texts[] = {text1, text2, text3, text4};
    // An empty text also matches a Null column (rows written by older programs).
    QString where = QStringLiteral("F_KBN = ?");
    // The parameters must follow the order of the question marks: the category first, then each
    // text twice, once for the equality and once for the Null test, nine in all.
    dao::Params params{vb::Variant(category)};
    for (int i = 0; i < 4; ++i) {
        const QString col = mstColumnName(i + 1);
        where += QStringLiteral(" AND (%1 = ? OR (%1 IS NULL AND ? = ''))").arg(col);
        params.push_back(vb::Variant(texts[i]));
        params.push_back(vb::Variant(texts[i]));
    }
    // The duplicate test, the new numbers and the insert share one transaction. The early return
    // for a duplicate leaves it uncommitted, with nothing written by then.
    dao::Transaction tx(db);
    {
        dao::Recordset same = db.openSnapshot(QStringLiteral("SELECT F_CODE FROM %1 WHERE %2").arg(qTable, where),
                                              params);
        if (!same.eof())
            return;
    }
    std::int32_t nextRow = 1;
    {
        // Descending order puts the highest F_ROW first, so one row is enough. The inner block
        // ends the snapshot before the table is opened for adding.
        dao::Recordset last = db.openSnapshot(
            QStringLiteral("SELECT F_ROW FROM %1 WHERE F_KBN = ? ORDER BY F_ROW DESC").arg(qTable),
            {vb::Variant(category)});
        if (!last.eof()) {
            nextRow = static_cast<std::int32_t>(CnvNumVal(last.value(0))) + 1;
            // A last row of 7 gives 8; a last row of -1 would give 0 and is moved to 1.
            if (nextRow == 0)
                nextRow = 1;
        }
    }
    ClsTMst row;
    row.TableName(table);
    row.Clear();
    row.COLDATA(ClsTMst::col("F_CODE"), vb::Variant(GetNewCode(db, table)));
    row.COLDATA(ClsTMst::col("F_KBN"), vb::Variant(category));
    row.COLDATA(ClsTMst::col("F_ROW"), vb::Variant(nextRow));
    static constexpr int kCols[] = {ClsTMst::col("F_COL1"), ClsTMst::col("F_COL2"), ClsTMst::col("F_COL3"),
                                    ClsTMst::col("F_COL4")};
    for (int i = 0; i < 4; ++i)
        row.COLDATA(kCols[i], vb::Variant(texts[i]));
    {
        dao::Recordset rs = db.openTable(table);
        rs.addNew();
        row.ObjToRs(rs);
        rs.update();
    }
    // Reached only after the recordset's block has ended; an error raised earlier skips the
    // commit.
    tx.commit();
}

QStringList KetaListItems()
{
    return {QStringLiteral("0-整数"), QStringLiteral("1-小数点1桁"), QStringLiteral("2-小数点2桁")};
}

// The order matters beyond display: OptionRoundChoices takes the first three entries as its short
// list and extends the lists with further codes.
QStringList RoundListItems()
{
    return {QStringLiteral("0-四捨五入"),       QStringLiteral("1-切り捨て"),       QStringLiteral("2-切り上げ"),
            QStringLiteral("3-上ｎ桁四捨五入"), QStringLiteral("4-上ｎ桁切り捨て"), QStringLiteral("5-上ｎ桁切り上げ")};
}
