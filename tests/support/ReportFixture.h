#pragma once

// A report with a property tree and one row per node in every report table,
// for the tests and the benchmark of whole-report copies, and a dump of a
// report that names rows by their place instead of their codes, so that a
// copy and its source compare equal. Needs the document library.

#include "common/FileOps.h"
#include "common/Rounding.h"
#include "db/ClsTProp.h"
#include "db/MduDBCom.h"
#include "document/ItemRegistry.h"
#include "document/ProjectDB.h"
#include "platform/dao/Database.h"
#include "platform/dao/Recordset.h"
#include "platform/dao/Transaction.h"
#include "platform/vb/VbRuntime.h"
#include "records/SchemaRegistry.h"
#include "support/FileContents.h"

#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>
#include <algorithm>
#include <cstdint>
#include <vector>

namespace report_fixture {

// Columns that name nodes of the same report, per table; F_BUKKEN_CODE in every table.
inline bool isNodeColumn(const QString& table, const QString& column)
{
    static const QSet<QString> refs = {
        "T_TREE.F_PARENT_NO", "T_TREE.F_GROUP_NO",  "T_TOTI.F_HYOJUN_CODE", "T_SIKITI.F_SANSHO_BUKKEN_CODE",
        "T_SIKITI.F_HYOJUN_CODE", "T_KAKUTI.F_HYOJUN_CODE", "T_KYOYO.F_MOKU_BUKKEN_CODE",
    };
    return column == QLatin1String("F_BUKKEN_CODE") || refs.contains(table + QLatin1Char('.') + column);
}

// A plain value of a column's type, different per row.
inline vb::Variant sample(const char* typeName, int i)
{
    const QString t = QString::fromLatin1(typeName);
    if (t == "Byte")
        return vb::Variant(static_cast<std::uint8_t>(i % 200));
    if (t == "Boolean")
        return vb::Variant(i % 2 == 0);
    if (t == "Integer")
        return vb::Variant(static_cast<std::int16_t>(i % 30000));
    if (t == "Long")
        return vb::Variant(static_cast<std::int32_t>(i + 7));
    if (t == "Single")
        return vb::Variant(static_cast<float>(i) + 0.25f);
    if (t == "Double" || t == "Currency")
        return vb::Variant(static_cast<double>(i) + 0.5);
    if (t == "Date")
        return vb::Variant(vb::DateValue{45000.0 + i});
    return vb::Variant(QStringLiteral("値%1").arg(i));
}

struct Report {
    std::int32_t code = 0;
    std::vector<std::int32_t> nodes;  // node codes in tree order
    QStringList pictures;             // picture file names, in the report's folder
};

// Writes a report named `name` into the folder's report database (created when
// missing): `nodeCount` nodes (at least 4: report root, group, standard lot,
// then properties) numbered from `firstNode`, one row per node in every other
// report table and one picture per node. Node references: land and lot rows
// name the standard lot, site-right rows the first property, shared-use rows
// the node after their own.
inline Report build(const QString& folder, const QString& name, int nodeCount, std::int32_t firstNode)
{
    Report r;
    dao::Database db;
    if (!OpenProjectDB(db, folder, QStringLiteral("H"), true))
        return r;
    r.code = CreateNewHyoka(db, QStringLiteral("K"), name);  // the registry row only
    for (int i = 0; i < nodeCount; ++i)
        r.nodes.push_back(firstNode + i);
    const std::int32_t root = r.nodes[0], group = r.nodes[1], lot = r.nodes[2], firstProperty = r.nodes[3];
    const int types[] = {2, 3, 5, 6, 10, 11, 13, 14};

    dao::Transaction tx(db);
    std::int32_t rowCode = 1000 * firstNode;
    for (const schema::TableDef* def : schema::tables(schema::DbKind::Report)) {
        const QString table = QString::fromLatin1(def->tableName);
        if (table == QLatin1String("T_PROPATY"))
            continue;
        QStringList names, marks;
        for (int c = 0; c < def->columnCount; ++c) {
            names << QString::fromLatin1(def->columns[c].name);
            marks << QStringLiteral("?");
        }
        const QString sql = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)").arg(table, names.join(','), marks.join(','));
        for (int i = 0; i < nodeCount; ++i) {
            const std::int32_t node = r.nodes[static_cast<std::size_t>(i)];
            dao::Params values;
            for (int c = 0; c < def->columnCount; ++c) {
                const QString col = names[c];
                vb::Variant v = sample(def->columns[c].typeName, i + 3 * c);
                if (col == QLatin1String("F_CODE"))
                    v = vb::Variant(table == QLatin1String("T_TREE") ? node : rowCode++);
                else if (col == QLatin1String("F_LINK_CODE"))
                    v = vb::Variant(r.code);
                else if (col == QLatin1String("F_BUKKEN_CODE"))
                    v = vb::Variant(node);
                else if (table == QLatin1String("T_TREE") && col == QLatin1String("F_ROW"))
                    v = vb::Variant(static_cast<std::int32_t>(i + 1));
                else if (table == QLatin1String("T_TREE") && col == QLatin1String("F_PARENT_NO"))
                    v = vb::Variant(i == 0 ? -1 : i == 1 ? root : group);
                else if (table == QLatin1String("T_TREE") && col == QLatin1String("F_GROUP_NO"))
                    v = vb::Variant(i == 0 ? 0 : group);
                else if (table == QLatin1String("T_TREE") && col == QLatin1String("F_BUKKEN_TYPE"))
                    v = vb::Variant(static_cast<std::int16_t>(i == 0 ? 0 : i == 1 ? 1 : i == 2 ? 9 : types[i % 8]));
                else if (table == QLatin1String("T_SIKITI") && col == QLatin1String("F_SANSHO_BUKKEN_CODE"))
                    v = vb::Variant(firstProperty);
                else if (table == QLatin1String("T_SIKITI") && col == QLatin1String("F_HYOJUN_CODE"))
                    v = vb::Variant(i == 0 ? 0 : lot);  // 0 stays 0
                else if (isNodeColumn(table, col))
                    v = vb::Variant(table == QLatin1String("T_KYOYO")
                                        ? r.nodes[static_cast<std::size_t>((i + 1) % nodeCount)]
                                        : lot);
                else if (table == QLatin1String("T_MOKUROKU") && col == QLatin1String("F_FILE_NAME")) {
                    const QString file = QStringLiteral("%1_%2.jpg").arg(name).arg(i);
                    writeFileContents(AddBackSlash(folder) + file, file.toUtf8());
                    r.pictures << file;
                    v = vb::Variant(file);
                }
                values.push_back(v);
            }
            db.execute(sql, values);
        }
    }
    tx.commit();
    return r;
}

