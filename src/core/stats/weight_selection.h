#pragma once

#include "stats/weighted_regression.h"

#include <span>
#include <string>
#include <vector>

namespace zam {

// One weighting of the straight line judged on the standards: the sum of
// the absolute relative errors of the back-calculated contents,
// Σ|x̂ - x|/x as a fraction (100 times it is Σ|%RE|; standards at x = 0 have
// no relative error and are left out), the adjusted R² of the weighted fit
// (1 - (1 - R²) (n - 1)/(n - 2), R² from the weighted sums about the weighted
// mean) and the signs of the residuals in the order of x.
struct TWeightSelectionRow {
    TWeighting weighting = TWeighting::None;
    bool refused = false; // the weighting cannot be used with these data
    double sumAbsRelativeError = 0;
    double adjustedR2 = 0;
    std::string pattern; // '+', '-' or '0' per standard, by increasing x
};

struct TWeightSelection {
    std::vector<TWeightSelectionRow> rows; // in the order of kSelectionWeightings
    int proposal = -1; // the row of the smallest Σ|RE|, -1 when none could be judged
};

TWeightSelection SelectWeighting(std::span<const double> x, std::span<const double> y);

}
