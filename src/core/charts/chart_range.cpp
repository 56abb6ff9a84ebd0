/*
 * Computes the relative range of a row of single values and sorts value texts by value. Each text
 * goes through RowValue, which clamps negatives to 0.
 */
#include "charts/chart_range.h"

#include "base/number_text.h"
#include "charts/chart_file.h"

#include <algorithm>
#include <cmath>

namespace zam {

namespace {
    double RowValue(const std::string& text) { return std::max(0.0, ChartNumber(text)); }
}

double RelativeRange(const std::vector<std::string>& values, int n)
{
    if (values.empty())
        return 0;
    double largest = 0;
    for (const auto& v : values)
        largest = std::max(largest, RowValue(v));
    // A row whose largest value is 0 or less has range 0, and the divisions below never see a
    // zero.
    if (largest <= 0)
        return 0;
    // Computed in units of the row's largest value, so huge values cannot overflow.
    double sum = 0;
    double lo = RowValue(values.front()) / largest;
    double hi = lo;
    for (const auto& v : values) {
        double x = RowValue(v) / largest;
        sum += x;
        lo = std::min(lo, x);
        hi = std::max(hi, x);
    }
    // A row shorter than n counts its missing values as 0, so the minimum becomes 0.
    if (static_cast<int>(values.size()) < n)
        lo = 0;
    // The mean divides by n, not by the values present. Example: "2","4" with n=3 scale to 0.5 and
    // 1, so the sum is 1.5, the mean 0.5, lo 0 and R = 1*100/0.5 = 200.
    double mean = sum / std::max(1, n);
    if (mean <= 1E-16)
        return 0;
    return (hi - lo) * 100 / mean;
}

std::string RelativeRangeText(const std::vector<std::string>& values, int n)
{
    return FormatFixed(2, RelativeRange(values, n));
}

std::vector<std::string> SortedValueTexts(std::vector<std::string> values)
{
    // A stable sort keeps texts of equal value in their stored order.
    std::stable_sort(values.begin(), values.end(),
        [](const std::string& a, const std::string& b) { return RowValue(a) < RowValue(b); });
    return values;
}

}
