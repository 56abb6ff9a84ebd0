#pragma once

#include "stats/regression.h"

#include <string>
#include <string_view>

namespace zam {

// Sentinels of the interval functions.
inline constexpr double kNotComputable = -0.0001;
inline constexpr double kFlatSlopeWidth = 10000;

// An interval of the mean of m measurements with the Student quantile t.
struct TMeanInterval {
    double m = 1;
    double t = 0;
};

// Half width of the prediction interval at x (y units); kNotComputable
// without enough data.
double PredictionHalfWidthLinear(const LinearFit& f, TMeanInterval interval, double x);
double PredictionHalfWidthQuadratic(const QuadraticFit& f, TMeanInterval interval, double x);

// Half width of the confidence interval of an analysis result x (x units).
double ConfidenceHalfWidthLinear(const LinearFit& f, TMeanInterval interval, double x);
double ConfidenceHalfWidthQuadratic(const QuadraticFit& f, TMeanInterval interval, double x);

// x from a measured y; the scales are the fit's xScale and yScale (the
// slope and curvature tests are taken in those units).
double InverseLinear(double y, double b, double a, double xScale = 1, double yScale = 1);
double InverseQuadratic(double a, double b, double c, double y, double xScale = 1, double yScale = 1);

// Smallest x from start on whose relative confidence half width (percent) is at
// most limitPercent; -1 when there is none.
double QuantificationLimit(const LinearFit& f, double start, TMeanInterval interval, double limitPercent);
double QuantificationLimit(const QuadraticFit& f, double start, TMeanInterval interval, double limitPercent);

// Equation texts of the reports; units in "[...]" or "(...)" are cut off the
// coefficient texts.
std::string WithoutUnit(std::string_view text);
std::string LinearEquationText(
    std::string_view yName, std::string_view intercept, std::string_view slope, std::string_view xName);
std::string QuadraticEquationText(std::string_view yName, std::string_view a, std::string_view b,
    std::string_view c, std::string_view xName);

}
