/*
 * Tests the chart judgement, which gives every value an out-of-control flag and a zone, and counts
 * the out-of-control situations along with where the last one lies. JudgeData judges one parsed
 * limit set over raw data, while JudgeChart works on a built chart that has a pre-period and
 * several limit sets. The cases cover runs of rising or falling values, runs on one side of the
 * centre, warning pairs, values beyond the control limits, range charts, manual limit modes chosen
 * by JudgementMode, pre-period handling and a long data series.
 */
#include "charts/chart_judgement.h"
#include "charts/chart_limits.h"
#include "core/charts/chart_builder.h"

#include <gtest/gtest.h>

namespace zam {

namespace {
    // Centre 10, warning 8 / 12, control 7 / 13, exclusion 6 / 14.
    const char kSet[] = "   1 10^1^14^13^12^8^7^6^20";
    // Range chart: mean range 10, warning 20, control 25, exclusion 30.
    const char kRangeSet[] = "   1 10^^30^25^20^0^0^0^20";

    // Writes each flag as one digit, so a whole flag pattern compares as a single string.
    std::string Flags(const TJudgement& j)
    {
        std::string s;
        for (auto a : j.dataAks)
            s += static_cast<char>('0' + a);
        return s;
    }

    // Wraps the one parsed limit set in a list and leaves the fourth argument empty.
    TJudgement JudgeData(int kind, int state, const std::string& set, const std::vector<double>& data)
    {
        return Judge(kind, state, { ParseLimitLine(set) }, {}, data);
    }
}

TEST(ChartJudgement, RunsWindowsAndWarningPairs)
{
    // aks holds the expected flag digits, one per data value; only the value that completes a
    // situation is flagged.
    struct TCase {
        const char* what;
        int kind;
        std::vector<double> data;
        std::string aks;
    } cases[] = {
        { "seven rising", 1, { 8.1, 8.2, 8.3, 8.4, 8.5, 8.6, 8.7 }, "0000001" },
        { "six rising", 1, { 8.1, 8.2, 8.3, 8.4, 8.5, 8.6 }, "000000" },
        { "an equal value breaks the run", 1, { 8.1, 8.2, 8.3, 8.3, 8.4, 8.5, 8.6, 8.7 }, "00000000" },
        { "seven falling", 1, { 11.7, 11.6, 11.5, 11.4, 11.3, 11.2, 11.1 }, "0000001" },
        { "ten above, one below", 1, { 11, 10.5, 11, 10.5, 11, 10.5, 11, 10.5, 11, 10.5, 9, 11 },
            "000000000100" },
        { "10 of 11 with a gap", 1, { 11, 9, 11, 10.5, 11, 10.5, 11, 10.5, 11, 10.5, 11 }, "00000000001" },
        { "warning pair on both sides", 1, { 12.5, 7.5 }, "01" },
        { "single warning", 1, { 12.5, 10, 7.5 }, "000" },
        { "outside control", 3, { 13.5, 10, 6.9 }, "101" },
        { "range: seven above the mean", 4, { 11, 12, 11, 12, 11, 12, 11 }, "0000001" },
        { "range: 10 of 11 is no situation", 4, { 11, 12, 11, 12, 9, 12, 11, 12, 11, 12, 11 },
            "00000000000" },
        { "range: above the control limit", 5, { 26, 5 }, "10" },
        { "range: nothing below", 4, { 0, 0 }, "00" },
    };
    for (const auto& c : cases) {
        // Kinds 4 and up are the range charts here, so they get the range set, whose lower limits
        // are all 0.
        const char* set = c.kind >= 4 ? kRangeSet : kSet;
        EXPECT_EQ(Flags(JudgeData(c.kind, 1, set, c.data)), c.aks) << c.what;
    }
}

TEST(ChartJudgement, ZonesAndSummary)
{
    // Zones for the mean set: 13.5 beyond the upper control limit gives 1, 12.5 above the upper
    // warning limit gives 2, 10 gives 0, 7.5 below the lower warning limit gives 3, and 6.5 below
    // the lower control limit gives 4.
    TJudgement j = JudgeData(1, 1, kSet, { 13.5, 12.5, 10, 7.5, 6.5 });
    EXPECT_EQ(j.dataZone, (std::vector<std::uint8_t> { 1, 2, 0, 3, 4 }));
    // On the range chart, -1 stays in zone 0 because the lower limits are 0.
    TJudgement r = JudgeData(4, 1, kRangeSet, { 26, 21, -1 });
    EXPECT_EQ(r.dataZone, (std::vector<std::uint8_t> { 1, 2, 0 }));
    EXPECT_EQ(AksSummaryText(TJudgement()), "Keine Außer-Kontroll-Situationen");
    EXPECT_EQ(AksSummaryText(j), "Anz. Außer-Kontroll-Situationen: 3");
    // The last situation is data value 5, not in the pre-period.
    EXPECT_EQ(j.last, (TLastAks { false, 5 }));
    EXPECT_EQ(LastAksCode(j), 105);
}

TEST(ChartJudgement, ManualLimitModes)
{
    // Warning limits on the exclusion limits: only the exclusion limits count.
    std::string onExclusion = "   1 ^^14^13^14^6^7^6^";
    // Both warning limits equal the exclusion limits (14 and 6), so the manual state 2 becomes
    // mode 3.
    EXPECT_EQ(JudgementMode(2, { ParseLimitLine(onExclusion) }), 3);
    // In mode 3, only 14.5 and 5.5, beyond the exclusion limits, are flagged; 13.5 and 13.7 above
    // the control limit pass, and the seven rising values that follow are not flagged.
    EXPECT_EQ(
        Flags(JudgeData(1, 2, onExclusion, { 13.5, 13.7, 14.5, 5.5, 8.1, 8.2, 8.3, 8.4, 8.5, 8.6, 8.7 })),
        "00110000000");
    // A blank value chart with negative limits is recognised too.
    std::string negative = "   1 ^^0.5^0.4^0.5^-0.5^-0.4^-0.5^";
    EXPECT_EQ(JudgementMode(2, { ParseLimitLine(negative) }), 3);
    // A lower warning limit of -0.3 differs from the lower exclusion limit -0.5, so the mode stays
    // 2.
    EXPECT_EQ(JudgementMode(2, { ParseLimitLine("   1 ^^0.5^0.4^0.5^-0.3^-0.4^-0.5^") }), 2);
    // Mode 2: control limits and exclusion limits, no centre line.
    EXPECT_EQ(Flags(JudgeData(1, 2, "   1 10^^14^13^12^8^7^6^",
                  { 11, 11, 11, 11, 11, 11, 11, 11, 11, 11, 13.5, 10, 14.5 })),
        "0000000000101");
}

TEST(ChartJudgement, PrePeriodUsesTheFirstSetAndCountersRestart)
{
    test::TChartSpec s;
    s.pre = { "8.1", "8.2", "8.3", "8.4", "8.5", "8.6" };
    // The six rising pre-period values are not flagged, and 8.7 is not flagged as a seventh rising
    // value, because the count restarts with the data.
    s.data = { "8.7", "8.8" }; // a new sequence: no seventh rising value
    s.limits = { kSet, "   2 0^^0^0^0^0^0^0^" };
    TSectionFile list = test::BuildChart(s);
    TJudgement j = JudgeChart(list, 1);
    EXPECT_EQ(j.preAks, std::vector<std::uint8_t>(6, 0));
    // Data value 2 is judged against the second set, whose limits are all 0, so 8.8 is flagged.
    EXPECT_EQ(Flags(j), "01"); // value 2 judged with the second set
    EXPECT_EQ(LastAksText(j, test::ModelOf(list)), "Letzte am  01.03.24  08:00 / lfd.Nr. 2");

    // With no limit sets, nothing is judged: the count is 0, there is no last situation, and there
    // are no flags.
    s.limits.clear();
    TJudgement none = JudgeChart(test::BuildChart(s), 1);
    EXPECT_EQ(none.count, 0);
    EXPECT_EQ(none.last, std::nullopt);
    EXPECT_EQ(LastAksCode(none), 0);
    EXPECT_TRUE(none.dataAks.empty());

    // Of 75 pre-period values, only 60 are judged, and each one of 20 lies beyond the exclusion
    // limit 14.
    s.pre = test::Repeat("20", 75);
    s.limits = { kSet };
    TJudgement pre = JudgeChart(test::BuildChart(s), 1);
    EXPECT_EQ(pre.preAks.size(), 60U);
    EXPECT_EQ(pre.count, 60);
    EXPECT_EQ(pre.last, (TLastAks { true, 60 }));
    EXPECT_EQ(LastAksCode(pre), 60);
    EXPECT_EQ(LastAksText(pre, test::ModelOf(test::BuildChart(s))), "Letzte in Vorperiode");
}

TEST(ChartJudgement, HundredThousandValuesInOnePass)
{
    std::vector<double> data;
    // Every fiftieth value is 20 and is flagged, which makes 100000 / 50 = 2000; the values 10,
    // 10.5 and 11 between them raise nothing, and the last 20 is value 100000.
    for (int i = 0; i < 100000; ++i)
        data.push_back(i % 50 == 49 ? 20 : 10 + (i % 3) * 0.5);
    TJudgement j = JudgeData(1, 1, kSet, data);
    EXPECT_EQ(j.dataAks.size(), 100000U);
    EXPECT_EQ(j.count, 2000);
    EXPECT_EQ(j.last, (TLastAks { false, 100000 }));
}

}
