#pragma once

#include "stats/weighted_limits.h"

#include <optional>
#include <span>
#include <string>
#include <vector>

namespace zam {

class TSectionFile;

// Contents of sample signals from an evaluated calibration, with the
// straight line as evaluated (weighted when the calibration has a
// weighting): content, standard error s_x0 and the confidence interval at
// the calibration's probability P (two-sided, n - 2 degrees of freedom).
struct TPredictRequest {
    double m = 1; // replicates of each signal
    std::optional<double> weight; // the weight of the signals, else from the weighting
};

struct TPredictOutcome {
    std::string error; // German, empty when the predictions hold
    TWeighting weighting = TWeighting::None;
    std::vector<TWeightedPrediction> predictions;
    // the Mandel test found the second degree better; the contents are still
    // those of the straight line, which the caller says
    bool secondDegreeBetter = false;
};

TPredictOutcome PredictFromCalibration(const TSectionFile& list, const std::string& fileName,
    std::span<const double> signals, const TPredictRequest& request);

}
