#include "charts/chart_rule_judge.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace zam {

namespace {
    using enum TChartRule;

    // Centre 10, s 1: 11, 12, 13 are the 1 s, 2 s and 3 s lines above, 9, 8, 7 below.
    std::string Flags(TChartRule rule, TRuleSides sides, const std::vector<double>& values)
    {
        TRuleJudge judge(RuleBit(rule), sides);
        std::string flags;
        for (double x : values)
            flags += judge.Next({ x, 10, 1, 0, false }) != 0 ? '1' : '0';
        return flags;
    }

    std::vector<double> Times(int n, double x) { return std::vector<double>(static_cast<std::size_t>(n), x); }

    std::vector<double> Then(std::vector<double> a, const std::vector<double>& b)
    {
        a.insert(a.end(), b.begin(), b.end());
        return a;
    }

    // Values stepping up and down by turns, starting upwards.
    std::vector<double> Zigzag(int n)
    {
        std::vector<double> v;
        for (int k = 0; k < n; ++k)
            v.push_back(k % 2 == 0 ? 10.2 : 10.4);
        return v;
    }

    constexpr TRuleSides kBoth = TRuleSides::kBoth;
    constexpr TRuleSides kUpper = TRuleSides::kUpper;
}

// Every rule of every pack once broken and once just not, on hand-made sequences.
TEST(ChartRuleJudge, EachRuleBrokenAndJustNot)
{
    struct TCase {
        const char* what;
        TChartRule rule;
        TRuleSides sides;
        std::vector<double> values;
        std::string flags;
    } cases[] = {
        { "1-2s beyond +2 s", k1_2s, kBoth, { 12.5, 10, 7.5 }, "101" },
        { "1-2s on the 2 s lines", k1_2s, kBoth, { 12, 8 }, "00" },
        { "1-3s beyond 3 s", k1_3s, kBoth, { 13.5, 6.5 }, "11" },
        { "1-3s on the 3 s lines", k1_3s, kBoth, { 13, 7 }, "00" },
        { "2-2s two beyond 2 s below", k2_2s, kBoth, { 7.5, 7.9 }, "01" },
        { "2-2s on opposite sides", k2_2s, kBoth, { 12.5, 7.5, 12, 12.5 }, "0000" },
        { "R-4s +2 s then -2 s", kR_4s, kBoth, { 12.1, 7.9 }, "01" },
        { "R-4s second on the line", kR_4s, kBoth, { 12.1, 8, 12.5 }, "000" },
        { "4-1s four beyond 1 s", k4_1s, kBoth, { 11.5, 12.5, 11.2, 11.1 }, "0001" },
        { "4-1s fourth on the 1 s line", k4_1s, kBoth, { 11.5, 11.5, 11.5, 11, 8.5 }, "00000" },
        { "10-x ten above", k10x, kBoth, Then(Times(9, 10.1), { 10.1, 10.1 }), "00000000011" },
        { "10-x ninth on the centre line", k10x, kBoth, Then(Times(8, 9.5), { 10, 9.5 }), "0000000000" },
        { "2of3-2s", k2of3_2s, kBoth, { 12.5, 11, 12.5 }, "001" },
        { "2of3-2s two apart by two", k2of3_2s, kBoth, { 12.5, 11, 11, 12.5, 9 }, "00000" },
        { "3-1s", k3_1s, kBoth, { 8.5, 8.5, 8.5 }, "001" },
        { "3-1s broken by the other side", k3_1s, kBoth, { 11.5, 11.5, 8.5, 11.5 }, "0000" },
        { "6-x", k6x, kBoth, Times(6, 10.1), "000001" },
        { "6-x five", k6x, kBoth, Then(Times(5, 10.1), { 9.9 }), "000000" },
        { "8-x", k8x, kBoth, Times(8, 9.9), "00000001" },
        { "8-x seven", k8x, kBoth, Then(Times(7, 9.9), { 10.1 }), "00000000" },
        { "9-x", k9x, kBoth, Times(9, 10.1), "000000001" },
        { "9-x eight", k9x, kBoth, Then(Times(8, 10.1), { 9.9 }), "000000000" },
        { "12-x", k12x, kBoth, Times(12, 10.1), "000000000001" },
        { "12-x eleven", k12x, kBoth, Then(Times(11, 10.1), { 10 }), "000000000000" },
        { "N1", kN1, kBoth, { 6.9 }, "1" },
        { "N1 on the line", kN1, kBoth, { 7 }, "0" },
        { "N2 nine on one side", kN2, kBoth, Times(9, 9.5), "000000001" },
        { "N2 eight", kN2, kBoth, Then(Times(8, 9.5), { 10.5 }), "000000000" },
        { "N3 six rising", kN3, kBoth, { 9, 9.1, 9.2, 9.3, 9.4, 9.5 }, "000001" },
        { "N3 six falling", kN3, kBoth, { 11, 10.9, 10.8, 10.7, 10.6, 10.5 }, "000001" },
        { "N3 an equal value breaks", kN3, kBoth, { 9, 9.1, 9.2, 9.2, 9.3, 9.4, 9.5 }, "0000000" },
        { "N4 fourteen alternating", kN4, kBoth, Zigzag(14), "00000000000001" },
        { "N4 an equal step breaks", kN4, kBoth, Then(Zigzag(13), { 10.2, 10.4 }), "000000000000000" },
        { "N5", kN5, kBoth, { 7.5, 9, 7.9 }, "001" },
        { "N5 on opposite sides", kN5, kBoth, { 12.5, 10, 7.5 }, "000" },
        { "N6 four of five", kN6, kBoth, { 11.5, 11.5, 10.5, 11.5, 11.5 }, "00001" },
        { "N6 three of five", kN6, kBoth, { 11.5, 11.5, 10.5, 11, 11.5, 11.5 }, "000000" },
        { "N7 fifteen within 1 s, lines included", kN7, kBoth, Then(Times(13, 10.5), { 11, 9 }),
            "000000000000001" },
        { "N7 fourteen", kN7, kBoth, Then(Times(14, 10.5), { 11.1 }), "000000000000000" },
        { "N8 eight beyond 1 s on both sides", kN8, kBoth, { 11.5, 8.5, 11.5, 8.5, 11.5, 8.5, 11.5, 8.5 },
            "00000001" },
        { "N8 eighth on the line", kN8, kBoth, { 11.5, 8.5, 11.5, 8.5, 11.5, 8.5, 11.5, 9 }, "00000000" },
        { "WE1", kWE1, kBoth, { 13.01 }, "1" },
        { "WE1 on the line", kWE1, kBoth, { 13 }, "0" },
        { "WE2", kWE2, kBoth, { 12.5, 12.5 }, "01" },
        { "WE2 one beyond", kWE2, kBoth, { 12.5, 12, 11 }, "000" },
        { "WE3", kWE3, kBoth, { 8.5, 8.5, 8.5, 9.5, 8.5 }, "00001" },
        { "WE3 the fourth on the line", kWE3, kBoth, { 8.5, 8.5, 8.5, 9.5, 9 }, "00000" },
        { "WE4", kWE4, kBoth, Times(8, 10.5), "00000001" },
        { "WE4 seven", kWE4, kBoth, Then(Times(7, 10.5), { 9.5 }), "00000000" },
        // blank value and range charts: the upper side only
        { "upper: 1-3s above", k1_3s, kUpper, { 13.5, 6.5 }, "10" },
        { "upper: 2-2s below is no violation", k2_2s, kUpper, { 7.5, 7.5, 12.5, 12.5 }, "0001" },
        { "upper: ten below", k10x, kUpper, Times(10, 9.9), "0000000000" },
        { "upper: N3 rising", kN3, kUpper, { 9, 9.1, 9.2, 9.3, 9.4, 9.5 }, "000001" },
        { "upper: N3 falling", kN3, kUpper, { 11, 10.9, 10.8, 10.7, 10.6, 10.5 }, "000000" },
        { "upper: WE3 below", kWE3, kUpper, { 8.5, 8.5, 8.5, 8.5 }, "0000" },
    };
    for (const auto& c : cases)
        EXPECT_EQ(Flags(c.rule, c.sides, c.values), c.flags) << c.what;
}

