/*
 * Tests the linear and quadratic calibration fits, their prediction and confidence half-widths,
 * the outlier search, inverse evaluation, the quantification-limit search and the equation texts,
 * mostly on one real ten-standard calibration. Each test runs a fit, which returns a fit struct
 * plus per-point residuals (and, for the WithOutliers variants, a mask string with one character
 * per point), then reads fields or hands the fit to the interval functions. Edge cases (three
 * points, exact lines, equal x, empty or fully masked data) must give zeros, kNotComputable or -1
 * rather than NaN. The last tests scale x and y by powers of ten and require every result to scale
 * with its unit.
 */
#include "stats/distributions.h"
#include "stats/grubbs.h"
#include "stats/regression.h"
#include "stats/regression_intervals.h"
#include "stats/regression_outliers.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace zam {

namespace {
    // Lead in water, ICP-MS, 10 standards (µg/l against counts/1000).
    const std::vector<double> kX { 0.5, 1, 2, 3, 4, 5, 6, 7, 8, 10 };
    // Point 4 (x = 4) is the one later tests replace to create a gross error; on the clean data
    // the first test expects worst to be index 3.
    const std::vector<double> kY { 0.062, 0.119, 0.247, 0.358, 0.482, 0.597, 0.716, 0.828, 0.957, 1.185 };

    // The relative tolerance of 1E-9 is padded by 1E-15 so that an expected value of exactly zero
    // still gets a nonzero tolerance.
    void ExpectRel(double value, double expected, const char* what)
    {
        EXPECT_NEAR(value, expected, std::fabs(expected) * 1E-9 + 1E-15) << what;
    }

    // Used with both LinearFit and QuadraticFit, so it reads only fields the two share; degenerate
    // input must leave none of them NaN or infinite.
    template <typename Fit> void ExpectFinite(const Fit& f)
    {
        for (double v : { f.n, f.xMin, f.xMax, f.xMean, f.yMean, f.a, f.b, f.sy, f.sx0, f.vx0, f.Qxx, f.Qxy,
                 f.xAllMin, f.xAllMax, f.yAllMin, f.yAllMax })
            EXPECT_TRUE(std::isfinite(v));
    }
}

TEST(Regression, LinearFitOfARealCalibration)
{
    auto r = FitLinear(kX, kY);
    const LinearFit& f = r.fit;
    EXPECT_DOUBLE_EQ(f.n, 10);
    ExpectRel(f.a, 0.00482050553819946, "a");
    ExpectRel(f.b, 0.1183396762283442, "b");
    ExpectRel(f.sy, 0.004156977278812524, "sy");
    ExpectRel(f.sx0, 0.03512750255283243, "sx0");
    ExpectRel(f.vx0, 0.7554301624265038, "vx0");
    ExpectRel(f.r, 0.9999439323982793, "r");
    EXPECT_EQ(f.worst, 3);
    EXPECT_DOUBLE_EQ(f.xMin, 0.5);
    EXPECT_DOUBLE_EQ(f.xMax, 10);
    // Here a + 10 b = 0.00482 + 1.18340 = 1.18822, above the measured 1.185, so yAllMax must
    // include fitted values and not only the measured y.
    EXPECT_DOUBLE_EQ(f.yAllMax, f.a + f.b * 10); // the fitted value lies above the last standard
    ASSERT_EQ(r.residuals.size(), 10U);
    EXPECT_NEAR(r.residuals[0], 0.062 - (f.a + f.b * 0.5), 1E-15);
    // 2.306 is the two-sided 95 % Student t value for 10 - 2 = 8 degrees of freedom; the
    // prediction half-width at x = 5 is in y units.
    ExpectRel(PredictionHalfWidthLinear(f, { 1, 2.306 }, 5), 0.010060228465083944, "prediction");
    // The confidence half-width equals the prediction half-width divided by b, the same band read
    // on the x axis.
    ExpectRel(ConfidenceHalfWidthLinear(f, { 1, 2.306 }, 5), 0.010060228465083944 / f.b, "confidence");
}

