/*
 * Copies one item, a report or a standard lot, with its dependent rows into a project database and
 * gives each copied row a new code. Both copies write the registry row first, because its new code
 * links all the others. Then they read each table with readRows, renumber and relink the rows in
 * memory and write them with insertRows, all in one destination transaction. The report copy also
 * translates node codes through CodeMap and copies picture files, which its error handler has to
 * remove itself.
 */
#include "document/ItemCopy.h"

#include "common/ErrorBoxes.h"
#include "common/FileOps.h"
#include "common/Rounding.h"
#include "db/ClsTProp.h"
#include "db/MduDBCom.h"
#include "document/ProjectDB.h"
#include "document/SqlName.h"
#include "platform/dao/Database.h"
#include "platform/dao/Recordset.h"
#include "platform/dao/TableDef.h"
#include "platform/dao/Transaction.h"
#include "platform/notice/MessageBox.h"
#include "platform/vb/VbError.h"
#include "platform/vb/VbRuntime.h"
#include "records/ClsTKakuti.h"
#include "records/ClsTKyoyo.h"
#include "records/ClsTMokuroku.h"
#include "records/ClsTSikiti.h"
#include "records/ClsTToti.h"
#include "records/ClsTTree.h"
#include "records/SchemaRegistry.h"

#include <QFile>
#include <QHash>
#include <algorithm>
#include <vector>

namespace {

using Row = std::vector<vb::Variant>;

// The rows of one table that belong to the item, with the columns that both
// files have, in the schema's order.
struct Rows {
    QString table;
    QStringList columns;
    // Each row holds one value per entry of columns, at the same position.
    std::vector<Row> rows;

