#include "stats/bland_altman.h"
#include "stats/distributions.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace zam {

TEST(BlandAltman, PeakFlowOfTheOriginalPaper)
{
    // Bland and Altman (1986), Lancet i, 307-310: first readings of the
    // large (Wright) and the mini Wright peak flow meter, 17 subjects;
    // B - A = large - mini. Published: mean -2.1, s 38.8, its standard
    // error 9.4 (the interval -22.0 to 17.8 with t = 2.12). At higher
    // precision (tests/data/method_comparison/hand_cases.py, case 3): the
    // differences sum to -36, their squares to 24120, so mean -36/17 and
    // s^2 = (24120 - 36^2/17) / 16.
    std::vector<double> wright { 494, 395, 516, 434, 476, 557, 413, 442, 650, 433, 417, 656, 267, 478, 178,
        423, 427 };
    std::vector<double> mini { 512, 430, 520, 428, 500, 600, 364, 380, 658, 445, 432, 626, 260, 477, 259, 350,
        451 };
    TBlandAltman ba = BlandAltman(mini, wright, false, 0.95);
    ASSERT_EQ(ba.n, 17);
    EXPECT_NEAR(ba.meanDifference.value, -2.1, 0.05);
    EXPECT_NEAR(ba.sdDifference, 38.8, 0.05);
    EXPECT_NEAR((ba.meanDifference.ci.upper - ba.meanDifference.value) / ba.t, 9.4, 0.05);

    const double mean = -36.0 / 17;
    const double s = 38.765129873607377;
    EXPECT_NEAR(ba.meanDifference.value, mean, 1E-13);
    EXPECT_NEAR(ba.sdDifference, s, 1E-12);
    // t(16) exact, 2.11991 (tests/data/method_comparison/hand_cases.py)
    EXPECT_NEAR(ba.t, 2.1199052992212547, 1E-13);
    EXPECT_NEAR(ba.meanDifference.ci.lower, -22.048837696645168, 1E-11);
    EXPECT_NEAR(ba.meanDifference.ci.upper, 17.813543578998109, 1E-11);
    // limits -2.1176 -+ 1.96 s, their half width t s sqrt(1/17 + 1.96^2/32)
    EXPECT_NEAR(ba.loaLower.value, -78.097301611093987, 1E-11);
    EXPECT_NEAR(ba.loaUpper.value, 73.862007493446929, 1E-11);
    EXPECT_NEAR(ba.loaLower.ci.lower, -78.097301611093987 - 34.756076298101017, 1E-10);
    EXPECT_NEAR(ba.loaLower.ci.upper, -78.097301611093987 + 34.756076298101017, 1E-10);
    EXPECT_NEAR(ba.loaUpper.ci.lower, 73.862007493446929 - 34.756076298101017, 1E-10);
    EXPECT_NEAR(ba.loaUpper.ci.upper, 73.862007493446929 + 34.756076298101017, 1E-10);
    // the differences do not grow with the level: slope 0.0287 in -0.159 .. 0.217
    ASSERT_TRUE(ba.proportionalComputable);
    EXPECT_NEAR(ba.proportionalSlope.value, 0.028687445152549235, 1E-14);
    EXPECT_NEAR(ba.proportionalIntercept, -15.06749730003899, 1E-11);
    EXPECT_NEAR(ba.proportionalSlope.ci.lower, -0.15932006368395658, 1E-13);
    EXPECT_NEAR(ba.proportionalSlope.ci.upper, 0.21669495398905505, 1E-13);
    EXPECT_FALSE(ba.proportionalBias);
    ASSERT_EQ(ba.differences.size(), 17U);
    EXPECT_EQ(ba.differences[0], -18);
    EXPECT_EQ(ba.means[0], 503);
}

TEST(BlandAltman, RelativeDifferencesAndAProportionalBias)
{
    // B = 1.1 A: every relative difference is 100 * 0.1 / 1.05 = 9.5238 %,
    // no scatter; the absolute differences 0.1 A grow with the mean
    // (0.1 A / 1.05 A = 2/21 exactly on the line of the means).
    std::vector<double> a { 10, 20, 30, 40, 50 };
    std::vector<double> b { 11, 22, 33, 44, 55 };
    TBlandAltman rel = BlandAltman(a, b, true, 0.95);
    EXPECT_TRUE(rel.relative);
    EXPECT_NEAR(rel.meanDifference.value, 100 * 0.1 / 1.05, 1E-12);
    EXPECT_NEAR(rel.sdDifference, 0, 1E-12);
    EXPECT_NEAR(rel.loaUpper.ci.upper, rel.meanDifference.value, 1E-12);
    TBlandAltman abs = BlandAltman(a, b, false, 0.95);
    ASSERT_TRUE(abs.proportionalComputable);
    EXPECT_NEAR(abs.proportionalSlope.value, 2.0 / 21, 1E-14);
    EXPECT_TRUE(abs.proportionalBias);
}

TEST(BlandAltman, FewOrFlatDataStayFinite)
{
    struct TCase {
        std::vector<double> a, b;
        bool relative;
    };
    for (const TCase& c : { TCase { {}, {}, false }, TCase { { 1 }, { 2 }, false },
             TCase { { 0, 0 }, { 0, 0 }, true }, TCase { { 5, 5, 5 }, { 6, 7, 8 }, false } }) {
        TBlandAltman ba = BlandAltman(c.a, c.b, c.relative, 0.95);
        for (double v : { ba.meanDifference.value, ba.meanDifference.ci.lower, ba.meanDifference.ci.upper,
                 ba.sdDifference, ba.loaLower.value, ba.loaLower.ci.lower, ba.loaUpper.ci.upper,
                 ba.proportionalSlope.value, ba.proportionalIntercept })
            EXPECT_TRUE(std::isfinite(v)) << c.a.size();
        for (double d : ba.differences)
            EXPECT_TRUE(std::isfinite(d));
    }
    // all means equal: no line of the differences on the means
    EXPECT_FALSE(BlandAltman(std::vector<double> { 5, 6, 7 }, std::vector<double> { 7, 6, 5 }, false, 0.95)
                     .proportionalComputable);
}

}
