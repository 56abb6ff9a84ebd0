#include "output/print_layout.h"
#include "paint/plot_output.h"
#include "qt_app.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include <algorithm>

namespace zam {

TEST(PlotOutput, JobTitleAndPrintingPath)
{
    EXPECT_EQ(GraphicJobTitle(0, 0, 0), "GR_00001");
    EXPECT_EQ(GraphicJobTitle(0, 1, 0), "GR_01O01"); // 60 = 1 * 36 + 24
    EXPECT_EQ(GraphicJobTitle(23, 59, 59), "GR_YPZ01"); // 44999 = 34 * 1296 + 25 * 36 + 35
    test::EnsureQtApp();
    TPic pic;
    pic.series.push_back({ 0, 0, 0, { 0.5 }, { 0.5 } });
    QImage page(2000, 1400, QImage::Format_RGB32);
    page.fill(Qt::black);
    RenderToPage(pic, page, false);
    // the whole printable area is the graphic's: the margins are the page setup's
    EXPECT_NE(page.pixelColor(5, 5), QColor(Qt::black));
    EXPECT_NE(page.pixelColor(1990, 1390), QColor(Qt::black));
}

// A4 landscape at 1200 dpi less 10 mm margins: 277 x 190 mm. The graphic
// fills it, and the smallest text of the style prints at 8 points at least
// (on the screen layout of the whole page it would be 6 * 96 / 96 = 6 points
// at 96 dpi; the layout shrinks to three quarters so that it grows to 8).
TEST(PlotOutput, APrintedGraphicFillsThePageWithTextOfEightPointsAtLeast)
{
    const TPrintArea a4 { 13087, 8976, 1200 }; // 277 mm and 190 mm at 1200 dpi
    for (int smallest : { 6, 8, 10 }) {
        SCOPED_TRACE(smallest);
        TPrintLayout l = GraphicPrintLayout(a4, smallest);
        EXPECT_NEAR(l.width * l.scale, a4.width, 12 * l.scale);
        EXPECT_NEAR(l.height * l.scale, a4.height, 12 * l.scale);
        EXPECT_GE(PrintedPoints(smallest, l, a4.dpi), 8.0);
        EXPECT_LE(PrintedPoints(smallest, l, a4.dpi), std::max(8.0, smallest * 1.0) + 0.1);
    }
    // 6 points print at 8: the layout is the page at 96 dpi times 6/8 = 785 x 538 screen pixels
    TPrintLayout six = GraphicPrintLayout(a4, 6);
    EXPECT_EQ(six.width / six.unit, 785);
    EXPECT_EQ(six.height / six.unit, 538);
    EXPECT_TRUE(PrintLandscape(1000, 700));
    EXPECT_FALSE(PrintLandscape(700, 1000));
}

}
