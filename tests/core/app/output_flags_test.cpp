#include "app/output_flags.h"
#include "app/window_arrangement.h"

#include <gtest/gtest.h>

namespace zam {

TEST(OutputFlags, GraphicsFlagsOfAResult)
{
    EXPECT_EQ(GraphicsFlags("1001000"), "111");
    EXPECT_EQ(GraphicsFlags("10010000001000"), "011"); // position 11: no graph button
    EXPECT_EQ(GraphicsFlags("1000000111000"), "0110000111"); // period buttons
    EXPECT_EQ(GraphicsFlags(""), "111");
}

TEST(OutputFlags, TableActivationTakesGraphAndSwitchFromTheGraphic)
{
    // a result "1001" with a graphic whose flags begin with 0 and end with 1
    EXPECT_EQ(TableActivationFlags("1001", "001", true).substr(0, 4), "0011");
    // without a graphic there is nothing to switch to
    EXPECT_EQ(TableActivationFlags("1011000", "111", false), "1001000");
    EXPECT_EQ(TableActivationFlags("1", "111", true), "101");
    EXPECT_EQ(TableActivationFlags("1", "111", false), "1");
    EXPECT_EQ(GraphicsHelpContext(true), 200000);
    EXPECT_EQ(GraphicsHelpContext(false), 5);
}

TEST(WindowArrangement, TileStackedSideBySideAndIcons)
{
    EXPECT_EQ(TileWindows(2, 800, 601, true),
        (std::vector<TWindowRect> { { 0, 0, 800, 300 }, { 0, 300, 800, 301 } }));
    EXPECT_EQ(TileWindows(2, 801, 600, false),
        (std::vector<TWindowRect> { { 0, 0, 400, 600 }, { 400, 0, 401, 600 } }));
    EXPECT_TRUE(TileWindows(0, 800, 600, true).empty());
    EXPECT_EQ(ArrangeIcons(3, 350, 600, 160, 30),
        (std::vector<TWindowRect> { { 0, 570, 160, 30 }, { 160, 570, 160, 30 }, { 0, 540, 160, 30 } }));
}

}
