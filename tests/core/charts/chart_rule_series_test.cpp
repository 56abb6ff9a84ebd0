#include "charts/chart_rule_series.h"
#include "core/charts/chart_builder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace zam {

namespace {
    using test::BuildChart;
    using test::Repeat;
    using test::Spec;
    using test::TChartSpec;

    // Centre 10, s 1 from value 1; centre 20, s 2 from value 7.
    const char kSet1[] = "   1 10^1^14^13^12^8^7^6^20";
    const char kSet7[] = "   7 20^2^28^26^24^16^14^12^20";

    // "5:1-2s 6:1-2s" (pre-period values as "V1:...").
    std::string Text(const std::vector<TRuleViolation>& violations)
    {
        std::string s;
        for (const auto& v : violations) {
            if (!s.empty())
                s += ' ';
            s += (v.value.prePeriod ? "V" : "") + std::to_string(v.value.number) + ":"
                + RuleInfo(v.rule).shortName;
        }
        return s;
    }

    TRuleChoice Choice(TRulePack pack, bool across = false, bool pre = false)
    {
        TRuleChoice c = DefaultRuleChoice(pack);
        c.acrossLimitSets = across;
        c.withPrePeriod = pre;
        return c;
    }

    std::string Judge(const TChartSpec& spec, int kind, const TRuleChoice& choice)
    {
        return Text(JudgeChartRules(test::ModelOf(BuildChart(spec), kind), choice));
    }
}

// Zones come from the set in force for each value; windows stop at a change of
// limit set unless the choice lets them reach across; a period shorter than a
// window breaks nothing.
TEST(ChartRuleSeries, LimitSetsAndWindows)
{
    TChartSpec twoSets = Spec([](TChartSpec& s) {
        s.data = { "10.5", "10.5", "10.5", "10.5", "10.5", "12.5", "24.5", "19", "19", "19", "19", "19" };
        s.limits = { kSet1, kSet7 };
    });
    TChartSpec twelveAbove = Spec([](TChartSpec& s) {
        s.data = Repeat("10.5", 6);
        for (int k = 0; k < 6; ++k)
            s.data.push_back("21");
        s.limits = { kSet1, kSet7 };
    });
    TChartSpec fiveAbove = Spec([](TChartSpec& s) {
        s.data = Repeat("12.5", 5);
        s.limits = { kSet1 };
    });
    struct TCase {
        const char* what;
        const TChartSpec& spec;
        TRuleChoice choice;
        std::string expected;
    } cases[] = {
        // 24.5 is 2.25 s of the second set (14.5 s of the first)
        { "zones of the own set; no 2-2s across the change", twoSets, Choice(TRulePack::kWestgard),
            "6:1-2s 7:1-2s" },
        { "2-2s across the change when chosen", twoSets, Choice(TRulePack::kWestgard, true),
            "6:1-2s 7:1-2s 7:2-2s" },
        { "six and six above: no 10-x", twelveAbove, Choice(TRulePack::kWestgard), "" },
        { "twelve above across the change", twelveAbove, Choice(TRulePack::kWestgard, true),
            "10:10-x 11:10-x 12:10-x" },
        { "nine-value rule across the change", twelveAbove, Choice(TRulePack::kNelson, true),
            "9:N2 10:N2 11:N2 12:N2" },
        { "five values: windows of up to five only", fiveAbove, Choice(TRulePack::kNelson),
            "2:N5 3:N5 4:N5 4:N6 5:N5 5:N6" },
    };
    for (const auto& c : cases)
        EXPECT_EQ(Judge(c.spec, 1, c.choice), c.expected) << c.what;
}