    // The position of the column within each row, or -1 when the list does not have it.
    int at(const char* column) const { return static_cast<int>(columns.indexOf(QLatin1String(column))); }
};

// Rows of the table whose `keyColumn` equals `key`, ordered by `orderBy`.
Rows readRows(dao::Database& src, dao::Database& dst, const schema::TableDef& def, const char* keyColumn,
              std::int32_t key, const char* orderBy)
{
    Rows out;
    out.table = QString::fromLatin1(def.tableName);
    // Selects all columns, since naming one that the source file lacks would make the query fail.
    // The names are quoted into the text and the key is bound.
    const QString sql = QStringLiteral("SELECT * FROM %1 WHERE %2 = ? ORDER BY %3")
                            .arg(quotedPlainName(out.table), quotedPlainName(QString::fromLatin1(keyColumn)),
                                 quotedPlainName(QString::fromLatin1(orderBy)));
    dao::Recordset rs = src.openSnapshot(sql, {vb::Variant(key)});
    const dao::TableDef target = dst.tableDef(out.table);
    std::vector<int> ordinals;
    for (int i = 0; i < def.columnCount; ++i) {
        const QString name = QString::fromLatin1(def.columns[i].name);
        const int ordinal = rs.fieldIndex(name);
        // A column that either file lacks is left out. The insert then does not name it, and the
        // destination fills in its default.
        if (ordinal >= 0 && target.field(name)) {
            out.columns << name;
            ordinals.push_back(ordinal);
        }
    }
    for (; !rs.eof(); rs.moveNext()) {
        Row row;
        row.reserve(ordinals.size());
        for (int ordinal : ordinals)
            row.push_back(rs.value(ordinal));
        out.rows.push_back(std::move(row));
    }
    return out;
}

void insertRows(dao::Database& dst, const Rows& rows)
{
    if (rows.rows.empty())
        return;
    QStringList names;
    for (const QString& c : rows.columns)
        names << quotedPlainName(c);
    // One placeholder for each column: three columns give "?, ?, ?".
    const QString sql = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                            .arg(quotedPlainName(rows.table), names.join(QLatin1String(", ")),
                                 QStringList(rows.columns.size(), QStringLiteral("?")).join(QLatin1String(", ")));
    for (const Row& row : rows.rows)
        dst.execute(sql, row);
}

// The code the destination table gives its next row; further rows of one copy
// take the codes after it (the copy holds the file's write lock).
std::int32_t nextCode(dao::Database& dst, const QString& table)
{
    dao::Recordset rs = dst.openTable(table, true);
    return GetNextCode(rs);
}

// Old node codes to new ones; 0 stays 0 and a code of no node of the report
// (the root's parent -1) stays as it is.
class CodeMap {
public:
    void add(std::int32_t oldCode, std::int32_t newCode) { map_.insert(oldCode, newCode); }
    bool isNode(std::int32_t code) const { return code != 0 && map_.contains(code); }
    // With 12 mapped to 40, 12 gives 40, while 0 gives 0 and an unmapped -1 gives -1.
    std::int32_t operator()(std::int32_t code) const { return code == 0 ? 0 : map_.value(code, code); }
    // Maps the column in place; Null and empty stay.
    void mapColumn(Row& row, int column) const
    {
        vb::Variant& v = row[static_cast<std::size_t>(column)];
        // Without this test a Null reference would be written back as a number.
        if (!v.isNull() && !v.isEmpty())
            v = vb::Variant((*this)(CnvLngVal(v)));
    }

private:
    QHash<std::int32_t, std::int32_t> map_;
};

// The columns that name other nodes of the same report.
struct NodeColumns {
    const schema::TableDef* table;
    std::vector<const char*> columns;
};

const std::vector<NodeColumns>& nodeColumns()
{
    // A new column that refers to a node has to be entered here, or its copies keep the node codes
    // of the source report. The column that ties a row to its own node is mapped separately in
    // CopyHyoka.
    static const std::vector<NodeColumns> list = {
        {&ClsTTree::tableDef(), {ClsTTree::name("F_PARENT_NO"), ClsTTree::name("F_GROUP_NO")}},
        {&ClsTToti::tableDef(), {ClsTToti::name("F_HYOJUN_CODE")}},
        {&ClsTSikiti::tableDef(), {ClsTSikiti::name("F_SANSHO_BUKKEN_CODE"), ClsTSikiti::name("F_HYOJUN_CODE")}},
        {&ClsTKakuti::tableDef(), {ClsTKakuti::name("F_HYOJUN_CODE")}},
        {&ClsTKyoyo::tableDef(), {ClsTKyoyo::name("F_MOKU_BUKKEN_CODE")}},
    };
    return list;
}

void mapNodeColumns(const schema::TableDef& def, Rows& rows, const CodeMap& map)
{
    for (const NodeColumns& nc : nodeColumns()) {
        // Tables are told apart by address, which relies on each record class handing out one
        // definition object that the registry points to as well.
        if (nc.table != &def)
            continue;
        for (const char* column : nc.columns) {
            const int at = rows.at(column);
            // The column may have been left out by readRows.
            if (at < 0)
                continue;
            for (Row& row : rows.rows)
                map.mapColumn(row, at);
        }
    }
}

void showImageCopyFailed(const QString& fileName)
{
    ui::msgBox(QStringLiteral("画像ファイル") + fileName + QStringLiteral("のコピーに失敗しました。"),
               ui::MsgIcon::Critical, ui::MsgButtons::Ok);
}

bool isRegistry(const schema::TableDef* def)
{
    return def == &ClsTProp::tableDef();
}

// The registry row of the copy under the destination's next code; 0 when the
// source has no such item.
std::int32_t copyRegistryRow(dao::Database& src, dao::Database& dst, std::int32_t code, const QString& folderText,
                             const QString& deleteText, const QString& newName)
{
    Rows prop = readRows(src, dst, ClsTProp::tableDef(), schema::kCodeColumn, code, schema::kCodeColumn);
    if (prop.rows.empty())
        return 0;
    // One row is enough, even if the code should occur more than once.
    prop.rows.resize(1);
    Row& row = prop.rows.front();
    const std::int32_t copy = nextCode(dst, prop.table);
    row[prop.at(ClsTProp::name("F_CODE"))] = vb::Variant(copy);
    row[prop.at(ClsTProp::name("F_FOLDER"))] = vb::Variant(folderText);
    row[prop.at(ClsTProp::name("F_DELETE"))] = vb::Variant(deleteText);
    // An empty new name keeps the F_KEY of the source.
    if (!newName.isEmpty())
        row[prop.at(ClsTProp::name("F_KEY"))] = vb::Variant(newName);
    insertRows(dst, prop);
    return copy;
}

// Opens both databases of a copy: the source as it is, the destination created
// when missing. False (both closed) when either does not open.
bool openPair(dao::Database& src, dao::Database& dst, const QString& sourceFolder, const QString& destFolder,
              const QString& kind)
{
    // The source is opened first, so a source that does not open never causes a destination to be
    // created.
    if (OpenProjectDB(src, sourceFolder, kind, false) && OpenProjectDB(dst, destFolder, kind, true))
        return true;
    CloseDB(src);
    CloseDB(dst);
    return false;
}

}  // namespace

