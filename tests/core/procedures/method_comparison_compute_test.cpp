/*
 * Checks ComputeMethodComparison, which takes samples measured by method A (x) and method B (y).
 * It returns Passing-Bablok and Deming regressions, a Bland-Altman analysis, biases at decision
 * levels, checks and a verdict. Two hand cases are compared number by number with a tight relative
 * tolerance. A third test scales the first case by 1E-6 and 1E6 and requires the same slopes and
 * verdicts and proportionally scaled limits. The remaining tests build inputs that raise each
 * check with its message. They also feed degenerate or extreme series whose every result must be
 * finite.
 */
#include "procedures/method_comparison/method_comparison_compute.h"
#include "stats/distributions.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace zam {

namespace {
    using TCells = std::vector<std::optional<double>>;

    // Each list holds one sample's replicates; a nullopt cell is a missing value, and an empty
    // list means no value at all.
    TMvgSample Sample(const std::string& id, TCells a, TCells b)
    {
        return { id, std::move(a), std::move(b) };
    }

    void Near(double value, double expected, const std::string& what)
    {
        // The tolerance is 1E-12 relative to expected, but absolute 1E-12 below magnitude 1. For
        // example, an expected 2.228 allows ±2.228E-12, and an expected -0.0083 allows ±1E-12.
        EXPECT_NEAR(value, expected, 1E-12 * std::max(1.0, std::fabs(expected))) << what;
    }

    // Checks a point estimate together with both confidence limits.
    void Near(const TEstimate& e, double value, double lower, double upper, const std::string& what)
    {
        Near(e.value, value, what);
        Near(e.ci.lower, lower, what + " lower");
        Near(e.ci.upper, upper, what + " upper");
    }

    std::vector<TMvgCheckKind> Kinds(const std::vector<TMvgCheck>& checks)
    {
        // Reduces checks to their kinds so whole lists, in order, can be compared with EXPECT_EQ.
        std::vector<TMvgCheckKind> k;
        for (const TMvgCheck& c : checks)
            k.push_back(c.kind);
        return k;
    }

    // Hand case 1 (tests/data/method_comparison/hand_cases.py): single
    // values with an identical pair (rows 1, 2), equal x (rows 3, 4), a
    // slope below -1 (rows 6, 7) and one of -1 (rows 8, 9).
    TMvgInput HandCase1(double unit = 1)
    {
        const double x[] { 1.0, 1.0, 2.1, 2.1, 3.0, 3.7, 4.2, 5.5, 6.1, 7.3, 8.0, 9.4 };
        const double y[] { 1.2, 1.2, 2.0, 2.3, 3.4, 3.9, 2.8, 5.9, 5.3, 7.6, 8.6, 9.1 };
        TMvgInput in;
        // unit scales x, y, the decision levels and the allowed difference together, so only the
        // scale of the problem changes.
        for (int i = 0; i < 12; ++i)
            in.samples.push_back(Sample("P" + std::to_string(i + 1), { x[i] * unit }, { y[i] * unit }));
        // A typed lambda of 1.5 and an absolute allowed difference of 0.3 at 95 %.
        in.level = 95;
        in.lambda = 1.5;
        in.decisionLevels = { 2 * unit, 5 * unit, 8 * unit };
        in.allowed = TMvgAllowed { 0.3 * unit, TMvgAllowedUnit::Absolute };
        return in;
    }

    // Hand case 2: replicates (one sample with a single A, one with three
    // B), lambda from them, relative differences, 90 %, the Deming bias.
    TMvgInput HandCase2()
    {
        TMvgInput in;
        // S3 has one real A value next to a missing one, and S4 has three B values; both cases
        // reach the pair counts and degrees of freedom below.
        in.samples = { Sample("S1", { 10.2, 10.6 }, { 10.9, 11.1 }),
            Sample("S2", { 14.9, 15.5 }, { 16.0, 15.6 }),
            Sample("S3", { 20.4, std::nullopt }, { 21.0, 21.8 }),
            Sample("S4", { 24.8, 25.6 }, { 26.9, 26.1, 26.5 }), Sample("S5", { 30.1, 29.5 }, { 31.2, 31.8 }),
            Sample("S6", { 35.7, 36.3 }, { 37.9, 37.3 }), Sample("S7", { 41.0, 39.8 }, { 42.6, 43.0 }),
            Sample("S8", { 45.2, 46.0 }, { 48.3, 47.5 }) };
        in.level = 90;
        in.lambdaSource = TMvgLambdaSource::Replicates;
        in.difference = TMvgDifference::Relative;
        in.biasRegression = TMvgRegression::Deming;
        // The middle level is left empty and must yield no bias.
        in.decisionLevels = { 10, std::nullopt, 40 };
        in.allowed = TMvgAllowed { 5, TMvgAllowedUnit::Percent };
        return in;
    }
}