// The pre-period is judged only when chosen, with the first set, as a sequence of its own.
TEST(ChartRuleSeries, PrePeriodOnlyWhenChosen)
{
    TChartSpec spec = Spec([](TChartSpec& s) {
        s.pre = { "10", "12.5", "12.5" };
        s.data = { "12.5", "10" };
        s.limits = { kSet1 };
    });
    EXPECT_EQ(Judge(spec, 1, Choice(TRulePack::kWestgard)), "1:1-2s");
    EXPECT_EQ(Judge(spec, 1, Choice(TRulePack::kWestgard, false, true)), "V2:1-2s V3:1-2s V3:2-2s 1:1-2s");
}

// Missing values are skipped and the windows close over them: an extended range
// row with fewer single values than n, an unreadable value text.
TEST(ChartRuleSeries, MissingValues)
{
    TChartSpec range = Spec([](TChartSpec& s) {
        s.parallel = "2";
        // mean range 10, s 2: 15 is 2.5 s; the incomplete row's 200 would be far beyond 3 s
        s.limits = { "   1 10^2^30^25^20^0^0^0^20" };
        s.data = { "15", "200", "15" };
        std::string tail = "^01.03.24  08:00^Erika Muster^";
        s.dataOrg = { "4.3^5.0" + tail, "^5.0" + tail, "4.3^5.0" + tail };
    });
    EXPECT_EQ(Judge(range, 5, Choice(TRulePack::kWestgard)), "1:1-2s 3:1-2s 3:2-2s");
    TChartSpec unreadable = Spec([](TChartSpec& s) {
        s.data = { "12.5", "x", "12.5" };
        s.limits = { kSet1 };
    });
    EXPECT_EQ(Judge(unreadable, 1, Choice(TRulePack::kWestgard)), "1:1-2s 3:1-2s 3:2-2s");
}

TEST(ChartRuleSeries, NothingToJudge)
{
    std::vector<std::string> far = { "30", "30", "30", "30", "30", "30", "30", "30", "30", "30" };
    struct TCase {
        const char* what;
        TChartSpec spec;
        TRuleChoice choice;
    } cases[] = {
        { "no pack", Spec([&](TChartSpec& s) {
             s.data = far;
             s.limits = { kSet1 };
         }),
            TRuleChoice() },
        { "no limits", Spec([&](TChartSpec& s) { s.data = far; }), Choice(TRulePack::kNelson) },
        { "manual limits have no standard deviation", Spec([&](TChartSpec& s) {
             s.limitState = "2";
             s.data = far;
             s.limits = { "   1 10^^14^13^12^8^7^6^" };
         }),
            Choice(TRulePack::kNelson) },
        { "a standard deviation of zero at the chart's scale", Spec([&](TChartSpec& s) {
             s.data = far;
             s.limits = { "   1 10^1E-12^14^13^12^8^7^6^20" };
         }),
            Choice(TRulePack::kNelson) },
    };
    for (const auto& c : cases)
        EXPECT_EQ(Judge(c.spec, 1, c.choice), "") << c.what;
}

// The verdicts do not depend on the unit of the values.
TEST(ChartRuleSeries, SameVerdictsInAnotherUnit)
{
    TChartSpec tiny = Spec([](TChartSpec& s) {
        s.data = { "1.25E-11", "1.25E-11", "1.2E-11" };
        s.limits = { "   1 1E-11^1E-12^1.4E-11^1.3E-11^1.2E-11^8E-12^7E-12^6E-12^20" };
    });
    EXPECT_EQ(Judge(tiny, 1, Choice(TRulePack::kWestgard)), "1:1-2s 2:1-2s 2:2-2s");
}

// A blank value chart is judged on its upper side only.
TEST(ChartRuleSeries, BlankValueChartUpperSide)
{
    TChartSpec spec = Spec([](TChartSpec& s) {
        s.data = Repeat("9.5", 9);
        for (const char* v : { "7.5", "7.5", "12.5", "12.5", "10.5", "10.4", "10.3", "10.2", "10.1" })
            s.data.push_back(v);
        s.limits = { kSet1 };
    });
    EXPECT_EQ(Judge(spec, 3, Choice(TRulePack::kNelson)), "13:N5");
    EXPECT_EQ(Judge(spec, 1, Choice(TRulePack::kNelson)), "9:N2 10:N2 11:N2 11:N5 13:N5 18:N3");
}