TEST(Regression, QuadraticFitOfARealCalibration)
{
    auto r = FitQuadratic(kX, kY);
    const QuadraticFit& f = r.fit;
    ExpectRel(f.a, 0.00220757906617471, "a");
    ExpectRel(f.b, 0.11996126188342192, "b");
    ExpectRel(f.c, -0.0001619538808245404, "c");
    ExpectRel(f.sy, 0.00414268236143686, "sy");
    ExpectRel(f.sx0, 0.03497259876082299, "sx0");
    ExpectRel(PredictionHalfWidthQuadratic(f, { 1, 2.306 }, 5), 0.01053810295361098, "prediction");
    // The result is checked by putting it back into a + b x + c x² rather than against a fixed
    // number.
    double x = InverseQuadratic(f.a, f.b, f.c, 0.6);
    EXPECT_NEAR(f.a + f.b * x + f.c * x * x, 0.6, 1E-12);
}

TEST(Regression, MaskExcludesPointsButResidualsCoverAll)
{
    auto all = FitLinear(kX, kY);
    // The third character excludes the point at x = 2: the fit uses 9 points, while residuals are
    // still given for all 10.
    auto masked = FitLinear(kX, kY, "0010000000");
    EXPECT_DOUBLE_EQ(masked.fit.n, 9);
    EXPECT_NE(masked.fit.b, all.fit.b);
    EXPECT_EQ(masked.residuals.size(), 10U);
    EXPECT_NE(masked.fit.worst, 3);
    EXPECT_DOUBLE_EQ(masked.fit.xAllMin, 0.5);
}

TEST(Regression, OutlierSearchMarksAGrossErrorAndKeepDecidesTheFit)
{
    std::vector<double> y = kY;
    // With 0.60 instead of 0.482, both the linear and quadratic searches at 0.01 are expected to
    // mark only index 4.
    y[4] = 0.60; // should be about 0.48
    // With the last argument false the point is marked but stays in the fit (n = 10); with true it
    // is dropped and the slope returns near the clean 0.1183.
    auto off = FitLinearWithOutliers(kX, y, 0.01, false);
    EXPECT_EQ(off.mask, "0000100000");
    EXPECT_DOUBLE_EQ(off.fit.n, 10);
    auto on = FitLinearWithOutliers(kX, y, 0.01, true);
    EXPECT_EQ(on.mask, "0000100000");
    EXPECT_DOUBLE_EQ(on.fit.n, 9);
    EXPECT_NEAR(on.fit.b, 0.1183, 0.001);
    auto clean = FitLinearWithOutliers(kX, kY, 0.01, false);
    EXPECT_EQ(clean.mask, "0000000000");
    auto quad = FitQuadraticWithOutliers(kX, y, 0.01, true);
    EXPECT_EQ(quad.mask, "0000100000");
    EXPECT_DOUBLE_EQ(quad.fit.n, 9);
}

// Although y = 30 is far off, three points are never searched; a quadratic through three points
// fits them exactly, leaving no degrees of freedom, so sy and sx0 are 0.
TEST(Regression, ThreePointsNeverSearchOutliersAndGiveNoQuadraticSpread)
{
    std::vector<double> x { 1, 2, 3 };
    std::vector<double> y { 1, 2, 30 };
    auto lin = FitLinearWithOutliers(x, y, 0.05, true);
    EXPECT_EQ(lin.mask, "000");
    EXPECT_GT(lin.fit.sy, 0);
    auto quad = FitQuadraticWithOutliers(x, y, 0.05, true);
    EXPECT_EQ(quad.mask, "000");
    EXPECT_DOUBLE_EQ(quad.fit.sy, 0);
    EXPECT_DOUBLE_EQ(quad.fit.sx0, 0);
}

TEST(Regression, PointsOnALineHaveNoSpreadAndNoOutliers)
{
    std::vector<double> x { 1, 2, 3, 4, 5, 6 };
    // y = 2 x + 1 exactly: zero scatter, so no point may be marked and r is 1.
    std::vector<double> y { 3, 5, 7, 9, 11, 13 };
    auto r = FitLinearWithOutliers(x, y, 0.05, false);
    EXPECT_DOUBLE_EQ(r.fit.sy, 0);
    EXPECT_DOUBLE_EQ(r.fit.sx0, 0);
    EXPECT_EQ(r.mask, "000000");
    EXPECT_NEAR(r.fit.b, 2, 1E-12);
    EXPECT_NEAR(r.fit.a, 1, 1E-12);
    EXPECT_NEAR(r.fit.r, 1, 1E-12);
}

