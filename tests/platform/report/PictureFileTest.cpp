#include "support/MetafileCraft.h"
#include "support/TempDir.h"

#include "platform/report/PictureFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

namespace {

QString pictureFixture(const char* name)
{
    return QFileInfo(QStringLiteral(__FILE__)).dir().filePath(QStringLiteral("data/") + QString::fromLatin1(name));
}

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

// An EMF frame is read in 64 bits: edges whose 32-bit difference wraps
// (left beyond right) or a frame larger than any paper draw nothing, while
// a frame the size of the largest paper still draws.
TEST(PictureFileTest, EmfFramesNoPageCouldHoldAreRefused)
{
    QFile wraps(pictureFixture("frame_wraps.emf"));
    ASSERT_TRUE(wraps.open(QIODevice::ReadOnly));
    const struct {
        const char* what;
        QByteArray bytes;
        bool drawn;
    } cases[] = {
        {"edges whose difference wraps", wraps.readAll(), false},
        {"three kilometres wide", metafile_craft::emf(3000000, 50), false},
        {"as long as A0", metafile_craft::emf(1189, 20), true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const QImage image = report::ReadPictureData(c.bytes);
        EXPECT_EQ(!image.isNull(), c.drawn) << image.width() << " x " << image.height();
    }
}

}  // namespace
