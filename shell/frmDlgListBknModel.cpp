/*
 * Reads a report's nodes from T_TREE in F_ROW order and turns them into list entries. The link
 * between entry and node is the key, "$" followed by the code: LoadItems writes it, and JoinCodes
 * strips it through CodeOfKey when the dialog reports the choice. The class holds no state; the
 * caller owns the open database.
 */
#include "shell/frmDlgListBknModel.h"

#include "common/Rounding.h"
#include "document/RecordSql.h"
#include "document/TreeQueries.h"
#include "platform/dao/Database.h"
#include "platform/dao/Recordset.h"
#include "records/ClsTTree.h"

#include <QSet>

std::vector<frmDlgListBknModel::Item> frmDlgListBknModel::LoadItems(dao::Database& db, std::int32_t report,
                                                                     std::int32_t kind, std::int32_t group,
                                                                     const QString& defaultCodes)
{
    std::vector<Item> items;
    if (report == 0)
        return items;
    static constexpr RecordSql<ClsTTree> base("SELECT F_CODE, F_BUKKEN_TYPE FROM T_TREE WHERE F_LINK_CODE = ?");
    // Kind 2 stands for four stored kinds at once and needs no parameter. A row with a Null
    // F_TOTI_TYPE would fail the <> test too.
    static constexpr RecordSql<ClsTTree> landLike(
        " AND (F_BUKKEN_TYPE = 2 OR F_BUKKEN_TYPE = 10 OR F_BUKKEN_TYPE = 15 OR F_BUKKEN_TYPE = 12)"
        " AND F_TOTI_TYPE <> 1");
    static constexpr RecordSql<ClsTTree> ofKind(" AND F_BUKKEN_TYPE = ?");
    static constexpr RecordSql<ClsTTree> ofGroup(" AND F_GROUP_NO = ?");
    static constexpr RecordSql<ClsTTree> order(" ORDER BY F_ROW");

    QString sql = base;
    // Values are bound by position, so each clause with a "?" must append its value at the same
    // step. Report 7, kind 3, group 2 binds 7, 3, 2; kind 2 with the same group binds only 7, 2.
    dao::Params params{vb::Variant(report)};
    if (kind == 2) {
        sql += landLike;
    } else {
        sql += ofKind;
        params.emplace_back(kind);
    }
    if (group != 0) {
        sql += ofGroup;
        params.emplace_back(group);
    }
    sql += order;

    // All rows are collected and the recordset is gone before GetBukkenNo uses the same database
    // for each node.
    std::vector<std::pair<std::int32_t, std::int32_t>> nodes;  // code, kind
    {
        dao::Recordset rs = db.openSnapshot(sql, params);
        for (; !rs.eof(); rs.moveNext())
            nodes.emplace_back(CnvLngVal(rs.value(0)), CnvLngVal(rs.value(1)));
    }
    // Codes are matched as text in key form: "12, 15" becomes "$12" and "$15", while "012" would
    // match nothing.
    QSet<QString> ticked;
    for (const QString& code : defaultCodes.split(QLatin1Char(','), Qt::SkipEmptyParts))
        ticked.insert(QLatin1Char('$') + code.trimmed());
    for (const auto& [code, nodeKind] : nodes) {
        Item item;
        item.code = code;
        item.key = QLatin1Char('$') + QString::number(code);
        item.text = GetBukkenNo(db, code);
        // Uses the node's own kind, not the requested one, since a kind 2 list mixes kinds.
        item.iconKey = IconKeyOfKind(nodeKind);
        item.ticked = ticked.contains(item.key);
        items.push_back(item);
    }
    return items;
}

QString frmDlgListBknModel::IconKeyOfKind(std::int32_t kind)
{
    switch (kind) {
    case 0: return QStringLiteral("ID_HYOKA");
    case 1: return QStringLiteral("ID_FOLDER");
    case 2: return QStringLiteral("ID_TOTI");
    case 3: return QStringLiteral("ID_TATE");
    case 4: return QStringLiteral("ID_FUZOKU");
    case 5: return QStringLiteral("ID_MAN");
    case 9: return QStringLiteral("ID_HYOJUN");
    case 10: return QStringLiteral("ID_SIKITI");
    case 11: return QStringLiteral("ID_HIJUN");
    case 12: return QStringLiteral("ID_MAN_SIKITI");
    case 13: return QStringLiteral("ID_RYUBOKU");
    case 14: return QStringLiteral("ID_KYOYO");
    case 15: return QStringLiteral("ID_MOUSITATE");
    default: return QString();
    }
}

QString frmDlgListBknModel::CodeOfKey(const QString& key)
{
    // Drops the first character without checking that it is "$"; an empty key gives an empty code.
    return key.mid(1);
}

QString frmDlgListBknModel::JoinCodes(const QStringList& keys)
{
    QStringList codes;
    for (const QString& key : keys)
        codes << CodeOfKey(key);
    return codes.join(QLatin1Char(','));
}
