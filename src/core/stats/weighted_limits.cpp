/*
 * Computes the predicted content, its standard error and the decision, detection and
 * quantification limits of weighted straight-line and second-degree fits. Each limit depends on
 * the weight at the limit itself, so it is a fixed point of FixedPoint. The search runs in order:
 * xNG first, then xEG starting from 2 xNG, then xBG starting from xEG. WithWeightsAtLimits then
 * adds the weights at the limits found and flags any limit outside the calibrated range. Unusable
 * fits return the default, non-computable results.
 */
#include "stats/weighted_limits.h"

#include <cmath>
#include <functional>

namespace zam {

namespace {
    using Real = long double;

    bool Usable(const LinearFit& f)
    {
        // Needs at least three points, a positive residual deviation, and a slope and x spread
        // that are not negligible against the data scales.
        return f.n >= 3 && f.sy > 0 && std::fabs(f.b) > 1E-19 * f.yScale / f.xScale
            && f.Qxx >= 1E-19 * f.xScale * f.xScale;
    }

    // (sy/|b|) √(1/(w m) + 1/Σw + d²/Qxx), d a distance in x.
    double Spread(const LinearFit& f, double wm, double d)
    {
        // With weights of mean 1, Σw equals n, so 1/f.n stands in for the 1/Σw term.
        Real inner = 1 / static_cast<Real>(wm) + 1 / static_cast<Real>(f.n)
            + static_cast<Real>(d) * d / static_cast<Real>(f.Qxx);
        return static_cast<double>(static_cast<Real>(f.sy) / std::fabs(f.b) * std::sqrt(inner));
    }

    // The fixed point of x = g(x) from start; -1 when it does not settle.
    // The weights at the limits found, and whether one lies beyond the
    // standards (where the nearest standard's weight stands in).
    TWeightedLimits WithWeightsAtLimits(TWeightedLimits l, const TWeightModel& model)
    {
        l.wNG = model.WeightAt(l.xNG);
        l.wEG = model.WeightAt(l.xEG);
        // An xBG of -1 marks a failed search; it gets weight 1 and is left out of the range check.
        l.wBG = l.xBG < 0 ? 1 : model.WeightAt(l.xBG);
        l.outside = model.OutsideRange(l.xNG) || model.OutsideRange(l.xEG)
            || (l.xBG >= 0 && model.OutsideRange(l.xBG));
        // Only the detection limit's search decides computability, so xBG may still be -1.
        l.computable = l.xEG >= 0;
        return l;
    }

