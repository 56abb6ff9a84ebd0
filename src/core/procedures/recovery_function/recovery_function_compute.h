#pragma once

#include "procedures/recovery_function/recovery_function_layout.h"

#include <array>
#include <string>
#include <vector>

namespace zam {

// What the recovery function takes from its file.
struct TRecoveryInput {
    double pF = 99, pt = 95; // as typed; limited by the computation
    std::string decision; // the calibration's decision as copied
    std::array<double, wff::resnum::kCopied> calibration {}; // the copied calibration numbers
    std::vector<double> xc, yc, yf; // rows 1..N (a missing cell counts as 0)
    int df = 0; // decimals of the yf values
    std::string xUnit; // "[µg/l]"
};

// One recovery function: the found contents regressed on the given ones.
struct TRecoveryFunction {
    std::vector<double> xf;
    double xMin = 0, xMax = 0;
    double a = 0, b = 0, sy = 0, deltaA = 0, deltaB = 0;
    double s0 = 0; // the calibration's method standard deviation
    double F = 0, P = 1, Fcrit = 0;
};

struct TRecoveryResult {
    double pF = 99, pt = 95; // as used
    int indicator = 0;
    int n = 0;
    double t = 0;
    TRecoveryFunction linear, quadratic; // quadratic all 0 when not computed
    std::vector<double> datanum; // wff::datanum::kStride values a point
    std::vector<double> resnum; // wff::resnum::kCount values
    std::vector<std::string> results; // lines 4..29 of [RESULTS]
};

// Never NaN or infinity, whatever the data.
TRecoveryResult ComputeRecoveryFunction(const TRecoveryInput& in);

// "= 2.35", "= 12.3" or " > 100000".
std::string RecoveryFText(double F);

}
