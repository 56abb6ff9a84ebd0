/*
 * Tests how a chart's control-chart plot is built. Each case builds a chart in memory with
 * BuildChart, opens it in a TOpenedChart and selects a view: -1 is the last period, 0 the
 * pre-period, and a positive number that period. It then prepares the plot request and draws it
 * into a TPic, whose series, axes, notes and footers are checked. In the limit strings, the
 * leading number is the value position from which the set applies.
 */
#include "app/base_data.h"
#include "charts/chart_opened.h"
#include "charts/chart_plot.h"
#include "core/charts/chart_builder.h"
#include "output/picture.h"
#include "support/global_guards.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace zam {

using test::BuildChart;
using test::Repeat;
using test::TChartSpec;

namespace {
    // Positions of the six series in pic.series, in the order the plot adds them. The same numbers
    // offset the entries of each block in pic.style.
    enum { kValues, kControl, kWarning, kCentre, kAks, kSwitches };

    // The view picks which values and limit sets PreparePlot puts into prep.Plot(), so it must be
    // selected before; PlotControlChart then draws from that request.
    TPic Plot(const TSectionFile& list, const std::string& name, int view)
    {
        TOpenedChart prep;
        prep.Open(list, name);
        prep.SelectView(view);
        prep.PreparePlot();
        TPic pic;
        PlotControlChart(prep, prep.Plot(), ProgramEvaluationContext(), pic);
        return pic;
    }

    // The x positions of a series' points whose y is not a gap.
    std::vector<double> Xs(const TSeriesDesc& s)
    {
        std::vector<double> x;
        for (std::size_t i = 0; i < s.x.size(); ++i)
            if (s.y[i] > -1e10)
                x.push_back(s.x[i]);
        return x;
    }

    // The y-axis ticks carry the labelled limit values, so their texts show which lines got a
    // label.
    std::vector<std::string> SpecialTexts(const TPic& pic)
    {
        std::vector<std::string> t;
        for (const auto& tick : pic.yAxis.ticks)
            t.push_back(tick.text);
        return t;
    }

    bool Has(const std::vector<std::string>& v, const std::string& s)
    {
        return std::find(v.begin(), v.end(), s) != v.end();
    }

    const char* const kLimits1 = "   1 10^1^14^13^12^8^7^6^20";
    const char* const kLimits31 = "  31 11^1^15^14^13^9^8^7^20";
}

TEST(ChartPlot, AShortLastPeriodIsDrawnOverAFullPeriodAndTheLimitsEndBehindTheLastValue)
{
    TChartSpec s;
    s.data = Repeat("10", 27);
    s.limits = { kLimits1 };
    TPic pic = Plot(BuildChart(s), "k.mwk", -1);
    ASSERT_EQ(pic.series.size(), 6U);
    // With periods of 20, the last period holds values 21 to 27, so it has seven points.
    EXPECT_EQ(pic.series[kValues].x.size(), 7U);
    EXPECT_DOUBLE_EQ(pic.xMin, 20);
    EXPECT_DOUBLE_EQ(pic.xMax, 41); // 21..40 and one position on each side
    EXPECT_EQ(pic.xAxis.intervals, 21);
    std::vector<double> upper = Xs(pic.series[kControl]);
    EXPECT_DOUBLE_EQ(upper.front(), 20);
    // The limit lines run from one position before value 21 to 28, one behind the last value, not
    // to 41.
    EXPECT_DOUBLE_EQ(upper.back(), 28);
    EXPECT_EQ(pic.title2, "Periode Nr. 2");
    EXPECT_EQ(pic.footers[0].first, "Mittelwert-Karte");
    EXPECT_EQ(pic.footers[1].first, "Datei: k.mwk");
}

