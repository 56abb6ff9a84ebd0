#pragma once

#include <vector>

namespace zam {

// Average run lengths of the EWMA and the tabular CUSUM on normal values,
// in units of the standard deviation (target 0, sigma 1, the mean shifted by
// `shift`), by a Markov chain over the statistic's range (Brook and Evans):
// the range cut into states, the chain's expected steps to absorption solved
// without cancelling differences, and two numbers of states extrapolated
// (Richardson) so that the figure holds to four significant digits.

// The ARL given as this or more is shown as "> 10^9".
inline constexpr double kArlCeiling = 1E9;

// One-sided upper CUSUM: C_i = max(0, C_(i-1) + x_i - k), alarm when C_i > h,
// started at `start` (0, or the head start h/2).
double CusumArlUpper(double k, double h, double shift, double start);
// Two-sided CUSUM: both sums started at `start`; the run ends at the first
// alarm of either (Lucas and Crosier's combination of the two one-sided run
// lengths from 0 and from the start).
double CusumArlTwoSided(double k, double h, double shift, double start);

// EWMA z_i = lambda x_i + (1 - lambda) z_(i-1), z_0 = 0, alarm when z_i
// leaves +-L sigma_z(i). `exactLimits`: the time-varying sigma_z(i) =
// sqrt(lambda / (2 - lambda) (1 - (1 - lambda)^(2i))), else its limit;
// `fastStart`: the limits narrowed at the start as Lucas and Saccucci do
// (EwmaStartFactor); `upperOnly`: only the upper limit alarms.
struct TEwmaArlSetup {
    double lambda = 0.2;
    double L = 3;
    bool exactLimits = true;
    bool fastStart = false;
    bool upperOnly = false;
};
double EwmaArl(const TEwmaArlSetup& setup, double shift);

// The factor of the EWMA limits at value i (from 1) with a fast initial
// response: 1 - (1 - f)^(1 + a (i - 1)), f = 0.5 (the limits start at half
// their width), a = (-2 / ln(1 - f) - 1) / 19 (Lucas and Saccucci 1990); 1
// without.
double EwmaStartFactor(int i, bool fastStart);
// sqrt(1 - (1 - lambda)^(2i)) for the exact limits, 1 for the asymptotic.
double EwmaTimeFactor(double lambda, int i, bool exactLimits);

// The expected steps to absorption from each state of a substochastic
// chain: `stay` (n x n, row-major) the transitions among the states,
// `exit` the absorption from each. GTH elimination: every pivot is the sum
// of what leaves its state, so a run length of 1E12 is as exact as one of 2.
std::vector<double> StepsToAbsorption(std::vector<double> stay, std::vector<double> exit);

}
