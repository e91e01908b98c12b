// Texts read whole in the room they are given: captions wrap and shrink,
// numbers shrink on one line; a grid draws a number too wide for its column
// with all its digits, and a label or panel too narrow for its caption wraps
// it rather than cutting it.
#include "platform/controls/CaptionFit.h"
#include "platform/controls/Label.h"
#include "platform/controls/SSPanel.h"
#include "platform/controls/SpreadGrid.h"
#include "platform/controls/SpreadHeader.h"
#include "platform/controls/SpreadTypes.h"

#include <QApplication>
#include <QFontMetrics>
#include <QFontMetricsF>
#include <QImage>
#include <gtest/gtest.h>

namespace {

// Any pixel darker than the paper counts: a glyph cut at a cell's edge leaves grey there.
bool inked(const QImage& img, int x, int y1, int y2)
{
    for (int y = y1; y <= y2; ++y) {
        if (qGray(img.pixel(x, y)) < 224)
            return true;
    }
    return false;
}

// The first and last pixel columns of `area` that hold dark ink, -1 when none.
std::pair<int, int> inkColumns(const QImage& img, const QRect& area)
{
    int first = -1, last = -1;
    for (int x = area.left(); x <= area.right(); ++x) {
        if (inked(img, x, area.top(), area.bottom())) {
            if (first < 0)
                first = x;
            last = x;
        }
    }
    return {first, last};
}

}  // namespace

TEST(CaptionFit, CaptionsWrapThenShrinkToTheirRoom)
{
    const QFont font = QApplication::font();
    const QFontMetricsF fm(font);
    struct Case {
        QString text;
        QSize room;
    };
    const Case cases[] = {
        {QStringLiteral("土地利用権等割合"), QSize(60, 60)},
        {QStringLiteral("その他の控除減価(敷金等)(率)"), QSize(90, 40)},
        {QStringLiteral("専有面積（㎡）/共有持分"), QSize(70, 24)},
        {QStringLiteral("キャッシュフローの設定や初年度の収入・費用等の入力を行います"), QSize(200, 40)},
        {QStringLiteral("1年 月額賃料"), QSize(40, 30)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        ASSERT_GT(fm.horizontalAdvance(c.text), c.room.width());
        const ctl::CaptionFit::Caption fit = ctl::CaptionFit::Fit(font, c.text, c.room);
        EXPECT_TRUE(fit.fits);
        const QFontMetricsF fitted(fit.font);
        const QStringList lines = fit.text.split(QLatin1Char('\n'));
        // Every character is still there, only broken into lines.
        EXPECT_EQ(QString(fit.text).remove(QLatin1Char('\n')).remove(QLatin1Char(' ')),
                  QString(c.text).remove(QLatin1Char(' ')));
        for (const QString& line : lines)
            EXPECT_LE(fitted.horizontalAdvance(line), c.room.width());
        EXPECT_LE(lines.size() * fitted.lineSpacing() - fitted.leading(), c.room.height());
    }
    // A caption that fits is left as it is.
    const ctl::CaptionFit::Caption same = ctl::CaptionFit::Fit(font, QStringLiteral("計"), QSize(100, 30));
    EXPECT_EQ(same.text, QStringLiteral("計"));
    EXPECT_EQ(same.font, font);
}

TEST(CaptionFit, NumbersStayOnOneLineAndFitTheirWidth)
{
    const QFont font = QApplication::font();
    for (int width : {90, 60, 30, 8}) {
        SCOPED_TRACE(width);
        const QString t = QStringLiteral("-999,999,999,999");
        const ctl::CaptionFit::Line fit = ctl::CaptionFit::FitLine(font, t, width);
        EXPECT_LE(ctl::CaptionFit::DrawnWidth(fit, t), width + 0.01);
    }
    for (const char* numeric : {"305,280,000", "-1,234", "2024/04/01", "12.5%", "△1,000"})
        EXPECT_TRUE(ctl::CaptionFit::IsNumeric(QString::fromUtf8(numeric))) << numeric;
    for (const char* text : {"計", "A n－1年", "", "1F"})
        EXPECT_FALSE(ctl::CaptionFit::IsNumeric(QString::fromUtf8(text))) << text;
}

TEST(CaptionFit, AGridDrawsANumberTooWideForItsColumnWithAllItsDigits)
{
    SpreadGrid grid;
    grid.setMaxCols(2);
    grid.setMaxRows(2);
    grid.resize(300, 120);
    // Ones stay apart however small: each stroke drawn is one digit shown.
    const QString number = QStringLiteral("111111111111");
    for (int type : {spread::TypeFloat, spread::TypeEdit}) {
        SCOPED_TRACE(type);
        grid.setCol(1);
        grid.setRow(2);
        grid.setCellType(type);
        if (type == spread::TypeFloat) {
            grid.setTypeFloatMax(1e15);
            grid.setTypeFloatDecimalPlaces(0);
            grid.setTypeFloatSeparator(false);
        }
        grid.setColWidth(1, 45 * 15);
        grid.setTextAt(1, 2, number);
        grid.show();
        QApplication::processEvents();
        const QImage img = grid.grab().toImage();
        const QRect cell = grid.cellRect(1, 2);
        ASSERT_FALSE(cell.isEmpty());
        ASSERT_GT(QFontMetrics(grid.font()).horizontalAdvance(number), cell.width());
        int strokes = 0;
        bool was = false;
        for (int x = cell.left(); x < cell.right(); ++x) {
            bool dark = false;
            for (int y = cell.top() + 2; y < cell.bottom() - 1 && !dark; ++y)
                dark = qGray(img.pixel(x, y)) < 160;
            strokes += dark && !was;
            was = dark;
        }
        EXPECT_EQ(strokes, number.size());
    }
    EXPECT_NE(qobject_cast<SpreadHeader*>(grid.horizontalHeader()), nullptr);
    EXPECT_NE(qobject_cast<SpreadHeader*>(grid.verticalHeader()), nullptr);
}

TEST(CaptionFit, LabelsAndPanelsTooNarrowWrapTheirCaptions)
{
    const QString caption = QStringLiteral("その他の控除減価(敷金等)(率)");
    ctl::Label label(caption);
    ctl::SSPanel panel(caption);
    panel.setBevelOuter(ctl::SSPanel::BevelNone);
    panel.setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    for (QWidget* w : {static_cast<QWidget*>(&label), static_cast<QWidget*>(&panel)}) {
        w->setAutoFillBackground(true);
        w->setStyleSheet(QStringLiteral("background: white; color: black;"));
        w->setFixedSize(80, 60);
        w->show();
        QApplication::processEvents();
        const QImage img = w->grab().toImage();
        const auto [first, last] = inkColumns(img, QRect(0, 0, w->width(), w->height()));
        SCOPED_TRACE(w->metaObject()->className());
        ASSERT_GE(first, 0);
        // A cut caption runs to the right edge; a wrapped one ends inside.
        EXPECT_LT(last, w->width() - 2);
        // And it takes more than one line.
        int rows = 0;
        bool was = false;
        for (int y = 0; y < w->height(); ++y) {
            bool any = false;
            for (int x = 0; x < w->width() && !any; ++x)
                any = qGray(img.pixel(x, y)) < 128;
            if (any && !was)
                ++rows;
            was = any;
        }
        EXPECT_GE(rows, 2);
    }
}
