#pragma once

#include <span>

namespace zam {

// Kendall's rank correlation of y with x and its test for a positive
// correlation. Ties (equal within 1E-12 of the largest |value|, as
// Passing-Bablok judges them) count in tau-b and in the variance of S.
struct TKendall {
    bool computable = false; // at least two points, neither series constant
    double tau = 0; // tau-b
    double s = 0; // S = concordant - discordant pairs
    // The one-sided p of S or a larger S when x and y are independent: the
    // exact distribution of S for fewer than 50 points without ties, else the
    // normal approximation with the variance corrected for ties.
    double pPositive = 1;
    bool exact = false;
};

TKendall KendallTau(std::span<const double> x, std::span<const double> y);

}
