#pragma once

#include <span>

namespace zam {

// The unit of a series for its zero thresholds: the largest finite |value|,
// 1 when that is 0. A threshold for a quantity of dimension x^a y^b is taken
// as threshold * xScale^a * yScale^b, so a change of unit changes no verdict.
double DataScale(std::span<const double> values);

}
