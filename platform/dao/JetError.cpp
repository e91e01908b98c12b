/*
 * Turns the engine's error numbers into Japanese messages, throws them as vb::VbError, and maps
 * SQLite's file failures onto the same numbers. raiseJet gets its text from jetDescription and
 * fills in the item before it throws. fileFailureNumber throws nothing: it only picks a number,
 * and raising it is left to the caller.
 */
#include "platform/dao/JetError.h"

#include "platform/vb/VbError.h"

#include <QString>
#include <sqlite3.h>

namespace dao {

QString jetDescription(int number)
{
    switch (number) {
    case ErrInvalidArgument: return QStringLiteral("引数が無効です。");
    case ErrTableExists: return QStringLiteral("テーブル '%1' は既に存在します。");
    case ErrIndexNotFound: return QStringLiteral("インデックスが見つかりません。");
    case ErrNoIndex: return QStringLiteral("カレント インデックスが設定されていないため、操作は無効です。");
    case ErrUpdateWithoutEdit: return QStringLiteral("AddNew または Edit を実行せずに Update または CancelUpdate を実行しようとしました。");
    case ErrNoCurrentRecord: return QStringLiteral("カレント レコードがありません。");
    case ErrDuplicateKey:
        return QStringLiteral("インデックス、主キー、またはリレーションシップで重複する値が生成されるため、テーブルを変更できませんでした。");
    case ErrFileNotFound: return QStringLiteral("ファイル '%1' が見つかりません。");
    case ErrDiskFull: return QStringLiteral("ディスクの空き容量が不足しています。");
    case ErrReadOnly: return QStringLiteral("データベースまたはオブジェクトが読み取り専用のため、更新できません。");
    case ErrNoTransaction: return QStringLiteral("トランザクションを開始せずに、コミットまたはロールバックしようとしました。");
    case ErrDiskIo: return QStringLiteral("ディスクまたはネットワークのエラーです。");
    case ErrBadPath: return QStringLiteral("'%1' は正しいパスではありません。");
    case ErrFileInUse: return QStringLiteral("'%1' を使用できません。ファイルは既に使用されています。");
    case ErrCorrupt: return QStringLiteral("データベース '%1' を開けません。ファイルが壊れている可能性があります。");
    case ErrNullKey: return QStringLiteral("インデックスまたは主キーには Null 値を使用できません。");
    case ErrTooFewParams: return QStringLiteral("パラメータが少なすぎます。%1");
    case ErrSyntax: return QStringLiteral("クエリ式 '%1' の構文エラーです。");
    case ErrNoSuchTable: return QStringLiteral("入力テーブルまたはクエリ '%1' が見つかりません。");
    case ErrFieldNotUpdatable: return QStringLiteral("フィールドを更新できません。");
    case ErrRecordDeleted: return QStringLiteral("レコードは削除されています。");
    case ErrFieldExists: return QStringLiteral("フィールド '%1' は既に定義されています。");
    case ErrDbExists: return QStringLiteral("データベースは既に存在します。");
    case ErrNotSupported: return QStringLiteral("この種類のオブジェクトでは、この操作はサポートされていません。");
    case ErrLocked: return QStringLiteral("テーブル '%1' は他のユーザーによってロックされているため、更新できません。");
    case ErrItemNotFound: return QStringLiteral("'%1' はこのコレクションにありません。");
    case ErrIndexExists: return QStringLiteral("インデックス '%1' は既に存在します。");
    case ErrNotDatabase: return QStringLiteral("データベース '%1' の形式を認識できません。");
    case ErrTypeConversion: return QStringLiteral("データ型の変換エラーです。");
    case ErrNotAnIndex: return QStringLiteral("'%1' はこのテーブルのインデックスではありません。");
    // Numbers not listed above get their text from the vb layer, so raiseJet can be given those as
    // well.
    default: return vb::errorDescription(number);
    }
}

void raiseJet(int number, const QString& item)
{
    QString text = jetDescription(number);
    // QString::arg warns when a text has no place marker, so only templates with one are filled:
    // 3024 with item "a" gives "ファイル 'a' が見つかりません。", while 3021 ignores its item.
    if (text.contains(QLatin1String("%1")))
        text = text.arg(item);
    throw vb::VbError(number, text);
}

void raiseJet(int number)
{
    // The empty item still replaces the marker, so 3024 raised this way shows empty quotes rather
    // than a literal %1.
    raiseJet(number, QString());
}

int fileFailureNumber(int sqliteResult)
{
    // Extended codes are reduced to their primary code: SQLITE_IOERR_READ is 266, and 266 & 0xff
    // is 10, SQLITE_IOERR, which gives 3043.
    switch (sqliteResult & 0xff) {
    case SQLITE_NOTADB: return ErrNotDatabase;
    case SQLITE_CORRUPT: return ErrCorrupt;
    case SQLITE_FULL: return ErrDiskFull;
    case SQLITE_BUSY:
    case SQLITE_LOCKED: return ErrFileInUse;
    case SQLITE_PERM:
    case SQLITE_READONLY: return ErrReadOnly;
    case SQLITE_IOERR: return ErrDiskIo;
    // SQLITE_CANTOPEN ends here too, so a caller has to choose its own number for a file that
    // would not open.
    default: return 0;
    }
}

}  // namespace dao
