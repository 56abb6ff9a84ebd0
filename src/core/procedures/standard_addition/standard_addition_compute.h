#pragma once

#include "procedures/standard_addition/standard_addition_layout.h"
#include "stats/regression.h"

#include <array>
#include <string>
#include <vector>

namespace zam {

// The data of a standard addition file as stored.
struct TStAddInput {
    std::vector<double> x, y; // rows 1..n, a missing cell counts as 0
    int dx = 0, dy = 0; // decimals as typed
    double pF = 0, pt = 0; // probabilities in %, 0 when not a number
    std::string xUnit = "[ ]", yUnit = "[ ]";
};

struct TStAddResult {
    double pF = 90, pt = 90, alphaF = 0.1, alphaT = 0.1;
    int n = 0;
    TFitResult<LinearFit> linear;
    QuadraticFit quadratic;
    double t = 0;
    double xA = -1, deltaXA = -1; // -1: not computed
    double F = 0, P = 0, Fcrit = 0; // linearity test after Mandel
    std::array<std::string, sad::results::kCount> results;
};

// The straight line, the sample content with its interval and the
// linearity test. Never NaN or infinity, whatever the data.
TStAddResult ComputeStandardAddition(const TStAddInput& input);

}
