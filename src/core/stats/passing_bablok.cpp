#include "stats/passing_bablok.h"

#include "stats/data_scale.h"
#include "stats/exact_quantiles.h"
#include "stats/kolmogorov.h"
#include "stats/median.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <numeric>
#include <optional>
#include <queue>

namespace zam {

namespace {
    // Both methods measure the same quantity in the same unit: one scale.
    double Tolerance(std::span<const double> x, std::span<const double> y)
    {
        return 1E-12 * std::max(DataScale(x), DataScale(y));
    }

    struct TSlopes {
        std::vector<double> finite; // ascending ranks 1..finite.size() once selected
        long long vertical = 0; // ranked above every finite slope
        long long belowMinusOne = 0;
        long long Count() const { return static_cast<long long>(finite.size()) + vertical; }
    };

    TSlopes PairwiseSlopes(std::span<const double> x, std::span<const double> y, double tol)
    {
        TSlopes s;
        std::size_t n = x.size();
        s.finite.reserve(n * (n - 1) / 2);
        for (std::size_t i = 0; i + 1 < n; ++i) {
            for (std::size_t j = i + 1; j < n; ++j) {
                double dx = x[j] - x[i];
                double dy = y[j] - y[i];
                bool sameX = std::fabs(dx) <= tol;
                bool sameY = std::fabs(dy) <= tol;
                if (sameX && sameY)
                    continue; // identical points say nothing about the slope
                if (sameX) {
                    // Infinitely steep; whether counted as +inf or as -inf
                    // (and then shifted past by K) the ranks come out the same.
                    ++s.vertical;
                    continue;
                }
                if (std::fabs(dx + dy) <= tol)
                    continue; // -1 is left out for symmetry in x and y
                double slope = sameY ? 0.0 : dy / dx;
                if (slope < -1)
                    ++s.belowMinusOne;
                s.finite.push_back(slope);
            }
        }
        return s;
    }

    using TRanked = std::vector<std::optional<double>>;
    using TIter = std::vector<double>::iterator;

    // The values at the 1-based ranks of `order` (ascending, all within the
    // range [first, last) once `offset` values below it are counted) by
    // selection instead of a full sort: the lowest and the highest rank
    // first, each rank between them then only among the values between
    // those two.
    void Select(TIter first, TIter last, const std::vector<long long>& ranks,
        const std::vector<std::size_t>& order, long long offset, TRanked& out)
    {
        auto at = [&](std::size_t k) { return first + (ranks[k] - offset - 1); };
        TIter from = at(order.front());
        TIter to = at(order.back());
        std::nth_element(first, from, last);
        if (to > from)
            std::nth_element(from + 1, to, last);
        for (std::size_t k : order) {
            TIter it = at(k);
            if (it > from && it < to) {
                std::nth_element(from + 1, it, to);
                from = it;
            }
            out[k] = *it;
        }
    }

    // The interval's ranks lie within about 2 n^1.5 / 3 of the median, a
    // small part of the n^2 / 2 slopes. A sample of 4096 slopes brackets
    // them; one pass counts the slopes below the bracket and keeps those in
    // it, and only those few are selected from (Floyd and Rivest). Should the sample miss, the selection runs
    // over all slopes.
    constexpr std::size_t kSample = 4096;

    bool SelectInBand(std::vector<double>& values, const std::vector<long long>& ranks,
        const std::vector<std::size_t>& order, TRanked& out)
    {
        auto count = static_cast<long long>(values.size());
        std::vector<double> sample;
        sample.reserve(kSample);
        for (std::size_t i = 0; i < kSample; ++i)
            sample.push_back(values[i * values.size() / kSample]);
        std::sort(sample.begin(), sample.end());
        // 4 standard deviations of a sample rank on either side
        auto margin = static_cast<long long>(4 * std::sqrt(static_cast<double>(kSample)));
        auto sampleRank = [&](long long rank) { return rank * static_cast<long long>(kSample) / count; };
        long long lowIndex = sampleRank(ranks[order.front()]) - margin;
        long long highIndex = sampleRank(ranks[order.back()]) + margin;
        if (lowIndex < 0 || highIndex >= static_cast<long long>(kSample))
            return false;
        double lo = sample[static_cast<std::size_t>(lowIndex)];
        double hi = sample[static_cast<std::size_t>(highIndex)];
        // Which side of lo a slope falls is not predictable: counted without
        // a branch. The band is a small part, so its branch mostly holds.
        long long below = 0;
        std::vector<double> band;
        band.reserve(values.size() / 8);
        for (double v : values) {
            below += v < lo ? 1 : 0;
            if (v >= lo && v <= hi)
                band.push_back(v);
        }
        if (below >= ranks[order.front()]
            || below + static_cast<long long>(band.size()) < ranks[order.back()])
            return false;
        Select(band.begin(), band.end(), ranks, order, below, out);
        return true;
    }