// With every x equal Qxx is 0, so the slope is undetermined; the fit is expected to report b = 0
// and r = 0, and both half-widths kNotComputable, without producing NaN.
TEST(Regression, AllXEqualGivesZeroSlopeAndNoInterval)
{
    std::vector<double> x(5, 2.0);
    std::vector<double> y { 1, 2, 3, 4, 5 };
    auto r = FitLinear(x, y);
    EXPECT_DOUBLE_EQ(r.fit.b, 0);
    EXPECT_DOUBLE_EQ(r.fit.sx0, 0);
    EXPECT_DOUBLE_EQ(r.fit.r, 0);
    EXPECT_DOUBLE_EQ(PredictionHalfWidthLinear(r.fit, { 1, 2 }, 2), kNotComputable);
    auto q = FitQuadratic(x, y);
    EXPECT_DOUBLE_EQ(PredictionHalfWidthQuadratic(q.fit, { 1, 2 }, 2), kNotComputable);
    ExpectFinite(q.fit);
    auto o = FitLinearWithOutliers(x, y, 0.05, false);
    ExpectFinite(o.fit);
}

TEST(Regression, DegenerateSizesStayFinite)
{
    // n = 0 to 3 includes sizes below what either fit needs, and TQuantile gets n - 2 = -2 to 1
    // degrees of freedom; every result must still be finite.
    for (std::size_t n = 0; n <= 3; ++n) {
        std::vector<double> x(kX.begin(), kX.begin() + static_cast<long>(n));
        std::vector<double> y(kY.begin(), kY.begin() + static_cast<long>(n));
        auto lin = FitLinearWithOutliers(x, y, 0.05, true);
        auto quad = FitQuadraticWithOutliers(x, y, 0.05, true);
        ExpectFinite(lin.fit);
        ExpectFinite(quad.fit);
        // Even for n = 0 the fit reports at least one point.
        EXPECT_GE(lin.fit.n, 1);
        double h = PredictionHalfWidthLinear(lin.fit, { 1, TQuantile(static_cast<int>(n) - 2, 0.025) }, 1);
        EXPECT_TRUE(std::isfinite(h)) << n;
        double q = QuantificationLimit(lin.fit, 0.1, { 1, 2 }, 33.3);
        EXPECT_TRUE(std::isfinite(q)) << n;
    }
    // A mask of all '1' excludes every point, yet n is expected to be 1 and worst 0 with all
    // fields finite.
    auto none = FitLinear(kX, kY, std::string(10, '1'));
    EXPECT_DOUBLE_EQ(none.fit.n, 1);
    EXPECT_EQ(none.fit.worst, 0);
    ExpectFinite(none.fit);
}

TEST(Regression, InverseEvaluation)
{
    // InverseLinear(5, 2, 1) = (5 - 1) / 2 = 2; a slope of 0 gives 0 instead of a division by
    // zero.
    EXPECT_DOUBLE_EQ(InverseLinear(5, 2, 1), 2);
    EXPECT_DOUBLE_EQ(InverseLinear(5, 0, 1), 0);
    // Argument order a, b, c, y: with c = 0 this is (5 - 1) / 2 = 2.
    EXPECT_DOUBLE_EQ(InverseQuadratic(1, 2, 0, 5), 2);
    EXPECT_DOUBLE_EQ(InverseQuadratic(1, 0, 0, 5), 0);
    // the root on the branch that continues the linear part
    EXPECT_NEAR(InverseQuadratic(0, 1, 0.01, 1.01), 1, 1E-12);
    // 0.01 x² - x + 0.99 = 0 has roots 1 and 99 (in the line above, 1 and -101); 1 is the one near
    // the linear solution.
    EXPECT_NEAR(InverseQuadratic(0, -1, 0.01, -0.99), 1, 1E-12);
    // c too small for the formula: Newton steps on the slope
    double x = InverseQuadratic(0.5, 2, 1E-7, 10.5);
    // Here the root is near (10.5 - 0.5) / 2 = 5; the tolerance of 1E-5 applies to y.
    EXPECT_NEAR(0.5 + 2 * x + 1E-7 * x * x, 10.5, 1E-5);
}

