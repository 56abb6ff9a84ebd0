#include "charts/chart_views.h"

#include <gtest/gtest.h>

namespace zam {

TEST(ChartViews, DecodedCommand)
{
    TChartCommand c = DecodeChartCommand(1834);
    EXPECT_EQ(c.group, TCommandGroup::ChartEnter);
    EXPECT_EQ(c.kind, 3);
    EXPECT_EQ(c.variant, 4);
    EXPECT_EQ(DecodeChartCommand(1600).kind, 1);
    EXPECT_EQ(DecodeChartCommand(1790).kind, 5);
}

TEST(ChartViews, EffectiveViewRangesAndCaptions)
{
    TViewFrame f { 1, 3, 20, 45 };
    EXPECT_EQ(EffectiveView(-1, f), 3);
    EXPECT_EQ(EffectiveView(7, f), 3);
    EXPECT_EQ(EffectiveView(kViewLast60, f), kViewLast60);
    EXPECT_EQ(EffectiveView(2, { 0, 3, 20, 45 }), 0);
    struct TCase {
        int view;
        int first, last;
        const char* caption;
    } cases[] = {
        { 1, 1, 20, "Periode Nr. 1" },
        { 3, 41, 45, "Periode Nr. 3" },
        { kViewLastPeriod, 26, 45, "Letzte 20 Werte" },
        { kViewLast60, 1, 45, "Letzte 60 Werte" },
    };
    for (const auto& c : cases) {
        TViewRange r = ViewRange(c.view, f);
        EXPECT_EQ(r.first, c.first) << c.view;
        EXPECT_EQ(r.last, c.last) << c.view;
        EXPECT_EQ(ViewCaption(c.view, f), c.caption);
    }
}

TEST(ChartViews, Navigation)
{
    TViewFrame f { 1, 3, 20, 45 };
    EXPECT_EQ(NextView(3, f), kViewLastPeriod);
    EXPECT_EQ(NextView(kViewLastPeriod, f), kViewLast60);
    EXPECT_FALSE(NextView(kViewLast60, f));
    EXPECT_EQ(PreviousView(kViewLast60, f), kViewLastPeriod);
    EXPECT_EQ(PreviousView(kViewLastPeriod, f), 3);
    EXPECT_EQ(PreviousView(1, f), 0);
    EXPECT_FALSE(PreviousView(0, f));

    TViewFrame sixty { 1, 2, 60, 100 };
    EXPECT_FALSE(NextView(kViewLastPeriod, sixty));
    EXPECT_EQ(ViewList(sixty),
        (std::vector<std::string> { "Vorperiode", "Periode Nr. 1", "Periode Nr. 2", "Letzte 60 Werte" }));
    EXPECT_EQ(ViewList(f).size(), 6U);
    EXPECT_EQ(ViewListEntry(kViewLast60, f), 5);
    EXPECT_EQ(ViewOfListEntry(4, f), kViewLastPeriod);
    EXPECT_EQ(ViewOfListEntry(2, f), 2);
}

TEST(ChartViews, ButtonsOfAView)
{
    using enum TResultButton;
    auto chart = [](TResultButtons b) {
        b.Set(Correction);
        b.correction = TCorrection::Chart;
        b.graphOnGraphic = false;
        return b;
    };
    const TResultButtons closable = chart({ Graph, ClosePrePeriod }), plain = chart({ Graph });
    struct TCase {
        int pre, state, periods, rights;
        TResultButtons buttons;
    } pre[] = {
        { 10, 0, 0, 0, closable },
        { 5, 0, 0, 0, plain },
        { 10, 0, 0, 2, plain },
        { 1, 1, 2, 0, chart({ ChartStatus, ChoosePeriod, PreviousPeriod, NextPeriod }) },
        { 20, 1, 0, 0, plain },
    };
    for (const auto& c : pre)
        EXPECT_EQ(PrePeriodButtons(c.pre, c.state, c.periods, c.rights), c.buttons) << c.pre << c.state;
    const TResultButtons period = chart({ Graph, ChartStatus, ChoosePeriod, PreviousPeriod, NextPeriod });
    const TResultButtons checkable = period.With(CheckLimits);
    EXPECT_EQ(PeriodButtons(3, 3, 1, false, 0), checkable);
    EXPECT_EQ(PeriodButtons(kViewLast60, 3, 1, false, 1), checkable);
    EXPECT_EQ(PeriodButtons(2, 3, 1, false, 0), period);
    EXPECT_EQ(PeriodButtons(3, 3, 1, true, 0), period);
    EXPECT_EQ(PeriodButtons(3, 3, 2, false, 0), period);
    EXPECT_EQ(PeriodButtons(3, 3, 1, false, 2), period);
}

}