    // The slopes at 1-based ranks; none for a rank below 1 or among the
    // vertical slopes.
    TRanked AtRanks(TSlopes& s, const std::vector<long long>& ranks)
    {
        auto finiteCount = static_cast<long long>(s.finite.size());
        std::vector<std::size_t> order;
        for (std::size_t k = 0; k < ranks.size(); ++k) {
            if (ranks[k] >= 1 && ranks[k] <= finiteCount)
                order.push_back(k);
        }
        std::sort(
            order.begin(), order.end(), [&](std::size_t a, std::size_t b) { return ranks[a] < ranks[b]; });
        TRanked out(ranks.size());
        if (order.empty())
            return out;
        if (s.finite.size() < 16 * kSample || !SelectInBand(s.finite, ranks, order, out))
            Select(s.finite.begin(), s.finite.end(), ranks, order, 0, out);
        return out;
    }

    std::vector<double> Residuals(std::span<const double> x, std::span<const double> y, double slope)
    {
        std::vector<double> r(x.size());
        for (std::size_t i = 0; i < x.size(); ++i)
            r[i] = y[i] - slope * x[i];
        return r;
    }

    // The intercept's interval: the median of y - b x at the slope's upper
    // and at its lower bound, in ascending order (they come so for x > 0).
    TInterval MedianInterval(std::span<const double> x, std::span<const double> y, const TInterval& slope)
    {
        TInterval ci;
        double atUpper = slope.upperOpen ? 0 : Median(Residuals(x, y, slope.upper));
        double atLower = slope.lowerOpen ? 0 : Median(Residuals(x, y, slope.lower));
        ci.lowerOpen = slope.upperOpen;
        ci.upperOpen = slope.lowerOpen;
        ci.lower = atUpper;
        ci.upper = atLower;
        if (ci.Bounded() && ci.lower > ci.upper)
            std::swap(ci.lower, ci.upper);
        return ci;
    }

    // The corners of g(b') = median(y - b' x) for b' from `from` to `to`
    // (either may be infinite). The points are sorted by their residual
    // just after `from` and then carried through every pairwise slope up
    // to `to`, where two neighbours cross: the next crossing is the
    // earliest of the neighbours' crossings, kept in a queue (a kinetic
    // sort). Each pair crosses at most once, so the work is the crossings
    // inside the slope's interval, about n^1.5, not the n^2 / 2 pairs. g
    // bends where a crossing moves a point into or out of the middle.
    std::vector<TPassingBablokBand::TCorner> MedianCorners(
        std::span<const double> x, std::span<const double> y, double from, double to, double tol)
    {
        std::size_t n = x.size();
        std::vector<std::size_t> order(n);
        std::iota(order.begin(), order.end(), std::size_t { 0 });
        if (std::isinf(from)) {
            // far left the residuals rise with x
            std::sort(order.begin(), order.end(),
                [&](std::size_t p, std::size_t q) { return x[p] < x[q] || (x[p] == x[q] && y[p] < y[q]); });
        } else {
            // on a tie at `from` the larger x falls below right after it
            std::sort(order.begin(), order.end(), [&](std::size_t p, std::size_t q) {
                double rp = y[p] - from * x[p], rq = y[q] - from * x[q];
                return rp < rq || (rp == rq && x[p] > x[q]);
            });
        }
        struct TCrossing {
            double at;
            std::size_t position; // of the lower neighbour
            unsigned stamp;
            bool operator>(const TCrossing& o) const { return at > o.at; }
        };
        std::priority_queue<TCrossing, std::vector<TCrossing>, std::greater<>> queue;
        std::vector<unsigned> stamp(n, 0); // a neighbourhood's crossings before its last change are stale
        double now = from;
        auto schedule = [&](std::size_t k) {
            ++stamp[k];
            std::size_t p = order[k], q = order[k + 1];
            double dx = x[q] - x[p];
            if (dx <= tol)
                return; // parallel or parting: the upper one never falls below
            // a crossing that rounding puts before now is due now
            double at = std::max(now, (y[q] - y[p]) / dx);
            if (at <= to)
                queue.push({ at, k, stamp[k] });
        };
        for (std::size_t k = 0; k + 1 < n; ++k)
            schedule(k);
        std::size_t lowMiddle = (n - 1) / 2, highMiddle = n / 2;
        std::vector<TPassingBablokBand::TCorner> corners;
        while (!queue.empty()) {
            TCrossing c = queue.top();
            queue.pop();
            if (c.stamp != stamp[c.position])
                continue;
            now = c.at;
            std::size_t k = c.position;
            std::swap(order[k], order[k + 1]);
            schedule(k);
            if (k > 0)
                schedule(k - 1);
            if (k + 2 < n)
                schedule(k + 1);
            if (k + 1 >= lowMiddle && k <= highMiddle) {
                double low = y[order[lowMiddle]] - now * x[order[lowMiddle]];
                double high = y[order[highMiddle]] - now * x[order[highMiddle]];
                corners.push_back({ now, (low + high) / 2 });
            }
        }
        return corners;
    }