TEST(Regression, QuantificationLimitSearch)
{
    auto r = FitLinear(kX, kY);
    // A one-sided 0.005 t value for 8 degrees of freedom, the same pair shape { 1, t } as the
    // half-width calls.
    double t = TQuantile(8, 0.005);
    // the limit already met at the start
    EXPECT_DOUBLE_EQ(QuantificationLimit(r.fit, 5, { 1, t }, 1000), 5);
    double xq = QuantificationLimit(r.fit, 0.1, { 1, t }, 33.3);
    ASSERT_GT(xq, 0.1);
    // at the limit found the relative width is about the limit
    double rel = 100 * ConfidenceHalfWidthLinear(r.fit, { 1, t }, xq) / xq;
    EXPECT_NEAR(rel, 33.3, 1.0);
    // A relative width of 0.001 % is not expected to be reached, and the search returns -1.
    EXPECT_DOUBLE_EQ(QuantificationLimit(r.fit, 0.1, { 1, t }, 0.001), -1);
    // a range too narrow for a step
    std::vector<double> x(4, 1.0);
    std::vector<double> y { 1, 2, 3, 4 };
    EXPECT_DOUBLE_EQ(QuantificationLimit(FitLinear(x, y).fit, 0.1, { 1, t }, 33), -1);
    // a tiny range on large values ends without walking the whole way
    std::vector<double> xs { 1000, 1000.00001, 1000.00002, 1000.00003 };
    std::vector<double> ys { 1, 2, 3, 4.1 };
    EXPECT_TRUE(std::isfinite(QuantificationLimit(FitLinear(xs, ys).fit, 0, { 1, t }, 1E-9)));
}

// The text trims spaces around the names, drops unit text in brackets or parentheses from
// coefficients and writes + before a positive one.
TEST(Regression, EquationTexts)
{
    EXPECT_EQ(LinearEquationText(" y ", "0.0048 [cps]", "0.1183 (cps/µg)", " x "), "y = 0.0048 +0.1183 * x");
    EXPECT_EQ(LinearEquationText("y", "0.0048", "-0.1183", "x"), "y = 0.0048 -0.1183 * x");
    EXPECT_EQ(QuadraticEquationText("y", "0.0022", "0.11996", "-0.00016", "x"),
        "y = 0.0022 +0.11996 * x -0.00016 * x²");
}

TEST(Regression, SecondDegreeSumsDoNotCancelOnANarrowRange)
{
    // points exactly on a line over a narrow range far from zero: power sums
    // would cancel to noise and give a curvature where there is none
    struct TCase {
        double base, step, intercept;
    };
    const TCase cases[] = { { 1.0, 0.0001, 0 }, { 1000.0, 0.1, 0.5 }, { 10000.0, 0.1, 0.5 } };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.base);
        std::vector<double> x, y;
        for (int i = 0; i < 6; ++i) {
            x.push_back(k.base + i * k.step);
            y.push_back(2 * x.back() + k.intercept);
        }
        auto r = FitQuadratic(x, y);
        // Expected: no curvature, slope 2, intercept within 1E-3, and residuals within 1E-9 of the
        // base.
        EXPECT_NEAR(r.fit.c, 0, 1E-9);
        EXPECT_NEAR(r.fit.b, 2, 1E-6);
        EXPECT_NEAR(r.fit.a, k.intercept, 1E-3);
        EXPECT_DOUBLE_EQ(r.fit.sy, 0);
        for (double res : r.residuals)
            EXPECT_NEAR(res, 0, 1E-9 * k.base);
        // the sums keep their meaning: deviations of x and x^2 from their means
        long double mean = 0, mean2 = 0;
        for (double v : x) {
            mean += static_cast<long double>(v) / 6;
            mean2 += static_cast<long double>(v) * v / 6;
        }
        long double qxx = 0, qx3 = 0, qx4 = 0;
        for (double v : x) {
            long double dx2 = static_cast<long double>(v) * v - mean2;
            qxx += (v - mean) * (v - mean);
            qx3 += (v - mean) * dx2;
            qx4 += dx2 * dx2;
        }
        EXPECT_NEAR(r.fit.Qxx, static_cast<double>(qxx), 1E-9 * static_cast<double>(qxx));
        EXPECT_NEAR(r.fit.Qx3, static_cast<double>(qx3), 1E-6 * static_cast<double>(qx3));
        EXPECT_NEAR(r.fit.Qx4, static_cast<double>(qx4), 1E-6 * static_cast<double>(qx4));
        EXPECT_NEAR(r.fit.Sx2, static_cast<double>(6 * mean2), 1E-12 * static_cast<double>(6 * mean2));
    }
}

