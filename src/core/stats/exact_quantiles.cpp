#include "stats/exact_quantiles.h"

#include <cmath>
#include <limits>

namespace zam {

namespace {
    constexpr double kEpsilon = 1E-16;
    constexpr double kTiny = 1E-300;

    // The continued fraction of I_x(a, b) (modified Lentz), good for
    // x < (a + 1) / (a + b + 2).
    double BetaFraction(double a, double b, double x)
    {
        double qab = a + b;
        double qap = a + 1;
        double qam = a - 1;
        double c = 1;
        double d = 1 - qab * x / qap;
        if (std::fabs(d) < kTiny)
            d = kTiny;
        d = 1 / d;
        double h = d;
        // one term of the fraction: its factor to the value
        auto step = [&c, &d](double aa) {
            d = 1 + aa * d;
            if (std::fabs(d) < kTiny)
                d = kTiny;
            c = 1 + aa / c;
            if (std::fabs(c) < kTiny)
                c = kTiny;
            d = 1 / d;
            return d * c;
        };
        for (int m = 1; m <= 10000; ++m) {
            double m2 = 2.0 * m;
            h *= step(m * (b - m) * x / ((qam + m2) * (a + m2)));
            double del = step(-(a + m) * (qab + m) * x / ((a + m2) * (qap + m2)));
            h *= del;
            if (std::fabs(del - 1) < kEpsilon)
                break;
        }
        return h;
    }

    // x^a (1-x)^b / (a B(a, b)) without overflow.
    double BetaFront(double a, double b, double x)
    {
        double lnFront
            = std::lgamma(a + b) - std::lgamma(a) - std::lgamma(b) + a * std::log(x) + b * std::log1p(-x);
        return std::exp(lnFront) / a;
    }

    // The root of tail(x) = p for a falling tail on [lo, hi]: Newton steps
    // with the density, halving where a step would leave the bracket.
    template <typename Tail, typename Density>
    double FallingRoot(Tail tail, Density density, double p, double lo, double hi, double start)
    {
        double x = start;
        for (int i = 0; i < 400; ++i) {
            double diff = tail(x) - p; // falls with x
            if (diff > 0)
                lo = x;
            else
                hi = x;
            double dens = density(x);
            double next = dens > 0 ? x + diff / dens : 0.5 * (lo + hi);
            if (!(next > lo && next < hi))
                next = 0.5 * (lo + hi);
            if (std::fabs(next - x) <= 1E-15 * std::fabs(next) || hi - lo <= 1E-15 * std::fabs(hi))
                return next;
            x = next;
        }
        return x;
    }

    // An upper bound where the tail has fallen below p.
    template <typename Tail> double UpperBracket(Tail tail, double p, double start)
    {
        double hi = std::max(start, 1.0);
        while (tail(hi) > p && hi < 1E300)
            hi *= 2;
        return hi;
    }
}

double RegularizedBeta(double a, double b, double x)
{
    if (x <= 0)
        return 0;
    if (x >= 1)
        return 1;
    if (x < (a + 1) / (a + b + 2))
        return BetaFront(a, b, x) * BetaFraction(a, b, x);
    return 1 - BetaFront(b, a, 1 - x) * BetaFraction(b, a, 1 - x);
}

double ExactNormalTail(double z) { return 0.5 * std::erfc(z / std::sqrt(2.0)); }

double ExactNormalQuantile(double p)
{
    if (!(p > 0 && p < 1))
        return 0;
    if (p > 0.5)
        return -ExactNormalQuantile(1 - p);
    // a start from the tail's asymptotics, then Halley steps on erfc
    double t = std::sqrt(-2 * std::log(p));
    double z = t
        - (2.515517 + 0.802853 * t + 0.010328 * t * t)
            / (1 + 1.432788 * t + 0.189269 * t * t + 0.001308 * t * t * t);
    for (int i = 0; i < 6; ++i) {
        double density = std::exp(-0.5 * z * z) / std::sqrt(2 * 3.14159265358979323846);
        double e = ExactNormalTail(z) - p;
        double u = e / density;
        double step = u / (1 - 0.5 * z * u);
        z += step;
        if (std::fabs(step) <= 1E-16 * std::fabs(z))
            break;
    }
    return z;
}

double ExactTTail(double f, double t)
{
    if (!(f > 0))
        return 0;
    double tail = 0.5 * RegularizedBeta(f / 2, 0.5, f / (f + t * t));
    return t >= 0 ? tail : 1 - tail;
}

double ExactTQuantile(double f, double p)
{
    if (!(f > 0) || !(p > 0 && p < 1))
        return 0;
    if (p > 0.5)
        return -ExactTQuantile(f, 1 - p);
    if (p == 0.5)
        return 0;
    auto tail = [f](double t) { return ExactTTail(f, t); };
    auto density = [f](double t) {
        double ln = std::lgamma((f + 1) / 2) - std::lgamma(f / 2) - 0.5 * std::log(f * 3.14159265358979323846)
            - (f + 1) / 2 * std::log1p(t * t / f);
        return std::exp(ln);
    };
    double start = ExactNormalQuantile(p);
    double hi = UpperBracket(tail, p, 2 * start + 1);
    return FallingRoot(tail, density, p, 0, hi, std::min(start, hi / 2));
}

double ExactFTail(double f1, double f2, double x)
{
    if (!(f1 > 0 && f2 > 0))
        return 0;
    if (x <= 0)
        return 1;
    return RegularizedBeta(f2 / 2, f1 / 2, f2 / (f2 + f1 * x));
}

double ExactFQuantile(double f1, double f2, double p)
{
    if (!(f1 > 0 && f2 > 0) || !(p > 0 && p < 1))
        return 0;
    auto tail = [f1, f2](double x) { return ExactFTail(f1, f2, x); };
    auto density = [f1, f2](double x) {
        if (x <= 0)
            return 0.0;
        double ln = std::lgamma((f1 + f2) / 2) - std::lgamma(f1 / 2) - std::lgamma(f2 / 2)
            + f1 / 2 * std::log(f1 / f2) + (f1 / 2 - 1) * std::log(x)
            - (f1 + f2) / 2 * std::log1p(f1 * x / f2);
        return std::exp(ln);
    };
    double hi = UpperBracket(tail, p, 4);
    return FallingRoot(tail, density, p, 0, hi, hi / 2);
}

}
