/*
 * Holds one dialog's answers in a hash keyed by column name and moves them to and from the
 * property's T_KANI row. The constructors fix the column list and fill in typed blanks, Load
 * replaces the values from the row, and the setters change them in memory until Save writes them.
 * Save reads the row again first, so columns outside the list go back as they were read.
 */
#include "screens/general/QuickInputKani.h"

#include "document/ItemRegistry.h"
#include "platform/dao/Database.h"
#include "platform/dao/Transaction.h"
#include "common/Rounding.h"
#include "records/ClsTKani.h"

#include <cmath>

namespace {

QStringList kaniDialogColumns(const QString& formName)
{
    QStringList out;
    if (const ClsTKani::Dialog* d = ClsTKani::dialog(formName)) {
        for (const char* c : d->columns)
            out << QString::fromLatin1(c);
    }
    return out;
}

// A number field's value in the column's own type; whole-number columns take
// the value rounded as the run time converts it.
vb::Variant kaniColumnValue(const ClsTKani& rec, const QString& column, double value)
{
    const QString type = rec.ColType(column);
    // Halves go to the even neighbour in the default rounding mode: 2.5 is stored as 2 and 3.5 as
    // 4.
    if (type == QLatin1String("Long"))
        return vb::Variant(static_cast<std::int32_t>(std::nearbyint(value)));
    if (type == QLatin1String("Integer"))
        return vb::Variant(static_cast<std::int16_t>(std::nearbyint(value)));
    return vb::Variant(value);
}

}  // namespace

QuickInputKani::QuickInputKani(const QString& formName) : QuickInputKani(kaniDialogColumns(formName))
{
}

QuickInputKani::QuickInputKani(const QStringList& columns) : columns_(columns)
{
    Clear();
}

void QuickInputKani::Clear()
{
    values_.clear();
    for (const QString& c : columns_)
        values_.insert(c, IsNumberColumn(c) ? vb::Variant(0.0) : vb::Variant(QString()));
}

bool QuickInputKani::IsNumberColumn(const QString& column)
{
    // One record serves all calls, since only its column types are asked for.
    static const ClsTKani rec;
    return TableRecord::isNumericType(rec.ColType(column));
}

bool QuickInputKani::Load(dao::Database& db, std::int32_t report, std::int32_t node)
{
    // Cleared before the report test, so that report 0 leaves blanks and not the answers of the
    // property loaded before.
    Clear();
    if (report == 0)
        return false;
    ClsTKani rec;
    rec.Clear();
    const bool found = rec.ReadLinkRow(db, {vb::Variant(report), vb::Variant(node)});
    for (const QString& c : columns_) {
        if (IsNumberColumn(c))
            values_.insert(c, vb::Variant(CnvNumVal(rec.COLDATA(c))));
        else
            values_.insert(c, vb::Variant(CnvStrVal(rec.COLDATA(c))));
    }
    return found;
}

bool QuickInputKani::Save(dao::Database& db, std::int32_t report, std::int32_t node) const
{
    if (report == 0 || node == 0)
        return false;
    // The commit comes after both the row and the stamp are written; an exception in either one
    // skips it.
    dao::Transaction tx(db);
    ClsTKani rec;
    rec.Clear();
    const std::vector<vb::Variant> keys{vb::Variant(report), vb::Variant(node)};
    // The result is not needed, as both cases go on to WriteLinkRow; the read fills the other
    // dialogs' columns before this dialog's are laid over them.
    rec.ReadLinkRow(db, keys);
    for (const QString& c : columns_) {
        if (IsNumberColumn(c))
            rec.COLDATA(c, kaniColumnValue(rec, c, Number(c)));
        else
            rec.COLDATA(c, vb::Variant(Text(c)));
    }
    rec.WriteLinkRow(db, keys);
    TouchPropUpdate(db, report);
    tx.commit();
    return true;
}

QString QuickInputKani::Text(const QString& column) const
{
    const auto it = values_.constFind(column);
    return it == values_.constEnd() ? QString() : CnvStrVal(*it);
}

double QuickInputKani::Number(const QString& column) const
{
    const auto it = values_.constFind(column);
    return it == values_.constEnd() ? 0.0 : CnvNumVal(*it);
}

void QuickInputKani::SetText(const QString& column, const QString& text)
{
    // A name outside the list is ignored, which keeps the keys of values_ equal to columns_.
    if (columns_.contains(column))
        values_.insert(column, vb::Variant(text));
}

void QuickInputKani::SetNumber(const QString& column, double value)
{
    if (columns_.contains(column))
        values_.insert(column, vb::Variant(value));
}
