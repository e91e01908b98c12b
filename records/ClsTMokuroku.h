#pragma once

#include "db/TableRecordOf.h"

#include <cstdint>

// One row of T_MOKUROKU: one picture of the report's property catalogue.
class ClsTMokuroku : public TableRecordOf<ClsTMokuroku> {
public:
    // Columns in record order; the list is also the table's schema.
    static constexpr schema::ColumnDef kColumns[] = {
        {1, "F_CODE", "連番", "Long", 0, 0},
        {2, "F_LINK_CODE", "ﾘﾝｸｺｰﾄﾞ", "Long", 0, 0},
        {3, "F_BUKKEN_CODE", "物件番号", "Long", 0, 0},
        {4, "F_ROW", "行番号", "Long", 0, 0},
        {5, "F_FILE_NAME", "ファイル名", "String", 100, 255},
        {6, "F_PAGE", "ページ番号", "Long", 0, 0},
    };

    ClsTMokuroku();
    static const schema::TableDef& tableDef();

    // F_FILE_NAME names a picture in the folder of the report database. Only a
    // bare file name is used: a name with a path separator, a drive, a control
    // character, or of dots and blanks alone ("..") is refused wherever a
    // picture is opened, copied or deleted; dots inside a name ("a..jpg") are
    // allowed.
    static bool IsBareFileName(const QString& name);
    // The picture's full path in `folder`; "" when the name is empty or refused.
    static QString PicturePath(const QString& folder, const QString& fileName);
    QString PicturePath(const QString& folder) const;  // of this row's F_FILE_NAME

    // True when a row of another report than `linkCode` names the file.
    static bool IsNamedElsewhere(dao::Database& db, const QString& fileName, std::int32_t linkCode);
    // Deletes the picture of a report being deleted, unless a row of another
    // report names it too (then it stays, and the result is true). False when the
    // name is refused, the file is missing or cannot be deleted.
    static bool DeletePicture(dao::Database& db, const QString& folder, const QString& fileName,
                              std::int32_t linkCode);
};
