#include "platform/report/ReportDocument.h"
#include "print/clsPrintRpt.h"

#include <gtest/gtest.h>

// The characters of each spread line share a number of their own, so that the
// exports can show the line as one text; other texts have none.
TEST(PrintRptSpreadTest, EachSpreadLineMarksItsCharactersWithANumberOfItsOwn)
{
    ReportDocument doc;
    clsPrintRpt run(doc);
    run.AddRptPage(12);
    run.SetFont(10);
    run.DrawTextAt(44, 30, 40, 0, QStringLiteral("地積\r\n面積"), 1);
    run.DrawTextAt(44, 50, 40, 0, QStringLiteral("評価額"));
    run.DrawTextAt(44, 60, 1, 0, QStringLiteral("所在"), 1);  // too narrow to spread: one text
    QList<std::pair<QString, int>> texts;
    for (const ReportItem& item : doc.page(0).items())
        if (item.kind == ReportItem::Kind::Text && !item.text.startsWith(QLatin1Char('-')))
            texts.append({item.text, item.spreadLine});
    ASSERT_EQ(texts.size(), 6) << doc.dump().toStdString();
    EXPECT_GT(texts[0].second, 0);
    EXPECT_EQ(texts[1].second, texts[0].second);
    EXPECT_GT(texts[2].second, texts[0].second);
    EXPECT_EQ(texts[3].second, texts[2].second);
    EXPECT_EQ(texts[4], std::pair(QStringLiteral("評価額"), 0));
    EXPECT_EQ(texts[5], std::pair(QStringLiteral("所在"), 0));
}
