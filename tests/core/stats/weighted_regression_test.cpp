#include "procedures/calibration/calibration_compute.h"
#include "stats/distributions.h"
#include "stats/regression.h"
#include "stats/regression_intervals.h"
#include "stats/weight_selection.h"
#include "stats/weighted_limits.h"
#include "stats/weighted_regression.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace zam {

namespace {
    // DIN 32645 example (carbon in water): the ten calibration points.
    const std::vector<double> kDinX { 0.05, 0.1, 0.15, 0.2, 0.25, 0.3, 0.35, 0.4, 0.45, 0.5 };
    const std::vector<double> kDinY { 3060, 3522, 3707, 4280, 5058, 5510, 5703, 6205, 7156, 7178 };

    void ExpectRel(double value, double expected, double rel, const char* what)
    {
        EXPECT_NEAR(value, expected, std::fabs(expected) * rel) << what;
    }
}

// Σ|RE| and adjusted R² of every weighting on the DIN 32645 data, as
// published with the weighting procedure of Almeida et al. (2002) (envalysis,
// weight_select). The published "Σ|RE|" is Σ|x̂ - x|/x as a fraction;
// the adjusted R² is taken from the weighted sums about the weighted mean.
TEST(WeightSelection, ReproducesThePublishedFiguresOfTheDinExample)
{
    struct TRow {
        TWeighting weighting;
        double sumRe, adjustedR2;
    };
    const TRow published[] = {
        { TWeighting::None, 0.7977949, 0.9829773 },
        { TWeighting::InvX, 0.6928994, 0.9863181 },
        { TWeighting::InvX2, 0.6109420, 0.9841021 },
        { TWeighting::InvX05, 0.7463664, 0.9854612 },
        { TWeighting::InvY, 0.7795665, 0.9842662 },
        { TWeighting::InvY2, 0.7545672, 0.9839309 },
        { TWeighting::InvY05, 0.7896535, 0.9838375 },
    };
    TWeightSelection s = SelectWeighting(kDinX, kDinY);
    ASSERT_EQ(s.rows.size(), std::size(published));
    for (std::size_t i = 0; i < s.rows.size(); ++i) {
        SCOPED_TRACE(std::string(WeightingCode(published[i].weighting)));
        EXPECT_EQ(s.rows[i].weighting, published[i].weighting);
        EXPECT_FALSE(s.rows[i].refused);
        EXPECT_NEAR(s.rows[i].sumAbsRelativeError, published[i].sumRe, 5E-8);
        EXPECT_NEAR(s.rows[i].adjustedR2, published[i].adjustedR2, 5E-8);
        EXPECT_EQ(s.rows[i].pattern.size(), kDinX.size());
    }
    EXPECT_EQ(s.rows[static_cast<std::size_t>(s.proposal)].weighting, TWeighting::InvX2);
}

TEST(WeightedRegression, EqualWeightsGiveTheUnweightedFits)
{
    std::vector<double> ones(kDinX.size(), 1.0);
    auto lin = FitWeightedLinear(kDinX, kDinY, ones).fit;
    auto ref = FitLinear(kDinX, kDinY).fit;
    for (auto [v, e] : { std::pair { lin.a, ref.a }, { lin.b, ref.b }, { lin.sy, ref.sy },
             { lin.sx0, ref.sx0 }, { lin.Qxx, ref.Qxx }, { lin.xMean, ref.xMean }, { lin.r, ref.r } })
        ExpectRel(v, e, 1E-12, "linear");
    auto quad = FitWeightedQuadratic(kDinX, kDinY, ones).fit;
    auto qref = FitQuadratic(kDinX, kDinY).fit;
    for (auto [v, e] : { std::pair { quad.a, qref.a }, { quad.b, qref.b }, { quad.c, qref.c },
             { quad.sy, qref.sy }, { quad.Qx3, qref.Qx3 }, { quad.Qx4, qref.Qx4 }, { quad.Sx2, qref.Sx2 } })
        ExpectRel(v, e, 1E-10, "quadratic");
}

TEST(WeightedRegression, WeightedSecondDegreeFitsExactCurvesExactly)
{
    std::vector<double> x { 0.01, 0.1, 1, 3, 10, 30, 100 };
    std::vector<double> y;
    for (double v : x)
        y.push_back(0.5 + 2 * v - 0.004 * v * v);
    TWeightModel m = WeightsOf(TWeighting::InvX2, x, y);
    auto q = FitWeightedQuadratic(x, y, m.w).fit;
    ExpectRel(q.a, 0.5, 1E-9, "a");
    ExpectRel(q.b, 2, 1E-9, "b");
    ExpectRel(q.c, -0.004, 1E-7, "c");
    EXPECT_EQ(q.sy, 0);
}