TEST(ChartRuleSeries, RunsOfTwoCharts)
{
    std::vector<std::string> first = { "01.03.24  08:00", "01.03.24  09:00", "02.03.24  08:00" };
    std::vector<std::string> second = { "01.03.24  08:00", "02.03.24  08:00", "03.03.24  08:00" };
    EXPECT_EQ(PairRuns(first, second), (std::vector<TRuleRun> { { 0, 0 }, { 1, -1 }, { 2, 1 }, { -1, 2 } }));
    EXPECT_EQ(PairRuns(first, {}), (std::vector<TRuleRun> { { 0, -1 }, { 1, -1 }, { 2, -1 } }));
}

// Two levels of one method: 2-2s and R-4s within a run, 4-1s across runs and levels.
TEST(ChartRuleSeries, WestgardAcrossTwoControlMaterials)
{
    auto chart = [](const std::vector<std::string>& values, const char* set) {
        return BuildChart(Spec([&](TChartSpec& s) {
            const char* times[] = { "01.03.24  08:00", "01.03.24  09:00", "01.03.24  10:00",
                "01.03.24  11:00", "01.03.24  12:00" };
            for (std::size_t k = 0; k < values.size(); ++k)
                s.data.push_back(values[k] + "^" + times[k] + "^Erika Muster^");
            s.limits = { set };
        }));
    };
    // The second level runs at 100 with s 10; its run at 09:00 is missing.
    TSectionFile low = chart({ "12.5", "12.5", "10", "11.5", "11.5" }, kSet1);
    TSectionFile high = chart({ "125", "75", "115", "115" }, "   1 100^10^140^130^120^80^70^60^20");
    high.SetLine(high.FindSection("[DATA]").index, 1, "75^01.03.24  10:00^Erika Muster^");
    high.SetLine(high.FindSection("[DATA]").index, 2, "115^01.03.24  11:00^Erika Muster^");
    high.SetLine(high.FindSection("[DATA]").index, 3, "115^01.03.24  12:00^Erika Muster^");
    auto both = JudgeChartPairRules(test::ModelOf(low), test::ModelOf(high), Choice(TRulePack::kWestgard));
    // 08:00 both beyond +2 s; 09:00 the low level alone; 10:00 0 s and -2.5 s; the four values
    // of 11:00 and 12:00 lie beyond +1 s across levels
    EXPECT_EQ(Text(both[0]), "1:1-2s 1:2-2s 2:1-2s 2:2-2s");
    EXPECT_EQ(Text(both[1]), "1:1-2s 1:2-2s 2:1-2s 4:4-1s");
    // Judged alone, the low level has no partner for a 2-2s at value 1.
    EXPECT_EQ(
        Text(JudgeChartRules(test::ModelOf(low), Choice(TRulePack::kWestgard))), "1:1-2s 2:1-2s 2:2-2s");
    EXPECT_EQ(RuleViolationLine(both[1].back()), "R;4;4-1s");
    // a pre-period, when chosen, is judged for each chart alone
    int pre = low.AddSection("[PREPERIOD]").index;
    for (const char* v : { "12.5", "7.5" })
        low.AddLine(pre, v);
    TRuleChoice withPre = Choice(TRulePack::kWestgard, false, true);
    EXPECT_EQ(Text(JudgeChartPairRules(test::ModelOf(low), test::ModelOf(high), withPre)[0]),
        "V1:1-2s V2:1-2s V2:R-4s " + Text(both[0]));
    EXPECT_EQ(RuleViolationLine({ { true, 3 }, TChartRule::kN1 }), "R;V3;N1");
    EXPECT_EQ(Text(ViolationsOf(both[0], { false, 2 })), "2:1-2s 2:2-2s");
}

}
