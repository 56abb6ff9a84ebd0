#include "charts/chart_comparison.h"
#include "charts/chart_file.h"
#include "output/evaluation_context.h"

#include <gtest/gtest.h>

#include <cmath>

namespace zam {

TEST(ChartComparison, TestsAndCriticalValues)
{
    TLimitComparison c = CompareLimitSets(10.93, 1.05736, 20, 11.0, 1.1547, 10, 95, 99);
    // The larger variance comes first.
    EXPECT_EQ(c.FDf1, 9);
    EXPECT_EQ(c.FDf2, 19);
    EXPECT_EQ(c.tDf, 28);
    EXPECT_NEAR(c.F, 1.1547 * 1.1547 / (1.05736 * 1.05736), 1E-12);
    EXPECT_NEAR(c.t, 0.1657, 5E-4);
    EXPECT_NEAR(c.tCritical, 2.048, 5E-3);
    EXPECT_NEAR(c.FCritical, 3.52, 1E-2);
    EXPECT_FALSE(c.meanChanged);
    EXPECT_FALSE(c.sdChanged);

    TLimitComparison shifted = CompareLimitSets(15, 1, 20, 10, 1, 20, 95, 99);
    EXPECT_TRUE(shifted.meanChanged);
    EXPECT_EQ(TestValueText(shifted.t), "15.81");
}

TEST(ChartComparison, ZeroVariancesAndUnits)
{
    TLimitComparison none = CompareLimitSets(10, 0, 20, 12, 0, 20, 95, 99);
    EXPECT_EQ(TestValueText(none.t), ">10000");
    EXPECT_EQ(TestValueText(none.F), ">10000");
    EXPECT_FALSE(none.meanChanged);
    EXPECT_FALSE(none.sdChanged);

    TLimitComparison oneZero = CompareLimitSets(10, 1, 20, 10, 0, 20, 95, 99);
    EXPECT_EQ(oneZero.F, 20240);
    EXPECT_TRUE(oneZero.sdChanged);

    // An n of a damaged limit line: the degrees of freedom stay an int and
    // the test keeps its value (t and F do not depend on n beyond 1E8).
    for (int n : { 2147483647, 100000000 }) {
        TLimitComparison huge = CompareLimitSets(10, 1, n, 10.5, 2, 15, 95, 99);
        EXPECT_EQ(huge.tDf, 100000000 + 15 - 2) << n;
        EXPECT_EQ(huge.FDf1, 14) << n; // the larger variance first
        EXPECT_NEAR(huge.F, 4, 1E-9) << n;
    }

    // The same data in nano-units give the same verdicts.
    for (double unit : { 1E-12, 1.0, 1E12 }) {
        TLimitComparison c = CompareLimitSets(10 * unit, 1 * unit, 20, 10.5 * unit, 2 * unit, 20, 95, 99);
        EXPECT_NEAR(c.F, 4, 1E-9) << unit;
        EXPECT_NEAR(c.t, 0.5 / std::sqrt(2.5 * 0.1), 1E-9) << unit;
        EXPECT_TRUE(c.sdChanged);
    }
    TLimitComparison tiny = CompareLimitSets(1E-12, 1E-13, 20, 1.1E-12, 1E-13, 20, 95, 99);
    EXPECT_NEAR(tiny.F, 1, 1E-9);
}

// The laboratory's choice of exact quantiles reaches the comparison through
// the context: t(28; 0.975) = 2.048407141795 and F(9, 19; 0.99) =
// 3.522502539910 (tests/data/quantiles/exact_quantiles.json, mpmath at 40
// digits); the approximation of t lies further off.
TEST(ChartComparison, TheContextsQuantilesDecideTheCriticalValues)
{
    auto set = [](double centre, double sd, int n) {
        TLimitSet s;
        s.values[chart::kLimCentre - 1] = centre;
        s.values[chart::kLimSd - 1] = sd;
        s.values[chart::kLimCount - 1] = n;
        return s;
    };
    TEvaluationContext context;
    context.quantiles = TQuantileMode::kExact;
    TLimitComparison exact = CompareLimitSets(set(10.93, 1.05736, 20), set(11.0, 1.1547, 10), context);
    EXPECT_NEAR(exact.tCritical, 2.048407141795, 1E-9);
    EXPECT_NEAR(exact.FCritical, 3.522502539910, 1E-9);
    context.quantiles = TQuantileMode::kApproximate;
    TLimitComparison approximate = CompareLimitSets(set(10.93, 1.05736, 20), set(11.0, 1.1547, 10), context);
    EXPECT_GT(std::fabs(approximate.tCritical - exact.tCritical), 1E-6);
}

}
