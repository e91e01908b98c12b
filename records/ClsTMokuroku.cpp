#include "records/ClsTMokuroku.h"

#include "db/TableSchema.h"
#include "platform/dao/Database.h"
#include "platform/dao/Recordset.h"

#include <QDir>
#include <QFile>

namespace {

// Columns in record order; the list is also the table's schema.
const schema::ColumnDef kColumns[] = {
    {1, "F_CODE", "連番", "Long", 0, 0},
    {2, "F_LINK_CODE", "ﾘﾝｸｺｰﾄﾞ", "Long", 0, 0},
    {3, "F_BUKKEN_CODE", "物件番号", "Long", 0, 0},
    {4, "F_ROW", "行番号", "Long", 0, 0},
    {5, "F_FILE_NAME", "ファイル名", "String", 100, 255},
    {6, "F_PAGE", "ページ番号", "Long", 0, 0},
};

const schema::TableDef kTable = schema::makeTable("T_MOKUROKU", kColumns, {
    {"F_LINK_CODE", {"F_LINK_CODE", "F_BUKKEN_CODE", "F_ROW"}},
});

}  // namespace

ClsTMokuroku::ClsTMokuroku() : TableRecord(kTable, GetKind::Raw)
{
}

const schema::TableDef& ClsTMokuroku::tableDef()
{
    return kTable;
}

bool ClsTMokuroku::IsBareFileName(const QString& name)
{
    if (name.isEmpty() || name.contains(QLatin1String("..")))
        return false;
    for (const QChar c : name) {
        if (c == QLatin1Char('/') || c == QLatin1Char('\\') || c == QLatin1Char(':') || c.unicode() < 0x20)
            return false;
    }
    return name != QLatin1String(".");
}

QString ClsTMokuroku::PicturePath(const QString& folder, const QString& fileName)
{
    if (!IsBareFileName(fileName))
        return QString();
    return QDir(folder).filePath(fileName);
}

QString ClsTMokuroku::PicturePath(const QString& folder) const
{
    return PicturePath(folder, COLDATA("F_FILE_NAME").toString());
}

bool ClsTMokuroku::IsNamedElsewhere(dao::Database& db, const QString& fileName, std::int32_t linkCode)
{
    dao::Recordset rs = db.openSnapshot(
        QStringLiteral("SELECT F_CODE FROM T_MOKUROKU WHERE F_FILE_NAME = ? AND F_LINK_CODE <> ?"),
        {vb::Variant(fileName), vb::Variant(linkCode)});
    return !rs.eof();
}

bool ClsTMokuroku::DeletePicture(dao::Database& db, const QString& folder, const QString& fileName,
                                 std::int32_t linkCode)
{
    const QString path = PicturePath(folder, fileName);
    if (path.isEmpty())
        return false;
    if (IsNamedElsewhere(db, fileName, linkCode))
        return true;
    return QFile::remove(path);
}
