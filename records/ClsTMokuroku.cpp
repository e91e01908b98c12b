/*
 * Defines the T_MOKUROKU schema and guards the picture files its rows name. Paths are built only
 * from names that pass the bare-name check, and deletion goes through the same path builder before
 * it asks the database about other reports.
 */
#include "records/ClsTMokuroku.h"

#include "platform/dao/Database.h"
#include "platform/dao/Recordset.h"

#include <QDir>
#include <QFile>

namespace {

const schema::TableDef kMokurokuTable = schema::makeTable("T_MOKUROKU", ClsTMokuroku::kColumns, {
    {schema::kLinkIndex, ClsTMokuroku::names("F_LINK_CODE", "F_BUKKEN_CODE", "F_ROW")},
});

}  // namespace

ClsTMokuroku::ClsTMokuroku() : TableRecordOf(kMokurokuTable, GetKind::Raw)
{
}

const schema::TableDef& ClsTMokuroku::tableDef()
{
    return kMokurokuTable;
}

bool ClsTMokuroku::IsBareFileName(const QString& name)
{
    // Without a separator or a drive no name leaves the folder; only one of
    // dots and blanks alone names the folder itself (or its parent), as
    // Windows drops trailing dots and blanks.
    bool onlyDotsAndBlanks = true;
    // An empty name skips the loop and is refused by the flag's starting value. "C:x.jpg" fails at
    // the colon, ".. " leaves the flag set, and "a..jpg" clears it at the "a".
    for (const QChar c : name) {
        if (c == QLatin1Char('/') || c == QLatin1Char('\\') || c == QLatin1Char(':') || c.unicode() < 0x20)
            return false;
        if (c != QLatin1Char('.') && c != QLatin1Char(' '))
            onlyDotsAndBlanks = false;
    }
    return !onlyDotsAndBlanks;
}

QString ClsTMokuroku::PicturePath(const QString& folder, const QString& fileName)
{
    if (!IsBareFileName(fileName))
        return QString();
    return QDir(folder).filePath(fileName);
}

QString ClsTMokuroku::PicturePath(const QString& folder) const
{
    return PicturePath(folder, COLDATA(col("F_FILE_NAME")).toString());
}

bool ClsTMokuroku::IsNamedElsewhere(dao::Database& db, const QString& fileName, std::int32_t linkCode)
{
    // The values are bound as parameters; only fixed schema names are put into the text. Rows of
    // the same report do not count, however many name the file.
    dao::Recordset rs = db.openSnapshot(
        QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ? AND %4 <> ?")
            .arg(QLatin1String(name("F_CODE")), QLatin1String(kMokurokuTable.tableName), QLatin1String(name("F_FILE_NAME")),
                 QLatin1String(name("F_LINK_CODE"))),
        {vb::Variant(fileName), vb::Variant(linkCode)});
    return !rs.eof();
}

bool ClsTMokuroku::DeletePicture(dao::Database& db, const QString& folder, const QString& fileName,
                                 std::int32_t linkCode)
{
    const QString path = PicturePath(folder, fileName);
    // A refused name ends here, before any query or file access.
    if (path.isEmpty())
        return false;
    // This has to come before the removal, as the other report's row would otherwise point to a
    // missing file.
    if (IsNamedElsewhere(db, fileName, linkCode))
        return true;
    return QFile::remove(path);
}
