#pragma once

#include "procedures/calibration/calibration_layout.h"
#include "procedures/calibration/calibration_weighting.h"
#include "stats/regression.h"

#include <array>
#include <string>
#include <vector>

namespace zam {

// The evaluation parameters of a calibration as stored, before clamping.
struct TCalibrationInput {
    std::vector<double> x, y; // rows 1..n, a missing cell counts as 0
    int dx = 0, dy = 0; // decimals of the data as typed
    double p = 0, k = 0, m = 0, p2 = 0, p3 = 0; // 0 when not a number
    std::string xUnit = "[ ]", yUnit = "[ ]"; // for the result texts
    TCalibrationWeighting weighting;
};

// The parameters clamped to their ranges, and what follows from them.
struct TCalibrationParams {
    double p = 0, k = 0, m = 1, p2 = 0, p3 = 0;
    double alpha = 0, L = 0, alpha2 = 0, alpha3 = 0;
};

// The values derived from one calibration function.
struct TCalibrationLimits {
    double t1 = 0, t2 = 0, S = 0;
    double yp = 0, xp = 0; // lower limit of the working range
    double yk = 0, xNG = 0, xEG = 0; // critical value, detection and decision limits
    double xBG = -1; // quantification limit, -1 when not found
    double tq = 0;
};

struct TCalibrationResult {
    TCalibrationParams params;
    int n = 0;
    TFitResult<LinearFit> linearFit;
    TFitResult<QuadraticFit> quadraticFit;
    TCalibrationLimits linLimits, quadLimits;
    bool secondDegreeUnusable = false;
    double PW = 0, P = 0, Fcrit = 0; // Mandel test
    std::string decision; // "1", "2" or "0", "-" appended for a falling function
    std::array<std::string, kal::results::kCount> results; // the [RESULTS] texts
    TWeightedCalibration weighted; // with a weighting, the fits and limits above are the weighted ones
};

// Both fits with outlier search, working range, limits, the Mandel test and
// the result texts. Never NaN or infinity, whatever the data.
TCalibrationResult ComputeCalibration(const TCalibrationInput& input);

}
