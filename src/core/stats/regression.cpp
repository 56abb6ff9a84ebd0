#include "stats/regression.h"

#include "stats/data_scale.h"

#include <algorithm>
#include <cmath>

namespace zam {

namespace {
    using Real = long double;

    bool Included(const std::string& mask, std::size_t i) { return i >= mask.size() || mask[i] == '0'; }

    std::size_t PointCount(std::span<const double> x, std::span<const double> y)
    {
        return std::min(x.size(), y.size());
    }

    // What both fits share: ranges over all points, residuals, the worst point.
    template <typename Fit, typename Model>
    void Finish(Fit& f, std::vector<double>& res, std::span<const double> x, std::span<const double> y,
        const std::string& mask, Model model)
    {
        std::size_t n = PointCount(x, y);
        res.assign(n, 0.0);
        double worstAbs = -1;
        f.worst = 0;
        for (std::size_t i = 0; i < n; ++i) {
            double fitted = static_cast<double>(model(static_cast<Real>(x[i])));
            res[i] = y[i] - fitted;
            if (i == 0) {
                f.xAllMin = f.xAllMax = x[i];
                f.yAllMin = std::min(y[i], fitted);
                f.yAllMax = std::max(y[i], fitted);
            } else {
                f.xAllMin = std::min(f.xAllMin, x[i]);
                f.xAllMax = std::max(f.xAllMax, x[i]);
                f.yAllMin = std::min({ f.yAllMin, y[i], fitted });
                f.yAllMax = std::max({ f.yAllMax, y[i], fitted });
            }
            if (Included(mask, i) && std::fabs(res[i]) > worstAbs) {
                worstAbs = std::fabs(res[i]);
                f.worst = static_cast<int>(i) + 1;
            }
        }
    }

    // Counts, means and the x range of the included points.
    struct TMeans {
        Real n = 0, x = 0, y = 0;
        double xMin = 0, xMax = 0;
    };

    TMeans Means(std::span<const double> x, std::span<const double> y, const std::string& mask)
    {
        TMeans s;
        Real sx = 0, sy = 0;
        bool first = true;
        for (std::size_t i = 0; i < PointCount(x, y); ++i) {
            if (!Included(mask, i))
                continue;
            s.n += 1;
            sx += x[i];
            sy += y[i];
            s.xMin = first ? x[i] : std::min(s.xMin, x[i]);
            s.xMax = first ? x[i] : std::max(s.xMax, x[i]);
            first = false;
        }
        if (s.n == 0)
            s.n = 1;
        s.x = sx / s.n;
        s.y = sy / s.n;
        return s;
    }

    // Sums of squares and products of the deviations from the means.
    struct TDeviationSums {
        Real xx = 0, xy = 0, yy = 0;
    };

    TDeviationSums DeviationSums(
        std::span<const double> x, std::span<const double> y, const std::string& mask, const TMeans& m)
    {
        TDeviationSums q;
        for (std::size_t i = 0; i < PointCount(x, y); ++i) {
            if (!Included(mask, i))
                continue;
            Real dx = x[i] - m.x;
            Real dy = y[i] - m.y;
            q.xx += dx * dx;
            q.xy += dx * dy;
            q.yy += dy * dy;
        }
        return q;
    }

    Real SquaredResiduals(const std::vector<double>& res, const std::string& mask)
    {
        Real ss = 0;
        for (std::size_t i = 0; i < res.size(); ++i) {
            if (Included(mask, i))
                ss += static_cast<Real>(res[i]) * res[i];
        }
        return ss;
    }

}

double ConditionedDq(const QuadraticFit& f)
{
    Real product = static_cast<Real>(f.Qx4) * f.Qxx;
    Real dq = product - static_cast<Real>(f.Qx3) * f.Qx3;
    if (!(dq > 0) || dq < 1E-10L * product)
        return 0;
    return static_cast<double>(dq);
}

namespace {
    // What both fits take alike from the points: the scales, n, the x range
    // and the mean of y; the means for the rest of the fit.
    template <class Fit>
    TMeans StartFit(Fit& f, std::span<const double> x, std::span<const double> y, const std::string& mask,
        TFitScales scales)
    {
        f.xScale = scales.x;
        f.yScale = scales.y;
        TMeans s = Means(x, y, mask);
        f.n = static_cast<double>(s.n);
        f.xMin = s.xMin;
        f.xMax = s.xMax;
        f.yMean = static_cast<double>(s.y);
        return s;
    }

