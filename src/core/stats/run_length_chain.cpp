#include "stats/run_length_chain.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <numbers>

namespace zam {

namespace {
    // Upper tail of the standard normal distribution.
    double Upper(double z) { return 0.5 * std::erfc(z / std::numbers::sqrt2); }

    // P(a < X < b) for a standard normal X, from the tail nearer to the interval.
    double Mass(double a, double b)
    {
        if (b <= a)
            return 0;
        if (a >= 0)
            return Upper(a) - Upper(b);
        if (b <= 0)
            return Upper(-b) - Upper(-a);
        return 1 - Upper(-a) - Upper(b);
    }

    // Transitions beyond this many standard deviations are left out (below 1E-18).
    constexpr double kReach = 9;

    // Richardson's extrapolation of two figures whose error falls with the square of the state width.
    double Extrapolate(double coarse, double widthCoarse, double fine, double widthFine)
    {
        double a = widthCoarse * widthCoarse;
        double b = widthFine * widthFine;
        return (fine * a - coarse * b) / (a - b);
    }

    double Capped(double arl) { return std::isfinite(arl) ? std::min(arl, 1E15) : 1E15; }

    // ---- CUSUM ----------------------------------------------------------

    // States 0..m-1 at j w, w = 2h / (2m - 1); state 0 holds C = 0 (and
    // everything below w/2), the last ends at h.
    struct TCusumChain {
        double k, h, shift, w;

        // From the sum u: what falls into state j (the next sum is u + x - k, x = shift + z).
        double To(double u, std::size_t j) const
        {
            double hi = (static_cast<double>(j) + 0.5) * w - (u - k + shift);
            return j == 0 ? 1 - Upper(hi) : Mass(hi - w, hi);
        }
    };

    double CusumOnce(double k, double h, double shift, double start, std::size_t m, double& width)
    {
        TCusumChain chain { k, h, shift, 2 * h / (2 * static_cast<double>(m) - 1) };
        width = chain.w;
        // between states above 0 the step depends on j - i alone: each difference once
        std::vector<double> byStep(2 * m);
        for (std::size_t d = 0; d + 1 < 2 * m; ++d)
            byStep[d] = chain.To(static_cast<double>(m) * chain.w, d + 1);
        std::vector<double> stay(m * m);
        std::vector<double> exit(m);
        for (std::size_t i = 0; i < m; ++i) {
            double u = static_cast<double>(i) * chain.w;
            stay[i * m] = chain.To(u, 0);
            for (std::size_t j = 1; j < m; ++j)
                stay[i * m + j] = byStep[j + m - 1 - i];
            exit[i] = Upper(h - u + k - shift);
        }
        std::vector<double> steps = StepsToAbsorption(std::move(stay), std::move(exit));
        double arl = 1;
        for (std::size_t j = 0; j < m; ++j)
            arl += chain.To(start, j) * steps[j];
        return arl;
    }

    std::size_t CusumStates(double h) { return static_cast<std::size_t>(std::clamp(h * 8, 30.0, 120.0)); }

    // ---- EWMA -----------------------------------------------------------

    // States over [lo, hi] (the asymptotic limits; for an upper-only chart
    // the lower end reflects), midpoints lo + (j + 1/2) w.
    struct TEwmaChain {
        double lambda, shift, lo, hi, w;
        bool upperOnly;
        std::size_t m;

        double Mid(std::size_t j) const { return lo + (static_cast<double>(j) + 0.5) * w; }
        // What falls from u into [a, b] of the z scale.
        double Into(double u, double a, double b) const
        {
            double c = (1 - lambda) * u;
            return Mass((a - c) / lambda - shift, (b - c) / lambda - shift);
        }
        double Low(std::size_t j) const
        {
            return upperOnly && j == 0 ? -1E300 : lo + static_cast<double>(j) * w;
        }
        double High(std::size_t j) const { return lo + static_cast<double>(j + 1) * w; }
        double To(double u, std::size_t j) const { return Into(u, Low(j), High(j)); }
        // The states that u can reach (the rest is below 1E-18).
        std::pair<std::size_t, std::size_t> Reach(double u) const
        {
            double c = (1 - lambda) * u + lambda * shift;
            double a = (c - kReach * lambda - lo) / w;
            double b = (c + kReach * lambda - lo) / w;
            auto top = static_cast<double>(m - 1);
            return { static_cast<std::size_t>(std::clamp(std::floor(a), 0.0, top)),
                static_cast<std::size_t>(std::clamp(std::floor(b), 0.0, top)) };
        }
    };