TEST(MethodComparison, HandCaseOneEveryNumber)
{
    TMvgResult r = ComputeMethodComparison(HandCase1());
    ASSERT_TRUE(r.evaluated);
    // Twelve pairs raise no check; the nine-pair case shows that fewer than 10 raise FewPairs.
    EXPECT_TRUE(r.checks.empty());
    ASSERT_EQ(r.n, 12);
    // Pairs keep the 1-based row and the id; index 5 is row 6.
    EXPECT_EQ(r.pairs[5].row, 6);
    EXPECT_EQ(r.pairs[5].id, "P6");
    EXPECT_EQ(r.pairs[5].a, 3.7);
    EXPECT_EQ(r.pairs[5].b, 3.9);

    const TPassingBablok& pb = r.passingBablok;
    // 12 pairs give 66 slopes. Leaving out the identical pair (rows 1, 2) and the slope of exactly
    // -1 (rows 8, 9) gives 64. Rows 3, 4 stay as an infinite slope. The shift of 1 is the single
    // slope below -1: (2.8 - 3.9) / (4.2 - 3.7) = -2.2 from rows 6, 7.
    EXPECT_EQ(pb.slopes, 64);
    EXPECT_EQ(pb.shift, 1);
    Near(pb.slope, 1.0158730158730159, 0.890625, 1.1, "PB slope");
    Near(pb.intercept, 0.1753968253968254, -0.185, 0.5171875, "PB intercept");
    Near(pb.cusumStatistic, 0.75592894601845445, "cusum");
    Near(pb.cusumCritical, 1.3580986393225506, "cusum critical");
    EXPECT_TRUE(pb.linear);

    EXPECT_EQ(r.lambda.source, TMvgLambdaSource::Typed);
    EXPECT_EQ(r.lambda.value, 1.5);
    const TDeming& d = r.deming;
    EXPECT_EQ(d.lambda, 1.5);
    // n - 2 = 10 degrees of freedom, two-sided at 95 %.
    Near(d.t, 2.2281388519862747, "t(10, 0.025), exact");
    Near(d.slope, 1.0006650938445829, 0.88595392715298689, 1.1153762605361789, "Deming slope");
    Near(d.intercept, -0.011293000941727315, -0.57537069989746697, 0.55278469801401234, "Deming intercept");
    Near(d.slopeSe, 0.05148295250510835, "Deming slope se");
    Near(d.interceptSe, 0.25316092776394635, "Deming intercept se");
    Near(d.covariance, -0.0096769117069932097, "Deming covariance");

    const TBlandAltman& ba = r.blandAltman;
    EXPECT_FALSE(ba.relative);
    // The differences are B - A: they sum to -0.1, and -0.1 / 12 gives the mean below; t then has
    // n - 1 = 11 degrees of freedom.
    Near(ba.t, 2.2009851600916399, "t(11, 0.025), exact");
    Near(ba.meanDifference, -0.0083333333333333333, -0.37328353285884228, 0.35661686619217561, "BA mean");
    Near(ba.sdDifference, 0.57439032236297507, "BA sd");
    // Each limit is mean ± 1.96 sd: -0.00833 - 1.96 · 0.57439 = -1.13414. Both limits share the
    // same confidence half-width.
    Near(ba.loaLower, -1.1341383651647645, -1.1341383651647645 - 0.64208610251652888,
        -1.1341383651647645 + 0.64208610251652888, "BA lower limit");
    Near(ba.loaUpper, 1.1174716984980978, 1.1174716984980978 - 0.64208610251652888,
        1.1174716984980978 + 0.64208610251652888, "BA upper limit");
    Near(ba.proportionalSlope, 0.0048708169380603314, -0.13971149987720999, 0.14945313375333066, "BA prop");
    Near(ba.proportionalIntercept, -0.029988173637126557, "BA prop intercept");
    EXPECT_FALSE(ba.proportionalBias);

    // Passing-Bablok bias: the range of median(y - b' (x - Xc)) over the
    // slope's interval (at 5 it bends above both ends: 0.332, not 0.315)
    ASSERT_EQ(r.biases.size(), 3U);
    // The bias at X is intercept + (slope - 1) · X. For example, 0.17540 + 0.015873 · 2 = 0.20714.
    Near(r.biases[0].bias, 0.20714285714285714, 0.015, 0.2984375, "bias at 2");
    Near(r.biases[1].bias, 0.25476190476190476, -0.0296875, 0.332, "bias at 5");
    Near(r.biases[2].bias, 0.30238095238095238, -0.3578125, 0.615, "bias at 8");
    // The percent is relative to the level: 100 · 0.25476 / 5 ≈ 5.10.
    Near(r.biases[1].percent, 100 * 0.25476190476190476 / 5, "bias % at 5");
    struct TJudged {
        bool within, ciWithin;
    };
    // Against 0.3: at 2 the bias and its upper limit 0.298 both fit. At 5 the bias 0.255 fits but
    // its upper limit 0.332 does not. At 8 the bias 0.302 already exceeds 0.3.
    const TJudged judged[] { { true, true }, { true, false }, { false, false } };
    for (std::size_t k = 0; k < 3; ++k) {
        EXPECT_TRUE(r.biases[k].judged);
        EXPECT_EQ(r.biases[k].allowed, 0.3);
        EXPECT_EQ(r.biases[k].within, judged[k].within) << k;
        EXPECT_EQ(r.biases[k].ciWithin, judged[k].ciWithin) << k;
    }
    EXPECT_EQ(r.verdict.regression, TMvgRegression::PassingBablok);
    EXPECT_TRUE(r.verdict.passingBablok.slopeContainsOne);
    EXPECT_TRUE(r.verdict.passingBablok.interceptContainsZero);
    EXPECT_TRUE(r.verdict.deming.slopeContainsOne);
    EXPECT_TRUE(r.verdict.deming.interceptContainsZero);
    EXPECT_TRUE(r.verdict.biasJudged);
    // One level outside the allowed difference is enough to make the overall bias verdict false.
    EXPECT_FALSE(r.verdict.biasWithin);
}

