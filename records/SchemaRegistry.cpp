/*
 * Answers which tables each kind of database has and turns their definitions into the form the DAO
 * layer creates them from. Report tables are pooled from the structure and valuation records and
 * then sorted into a fixed creation order. Lookup by name covers those lists, the version table
 * and, for the master database, tables that share one layout under different names. The lists hold
 * pointers to definitions owned elsewhere, so a definition must outlive every list that names it.
 */
#include "records/SchemaRegistry.h"

#include "db/ClsTMst.h"
#include "db/ClsTProp.h"
#include "db/TableRecord.h"
#include "platform/dao/TableDef.h"
#include "records/ClsTGroup.h"
#include "records/ClsTHyodai.h"
#include "records/ClsTKakuti.h"
#include "records/ClsTKani.h"
#include "records/ClsTKentiku.h"
#include "records/ClsTKyoyo.h"
#include "records/ClsTMan.h"
#include "records/ClsTMokuroku.h"
#include "records/ClsTOption.h"
#include "records/ClsTRyuboku.h"
#include "records/ClsTSetumen.h"
#include "records/ClsTShoyusha.h"
#include "records/ClsTSikiti.h"
#include "records/ClsTTate.h"
#include "records/ClsTToti.h"
#include "records/ClsTTree.h"
#include "records/ClsTYukaMen.h"
#include "records/ValuationTables.h"

#include <QByteArray>
#include <iterator>
#include <map>
#include <memory>