    double FixedPoint(double start, const std::function<double(double)>& g, double scale)
    {
        constexpr int kMaxSteps = 1000;
        double x = start;
        for (int step = 0; step < kMaxSteps; ++step) {
            double next = g(x);
            if (!std::isfinite(next))
                return -1;
            // Stops on a relative change of 1E-14. The tiny term scaled to x lets a fixed point at
            // 0 stop too. After 1000 steps or a non-finite step the result is -1.
            if (std::fabs(next - x) <= 1E-14 * std::fabs(next) + 1E-300 * scale)
                return next;
            x = next;
        }
        return -1;
    }
}

double WeightedSx0(const LinearFit& f, double signal, double m, double w0)
{
    if (!Usable(f))
        return 0;
    // The signal's distance from the weighted mean signal, turned into a distance in x through the
    // slope.
    double d = (signal - f.yMean) / f.b;
    return Spread(f, w0 * (m < 1 ? 1 : m), d);
}

TWeightedPrediction PredictWeighted(
    const LinearFit& f, const TWeightModel& model, double signal, const TPredictionParams& params)
{
    TWeightedPrediction p;
    p.signal = signal;
    if (!Usable(f))
        return p;
    p.computable = true;
    p.content = (signal - f.a) / f.b;
    // A weight given in params replaces the model's weight at the estimated content.
    p.weight = params.weight.value_or(model.WeightAt(p.content));
    p.standardError = WeightedSx0(f, signal, params.m, p.weight);
    p.ciLower = p.content - params.t * p.standardError;
    p.ciUpper = p.content + params.t * p.standardError;
    return p;
}

TWeightedLimits WeightedLimits(const LinearFit& f, const TWeightModel& model, const TLimitParams& params)
{
    TWeightedLimits l;
    if (!Usable(f))
        return l;
    double m = params.m < 1 ? 1 : params.m;
    double xm = f.xMean;
    auto spreadAt = [&](double x, double d) { return Spread(f, model.WeightAt(x) * m, d); };
    // Starts from the weight-1 value. Each step then takes the weight at the current estimate,
    // with d = xm as the distance of x = 0 from the weighted mean.
    double ng = FixedPoint(
        params.tk * Spread(f, m, xm), [&](double x) { return params.tk * spreadAt(x, xm); }, f.xScale);
    if (ng < 0)
        return l;
    l.xNG = ng;
    l.yk = f.a + f.b * ng;
    // Starts at 2 xNG, the unweighted relation, and adds tk times the spread with the weight at
    // the current xEG.
    l.xEG = FixedPoint(
        2 * ng, [&](double x) { return ng + params.tk * spreadAt(x, xm); }, f.xScale);
    double kt = params.k * params.tq;
    // Here the distance term x - xm grows with x itself. The search starts from xEG when it was
    // found and otherwise from 2 xNG.
    l.xBG = FixedPoint(
        l.xEG > 0 ? l.xEG : 2 * ng, [&](double x) { return kt * spreadAt(x, x - xm); }, f.xScale);
    return WithWeightsAtLimits(l, model);
}

namespace {
    // The leverage of the second degree at x (as its prediction interval).
    double QuadraticLeverage(const QuadraticFit& f, double x)
    {
        Real dq = ConditionedDq(f);
        if (dq == 0)
            return 0;
        Real d = static_cast<Real>(x) - f.xMean;
        Real e = d * (static_cast<Real>(x) + f.xMean) - static_cast<Real>(f.Qxx) / static_cast<Real>(f.n);
        // The numerator is the quadratic form of (d, e) with the adjugate of the centred
        // second-degree system [Qxx Qx3; Qx3 Qx4]. Here e is the centred square term, built like
        // du in the fit.
        return static_cast<double>((d * d * f.Qx4 + e * e * f.Qxx - 2 * d * e * f.Qx3) / dq);
    }
}

double WeightedQuadraticSx0(const QuadraticFit& f, double x, double m, double w0)
{
    double slope = std::fabs(f.b + 2 * f.c * x);
    // Yields 0 when there are no points, the local slope b + 2 c x is negligible, or ConditionedDq
    // reports 0.
    if (!(f.n >= 1) || !(slope > 1E-19 * f.yScale / f.xScale) || ConditionedDq(f) == 0)
        return 0;
    double inner = 1 / (w0 * (m < 1 ? 1 : m)) + 1 / f.n + QuadraticLeverage(f, x);
    // The clamp at zero keeps rounding from taking the root of a negative sum.
    return f.sy * std::sqrt(std::max(inner, 0.0)) / slope;
}

TWeightedLimits WeightedQuadraticLimits(
    const QuadraticFit& f, const TWeightModel& model, const TLimitParams& params, double S)
{
    TWeightedLimits l;
    // The second degree needs at least four points and a slope b at 0 that is not negligible.
    if (!(f.n >= 4) || !(f.sy > 0) || !(std::fabs(f.b) > 1E-19 * f.yScale / f.xScale))
        return l;
    double m = params.m < 1 ? 1 : params.m;
    auto spread = [&](double x) {
        return static_cast<double>(static_cast<Real>(f.sy) / std::fabs(f.b)
            * std::sqrt(1 / (static_cast<Real>(model.WeightAt(x)) * m) + S));
    };
    double ng = FixedPoint(
        params.tk * f.sy / std::fabs(f.b) * std::sqrt(1 / m + S),
        [&](double x) { return params.tk * spread(x); }, f.xScale);
    if (ng < 0)
        return l;
    l.xNG = ng;
    l.yk = f.a + f.b * ng;
    l.xEG = FixedPoint(
        2 * ng, [&](double x) { return ng + params.tk * spread(x); }, f.xScale);
    auto quantified = [&](double x) {
        double sx0 = WeightedQuadraticSx0(f, x, m, model.WeightAt(x));
        // A vanishing standard error gives -1 in place of a limit.
        return sx0 > 0 ? params.k * params.tq * sx0 : -1.0;
    };
    l.xBG = FixedPoint(l.xEG > 0 ? l.xEG : 2 * ng, quantified, f.xScale);
    return WithWeightsAtLimits(l, model);
}

}