TEST(MethodComparison, HandCaseTwoReplicatesLambdaAndRelativeDifferences)
{
    TMvgResult r = ComputeMethodComparison(HandCase2());
    ASSERT_TRUE(r.evaluated);
    // Eight pairs raise only the FewPairs warning, which does not stop the evaluation.
    EXPECT_EQ(Kinds(r.checks), (std::vector<TMvgCheckKind> { TMvgCheckKind::FewPairs }));
    ASSERT_EQ(r.n, 8);
    // A pair value is the mean of its present replicates: (10.2 + 10.6) / 2 = 10.4 and (26.9 +
    // 26.1 + 26.5) / 3 = 26.5.
    Near(r.pairs[0].a, 10.4, "pair 1 A");
    Near(r.pairs[3].b, 26.5, "pair 4 B");
    EXPECT_EQ(r.pairs[2].countA, 1);
    EXPECT_EQ(r.pairs[3].countB, 3);

    // pooled variances 1.98/7 (7 df) and 1.5/9 (9 df); the mean of 1/k is
    // (7/2 + 1) / 8 = 9/16 for A and (7/2 + 1/3) / 8 = 23/48 for B:
    // lambda = (1/6 * 23/48) / (1.98/7 * 9/16) = 0.5019329...
    EXPECT_EQ(r.lambda.source, TMvgLambdaSource::Replicates);
    // A: seven samples with two values give 1 degree of freedom each, and S3 with one value gives
    // none, so 7. B: seven duplicates give 7, plus 2 from S4's triple, so 9.
    EXPECT_EQ(r.lambda.dfA, 7);
    EXPECT_EQ(r.lambda.dfB, 9);
    Near(r.lambda.sdA, std::sqrt(1.98 / 7), "sd A");
    Near(r.lambda.sdB, std::sqrt(1.5 / 9), "sd B");
    Near(r.lambda.value, 0.50193290934031675, "lambda");

    const TPassingBablok& pb = r.passingBablok;
    // 8 pairs give 8 · 7 / 2 = 28 slopes with none dropped and none below -1, so there is no
    // shift.
    EXPECT_EQ(pb.slopes, 28);
    EXPECT_EQ(pb.shift, 0);
    Near(pb.slope, 1.056311041779707, 1.04, 1.0714285714285714, "PB slope");
    Near(pb.intercept, -0.13389175257731959, -0.48571428571428571, 0.238, "PB intercept");
    Near(pb.cusumStatistic, 0.44721359549995794, "cusum");
    Near(pb.cusumCritical, 1.2238478702170824, "cusum critical");

    const TDeming& d = r.deming;
    // 90 % two-sided with n - 2 = 6 degrees of freedom.
    Near(d.t, 1.9431802805153032, "t(6, 0.05), exact");
    Near(d.slope, 1.0544070413333247, 1.0413337996071533, 1.067480283059496, "Deming slope");
    Near(d.intercept, -0.079096277166424749, -0.40360933688555452, 0.24541678255270503, "Deming intercept");

    const TBlandAltman& ba = r.blandAltman;
    EXPECT_TRUE(ba.relative);
    Near(ba.t, 1.8945786050900074, "t(7, 0.05), exact");
    // Relative differences, given in percent.
    Near(ba.meanDifference, 4.9844353154768075, 4.5451121996575297, 5.4237584312960854, "BA mean %");
    Near(ba.sdDifference, 0.65586796661425645, "BA sd %");
    Near(ba.loaLower, 3.6989341009128649, 3.6989341009128649 - 0.78529544584039225,
        3.6989341009128649 + 0.78529544584039225, "BA lower limit");
    Near(ba.loaUpper, 6.2699365300407502, 6.2699365300407502 - 0.78529544584039225,
        6.2699365300407502 + 0.78529544584039225, "BA upper limit");
    Near(ba.proportionalSlope, 0.0086915020549726327, -0.031698021572986894, 0.04908102568293216, "BA prop");
    Near(ba.proportionalIntercept, 4.7359126785924338, "BA prop intercept");
    EXPECT_FALSE(ba.proportionalBias);

    // Deming bias; the empty second decision level is left out
    ASSERT_EQ(r.biases.size(), 2U);
    // The bias comes from the Deming line as requested: -0.079096 + 0.054407 · 10 = 0.46497.
    Near(r.biases[0].bias, 0.4649741361668218, 0.25381109985622173, 0.67613717247742187, "bias at 10");
    Near(r.biases[1].bias, 2.0971853761665614, 1.8373301993700953, 2.3570405529630276, "bias at 40");
    Near(r.biases[0].allowed, 0.5, "5 % of 10");
    Near(r.biases[1].allowed, 2, "5 % of 40");
    // At 10: 0.465 is below the allowed 0.5, but its upper limit 0.676 is not. At 40: 2.097
    // already exceeds 2.
    EXPECT_TRUE(r.biases[0].within);
    EXPECT_FALSE(r.biases[0].ciWithin);
    EXPECT_FALSE(r.biases[1].within);
    // The verdict follows the regression chosen in the input for the bias.
    EXPECT_EQ(r.verdict.regression, TMvgRegression::Deming);
    EXPECT_FALSE(r.verdict.deming.slopeContainsOne);
    EXPECT_TRUE(r.verdict.deming.interceptContainsZero);
    EXPECT_FALSE(r.verdict.passingBablok.slopeContainsOne);
    EXPECT_FALSE(r.verdict.biasWithin);
}