    double Sigma(double lambda) { return std::sqrt(lambda / (2 - lambda)); }

    // The homogeneous chain (asymptotic limits): the transitions among the
    // states, within the reach of each, and the absorption from each.
    struct TEwmaMatrix {
        std::vector<double> stay;
        std::vector<double> exit;
        std::vector<std::pair<std::size_t, std::size_t>> reach;
    };

    TEwmaMatrix EwmaMatrix(const TEwmaChain& chain)
    {
        std::size_t m = chain.m;
        TEwmaMatrix t { std::vector<double>(m * m, 0.0), std::vector<double>(m), {} };
        t.reach.reserve(m);
        for (std::size_t i = 0; i < m; ++i) {
            double u = chain.Mid(i);
            auto [a, b] = chain.Reach(u);
            t.reach.emplace_back(a, b);
            for (std::size_t j = a; j <= b; ++j)
                t.stay[i * m + j] = chain.To(u, j);
            double c = (1 - chain.lambda) * u;
            double over = Upper((chain.hi - c) / chain.lambda - chain.shift);
            double under = chain.upperOnly ? 0 : 1 - Upper((chain.lo - c) / chain.lambda - chain.shift);
            t.exit[i] = std::max(over + under, 0.0);
        }
        return t;
    }

    // The factor of the limits at value i.
    double LimitFactor(const TEwmaArlSetup& s, int i)
    {
        return EwmaTimeFactor(s.lambda, i, s.exactLimits) * EwmaStartFactor(i, s.fastStart);
    }

    // Limits this close to their limit count as reached (a run length changes by far less than 1E-6).
    constexpr double kSettled = 1E-8;

    double EwmaOnce(const TEwmaArlSetup& s, double shift, std::size_t m, double& width)
    {
        double h = s.L * Sigma(s.lambda);
        double lo = s.upperOnly ? -std::max(h, 6 * Sigma(s.lambda)) : -h;
        TEwmaChain chain { s.lambda, shift, lo, h, (h - lo) / static_cast<double>(m), s.upperOnly, m };
        width = chain.w;
        TEwmaMatrix matrix = EwmaMatrix(chain);
        // The first values, while the limits are narrower than their limit: the
        // distribution of z carried forward value by value. E[RL] is the sum
        // of P(RL > i) over i >= 0; from value n on the chain is homogeneous.
        // A state wholly inside the value's limits takes the homogeneous
        // transition; only the states the limits cut are integrated anew.
        std::vector<double> p(m, 0.0);
        std::vector<double> next(m, 0.0);
        double arl = 1;
        double alive = 1;
        constexpr int kMaxSteps = 20000;
        for (int i = 1; i <= kMaxSteps; ++i) {
            double f = LimitFactor(s, i);
            if (i > 1 && 1 - f < kSettled)
                break;
            double top = h * f;
            double bottom = s.upperOnly ? -1E300 : -h * f;
            std::fill(next.begin(), next.end(), 0.0);
            auto cut = [&](double u, double weight, std::size_t j) {
                double l = std::max(chain.Low(j), bottom);
                double r = std::min(chain.High(j), top);
                if (r > l)
                    next[j] += weight * chain.Into(u, l, r);
            };
            if (i == 1) {
                auto [a, b] = chain.Reach(0);
                for (std::size_t j = a; j <= b; ++j)
                    cut(0, 1, j);
            } else {
                for (std::size_t from = 0; from < m; ++from) {
                    double weight = p[from];
                    if (!(weight > 1E-300))
                        continue;
                    auto [a, b] = matrix.reach[from];
                    const double* row = &matrix.stay[from * m];
                    for (std::size_t j = a; j <= b; ++j) {
                        if (chain.Low(j) >= bottom && chain.High(j) <= top)
                            next[j] += weight * row[j];
                        else
                            cut(chain.Mid(from), weight, j);
                    }
                }
            }
            alive = 0;
            for (double v : next)
                alive += v;
            arl += alive;
            std::swap(p, next);
            if (alive < 1E-300)
                return arl;
        }
        std::vector<double> steps = StepsToAbsorption(std::move(matrix.stay), std::move(matrix.exit));
        double tail = 0;
        for (std::size_t j = 0; j < m; ++j)
            tail += p[j] * steps[j];
        return arl - alive + tail;
    }

