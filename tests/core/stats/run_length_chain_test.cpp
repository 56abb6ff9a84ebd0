#include "stats/run_length_chain.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace zam {

namespace {
    // Relative agreement to the digits a table prints.
    void ExpectDigits(double expected, double actual, double relative, const char* what)
    {
        EXPECT_NEAR(actual, expected, relative * expected) << what;
    }

    double Upper(double z) { return 0.5 * std::erfc(z / std::numbers::sqrt2); }
}

// Published run lengths: Lucas and Crosier 1982 (two-sided CUSUM, k = 0.5,
// h = 4, with and without the head start h/2) and Lucas and Saccucci 1990
// (EWMA lambda = 0.5, L = 3.071, asymptotic limits), to the three digits
// the tables print.
TEST(RunLengthChain, PublishedTables)
{
    ExpectDigits(168, CusumArlTwoSided(0.5, 4, 0, 0), 0.003, "CUSUM in control");
    ExpectDigits(8.38, CusumArlTwoSided(0.5, 4, 1, 0), 0.0006, "CUSUM at 1 s");
    ExpectDigits(149, CusumArlTwoSided(0.5, 4, 0, 2), 0.003, "CUSUM head start in control");
    ExpectDigits(5.29, CusumArlTwoSided(0.5, 4, 1, 2), 0.001, "CUSUM head start at 1 s");
    TEwmaArlSetup asymptotic { .lambda = 0.5, .L = 3.071, .exactLimits = false };
    ExpectDigits(500, EwmaArl(asymptotic, 0), 0.001, "EWMA in control");
    ExpectDigits(17.5, EwmaArl(asymptotic, 1), 0.003, "EWMA at 1 s");
    // the exact limits start narrower: shorter runs
    TEwmaArlSetup exact = asymptotic;
    exact.exactLimits = true;
    EXPECT_LT(EwmaArl(exact, 0), EwmaArl(asymptotic, 0));
    EXPECT_LT(EwmaArl(exact, 1), EwmaArl(asymptotic, 1));
}

// Where the run length is known in closed form the chain gives it to five
// significant digits: lambda = 1 is the Shewhart chart of single values
// (ARL = 1 / P(outside)). Without a head start the two-sided CUSUM is the
// combination 1/ARL = 1/ARL+ + 1/ARL-, and in control each side runs twice
// as long as both together.
TEST(RunLengthChain, ClosedForms)
{
    for (double L : { 2.0, 3.0, 3.5 }) {
        for (double shift : { 0.0, 1.0, 2.5 }) {
            double outside = Upper(L - shift) + Upper(L + shift);
            TEwmaArlSetup shewhart { .lambda = 1, .L = L };
            ExpectDigits(1 / outside, EwmaArl(shewhart, shift), 1E-5, "lambda = 1");
            TEwmaArlSetup upper { .lambda = 1, .L = L, .upperOnly = true };
            ExpectDigits(1 / Upper(L - shift), EwmaArl(upper, shift), 1E-5, "lambda = 1, upper only");
        }
    }
    double up = CusumArlUpper(0.5, 5, 0.7, 0);
    double down = CusumArlUpper(0.5, 5, -0.7, 0);
    ExpectDigits(1 / (1 / up + 1 / down), CusumArlTwoSided(0.5, 5, 0.7, 0), 1E-12, "combination");
    // the one-sided in-control run is twice the two-sided one
    ExpectDigits(2 * CusumArlTwoSided(0.5, 4, 0, 0), CusumArlUpper(0.5, 4, 0, 0), 1E-12, "symmetry");
}

// A large h or L gives run lengths beyond 10^9 that the elimination still
// solves without breaking down (no negative or infinite figure).
TEST(RunLengthChain, HugeRunLengths)
{
    double cusum = CusumArlUpper(0.5, 25, 0, 0);
    EXPECT_GT(cusum, kArlCeiling);
    EXPECT_TRUE(std::isfinite(cusum));
    TEwmaArlSetup wide { .lambda = 0.2, .L = 8 };
    double ewma = EwmaArl(wide, 0);
    EXPECT_GT(ewma, kArlCeiling);
    EXPECT_TRUE(std::isfinite(ewma));
}

// The expected steps of a small chain solved by hand: two states, from 0 to 1
// with 0.5 and staying with 0.3, from 1 to 0 with 0.2 and staying with 0.6.
// L0 = 1 + 0.3 L0 + 0.5 L1, L1 = 1 + 0.2 L0 + 0.6 L1: L1 = (1 + 0.2 L0) / 0.4,
// 0.7 L0 = 1 + 1.25 + 0.25 L0, L0 = 5, L1 = 5.
TEST(RunLengthChain, StepsToAbsorptionByHand)
{
    std::vector<double> steps = StepsToAbsorption({ 0.3, 0.5, 0.2, 0.6 }, { 0.2, 0.2 });
    ASSERT_EQ(steps.size(), 2U);
    EXPECT_NEAR(steps[0], 5, 1E-12);
    EXPECT_NEAR(steps[1], 5, 1E-12);
}

// The limits of the fast initial response start at half their width and
// approach it (Lucas and Saccucci: a = (2/ln 2 - 1) / 19).
TEST(RunLengthChain, LimitFactors)
{
    EXPECT_DOUBLE_EQ(EwmaStartFactor(1, true), 0.5);
    EXPECT_NEAR(EwmaStartFactor(20, true), 1 - std::pow(0.5, 2 / std::log(2.0)), 1E-12);
    EXPECT_DOUBLE_EQ(EwmaStartFactor(7, false), 1);
    EXPECT_NEAR(EwmaTimeFactor(0.1, 1, true), std::sqrt(1 - 0.81), 1E-15);
    EXPECT_DOUBLE_EQ(EwmaTimeFactor(0.1, 1, false), 1);
}

}
