#include "support/MetafileCraft.h"
#include "support/PictureReaderFake.h"
#include "support/TempDir.h"

#include "platform/report/MetafileRaster.h"
#include "platform/report/PictureFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPainter>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

QString pictureFixture(const char* name)
{
    return QString::fromUtf8(QS_TESTS_DIR "/platform/report/data/") + QString::fromLatin1(name);
}

QByteArray pictureFixtureBytes(const char* name)
{
    QFile f(pictureFixture(name));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Text drawn by Qt in a font the machine lacks, so fontconfig substitutes one; dark pixels counted.
int darkPixelsOfSubstitutedText()
{
    QImage image(200, 60, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        QPainter p(&image);
        p.setFont(QFont(QStringLiteral("MS UI Gothic"), 20));
        p.setPen(Qt::black);
        p.drawText(image.rect(), Qt::AlignCenter, QStringLiteral("土地 Aa"));
    }
    int dark = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            dark += qGray(image.pixel(x, y)) < 128 ? 1 : 0;
    return dark;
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
        {"EMF beyond the raster's 6000 pixels", metafile_craft::emf(600, 300), {600 / 25.4, 300 / 25.4}},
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

// An EMF of glyph-indexed text made the converter shut fontconfig down under
// Qt, which then aborted at its next text. Read apart from the program, the
// picture is read and Qt goes on drawing text.
TEST(PictureFileTest, AGlyphTextEmfLeavesTheProgramsFontsAlone)
{
    const int before = darkPixelsOfSubstitutedText();
    ASSERT_GT(before, 50);
    const QByteArray glyphs = pictureFixtureBytes("glyph_text.emf");
    ASSERT_EQ(glyphs.size(), 320);
    const QImage image = report::ReadPictureData(glyphs);
    EXPECT_FALSE(image.isNull());
    EXPECT_EQ(darkPixelsOfSubstitutedText(), before);
}

// What the reader's libraries (libwmf, libemf2svg, Qt) print on its standard
// output is no part of its answer: a reader that prints there and answers on
// its own channel is heard.
TEST(PictureFileTest, TheReaderAnswersOnAChannelOfItsOwn)
{
    TempDir dir;
    const QSize raster = report::MetafileRaster::size(1440, 720);
    const QByteArray script = "cat > /dev/null; printf '\\n  \\n' >&9; echo 'QSPIC 1440 720 " +
                              QByteArray::number(raster.width()) + ' ' + QByteArray::number(raster.height()) +
                              "'; printf 'noise\\n' >&9; head -c " +
                              QByteArray::number(qint64(raster.width()) * raster.height() * 4) + " /dev/zero";
    PictureReaderScope scope({fakePictureReader(dir, "printing", script), 1024LL * 1024 * 1024, 10});
    const QImage image = report::ReadPictureData(metafile_craft::emf(50, 50));
    EXPECT_EQ(image.size(), raster);
}

// Metafiles whose header or record chain does not fit the file never reach
// a converter (the reader is not even started); a reader that fails, aborts,
// answers nonsense or runs out of its limits gives no picture, and the
// program goes on.
TEST(PictureFileTest, MetafilesAreCheckedAndReadApartUnderLimits)
{
    TempDir dir;
    const QString marker = dir.file(QStringLiteral("started"));
    const QString marking = fakePictureReader(dir, "marking", "touch '" + marker.toLocal8Bit() + "'; exit 1");
    const QByteArray emf = metafile_craft::emf(50, 50);
    const QByteArray wmf = metafile_craft::wmf(1, 1);
    auto withU32 = [](QByteArray b, int at, quint32 v) {
        qToLittleEndian(v, b.data() + at);
        return b;
    };
    const struct {
        const char* what;
        QByteArray bytes;
    } refused[] = {
        {"EMF frame edges that wrap", pictureFixtureBytes("frame_wraps.emf")},
        {"EMF text past its record", pictureFixtureBytes("text_past_record.emf")},
        {"WMF claiming a record of gigabytes", pictureFixtureBytes("huge_record.wmf")},
        {"EMF file size beyond the file", withU32(emf, 48, quint32(emf.size() + 4))},
        {"EMF header size beyond the file", withU32(emf, 4, 4096)},
        {"EMF record running past the end", withU32(emf, 88 + 4, 4096)},
        {"EMF without its end record", emf.left(emf.size() - 20)},
        {"WMF file size beyond the file", withU32(wmf, 22 + 6, 4096)},
        {"WMF record running past the end", withU32(wmf, 22 + 18, 4096)},
    };
    {
        PictureReaderScope scope({marking, 1024LL * 1024 * 1024, 10});
        for (const auto& c : refused) {
            SCOPED_TRACE(c.what);
            ASSERT_FALSE(c.bytes.isEmpty());
            EXPECT_TRUE(report::ReadPictureData(c.bytes).isNull());
            EXPECT_FALSE(QFileInfo::exists(marker)) << "the reader was started";
        }
        // The sound ones reach it.
        EXPECT_TRUE(report::ReadPictureData(emf).isNull());
        EXPECT_TRUE(QFileInfo::exists(marker));
    }

    const struct {
        const char* what;
        QByteArray script;
    } failing[] = {
        {"aborts", "cat > /dev/null; kill -ABRT $$"},
        {"fails", "cat > /dev/null; exit 3"},
        {"answers nonsense", "cat > /dev/null; echo 'QSPIC x y'; echo '<svg/>'"},
        {"claims a size beyond any paper", "cat > /dev/null; echo 'QSPIC 9000000 1440 6000 1'; head -c 24000 /dev/zero"},
        {"hands back SVG rather than a raster", "cat > /dev/null; echo 'QSPIC 1440 1440'; echo '<svg/>'"},
        {"a raster of another size than asked", "cat > /dev/null; echo 'QSPIC 1440 1440 10 10'; head -c 400 /dev/zero"},
        {"a raster cut short", "cat > /dev/null; echo 'QSPIC 1440 1440 300 300'; head -c 359996 /dev/zero"},
        {"runs past its time", "cat > /dev/null; while :; do :; done"},
    };
    for (const auto& c : failing) {
        SCOPED_TRACE(c.what);
        PictureReaderScope scope({fakePictureReader(dir, "failing", c.script), 1024LL * 1024 * 1024, 1});
        EXPECT_TRUE(report::ReadPictureData(emf).isNull());
        EXPECT_TRUE(report::ReadPictureData(wmf).isNull());
    }
    {
        SCOPED_TRACE("no reader");
        PictureReaderScope scope({dir.file(QStringLiteral("none")), 1024LL * 1024 * 1024, 1});
        EXPECT_TRUE(report::ReadPictureData(emf).isNull());
    }
#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define QS_TEST_ADDRESS_SANITIZER
#endif
#endif
#if !defined(__SANITIZE_ADDRESS__) && !defined(QS_TEST_ADDRESS_SANITIZER)
    {
        // The memory limit holds: the real reader cannot even load in a megabyte.
        SCOPED_TRACE("memory limit");
        PictureReaderScope scope({QString(), 1024 * 1024, 10});
        EXPECT_TRUE(report::ReadPictureData(emf).isNull());
    }
#endif
    // The real reader, unlimited as before, still reads both.
    EXPECT_FALSE(report::ReadPictureData(emf).isNull());
    EXPECT_FALSE(report::ReadPictureData(wmf).isNull());
}

// Metafiles that are small but cost minutes to draw (each triangle fills most
// of a 500 mm frame, drawn at the reader's 6000 pixels a side): the drawing
// runs in the reader too, so its limits bound it, and the program's events
// go on meanwhile. The answer is a picture or, past the limits, none (the
// report's placeholder).
TEST(PictureFileTest, CostlyDrawingsEndWithinTheReadersLimits)
{
    const struct {
        const char* what;
        QByteArray bytes;
    } cases[] = {
        {"1,000 triangles", metafile_craft::emfTriangles(1000, 500, 500)},
        {"10,000 triangles", metafile_craft::emfTriangles(10000, 500, 500)},
    };
    PictureReaderScope scope({QString(), 1024LL * 1024 * 1024, 1});
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        bool eventsWentOn = false;
        QTimer::singleShot(0, [&] { eventsWentOn = true; });
        const QImage image = report::ReadPictureData(c.bytes);
        if (!image.isNull())
            EXPECT_EQ(image.size(), QSize(5906, 5906));
        EXPECT_TRUE(eventsWentOn);
    }
    // A small one of the same kind still reads under the same limits.
    const QImage few = report::ReadPictureData(metafile_craft::emfTriangles(3, 50, 50));
    ASSERT_FALSE(few.isNull());
    EXPECT_NEAR(inches(few).width(), 50 / 25.4, 0.02);
}

}  // namespace