// Two distinct x values (or, for -5 and 5, one value of x²) cannot determine three coefficients; c
// must come out exactly 0 and the quadratic half-widths kNotComputable.
TEST(Regression, TwoXLevelsLeaveTheCurvatureUndetermined)
{
    // two standards measured twice each on y = 0.01 x: the second degree has
    // nothing to fit, rounding noise must not become a curvature
    const std::vector<double> levels[] = {
        { 31.1, 31.1, 389.2, 389.2 },
        { 0, 0, 250, 250, 250 },
        { -5, 5, -5, 5, 5 }, // x^2 the same everywhere
        { 1E-6, 2E-6, 1E-6, 2E-6 },
    };
    for (const auto& x : levels) {
        SCOPED_TRACE(testing::Message() << x[0] << " / " << x[1]);
        std::vector<double> y;
        for (double v : x)
            y.push_back(0.01 * v);
        auto r = FitQuadratic(x, y);
        EXPECT_DOUBLE_EQ(r.fit.c, 0);
        ExpectRel(r.fit.b, 0.01, "b");
        EXPECT_NEAR(r.fit.a, 0, 1E-12);
        EXPECT_DOUBLE_EQ(ConditionedDq(r.fit), 0);
        EXPECT_DOUBLE_EQ(PredictionHalfWidthQuadratic(r.fit, { 1, 2 }, x[1]), kNotComputable);
        EXPECT_DOUBLE_EQ(ConfidenceHalfWidthQuadratic(r.fit, { 1, 2 }, x[1]), kNotComputable);
    }
}

namespace {
    // Everything that carries a unit, for comparing a fit of scaled data
    // with the fit of the originals.
    struct TScaledResults {
        std::string linearMarks, quadraticMarks, grubbsMarks;
        LinearFit lin;
        QuadraticFit quad;
        double predictionLin = 0, confidenceLin = 0, predictionQuad = 0, confidenceQuad = 0;
        double limitLin = 0, limitQuad = 0, inverseLin = 0, inverseQuad = 0;
    };

    // Builds the fits with x multiplied by xs and y by ys; index 4 becomes 0.0060 where kY[4] /
    // 100 = 0.00482, so both searches at 0.01 should mark it.
    TScaledResults FitScaled(double xs, double ys)
    {
        // a calibration with little scatter and one gross error at 4
        std::vector<double> x, y;
        for (std::size_t i = 0; i < kX.size(); ++i) {
            x.push_back(kX[i] * xs);
            y.push_back((i == 4 ? 0.0060 : kY[i] / 100) * ys);
        }
        TScaledResults r;
        auto lin = FitLinearWithOutliers(x, y, 0.01, true);
        auto quad = FitQuadraticWithOutliers(x, y, 0.01, true);
        r.linearMarks = lin.mask;
        r.quadraticMarks = quad.mask;
        r.lin = lin.fit;
        r.quad = quad.fit;
        double t = 3.5;
        r.predictionLin = PredictionHalfWidthLinear(lin.fit, { 1, t }, 5 * xs);
        r.confidenceLin = ConfidenceHalfWidthLinear(lin.fit, { 1, t }, 5 * xs);
        r.predictionQuad = PredictionHalfWidthQuadratic(quad.fit, { 1, t }, 5 * xs);
        r.confidenceQuad = ConfidenceHalfWidthQuadratic(quad.fit, { 1, t }, 5 * xs);
        r.limitLin = QuantificationLimit(lin.fit, 0.1 * xs, { 1, t }, 33.3);
        r.limitQuad = QuantificationLimit(quad.fit, 0.1 * xs, { 1, t }, 33.3);
        r.inverseLin = InverseLinear(0.006 * ys, lin.fit.b, lin.fit.a, lin.fit.xScale, lin.fit.yScale);
        r.inverseQuad = InverseQuadratic(
            quad.fit.a, quad.fit.b, quad.fit.c, 0.006 * ys, quad.fit.xScale, quad.fit.yScale);
        // replicates with a spread of about 1E-5 and one far value
        std::vector<double> values { 5.00001, 5.00002, 4.99999, 5.00000, 5.00012, 5.000005, 4.999995 };
        for (double& v : values)
            v *= ys;
        r.grubbsMarks = GrubbsScreen(values, 0);
        return r;
    }
}

