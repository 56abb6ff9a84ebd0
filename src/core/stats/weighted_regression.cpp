/*
 * Builds weight models for weighting by a power of x or y, by 1/s² from replicate levels, or by a
 * given column. Each model's weights are normalised to mean 1 over the standards and clamped to
 * their range when evaluated elsewhere. The weighted straight-line and second-degree fits then use
 * these weights. They build centred sums in long double from the weighted means, and
 * FinishWeighted derives residuals, extremes and sy. Weights based on y at an arbitrary x read the
 * line stored by SetLine, so it must be set before WeightAt or OutsideRange is used with those
 * kinds. The name table converts kinds to codes and display text and back.
 */
#include "stats/weighted_regression.h"

#include "stats/moments.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <map>

namespace zam {

namespace {
    using Real = long double;

    struct TWeightingName {
        TWeighting kind;
        std::string_view code, text;
    };
    // One row per kind. NameOf dereferences its search unchecked, so every kind passed to it needs
    // a row here.
    constexpr std::array<TWeightingName, 9> kNames { {
        { TWeighting::None, "none", "keine" },
        { TWeighting::InvX, "1/x", "1/x" },
        { TWeighting::InvX2, "1/x2", "1/x²" },
        { TWeighting::InvX05, "1/x0.5", "1/x^0,5" },
        { TWeighting::InvY, "1/y", "1/y" },
        { TWeighting::InvY2, "1/y2", "1/y²" },
        { TWeighting::InvY05, "1/y0.5", "1/y^0,5" },
        { TWeighting::InvS2, "1/s2", "1/s² (Wiederholungen)" },
        { TWeighting::Column, "column", "Gewicht je Punkt" },
    } };

    const TWeightingName& NameOf(TWeighting w)
    {
        return *std::ranges::find(kNames, w, &TWeightingName::kind);
    }

    // The power of x or y in the weight, 0 for the others.
    double Power(TWeighting w)
    {
        switch (w) {
        case TWeighting::InvX:
        case TWeighting::InvY:
            return 1;
        case TWeighting::InvX2:
        case TWeighting::InvY2:
            return 2;
        case TWeighting::InvX05:
        case TWeighting::InvY05:
            return 0.5;
        default:
            return 0;
        }
    }

    bool OfX(TWeighting w)
    {
        return w == TWeighting::InvX || w == TWeighting::InvX2 || w == TWeighting::InvX05;
    }
    bool OfY(TWeighting w)
    {
        return w == TWeighting::InvY || w == TWeighting::InvY2 || w == TWeighting::InvY05;
    }

    double Clamped(const TWeightModel& m, double v) { return std::clamp(v, m.lo, m.hi); }

    // The raw weight at x (the model's x or y scale), before normalising.
    double RawAt(const TWeightModel& m, double xAt, double yAt)
    {
        // Uses |x| clamped into the positive range of the standards. With lo = 0.5, 1/x at x = 0
        // gives 0.5^-1 = 2, the weight of the nearest end.
        if (OfX(m.kind))
            return std::pow(Clamped(m, std::fabs(xAt)), -Power(m.kind));
        // y is clamped without taking its magnitude, so a negative signal takes the weight at lo.
        if (OfY(m.kind))
            return std::pow(Clamped(m, yAt), -Power(m.kind));
        if (m.kind == TWeighting::InvS2) {
            // x is clamped to the levels, and s is held at or above sFloor so a falling line
            // cannot give a zero or negative deviation.
            double s = std::max(m.s0 + m.s1 * Clamped(m, xAt), m.sFloor);
            return 1 / (s * s);
        }
        if (m.kind == TWeighting::Column && !m.x.empty()) {
            // Takes the raw weight of the nearest standard in x; with equal distances the earlier
            // standard wins.
            std::size_t best = 0;
            for (std::size_t i = 1; i < m.x.size(); ++i) {
                if (std::fabs(m.x[i] - xAt) < std::fabs(m.x[best] - xAt))
                    best = i;
            }
            return m.raw[best];
        }
        return 1;
    }