TEST(MethodComparison, TheUnitChangesNoVerdict)
{
    TMvgResult base = ComputeMethodComparison(HandCase1());
    for (double unit : { 1E-6, 1E6 }) {
        TMvgResult r = ComputeMethodComparison(HandCase1(unit));
        ASSERT_TRUE(r.evaluated) << unit;
        // Slopes are scale-free and compared directly; limits and biases are divided by unit
        // before comparing.
        EXPECT_EQ(r.passingBablok.slopes, base.passingBablok.slopes) << unit;
        EXPECT_NEAR(r.passingBablok.slope.value, base.passingBablok.slope.value, 1E-13) << unit;
        EXPECT_NEAR(r.deming.slope.ci.upper, base.deming.slope.ci.upper, 1E-12) << unit;
        EXPECT_NEAR(r.blandAltman.loaUpper.ci.upper / unit, base.blandAltman.loaUpper.ci.upper, 1E-12)
            << unit;
        for (std::size_t k = 0; k < base.biases.size(); ++k) {
            EXPECT_NEAR(r.biases[k].bias.ci.upper / unit, base.biases[k].bias.ci.upper, 1E-12) << unit;
            EXPECT_EQ(r.biases[k].within, base.biases[k].within) << unit;
            EXPECT_EQ(r.biases[k].ciWithin, base.biases[k].ciWithin) << unit;
        }
        EXPECT_EQ(r.passingBablok.linear, base.passingBablok.linear) << unit;
        EXPECT_EQ(r.blandAltman.proportionalBias, base.blandAltman.proportionalBias) << unit;
    }
}

