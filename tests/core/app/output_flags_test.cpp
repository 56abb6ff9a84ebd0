/*
 * Checks how a result's button set becomes the buttons of its graphics window and of its table
 * window, and which help context the graphics window gets. It also checks how windows are tiled,
 * stacked or side by side, and how icons are laid out in a client area.
 */
#include "app/output_flags.h"
#include "app/window_arrangement.h"

#include <gtest/gtest.h>

namespace zam {

TEST(OutputFlags, GraphicsButtonsOfAResult)
{
    using enum TResultButton;
    // The default graphics set. The period buttons are added only when the result offers all
    // three.
    const TResultButtons graphic { Graph, EditGraphic, Switch };
    EXPECT_EQ(GraphicsButtons({ Graph, Correction }), graphic);
    TResultButtons chartReport;
    chartReport.graphOnGraphic = false;
    EXPECT_EQ(GraphicsButtons(chartReport), (TResultButtons { EditGraphic, Switch })); // no graph button
    EXPECT_EQ(GraphicsButtons({ Graph, ChoosePeriod, PreviousPeriod, NextPeriod }),
        (TResultButtons { EditGraphic, Switch, ChoosePeriod, PreviousPeriod, NextPeriod })); // period buttons
    EXPECT_EQ(GraphicsButtons({ Graph, ChoosePeriod, NextPeriod }), graphic); // only all three count
    EXPECT_EQ(GraphicsButtons({}), graphic);
}

TEST(OutputFlags, TableActivationTakesGraphAndSwitchFromTheGraphic)
{
    using enum TResultButton;
    // a result with graph and correction, with a graphic that has no graph
    // button but the switch
    EXPECT_EQ(TableActivationButtons({ Graph, Correction }, { Switch }, true),
        (TResultButtons { Switch, Correction }));
    // without a graphic there is nothing to switch to
    EXPECT_EQ(TableActivationButtons({ Graph, Switch, Correction }, { Graph, EditGraphic, Switch }, false),
        (TResultButtons { Graph, Correction }));
    EXPECT_EQ(TableActivationButtons({ Graph }, { Graph, EditGraphic, Switch }, true),
        (TResultButtons { Graph, Switch }));
    EXPECT_EQ(
        TableActivationButtons({ Graph }, { Graph, EditGraphic, Switch }, false), (TResultButtons { Graph }));
    EXPECT_EQ(GraphicsHelpContext(true), 200000);
    EXPECT_EQ(GraphicsHelpContext(false), 5);
}

TEST(WindowArrangement, TileStackedSideBySideAndIcons)
{
    // Stacked tiling splits a height of 601 into 300 and 301, with the last window taking the
    // remainder. Side by side splits a width of 801 into 400 and 401.
    EXPECT_EQ(TileWindows(2, { 800, 601 }, true),
        (std::vector<TWindowRect> { { 0, 0, 800, 300 }, { 0, 300, 800, 301 } }));
    EXPECT_EQ(TileWindows(2, { 801, 600 }, false),
        (std::vector<TWindowRect> { { 0, 0, 400, 600 }, { 400, 0, 401, 600 } }));
    EXPECT_TRUE(TileWindows(0, { 800, 600 }, true).empty());
    // Icons 160 wide fit twice into a width of 350, so the third starts a new row 30 above the
    // bottom row at y 570.
    EXPECT_EQ(ArrangeIcons(3, { 350, 600 }, { 160, 30 }),
        (std::vector<TWindowRect> { { 0, 570, 160, 30 }, { 160, 570, 160, 30 }, { 0, 540, 160, 30 } }));
}

}
