#include "common/widgets/ResourcePictures.h"
#include "platform/controls/PictureBox.h"

#include <QImage>
#include <QString>

#include <gtest/gtest.h>

// A screen loaded hidden for the recalculation must not pay for backgrounds it
// never shows, and pages of one size must not each hold a picture of their own.
TEST(ResourcePicturesTest, APageDrawsItsBackgroundOnlyWhenPaintedAndPagesOfOneSizeShareIt)
{
    int made = 0;
    ctl::PictureBox hidden;
    hidden.setBorderStyle(0);
    hidden.resize(300, 200);
    hidden.setPictureMaker([&] {
        ++made;
        return ResourcePicture(QStringLiteral("BMP_GRABAR"), QSize(300, 200));
    });
    EXPECT_EQ(made, 0);
    const QImage painted = hidden.grab().toImage();
    EXPECT_EQ(made, 1);
    hidden.grab();
    EXPECT_EQ(made, 1);
    // The pale band at the top, white at the bottom.
    EXPECT_EQ(painted.pixelColor(10, 0), QColor(218, 229, 242));
    EXPECT_EQ(painted.pixelColor(10, 199).rgb(), QColor(Qt::white).rgb());

    ctl::PictureBox a;
    ctl::PictureBox b;
    for (ctl::PictureBox* box : {&a, &b}) {
        box->resize(640, 480);
        SetResourcePictureWhenShown(box, QStringLiteral("BMP_GRABAR"));
    }
    const QPixmap pa = a.picture();
    EXPECT_EQ(pa.size(), QSize(640, 480));
    EXPECT_EQ(b.picture().cacheKey(), pa.cacheKey());
    // A picture set afterwards replaces the one still to be drawn.
    b.setPicture(QPixmap());
    EXPECT_TRUE(b.picture().isNull());
    EXPECT_TRUE(ResourcePicture(QStringLiteral("BMP_NONE"), QSize(10, 10)).isNull());
    // The browse buttons' folder is drawn too.
    EXPECT_FALSE(ResourcePicture(QStringLiteral("ID_FOLDER"), QSize(16, 16)).isNull());
}
