#pragma once

#include "stats/weighted_regression.h"

#include <array>
#include <optional>
#include <string>
#include <vector>

namespace zam {

// One sample row of an analysis file.
struct TSampleRow {
    std::vector<double> y; // the replicates in order
    double dilution = 0; // 0: none given
};

struct TSampleAnalysisInput {
    double p = 95;
    int function = 1; // 0 only linear available, 1 linear, 2 second degree
    bool blankRow = false; // row 1 holds blank measurements
    std::array<double, 26> calibration {}; // the copied calibration record
    std::vector<TSampleRow> rows; // rows 1..N
    int dyS = 0; // decimals of the y cells
    // The weighting of the calibration (none: unweighted); the copied
    // numbers are then those of the weighted fit.
    TWeightModel weights;
};

// The result of one sample (x values undiluted and diluted).
struct TSampleResult {
    int m = 0;
    double mean = 0;
    bool blank = false;
    bool hasResult = false;
    double x = -1, xf = -1;
    std::optional<double> dx, dxf; // without t or a computable interval: none
};

struct TSampleAnalysisResult {
    double t = 0; // 0: no confidence intervals
    std::string equation;
    int mMax = 0;
    std::vector<TSampleResult> samples;
    std::vector<std::string> results; // the whole [RESULTS] section
};

// The function is the one the file's choice names (F), whatever the display
// presets say, so that a stored analysis gives the same results for everyone.
TSampleAnalysisResult ComputeSampleAnalysis(const TSampleAnalysisInput& in);

}
