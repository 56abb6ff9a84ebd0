/*
 * Parses the ';'-separated value lists of the data cells and reduces each component's values to a
 * root mean square. It then combines the components by a root sum of squares and scales the result
 * by the coverage factor. Both reductions share one scaled helper that keeps the squares from
 * overflowing.
 */
#include "procedures/uncertainty/uncertainty_compute.h"

#include "base/number_text.h"
#include "base/text_utils.h"
#include "procedures/uncertainty/uncertainty_layout.h"

#include <algorithm>
#include <cmath>

namespace zam {

std::vector<std::string> SplitValueTexts(std::string_view text)
{
    std::vector<std::string> out;
    std::size_t start = 0;
    // The loop runs while start <= size, so a field after the last ';' is still read; "1;;2" gives
    // the fields "1", "" and "2", and the empty one is dropped.
    while (start <= text.size()) {
        std::size_t end = text.find(';', start);
        if (end == std::string_view::npos)
            end = text.size();
        std::string field = Trim(text.substr(start, end - start));
        if (!field.empty())
            out.push_back(std::move(field));
        // After the last field end equals size, so start becomes size + 1 and the loop stops.
        start = end + 1;
    }
    return out;
}

std::vector<double> SplitValueList(std::string_view text)
{
    std::vector<double> values;
    for (const auto& field : SplitValueTexts(text)) {
        TParsedNumber n = ParseNumber(field);
        if (n.Valid() && std::isfinite(n.value))
            values.push_back(n.value);
    }
    return values;
}

namespace {
    // sqrt(sum of squares / divisor) without overflow for large values
    double RootMeanSquare(const std::vector<double>& values, double divisor)
    {
        // Dividing by the largest magnitude keeps each squared term at most 1. For example, values
        // 3 and 4 with divisor 2 give scale 4, sum 0.5625 + 1 = 1.5625, and a result of 4 *
        // sqrt(0.78125) ≈ 3.54.
        double scale = 0;
        for (double v : values)
            scale = std::max(scale, std::fabs(v));
        // An empty list, all zeros or a non-positive divisor yields 0.
        if (scale == 0 || divisor <= 0)
            return 0;
        double sum = 0;
        for (double v : values)
            sum += (v / scale) * (v / scale);
        double r = scale * std::sqrt(sum / divisor);
        return std::isfinite(r) ? r : 0.0;
    }
}

TUncertaintyResult ComputeUncertainty(const TUncertaintyInput& input)
{
    TUncertaintyResult r;
    for (const auto& c : input.components)
        r.u.push_back(RootMeanSquare(c.values, static_cast<double>(c.values.size())));
    // A divisor of 1 turns the mean into a plain root sum of squares over the u values.
    r.combined = RootMeanSquare(r.u, 1.0);
    r.expanded = mun::kCoverage * r.combined;
    if (!std::isfinite(r.expanded))
        r.expanded = 0;
    return r;
}

}