std::int32_t CopyHyoka(const QString& sourceFolder, const QString& destFolder, std::int32_t code,
                       const QString& folderText, const QString& deleteText, const QString& newName)
{
    dao::Database src, dst;
    if (!openPair(src, dst, sourceFolder, destFolder, QStringLiteral("H")))
        return 0;
    const QString srcDir = AddBackSlash(sourceFolder);
    const QString dstDir = AddBackSlash(destFolder);
    // Full paths of the pictures made by this copy; a rollback of the database does not take files
    // back.
    QStringList copiedPictures;
    std::int32_t copy = 0;
    try {
        // Covers the destination only, as the source is just read. Leaving the block without a
        // commit undoes all rows written so far.
        dao::Transaction tx(dst);
        copy = copyRegistryRow(src, dst, code, folderText, deleteText, newName);
        if (copy == 0)
            return 0;

        // Nodes in tree order; their new codes are known before any row is written.
        Rows tree = readRows(src, dst, ClsTTree::tableDef(), schema::kLinkColumn, code, ClsTTree::name("F_ROW"));
        CodeMap map;
        QHash<std::int32_t, int> treeOrder;
        std::int32_t next = nextCode(dst, tree.table);
        const int treeCode = tree.at(schema::kCodeColumn);
        // If the next free code is 50 and the nodes in F_ROW order are 7, 9 and 8, the map gives
        // 50, 51 and 52 and treeOrder gives 0, 1 and 2.
        for (const Row& row : tree.rows) {
            const std::int32_t old = CnvLngVal(row[static_cast<std::size_t>(treeCode)]);
            treeOrder.insert(old, treeOrder.size());
            map.add(old, next++);
        }
        for (Row& row : tree.rows) {
            map.mapColumn(row, treeCode);
            row[tree.at(schema::kLinkColumn)] = vb::Variant(copy);
        }
        // Needs the complete map, because a parent or group may be a node that comes later in the
        // order.
        mapNodeColumns(ClsTTree::tableDef(), tree, map);
        insertRows(dst, tree);

        for (const schema::TableDef* def : schema::tables(schema::DbKind::Report)) {
            // These two have been written above.
            if (isRegistry(def) || def == &ClsTTree::tableDef())
                continue;
            Rows rows = readRows(src, dst, *def, schema::kLinkColumn, code, schema::kCodeColumn);
            const int node = rows.at(schema::kNodeColumn);
            // Rows without a node column cannot be assigned to the tree, so such a table is not
            // copied.
            if (node < 0)
                continue;
            // Rows of no node of the tree are left behind; the others go node by node.
            std::erase_if(rows.rows, [&](const Row& r) { return !map.isNode(CnvLngVal(r[node])); });
            // Within one node the sort keeps the code order from readRows, so new codes rise in
            // tree order and then in the old order. With the nodes 7, 9 and 8 in tree order, rows
            // of nodes 8, 9, 7 and 9 come out as 7, 9, 9 and 8.
            std::stable_sort(rows.rows.begin(), rows.rows.end(), [&](const Row& a, const Row& b) {
                return treeOrder.value(CnvLngVal(a[node])) < treeOrder.value(CnvLngVal(b[node]));
            });
            if (rows.rows.empty())
                continue;
            std::int32_t rowCode = nextCode(dst, rows.table);
            for (Row& row : rows.rows) {
                row[rows.at(schema::kCodeColumn)] = vb::Variant(rowCode++);
                row[rows.at(schema::kLinkColumn)] = vb::Variant(copy);
                // Mapped only now, because the filter and the sort above look the node up by its
                // old code.
                map.mapColumn(row, node);
            }
            // References to other nodes follow into the copy: where node 7 became 50, a row that
            // named 7 now names 50.
            mapNodeColumns(*def, rows, map);
            if (def == &ClsTMokuroku::tableDef()) {
                const int file = rows.at(ClsTMokuroku::name("F_FILE_NAME"));
                // Each row gets a file of its own, also where two rows show one picture.
                for (Row& row : rows.rows) {
                    // A Null name becomes an empty text, for which CopyImageFile does nothing and
                    // returns an empty name.
                    const QString copied = CopyImageFile(srcDir, dstDir, NullToStr(row[file]).toString());
                    if (!copied.isEmpty())
                        copiedPictures << dstDir + copied;
                    // An empty result is stored too, so the copy does not name a picture that was
                    // not copied for it.
                    row[file] = vb::Variant(copied);
                }
            }
            insertRows(dst, rows);
        }
        tx.commit();
    } catch (const vb::VbError& e) {
        ShowErrMsg(e);
        // The rows were undone when the try block was left; the picture files have to be removed
        // one by one.
        for (const QString& path : copiedPictures)
            QFile::remove(path);
        // The new code may already be set when a later step fails, and the caller must not take it
        // for a finished copy.
        copy = 0;
    }
    CloseDB(src);
    CloseDB(dst);
    return copy;
}

