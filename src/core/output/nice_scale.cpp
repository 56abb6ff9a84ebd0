#include "output/nice_scale.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace zam {

namespace {
    // More intervals than this only come from a range below the resolution of
    // its values (or beyond the number range); such data get a plain axis.
    constexpr double kMostIntervals = 40;

    // An axis from the data's smaller to its larger bound in one interval,
    // opened up where the bounds coincide, every number finite.
    TNiceScale PlainAxis(double a, double b)
    {
        double lo = std::min(a, b);
        double hi = std::max(a, b);
        if (!(hi > lo)) {
            double d = std::max(std::fabs(lo), 1.0) * 1E-6;
            lo -= d;
            hi += d;
        }
        constexpr double kBig = std::numeric_limits<double>::max() / 4;
        lo = std::clamp(lo, -kBig, kBig);
        hi = std::clamp(hi, -kBig, kBig);
        if (!(hi > lo))
            hi = lo + std::max(std::fabs(lo), 1.0);
        TNiceScale s;
        s.start = lo;
        s.end = hi;
        s.count = 1;
        s.decimals = 0;
        return s;
    }
}

TNiceScale NiceScale(double a, double b)
{
    if (!std::isfinite(a) || !std::isfinite(b)) {
        a = 1;
        b = 0;
    }
    const double dataMax = a;
    const double dataMin = b;
    if (a > b) {
        double widen = 0.01 * (a - b);
        // no widening across zero, nor away from a bound that is zero
        if (!(a <= 0 && a + widen >= 0))
            a += widen;
        if (!(b >= 0 && b - widen <= 0))
            b -= widen;
    } else {
        a = b + 1;
        b = b - 1;
    }
    if (b > 0 && b < 0.22 * a)
        b = 0;
    if (a < 0 && a > 0.22 * b)
        a = 0;
    double range = a - b;
    if (!std::isfinite(range))
        return PlainAxis(dataMax, dataMin);
    if (range < 1e-10)
        range = 1;
    int e = static_cast<int>(std::floor(std::log10(range)));
    double step = std::pow(10.0, e);
    double ratio = range / step;
    if (ratio < 3) {
        step = (ratio < 1.1 ? 0.2 : 0.5) * std::pow(10.0, e);
        e -= 1;
    }
    double start = step * std::floor(b / step + 0.001);
    if (b < 0 && start > b)
        start -= step;
    double intervals = std::floor(std::fabs(a - start) / step - 0.001) + 1;
    if (!std::isfinite(start) || !(intervals >= 1 && intervals <= kMostIntervals))
        return PlainAxis(dataMax, dataMin);
    int count = static_cast<int>(intervals);
    if (count > 10) {
        count = (count + 1) / 2;
        step *= 2;
    }
    TNiceScale s;
    s.start = start;
    s.count = count;
    s.end = start + count * step;
    if (!std::isfinite(s.end) || !(s.end > s.start))
        return PlainAxis(dataMax, dataMin);
    s.decimals = e < 0 ? -e : 0;
    if ((s.start < 0) != (s.end < 0) && s.start != 0 && s.end != 0)
        s.decimals += 1;
    return s;
}

}