TEST(MethodComparison, ChecksRefuseOrWarnWithTheirMessages)
{
    // n single-value pairs with A = start + i and B = start + 1.1 i. For example, start 1 and i 2
    // give A 3 and B 3.2.
    auto pairs = [](int n, double start = 1) {
        std::vector<TMvgSample> s;
        for (int i = 0; i < n; ++i)
            s.push_back(Sample("", { start + i }, { start + i * 1.1 }));
        return s;
    };
    struct TCase {
        const char* what;
        TMvgInput input;
        std::vector<TMvgCheckKind> kinds;
        std::vector<std::string> messages;
    };
    std::vector<TCase> cases;
    {
        TMvgInput in;
        in.samples = pairs(12);
        cases.push_back({ "twelve pairs", in, {}, {} });
    }
    {
        TMvgInput in;
        in.samples = pairs(9);
        cases.push_back({ "nine pairs", in, { TMvgCheckKind::FewPairs },
            { "Weniger als 10 Wertepaare:\rErgebnisse nur eingeschränkt aussagekräftig!" } });
    }
    {
        TMvgInput in;
        in.samples = pairs(2);
        cases.push_back({ "two pairs", in, { TMvgCheckKind::TooFewPairs },
            { "Weniger als 3 vollständige Wertepaare:\rAuswertung nicht möglich!" } });
    }
    {
        TMvgInput in;
        in.samples = pairs(12);
        // Row 3 has a missing B, and row 7 has no A value at all; both are reported by 1-based
        // row.
        in.samples[2].b = { std::nullopt };
        in.samples[6].a = {};
        in.samples.push_back(Sample("leer", {}, {})); // an empty row is no row
        cases.push_back({ "missing values", in, { TMvgCheckKind::MissingValue },
            { "Wertepaare unvollständig in Zl.   3; 7" } });
    }
    {
        TMvgInput in;
        // Start -1 makes row 1 hold -1 in both methods and row 2 hold A = 0. These are the rows
        // reported as values <= 0.
        in.samples = pairs(12, -1);
        in.difference = TMvgDifference::Relative;
        cases.push_back({ "relative with values <= 0", in, { TMvgCheckKind::NotPositiveForRelative },
            { "Relative Differenzen nur mit Werten > 0:\rWerte <= 0 in Zl.   1; 2" } });
    }
    {
        TMvgInput in;
        for (int i = 0; i < 12; ++i)
            in.samples.push_back(Sample("", { 5 }, { 5.0 + i }));
        cases.push_back({ "x constant", in, { TMvgCheckKind::NoVariationInA },
            { "Keine Variation in x-Werten (Methode A)" } });
    }
    {
        TMvgInput in;
        in.samples = pairs(12);
        // Level, lambda and allowed difference are all out of range at once; the three checks must
        // appear in this order.
        in.level = 80;
        in.lambda = 0;
        in.allowed = TMvgAllowed { -1, TMvgAllowedUnit::Percent };
        cases.push_back({ "parameters", in,
            { TMvgCheckKind::LevelOutOfRange, TMvgCheckKind::LambdaNotPositive,
                TMvgCheckKind::AllowedNotPositive },
            { "Vertrauensniveau nur von 90 bis 99.9 % zulässig!",
                "Fehlerverhältnis Lambda muss größer als 0 sein!",
                "Zulässige Differenz muss größer als 0 sein!" } });
    }
    {
        TMvgInput in;
        in.samples = pairs(12);
        in.lambdaSource = TMvgLambdaSource::Replicates;
        // Only A gets replicates, so there is no B scatter to estimate lambda from.
        in.samples[0].a = { 1.0, 1.2 }; // replicates of A only
        cases.push_back({ "lambda without replicates of B", in, { TMvgCheckKind::NoReplicateLambda },
            { "Fehlerverhältnis aus Mehrfachbestimmungen nicht bestimmbar:\r"
              "für beide Methoden Mehrfachbestimmungen mit Streuung erforderlich!" } });
    }
    for (const TCase& c : cases) {
        TMvgResult r = ComputeMethodComparison(c.input);
        EXPECT_EQ(Kinds(r.checks), c.kinds) << c.what;
        std::vector<std::string> messages;
        for (const TMvgCheck& check : r.checks)
            messages.push_back(MvgCheckMessage(check));
        EXPECT_EQ(messages, c.messages) << c.what;
        bool refused = false;
        // An input counts as refused when any of its kinds has refusal severity; it must then be
        // unevaluated and carry no pairs.
        for (TMvgCheckKind k : c.kinds)
            refused = refused || MvgSeverity(k) == TMvgSeverity::Refusal;
        EXPECT_EQ(r.evaluated, !refused) << c.what;
        if (!r.evaluated) {
            EXPECT_TRUE(r.pairs.empty()) << c.what;
        }
    }
}