// Every row of the report, table by table, as "table|column=value|..." with
// F_CODE and F_LINK_CODE left out and node codes written as their place in
// the tree ("#3"); picture names as they are unless `withPictures` is false.
inline QStringList dump(dao::Database& db, std::int32_t code, bool withPictures = true)
{
    QHash<std::int32_t, int> place;
    {
        dao::Recordset t = db.openSnapshot("SELECT F_CODE FROM T_TREE WHERE F_LINK_CODE = ? ORDER BY F_ROW",
                                           {vb::Variant(code)});
        for (; !t.eof(); t.moveNext())
            place.insert(vb::CLng(CnvNumVal(t.value(0))), static_cast<int>(place.size()));
    }
    QStringList out;
    for (const schema::TableDef* def : schema::tables(schema::DbKind::Report)) {
        const QString table = QString::fromLatin1(def->tableName);
        if (table == QLatin1String("T_PROPATY"))
            continue;
        dao::Recordset rs = db.openSnapshot(QStringLiteral("SELECT * FROM %1 WHERE F_LINK_CODE = ?").arg(table),
                                            {vb::Variant(code)});
        QStringList rows;
        for (; !rs.eof(); rs.moveNext()) {
            QString line = table;
            for (int f = 0; f < rs.fieldCount(); ++f) {
                const QString col = rs.fieldName(f);
                if (col == QLatin1String("F_CODE") || col == QLatin1String("F_LINK_CODE"))
                    continue;
                const vb::Variant& v = rs.value(f);
                QString text = v.isNull() ? QStringLiteral("<null>") : v.toString();
                if (isNodeColumn(table, col) && !v.isNull()) {
                    const std::int32_t n = vb::CLng(CnvNumVal(v));
                    text = place.contains(n) ? QStringLiteral("#%1").arg(place.value(n)) : QString::number(n);
                }
                if (!withPictures && table == QLatin1String("T_MOKUROKU") && col == QLatin1String("F_FILE_NAME"))
                    text = QStringLiteral("<picture>");
                line += QLatin1Char('|') + col + QLatin1Char('=') + text;
            }
            rows << line;
        }
        rows.sort();
        out << rows;
    }
    return out;
}

// The registry row of the item: F_KEY, F_FOLDER, F_CREATE, F_UPDATE, F_DELETE.
inline QStringList registryRow(dao::Database& db, std::int32_t code)
{
    dao::Recordset rs = db.openSnapshot(
        "SELECT F_KEY, F_FOLDER, F_CREATE, F_UPDATE, F_DELETE FROM T_PROPATY WHERE F_CODE = ?", {vb::Variant(code)});
    QStringList out;
    if (!rs.eof()) {
        for (int f = 0; f < 5; ++f)
            out << NullToStr(rs.value(f)).toString();
    }
    return out;
}

// Rows of every report table (T_PROPATY included): a fingerprint of the whole file.
inline QStringList wholeFile(dao::Database& db)
{
    QStringList out;
    for (const schema::TableDef* def : schema::tables(schema::DbKind::Report)) {
        const QString table = QString::fromLatin1(def->tableName);
        dao::Recordset rs = db.openSnapshot(QStringLiteral("SELECT * FROM %1 ORDER BY F_CODE").arg(table));
        for (; !rs.eof(); rs.moveNext()) {
            QString line = table;
            for (int f = 0; f < rs.fieldCount(); ++f)
                line += QLatin1Char('|') + (rs.value(f).isNull() ? QStringLiteral("<null>") : rs.value(f).toString());
            out << line;
        }
    }
    return out;
}

}  // namespace report_fixture