std::int32_t CopyHyojun(const QString& sourceFolder, const QString& destFolder, std::int32_t code,
                        const QString& folderText, const QString& deleteText, const QString& newName)
{
    dao::Database src, dst;
    if (!openPair(src, dst, sourceFolder, destFolder, QStringLiteral("K")))
        return 0;
    std::int32_t copy = 0;
    try {
        dao::Transaction tx(dst);
        copy = copyRegistryRow(src, dst, code, folderText, deleteText, newName);
        // With no such item the transaction ends uncommitted, and the function still closes both
        // databases and returns 0.
        if (copy != 0) {
            for (const schema::TableDef* def : schema::tables(schema::DbKind::StandardLot)) {
                if (isRegistry(def))
                    continue;
                Rows rows = readRows(src, dst, *def, schema::kLinkColumn, code, schema::kCodeColumn);
                if (rows.rows.empty())
                    continue;
                std::int32_t rowCode = nextCode(dst, rows.table);
                for (Row& row : rows.rows) {
                    row[rows.at(schema::kCodeColumn)] = vb::Variant(rowCode++);
                    row[rows.at(schema::kLinkColumn)] = vb::Variant(copy);
                    // There is no tree to map here: each row is put under node 1, whatever node it
                    // had in the source.
                    row[rows.at(schema::kNodeColumn)] = vb::Variant(std::int32_t{1});
                }
                insertRows(dst, rows);
            }
            tx.commit();
        }
    } catch (const vb::VbError& e) {
        ShowErrMsg(e);
        copy = 0;
    }
    CloseDB(src);
    CloseDB(dst);
    return copy;
}

// Returns the name the picture has in the destination folder, or an empty text when nothing was
// copied. Empty arguments and a missing source file are passed over silently; a name that is not
// bare, a lack of free names and a failed copy show the message.
QString CopyImageFile(const QString& sourceFolder, const QString& destFolder, const QString& fileName)
{
    if (sourceFolder.isEmpty() || destFolder.isEmpty() || fileName.isEmpty())
        return QString();
    if (!ClsTMokuroku::IsBareFileName(fileName)) {
        showImageCopyFailed(fileName);
        return QString();
    }
    const QString srcDir = AddBackSlash(sourceFolder);
    const QString dstDir = AddBackSlash(destFolder);
    if (!FileExists(srcDir + fileName))
        return QString();
    QString target = fileName;
    // An existing picture is never overwritten. When both folders are the same, the name is
    // necessarily taken and the copy gets a number.
    if (FileExists(dstDir + target)) {
        const QString extension = GetExtension(fileName);
        const QString suffix = extension.isEmpty() ? QString() : QLatin1Char('.') + extension;
        // The number goes where the extension first occurs (a.jpg.jpg gives a1.jpg).
        const QString head = suffix.isEmpty() ? fileName : fileName.left(fileName.indexOf(suffix));
        // Still empty after the loop means that all the numbered names were taken.
        target.clear();
        // For a.jpg this tries a1.jpg, a2.jpg and so on and takes the first free one; a name
        // without an extension gets the number at its end.
        for (int n = 1; n <= 100000; ++n) {
            const QString candidate = head + QString::number(n) + suffix;
            if (!FileExists(dstDir + candidate)) {
                target = candidate;
                break;
            }
        }
        if (target.isEmpty()) {
            showImageCopyFailed(fileName);
            return QString();
        }
    }
    // The flags suppress the shell's own questions and error box, leaving the message below as the
    // report of a failure. FOF_MULTIDESTFILES makes the target count as a file name and not as a
    // folder.
    if (ShellCopy(srcDir + fileName, dstDir + target, FOF_NOCONFIRMATION | FOF_MULTIDESTFILES | FOF_NOERRORUI)
        != ShellOk) {
        showImageCopyFailed(fileName);
        return QString();
    }
    return target;
}
