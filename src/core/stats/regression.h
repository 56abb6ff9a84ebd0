#pragma once

#include <span>
#include <string>
#include <vector>

namespace zam {

// Least-squares fits with a mask ("0" includes a point, anything else
// excludes it). Residuals are computed for every point.
//
// Every zero threshold of the fits and of what is computed from them is
// taken in units of the data: a quantity of dimension x^a y^b is compared
// with threshold * xScale^a * yScale^b, so a change of unit changes no
// verdict. The scales are the largest |x| and |y| of all points, excluded
// ones too (1 when that is 0), so a test fit of the outlier search and the
// fit it tests share them.

struct LinearFit {
    double n = 1;
    double xMin = 0, xMax = 0, xMean = 0, yMean = 0;
    double a = 0, b = 0;
    double sy = 0, sx0 = 0, vx0 = 0;
    double Qxx = 0, Qxy = 0, Qyy = 0;
    double r = 0;
    double xAllMin = 0, xAllMax = 0, yAllMin = 0, yAllMax = 0;
    int worst = 0; // 1-based, 0 when no point is included
    double xScale = 1, yScale = 1;
};

struct QuadraticFit {
    double n = 1;
    double xMin = 0, xMax = 0;
    double xMean = 0; // absolute value of the mean of x
    double yMean = 0;
    double a = 0, b = 0, c = 0;
    double sy = 0, sx0 = 0, vx0 = 0;
    // Sums of products of the deviations of x, x^2 and y from their means;
    // Sx2 is the plain sum of x^2.
    double Qxx = 0, Qxy = 0, Qx3 = 0, Qx4 = 0, Qx2y = 0, Sx2 = 0;
    double xAllMin = 0, xAllMax = 0, yAllMin = 0, yAllMax = 0;
    int worst = 0;
    double xScale = 1, yScale = 1;
};

template <typename Fit> struct TFitResult {
    Fit fit;
    std::vector<double> residuals;
    std::string mask; // the outliers found ("1"), for the searches
};

// Qx4 Qxx - Qx3^2 when it is clearly above rounding noise (at least 1E-10
// of Qx4 Qxx), else 0: the second degree is then not determined by the
// data (two x levels, or x and x^2 nearly proportional).
double ConditionedDq(const QuadraticFit& f);

// x and y of equal length (the shorter one decides); an empty mask includes all.
TFitResult<LinearFit> FitLinear(
    std::span<const double> x, std::span<const double> y, const std::string& mask = {});
TFitResult<QuadraticFit> FitQuadratic(
    std::span<const double> x, std::span<const double> y, const std::string& mask = {});

// The units of a series, taken once for all fits of an outlier search.
struct TFitScales {
    double x = 1, y = 1;
};
TFitScales FitScalesOf(std::span<const double> x, std::span<const double> y);
TFitResult<LinearFit> FitLinear(
    std::span<const double> x, std::span<const double> y, const std::string& mask, TFitScales scales);
TFitResult<QuadraticFit> FitQuadratic(
    std::span<const double> x, std::span<const double> y, const std::string& mask, TFitScales scales);

}