    TFitResult<LinearFit> LinearWithScales(
        std::span<const double> x, std::span<const double> y, const std::string& mask, TFitScales scales)
    {
        TFitResult<LinearFit> r;
        LinearFit& f = r.fit;
        const Real xs = scales.x;
        const Real ys = scales.y;
        TMeans s = StartFit(f, x, y, mask, scales);
        TDeviationSums q = DeviationSums(x, y, mask, s);
        f.xMean = static_cast<double>(s.x);
        f.Qxx = static_cast<double>(q.xx);
        f.Qxy = static_cast<double>(q.xy);
        f.Qyy = static_cast<double>(q.yy);
        Real b = q.xx < 1E-19L * xs * xs ? 0 : q.xy / q.xx;
        Real a = s.y - b * s.x;
        f.a = static_cast<double>(a);
        f.b = static_cast<double>(b);
        Real root = std::sqrt(q.xx * q.yy);
        f.r = root < 1E-19L * xs * ys ? 0 : static_cast<double>(q.xy / root);
        Finish(f, r.residuals, x, y, mask, [a, b](Real xi) { return a + b * xi; });
        if (s.n >= 3) {
            Real sy = std::sqrt(SquaredResiduals(r.residuals, mask) / (s.n - 2));
            f.sy = sy < 1E-10L * ys ? 0 : static_cast<double>(sy);
        }
        f.sx0 = std::fabs(f.b) <= 1E-19L * ys / xs ? 0 : f.sy / std::fabs(f.b);
        f.vx0 = std::fabs(f.xMean) <= 1E-19L * xs ? 0 : 100 * f.sx0 / std::fabs(f.xMean);
        return r;
    }

    TFitResult<QuadraticFit> QuadraticWithScales(
        std::span<const double> x, std::span<const double> y, const std::string& mask, TFitScales scales)
    {
        TFitResult<QuadraticFit> r;
        QuadraticFit& f = r.fit;
        const Real xs = scales.x;
        const Real ys = scales.y;
        TMeans s = StartFit(f, x, y, mask, scales);
        // Everything from the deviations: u = (x - mean)(x + mean) is x^2 less
        // the square of the mean, so u less its mean is the deviation of x^2
        // from its mean; x^2 itself would cancel against that mean for a
        // narrow range far from zero.
        Real qxx = 0, qxy = 0, sx2 = 0, su = 0, suu = 0, sdxu = 0, sudy = 0, sdx = 0, sdy = 0;
        for (std::size_t i = 0; i < PointCount(x, y); ++i) {
            if (!Included(mask, i))
                continue;
            Real xi = x[i];
            Real dx = xi - s.x;
            Real dy = y[i] - s.y;
            Real u = dx * (xi + s.x);
            qxx += dx * dx;
            qxy += dx * dy;
            sx2 += xi * xi;
            su += u;
            suu += u * u;
            sdxu += dx * u;
            sudy += u * dy;
            sdx += dx;
            sdy += dy;
        }
        Real meanU = su / s.n;
        Real qx3 = sdxu - meanU * sdx;
        Real qx2y = sudy - meanU * sdy;
        Real qx4 = std::max(suu - su * meanU, Real(0));
        f.Qxx = static_cast<double>(qxx);
        f.Qxy = static_cast<double>(qxy);
        f.Qx3 = static_cast<double>(qx3);
        f.Qx4 = static_cast<double>(qx4);
        f.Qx2y = static_cast<double>(qx2y);
        f.Sx2 = static_cast<double>(sx2);
        bool flat = qxx < 1E-19L * xs * xs;
        // x^2 (nearly) the same at every point: the curvature cannot be told
        // from the intercept
        bool squaresEqual = qx4 <= 1E-10L * suu;
        Real d = qx3 * qx3 - qx4 * qxx;
        bool singular = flat || squaresEqual || d == 0 || std::fabs(d) < 1E-10L * qx4 * qxx;
        Real c = singular ? 0 : (qx3 * qxy - qx2y * qxx) / d;
        Real b = flat ? 0 : (qxy - qx3 * c) / qxx;
        Real a = s.y - b * s.x - c * (s.x * s.x + meanU);
        f.xMean = static_cast<double>(std::fabs(s.x));
        f.a = static_cast<double>(a);
        f.b = static_cast<double>(b);
        f.c = static_cast<double>(c);
        Finish(f, r.residuals, x, y, mask, [a, b, c](Real xi) { return a + b * xi + c * xi * xi; });
        if (s.n >= 4) {
            Real sy = std::sqrt(SquaredResiduals(r.residuals, mask) / (s.n - 3));
            f.sy = sy < 1E-10L * ys ? 0 : static_cast<double>(sy);
        }
        Real sensitivity = std::fabs(b + 2 * c * s.x);
        f.sx0 = sensitivity <= 1E-19L * ys / xs ? 0 : static_cast<double>(f.sy / sensitivity);
        f.vx0 = f.xMean <= 1E-19L * xs ? 0 : 100 * f.sx0 / f.xMean;
        return r;
    }
}

TFitScales FitScalesOf(std::span<const double> x, std::span<const double> y)
{
    std::size_t n = PointCount(x, y);
    return { DataScale(x.first(n)), DataScale(y.first(n)) };
}

TFitResult<LinearFit> FitLinear(
    std::span<const double> x, std::span<const double> y, const std::string& mask, TFitScales scales)
{
    return LinearWithScales(x, y, mask, scales);
}

TFitResult<QuadraticFit> FitQuadratic(
    std::span<const double> x, std::span<const double> y, const std::string& mask, TFitScales scales)
{
    return QuadraticWithScales(x, y, mask, scales);
}

TFitResult<LinearFit> FitLinear(std::span<const double> x, std::span<const double> y, const std::string& mask)
{
    return LinearWithScales(x, y, mask, FitScalesOf(x, y));
}

TFitResult<QuadraticFit> FitQuadratic(
    std::span<const double> x, std::span<const double> y, const std::string& mask)
{
    return QuadraticWithScales(x, y, mask, FitScalesOf(x, y));
}

}
