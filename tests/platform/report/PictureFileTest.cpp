#include "support/MetafileCraft.h"
#include "support/TempDir.h"

#include "platform/report/PictureFile.h"

#include <QFile>
#include <gtest/gtest.h>

namespace {

// Natural size in inches, as the print run reads it from the dots per metre.
QSizeF inches(const QImage& image)
{
    return {image.width() / (image.dotsPerMeterX() * 0.0254), image.height() / (image.dotsPerMeterY() * 0.0254)};
}

// Windows metafiles come out at their own size, with their drawing: a red
// rectangle over the frame (sampled at the centre).
TEST(PictureFileTest, MetafilesAreDrawnAtTheirOwnSize)
{
    struct Case {
        const char* what;
        QByteArray bytes;
        QSizeF size;  // inches
    } cases[] = {
        {"placeable WMF", metafile_craft::wmf(3, 2), {3, 2}},
        {"EMF", metafile_craft::emf(127, 254), {5, 10}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QImage image = report::ReadPictureData(c.bytes);
        ASSERT_FALSE(image.isNull());
        EXPECT_NEAR(inches(image).width(), c.size.width(), 0.02);
        EXPECT_NEAR(inches(image).height(), c.size.height(), 0.02);
        const QColor centre = image.pixelColor(image.width() / 2, image.height() / 2);
        EXPECT_GT(centre.red(), 200);
        EXPECT_LT(centre.green(), 60);
    }
}

// A metafile's text is drawn, not left out and not turned into a missing
// picture (which the report prints as a placeholder): libwmf refuses to start
// without its font set (fonts-urw-base35). The drawing is scaled to what it
// covers, so only the ink is checked: glyphs in both halves, not a filled box.
TEST(PictureFileTest, MetafileTextIsDrawn)
{
    const QImage image = report::ReadPictureData(metafile_craft::wmfText(4, 1, "WMF 123"));
    ASSERT_FALSE(image.isNull()) << "libwmf drew nothing; are its fonts (fonts-urw-base35) installed?";
    EXPECT_NEAR(inches(image).width(), 4, 0.02);
    qint64 ink[2] = {0, 0};
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (qGray(image.pixel(x, y)) < 128)
                ++ink[x < image.width() / 2 ? 0 : 1];
        }
    }
    const qint64 half = qint64(image.width() / 2) * image.height();
    for (qint64 dark : ink) {
        EXPECT_GT(dark, half / 20);
        EXPECT_LT(dark, half * 3 / 4);
    }
}

TEST(PictureFileTest, RasterFilesAndWhatNoReaderTakes)
{
    TempDir dir;
    QImage png(40, 20, QImage::Format_RGB32);
    png.fill(Qt::blue);
    ASSERT_TRUE(png.save(dir.file(QStringLiteral("a.png"))));
    EXPECT_EQ(report::ReadPictureFile(dir.file(QStringLiteral("a.png"))).size(), QSize(40, 20));
    QFile wmf(dir.file(QStringLiteral("b.wmf")));
    ASSERT_TRUE(wmf.open(QIODevice::WriteOnly));
    wmf.write(metafile_craft::wmf(1, 1));
    wmf.close();
    EXPECT_FALSE(report::ReadPictureFile(dir.file(QStringLiteral("b.wmf"))).isNull());

    EXPECT_TRUE(report::ReadPictureFile(dir.file(QStringLiteral("none.png"))).isNull());
    EXPECT_TRUE(report::ReadPictureData("not a picture at all").isNull());
    // A metafile cut short after its header draws nothing and does not crash.
    EXPECT_TRUE(report::ReadPictureData(metafile_craft::wmf(1, 1).left(40)).isNull());
    EXPECT_TRUE(report::ReadPictureData(metafile_craft::emf(50, 50).left(100)).isNull());
}

}  // namespace
