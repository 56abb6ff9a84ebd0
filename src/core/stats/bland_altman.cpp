#include "stats/bland_altman.h"

#include "stats/data_scale.h"
#include "stats/exact_quantiles.h"

#include <algorithm>
#include <cmath>

namespace zam {

namespace {
    // Sums of squares in extended range: values near the ends of the double
    // range neither overflow nor vanish.
    using Real = long double;

    TEstimate Around(double value, double half) { return { value, { value - half, value + half } }; }

    Real Mean(const std::vector<double>& v)
    {
        Real sum = 0;
        for (double x : v)
            sum += x;
        return sum / static_cast<Real>(v.size());
    }

    // The least-squares line of the differences on the means, its slope
    // tested against 0.
    void ProportionalCheck(TBlandAltman& ba, double level)
    {
        if (ba.n < 3)
            return;
        Real mx = Mean(ba.means), my = Mean(ba.differences);
        Real qxx = 0, qxy = 0;
        for (std::size_t i = 0; i < ba.means.size(); ++i) {
            qxx += (ba.means[i] - mx) * (ba.means[i] - mx);
            qxy += (ba.means[i] - mx) * (ba.differences[i] - my);
        }
        // no spread of the means, no slope: the zero test of the fits, x^2
        Real xs = DataScale(ba.means);
        if (qxx < 1E-19L * xs * xs)
            return;
        Real b = qxy / qxx;
        Real a = my - b * mx;
        Real squares = 0;
        for (std::size_t i = 0; i < ba.means.size(); ++i) {
            Real r = ba.differences[i] - a - b * ba.means[i];
            squares += r * r;
        }
        Real se = std::sqrt(squares / (ba.n - 2) / qxx);
        double t = ExactTQuantile(ba.n - 2, (1 - level) / 2);
        ba.proportionalComputable = true;
        ba.proportionalSlope = Around(static_cast<double>(b), static_cast<double>(t * se));
        ba.proportionalIntercept = static_cast<double>(a);
        ba.proportionalBias = !ba.proportionalSlope.ci.Contains(0);
    }
}

TBlandAltman BlandAltman(std::span<const double> a, std::span<const double> b, bool relative, double level)
{
    TBlandAltman ba;
    std::size_t n = std::min(a.size(), b.size());
    ba.n = static_cast<int>(n);
    ba.relative = relative;
    double zero = 1E-19 * std::max(DataScale(a.first(n)), DataScale(b.first(n)));
    for (std::size_t i = 0; i < n; ++i) {
        double mean = (a[i] + b[i]) / 2;
        double diff = b[i] - a[i];
        if (relative)
            diff = std::fabs(mean) <= zero ? 0.0 : 100 * diff / mean;
        ba.means.push_back(mean);
        ba.differences.push_back(diff);
    }
    if (n == 0)
        return ba;
    Real mean = Mean(ba.differences);
    Real squares = 0;
    for (double d : ba.differences)
        squares += (d - mean) * (d - mean);
    double m = static_cast<double>(mean);
    double s = n < 2 ? 0.0 : static_cast<double>(std::sqrt(squares / static_cast<Real>(n - 1)));
    ba.sdDifference = s;
    ba.meanDifference.value = m;
    ba.loaLower.value = m - kLoaFactor * s;
    ba.loaUpper.value = m + kLoaFactor * s;
    if (n < 2) {
        ba.meanDifference.ci = ba.loaLower.ci = ba.loaUpper.ci = { 0, 0, true, true };
        return ba;
    }
    double nn = static_cast<double>(n);
    ba.t = ExactTQuantile(ba.n - 1, (1 - level) / 2);
    ba.meanDifference = Around(m, ba.t * s / std::sqrt(nn));
    double loaHalf = ba.t * s * std::sqrt(1 / nn + kLoaFactor * kLoaFactor / (2 * (nn - 1)));
    ba.loaLower = Around(m - kLoaFactor * s, loaHalf);
    ba.loaUpper = Around(m + kLoaFactor * s, loaHalf);
    ProportionalCheck(ba, level);
    return ba;
}

}