    void CusumTest(
        TPassingBablok& fit, std::span<const double> x, std::span<const double> y, double level, double tol)
    {
        double a = fit.intercept.value;
        double b = fit.slope.value;
        std::size_t n = x.size();
        std::vector<double> residual(n);
        for (std::size_t i = 0; i < n; ++i) {
            // the same expression as the intercept's median, so the median
            // point lies exactly on the line
            double r = (y[i] - b * x[i]) - a;
            residual[i] = std::fabs(r) <= tol ? 0.0 : r;
            fit.above += residual[i] > 0 ? 1 : 0;
            fit.below += residual[i] < 0 ? 1 : 0;
        }
        double up = fit.above > 0 ? std::sqrt(static_cast<double>(fit.below) / fit.above) : 0;
        double down = fit.below > 0 ? -std::sqrt(static_cast<double>(fit.above) / fit.below) : 0;
        // The position along the line: the projection of (x, y - a) on its
        // direction (1, b); for b > 0 the same order as (y + x / b - a).
        std::vector<double> position(n);
        for (std::size_t i = 0; i < n; ++i)
            position[i] = (x[i] + b * (y[i] - a)) / std::sqrt(1 + b * b);
        std::vector<int> order(n);
        std::iota(order.begin(), order.end(), 0);
        std::stable_sort(order.begin(), order.end(), [&](int p, int q) {
            return position[static_cast<std::size_t>(p)] < position[static_cast<std::size_t>(q)];
        });
        double sum = 0;
        fit.cusum.reserve(n);
        for (int i : order) {
            double r = residual[static_cast<std::size_t>(i)];
            double score = r > 0 ? up : r < 0 ? down : 0.0;
            sum += score;
            fit.cusum.push_back({ i, r, score, sum });
            fit.cusumMax = std::max(fit.cusumMax, std::fabs(sum));
        }
        fit.cusumStatistic = fit.cusumMax / std::sqrt(fit.below + 1.0);
        fit.cusumCritical = KolmogorovQuantile(1 - level);
        fit.linear = fit.cusumStatistic <= fit.cusumCritical;
    }
}

namespace {
    // The slope at a rank that may be a half: the mean of its two neighbours.
    struct THalfRank {
        long long twice = 0; // two times the rank
        long long Low() const { return twice / 2; }
        long long High() const { return (twice + 1) / 2; }
    };

    // The interval's lower and upper rank (before the shift K).
    std::pair<THalfRank, THalfRank> IntervalRanks(long long N, double C, TPbRanks ranks)
    {
        auto n = static_cast<double>(N);
        if (ranks == TPbRanks::Original) {
            auto m1 = static_cast<long long>(std::round((n - C) / 2));
            return { { 2 * m1 }, { 2 * (N - m1 + 1) } };
        }
        auto lower = static_cast<long long>(std::round(n - C)) + 1;
        auto upper = static_cast<long long>(std::round(n + C)) + 1;
        return { { lower }, { upper } };
    }

    TPassingBablok PositivePassingBablok(
        std::span<const double> x, std::span<const double> y, double level, TPbRanks ranks)
    {
        TPassingBablok fit;
        std::size_t n = x.size();
        if (n < 2)
            return fit;
        double tol = Tolerance(x, y);
        TSlopes s = PairwiseSlopes(x, y, tol);
        long long N = s.Count();
        long long K = s.belowMinusOne;
        fit.slopes = N;
        fit.shift = K;
        if (N == 0)
            return fit;

        double nn = static_cast<double>(n);
        double C = ExactNormalQuantile((1 - level) / 2) * std::sqrt(nn * (nn - 1) * (2 * nn + 5) / 18);
        auto [lower, upper] = IntervalRanks(N, std::fabs(C), ranks);
        bool odd = N % 2 == 1;
        long long median = odd ? (N + 1) / 2 + K : N / 2 + K;
        std::vector<std::optional<double>> at = AtRanks(
            s, { median, median + 1, lower.Low() + K, lower.High() + K, upper.Low() + K, upper.High() + K });
        if (!at[0] || (!odd && !at[1]))
            return fit; // more than half the slopes steep beyond the data: no line
        fit.computable = true;
        fit.slope.value = odd ? *at[0] : (*at[0] + *at[1]) / 2;
        fit.slope.ci.lowerOpen = !at[2] || !at[3];
        fit.slope.ci.upperOpen = !at[4] || !at[5];
        fit.slope.ci.lower = fit.slope.ci.lowerOpen ? 0 : (*at[2] + *at[3]) / 2;
        fit.slope.ci.upper = fit.slope.ci.upperOpen ? 0 : (*at[4] + *at[5]) / 2;

        fit.intercept.value = Median(Residuals(x, y, fit.slope.value));
        fit.intercept.ci = MedianInterval(x, y, fit.slope.ci);
        CusumTest(fit, x, y, level, tol);
        return fit;
    }