    std::size_t EwmaStates(const TEwmaArlSetup& s)
    {
        double h = s.L * Sigma(s.lambda);
        double span = s.upperOnly ? h + std::max(h, 6 * Sigma(s.lambda)) : 2 * h;
        auto m = static_cast<std::size_t>(std::clamp(span / (s.lambda / 3), 31.0, 161.0));
        return m | 1U; // odd: z_0 = 0 is a midpoint
    }
}

double EwmaStartFactor(int i, bool fastStart)
{
    if (!fastStart)
        return 1;
    constexpr double kF = 0.5;
    static const double a = (-2 / std::log(1 - kF) - 1) / 19;
    return 1 - std::pow(1 - kF, 1 + a * (i - 1));
}

double EwmaTimeFactor(double lambda, int i, bool exactLimits)
{
    if (!exactLimits)
        return 1;
    return std::sqrt(1 - std::pow(1 - lambda, 2.0 * i));
}

double EwmaArl(const TEwmaArlSetup& setup, double shift)
{
    std::size_t m = EwmaStates(setup);
    double w1 = 0;
    double w2 = 0;
    double coarse = EwmaOnce(setup, shift, m, w1);
    double fine = EwmaOnce(setup, shift, 2 * m + 1, w2);
    return Capped(Extrapolate(coarse, w1, fine, w2));
}

double CusumArlUpper(double k, double h, double shift, double start)
{
    std::size_t m = CusumStates(h);
    double w1 = 0;
    double w2 = 0;
    double coarse = CusumOnce(k, h, shift, start, m, w1);
    double fine = CusumOnce(k, h, shift, start, 2 * m, w2);
    return Capped(Extrapolate(coarse, w1, fine, w2));
}

double CusumArlTwoSided(double k, double h, double shift, double start)
{
    double up0 = CusumArlUpper(k, h, shift, 0);
    double down0 = CusumArlUpper(k, h, -shift, 0);
    if (start <= 0)
        return Capped(1 / (1 / up0 + 1 / down0));
    double upS = CusumArlUpper(k, h, shift, start);
    double downS = CusumArlUpper(k, h, -shift, start);
    return Capped((upS * down0 + downS * up0 - up0 * down0) / (up0 + down0));
}

std::vector<double> StepsToAbsorption(std::vector<double> stay, std::vector<double> exit)
{
    std::size_t n = exit.size();
    std::vector<double> b(n, 1.0);
    std::vector<double> pivot(n);
    // the last column each row reaches, so that a banded chain stays cheap
    std::vector<std::size_t> last(n, 0);
    std::vector<std::size_t> first(n, n);
    for (std::size_t r = 0; r < n; ++r)
        for (std::size_t j = 0; j < n; ++j)
            if (stay[r * n + j] != 0) {
                first[r] = std::min(first[r], j);
                last[r] = j;
            }
    // rowsUpTo[c]: the last row that can hold an entry in column c
    std::vector<std::size_t> rowsUpTo(n, 0);
    for (std::size_t r = 0; r < n; ++r)
        if (first[r] < n)
            rowsUpTo[first[r]] = std::max(rowsUpTo[first[r]], r);
    for (std::size_t c = 1; c < n; ++c)
        rowsUpTo[c] = std::max(rowsUpTo[c], rowsUpTo[c - 1]);
    for (std::size_t c = 0; c < n; ++c) {
        double* row = &stay[c * n];
        double d = exit[c];
        for (std::size_t j = c + 1; j <= last[c] && j < n; ++j)
            d += row[j];
        pivot[c] = d;
        if (!(d > 0))
            continue;
        for (std::size_t r = c + 1; r <= rowsUpTo[c] && r < n; ++r) {
            double* other = &stay[r * n];
            double f = other[c] / d;
            if (f == 0)
                continue;
            other[c] = 0;
            for (std::size_t j = c + 1; j <= last[c]; ++j)
                if (j != r)
                    other[j] += f * row[j];
            last[r] = std::max(last[r], last[c]);
            exit[r] += f * exit[c];
            b[r] += f * b[c];
        }
    }
    std::vector<double> x(n, 0.0);
    for (std::size_t c = n; c-- > 0;) {
        if (!(pivot[c] > 0)) {
            x[c] = 1E300;
            continue;
        }
        double s = b[c];
        const double* row = &stay[c * n];
        for (std::size_t j = c + 1; j <= last[c] && j < n; ++j)
            s += row[j] * x[j];
        x[c] = s / pivot[c];
    }
    return x;
}

}