// Every marking must be the same in all six unit combinations, and each quantity must scale with
// its unit: coefficients b and c by ys / xs and ys / xs², prediction half-widths by ys, confidence
// half-widths and limits by xs, r and vx0 not at all.
TEST(Regression, ResultsDoNotDependOnTheUnits)
{
    TScaledResults base = FitScaled(1, 1);
    ASSERT_EQ(base.linearMarks, "0000100000");
    ASSERT_EQ(base.quadraticMarks, "0000100000");
    ASSERT_EQ(base.grubbsMarks, "0000300");
    ASSERT_GT(base.lin.sy, 0);
    ASSERT_NE(base.quad.c, 0);
    ASSERT_GT(base.predictionQuad, 0);
    ASSERT_GT(base.limitLin, 0);
    ASSERT_GT(base.limitQuad, 0);
    const std::pair<double, double> units[]
        = { { 1E-6, 1 }, { 1E6, 1 }, { 1, 1E-6 }, { 1, 1E6 }, { 1E-6, 1E6 }, { 1E6, 1E-6 } };
    for (auto [xs, ys] : units) {
        SCOPED_TRACE(testing::Message() << "x * " << xs << ", y * " << ys);
        TScaledResults s = FitScaled(xs, ys);
        EXPECT_EQ(s.linearMarks, base.linearMarks);
        EXPECT_EQ(s.quadraticMarks, base.quadraticMarks);
        EXPECT_EQ(s.grubbsMarks, base.grubbsMarks);
        // Here xScale and yScale equal the largest x (10) and largest y (kY[9] / 100 = 0.01185) of
        // the data, each times its unit.
        EXPECT_DOUBLE_EQ(s.lin.xScale, 10 * xs);
        EXPECT_DOUBLE_EQ(s.quad.yScale, 0.01185 * ys);
        ExpectRel(s.lin.a, base.lin.a * ys, "linear a");
        ExpectRel(s.lin.b, base.lin.b * ys / xs, "linear b");
        ExpectRel(s.lin.sy, base.lin.sy * ys, "linear sy");
        ExpectRel(s.lin.sx0, base.lin.sx0 * xs, "linear sx0");
        ExpectRel(s.lin.vx0, base.lin.vx0, "linear vx0");
        ExpectRel(s.lin.r, base.lin.r, "r");
        ExpectRel(s.quad.a, base.quad.a * ys, "quadratic a");
        ExpectRel(s.quad.b, base.quad.b * ys / xs, "quadratic b");
        ExpectRel(s.quad.c, base.quad.c * ys / xs / xs, "quadratic c");
        ExpectRel(s.quad.sy, base.quad.sy * ys, "quadratic sy");
        ExpectRel(s.quad.sx0, base.quad.sx0 * xs, "quadratic sx0");
        ExpectRel(s.quad.Qx4, base.quad.Qx4 * xs * xs * xs * xs, "Qx4");
        ExpectRel(s.quad.Qx2y, base.quad.Qx2y * xs * xs * ys, "Qx2y");
        ExpectRel(s.predictionLin, base.predictionLin * ys, "linear prediction");
        ExpectRel(s.confidenceLin, base.confidenceLin * xs, "linear confidence");
        ExpectRel(s.predictionQuad, base.predictionQuad * ys, "quadratic prediction");
        ExpectRel(s.confidenceQuad, base.confidenceQuad * xs, "quadratic confidence");
        ExpectRel(s.limitLin, base.limitLin * xs, "linear quantification limit");
        ExpectRel(s.limitQuad, base.limitQuad * xs, "quadratic quantification limit");
        ExpectRel(s.inverseLin, base.inverseLin * xs, "InverseLinear");
        ExpectRel(s.inverseQuad, base.inverseQuad * xs, "InverseQuadratic");
    }
}

}