// DIN 32645 with no weighting: the published limits (alpha 1 %, k = 3, m = 1).
TEST(WeightedLimits, WithoutWeightingAreTheLimitsOfDin32645)
{
    TWeightModel none = WeightsOf(TWeighting::None, kDinX, kDinY);
    auto f = FitWeightedLinear(kDinX, kDinY, none.w).fit;
    // t(8; 0.01) and t(8; 0.005)
    TWeightedLimits l = WeightedLimits(f, none, { 1, 2.896459447756, 3.355387331202, 3 });
    ASSERT_TRUE(l.computable);
    EXPECT_NEAR(l.xNG, 0.0698, 5E-5);
    EXPECT_NEAR(l.xEG, 2 * l.xNG, 1E-12);
    EXPECT_NEAR(l.xBG, 0.212, 5E-4);
    // half width of the confidence interval of y = 3500, alpha 1 % two-sided
    TWeightedPrediction p = PredictWeighted(f, none, 3500, { 1, 3.355387331202, {} });
    EXPECT_NEAR(p.content - p.ciLower, 0.07434, 5E-6);
}

// tests/data/weighted_calibration/derive_weighted.py (50 digits): nine
// standards over nearly three decades, weighting 1/x. The limits lie inside
// the standards, so each is a true fixed point (xEG is not 2 xNG).
TEST(WeightedLimits, HandCalculatedCaseWithWeighting1OverX)
{
    std::vector<double> x { 0.005, 0.01, 0.02, 0.05, 0.1, 0.2, 0.5, 1, 2 };
    std::vector<double> y { 0.0192, 0.0143, 0.0581, 0.0876, 0.224, 0.371, 1.09, 1.96, 4.08 };
    TWeightModel m = WeightsOf(TWeighting::InvX, x, y);
    ASSERT_FALSE(m.Refused());
    ExpectRel(m.w[0], 4.6332046332046332046, 1E-13, "w1");
    auto f = FitWeightedLinear(x, y, m.w).fit;
    const double rel = 1E-11;
    ExpectRel(f.xMean, 0.023166023166023166023, rel, "xw");
    ExpectRel(f.yMean, 0.052, rel, "yw");
    ExpectRel(f.Qxx, 0.085170018336041502065, rel, "Qxx");
    ExpectRel(f.a, 0.0051437753028465210063, 1E-10, "a");
    ExpectRel(f.b, 2.0226270327604585099, rel, "b");
    ExpectRel(f.sy, 0.013642010200723397872, rel, "se");
    TWeightedLimits l = WeightedLimits(f, m, { 1, 2.9979515668685284338, 3.4994832973504939201, 3 });
    ASSERT_TRUE(l.computable);
    ExpectRel(l.yk, 0.045685491286809278626, rel, "yk");
    ExpectRel(l.xNG, 0.020044088864288480285, rel, "xNG");
    ExpectRel(l.xEG, 0.050769290803523214107, rel, "xEG");
    ExpectRel(l.xBG, 0.2297954289957742767, rel, "xBG");
    EXPECT_FALSE(l.outside);
    const double t95 = 2.3646242515927853417;
    struct TCase {
        double signal, m, x, w0, sx0, lower, upper;
    };
    const TCase cases[] = {
        { 0.5, 2, 0.24466014578168635348, 0.094686541986672934791, 0.016476558983055674298,
            0.20569927482755394531, 0.28362101673581876166 },
        { 3.0, 1, 1.4806764550208782478, 0.015645567326655784495, 0.063618380678408141333,
            1.3302428892216524812, 1.6311100208201040144 },
    };
    for (const TCase& c : cases) {
        TWeightedPrediction p = PredictWeighted(f, m, c.signal, { c.m, t95, {} });
        ASSERT_TRUE(p.computable);
        ExpectRel(p.content, c.x, rel, "x");
        ExpectRel(p.weight, c.w0, rel, "w0");
        ExpectRel(p.standardError, c.sx0, rel, "sx0");
        ExpectRel(p.ciLower, c.lower, rel, "lower");
        ExpectRel(p.ciUpper, c.upper, rel, "upper");
    }
}