    // The mirror image of an interval: -upper to -lower.
    TInterval Mirrored(const TInterval& ci)
    {
        TInterval m;
        m.lower = ci.upperOpen ? 0 : -ci.upper;
        m.upper = ci.lowerOpen ? 0 : -ci.lower;
        m.lowerOpen = ci.upperOpen;
        m.upperOpen = ci.lowerOpen;
        return m;
    }

    // The fit of -y on x turned back into the fit of y: the line, its
    // intervals and the cusum steps mirrored, above and below exchanged.
    void MirrorBack(TPassingBablok& fit)
    {
        for (TEstimate* e : { &fit.slope, &fit.intercept }) {
            e->value = -e->value;
            e->ci = Mirrored(e->ci);
        }
        std::swap(fit.above, fit.below);
        for (TCusumStep& step : fit.cusum) {
            step.residual = -step.residual;
            step.score = -step.score;
            step.cusum = -step.cusum;
        }
    }
}

TPassingBablok PassingBablok(std::span<const double> x, std::span<const double> y, double level, TPbRule rule)
{
    std::size_t n = std::min(x.size(), y.size());
    x = x.first(n);
    y = y.first(n);
    if (rule.direction == TPbDirection::Positive)
        return PositivePassingBablok(x, y, level, rule.ranks);
    std::vector<double> mirrored(y.begin(), y.end());
    for (double& v : mirrored)
        v = -v;
    TPassingBablok fit = PositivePassingBablok(x, mirrored, level, rule.ranks);
    MirrorBack(fit);
    return fit;
}

TPassingBablokBand PassingBablokBand(
    std::span<const double> x, std::span<const double> y, const TPassingBablok& fit)
{
    TPassingBablokBand band;
    if (!fit.computable)
        return band;
    std::size_t n = std::min(x.size(), y.size());
    x = x.first(n);
    y = y.first(n);
    const TInterval& ci = fit.slope.ci;
    band.computable = true;
    band.slope = fit.slope.value;
    band.intercept = fit.intercept.value;
    band.slopeLowerOpen = ci.lowerOpen;
    band.slopeUpperOpen = ci.upperOpen;
    band.medianX = Median(std::vector<double>(x.begin(), x.end()));
    constexpr double kInfinite = std::numeric_limits<double>::infinity();
    band.corners = MedianCorners(
        x, y, ci.lowerOpen ? -kInfinite : ci.lower, ci.upperOpen ? kInfinite : ci.upper, Tolerance(x, y));
    // the ends as the intercept's interval computes them, and the estimate
    // itself, so that the interval holds it to the last bit
    band.corners.push_back({ band.slope, band.intercept });
    if (!ci.lowerOpen)
        band.corners.push_back({ ci.lower, Median(Residuals(x, y, ci.lower)) });
    if (!ci.upperOpen)
        band.corners.push_back({ ci.upper, Median(Residuals(x, y, ci.upper)) });
    return band;
}

TEstimate PassingBablokLineAt(const TPassingBablokBand& band, double x0)
{
    TEstimate e;
    if (!band.computable)
        return e;
    e.value = band.intercept + band.slope * x0;
    double lower = e.value, upper = e.value;
    for (const TPassingBablokBand::TCorner& c : band.corners) {
        double v = c.intercept + c.slope * x0;
        lower = std::min(lower, v);
        upper = std::max(upper, v);
    }
    // Far out along an open side the middle points are those of the middle
    // x: g(b') + b' x0 changes as -(medianX - x0) b'.
    bool xRight = band.medianX > x0, xLeft = band.medianX < x0;
    e.ci.lowerOpen = (band.slopeUpperOpen && xRight) || (band.slopeLowerOpen && xLeft);
    e.ci.upperOpen = (band.slopeUpperOpen && xLeft) || (band.slopeLowerOpen && xRight);
    e.ci.lower = e.ci.lowerOpen ? 0 : lower;
    e.ci.upper = e.ci.upperOpen ? 0 : upper;
    return e;
}

TEstimate PassingBablokLineAt(
    std::span<const double> x, std::span<const double> y, const TPassingBablok& fit, double x0)
{
    return PassingBablokLineAt(PassingBablokBand(x, y, fit), x0);
}

}
