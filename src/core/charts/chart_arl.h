#pragma once

#include "charts/chart_cusum.h"
#include "charts/chart_drift_input.h"
#include "charts/chart_ewma.h"

#include <array>
#include <optional>
#include <string>

namespace zam {

// The shifts of the mean, in standard deviations, at which the parameters
// dialog shows the average run length.
inline constexpr std::array<double, 6> kArlShifts { 0, 0.5, 1, 1.5, 2, 3 };

// Average run length of the chart's statistic at a shift of the mean (in
// standard deviations; an upper-only chart looks at a rise). A one-sided
// CUSUM alarms above only.
double EwmaRunLength(const TEwmaParams& p, TDriftSides sides, double shift);
double CusumRunLength(const TCusumParams& p, TDriftSides sides, double shift);

std::array<double, kArlShifts.size()> EwmaRunLengths(const TEwmaParams& p, TDriftSides sides);
std::array<double, kArlShifts.size()> CusumRunLengths(const TCusumParams& p, TDriftSides sides);

// L (EWMA) or h (CUSUM) for the wanted in-control run length, the other
// parameters kept; nothing when no value up to 10 (EWMA) or 30 (CUSUM)
// reaches it. Solved to six significant digits.
std::optional<double> EwmaLimitFor(double wantedArl0, TEwmaParams p, TDriftSides sides);
std::optional<double> CusumLimitFor(double wantedArl0, TCusumParams p, TDriftSides sides);

// x with `digits` significant digits and a decimal point ("9.94500", "10.6468");
// beyond them an integer keeps all its digits; empty for a value that is not finite.
std::string SignificantText(double x, int digits);

// A run length with six significant digits ("168.245"; "> 10^9" at the
// ceiling) and as the dialog shows it, with a decimal comma and four.
std::string ArlText(double arl);
std::string ArlShortText(double arl);

}