    // Smallest positive and largest value, or refusal when none is positive.
    bool PositiveRange(std::span<const double> v, double& lo, double& hi)
    {
        bool any = false;
        for (double d : v) {
            if (!(d > 0))
                continue;
            // The first positive value seeds both bounds, so lo and hi need no initial value.
            lo = any ? std::min(lo, d) : d;
            hi = any ? std::max(hi, d) : d;
            any = true;
        }
        return any;
    }

    // 1/s²: the levels (equal x) with their standard deviations, and the
    // straight line s0 + s1 x through them.
    void FitSdFunction(TWeightModel& m, std::span<const double> x, std::span<const double> y)
    {
        // The map groups exactly equal x and orders the levels, so lx is ascending and its front
        // and back bound the range.
        std::map<double, std::vector<double>> levels;
        for (std::size_t i = 0; i < x.size(); ++i)
            levels[x[i]].push_back(y[i]);
        std::vector<double> lx, ls;
        for (const auto& [level, values] : levels) {
            // One level with fewer than three replicates refuses the whole weighting.
            if (values.size() < 3) {
                m.refusal = "Wichtung 1/s² braucht mindestens drei Wiederholungen je Stufe.";
                return;
            }
            lx.push_back(level);
            ls.push_back(Moments(values).Sd());
        }
        double smallest = 0;
        for (double s : ls) {
            if (s > 0)
                smallest = smallest > 0 ? std::min(smallest, s) : s;
        }
        if (!(smallest > 0)) {
            m.refusal = "Wichtung 1/s²: alle Wiederholungen sind gleich, es gibt keine Streuung.";
            return;
        }
        m.lo = lx.front();
        m.hi = lx.back();
        // a level with identical replicates (s = 0) or a line falling below
        // zero: the smallest positive standard deviation of a level is the floor
        m.sFloor = smallest;
        // A single level gives a constant deviation, and only s0 is set.
        if (lx.size() < 2) {
            m.s0 = ls.front();
            return;
        }
        // The deviation line is an unweighted straight-line fit of the level deviations against
        // the level.
        auto line = FitLinear(lx, ls);
        m.s0 = line.fit.a;
        m.s1 = line.fit.b;
    }
}

std::string_view WeightingCode(TWeighting w) { return NameOf(w).code; }

std::string_view WeightingText(TWeighting w) { return NameOf(w).text; }

std::optional<TWeighting> WeightingOfCode(std::string_view code)
{
    auto it = std::ranges::find(kNames, code, &TWeightingName::code);
    if (it == kNames.end())
        return std::nullopt;
    return it->kind;
}

double TWeightModel::WeightAt(double xAt) const
{
    // A refused or empty model has no positive meanRaw and weighs every point 1.
    if (kind == TWeighting::None || !(meanRaw > 0))
        return 1;
    // Divides by the mean raw weight of the standards, so weights anywhere share the scale on
    // which the standards average 1.
    return RawAt(*this, xAt, a + b * xAt) / meanRaw;
}

bool TWeightModel::OutsideRange(double xAt) const
{
    if (OfX(kind))
        return std::fabs(xAt) < lo || std::fabs(xAt) > hi;
    if (OfY(kind)) {
        double yAt = a + b * xAt;
        return yAt < lo || yAt > hi;
    }
    if (kind == TWeighting::InvS2)
        return xAt < lo || xAt > hi;
    return false;
}

TWeightModel WeightsOf(
    TWeighting kind, std::span<const double> x, std::span<const double> y, std::span<const double> column)
{
    TWeightModel m;
    m.kind = kind;
    std::size_t n = std::min(x.size(), y.size());
    // The shorter of x and y sets the number of standards.
    x = x.first(n);
    y = y.first(n);
    std::vector<double> raw(n, 1.0);
    if (OfX(kind)) {
        std::vector<double> ax(n);
        std::ranges::transform(x, ax.begin(), [](double v) { return std::fabs(v); });
        if (!PositiveRange(ax, m.lo, m.hi))
            m.refusal = "Wichtung nach x braucht Standards mit einem Gehalt über 0.";
        // Counts standards whose |x| is not positive; their weight comes from lo through the
        // clamp.
        m.replaced = static_cast<int>(std::ranges::count_if(ax, [](double v) { return !(v > 0); }));
    } else if (OfY(kind)) {
        if (!PositiveRange(y, m.lo, m.hi))
            m.refusal = "Wichtung nach y braucht Messwerte über 0.";
        m.replaced = static_cast<int>(std::ranges::count_if(y, [](double v) { return !(v > 0); }));
    } else if (kind == TWeighting::InvS2) {
        FitSdFunction(m, x, y);
    } else if (kind == TWeighting::Column) {
        // The column needs an entry for every standard, each positive and finite.
        if (column.size() < n
            || std::ranges::any_of(column.first(n), [](double v) { return !(v > 0) || !std::isfinite(v); }))
            m.refusal = "Jeder Punkt braucht ein Gewicht über 0.";
        else {
            m.x.assign(x.begin(), x.end());
            m.raw.assign(column.begin(), column.begin() + static_cast<std::ptrdiff_t>(n));
        }
    }
    // A refused or empty model returns with w empty.
    if (m.Refused() || n == 0)
        return m;
    Real sum = 0;
    for (std::size_t i = 0; i < n; ++i) {
        raw[i] = RawAt(m, x[i], y[i]);
        sum += raw[i];
    }
    // Raw weights 1, 0.5 and 0.25 have mean 0.5833 and give w = 1.714, 0.857 and 0.429, which sum
    // to n = 3.
    m.meanRaw = static_cast<double>(sum / static_cast<Real>(n));
    m.w.resize(n);
    for (std::size_t i = 0; i < n; ++i)
        m.w[i] = raw[i] / m.meanRaw;
    return m;
}

void SetLine(TWeightModel& model, double a, double b)
{
    model.a = a;
    model.b = b;
}

namespace {
    struct TWeightedMeans {
        Real sw = 0, x = 0, y = 0;
    };

