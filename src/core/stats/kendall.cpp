#include "stats/kendall.h"

#include "stats/data_scale.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace zam {

namespace {
    // The sums over the groups of equal values that the variance of S needs:
    // t(t-1), t(t-1)(t-2) and t(t-1)(2t+5).
    struct TTies {
        double pairs = 0, triples = 0, variance = 0;
    };

    TTies Ties(std::span<const double> v, double tol)
    {
        std::vector<double> sorted(v.begin(), v.end());
        std::sort(sorted.begin(), sorted.end());
        TTies t;
        std::size_t i = 0;
        while (i < sorted.size()) {
            std::size_t j = i + 1;
            while (j < sorted.size() && sorted[j] - sorted[j - 1] <= tol)
                ++j;
            auto g = static_cast<double>(j - i);
            t.pairs += g * (g - 1);
            t.triples += g * (g - 1) * (g - 2);
            t.variance += g * (g - 1) * (2 * g + 5);
            i = j;
        }
        return t;
    }

    // P(S >= s) for n points without ties: S = n(n-1)/2 - 2 I, where the
    // number of inversions I of a random permutation has the distribution
    // built up one element at a time (each adds 0..m-1 inversions).
    double ExactUpperTail(int n, double s)
    {
        int pairs = n * (n - 1) / 2;
        std::vector<double> p(static_cast<std::size_t>(pairs) + 1, 0.0);
        p[0] = 1;
        int top = 0;
        for (int m = 2; m <= n; ++m) {
            std::vector<double> next(p.size(), 0.0);
            // a running sum over the window of m earlier counts
            double window = 0;
            for (int k = 0; k <= top + m - 1; ++k) {
                if (k <= top)
                    window += p[static_cast<std::size_t>(k)];
                if (k - m >= 0)
                    window -= p[static_cast<std::size_t>(k - m)];
                next[static_cast<std::size_t>(k)] = window / m;
            }
            top += m - 1;
            p = std::move(next);
        }
        // S >= s  <=>  I <= (pairs - s) / 2
        auto most = static_cast<int>(std::floor((pairs - s) / 2 + 1E-9));
        double sum = 0;
        for (int k = 0; k <= std::min(most, pairs); ++k)
            sum += p[static_cast<std::size_t>(k)];
        return std::clamp(sum, 0.0, 1.0);
    }
}

TKendall KendallTau(std::span<const double> x, std::span<const double> y)
{
    TKendall k;
    std::size_t n = std::min(x.size(), y.size());
    x = x.first(n);
    y = y.first(n);
    if (n < 2)
        return k;
    double tol = 1E-12 * std::max(DataScale(x), DataScale(y));
    long long concordant = 0;
    long long discordant = 0;
    for (std::size_t i = 0; i + 1 < n; ++i) {
        for (std::size_t j = i + 1; j < n; ++j) {
            double dx = x[j] - x[i];
            double dy = y[j] - y[i];
            if (std::fabs(dx) <= tol || std::fabs(dy) <= tol)
                continue;
            if ((dx > 0) == (dy > 0))
                ++concordant;
            else
                ++discordant;
        }
    }
    auto nn = static_cast<double>(n);
    double n0 = nn * (nn - 1) / 2;
    TTies tx = Ties(x, tol);
    TTies ty = Ties(y, tol);
    double denominator = std::sqrt((n0 - tx.pairs / 2) * (n0 - ty.pairs / 2));
    if (denominator <= 0)
        return k;
    k.computable = true;
    k.s = static_cast<double>(concordant - discordant);
    k.tau = k.s / denominator;
    bool ties = tx.pairs > 0 || ty.pairs > 0;
    if (!ties && n < 50) {
        k.exact = true;
        k.pPositive = ExactUpperTail(static_cast<int>(n), k.s);
        return k;
    }
    double variance = (nn * (nn - 1) * (2 * nn + 5) - tx.variance - ty.variance) / 18;
    if (n > 2)
        variance += tx.triples * ty.triples / (9 * nn * (nn - 1) * (nn - 2));
    variance += tx.pairs * ty.pairs / (2 * nn * (nn - 1));
    double z = variance > 0 ? k.s / std::sqrt(variance) : 0;
    k.pPositive = 0.5 * std::erfc(z / std::sqrt(2.0));
    return k;
}

}
