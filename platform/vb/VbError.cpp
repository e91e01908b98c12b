/*
 * Turns an error number into a thrown VbError carrying the matching Japanese text. raise looks the
 * text up and throws, so code that detects a failure needs to know only the number. The table
 * answers for any number, because those it does not list share one general text.
 */
#include "platform/vb/VbError.h"

namespace vb {

// The description is kept twice: as UTF-8 in the base class, for handlers that know only
// std::exception and call what(), and as a QString for display without converting back.
VbError::VbError(int number, const QString& description)
    : std::runtime_error(description.toStdString()), number_(number), description_(description)
{
}

QString errorDescription(int number)
{
    // The Japanese run time's own texts; callers show them after the number.
    switch (number) {
    case 3: return QStringLiteral("Return に対応する GoSub がありません。");
    case 5: return QStringLiteral("プロシージャの呼び出し、または引数が不正です。");
    case 6: return QStringLiteral("オーバーフローしました。");
    case 7: return QStringLiteral("メモリが不足しています。");
    case 9: return QStringLiteral("インデックスが有効範囲にありません。");
    case 10: return QStringLiteral("配列は固定されているか、または一時的にロックされています。");
    case 11: return QStringLiteral("0 で除算しました。");
    case 13: return QStringLiteral("型が一致しません。");
    case 14: return QStringLiteral("文字列領域が不足しています。");
    case 28: return QStringLiteral("スタック領域が不足しています。");
    case 35: return QStringLiteral("Sub プロシージャ、または Function プロシージャが定義されていません。");
    case 48: return QStringLiteral("DLL の読み込み時にエラーが発生しました。");
    case 51: return QStringLiteral("内部エラーです。");
    case 52: return QStringLiteral("ファイル名または番号が不正です。");
    case 53: return QStringLiteral("ファイルが見つかりません。");
    case 54: return QStringLiteral("ファイル モードが不正です。");
    case 55: return QStringLiteral("ファイルは既に開かれています。");
    case 57: return QStringLiteral("デバイス I/O エラーです。");
    case 58: return QStringLiteral("既に同名のファイルが存在しています。");
    case 61: return QStringLiteral("ディスクの空き容量が不足しています。");
    case 62: return QStringLiteral("ファイルにこれ以上データがありません。");
    case 67: return QStringLiteral("ファイルが多すぎます。");
    case 68: return QStringLiteral("デバイスが準備されていません。");
    case 70: return QStringLiteral("書き込みできません。");
    case 71: return QStringLiteral("ディスクが準備されていません。");
    case 75: return QStringLiteral("パス名が無効です。");
    case 76: return QStringLiteral("パスが見つかりません。");
    case 91: return QStringLiteral("オブジェクト変数または With ブロック変数が設定されていません。");
    case 92: return QStringLiteral("For ループが初期化されていません。");
    case 93: return QStringLiteral("パターン文字列が不正です。");
    case 94: return QStringLiteral("Null の使い方が不正です。");
    case 380: return QStringLiteral("プロパティの値が不正です。");
    case 381: return QStringLiteral("プロパティ配列のインデックスが不正です。");
    case 438: return QStringLiteral("オブジェクトは、このプロパティまたはメソッドをサポートしていません。");
    // An unlisted number such as 1000 gets this text, but the exception still carries 1000 itself.
    default: return QStringLiteral("アプリケーション定義またはオブジェクト定義のエラーです。");
    }
}

void raise(int number)
{
    throw VbError(number, errorDescription(number));
}

}  // namespace vb