    TWeightedMeans WeightedMeans(
        std::span<const double> x, std::span<const double> y, std::span<const double> w)
    {
        TWeightedMeans m;
        Real sx = 0, sy = 0;
        for (std::size_t i = 0; i < x.size(); ++i) {
            m.sw += w[i];
            sx += static_cast<Real>(w[i]) * x[i];
            sy += static_cast<Real>(w[i]) * y[i];
        }
        // A zero weight sum leaves both means at 0.
        if (m.sw > 0) {
            m.x = sx / m.sw;
            m.y = sy / m.sw;
        }
        return m;
    }

    template <typename Fit, typename Model>
    void FinishWeighted(Fit& f, TFitResult<Fit>& r, std::span<const double> x, std::span<const double> y,
        std::span<const double> w, Model model, int parameters)
    {
        std::size_t n = x.size();
        r.residuals.assign(n, 0.0);
        r.mask.assign(n, '0');
        // worst starts at -1 so the first point is always taken; f.worst is the 1-based index of
        // the largest weighted squared residual, and ties keep the earlier one.
        Real ss = 0, worst = -1;
        for (std::size_t i = 0; i < n; ++i) {
            double fitted = static_cast<double>(model(static_cast<Real>(x[i])));
            r.residuals[i] = y[i] - fitted;
            Real weighted = static_cast<Real>(w[i]) * r.residuals[i] * r.residuals[i];
            ss += weighted;
            if (weighted > worst) {
                worst = weighted;
                f.worst = static_cast<int>(i) + 1;
            }
            f.xMin = i == 0 ? x[i] : std::min(f.xMin, x[i]);
            f.xMax = i == 0 ? x[i] : std::max(f.xMax, x[i]);
            // The y extremes cover the fitted values as well as the measured ones.
            f.yAllMin = i == 0 ? std::min(y[i], fitted) : std::min({ f.yAllMin, y[i], fitted });
            f.yAllMax = i == 0 ? std::max(y[i], fitted) : std::max({ f.yAllMax, y[i], fitted });
        }
        f.xAllMin = f.xMin;
        f.xAllMax = f.xMax;
        f.n = static_cast<double>(n);
        // sy = √(weighted SS / (n - parameters)), only with more points than parameters. A value
        // below 1E-10 of the y scale becomes exactly 0, so an exact fit reports no scatter.
        if (static_cast<int>(n) > parameters) {
            Real sy = std::sqrt(ss / static_cast<Real>(static_cast<int>(n) - parameters));
            f.sy = sy < 1E-10L * f.yScale ? 0 : static_cast<double>(sy);
        }
    }

