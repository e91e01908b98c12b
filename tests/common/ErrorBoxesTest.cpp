/*
 * Checks the text, icon, buttons and caption of the error boxes. Each test puts a MsgRecorder in
 * scope before it raises a box and then reads the recorded requests back, so whole texts are
 * compared, line breaks included.
 */
#include "common/ErrorBoxes.h"

#include "platform/notice/MsgRecorder.h"
#include "platform/vb/VbError.h"

#include <gtest/gtest.h>

using namespace ui;

TEST(ErrorBoxes, ShowErrMsgIsOneLineWithNumberBlankAndDescription)
{
    // The first box is expected to carry the program title as its caption. The title outlives the
    // test, so it is put back before the ASSERT, which could leave the test early.
    const QString savedTitle = programTitle();
    setProgramTitle(QStringLiteral("競売評価"));
    MsgRecorder rec;
    ShowErrMsg(13, QStringLiteral("型が一致しません。"));
    ShowErrMsg(vb::VbError(-2147467259, QStringLiteral("失敗")));
    setProgramTitle(savedTitle);

    ASSERT_EQ(rec.count(), 2);
    EXPECT_EQ(rec.requests()[0].text, QStringLiteral("エラー番号：13 型が一致しません。"));
    EXPECT_EQ(rec.requests()[0].icon, MsgIcon::Critical);
    EXPECT_EQ(rec.requests()[0].buttons, MsgButtons::Ok);
    EXPECT_EQ(rec.requests()[0].caption, QStringLiteral("競売評価"));
    EXPECT_EQ(rec.requests()[1].text, QStringLiteral("エラー番号：-2147467259 失敗"));
}

TEST(ErrorBoxes, FatalBoxEveryLineEndsInALineBreak)
{
    MsgRecorder rec;
    ShowFatalErrMsg(vb::VbError(91, QStringLiteral("オブジェクト変数が設定されていません。")));
    ASSERT_EQ(rec.count(), 1);
    EXPECT_EQ(rec.last().text, QStringLiteral("このﾒｯｾｰｼﾞの内容を\nﾌﾞﾘﾝﾓｱｿﾌﾄｳｪｱ迄ご連絡ください。\n\n"
                                              "ｴﾗｰ番号：91\nｴﾗｰ原因：オブジェクト変数が設定されていません。\n"));
    EXPECT_EQ(rec.last().caption, QStringLiteral("致命的ｴﾗｰ"));
    EXPECT_EQ(rec.last().icon, MsgIcon::Exclamation);
    EXPECT_EQ(rec.last().buttons, MsgButtons::Ok);
}

TEST(ErrorBoxes, FormFailurePicksLowMemoryFor7And50003Only)
{
    const QString lowMemory = QStringLiteral(
        "ﾒﾓﾘが不足しています。\n他のｱﾌﾟﾘｹｰｼｮﾝを終了するか\nこれ以上『ﾒｯｾｰｼﾞ登録ﾌｫｰﾑ』を開かないで下さい。\n");
    struct Case {
        int number;
        bool lowMemory;
    };
    // 6 and 50002 lie directly below the two low-memory numbers, so a range check instead of an
    // exact match would show up here.
    const Case cases[] = {{7, true}, {50003, true}, {6, false}, {50002, false}, {0, false}};
    for (const Case& c : cases) {
        // A new recorder for each case keeps the expected count at 1.
        MsgRecorder rec;
        ShowFormFailureMsg(c.number, QStringLiteral("原因"));
        ASSERT_EQ(rec.count(), 1) << c.number;
        EXPECT_EQ(rec.last().text == lowMemory, c.lowMemory) << c.number;
        EXPECT_EQ(rec.last().icon, MsgIcon::Exclamation);
        // The fatal caption must go with the ordinary text and be absent from the low-memory one.
        EXPECT_EQ(rec.last().caption == QStringLiteral("致命的ｴﾗｰ"), !c.lowMemory) << c.number;
    }
}
