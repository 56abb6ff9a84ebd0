#include "charts/chart_comparison.h"

#include "base/number_text.h"
#include "charts/chart_file.h"
#include "output/evaluation_context.h"
#include "stats/distributions.h"
#include "stats/quantile_mode.h"

#include <algorithm>
#include <cmath>

namespace zam {

using namespace chart;

namespace {
    constexpr double kNoTest = 20240;
    // The n of a limit set as a file states it: far beyond the values of any
    // chart, and small enough that the degrees of freedom of two sets are an int.
    constexpr int kMaxSetCount = 100000000;

    double FiniteOr(double x, double fallback) { return std::isfinite(x) ? x : fallback; }
}

TLimitComparison CompareLimitSets(
    double mean1, double sd1, int n1, double mean2, double sd2, int n2, double tLevel, double FLevel)
{
    TLimitComparison c;
    c.mean1 = mean1;
    c.sd1 = sd1;
    c.n1 = std::clamp(n1, 2, kMaxSetCount);
    c.mean2 = mean2;
    c.sd2 = sd2;
    c.n2 = std::clamp(n2, 2, kMaxSetCount);
    c.tLevel = tLevel;
    c.FLevel = FLevel;
    // Everything in units of the larger centre value: the zero test of a
    // variance then does not depend on the unit, and no square overflows.
    double unit = std::max(std::fabs(mean1), std::fabs(mean2));
    if (unit == 0 || !std::isfinite(unit))
        unit = 1;
    double m1 = mean1 / unit;
    double m2 = mean2 / unit;
    double v1 = (sd1 / unit) * (sd1 / unit);
    double v2 = (sd2 / unit) * (sd2 / unit);
    int f1 = c.n1;
    int f2 = c.n2;
    if (v2 > v1) {
        std::swap(v1, v2);
        std::swap(m1, m2);
        std::swap(f1, f2);
    }
    c.tDf = f1 + f2 - 2;
    c.FDf1 = f1 - 1;
    c.FDf2 = f2 - 1;
    c.tCritical = TQuantile(c.tDf, (100 - tLevel) / 200);
    c.FCritical = FQuantile(c.FDf1, c.FDf2, (100 - FLevel) / 100);
    if (v2 < 1E-19 && v1 < 1E-19)
        return c;
    if (v2 >= 1E-19) {
        c.F = FiniteOr(v1 / v2, kNoTest);
        c.FProbability = FTail(c.FDf1, c.FDf2, c.F);
    }
    double pooled = ((f1 - 1) * v1 + (f2 - 1) * v2) / (f1 + f2 - 2);
    c.t = FiniteOr(std::fabs(m1 - m2) / std::sqrt(pooled * (1.0 / f1 + 1.0 / f2)), kNoTest);
    c.tProbability = TTail(c.tDf, 2, c.t);
    c.meanChanged = c.t > c.tCritical;
    c.sdChanged = c.F > c.FCritical;
    return c;
}

TLimitComparison CompareLimitSets(
    const TLimitSet& newSet, const TLimitSet& previous, const TEvaluationContext& context)
{
    TQuantileModeScope quantiles(context.quantiles);
    return CompareLimitSets(newSet.Value(kLimCentre), newSet.Value(kLimSd), newSet.Count(),
        previous.Value(kLimCentre), previous.Value(kLimSd), previous.Count(), context.chartMeansLevel,
        context.chartVariancesLevel);
}

std::string TestValueText(double x) { return x > 10000 ? std::string(">10000") : FormatFixed(2, x); }

}
