/*
 * Fits the straight line once for each weighting in kSelectionWeightings and scores it on the
 * standards. The scores are the summed absolute relative error of the back-calculated contents,
 * the adjusted R² and the residual signs. It proposes the weighting with the smallest error sum;
 * refused weightings keep a row but cannot be proposed.
 */
#include "stats/weight_selection.h"

#include "stats/regression_intervals.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace zam {

namespace {
    using Real = long double;

    TWeightSelectionRow Judge(TWeighting kind, std::span<const double> x, std::span<const double> y)
    {
        TWeightSelectionRow row;
        row.weighting = kind;
        TWeightModel model = WeightsOf(kind, x, y);
        std::size_t n = std::min(x.size(), y.size());
        // Fewer than three points are refused because the adjusted R² divides by n - 2.
        if (model.Refused() || n < 3) {
            row.refused = true;
            return row;
        }
        auto r = FitWeightedLinear(x, y, model.w);
        const LinearFit& f = r.fit;
        Real sumRe = 0, sse = 0;
        for (std::size_t i = 0; i < n; ++i) {
            double back = InverseLinear(y[i], f.b, f.a, f.xScale, f.yScale);
            // Standards at x = 0 add nothing to the sum instead of dividing by zero.
            if (x[i] != 0)
                sumRe += std::fabs((static_cast<Real>(back) - x[i]) / x[i]);
            sse += static_cast<Real>(model.w[i]) * r.residuals[i] * r.residuals[i];
        }
        row.sumAbsRelativeError = static_cast<double>(sumRe);
        Real nn = static_cast<Real>(n);
        // The weighted residual sum over the weighted Qyy: n = 5 and sse/Qyy = 0.01 give 1 - 0.01
        // * 4/3 ≈ 0.9867. It is 0 when y has no spread.
        row.adjustedR2 = f.Qyy > 0 ? static_cast<double>(1 - (sse / f.Qyy) * (nn - 1) / (nn - 2)) : 0;
        std::vector<std::size_t> order(n);
        std::iota(order.begin(), order.end(), 0);
        // A stable sort keeps standards with equal x in input order within the pattern.
        std::ranges::stable_sort(order, [&](std::size_t i, std::size_t j) { return x[i] < x[j]; });
        // Residuals within 1E-12 of the y scale count as '0', so rounding noise on an exact fit
        // shows no sign.
        double tiny = 1E-12 * f.yScale;
        for (std::size_t i : order) {
            double res = r.residuals[i];
            row.pattern += res > tiny ? '+' : res < -tiny ? '-' : '0';
        }
        return row;
    }
}

TWeightSelection SelectWeighting(std::span<const double> x, std::span<const double> y)
{
    TWeightSelection s;
    for (TWeighting kind : kSelectionWeightings) {
        s.rows.push_back(Judge(kind, x, y));
        const TWeightSelectionRow& row = s.rows.back();
        if (row.refused)
            continue;
        int i = static_cast<int>(s.rows.size()) - 1;
        // The strict comparison leaves a tie with the weighting listed first.
        if (s.proposal < 0
            || row.sumAbsRelativeError < s.rows[static_cast<std::size_t>(s.proposal)].sumAbsRelativeError)
            s.proposal = i;
    }
    return s;
}

}
