#pragma once

#include "stats/regression.h"

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace zam {

// Weighted least squares for calibrations over wide working ranges, where the
// scatter grows with the content. The weights are normalised to a mean of 1
// over the points, so Σw = n and the fit records keep the meaning of their
// unweighted fields: xMean and yMean are the weighted means, Qxx, Qxy ... the
// weighted sums of the deviations from them, sy the weighted residual
// standard deviation (that of a point of average weight), and every interval
// formula of the unweighted fits holds with 1/m replaced by 1/(w0 m).

enum class TWeighting { None, InvX, InvX2, InvX05, InvY, InvY2, InvY05, InvS2, Column };

// The weightings a calibration may be given, and the rows of the weight
// selection (the selection adds 1/x^0.5 and 1/y^0.5).
inline constexpr TWeighting kChoosableWeightings[] = { TWeighting::None, TWeighting::InvX, TWeighting::InvX2,
    TWeighting::InvY, TWeighting::InvY2, TWeighting::InvS2, TWeighting::Column };
inline constexpr TWeighting kSelectionWeightings[] = { TWeighting::None, TWeighting::InvX, TWeighting::InvX2,
    TWeighting::InvX05, TWeighting::InvY, TWeighting::InvY2, TWeighting::InvY05 };

// "none", "1/x", "1/x2", "1/x0.5", "1/y", "1/y2", "1/y0.5", "1/s2", "column":
// the code in files, on the command line and in JSON.
std::string_view WeightingCode(TWeighting w);
std::optional<TWeighting> WeightingOfCode(std::string_view code);
// The text of the pages and the dialog ("keine", "1/x²", "1/s² (Wiederholungen)" ...).
std::string_view WeightingText(TWeighting w);

// What a weighting makes of the standards, and the weight it gives any x.
struct TWeightModel {
    TWeighting kind = TWeighting::None;
    // The normalised weight of every point (mean 1); empty when refused.
    std::vector<double> w;
    // The German reason when the weighting cannot be used with these data.
    std::string refusal;
    // Standards at x = 0 (1/x...) or with y <= 0 (1/y...) that took the weight
    // of the smallest positive x or y, since their own would be infinite.
    int replaced = 0;
    // 1/s²: the standard deviation as a function of the content, s0 + s1 x,
    // fitted to the standard deviations of the replicates of every level.
    double s0 = 0, s1 = 0;
    // What the weights are taken between: x or y of the standards (positive
    // part), the line that gives y at x for 1/y, the raw mean.
    double lo = 1, hi = 1, meanRaw = 1;
    double a = 0, b = 0;
    double sFloor = 0; // 1/s²: the smallest positive standard deviation of a level
    std::vector<double> x, raw; // column weights by standard

    bool Refused() const { return !refusal.empty(); }
    // The normalised weight at x, the weights outside the calibrated range
    // taken at its nearest end (never 0, never infinite).
    double WeightAt(double xAt) const;
    // true when WeightAt(xAt) had to take the nearest end of the range.
    bool OutsideRange(double xAt) const;
};

// The weights of the standards; column holds the third column for
// TWeighting::Column. For 1/y the line for weights at other contents is set
// by SetLine once the fit is known.
TWeightModel WeightsOf(TWeighting kind, std::span<const double> x, std::span<const double> y,
    std::span<const double> column = {});
void SetLine(TWeightModel& model, double a, double b);

// The fits with weights w (normalised as above); every point is included.
TFitResult<LinearFit> FitWeightedLinear(
    std::span<const double> x, std::span<const double> y, std::span<const double> w);
TFitResult<QuadraticFit> FitWeightedQuadratic(
    std::span<const double> x, std::span<const double> y, std::span<const double> w);

// The residuals divided by their standard deviation: r √w / sy (0 when sy is 0).
std::vector<double> StandardisedResiduals(
    std::span<const double> residuals, std::span<const double> w, double sy);

}