TEST(MethodComparison, DegenerateSeriesNeverGiveNaN)
{
    struct TCase {
        const char* what;
        std::vector<double> a, b;
    };
    for (const TCase& c : { TCase { "identical methods", { 1, 2, 3, 4, 5 }, { 1, 2, 3, 4, 5 } },
             TCase { "B constant", { 1, 2, 3, 4, 5 }, { 3, 3, 3, 3, 3 } },
             TCase { "falling", { 1, 2, 3, 4, 5 }, { 5, 4, 3, 2, 1 } },
             TCase { "tiny values", { 1E-300, 2E-300, 3E-300 }, { 1E-300, 2E-300, 4E-300 } },
             TCase { "huge values", { 1E300, 2E300, 3E300 }, { 1E300, 2E300, 4E300 } } }) {
        TMvgInput in;
        for (std::size_t i = 0; i < c.a.size(); ++i)
            in.samples.push_back(Sample("", { c.a[i], c.a[i] * 1.01 }, { c.b[i], c.b[i] * 0.99 }));
        in.lambdaSource = TMvgLambdaSource::Replicates;
        // Levels 0 and the second A value, with the third left empty. At level 0 no percent can be
        // formed, which the last check requires.
        in.decisionLevels = { 0, c.a[1], std::nullopt };
        in.allowed = TMvgAllowed { 10, TMvgAllowedUnit::Percent };
        TMvgResult r = ComputeMethodComparison(in);
        ASSERT_TRUE(r.evaluated) << c.what;
        const TPassingBablok& pb = r.passingBablok;
        const TDeming& d = r.deming;
        const TBlandAltman& ba = r.blandAltman;
        std::vector<double> all { pb.slope.value, pb.slope.ci.lower, pb.slope.ci.upper, pb.intercept.value,
            pb.intercept.ci.lower, pb.intercept.ci.upper, pb.cusumStatistic, d.slope.value, d.slope.ci.lower,
            d.slope.ci.upper, d.intercept.value, d.intercept.ci.lower, d.intercept.ci.upper,
            ba.meanDifference.value, ba.meanDifference.ci.lower, ba.sdDifference, ba.loaLower.ci.lower,
            ba.loaUpper.ci.upper, ba.proportionalSlope.value, ba.proportionalSlope.ci.upper, r.lambda.value,
            r.lambda.sdA, r.lambda.sdB };
        for (const TMvgBias& b : r.biases)
            all.insert(all.end(), { b.bias.value, b.bias.ci.lower, b.bias.ci.upper, b.percent, b.allowed });
        // Every estimate, limit, lambda and bias must be finite, even for constant, falling,
        // identical or extreme series.
        for (double v : all)
            EXPECT_TRUE(std::isfinite(v)) << c.what;
        EXPECT_FALSE(r.biases[0].hasPercent) << c.what;
    }
}

}
