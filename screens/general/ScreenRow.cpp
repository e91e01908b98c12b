/*
 * Holds a working copy of one record between the database and a screen's fields. Load fills the
 * whole copy, the setters change only owned columns, and Save looks the row up again to choose
 * between adding it and updating it. Column names become part of the SQL text while values are
 * bound as parameters, which is why the constructor checks the names before anything else can use
 * them.
 */
#include "screens/general/ScreenRow.h"

#include "common/Rounding.h"
#include "db/TableRecord.h"
#include "platform/dao/Database.h"
#include "platform/vb/VbError.h"

#include <cmath>

// rec_ is made by calling factory_, so factory_ must stay declared before rec_ in the class;
// members are initialised in declaration order.
ScreenRow::ScreenRow(RecordFactory factory, const QStringList& columns, FirstRow firstRow)
    : factory_(std::move(factory)), firstRow_(std::move(firstRow)), columns_(columns), rec_(factory_())
{
    for (const QString& c : columns_) {
        if (!rec_->CheckIndex(c) || !TableRecord::isPlainName(c))
            throw vb::VbError(9, QStringLiteral("列 %1 はありません。").arg(c));
    }
    Clear();
}

// The destructor and the moves are defined here because the header only forward-declares
// TableRecord, and unique_ptr needs the complete type to delete it.
ScreenRow::~ScreenRow() = default;
ScreenRow::ScreenRow(ScreenRow&&) noexcept = default;
ScreenRow& ScreenRow::operator=(ScreenRow&&) noexcept = default;

void ScreenRow::Clear()
{
    rec_->Clear();
}

bool ScreenRow::Load(dao::Database& db, std::int32_t report, std::int32_t node)
{
    // Clearing comes before the check, so report 0 also leaves defaults and not the previous row's
    // values.
    rec_->Clear();
    if (report == 0)
        return false;
    return rec_->ReadLinkRow(db, {vb::Variant(report), vb::Variant(node)});
}

bool ScreenRow::Save(dao::Database& db, std::int32_t report, std::int32_t node) const
{
    if (report == 0)
        return false;
    const std::vector<vb::Variant> keys{vb::Variant(report), vb::Variant(node)};
    // The row is read again instead of relying on an earlier Load, and this copy supplies the
    // F_CODE for the update.
    std::unique_ptr<TableRecord> stored = factory_();
    stored->Clear();
    if (!stored->ReadLinkRow(db, keys)) {
        // A new row: the record's defaults and the screen's values.
        std::unique_ptr<TableRecord> fresh = factory_();
        fresh->Clear();
        if (firstRow_)
            firstRow_(*fresh);
        // Copied after firstRow_ has run, so the screen's value wins where both set a column.
        for (const QString& c : columns_)
            fresh->COLDATA(c, rec_->COLDATA(c));
        fresh->WriteLinkRow(db, keys);
        return true;
    }
    QStringList sets;
    dao::Params params;
    for (const QString& c : columns_) {
        const vb::Variant v = rec_->COLDATA(c);
        if (IsNumberColumn(c)) {
            sets << c + QStringLiteral(" = ?");
            params.push_back(typed(c, CnvNumVal(v)));
            continue;
        }
        // A Null text loads as "" and stays Null while the field is left empty.
        sets << c + QStringLiteral(" = CASE WHEN %1 IS NULL AND ? = '' THEN NULL ELSE ? END").arg(c);
        // Bound twice, for the two placeholders of the CASE. A stored Null with "" stays Null, a
        // stored Null with "abc" becomes "abc", and a stored "x" with "" becomes "".
        params.push_back(vb::Variant(CnvStrVal(v)));
        params.push_back(vb::Variant(CnvStrVal(v)));
    }
    // Goes last because its placeholder follows all those of the SET list.
    params.push_back(stored->COLDATA("F_CODE"));
    db.execute(QStringLiteral("UPDATE %1 SET %2 WHERE F_CODE = ?").arg(rec_->TableName(), sets.join(QStringLiteral(", "))),
               params);
    return true;
}

vb::Variant ScreenRow::Value(const QString& column) const
{
    return rec_->COLDATA(column);
}

QString ScreenRow::Text(const QString& column) const
{
    return CnvStrVal(rec_->COLDATA(column));
}

double ScreenRow::Number(const QString& column) const
{
    return CnvNumVal(rec_->COLDATA(column));
}

void ScreenRow::SetText(const QString& column, const QString& text)
{
    if (Owns(column))
        rec_->COLDATA(column, vb::Variant(text));
}

void ScreenRow::SetNumber(const QString& column, double value)
{
    if (Owns(column))
        rec_->COLDATA(column, typed(column, value));
}

QString ScreenRow::ColType(const QString& column) const
{
    return rec_->ColType(column);
}

int ScreenRow::TextLength(const QString& column) const
{
    return ColType(column) == QLatin1String("String") ? rec_->FieldLength(column) : 0;
}

bool ScreenRow::IsNumberColumn(const QString& column) const
{
    return TableRecord::isNumericType(ColType(column));
}

vb::Variant ScreenRow::typed(const QString& column, double value) const
{
    const QString type = ColType(column);
    // In the default rounding mode nearbyint takes halves to the even number: 2.5 gives 2 and 3.5
    // gives 4.
    if (type == QLatin1String("Long"))
        return vb::Variant(static_cast<std::int32_t>(std::nearbyint(value)));
    if (type == QLatin1String("Integer") || type == QLatin1String("Byte"))
        return vb::Variant(static_cast<std::int16_t>(std::nearbyint(value)));
    return vb::Variant(value);
}