    std::size_t Count(std::span<const double> x, std::span<const double> y, std::span<const double> w)
    {
        return std::min({ x.size(), y.size(), w.size() });
    }
}

TFitResult<LinearFit> FitWeightedLinear(
    std::span<const double> x, std::span<const double> y, std::span<const double> w)
{
    std::size_t n = Count(x, y, w);
    x = x.first(n);
    y = y.first(n);
    w = w.first(n);
    TFitResult<LinearFit> r;
    LinearFit& f = r.fit;
    TFitScales scales = FitScalesOf(x, y);
    f.xScale = scales.x;
    f.yScale = scales.y;
    TWeightedMeans m = WeightedMeans(x, y, w);
    Real qxx = 0, qxy = 0, qyy = 0;
    for (std::size_t i = 0; i < n; ++i) {
        // Sums about the weighted means, so large offsets do not cancel in the products.
        Real dx = x[i] - m.x;
        Real dy = y[i] - m.y;
        qxx += w[i] * dx * dx;
        qxy += w[i] * dx * dy;
        qyy += w[i] * dy * dy;
    }
    const Real xs = scales.x;
    const Real ys = scales.y;
    // Without spread in x the slope is set to 0 instead of dividing by a vanishing Qxx.
    Real b = qxx < 1E-19L * xs * xs ? 0 : qxy / qxx;
    Real a = m.y - b * m.x;
    f.xMean = static_cast<double>(m.x);
    f.yMean = static_cast<double>(m.y);
    f.a = static_cast<double>(a);
    f.b = static_cast<double>(b);
    f.Qxx = static_cast<double>(qxx);
    f.Qxy = static_cast<double>(qxy);
    f.Qyy = static_cast<double>(qyy);
    Real root = std::sqrt(qxx * qyy);
    // r is 0 when either x or y has no spread.
    f.r = root < 1E-19L * xs * ys ? 0 : static_cast<double>(qxy / root);
    FinishWeighted(
        f, r, x, y, w, [a, b](Real xi) { return a + b * xi; }, 2);
    // sx0 = sy/|b| is 0 for a negligible slope; vx0 is it as a percentage of |x̄w|.
    f.sx0 = std::fabs(f.b) <= 1E-19L * ys / xs ? 0 : f.sy / std::fabs(f.b);
    f.vx0 = std::fabs(f.xMean) <= 1E-19L * xs ? 0 : 100 * f.sx0 / std::fabs(f.xMean);
    return r;
}

TFitResult<QuadraticFit> FitWeightedQuadratic(
    std::span<const double> x, std::span<const double> y, std::span<const double> w)
{
    std::size_t n = Count(x, y, w);
    x = x.first(n);
    y = y.first(n);
    w = w.first(n);
    TFitResult<QuadraticFit> r;
    QuadraticFit& f = r.fit;
    TFitScales scales = FitScalesOf(x, y);
    f.xScale = scales.x;
    f.yScale = scales.y;
    TWeightedMeans m = WeightedMeans(x, y, w);
    // u = (x - mean)(x + mean): x^2 less the square of the mean, whose
    // weighted mean is taken off below (no cancelling of x^2 against its mean)
    Real su = 0;
    for (std::size_t i = 0; i < n; ++i)
        su += w[i] * (x[i] - m.x) * (x[i] + m.x);
    Real meanU = m.sw > 0 ? su / m.sw : 0;
    Real qxx = 0, qxy = 0, qx3 = 0, qx4 = 0, qx2y = 0, sx2 = 0;
    for (std::size_t i = 0; i < n; ++i) {
        Real xi = x[i];
        Real dx = xi - m.x;
        Real dy = y[i] - m.y;
        // du is u about its weighted mean, so Qx3, Qx4 and Qx2y are centred sums.
        Real du = dx * (xi + m.x) - meanU;
        Real wi = w[i];
        qxx += wi * dx * dx;
        qxy += wi * dx * dy;
        qx3 += wi * dx * du;
        qx4 += wi * du * du;
        qx2y += wi * du * dy;
        sx2 += wi * xi * xi;
    }
    f.Qxx = static_cast<double>(qxx);
    f.Qxy = static_cast<double>(qxy);
    f.Qx3 = static_cast<double>(qx3);
    f.Qx4 = static_cast<double>(qx4);
    f.Qx2y = static_cast<double>(qx2y);
    f.Sx2 = static_cast<double>(sx2);
    const Real xs = scales.x;
    const Real ys = scales.y;
    bool flat = qxx < 1E-19L * xs * xs;
    Real d = qx3 * qx3 - qx4 * qxx;
    // Singular when x has no spread, u barely varies against Σwx², or the determinant is lost in
    // rounding; c is then 0 and the fit falls back to the straight line.
    bool singular = flat || qx4 <= 1E-10L * sx2 * sx2 / std::max(m.sw, Real(1)) || d == 0
        || std::fabs(d) < 1E-10L * qx4 * qxx;
    // Cramer's rule on [Qxx Qx3; Qx3 Qx4](b, c) = (Qxy, Qx2y); d is the negated determinant, so
    // the signs of the numerator are swapped to match.
    Real c = singular ? 0 : (qx3 * qxy - qx2y * qxx) / d;
    Real b = flat ? 0 : (qxy - qx3 * c) / qxx;
    // From y - ȳ = b dx + c du with du = x² - x̄² - meanU, the intercept is ȳ - b x̄ - c (x̄² +
    // meanU).
    Real a = m.y - b * m.x - c * (m.x * m.x + meanU);
    // Stores the mean's magnitude, which then divides sx0 for vx0.
    f.xMean = static_cast<double>(std::fabs(m.x));
    f.yMean = static_cast<double>(m.y);
    f.a = static_cast<double>(a);
    f.b = static_cast<double>(b);
    f.c = static_cast<double>(c);
    FinishWeighted(
        f, r, x, y, w, [a, b, c](Real xi) { return a + b * xi + c * xi * xi; }, 3);
    // The sensitivity is the parabola's slope at the weighted mean x.
    Real sensitivity = std::fabs(b + 2 * c * m.x);
    f.sx0 = sensitivity <= 1E-19L * ys / xs ? 0 : static_cast<double>(f.sy / sensitivity);
    f.vx0 = f.xMean <= 1E-19L * xs ? 0 : 100 * f.sx0 / f.xMean;
    return r;
}

std::vector<double> StandardisedResiduals(
    std::span<const double> residuals, std::span<const double> w, double sy)
{
    // The shorter input sets the length; a residual deviation that is not positive leaves every
    // value 0.
    std::vector<double> z(std::min(residuals.size(), w.size()), 0.0);
    if (!(sy > 0))
        return z;
    for (std::size_t i = 0; i < z.size(); ++i)
        z[i] = residuals[i] * std::sqrt(w[i]) / sy;
    return z;
}

}
