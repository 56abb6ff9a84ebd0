#pragma once

#include "stats/weighted_regression.h"

#include <optional>

namespace zam {

// The content of a sample signal from a weighted straight line (the fit of
// FitWeightedLinear, weights of mean 1), with
//   s_x0 = (sy/|b|) √(1/(w0 m) + 1/Σw + (ȳ0 - ȳw)² / (b² Qxx))
// and the confidence interval x̂ ± t s_x0. w0 is the weight at x̂ (or given).
// With every weight 1 these are the unweighted formulas.
struct TWeightedPrediction {
    double signal = 0, content = 0, standardError = 0, ciLower = 0, ciUpper = 0, weight = 1;
    bool computable = false; // a slope and a residual standard deviation
};

struct TPredictionParams {
    double m = 1; // replicates of the signal
    double t = 0; // two-sided Student quantile, n - 2 degrees of freedom
    std::optional<double> weight; // the weight of the signal when given
};

double WeightedSx0(const LinearFit& f, double signal, double m, double w0);
// The second degree's standard error of a content x from m measurements
// with the weight w0: sy √(1/(w0 m) + 1/n + leverage(x)) / |b + 2 c x|;
// 0 where the slope vanishes or the system is not determined.
double WeightedQuadraticSx0(const QuadraticFit& f, double x, double m, double w0);
TWeightedPrediction PredictWeighted(
    const LinearFit& f, const TWeightModel& model, double signal, const TPredictionParams& params);

// Decision, detection and quantification limits under weighting, each with
// the weight at the limit itself (a fixed point, iterated from the
// unweighted value):
//   xNG = tk (sy/|b|) √(1/(w(xNG) m) + 1/Σw + x̄w²/Qxx),  yk = a + b xNG,
//   xEG = xNG + tk (sy/|b|) √(1/(w(xEG) m) + 1/Σw + x̄w²/Qxx),
//   xBG = k tq (sy/|b|) √(1/(w(xBG) m) + 1/Σw + (xBG - x̄w)²/Qxx).
// With every weight 1 they are the limits of DIN 32645 (xEG = 2 xNG).
struct TLimitParams {
    double m = 1;
    double tk = 0; // one-sided, alpha of the limits
    double tq = 0; // two-sided, alpha of the limits
    double k = 3;
};

struct TWeightedLimits {
    double yk = 0, xNG = 0, xEG = 0;
    double xBG = -1; // -1 when no fixed point was found
    double wNG = 1, wEG = 1, wBG = 1; // the weights at the limits
    bool outside = false; // a limit lies outside the calibrated range, its weight from the nearest end
    bool computable = false;
};

TWeightedLimits WeightedLimits(const LinearFit& f, const TWeightModel& model, const TLimitParams& params);

// The same for the second degree in the form its unweighted limits take
// (the slope b at 0, S = 1/n + the leverage of x = 0):
//   xNG = tk (sy/|b|) √(1/(w(xNG) m) + S),  yk = a + b xNG,
//   xEG = xNG + tk (sy/|b|) √(1/(w(xEG) m) + S),
//   xBG = k tq sy √(1/(w(xBG) m) + 1/n + leverage(xBG)) / |b + 2 c xBG|.
TWeightedLimits WeightedQuadraticLimits(
    const QuadraticFit& f, const TWeightModel& model, const TLimitParams& params, double S);

}
