#include "charts/chart_alerts.h"
#include "charts/chart_arl.h"
#include "charts/chart_cusum.h"
#include "charts/chart_drift.h"
#include "charts/chart_ewma.h"
#include "charts/chart_exclusions.h"
#include "core/charts/chart_builder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <string>
#include <vector>

namespace zam {

namespace {
    using test::BuildChart;
    using test::Spec;
    using test::TChartSpec;

    // Montgomery's Table 9.1: target 10, sigma 1.
    const std::vector<double> kTable91 { 9.45, 7.99, 9.29, 11.66, 12.16, 10.18, 8.04, 11.46, 9.20, 10.34,
        9.03, 11.47, 10.51, 9.40, 10.08, 9.37, 10.62, 10.31, 8.52, 10.84, 10.90, 9.33, 12.29, 11.50, 10.60,
        11.08, 10.38, 11.62, 11.31, 10.52 };

    std::vector<TDriftPoint> Points(const std::vector<double>& xs, double target, double sigma)
    {
        std::vector<TDriftPoint> out;
        for (double x : xs)
            out.push_back({ .x = x, .target = target, .sigma = sigma });
        return out;
    }

    std::vector<std::string> Texts(const std::vector<double>& xs)
    {
        std::vector<std::string> out;
        for (double x : xs) {
            std::ostringstream s;
            s << x;
            out.push_back(s.str());
        }
        return out;
    }

    // A mean chart with the table's values and limits 10 +- 3 (s = 1).
    TChartSpec Table91Chart()
    {
        return Spec([](TChartSpec& s) {
            s.data = Texts(kTable91);
            s.limits = { "   1 10^1^13^13^12^8^7^7^20" };
        });
    }

    // Every section and line, as the file holds them.
    std::string Dump(const TSectionFile& list)
    {
        std::string out = list.Title() + "\n";
        for (int i = 1; i <= list.SectionCount(); ++i) {
            out += list.SectionName(i) + "\n";
            for (const std::string& l : list.Lines(i))
                out += l + "\n";
        }
        return out;
    }

