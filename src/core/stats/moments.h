#pragma once

#include <span>
#include <string_view>

namespace zam {

// Count, mean and sample variance (divisor n - 1) of a series, in two
// passes: plain running sums leave cancellation noise that would decide the
// zero tests for constant data, and a large common level would eat the
// scatter.
struct TMoments {
    int n = 0;
    double mean = 0;
    double variance = 0; // 0 for fewer than two values
    double Sd() const;
};

TMoments Moments(std::span<const double> values);
// Over the values whose mark is '0'; a value without a mark counts.
TMoments Moments(std::span<const double> values, std::string_view marks);

}
