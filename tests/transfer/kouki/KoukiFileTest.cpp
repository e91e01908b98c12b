/*
 * Checks how land-price text files are read, from bytes in memory or from a file on disk. The
 * fixture composes two header lines and comma-separated records, KoukiFile tells the kind from the
 * header, and its records are then parsed one at a time by index. Failures are expected as VB
 * error numbers, and the date rule is tested by itself without the fixture.
 */
#include "transfer/kouki/KoukiFile.h"

#include "KoukiFixture.h"

#include "platform/vb/VbError.h"

namespace {

using KoukiFileTest = KoukiFixture;

TEST_F(KoukiFileTest, HeaderLineTellsTheKind)
{
    const KoukiFile kouji = KoukiFile::FromBytes(fileBytes(1, {line({})}));
    EXPECT_EQ(kouji.CheckHeader(1), KoukiFile::Header::Ok);
    EXPECT_EQ(kouji.CheckHeader(2), KoukiFile::Header::OtherKind);
    const KoukiFile kijun = KoukiFile::FromBytes(fileBytes(2, {line({})}));
    EXPECT_EQ(kijun.CheckHeader(2), KoukiFile::Header::Ok);
    EXPECT_EQ(kijun.CheckHeader(1), KoukiFile::Header::OtherKind);
    // An empty first line counts as no header, even though a line with text follows it.
    EXPECT_EQ(KoukiFile::FromBytes(cp932::encode(QStringLiteral("\r\n項目\r\n"))).CheckHeader(1),
              KoukiFile::Header::Empty);
    EXPECT_EQ(KoukiFile::FromBytes(QByteArray()).CheckHeader(1), KoukiFile::Header::Empty);
}

TEST_F(KoukiFileTest, RecordsAfterTheTwoHeaderLinesDecodedFromCodePage932)
{
    const KoukiFile file = KoukiFile::Read(writeFile(QStringLiteral("Kouji.TXT"),
                                                     fileBytes(1, {line({{4, QStringLiteral("中央")},
                                                                         {5, QStringLiteral("05")},
                                                                         {6, QStringLiteral("007")}}),
                                                                   line({{5, QString()}, {6, QStringLiteral("1.50")}})})));
    ASSERT_EQ(file.RecordCount(), 2);
    const KoukiRecord first = file.Record(0);
    EXPECT_EQ(first.pointNo(), QStringLiteral("中央-5-7"));
    EXPECT_EQ(first.lineNo, 3);
    EXPECT_EQ(first.location, QStringLiteral("丸の内"));
    EXPECT_EQ(first.priceDateText(), QStringLiteral("2023/01/01"));
    EXPECT_FALSE(first.line.endsWith(QLatin1Char('\r')));
    // Number parts are read as values: an empty one becomes 0 and "1.50" becomes 1.5, just as
    // "007" became 7 above.
    EXPECT_EQ(file.Record(1).pointNo(), QStringLiteral("千代田-0-1.5"));
    EXPECT_EQ(KoukiFile::FromBytes(fileBytes(1, {})).RecordCount(), 0);
}

TEST_F(KoukiFileTest, LineWithoutThePriceDateFieldRaisesSubscriptError)
{
    // Both records load without complaint and fail only when asked for. The second has fields 0 to
    // 40 and so stops just before the price date at 41.
    const KoukiFile file = KoukiFile::FromBytes(fileBytes(1, {QString(), line({}, 40)}));
    for (int i = 0; i < 2; ++i) {
        try {
            file.Record(i);
            ADD_FAILURE() << "record " << i;
        } catch (const vb::VbError& e) {
            EXPECT_EQ(e.number(), 9);
        }
    }
}

TEST_F(KoukiFileTest, MissingFileRaisesFileNotFound)
{
    try {
        KoukiFile::Read(dir.file("none.TXT"));
        ADD_FAILURE();
    } catch (const vb::VbError& e) {
        EXPECT_EQ(e.number(), 53);
    }
}

TEST(KoukiDates, PriceDateIsYearMonthDayWithSlashes)
{
    // The year needs four digits, while a one-digit month or day is padded. An impossible day such
    // as 2023/02/30 or a signed month gives an empty text.
    const struct {
        const char* text;
        const char* normal;
    } cases[] = {
        {"2023/01/01", "2023/01/01"}, {"2023/1/5", "2023/01/05"}, {"1989/01/08", "1989/01/08"},
        {"23/01/01", ""},             {"2023-01-01", ""},         {"2023/02/30", ""},
        {"2023/01", ""},              {"", ""},                   {"2023/+1/01", ""},
        {"令和5/01/01", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Kouki::NormalDate(QString::fromUtf8(c.text)), QString::fromUtf8(c.normal)) << c.text;
}

}  // namespace