namespace schema {

namespace {

constexpr ColumnDef kVersionColumns[] = {
    {1, "F_ID", "", "Long", 0, 0, DefaultKind::None, 0, nullptr, true},
    {2, "F_APPNAME", "", "String", 0, 255},
    {3, "F_MAJOR", "", "String", 0, 20},
    {4, "F_MINOR", "", "String", 0, 20},
    {5, "F_REVISION", "", "String", 0, 20},
};

// Brings its own primary index on F_ID, so toDaoTableDef adds none on the code column.
const TableDef kVersionTable{
    "T_VERSION",
    kVersionColumns,
    static_cast<int>(std::size(kVersionColumns)),
    {{kPrimaryIndex, columnNames(kVersionColumns, "F_ID"), true, true}},
    false,
};

// Order of creation of the report database; the valuation tables are placed
// among them by name.
const char* const kReportOrder[] = {
    "T_PROPATY", "T_HYODAI",    "T_MOKUROKU",  "T_TREE",         "T_GROUP",    "T_HYOJUN",
    "T_TOTI",    "T_TATE",      "T_MAN",       "T_SIKITI",       "T_KANI",     "T_KOBETU",
    "T_OPTION",  "T_SHUEKI",  "T_SHUEKIUTI", "T_SHUEKIUTINO2", "T_SHYODAI",   "T_DLIST",    "T_RATE",
    "T_RATET",   "T_HIJUN",     "T_JIREI",     "T_SETUMEN",      "T_KENTIKU",  "T_JITEN",
    "T_YUKAMEN", "T_RATE_ROW",  "T_CHINRYO",   "T_CHINRYONO2",   "T_CHINTAI",  "T_RYUBOKU",
    "T_SHOYUSHA", "T_KAKUTI",   "T_KYOYO",     "T_SONOTA_KOJO",
};

std::vector<const TableDef*> structureTables()
{
    return {
        &ClsTHyodai::tableDef(), &ClsTMokuroku::tableDef(), &ClsTTree::tableDef(),
        &ClsTGroup::tableDef(),  &ClsTToti::tableDef(),     &ClsTTate::tableDef(),
        &ClsTMan::tableDef(),    &ClsTSikiti::tableDef(),   &ClsTKani::tableDef(),
        &ClsTSetumen::tableDef(), &ClsTKentiku::tableDef(), &ClsTYukaMen::tableDef(),
        &ClsTRyuboku::tableDef(), &ClsTShoyusha::tableDef(), &ClsTKakuti::tableDef(),
        &ClsTKyoyo::tableDef(),  &ClsTOption::tableDef(),
    };
}

// The ClsTProp definition is put first directly, not through the pool. A name in the order list
// without a pool entry is passed over, and a pool entry without a name in the list still gets in
// at the end.
std::vector<const TableDef*> reportTables()
{
    std::vector<const TableDef*> pool = structureTables();
    for (const TableDef* d : valuationTableDefs(DbKind::Report))
        pool.push_back(d);
    std::vector<const TableDef*> out{&ClsTProp::tableDef()};
    for (const char* name : kReportOrder) {
        for (auto it = pool.begin(); it != pool.end(); ++it) {
            if (qstrcmp((*it)->tableName, name) == 0) {
                out.push_back(*it);
                // Taking the entry out keeps it from being appended again below. The erase
                // invalidates the iterator, so the pointer is copied before it and the loop is
                // left right after it.
                pool.erase(it);
                break;
            }
        }
    }
    out.insert(out.end(), pool.begin(), pool.end());  // any further table last
    return out;
}

// A column's field type: the type code of its type name is the type's number.
dao::FieldType fieldTypeOf(const char* typeName)
{
    return static_cast<dao::FieldType>(TableRecord::typeCodeOf(QString::fromUtf8(typeName)));
}

}  // namespace

// The list is built anew on each call and starts with the ClsTProp definition. The version table
// is not added here; findTable and versionTable supply it.
std::vector<const TableDef*> tables(DbKind kind)
{
    switch (kind) {
    case DbKind::Report:
        return reportTables();
    case DbKind::StandardLot: {
        std::vector<const TableDef*> out{&ClsTProp::tableDef()};
        for (const TableDef* d : valuationTableDefs(DbKind::StandardLot))
            out.push_back(d);
        return out;
    }
    case DbKind::Master:
        return {&ClsTProp::tableDef()};
    }
    // Reached only for a value outside the three kinds, which has no tables.
    return {};
}

// Names are compared case-sensitively. The version table is found for every kind, and null means
// that the kind has no such table.
const TableDef* findTable(DbKind kind, const QString& name)
{
    if (name == QLatin1String(kVersionTable.tableName))
        return &kVersionTable;
    for (const TableDef* d : tables(kind)) {
        if (name == QLatin1String(d->tableName))
            return d;
    }
    // A master database accepts any plain name that is not listed. The name is checked first
    // because masterTable creates and keeps a definition for whatever it is given.
    if (kind == DbKind::Master && TableRecord::isPlainName(name))
        return &masterTable(name);
    return nullptr;
}

const TableDef& versionTable()
{
    return kVersionTable;
}

// Tables of the master database share the columns and indexes of ClsTMst and differ only in name,
// so a definition is made on the first request for a name and the same object is returned
// afterwards.
const TableDef& masterTable(const QString& name)
{
    // One definition per name, kept with its name for the program's lifetime.
    struct Entry {
        QByteArray name;
        std::unique_ptr<TableDef> def;
    };
    static std::map<QString, Entry> cache;
    auto it = cache.find(name);
    if (it == cache.end()) {
        const TableDef& row = ClsTMst::tableDef();
        Entry e{name.toUtf8(), nullptr};
        e.def = std::make_unique<TableDef>(TableDef{nullptr, row.columns, row.columnCount, row.indexes,
                                                    row.hasDefaults});
        it = cache.emplace(name, std::move(e)).first;
        // The definition holds only a raw pointer to its name, so it is set once the bytes are in
        // their final place in the map. Map entries do not move on later inserts, which keeps the
        // pointer and the returned reference valid.
        it->second.def->tableName = it->second.name.constData();
    }
    return *it->second.def;
}

dao::TableDef toDaoTableDef(const TableDef& def)
{
    dao::TableDef out;
    out.name = QString::fromUtf8(def.tableName ? def.tableName : "");
    out.fields.reserve(static_cast<std::size_t>(def.columnCount));
    for (int i = 0; i < def.columnCount; ++i) {
        const ColumnDef& c = def.columns[i];
        const dao::FieldType type = fieldTypeOf(c.typeName);
        // Only text fields carry a length; other types pass 0.
        dao::FieldDef f(QString::fromUtf8(c.name), type, type == dao::FieldType::Text ? c.dbSize : 0);
        f.autoIncrement = c.autoIncrement;
        switch (f.type) {
        case dao::FieldType::Integer:
        case dao::FieldType::Long:
        case dao::FieldType::Single:
        case dao::FieldType::Double:
        case dao::FieldType::Currency:
            // Numeric fields get 0 as the database default whatever default the column declares,
            // and a counter gets none because the database assigns its value.
            if (!c.autoIncrement)
                f.defaultValue = vb::Variant(std::int32_t{0});
            break;
        default:
            break;
        }
        out.fields.push_back(std::move(f));
    }
    bool hasPrimary = false;
    for (const IndexDef& ix : def.indexes) {
        QStringList fields;
        for (const char* f : ix.fields)
            fields << QString::fromUtf8(f);
        out.indexes.emplace_back(QString::fromUtf8(ix.name), fields, ix.primary, ix.unique);
        hasPrimary = hasPrimary || ix.primary;
    }
    // A definition without a primary index gets a unique one on the code column, placed ahead of
    // the others: a table listing only its link index ends up with the primary index first and the
    // link index second.
    if (!hasPrimary)
        out.indexes.insert(out.indexes.begin(), dao::IndexDef(QString::fromUtf8(kPrimaryIndex),
                                                              {QString::fromUtf8(kCodeColumn)}, true, true));
    return out;
}

}  // namespace schema
