#include "charts/chart_rule_chain.h"

#include <gtest/gtest.h>

#include <cmath>

namespace zam {

namespace {
    using enum TChartRule;

    double Phi(double z) { return 0.5 * std::erfc(-z / std::sqrt(2.0)); }

    TRuleChainResult Chain(TRuleMask rules, double shift, TRuleSides sides = TRuleSides::kBoth)
    {
        return ChainRules({ rules, sides, shift });
    }
}

// Figures that can be written down by hand.
TEST(ChartRuleChain, AgreesWithHandCalculations)
{
    double p3 = Phi(-3); // beyond 3 s on one side, 0.0013498980316301
    double p2 = Phi(-2); // beyond 2 s on one side, 0.0227501319481792
    struct TCase {
        const char* what;
        TRuleMask rules;
        double shift;
        TRuleSides sides;
        double runLength;
        double rate;
    } cases[] = {
        // one value beyond 3 s: geometric, ARL = 1 / p = 1 / 0.0026997960632602 = 370.398
        { "1-3s in control", RuleBit(k1_3s), 0, TRuleSides::kBoth, 370.3983473449564, 2 * p3 },
        // shift 1 s: p = Phi(-2) + Phi(-4) = 0.0227501319 + 0.0000316712
        { "WE1, shift 1 s", RuleBit(kWE1), 1, TRuleSides::kBoth, 1 / (p2 + Phi(-4)), p2 + Phi(-4) },
        { "N1 upper only, shift 2 s", RuleBit(kN1), 2, TRuleSides::kUpper, 1 / Phi(-1), Phi(-1) },
        // eight in a row on one side with p = 1/2: the first value opens a run, then
        // seven more on its side are needed: 1 + (1 - 2^-7) / (2^-1 2^-7) = 1 + 254
        { "WE4 in control", RuleBit(kWE4), 0, TRuleSides::kBoth, 255, 2.0 / 256 },
        // above the centre line only: (1 - p^8) / ((1 - p) p^8) = 510
        { "WE4 upper only", RuleBit(kWE4), 0, TRuleSides::kUpper, 510, 1.0 / 256 },
        // R-4s: in the long run two consecutive values beyond +2 s and -2 s (either order)
        { "R-4s rate", RuleBit(kR_4s), 0, TRuleSides::kBoth, 0, 2 * p2 * p2 },
        // 2-2s upper only: two in a row beyond +2 s, ARL = (1 + p) / p^2
        { "2-2s upper only", RuleBit(k2_2s), 0, TRuleSides::kUpper, (1 + p2) / (p2 * p2), p2 * p2 },
    };
    for (const auto& c : cases) {
        TRuleChainResult r = Chain(c.rules, c.shift, c.sides);
        if (c.runLength > 0) {
            EXPECT_NEAR(r.averageRunLength, c.runLength, 1e-9 * c.runLength) << c.what;
        }
        EXPECT_NEAR(r.rejectionPerRun, c.rate, 1e-12) << c.what;
    }
}

// The four zone rules together have the in-control average run length 91.75:
// Champ and Woodall, "Exact results for Shewhart control charts with
// supplementary runs rules", Technometrics 29 (1987) 393-399.
TEST(ChartRuleChain, ZoneRulesGiveThePublishedRunLength)
{
    TRuleChainResult r = Chain(PackMask(TRulePack::kWesternElectric, false), 0);
    EXPECT_NEAR(r.averageRunLength, 91.75, 0.005);
    // a shift to one side can only speed up the detection
    EXPECT_LT(Chain(PackMask(TRulePack::kWesternElectric, false), 1).averageRunLength, 91.75 / 5);
}

TEST(ChartRuleChain, CoversTheZoneRulesOnly)
{
    EXPECT_TRUE(RuleChainCovers(PackMask(TRulePack::kWestgard, true)));
    EXPECT_TRUE(RuleChainCovers(PackMask(TRulePack::kWesternElectric, false)));
    EXPECT_FALSE(RuleChainCovers(PackMask(TRulePack::kNelson, false)));
    EXPECT_TRUE(RuleChainCovers(RuleBit(kN5) | RuleBit(kN6)));
    for (TChartRule r : { kN3, kN4 })
        EXPECT_FALSE(RuleChainCovers(RuleBit(r)));
    // the runs within and beyond 1 s on their own, not mixed with zone rules
    EXPECT_TRUE(RuleChainCovers(RuleBit(kN7)));
    EXPECT_TRUE(RuleChainCovers(RuleBit(kN8)));
    EXPECT_TRUE(RuleChainCovers(RuleBit(kN7) | RuleBit(kN8)));
    EXPECT_FALSE(RuleChainCovers(RuleBit(kN7) | RuleBit(kN1)));
    EXPECT_FALSE(RuleChainCovers(RuleBit(kN8) | RuleBit(kN3)));
}

// N7 (fifteen in a row within 1 s) and N8 (eight in a row beyond 1 s, either
// side) are runs of r successes with probability p per value: the judge flags
// the r-th value of a run and every one after while it lasts, so in the long run
// a run is rejected with probability p^r, and from the start the mean number of
// runs to the first r in a row is (1 - p^r) / ((1 - p) p^r).
TEST(ChartRuleChain, SpreadRunsAgreeWithTheRunFormula)
{
    auto arl = [](double p, int r) { return (1 - std::pow(p, r)) / ((1 - p) * std::pow(p, r)); };
    // in control, beyond 1 s: q = 2 Phi(-1) = 0.3173105078629141, q^8 = 1.027722e-4,
    // ARL = (1 - q^8) / ((1 - q) q^8) = 0.99989723 / 7.016138e-5 = 14251.4
    double q = 2 * Phi(-1);
    EXPECT_NEAR(q, 0.3173105078629141, 1e-15);
    TRuleChainResult n8 = Chain(RuleBit(kN8), 0);
    EXPECT_NEAR(n8.averageRunLength, 14251.4, 0.1);
    EXPECT_NEAR(n8.averageRunLength, arl(q, 8), 1e-9 * arl(q, 8));
    EXPECT_NEAR(n8.rejectionPerRun, std::pow(q, 8), 1e-15);
    for (double shift : { 0.0, 1.0, 2.0, 3.0 }) {
        // within 1 s at a shift d: p = Phi(1 - d) - Phi(-1 - d); in control p = 0.6826895,
        // p^15 = 0.003261 and ARL = 0.996739 / (0.3173105 * 0.003261) = 963.3
        double p = Phi(1 - shift) - Phi(-1 - shift);
        TRuleChainResult n7 = Chain(RuleBit(kN7), shift);
        EXPECT_NEAR(n7.averageRunLength, arl(p, 15), 1e-9 * arl(p, 15)) << shift;
        EXPECT_NEAR(n7.rejectionPerRun, std::pow(p, 15), 1e-12 * std::pow(p, 15)) << shift;
        n8 = Chain(RuleBit(kN8), shift);
        EXPECT_NEAR(n8.averageRunLength, arl(1 - p, 8), 1e-9 * arl(1 - p, 8)) << shift;
        EXPECT_NEAR(n8.rejectionPerRun, std::pow(1 - p, 8), 1e-12) << shift;
        // both together: the last value cannot be within and beyond 1 s at once,
        // so the two rates add up, and the pair flags no later than either alone
        TRuleChainResult both = Chain(RuleBit(kN7) | RuleBit(kN8), shift);
        EXPECT_NEAR(both.rejectionPerRun, std::pow(p, 15) + std::pow(1 - p, 8), 1e-12) << shift;
        EXPECT_LE(both.averageRunLength, std::min(n7.averageRunLength, n8.averageRunLength)) << shift;
    }
    TRuleChainResult inControl = Chain(RuleBit(kN7), 0);
    EXPECT_NEAR(inControl.averageRunLength, 963.3, 0.1);
    EXPECT_NEAR(inControl.rejectionPerRun, 0.003261, 0.0000005);
}

}
