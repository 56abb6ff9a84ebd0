#pragma once

#include "stats/estimate.h"

#include <span>
#include <vector>

namespace zam {

// One point of the cusum test, in the order of the points' position along
// the regression line.
struct TCusumStep {
    int point = 0; // 0-based index into the data
    double residual = 0; // y - (a + b x), 0 on the line
    double score = 0; // +sqrt(L/l) above the line, -sqrt(l/L) below, 0 on it
    double cusum = 0; // the sum of the scores up to this point
};

// Passing-Bablok regression of y (method B) on x (method A): the slope is
// the shifted median of all pairwise slopes, the intercept the median of
// y - b x, and both intervals are the rank-based intervals of the method.
struct TPassingBablok {
    bool computable = false; // the shifted median is a finite slope
    TEstimate slope, intercept;
    long long slopes = 0; // N: the slopes ranked (pairs with equal x count as infinitely steep)
    long long shift = 0; // K: the slopes below -1
    // The cusum test for linearity.
    std::vector<TCusumStep> cusum;
    int above = 0, below = 0; // l and L: points above and below the line
    double cusumMax = 0; // the largest |cusum|
    double cusumStatistic = 0; // cusumMax / sqrt(L + 1)
    double cusumCritical = 0; // the Kolmogorov quantile at 1 - level
    bool linear = true; // cusumStatistic <= cusumCritical
};

// The ranks of the slope's interval. With C = z sqrt(n (n-1) (2n+5) / 18):
// - Reference: the lower bound at rank (N - C + 1) / 2 rounded to a half, a
//   half rank the mean of the two slopes beside it, the upper bound as far
//   from the top; the ranks of the reference results of the published
//   method comparison test case collection.
// - Original: M1 = round((N - C) / 2), M2 = N - M1 + 1 (Passing and Bablok
//   1983; Sen 1968 for the monotone case), one rank wider where
//   (N - C) / 2 has a fraction below one half.
// Both shifted by K.
enum class TPbRanks { Reference, Original };

// The relation the method assumes: positive (slopes of -1 left out, K the
// slopes below -1), or, for negatively correlated data, the mirror image
// (the regression of -y on x, its line mirrored back).
enum class TPbDirection { Positive, Negative };

struct TPbRule {
    TPbRanks ranks = TPbRanks::Reference;
    TPbDirection direction = TPbDirection::Positive;
};

// level is the confidence level as a fraction (0.95). Pairs of identical
// points and slopes of exactly -1 are left out, pairs with equal x rank as
// the steepest slopes. Equality is judged with a tolerance of 1E-12 of the
// largest |value|, so decimal data give the ties their decimals say.
TPassingBablok PassingBablok(
    std::span<const double> x, std::span<const double> y, double level, TPbRule rule = {});

// The lines that the slope's interval admits, each through the middle of
// the data: for a slope b' in the interval the intercept is g(b') =
// median(y - b' x). g is piecewise linear; it bends only where two points'
// residuals swap order, at a pairwise slope. The corners below are g at
// those bends inside the interval, at its ends and at the estimate, so the
// line's interval at any x0, the range of g(b') + b' x0 over the slope's
// interval, is the range over the corners.
struct TPassingBablokBand {
    struct TCorner {
        double slope = 0, intercept = 0;
    };
    bool computable = false;
    double slope = 0, intercept = 0; // the estimate
    std::vector<TCorner> corners;
    // An open side of the slope's interval lets g run to infinity, in the
    // direction that the median of x on the side of x0 gives.
    bool slopeLowerOpen = false, slopeUpperOpen = false;
    double medianX = 0;
};

TPassingBablokBand PassingBablokBand(
    std::span<const double> x, std::span<const double> y, const TPassingBablok& fit);

// The line's value a + b x0 with the range of g(b') + b' x0 over the slope's
// interval as its interval: it holds the value by construction, and at
// x0 = 0 with all x >= 0, where g falls as b' grows, it is the intercept's
// interval. A bound is open where g runs to infinity.
TEstimate PassingBablokLineAt(const TPassingBablokBand& band, double x0);

// The same for a single x0 (the band's corners found anew on each call).
TEstimate PassingBablokLineAt(
    std::span<const double> x, std::span<const double> y, const TPassingBablok& fit, double x0);

}
