/*
 * Evaluates a method comparison. It runs the checks, and only when none refuses, averages each
 * complete row's replicates into a pair. It then fits Kendall's tau, Passing-Bablok, Deming and
 * Bland-Altman on those pairs and derives the bias at each decision level and the verdict. The
 * chosen regression carries the bias and the verdict only when tau is significantly positive;
 * otherwise Deming does. The Passing-Bablok band is built once and shared by every Bias call, and
 * Bias and LineVerdict read fits already stored in the result, so they run last.
 */
#include "procedures/method_comparison/method_comparison_compute.h"

#include "stats/data_scale.h"
#include "stats/moments.h"

#include <cmath>

namespace zam {

namespace {
    TMvgLineVerdict LineVerdict(const TEstimate& slope, const TEstimate& intercept, bool computable)
    {
        // An uncomputable line keeps both flags false, so it never counts as agreeing with
        // identity.
        if (!computable)
            return {};
        return { slope.ci.Contains(1), intercept.ci.Contains(0) };
    }

    // The bias is the line's value at Xc minus Xc, and its interval is the line's interval there
    // shifted by Xc: a value of 10.3 at level 10 with interval [9.8, 10.9] gives bias 0.3,
    // interval [-0.2, 0.9] and 3 %.
    TMvgBias Bias(const TMvgResult& r, const TPassingBablokBand& pbBand, TMvgRegression regression,
        double level, const std::optional<TMvgAllowed>& allowed, double zero)
    {
        TMvgBias b;
        b.level = level;
        TEstimate line;
        if (regression == TMvgRegression::PassingBablok) {
            b.computable = r.passingBablok.computable;
            line = PassingBablokLineAt(pbBand, level);
        } else {
            b.computable = r.deming.computable;
            line = DemingLineAt(r.deming, level);
        }
        if (!b.computable)
            return b;
        b.bias.value = line.value - level;
        b.bias.ci = line.ci;
        b.bias.ci.lower -= level;
        b.bias.ci.upper -= level;
        // A level within zero, a tiny fraction of the data's scale, gets no percentage, so there
        // is no division by a near-zero level.
        b.hasPercent = std::fabs(level) > zero;
        if (b.hasPercent)
            b.percent = 100 * b.bias.value / level;
        if (allowed) {
            b.judged = true;
            // A percent allowance is taken of |Xc|: 5 % at level -200 or 200 allows 10.
            b.allowed = allowed->unit == TMvgAllowedUnit::Absolute ? allowed->value
                                                                   : allowed->value / 100 * std::fabs(level);
            b.within = std::fabs(b.bias.value) <= b.allowed;
            const TInterval& ci = b.bias.ci;
            // An interval that is not Bounded() never counts as within, whatever its finite bound.
            b.ciWithin = ci.Bounded() && ci.lower >= -b.allowed && ci.upper <= b.allowed;
        }
        return b;
    }
}

TMvgResult ComputeMethodComparison(const TMvgInput& input)
{
    TMvgResult r;
    r.checks = CheckMethodComparison(input);
    if (MvgRefused(r.checks))
        return r;
    r.evaluated = true;
    // The level becomes a fraction (95 to 0.95); 1 - r.level is then the one-sided alpha of the
    // Kendall test.
    r.level = input.level / 100;

    std::vector<TMvgRow> rows = MvgRows(input);
    std::vector<double> x, y, all;
    for (const TMvgRow& row : rows) {
        // Rows with values of one method only give no pair; a pair is the means of its replicates,
        // e.g. A 4.0 and 4.2 give 4.1.
        if (!row.Complete())
            continue;
        TMvgPair p { row.row, row.id, Moments(row.a).mean, Moments(row.b).mean,
            static_cast<int>(row.a.size()), static_cast<int>(row.b.size()) };
        r.pairs.push_back(p);
        x.push_back(p.a);
        y.push_back(p.b);
        all.push_back(p.a);
        all.push_back(p.b);
    }
    r.n = static_cast<int>(r.pairs.size());

    // Passing-Bablok assumes a positive relation; negatively correlated data
    // get the mirrored fit for the record, and neither gives the verdict
    r.kendall = KendallTau(x, y);
    // At 95 % the one-sided p must be at most 0.05, and an uncomputable tau never counts as
    // positive.
    bool positive = r.kendall.computable && r.kendall.pPositive <= 1 - r.level;
    r.passingBablok = PassingBablok(
        x, y, r.level, { .direction = r.kendall.tau < 0 ? TPbDirection::Negative : TPbDirection::Positive });
    if (!positive)
        r.checks.push_back({ TMvgCheckKind::NoPositiveCorrelation, {} });
    // Without a positive relation the bias and verdict fall back to Deming, whatever was chosen.
    TMvgRegression regression = positive ? input.biasRegression : TMvgRegression::Deming;
    r.lambda = MvgLambda(input, rows);
    r.deming = Deming(x, y, r.lambda.value, r.level);
    r.blandAltman = BlandAltman(x, y, input.difference == TMvgDifference::Relative, r.level);

    // a decision level of zero has no percentage, judged in the unit of the data
    double zero = 1E-19 * DataScale(all);
    // the band's corners once for every decision level
    TPassingBablokBand pbBand = regression == TMvgRegression::PassingBablok
        ? PassingBablokBand(x, y, r.passingBablok)
        : TPassingBablokBand {};
    for (const std::optional<double>& level : input.decisionLevels) {
        // Empty or non-finite levels are skipped, so biases can hold fewer than three entries, in
        // the order the levels were given.
        if (level && std::isfinite(*level))
            r.biases.push_back(Bias(r, pbBand, regression, *level, input.allowed, zero));
    }

    TMvgVerdict& v = r.verdict;
    v.regression = regression;
    v.passingBablokApplicable = positive;
    v.passingBablok
        = LineVerdict(r.passingBablok.slope, r.passingBablok.intercept, r.passingBablok.computable);
    v.deming = LineVerdict(r.deming.slope, r.deming.intercept, r.deming.computable);
    v.biasJudged = input.allowed.has_value() && !r.biases.empty();
    // Starts true only when judged, so no allowance or no usable level leaves it false; any
    // uncomputable bias or bias beyond its allowance makes it false.
    v.biasWithin = v.biasJudged;
    for (const TMvgBias& b : r.biases)
        v.biasWithin = v.biasWithin && b.computable && b.within;
    return r;
}

}