TEST(ChartPlot, ALimitSetStartingInsideThePeriodDrawsAStepAndASwitchLine)
{
    TChartSpec s;
    s.autoRecalc = "0";
    s.data = Repeat("10", 40);
    s.limits = { kLimits1, kLimits31 };
    TPic pic = Plot(BuildChart(s), "k.mwk", 2);
    const TSeriesDesc& control = pic.series[kControl];
    // upper control limit: 13 from 20 to 30.5, the step, 14 to 41; then the lower one
    std::vector<std::pair<double, double>> upper;
    // The control series holds the upper line up to its first gap, then the lower one, four points
    // each.
    for (std::size_t i = 0; i < control.x.size() && control.y[i] > -1e10; ++i)
        upper.emplace_back(control.x[i], control.y[i]);
    EXPECT_EQ(upper,
        (std::vector<std::pair<double, double>> { { 20, 13 }, { 30.5, 13 }, { 30.5, 14 }, { 41, 14 } }));
    EXPECT_EQ(Xs(control).size(), 8U);
    const TSeriesDesc& switches = pic.series[kSwitches];
    EXPECT_EQ(switches.style, 3); // lines in percent of the y range
    ASSERT_EQ(switches.x.size(), 3U);
    // 30.5 lies halfway between values 30 and 31, where the second set takes over.
    EXPECT_DOUBLE_EQ(switches.x[0], 30.5);
    EXPECT_DOUBLE_EQ(switches.y[0], 0);
    EXPECT_DOUBLE_EQ(switches.y[1], 100);
    // the labels are those of the set in force at the first value
    EXPECT_TRUE(Has(SpecialTexts(pic), "13"));
    EXPECT_FALSE(Has(SpecialTexts(pic), "14"));
}

TEST(ChartPlot, GraphicFlagsChooseTheLabelledLimits)
{
    TChartSpec s;
    s.data = Repeat("10", 20);
    s.limits = { kLimits1 };
    TSectionFile list = BuildChart(s);
    int params = list.FindSection("[PARAMS]").index;
    TPic all = Plot(list, "k.mwk", 1);
    EXPECT_EQ(SpecialTexts(all), (std::vector<std::string> { "10", "13", "7", "12", "8" }));
    EXPECT_TRUE(all.yAxis.specialValues);
    list.SetLine(params, 5, "011");
    EXPECT_EQ(SpecialTexts(Plot(list, "k.mwk", 1)), (std::vector<std::string> { "13", "7", "12", "8" }));
    list.SetLine(params, 5, "100");
    EXPECT_EQ(SpecialTexts(Plot(list, "k.mwk", 1)), (std::vector<std::string> { "10" }));
    // a range chart never labels its centre and has no lower lines
    list.SetLine(params, 5, "111");
    // The .spk name makes it a range chart: only the upper lines are labelled and drawn, and y
    // starts at 0.
    TPic range = Plot(list, "k.spk", 1);
    EXPECT_EQ(SpecialTexts(range), (std::vector<std::string> { "13", "12" }));
    EXPECT_EQ(Xs(range.series[kControl]).size(), 2U);
    EXPECT_DOUBLE_EQ(range.yMin, 0);
}

TEST(ChartPlot, ManualLimitsWithoutTargetDrawNoCentreLine)
{
    TChartSpec s;
    s.limitState = "2";
    s.data = Repeat("10", 20);
    // A manual set with empty centre and s fields leaves the centre series without a real point.
    s.limits = { "   1 ^^15^14^13^9^8^7^" };
    TPic pic = Plot(BuildChart(s), "k.mwk", 1);
    ASSERT_EQ(pic.series.size(), 6U);
    EXPECT_TRUE(Xs(pic.series[kCentre]).empty());
    EXPECT_EQ(SpecialTexts(pic), (std::vector<std::string> { "14", "8", "13", "9" }));
}