TEST(WeightedRegression, EdgeCasesGiveFiniteWeightsOrARefusal)
{
    // a zero standard with 1/x and 1/x²: the weight of the smallest positive x
    std::vector<double> x0 { 0, 0.1, 0.2, 0.5, 1 };
    std::vector<double> y0 { 0.01, 0.21, 0.39, 1.02, 1.98 };
    for (TWeighting w : { TWeighting::InvX, TWeighting::InvX2 }) {
        TWeightModel m = WeightsOf(w, x0, y0);
        ASSERT_FALSE(m.Refused());
        EXPECT_EQ(m.replaced, 1);
        EXPECT_DOUBLE_EQ(m.w[0], m.w[1]);
        EXPECT_TRUE(std::isfinite(m.WeightAt(0)));
        EXPECT_DOUBLE_EQ(m.WeightAt(0), m.w[1]);
        EXPECT_TRUE(m.OutsideRange(0));
    }
    // zero and negative signals with 1/y: the weight of the smallest positive y
    std::vector<double> yn { -0.02, 0, 0.39, 1.02, 1.98 };
    TWeightModel my = WeightsOf(TWeighting::InvY, x0, yn);
    EXPECT_EQ(my.replaced, 2);
    EXPECT_DOUBLE_EQ(my.w[0], my.w[2]);
    // no positive content at all
    std::vector<double> zeros(3, 0.0);
    EXPECT_EQ(WeightsOf(TWeighting::InvX, zeros, y0).refusal,
        "Wichtung nach x braucht Standards mit einem Gehalt über 0.");
    // 1/s²: fewer than three replicates refused; a level without scatter
    // takes the smallest scatter of a level as its floor
    std::vector<double> xr { 1, 1, 1, 10, 10 };
    std::vector<double> yr { 1, 1.1, 0.9, 10, 11 };
    EXPECT_EQ(WeightsOf(TWeighting::InvS2, xr, yr).refusal,
        "Wichtung 1/s² braucht mindestens drei Wiederholungen je Stufe.");
    std::vector<double> xs { 1, 1, 1, 10, 10, 10, 100, 100, 100 };
    std::vector<double> ys { 1, 1, 1, 10, 10.5, 9.5, 100, 105, 95 };
    TWeightModel ms = WeightsOf(TWeighting::InvS2, xs, ys);
    ASSERT_FALSE(ms.Refused());
    for (double w : ms.w)
        EXPECT_TRUE(std::isfinite(w) && w > 0);
    std::vector<double> flat { 1, 1, 1, 2, 2, 2 };
    std::vector<double> flatX { 1, 1, 1, 2, 2, 2 };
    EXPECT_EQ(WeightsOf(TWeighting::InvS2, flatX, flat).refusal,
        "Wichtung 1/s²: alle Wiederholungen sind gleich, es gibt keine Streuung.");
}

TEST(WeightedRegression, WeightsTwelveDecadesApartAndOneLevel)
{
    // the two heavy points decide the line; scaling all weights changes nothing
    std::vector<double> x { 1, 2, 3, 4 };
    std::vector<double> y { 2, 4, 9, 1 };
    std::vector<double> column { 1E12, 1E12, 1, 1 };
    TWeightModel m = WeightsOf(TWeighting::Column, x, y, column);
    auto f = FitWeightedLinear(x, y, m.w).fit;
    EXPECT_NEAR(f.b, 2, 1E-9);
    EXPECT_NEAR(f.a, 0, 1E-9);
    std::vector<double> scaled { 1, 1, 1E-12, 1E-12 };
    auto g = FitWeightedLinear(x, y, WeightsOf(TWeighting::Column, x, y, scaled).w).fit;
    ExpectRel(g.b, f.b, 1E-12, "b");
    ExpectRel(g.sy, f.sy, 1E-9, "sy");
    // one level only: no slope, no limits, nothing infinite
    std::vector<double> one(4, 0.5);
    auto o = FitWeightedLinear(one, y, WeightsOf(TWeighting::InvX, one, y).w).fit;
    EXPECT_EQ(o.b, 0);
    TWeightedLimits l = WeightedLimits(o, WeightsOf(TWeighting::InvX, one, y), { 1, 3, 3.5, 3 });
    EXPECT_FALSE(l.computable);
    EXPECT_TRUE(std::isfinite(l.xNG));
}

// The second degree's limits with every weight 1 are those the calibration
// computes without a weighting (the quantification limit there by a search
// with linear interpolation, here the fixed point).
TEST(WeightedLimits, SecondDegreeWithoutWeightingAsTheCalibration)
{
    TCalibrationInput in;
    in.x = kDinX;
    in.y = kDinY;
    in.dx = 2;
    in.p = 99;
    in.k = 3;
    in.m = 1;
    in.p2 = 99;
    in.p3 = 90;
    TCalibrationResult r = ComputeCalibration(in);
    ASSERT_FALSE(r.secondDegreeUnusable);
    const TCalibrationLimits& q = r.quadLimits;
    TWeightModel none = WeightsOf(TWeighting::None, kDinX, kDinY);
    TWeightedLimits w = WeightedQuadraticLimits(
        r.quadraticFit.fit, none, { 1, TQuantile(r.n - 3, r.params.alpha2), q.tq, 3 }, q.S);
    ASSERT_TRUE(w.computable);
    ExpectRel(w.xNG, q.xNG, 1E-12, "xNG");
    ExpectRel(w.yk, q.yk, 1E-12, "yk");
    ExpectRel(w.xEG, q.xEG, 1E-12, "xEG");
    ExpectRel(w.xBG, q.xBG, 1E-3, "xBG");
    // and the standard error of a content with weight 1 is the unweighted one
    for (double x : { 0.07, 0.3, 0.5 })
        ExpectRel(WeightedQuadraticSx0(r.quadraticFit.fit, x, 2, 1),
            ConfidenceHalfWidthQuadratic(r.quadraticFit.fit, { 2, 1 }, x), 1E-12, "sx0");
}

}
