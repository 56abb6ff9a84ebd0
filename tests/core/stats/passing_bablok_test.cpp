#include "stats/median.h"
#include "stats/normal_quantile.h"
#include "stats/passing_bablok.h"
#include "support/method_comparison_data.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <random>
#include <string>
#include <vector>

namespace zam {

namespace {
    void ExpectNear(double value, double expected, double tolerance, const std::string& what)
    {
        EXPECT_NEAR(value, expected, tolerance) << what;
    }

    void ExpectFinite(const TPassingBablok& f)
    {
        for (double v : { f.slope.value, f.slope.ci.lower, f.slope.ci.upper, f.intercept.value,
                 f.intercept.ci.lower, f.intercept.ci.upper, f.cusumMax, f.cusumStatistic, f.cusumCritical })
            EXPECT_TRUE(std::isfinite(v));
        for (const TCusumStep& s : f.cusum)
            EXPECT_TRUE(std::isfinite(s.residual) && std::isfinite(s.score) && std::isfinite(s.cusum));
    }

    // Hand case 1 of tests/data/method_comparison/hand_cases.py: rows 1 and
    // 2 identical, rows 3 and 4 with equal x, rows 6 and 7 a slope below -1,
    // rows 8 and 9 a slope of exactly -1 in decimals (not in binary).
    const std::vector<double> kX1 { 1.0, 1.0, 2.1, 2.1, 3.0, 3.7, 4.2, 5.5, 6.1, 7.3, 8.0, 9.4 };
    const std::vector<double> kY1 { 1.2, 1.2, 2.0, 2.3, 3.4, 3.9, 2.8, 5.9, 5.3, 7.6, 8.6, 9.1 };
}

TEST(PassingBablok, SensExampleGivesTheRankIntervalOfTheOriginalMethod)
{
    // Sen (1968), J. Amer. Statist. Assoc. 63, 1379-1389: the 93 % interval
    // of the slope is [26/7, 35/8]; a monotone set, so Passing-Bablok is
    // Theil-Sen (as the R package deming checks in tests/pbtest.R). N = 21,
    // C = 1.81191 sqrt(7 * 6 * 19 / 18) = 12.064, M1 = round(4.468) = 4,
    // M2 = 18. Intercept 6 = median of y - 4x; its interval by hand: the
    // medians of y - 35/8 x (-0.75 1.25 2.5 2.5 4.625 5.875 6.25) and of
    // y - 26/7 x (..., 55/7, 55/7, ...).
    std::vector<double> t { 1, 2, 3, 4, 10, 12, 18 };
    std::vector<double> y { 9, 15, 19, 20, 45, 55, 78 };
    TPassingBablok f = PassingBablok(t, y, 0.93, { .ranks = TPbRanks::Original });
    ASSERT_TRUE(f.computable);
    EXPECT_EQ(f.slopes, 21);
    EXPECT_EQ(f.shift, 0);
    ExpectNear(f.slope.value, 4, 1E-15, "slope");
    ExpectNear(f.slope.ci.lower, 26.0 / 7, 1E-15, "slope lower");
    ExpectNear(f.slope.ci.upper, 35.0 / 8, 1E-15, "slope upper");
    ExpectNear(f.intercept.value, 6, 1E-14, "intercept");
    ExpectNear(f.intercept.ci.lower, 2.5, 1E-14, "intercept lower");
    ExpectNear(f.intercept.ci.upper, 55.0 / 7, 1E-14, "intercept upper");
    // Residuals -1 1 1 -2 -1 1 0 in the order along the line: scores +-1
    // (l = L = 3), sums -1 0 1 0 -1 0 0; H = 1, 1 / sqrt(3 + 1) = 0.5
    // against 1.2947.
    EXPECT_EQ(f.above, 3);
    EXPECT_EQ(f.below, 3);
    std::vector<double> sums;
    for (const TCusumStep& s : f.cusum)
        sums.push_back(s.cusum);
    EXPECT_EQ(sums, (std::vector<double> { -1, 0, 1, 0, -1, 0, 0 }));
    EXPECT_DOUBLE_EQ(f.cusumStatistic, 0.5);
    EXPECT_NEAR(f.cusumCritical, 1.2946745413538496, 1E-12);
    EXPECT_TRUE(f.linear);
}

TEST(PassingBablok, SlopesBelowMinusOneShiftTheMedian)
{
    // The R package deming, tests/pbtest.R: slope 1.05, intercept 1/8.
    std::vector<double> x { 1, 2, 3, 4, 5, 6 };
    std::vector<double> y { 2, 1.2, 4.1, 3.5, 6.3, 3 };
    TPassingBablok f = PassingBablok(x, y, 0.95);
    EXPECT_EQ(f.shift, 1);
    ExpectNear(f.slope.value, 1.05, 1E-15, "slope");
    ExpectNear(f.intercept.value, 0.125, 1E-15, "intercept");
}

TEST(PassingBablok, PublishedEstimatesAndIntervalsOfTheTestCaseCollection)
{
    // Estimates and 95 % intervals of the reference program Calanas, as the
    // R package mcr checks them (inst/unitTests/runit.mcPaBa.R). TD13 is TD9
    // times 1E12; TD75 is negatively correlated (its reference is the
    // mirrored fit), TD20 uncorrelated. N = 1225 and C = 1.959964 sqrt(50 49
    // 105 / 18) = 234.31: (N - C + 1) / 2 = 495.85 rounds to rank 496 and the
    // upper bound to rank 730 (plus K), where the original rule takes
    // round(495.35) = 495 and 731.
    struct TCase {
        const char* name;
        TPbDirection direction;
        double intercept, interceptLower, interceptUpper, slope, slopeLower, slopeUpper;
    };
    const TCase cases[] = {
        { "td9", TPbDirection::Positive, -2.44854969408334E-07, -5.11589054457244E-06, 2.05171478796142E-06,
            0.991592719686709, 0.88402817327764, 1.12373138870351 },
        { "td13", TPbDirection::Positive, -244854.969408333, -5115890.544572, 2051714.78796142,
            0.991592719686709, 0.88402817327764, 1.12373138870351 },
        { "td15", TPbDirection::Positive, -0.639752984809869, -2.3330808182894, 0.840973102642057,
            1.02058852149448, 0.95848878631593, 1.09232009780764 },
        { "td41", TPbDirection::Positive, -1.74861851923587, -8.32583620193478, 0.773029866408987,
            0.996354386947289, 0.92273624446357, 1.12979173135459 },
        { "td75", TPbDirection::Negative, 99.8952889829088, 95.1117211094814, 106.103632460656,
            -0.995207226008001, -1.08090010053621, -0.908985813824519 },
        { "td20", TPbDirection::Negative, 10.4644989393406, 9.71867624035348, 11.6101730965558,
            -0.00797410004149966, -0.0288699851859214, 0.010701458632505 },
    };
    for (const TCase& c : cases) {
        test::TPairedData d = test::ReadPairedData(c.name);
        ASSERT_EQ(d.x.size(), 50U) << c.name;
        TPassingBablok f = PassingBablok(d.x, d.y, 0.95, { .direction = c.direction });
        std::string name = c.name;
        auto rel = [](double v) { return std::fabs(v) * 1E-12; };
        ExpectNear(f.slope.value, c.slope, 1E-13, name + " slope");
        ExpectNear(f.slope.ci.lower, c.slopeLower, 1E-13, name + " slope lower");
        ExpectNear(f.slope.ci.upper, c.slopeUpper, 1E-13, name + " slope upper");
        ExpectNear(f.intercept.value, c.intercept, rel(c.intercept), name + " intercept");
        ExpectNear(f.intercept.ci.lower, c.interceptLower, rel(c.interceptLower), name + " intercept lower");
        ExpectNear(f.intercept.ci.upper, c.interceptUpper, rel(c.interceptUpper), name + " intercept upper");
        EXPECT_EQ(f.slopes, 1225) << c.name;
        ExpectFinite(f);
    }
    // the original rule is one rank wider on either side here: TD15's
    // intercept bound 0.8518 instead of 0.8410 (1.3 %)
    test::TPairedData d = test::ReadPairedData("td15");
    TPassingBablok original = PassingBablok(d.x, d.y, 0.95, { .ranks = TPbRanks::Original });
    EXPECT_LT(original.slope.ci.lower, 0.95848878631593 - 1E-4);
    EXPECT_GT(original.slope.ci.upper, 1.09232009780764 + 1E-4);
    EXPECT_NEAR(original.intercept.ci.upper, 0.8517785096027417, 1E-12);
}

TEST(PassingBablok, AHalfRankTakesTheMeanOfItsNeighbours)
{
    // Sen's data with the reference rule: N - C = 21 - 12.064 = 8.936 rounds
    // to 9, so the lower bound is rank (9 + 1) / 2 = 5 and the upper rank 17
    // (one narrower than the original rule); at 90 % C = 1.644854 sqrt(7 6
    // 19 / 18) = 10.953, N - C = 10.047 rounds to 10: rank 5.5, the mean of
    // the 5th and 6th slopes, and 16.5. The 21 slopes in order (each by hand
    // from the seven points): 1 5/2 11/3 26/7 15/4 23/6 59/15 63/16 4 4 4 4
    // 69/17 33/8 29/7 25/6 46/11 35/8 5 5 6.
    std::vector<double> t { 1, 2, 3, 4, 10, 12, 18 };
    std::vector<double> y { 9, 15, 19, 20, 45, 55, 78 };
    TPassingBablok at93 = PassingBablok(t, y, 0.93);
    ExpectNear(at93.slope.ci.lower, 15.0 / 4, 1E-15, "93 % lower");
    ExpectNear(at93.slope.ci.upper, 46.0 / 11, 1E-15, "93 % upper");
    TPassingBablok at90 = PassingBablok(t, y, 0.90);
    ExpectNear(at90.slope.ci.lower, (15.0 / 4 + 23.0 / 6) / 2, 1E-15, "90 % lower");
    ExpectNear(at90.slope.ci.upper, (25.0 / 6 + 46.0 / 11) / 2, 1E-15, "90 % upper");
}

TEST(PassingBablok, ManyPointsGiveTheRanksOfAFullSort)
{
    // 1000 points: the slopes are selected from a band that a sample
    // brackets; here every slope is sorted instead and the ranks of the
    // method are read off (continuous data: no ties, no -1, no equal x).
    std::mt19937 random(7);
    std::normal_distribution<double> noise(0, 1);
    std::vector<double> x, y;
    for (int i = 0; i < 1000; ++i) {
        double level = 1 + 0.1 * i;
        x.push_back(level + 0.5 * noise(random));
        y.push_back(1.03 * level + 0.2 + 0.6 * noise(random));
    }
    std::vector<double> slopes;
    for (std::size_t i = 0; i < x.size(); ++i) {
        for (std::size_t j = i + 1; j < x.size(); ++j)
            slopes.push_back((y[j] - y[i]) / (x[j] - x[i]));
    }
    std::sort(slopes.begin(), slopes.end());
    auto N = static_cast<long long>(slopes.size());
    auto K = static_cast<long long>(
        std::count_if(slopes.begin(), slopes.end(), [](double s) { return s < -1; }));
    double C = 1.959963984540054 * std::sqrt(1000.0 * 999 * 2005 / 18);
    auto rank = [&](long long r) { return slopes[static_cast<std::size_t>(r - 1)]; };
    // a rank given two times: a half rank is the mean of its neighbours
    auto halfRank = [&](long long twice) { return (rank(twice / 2 + K) + rank((twice + 1) / 2 + K)) / 2; };

    TPassingBablok f = PassingBablok(x, y, 0.95);
    ASSERT_TRUE(f.computable);
    EXPECT_EQ(f.slopes, N);
    EXPECT_EQ(f.shift, K);
    EXPECT_EQ(f.slope.value, (rank(N / 2 + K) + rank(N / 2 + 1 + K)) / 2); // N = 499500 is even
    auto n = static_cast<double>(N);
    EXPECT_EQ(f.slope.ci.lower, halfRank(static_cast<long long>(std::round(n - C)) + 1));
    EXPECT_EQ(f.slope.ci.upper, halfRank(static_cast<long long>(std::round(n + C)) + 1));

    auto M1 = static_cast<long long>(std::round((n - C) / 2));
    TPassingBablok original = PassingBablok(x, y, 0.95, { .ranks = TPbRanks::Original });
    EXPECT_EQ(original.slope.ci.lower, rank(M1 + K));
    EXPECT_EQ(original.slope.ci.upper, rank(N - M1 + 1 + K));
}

TEST(PassingBablok, TiesEqualXAndMinusOneAsTheDecimalsSay)
{
    // hand_cases.py, case 1: 66 pairs less the identical pair and the -1
    // leave N = 64 (one of them vertical), K = 1. C = 1.959964 sqrt(12 * 11
    // * 29 / 18) = 28.582, M1 = round(17.709) = 18, M2 = 47; the slope is
    // the mean of the ranks 33 and 34.
    TPassingBablok f = PassingBablok(kX1, kY1, 0.95);
    ASSERT_TRUE(f.computable);
    EXPECT_EQ(f.slopes, 64);
    EXPECT_EQ(f.shift, 1);
    ExpectNear(f.slope.value, 64.0 / 63, 1E-15, "slope");
    ExpectNear(f.slope.ci.lower, 0.890625, 1E-15, "slope lower");
    ExpectNear(f.slope.ci.upper, 1.1, 1E-15, "slope upper");
    ExpectNear(f.intercept.value, 0.1753968253968254, 1E-15, "intercept");
    ExpectNear(f.intercept.ci.lower, -0.185, 1E-15, "intercept lower");
    ExpectNear(f.intercept.ci.upper, 0.5171875, 1E-15, "intercept upper");
    EXPECT_EQ(f.above, 6);
    EXPECT_EQ(f.below, 6);
    std::vector<int> order;
    std::vector<double> sums;
    for (const TCusumStep& s : f.cusum) {
        order.push_back(s.point);
        sums.push_back(s.cusum);
    }
    EXPECT_EQ(order, (std::vector<int> { 0, 1, 2, 3, 4, 6, 5, 8, 7, 9, 10, 11 }));
    std::vector<double> expected { 1, 2, 1, 0, 1, 0, -1, -2, -1, 0, 1, 0 };
    for (std::size_t i = 0; i < sums.size(); ++i)
        EXPECT_NEAR(sums[i], expected[i], 1E-15) << i;
    EXPECT_NEAR(f.cusumStatistic, 2 / std::sqrt(7.0), 1E-15);
    EXPECT_NEAR(f.cusumCritical, 1.3580986393225506, 1E-12);
    EXPECT_TRUE(f.linear);

    TEstimate atZero = PassingBablokLineAt(kX1, kY1, f, 0);
    EXPECT_DOUBLE_EQ(atZero.value, f.intercept.value);
    EXPECT_DOUBLE_EQ(atZero.ci.lower, f.intercept.ci.lower);
    EXPECT_DOUBLE_EQ(atZero.ci.upper, f.intercept.ci.upper);
}

TEST(PassingBablok, TheUnitChangesNoRankAndNoTie)
{
    TPassingBablok base = PassingBablok(kX1, kY1, 0.95);
    for (double unit : { 1E-9, 1E9 }) {
        std::vector<double> x, y;
        for (std::size_t i = 0; i < kX1.size(); ++i) {
            x.push_back(kX1[i] * unit);
            y.push_back(kY1[i] * unit);
        }
        TPassingBablok f = PassingBablok(x, y, 0.95);
        EXPECT_EQ(f.slopes, base.slopes) << unit;
        EXPECT_EQ(f.shift, base.shift) << unit;
        EXPECT_NEAR(f.slope.value, base.slope.value, 1E-14) << unit;
        EXPECT_NEAR(f.intercept.ci.upper / unit, base.intercept.ci.upper, 1E-13) << unit;
        EXPECT_EQ(f.above, base.above) << unit;
        EXPECT_EQ(f.below, base.below) << unit;
    }
}

TEST(PassingBablok, DegenerateDataGiveNoLineAndNoNaN)
{
    struct TCase {
        const char* what;
        std::vector<double> x, y;
        bool computable;
    };
    for (const TCase& c : { TCase { "one point", { 1 }, { 1 }, false },
             TCase { "mostly vertical", { 1, 1, 1, 2 }, { 1, 2, 3, 4 }, false },
             TCase { "falling", { 1, 2, 3, 4, 5 }, { 10, 8, 6, 4, 2 }, false },
             TCase { "identical points", { 2, 2, 2 }, { 3, 3, 3 }, false },
             TCase { "exact line", { 1, 2, 3, 4, 5, 6, 7, 8, 9, 10 }, { 1, 2, 3, 4, 5, 6, 7, 8, 9, 10 },
                 true } }) {
        TPassingBablok f = PassingBablok(c.x, c.y, 0.95);
        EXPECT_EQ(f.computable, c.computable) << c.what;
        ExpectFinite(f);
        TEstimate at = PassingBablokLineAt(c.x, c.y, f, 5);
        EXPECT_TRUE(std::isfinite(at.value) && std::isfinite(at.ci.lower) && std::isfinite(at.ci.upper))
            << c.what;
    }
    // on the identity line every residual is 0: no score, no deviation
    TPassingBablok line
        = PassingBablok(std::vector<double> { 1, 2, 3, 4, 5 }, std::vector<double> { 1, 2, 3, 4, 5 }, 0.95);
    EXPECT_EQ(line.slope.value, 1);
    EXPECT_EQ(line.above + line.below, 0);
    EXPECT_EQ(line.cusumStatistic, 0);
    EXPECT_TRUE(line.linear);
}

TEST(PassingBablok, FewPointsLeaveTheIntervalOpen)
{
    // n = 3: C = 1.96 sqrt(3 * 2 * 11 / 18) = 3.75 > N, so M1 < 1 and M2 > N
    TPassingBablok f
        = PassingBablok(std::vector<double> { 1, 2, 3 }, std::vector<double> { 1.1, 1.9, 3.2 }, 0.95);
    ASSERT_TRUE(f.computable);
    EXPECT_TRUE(f.slope.ci.lowerOpen);
    EXPECT_TRUE(f.slope.ci.upperOpen);
    EXPECT_TRUE(f.intercept.ci.lowerOpen && f.intercept.ci.upperOpen);
    EXPECT_TRUE(f.slope.ci.Contains(1));
}

TEST(PassingBablok, TheLineAtXcHoldsItsEstimateWhereTheMedianBends)
{
    // x 2 5 8 9 10 11, y 4 3 8 11 8 13, 80 %. Slopes: -3, -1/3, 0, 1/2,
    // 2/3, 1 (4 pairs), 5/3 (3 pairs), 2, 3, 5: N = 15, K = 1, C = 1.28155
    // sqrt(6 * 5 * 17 / 18) = 6.822, M1 = round(4.089) = 4, M2 = 12; b =
    // rank 9 = 1, bL = rank 5 = 2/3, bU = rank 13 = 2, a = median(2 -2 0 2
    // -2 2) = 1. At Xc = 7 the line is 8; g(s) = median(y - s (x - 7)) =
    // median(4 + 5s, 3 + 2s, 8 - s, 11 - 2s, 8 - 3s, 13 - 4s) at the ends
    // and at the slopes inside, where several residuals cross at once:
    //   s = 2/3: 13/3 6 22/3 22/3 29/3 31/3 -> 22/3
    //   s = 1:   5 5 7 9 9 9                 -> 8
    //   s = 5/3: 3 19/3 19/3 19/3 23/3 37/3  -> 19/3
    //   s = 2:   2 5 6 7 7 14                -> 13/2
    // g is linear in between: the interval is [19/3, 8]. The medians at the
    // ends alone, [13/2, 22/3], miss the line's own value.
    std::vector<double> x { 2, 5, 8, 9, 10, 11 };
    std::vector<double> y { 4, 3, 8, 11, 8, 13 };
    // the ranks of the original method, as worked out above
    TPassingBablok f = PassingBablok(x, y, 0.80, { .ranks = TPbRanks::Original });
    ASSERT_TRUE(f.computable);
    EXPECT_EQ(f.slopes, 15);
    EXPECT_EQ(f.shift, 1);
    ExpectNear(f.slope.value, 1, 1E-15, "slope");
    ExpectNear(f.slope.ci.lower, 2.0 / 3, 1E-15, "slope lower");
    ExpectNear(f.slope.ci.upper, 2, 1E-15, "slope upper");
    TEstimate at = PassingBablokLineAt(x, y, f, 7);
    ExpectNear(at.value, 8, 1E-14, "line at 7");
    ASSERT_TRUE(at.ci.Bounded());
    ExpectNear(at.ci.lower, 19.0 / 3, 1E-14, "lower at 7");
    ExpectNear(at.ci.upper, 8, 1E-14, "upper at 7");
    // At 0 with positive x g falls with s: the intercept's interval,
    // median(y - 2x) = -15/2 and median(y - 2/3 x) = 8/3.
    TEstimate atZero = PassingBablokLineAt(x, y, f, 0);
    ExpectNear(atZero.ci.lower, -7.5, 1E-14, "lower at 0");
    ExpectNear(atZero.ci.upper, 8.0 / 3, 1E-14, "upper at 0");
    EXPECT_DOUBLE_EQ(atZero.ci.lower, f.intercept.ci.lower);
    EXPECT_DOUBLE_EQ(atZero.ci.upper, f.intercept.ci.upper);
}

namespace {
    // The range of g(s) = median(y - s (x - x0)) by brute force: g at both
    // ends and at every pairwise slope between them, each by selection. An
    // open end of the slope's interval reaches past every pairwise slope;
    // beyond them g is a straight line, and its rise there tells the open
    // side of the result.
    TInterval BruteForceLineInterval(
        const std::vector<double>& x, const std::vector<double>& y, const TInterval& slope, double x0)
    {
        auto g = [&](double s) {
            std::vector<double> r;
            for (std::size_t i = 0; i < x.size(); ++i)
                r.push_back(y[i] - s * (x[i] - x0));
            return Median(r);
        };
        std::vector<double> slopes;
        double steepest = 0;
        for (std::size_t i = 0; i < x.size(); ++i) {
            for (std::size_t j = i + 1; j < x.size(); ++j) {
                if (x[i] != x[j]) {
                    slopes.push_back((y[j] - y[i]) / (x[j] - x[i]));
                    steepest = std::max(steepest, std::fabs(slopes.back()));
                }
            }
        }
        double from = slope.lowerOpen ? -std::numeric_limits<double>::infinity() : slope.lower;
        double to = slope.upperOpen ? std::numeric_limits<double>::infinity() : slope.upper;
        std::vector<double> values;
        for (double s : slopes) {
            if (s >= from && s <= to)
                values.push_back(g(s));
        }
        if (!slope.lowerOpen)
            values.push_back(g(slope.lower));
        if (!slope.upperOpen)
            values.push_back(g(slope.upper));
        TInterval ci { *std::min_element(values.begin(), values.end()),
            *std::max_element(values.begin(), values.end()) };
        double far = 2 * steepest + 2;
        auto runsOff = [&](double rise) {
            // past the last crossing g changes by -(median x - x0) per unit
            if (rise < -1E-9)
                ci.lowerOpen = true;
            if (rise > 1E-9)
                ci.upperOpen = true;
        };
        if (slope.upperOpen)
            runsOff(g(far + 1) - g(far));
        if (slope.lowerOpen)
            runsOff(g(-far - 1) - g(-far));
        return ci;
    }
}

TEST(PassingBablok, TheLineIntervalIsTheRangeOfTheMedianOverTheSlopeInterval)
{
    // Random sets with decimals (ties, several crossings at one slope),
    // Xc outside, at the edges of and inside the data; small sets leave the
    // slope's interval open on one side or both.
    struct TCase {
        unsigned seed;
        int n;
        double level;
    };
    for (TCase c :
        { TCase { 1, 40, 0.95 }, { 2, 40, 0.95 }, { 3, 25, 0.90 }, { 4, 60, 0.99 }, { 5, 12, 0.95 },
            { 6, 8, 0.95 }, { 7, 5, 0.95 }, { 8, 4, 0.95 }, { 9, 3, 0.95 }, { 10, 150, 0.95 } }) {
        std::mt19937 random(c.seed);
        std::normal_distribution<double> noise(0, 1);
        auto decimal = [](double v) { return std::round(v * 10) / 10; };
        std::vector<double> x, y;
        for (int i = 0; i < c.n; ++i) {
            double level = 2 + 40.0 * i / c.n;
            x.push_back(decimal(level + 0.8 * noise(random)));
            y.push_back(decimal(1.03 * level + 0.5 + noise(random)));
        }
        if (c.n == 5)
            x[3] = x[2]; // a vertical pair: the upper rank among the verticals
        TPassingBablok f = PassingBablok(x, y, c.level);
        ASSERT_TRUE(f.computable) << c.seed;
        std::vector<double> sorted = x;
        std::sort(sorted.begin(), sorted.end());
        double medianX = Median(x);
        TPassingBablokBand band = PassingBablokBand(x, y, f);
        for (double x0 : { sorted.front() - 10, sorted.front(), sorted[sorted.size() / 3], medianX,
                 sorted[2 * sorted.size() / 3], sorted.back(), sorted.back() + 10 }) {
            std::string what = "seed " + std::to_string(c.seed) + " at " + std::to_string(x0);
            TEstimate e = PassingBablokLineAt(band, x0);
            TInterval expected = BruteForceLineInterval(x, y, f.slope.ci, x0);
            EXPECT_TRUE(e.ci.Contains(e.value)) << what;
            EXPECT_EQ(e.ci.lowerOpen, expected.lowerOpen) << what;
            EXPECT_EQ(e.ci.upperOpen, expected.upperOpen) << what;
            if (!e.ci.lowerOpen) {
                EXPECT_NEAR(e.ci.lower, expected.lower, 1E-11) << what;
            }
            if (!e.ci.upperOpen) {
                EXPECT_NEAR(e.ci.upper, expected.upper, 1E-11) << what;
            }
            TEstimate single = PassingBablokLineAt(x, y, f, x0);
            EXPECT_EQ(single.ci.lower, e.ci.lower) << what;
            EXPECT_EQ(single.ci.upper, e.ci.upper) << what;
        }
        if (sorted.front() > 0) {
            TEstimate atZero = PassingBablokLineAt(band, 0);
            EXPECT_EQ(atZero.ci.lowerOpen, f.intercept.ci.lowerOpen) << c.seed;
            EXPECT_EQ(atZero.ci.upperOpen, f.intercept.ci.upperOpen) << c.seed;
            EXPECT_NEAR(atZero.ci.lower, f.intercept.ci.lower, 1E-12) << c.seed;
            EXPECT_NEAR(atZero.ci.upper, f.intercept.ci.upper, 1E-12) << c.seed;
        }
    }
}

TEST(PassingBablok, AnOpenSlopeIntervalLeavesTheLineOpenOnlyWhereTheMedianRunsOff)
{
    // n = 3, both ends of the slope's interval open. Residuals at x0 = 2:
    // 1.1 + s, 1.9, 3.2 - s; the median is 1.9 below s = 0.8 and above
    // s = 1.3, between them min(1.1 + s, 3.2 - s), 2.15 at s = 1.05. Away
    // from the middle x the median of y - s (x - x0) runs off both ways.
    std::vector<double> x { 1, 2, 3 };
    std::vector<double> y { 1.1, 1.9, 3.2 };
    TPassingBablok f = PassingBablok(x, y, 0.95);
    ASSERT_TRUE(f.slope.ci.lowerOpen && f.slope.ci.upperOpen);
    TEstimate middle = PassingBablokLineAt(x, y, f, 2);
    ASSERT_TRUE(middle.ci.Bounded());
    EXPECT_NEAR(middle.value, 2.15, 1E-14);
    EXPECT_NEAR(middle.ci.lower, 1.9, 1E-14);
    EXPECT_NEAR(middle.ci.upper, 2.15, 1E-14);
    for (double x0 : { 0.0, 1.5, 2.5, 4.0 }) {
        TEstimate e = PassingBablokLineAt(x, y, f, x0);
        EXPECT_TRUE(e.ci.lowerOpen && e.ci.upperOpen) << x0;
    }
}

}
