#pragma once

#include "stats/estimate.h"

#include <span>

namespace zam {

// Deming regression of y (method B) on x (method A) for the error ratio
// lambda = variance of the errors of y / variance of the errors of x
// (1: orthogonal regression), with jackknife intervals: the estimates of
// all points, their standard errors from the pseudo-values of the n fits
// that leave one point out, and t with n - 2 degrees of freedom.
struct TDeming {
    bool computable = false; // the line is determined: x and y vary together, or y does not vary
    bool ciComputable = false; // every fit without one point is determined as well
    double lambda = 1;
    TEstimate slope, intercept;
    double slopeSe = 0, interceptSe = 0, covariance = 0; // jackknife
    double t = 0; // the t quantile of the intervals
};

// level is the confidence level as a fraction (0.95); t is the exact
// quantile t(n - 2, (1 - level) / 2).
TDeming Deming(std::span<const double> x, std::span<const double> y, double lambda, double level);

// The line's value at x0 with its jackknife interval (the pseudo-values of
// a + b x0, whose variance uses the covariance of a and b).
TEstimate DemingLineAt(const TDeming& fit, double x0);

}