    TDriftChoice Choice(bool ewma, bool cusum)
    {
        TDriftChoice c;
        c.ewmaOn = ewma;
        c.ewma = { .lambda = 0.1, .L = 2.7 };
        c.cusumOn = cusum;
        c.cusum = { .k = 0.5, .h = 5 };
        return c;
    }
}

// The worked check (tests/data/chart_drift/hand_check.py, case 1): C+ 1.16,
// 2.82, 2.50 at values 4 to 6, 5.28 at value 29 with N+ = 7, the shift begun
// after value 22, the new mean 11.25; EWMA z_1 = 9.945, z_29 = 10.6468 above
// its limit 10.6187, alarms at 29 and 30 only.
TEST(ChartDrift, WorkedCheck)
{
    auto cusum = ComputeCusum(
        Points(kTable91, 10, 1), { .k = 0.5, .h = 5 }, TDriftSides::Both, TAfterAlarm::Continue);
    ASSERT_EQ(cusum.size(), 30U);
    EXPECT_NEAR(cusum[3].upper, 1.16, 1E-12);
    EXPECT_NEAR(cusum[4].upper, 2.82, 1E-12);
    EXPECT_NEAR(cusum[5].upper, 2.50, 1E-12);
    EXPECT_NEAR(cusum[2].lower, 1.77, 1E-12);
    EXPECT_NEAR(cusum[28].upper, 5.28, 1E-12);
    EXPECT_EQ(cusum[28].nUpper, 7);
    EXPECT_EQ(cusum[28].shiftStart + 1, 22); // running number of the last value with C+ = 0
    EXPECT_NEAR(cusum[28].newMean, 10.5 + 5.28 / 7, 1E-12);
    EXPECT_NEAR(cusum[29].upper, 5.30, 1E-12);
    for (std::size_t k = 0; k < 30; ++k)
        EXPECT_EQ(cusum[k].Alarm(), k >= 28) << k + 1;

    auto ewma = ComputeEwma(
        Points(kTable91, 10, 1), { .lambda = 0.1, .L = 2.7 }, TDriftSides::Both, TAfterAlarm::Continue);
    ASSERT_EQ(ewma.size(), 30U);
    EXPECT_NEAR(ewma[0].z, 9.945, 1E-12);
    EXPECT_NEAR(ewma[0].upper, 10.27, 1E-12);
    EXPECT_NEAR(ewma[1].lower, 9.6367521507, 1E-10);
    EXPECT_NEAR(ewma[28].z, 10.6468234546, 1E-10);
    EXPECT_NEAR(ewma[28].upper, 10.6187349959, 1E-10);
    EXPECT_NEAR(ewma[29].z, 10.6341411091, 1E-10);
    for (std::size_t k = 0; k < 30; ++k)
        EXPECT_EQ(ewma[k].alarm, k >= 28) << k + 1;
}

// Case 2 of the hand check: a value left out holds both statistics and
// counts no step of the EWMA's limits; a new limit set starts both again from
// its own target (the step at value 9 alarms at 12; from 13 on nothing).
TEST(ChartDrift, SkippedValuesAndSegments)
{
    std::vector<double> xs { 50, 49, 51, 52, 48, 0, 50, 51, 53, 54, 53, 55, 54, 53, 52, 51, 53, 54 };
    std::vector<TDriftPoint> points;
    for (std::size_t k = 0; k < xs.size(); ++k) {
        bool second = k >= 12;
        points.push_back({ .x = xs[k],
            .target = second ? 52.0 : 50.0,
            .sigma = second ? 1.5 : 2.0,
            .segment = second ? 1 : 0,
            .excluded = k == 5 });
    }
    auto cusum = ComputeCusum(points, { .k = 0.5, .h = 4 }, TDriftSides::Both, TAfterAlarm::Continue);
    auto ewma = ComputeEwma(points, { .lambda = 0.2, .L = 3 }, TDriftSides::Both, TAfterAlarm::Continue);
    EXPECT_DOUBLE_EQ(cusum[5].lower, 1.0);
    EXPECT_FALSE(cusum[5].judged);
    EXPECT_DOUBLE_EQ(ewma[5].z, ewma[4].z);
    EXPECT_NEAR(ewma[6].z, 49.95648, 1E-12);
    EXPECT_NEAR(ewma[6].lower, 48.0699424638, 1E-10); // the limits of the fifth counted value
    EXPECT_NEAR(cusum[11].upper, 11, 1E-12);
    EXPECT_NEAR(ewma[11].z, 52.3668593664, 1E-10);
    EXPECT_NEAR(ewma[11].upper, 51.9926076406, 1E-10);
    EXPECT_NEAR(cusum[12].upper, 1.25, 1E-12);
    EXPECT_NEAR(ewma[12].z, 52.4, 1E-12);
    EXPECT_NEAR(ewma[12].lower, 51.1, 1E-12);
    EXPECT_NEAR(ewma[17].upper, 53.4475431522, 1E-10);
    for (std::size_t k = 0; k < xs.size(); ++k) {
        EXPECT_EQ(cusum[k].Alarm(), k == 11) << k + 1;
        EXPECT_EQ(ewma[k].alarm, k == 11) << k + 1;
    }
}

// Edge cases: lambda = 1 is the Shewhart chart of single values (the EWMA
// alarms exactly outside +-L s); a statistic on its limit is inside; a set
// without scatter judges nothing; no values give nothing; a restart after
// an alarm starts again from the target (or the head start).
TEST(ChartDrift, EdgeCases)
{
    std::vector<double> xs { 10, 13, 13.0001, 7, 6.9999, 12 };
    auto shewhart
        = ComputeEwma(Points(xs, 10, 1), { .lambda = 1, .L = 3 }, TDriftSides::Both, TAfterAlarm::Continue);
    for (std::size_t k = 0; k < xs.size(); ++k) {
        EXPECT_DOUBLE_EQ(shewhart[k].z, xs[k]);
        EXPECT_DOUBLE_EQ(shewhart[k].upper, 13);
        EXPECT_EQ(shewhart[k].alarm, xs[k] > 13 || xs[k] < 7) << k;
    }
    // C+ = 11 - 10.5 + ... reaches exactly h s = 2 at the fourth value: inside
    auto onLimit = ComputeCusum(Points({ 11, 11, 11, 11, 11 }, 10, 1), { .k = 0.5, .h = 2 },
        TDriftSides::Both, TAfterAlarm::Continue);
    EXPECT_DOUBLE_EQ(onLimit[3].upper, 2);
    EXPECT_FALSE(onLimit[3].Alarm());
    EXPECT_TRUE(onLimit[4].alarmUpper);

    auto flat = ComputeCusum(Points({ 10, 20 }, 10, 0), {}, TDriftSides::Both, TAfterAlarm::Continue);
    EXPECT_FALSE(flat[1].Alarm());
    EXPECT_FALSE(flat[1].judged);
    auto flatEwma = ComputeEwma(Points({ 10, 20 }, 10, 0), {}, TDriftSides::Both, TAfterAlarm::Continue);
    EXPECT_FALSE(flatEwma[1].alarm);
    EXPECT_TRUE(std::isnan(flatEwma[1].upper));
    EXPECT_TRUE(ComputeEwma({}, {}, TDriftSides::Both, TAfterAlarm::Continue).empty());
    EXPECT_TRUE(ComputeCusum({}, {}, TDriftSides::Both, TAfterAlarm::Continue).empty());

    auto restart = ComputeCusum(Points({ 14, 14, 10 }, 10, 1), { .k = 0.5, .h = 3, .headStart = true },
        TDriftSides::Both, TAfterAlarm::Restart);
    EXPECT_DOUBLE_EQ(restart[0].upper, 5); // 1.5 + 3.5
    EXPECT_TRUE(restart[0].alarmUpper);
    EXPECT_DOUBLE_EQ(restart[1].upper, 5); // from the head start again
    EXPECT_DOUBLE_EQ(restart[2].upper, 1); // 1.5 - 0.5
    // an upper-only chart has no lower sum and no lower limit
    auto upper = ComputeCusum(Points({ 0, 0 }, 10, 1), {}, TDriftSides::UpperOnly, TAfterAlarm::Continue);
    EXPECT_DOUBLE_EQ(upper[1].lower, 0);
    EXPECT_FALSE(upper[1].Alarm());
    auto upperEwma = ComputeEwma(Points({ 0 }, 10, 1), {}, TDriftSides::UpperOnly, TAfterAlarm::Continue);
    EXPECT_FALSE(upperEwma[0].alarm);
}

// The chart's choice: a chart without it is byte for byte as before (the
// section comes and goes); the judge lines; the alarms join the typed alerts.
TEST(ChartDrift, ChartChoiceLinesAndAlerts)
{
    TSectionFile list = BuildChart(Table91Chart());
    std::string before = Dump(list);
    StoreDriftChoice(list, Choice(true, true));
    EXPECT_EQ(ReadDriftChoice(list), Choice(true, true));
    StoreDriftChoice(list, TDriftChoice {});
    EXPECT_EQ(Dump(list), before);

    StoreDriftChoice(list, Choice(true, true));
    TChartDrift d = StoredChartDrift(test::ModelOf(list));
    std::vector<std::string> e = EwmaLines(d);
    std::vector<std::string> c = CusumLines(d);
    ASSERT_EQ(e.size(), 30U);
    EXPECT_EQ(e[0], "E;1;9.94500;9.73000;10.2700;0");
    EXPECT_EQ(e[28], "E;29;10.6468;9.38127;10.6187;1");
    EXPECT_EQ(c[3], "C;4;1.16000;0.00000;0");
    EXPECT_EQ(c[28], "C;29;5.28000;0.00000;1");

    std::vector<TRuleValueId> values { { false, 28 }, { false, 29 } };
    TChartModel chart = test::ModelOf(list);
    std::vector<TChartAlert> alerts = ChartAlerts(chart, values);
    ASSERT_EQ(alerts.size(), 2U);
    EXPECT_EQ(alerts[0].kind, TAlertKind::Ewma);
    EXPECT_EQ(alerts[1].kind, TAlertKind::Cusum);
    EXPECT_TRUE(AlertsStopRun(alerts));
    EXPECT_EQ(AlertLines(chart, alerts),
        std::vector<std::string> { "Wert 29 (11,31): EWMA über der oberen Grenze; CUSUM C+ über h·s" });
    // without the choice: no alarm of either
    StoreDriftChoice(list, TDriftChoice {});
    EXPECT_TRUE(ChartAlerts(test::ModelOf(list), values).empty());
}

// A value excluded from the limits holds the statistics as a missing value
// does: the lines of the chart with value 23 excluded are those of the chart
// with value 23 left empty, and value 23 itself holds z and C+ of value 22.
TEST(ChartDrift, AnExcludedValueHoldsTheStatistics)
{
    TSectionFile excluded = BuildChart(Table91Chart());
    ASSERT_TRUE(ExcludeValue(excluded, 23, "Probe vertauscht"));
    TSectionFile empty = BuildChart(Spec([](TChartSpec& s) {
        s.data = Texts(kTable91);
        s.data[22] = "";
        s.limits = { "   1 10^1^13^13^12^8^7^7^20" };
    }));
    for (TSectionFile* list : { &excluded, &empty })
        StoreDriftChoice(*list, Choice(true, true));
    TChartDrift d = StoredChartDrift(test::ModelOf(excluded));
    EXPECT_EQ(EwmaLines(d), EwmaLines(StoredChartDrift(test::ModelOf(empty))));
    EXPECT_EQ(CusumLines(d), CusumLines(StoredChartDrift(test::ModelOf(empty))));
    ASSERT_EQ(d.ewma.size(), 30U);
    EXPECT_DOUBLE_EQ(d.ewma[22].z, d.ewma[21].z);
    EXPECT_DOUBLE_EQ(d.cusum[22].upper, d.cusum[21].upper);
}

// Limits by hand: target (UCL + LCL) / 2 and s = (UCL - LCL) / 6 unless the
// choice gives them; a blank value chart watches a rise only.
TEST(ChartDrift, TargetAndSigmaOfLimitsByHand)
{
    TSectionFile list = BuildChart(Spec([](TChartSpec& s) {
        s.limitState = "2";
        s.data = { "11", "12" };
        s.limits = { "   1 ^^18^16^14^8^6^4^" };
    }));
    std::vector<TDriftPoint> p = ChartDriftSeries(test::ModelOf(list), TDriftChoice {});
    ASSERT_EQ(p.size(), 2U);
    EXPECT_DOUBLE_EQ(p[0].target, 11);
    EXPECT_DOUBLE_EQ(p[0].sigma, 10.0 / 6);
    TDriftChoice given;
    given.target = 10.5;
    given.sigma = 1.25;
    p = ChartDriftSeries(test::ModelOf(list), given);
    EXPECT_DOUBLE_EQ(p[1].target, 10.5);
    EXPECT_DOUBLE_EQ(p[1].sigma, 1.25);
    EXPECT_EQ(DriftSidesOf(1), TDriftSides::Both);
    EXPECT_EQ(DriftSidesOf(2), TDriftSides::Both);
    for (int kind : { 3, 4, 5 })
        EXPECT_EQ(DriftSidesOf(kind), TDriftSides::UpperOnly);
}

// The numbers of the judge lines and of the run lengths: six significant
// digits with a point, a rounding that adds a digit gives one decimal fewer,
// an integer keeps its digits, zero without a sign; the dialog's four with a
// comma; the ceiling as "> 10^9".
TEST(ChartDrift, NumberTexts)
{
    struct TCase {
        double x;
        int digits;
        const char* text;
    } cases[] = {
        { 9.945, 6, "9.94500" },
        { 9.9999996, 6, "10.0000" },
        { 0, 6, "0.00000" },
        { -1E-20, 6, "-0.0000000000000000000100000" }, // never an exponent: a point and the digits
        { 1234567.8, 6, "1234568" },
        { -0.000123456789, 6, "-0.000123457" },
        { 370.398, 4, "370.4" },
    };
    for (const TCase& c : cases)
        EXPECT_EQ(SignificantText(c.x, c.digits), c.text) << c.x;
    EXPECT_EQ(SignificantText(std::nan(""), 6), "");
    EXPECT_EQ(ArlText(167.68313), "167.683");
    EXPECT_EQ(ArlText(2E9), "> 10^9");
    EXPECT_EQ(ArlShortText(8.38313), "8,383");
}

}
