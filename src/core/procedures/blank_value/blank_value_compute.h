#pragma once

#include <array>
#include <string>
#include <vector>

namespace zam {

// What the blank value method takes from its file.
struct TBlankValueInput {
    double p = 95, m = 1, k = 4; // as typed; limited by the computation
    std::string decision; // the calibration's decision as copied
    std::array<double, 8> calibration {}; // the copied calibration numbers
    std::vector<double> xc, yc; // the calibration points
    std::vector<double> blanks; // rows 1..n (a missing cell counts as 0)
    int db = 0; // decimals of the blank values
    std::string xUnit, yUnit; // "[µg/l]"
};

struct TBlankValueLimits {
    double xNG = 0, xEG = 0, xBG = 0;
};

struct TBlankValueResult {
    double p = 95, m = 1, k = 4; // as used
    int indicator = 0;
    double t = 0, mean = 0, sL = 0, delta = 0, yk = 0;
    TBlankValueLimits linear, quadratic;
    std::vector<double> resnum; // blw::resnum::kCount values
    std::vector<std::string> results; // lines 4..13 of [RESULTS]
};

TBlankValueResult ComputeBlankValue(const TBlankValueInput& in);

}
