#pragma once

#include <optional>
#include <string>

namespace zam {

// The kit's expected values are those of the documented approximations of
// the t, F and normal quantiles (a search to about 0.0005 on the quantile).
// With the laboratory's choice of exact quantiles a data case's value that
// misses its own agreement still passes when it lies within the size of
// that approximation: relative 1E-3. The search's 0.0005 on the smallest
// critical value the cases use (t about 1.7) is 3E-4 of it; a result depends
// on a quantile at most about linearly, or on two of them; the largest
// deviation the kit shows is 1.3E-4.
inline constexpr double kExactQuantileRelative = 1E-3;
inline constexpr const char* kExactQuantileAgreement = "rel 0.001 (exakte Quantile)";

// A number within the relative tolerance.
bool AgreesWithinQuantiles(double obtained, double expected);

// A shown text: the same fields ("^"-separated), where both are numbers
// within the relative tolerance plus half a unit of the expected field's last
// decimal (the page's rounding).
bool TextAgreesWithinQuantiles(const std::string& obtained, const std::string& expected);

}
