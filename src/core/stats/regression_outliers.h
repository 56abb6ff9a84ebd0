#pragma once

#include "stats/regression.h"

#include <span>

namespace zam {

// The outlier search by the prediction interval. With keep off the fit of all
// points comes back (the mask still shows the outliers), with keep on the
// last accepted fit.
TFitResult<LinearFit> FitLinearWithOutliers(
    std::span<const double> x, std::span<const double> y, double alpha, bool keep);
TFitResult<QuadraticFit> FitQuadraticWithOutliers(
    std::span<const double> x, std::span<const double> y, double alpha, bool keep);

}