// An m-of-n rule needs its m values, not a full window of n: with two values
// in the series, both beyond 2 s on one side, 2of3-2s, N5 and WE2 flag the
// second (the reading of the Markov chains of the zone rules, in the help);
// four of five beyond 1 s flag the fourth value likewise. A rule over n
// values in a row still needs all n.
TEST(ChartRuleJudge, AnMOfNRuleFlagsBeforeItsWindowIsFull)
{
    struct TCase {
        const char* what;
        TChartRule rule;
        std::vector<double> values;
        std::string flags;
    } cases[] = {
        { "2of3-2s at value 2", k2of3_2s, { 12.5, 12.5 }, "01" },
        { "N5 at value 2", kN5, { 7.5, 7.5 }, "01" },
        { "WE2 at value 2", kWE2, { 12.5, 12.5 }, "01" },
        { "2of3-2s one value only", k2of3_2s, { 12.5 }, "0" },
        { "N6 at value 4", kN6, { 11.5, 11.5, 11.5, 11.5 }, "0001" },
        { "WE3 at value 4", kWE3, { 8.5, 8.5, 8.5, 8.5 }, "0001" },
        { "9-x needs nine", k9x, Times(8, 10.1), "00000000" },
    };
    for (const auto& c : cases)
        EXPECT_EQ(Flags(c.rule, kBoth, c.values), c.flags) << c.what;
}