TEST(ChartPlot, ThePrePeriodShowsLimitsFromSixValuesOn)
{
    for (auto [count, withLimits] : { std::pair { 5, false }, { 6, true }, { 7, true } }) {
        SCOPED_TRACE(count);
        TChartSpec s;
        s.limitState = "0";
        s.pre = Repeat("10", count);
        // 20 lies far above the centre 10, so the last value becomes the only out-of-control
        // situation.
        s.pre.back() = "20"; // far out: an out-of-control situation
        s.limits = { kLimits1 };
        TPic pic = Plot(BuildChart(s), "k.mwk", 0);
        EXPECT_EQ(pic.series.size(), withLimits ? 6U : 1U);
        EXPECT_EQ(pic.xAxis.caption, "Nr.");
        EXPECT_EQ(pic.title2, "Vorperiode");
        if (withLimits) {
            const TSeriesDesc& marks = pic.series[kAks];
            ASSERT_EQ(marks.x.size(), 1U); // the dummy point only
            // the out-of-control value ringed in red on itself, not at the axis
            ASSERT_EQ(pic.notes.size(), 1U);
            EXPECT_DOUBLE_EQ(pic.notes[0].x, count);
            EXPECT_DOUBLE_EQ(pic.notes[0].y, 20);
            EXPECT_EQ(pic.notes[0].text, "AKS");
            EXPECT_EQ(pic.notes[0].marker, 10);
            EXPECT_EQ(pic.notes[0].colour, -10);
        }
    }
}

TEST(ChartPlot, DatesOnTheXAxisUnlessThePresetAsksForRunningNumbers)
{
    test::TBaseDataGuard guard;
    TChartSpec s;
    s.data = Repeat("10", 25);
    // Value 22 gets its own date; the builder gives the others one default date, as the
    // running-number footer shows.
    s.data[21] = "11^05.03.24  09:15^Erika Muster^";
    s.limits = { kLimits1 };
    TSectionFile list = BuildChart(s);
    TPic dates = Plot(list, "k.mwk", 2);
    EXPECT_EQ(dates.xAxis.caption, "Datum Zeit");
    EXPECT_EQ(dates.xAxis.autoLabel, 0);
    EXPECT_TRUE(dates.xAxis.verticalLabels);
    ASSERT_EQ(dates.xAxis.ticks.size(), 5U);
    EXPECT_EQ(dates.xAxis.ticks[1].text, "05.03.24  09:15");
    EXPECT_DOUBLE_EQ(dates.xAxis.ticks[1].value, 22);
    EXPECT_EQ(dates.footers[2].first, "Nr. 21 - 25");

    // With this preset the x axis counts 21 to 25, and the footer shows the first and last date
    // instead.
    BaseData().Presets[kPresetChartRunningNumber] = "X";
    TPic numbers = Plot(list, "k.mwk", 2);
    EXPECT_EQ(numbers.xAxis.caption, "Nr.");
    EXPECT_EQ(numbers.xAxis.autoLabel, 1);
    EXPECT_FALSE(numbers.xAxis.verticalLabels);
    EXPECT_DOUBLE_EQ(numbers.xAxis.labelMin, 21);
    EXPECT_DOUBLE_EQ(numbers.xAxis.labelMax, 25);
    EXPECT_EQ(numbers.footers[2].first, "01.03.24  08:00 - 01.03.24  08:00");
}

TEST(ChartPlot, StylesOfTheLimitSeries)
{
    TChartSpec s;
    s.data = Repeat("10", 20);
    s.limits = { kLimits1 };
    TPic pic = Plot(BuildChart(s), "k.bwk", 1);
    EXPECT_EQ(pic.series[kCentre].colour, 6);
    EXPECT_EQ(pic.series[kAks].colour, 2);
    EXPECT_EQ(pic.style[graphicsblock::kLineScreen + kCentre], 2);
    EXPECT_EQ(pic.style[graphicsblock::kLineMono + kControl], 1);
    EXPECT_EQ(pic.style[graphicsblock::kLineMono + kWarning], 2);
    EXPECT_EQ(pic.style[graphicsblock::kMarkers + kAks], 7);
    EXPECT_EQ(pic.footers[2].second, "Parameter : Blei [mg/l]");
    EXPECT_EQ(pic.yAxis.caption, "Extinktion [ ]");
}

TEST(ChartPlot, AChartWithoutLimitsOrValuesStillGivesAxesAndTexts)
{
    TChartSpec s;
    s.limitState = "0";
    TPic pic = Plot(BuildChart(s), "k.mwk", 0);
    // With no values, only the empty value series remains, yet the y range is still a real
    // interval.
    ASSERT_EQ(pic.series.size(), 1U);
    EXPECT_TRUE(pic.series[0].x.empty());
    EXPECT_LT(pic.yMin, pic.yMax);
    EXPECT_EQ(pic.title1, "Testkarte");
}

}
