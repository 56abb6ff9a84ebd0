#pragma once

#include "procedures/variance_homogeneity/variance_homogeneity_layout.h"

#include <array>
#include <string>
#include <vector>

namespace zam {

// The two series of a variance homogeneity file as stored.
struct TVarHomInput {
    std::vector<double> y1, y2; // rows 1..n of each column, a missing cell counts as 0
    int d = 0; // most decimals of any value as typed
    double p = 0; // probability of the F test in %, 0 when not a number
};

struct TVarHomResult {
    double p = 90, alpha = 0.1;
    int n1 = 0, n2 = 0;
    double mean1 = 0, mean2 = 0, s1 = 0, s2 = 0;
    int f1 = 1, f2 = 1;
    double F = 0, P = 0, Fcrit = 0;
    std::string flags1, flags2; // graded Grubbs marks "0".."3"
    std::array<std::string, vho::results::kCount> results;
};

// Grubbs marks, means, standard deviations and the F test of the larger
// against the smaller variance. Never NaN or infinity, whatever the data.
TVarHomResult ComputeVarianceHomogeneity(const TVarHomInput& input);

// The F value as a result text: one decimal from 10 on, " > 100000" above 1E19.
std::string FValueText(double F);

}
