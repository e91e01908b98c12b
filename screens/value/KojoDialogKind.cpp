/*
 * Holds the fixed descriptions of the two deduction dialogs: captions, breakdown grids and the
 * handling of the rate. Each function builds its description at the first call and hands out the
 * same object afterwards.
 */
#include "screens/value/KojoDialogKind.h"

const KojoDialogKind& TainoKind()
{
    // The values are matched to KojoDialogKind's fields by position, so a field added to or moved
    // in the struct must be followed in both lists.
    static const KojoDialogKind kind{
        QStringLiteral("frmDlgTaino"),
        QStringLiteral("滞納管理費等減価率の内訳"),
        QStringLiteral("競売市場修正後の価格"),
        QStringLiteral("滞納管理費等減価額"),
        QStringLiteral("滞納管理費等減価率"),
        QStringLiteral("※滞納管理費等減価額が競売市場修正後の価格以上である場合は、0.01とする"),
        {{1, QStringLiteral("T_TAINO_KANRI"), QStringLiteral("滞納管理費内訳：")},
         {2, QStringLiteral("T_KASAN_KANRI"), QStringLiteral("将来の加算管理費内訳：")}},
        true,
        QStringLiteral("滞納管理減価率"),
    };
    return kind;
}

const KojoDialogKind& SonotaKojoKind()
{
    // A single grid with kind 0 and no caption, where the arrears dialog has two with kinds 1 and
    // 2; an empty rateItem gives the rate two decimals.
    static const KojoDialogKind kind{
        QStringLiteral("frmDlgSonotaKojo"),
        QStringLiteral("その他の控除減価の内訳"),
        QStringLiteral("滞納金等控除後の価格"),
        QStringLiteral("その他控除減価合計"),
        QStringLiteral("その他控除減価率"),
        QStringLiteral("※その他の控除減価合計が滞納金等控除後の価格以上である場合は、0.01とする"),
        {{0, QStringLiteral("T_SONOTA_KOJO"), QString()}},
        false,
        QString(),
    };
    return kind;
}
