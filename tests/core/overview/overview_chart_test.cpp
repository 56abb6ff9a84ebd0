/*
 * Tests OverviewChartOf, which turns a built control chart into the summary shown on the overview.
 * The status and alerts come only from the values of the current period. The plot holds up to
 * sixty recent values with their limits and marks, and the last dated value feeds
 * DaysSinceLastValue and IsOverdue. The helpers build every chart from the same fixed limit line
 * and then change single values.
 */
#include "base/dates.h"
#include "base/section_file.h"
#include "core/charts/chart_builder.h"
#include "overview/overview.h"
#include "overview/overview_chart.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace zam {

using test::BuildChart;
using test::Repeat;
using test::TChartSpec;

namespace {
    // Centre 10, s 1, exclusion 14 / 6, control 13 / 7, warning 12 / 8.
    TChartSpec Fixed(int count)
    {
        TChartSpec s;
        s.pre = Repeat("10", 20);
        s.data = Repeat("10", count);
        s.limits = { "   1 10^1^14^13^12^8^7^6^20" };
        return s;
    }

    // Path and display name are both "blei.mwk".
    TOverviewChart Of(const TChartSpec& s) { return OverviewChartOf(BuildChart(s), "blei.mwk", "blei.mwk"); }

    // Number of plotted points that carry the given mark.
    int Marked(const TOverviewChart& c, TSparkMark mark)
    {
        return static_cast<int>(std::count_if(
            c.plot.begin(), c.plot.end(), [&](const TSparkPoint& p) { return p.mark == mark; }));
    }
}

// Period length 20: with 30 values the current period is values 11..30.
TEST(OverviewChart, StatusComesFromTheValuesOfTheCurrentPeriod)
{
    struct TCase {
        const char* name;
        int at; // running number changed (0: none)
        const char* value;
        TChartStatus status;
        int alerts;
    };
    const TCase cases[] = {
        { "all on the centre line", 0, "", TChartStatus::InControl, 0 },
        { "one value between warning and control limit", 30, "12.5", TChartStatus::Warning, 0 },
        { "one value above the control limit", 30, "13.5", TChartStatus::OutOfControl, 1 },
        { "one value below the control limit", 11, "6.5", TChartStatus::OutOfControl, 1 },
        // before the current period: it is plotted and counted, not the status
        { "out of control in the period before", 10, "13.5", TChartStatus::InControl, 0 },
    };
    for (const TCase& c : cases) {
        TChartSpec s = Fixed(30);
        // "at" is a running number counted from 1, hence the index at - 1.
        if (c.at > 0)
            s.data[static_cast<std::size_t>(c.at - 1)] = c.value;
        TOverviewChart o = Of(s);
        EXPECT_EQ(o.status, c.status) << c.name;
        EXPECT_EQ(static_cast<int>(o.alerts.size()), c.alerts) << c.name;
        // The period length stays 20 whichever value was changed.
        EXPECT_EQ(o.periodValues, 20) << c.name;
        EXPECT_FALSE(o.prePeriod) << c.name;
    }
    TChartSpec s = Fixed(30);
    s.data[29] = "13.5";
    TOverviewChart o = Of(s);
    ASSERT_EQ(o.alerts.size(), 1U);
    // The alert names the running number and writes the value with a decimal comma.
    EXPECT_EQ(o.alerts[0], "Wert 30 (13,5): außerhalb der Kontrollgrenze");
    EXPECT_EQ(o.aksSummary, "Anz. Außer-Kontroll-Situationen: 1; Letzte am  01.03.24  08:00 / lfd.Nr. 30");
    EXPECT_EQ(o.unit, "[mg/l]");
    EXPECT_EQ(o.lastDate, "01.03.24  08:00");
    EXPECT_EQ(o.lastDay, PackDate(1, 3, 2024));
}

TEST(OverviewChart, ThePlotShowsTheLastSixtyValuesWithTheirLimitsAndMarks)
{
    // With 75 values the plot keeps the last 60, values 16 to 75. Value n sits at index n - 16, so
    // value 50 is at index 34.
    TChartSpec s = Fixed(75);
    s.data[15] = "13.5"; // value 16: the first one plotted
    s.data[49] = "12.5"; // value 50: a warning
    s.data[14] = "13.5"; // value 15: not plotted any more
    TOverviewChart o = Of(s);
    ASSERT_EQ(o.plot.size(), 60U);
    EXPECT_EQ(o.plotFirst, 16);
    EXPECT_FALSE(o.plotPrePeriod);
    EXPECT_EQ(o.plot[0].mark, TSparkMark::OutOfControl);
    EXPECT_EQ(o.plot[34].mark, TSparkMark::Warning);
    // The out-of-control value 15 lies before the plot and is not counted among its marks.
    EXPECT_EQ(Marked(o, TSparkMark::OutOfControl), 1);
    EXPECT_EQ(Marked(o, TSparkMark::Warning), 1);
    // Each point carries its own limits; the last one shows the fixed set.
    const TSparkLimits& l = o.plot[59].limits;
    EXPECT_EQ(l.centre, 10);
    EXPECT_EQ(l.upperControl, 13);
    EXPECT_EQ(l.upperWarning, 12);
    EXPECT_EQ(l.lowerWarning, 8);
    EXPECT_EQ(l.lowerControl, 7);
}

TEST(OverviewChart, WithoutLimitsOrWithAShortPrePeriodNothingIsJudged)
{
    TChartSpec noLimits = Fixed(30);
    noLimits.limits.clear();
    // Without any limit set the chart is not judged.
    EXPECT_EQ(Of(noLimits).status, TChartStatus::NotJudged);

    TChartSpec open;
    // With limit state "0" and only three pre-period values, the chart is still in its pre-period.
    // It is not judged, counts 3 values, has no last date, and all 3 plotted points are flagged as
    // pre-period.
    open.limitState = "0";
    open.pre = { "10", "12", "14" };
    open.limits = { "   1 12^2^18^18^16^8^6^6^3" };
    TOverviewChart o = Of(open);
    EXPECT_EQ(o.status, TChartStatus::NotJudged);
    EXPECT_TRUE(o.prePeriod);
    EXPECT_EQ(o.periodValues, 3);
    EXPECT_TRUE(o.lastDate.empty());
    EXPECT_EQ(o.plot.size(), 3U);
    EXPECT_TRUE(o.plotPrePeriod);
}

TEST(OverviewChart, OverdueAfterTheDaysTheLaboratorySet)
{
    TOverview overview;
    overview.today = PackDate(1, 7, 2024);
    TOverviewChart c = Of(Fixed(30)); // last value 01.03.24: 122 days before
    // From 1 March to 1 July 2024: 31 + 30 + 31 + 30 = 122 days.
    EXPECT_EQ(DaysSinceLastValue(c, overview.today), 122);
    overview.overdueDays = 121;
    // Overdue means more days than the limit: 122 > 121 is overdue, 122 > 122 is not.
    EXPECT_TRUE(IsOverdue(c, overview));
    overview.overdueDays = 122;
    EXPECT_FALSE(IsOverdue(c, overview));
    c.lastDay = 0; // no dated value
    // A chart without a dated value is never overdue.
    EXPECT_FALSE(IsOverdue(c, overview));
}

}
