#include "stats/deming.h"

#include "stats/exact_quantiles.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace zam {

namespace {
    using Real = long double;

    // Count, means and the sums of squares and products of the deviations.
    struct TSums {
        Real n = 0, mx = 0, my = 0, qxx = 0, qyy = 0, qxy = 0;
    };

    // In two passes, over the points other than `skip` (none when skip is n).
    TSums Sums(std::span<const double> x, std::span<const double> y, std::size_t skip)
    {
        TSums s;
        Real sx = 0, sy = 0;
        for (std::size_t i = 0; i < x.size(); ++i) {
            if (i == skip)
                continue;
            s.n += 1;
            sx += x[i];
            sy += y[i];
        }
        if (s.n < 1)
            return s;
        s.mx = sx / s.n;
        s.my = sy / s.n;
        for (std::size_t i = 0; i < x.size(); ++i) {
            if (i == skip)
                continue;
            Real dx = x[i] - s.mx, dy = y[i] - s.my;
            s.qxx += dx * dx;
            s.qyy += dy * dy;
            s.qxy += dx * dy;
        }
        return s;
    }

    // The sums without point i, from those of all points: the jackknife in
    // linear time instead of n fits. Where the point held nearly all the
    // spread the difference would lose digits: those sums are counted again.
    TSums Without(const TSums& all, std::span<const double> x, std::span<const double> y, std::size_t i)
    {
        Real dx = x[i] - all.mx, dy = y[i] - all.my;
        Real k = all.n / (all.n - 1);
        TSums s;
        s.n = all.n - 1;
        s.mx = all.mx - dx / s.n;
        s.my = all.my - dy / s.n;
        s.qxx = all.qxx - k * dx * dx;
        s.qyy = all.qyy - k * dy * dy;
        s.qxy = all.qxy - k * dx * dy;
        if (s.qxx < 1E-6L * all.qxx || s.qyy < 1E-6L * all.qyy)
            return Sums(x, y, i);
        return s;
    }

    struct TLine {
        bool determined = false;
        Real a = 0, b = 0;
    };

    TLine Fit(const TSums& s, Real lambda)
    {
        TLine line;
        if (s.n < 2)
            return line;
        Real u = s.qyy - lambda * s.qxx;
        // x and y without a common trend: a line only if y does not spread
        // more than lambda allows (then it is flat); a relative test, so the
        // unit does not matter
        if (std::fabs(s.qxy) <= 1E-10L * std::sqrt(s.qxx * s.qyy)) {
            if (u >= 0)
                return line;
            line.b = 0;
        } else {
            Real root = std::sqrt(u * u + 4 * lambda * s.qxy * s.qxy);
            // the two forms of the same root, each without cancellation
            line.b = u >= 0 ? (u + root) / (2 * s.qxy) : 2 * lambda * s.qxy / (root - u);
        }
        line.determined = true;
        line.a = s.my - line.b * s.mx;
        return line;
    }
}

TDeming Deming(std::span<const double> x, std::span<const double> y, double lambda, double level)
{
    TDeming d;
    std::size_t n = std::min(x.size(), y.size());
    x = x.first(n);
    y = y.first(n);
    d.lambda = lambda;
    // without the jackknife nothing bounds the estimates
    d.slope.ci = d.intercept.ci = { 0, 0, true, true };
    if (!(lambda > 0) || !std::isfinite(lambda))
        return d;
    TSums sums = Sums(x, y, n);
    TLine all = Fit(sums, lambda);
    if (!all.determined)
        return d;
    d.computable = true;
    d.slope.value = static_cast<double>(all.b);
    d.intercept.value = static_cast<double>(all.a);
    if (n < 3)
        return d;

    std::vector<Real> pa(n), pb(n);
    Real nn = static_cast<Real>(n);
    Real ma = 0, mb = 0;
    for (std::size_t i = 0; i < n; ++i) {
        TLine without = Fit(Without(sums, x, y, i), lambda);
        if (!without.determined)
            return d;
        pa[i] = nn * all.a - (nn - 1) * without.a;
        pb[i] = nn * all.b - (nn - 1) * without.b;
        ma += pa[i];
        mb += pb[i];
    }
    ma /= nn;
    mb /= nn;
    Real va = 0, vb = 0, cab = 0;
    for (std::size_t i = 0; i < n; ++i) {
        va += (pa[i] - ma) * (pa[i] - ma);
        vb += (pb[i] - mb) * (pb[i] - mb);
        cab += (pa[i] - ma) * (pb[i] - mb);
    }
    Real norm = nn * (nn - 1);
    d.interceptSe = static_cast<double>(std::sqrt(va / norm));
    d.slopeSe = static_cast<double>(std::sqrt(vb / norm));
    d.covariance = static_cast<double>(cab / norm);
    d.t = ExactTQuantile(static_cast<double>(n) - 2, (1 - level) / 2);
    d.ciComputable = true;
    d.slope.ci = { d.slope.value - d.t * d.slopeSe, d.slope.value + d.t * d.slopeSe };
    d.intercept.ci = { d.intercept.value - d.t * d.interceptSe, d.intercept.value + d.t * d.interceptSe };
    return d;
}

TEstimate DemingLineAt(const TDeming& fit, double x0)
{
    TEstimate e;
    if (!fit.computable)
        return e;
    e.value = fit.intercept.value + fit.slope.value * x0;
    if (!fit.ciComputable) {
        e.ci = { e.value, e.value, true, true };
        return e;
    }
    // in units of the larger standard error, so that huge data do not overflow the squares
    double unit = std::max(std::fabs(fit.interceptSe), std::fabs(x0 * fit.slopeSe));
    double half = 0;
    if (unit > 0 && std::isfinite(unit)) {
        double a = fit.interceptSe / unit;
        double b = x0 * fit.slopeSe / unit;
        double variance = a * a + b * b + 2 * (x0 / unit) * (fit.covariance / unit);
        half = fit.t * unit * std::sqrt(std::max(variance, 0.0));
    }
    e.ci = { e.value - half, e.value + half };
    return e;
}

}