// Each rule alone and in its pack flags the same values: no rule hides another.
TEST(ChartRuleJudge, RulesAreIndependentOfTheirPack)
{
    std::vector<double> values
        = { 12.5, 12.5, 7.5, 10.5, 10.6, 10.7, 10.8, 10.9, 11.5, 11.2, 11.1, 13.5, 10.2, 9.8, 10.2, 9.8, 10.2,
              9.8, 8.5, 8.5, 8.5, 8.5, 9.9, 9.9, 9.9, 9.9, 9.9, 9.9, 9.9, 9.9, 9.9, 9.9, 9.9 };
    for (TRulePack pack : { TRulePack::kWestgard, TRulePack::kNelson, TRulePack::kWesternElectric }) {
        TRuleJudge all(PackMask(pack, true));
        std::vector<TRuleMask> together;
        for (double x : values)
            together.push_back(all.Next({ x, 10, 1, 0, false }));
        TRuleMask seen = 0;
        for (TChartRule rule : PackRules(pack, true)) {
            std::string expected;
            for (TRuleMask m : together)
                expected += (m & RuleBit(rule)) != 0 ? '1' : '0';
            EXPECT_EQ(Flags(rule, kBoth, values), expected) << RuleInfo(rule).shortName;
            seen |= RuleBit(rule);
        }
        EXPECT_EQ(seen, PackMask(pack, true));
    }
}

// The 2 s and 3 s lines of c = 10.8, s = 0.8 are not exact in binary; a value
// typed on a line still counts as inside.
TEST(ChartRuleJudge, ValuesOnZoneLinesAreInside)
{
    struct TCase {
        double x;
        int band;
    } cases[] = {
        { 10.8, 0 },
        { 10.81, 1 },
        { 11.6, 1 },
        { 11.61, 2 },
        { 12.4, 2 },
        { 12.41, 3 },
        { 13.2, 3 },
        { 13.21, 4 },
        { 10.0, -1 },
        { 9.99, -2 },
        { 9.2, -2 },
        { 9.19, -3 },
        { 8.4, -3 },
        { 8.39, -4 },
    };
    for (const auto& c : cases)
        EXPECT_EQ(RuleBand(c.x, 10.8, 0.8), c.band) << c.x;
    // the same verdicts in another unit
    for (const auto& c : cases)
        EXPECT_EQ(RuleBand(c.x * 1E-6, 10.8E-6, 0.8E-6), c.band) << c.x;
}

TEST(ChartRuleJudge, SegmentsMissingValuesAndSetsWithoutZones)
{
    TRuleJudge judge(RuleBit(k2_2s) | RuleBit(kN3));
    auto next = [&](double x, int segment, bool missing = false, double sd = 1) {
        return judge.Next({ x, 10, sd, segment, missing });
    };
    EXPECT_EQ(next(12.5, 0), 0U);
    EXPECT_EQ(next(99, 0, true), 0U); // missing: skipped
    EXPECT_EQ(next(12.5, 0, false, 0), 0U); // no zones: skipped
    EXPECT_EQ(next(12.6, 0), RuleBit(k2_2s)); // the windows closed over the skipped values
    EXPECT_EQ(next(12.7, 1), 0U); // a new segment starts afresh
    EXPECT_EQ(next(12.8, 1), RuleBit(k2_2s));
    for (double x : { 12.9, 13.0 })
        EXPECT_EQ(next(x, 1), RuleBit(k2_2s));
    // a falling step ends the rise: 9.1 .. 9.6 are six rising values
    EXPECT_EQ(next(9.1, 1), 0U);
    for (double x : { 9.2, 9.3, 9.4, 9.5 })
        EXPECT_EQ(next(x, 1) & RuleBit(kN3), 0U);
    EXPECT_EQ(next(9.6, 1), RuleBit(kN3));
}

TEST(ChartRuleJudge, PairJudgesRunsAcrossLevels)
{
    TPairRuleJudge pair(PackMask(TRulePack::kWestgard, false));
    auto run = [&](double a, double b) {
        TRulePoint first { a, 10, 1, 0, false };
        TRulePoint second { b, 100, 10, 0, false }; // the second level has its own zones
        return pair.NextRun(&first, &second);
    };
    using TPair = std::array<TRuleMask, 2>;
    const TRuleMask w12 = RuleBit(k1_2s);
    // 2-2s within the run: each level beyond +2 s once
    EXPECT_EQ(run(12.5, 125), (TPair { w12 | RuleBit(k2_2s), w12 | RuleBit(k2_2s) }));
    // R-4s within the run, marked on both; the first level's second +2 s is 2-2s across runs
    EXPECT_EQ(run(12.5, 75), (TPair { w12 | RuleBit(k2_2s) | RuleBit(kR_4s), w12 | RuleBit(kR_4s) }));
    // R-4s never across runs
    TPair third = run(7.5, 100);
    EXPECT_EQ(third[0], w12);
    EXPECT_EQ(third[1], 0U);
}

TEST(ChartRuleJudge, PairRunRulesAcrossRunsAndLevels)
{
    TPairRuleJudge pair(RuleBit(k4_1s) | RuleBit(k10x));
    auto run = [&](const TRulePoint* a, const TRulePoint* b) { return pair.NextRun(a, b); };
    TRulePoint a { 11.5, 10, 1, 0, false };
    TRulePoint b { 115, 100, 10, 0, false };
    using TPair = std::array<TRuleMask, 2>;
    // two runs of two levels: the fourth value completes 4-1s
    EXPECT_EQ(run(&a, &b), (TPair { 0, 0 }));
    EXPECT_EQ(run(&a, &b), (TPair { 0, RuleBit(k4_1s) }));
    // a run with one level only continues the windows
    TRulePoint above { 10.5, 10, 1, 0, false };
    TRulePoint aboveB { 105, 100, 10, 0, false };
    EXPECT_EQ(run(nullptr, &aboveB), (TPair { 0, 0 }));
    for (int k = 0; k < 2; ++k)
        EXPECT_EQ(run(&above, &aboveB), (TPair { 0, 0 }));
    // ten values of the sequence above: 10-x across levels; the first level has five of its own
    EXPECT_EQ(run(&above, nullptr), (TPair { RuleBit(k10x), 0 }));
    // a new limit set of the second level starts the windows across levels afresh
    aboveB.segment = 1;
    EXPECT_EQ(run(&above, &aboveB), (TPair { 0, 0 }));
}

}
