/*
 * Turns a calibration input into both fits, their limits, the Mandel test and the result texts.
 * ComputeCalibration clamps the parameters and fits a straight line and a second-degree function
 * with outlier search. It derives the linear limits and may replace fits and limits by weighted
 * ones. It then derives the second-degree limits and the Mandel test, decides between the
 * functions and formats every result line. Each stage writes into the one TCalibrationResult that
 * the next stage reads, and numeric values pass through Finite, so non-finite results become 0.
 */
#include "procedures/calibration/calibration_compute.h"

#include "base/bounds.h"
#include "base/number_text.h"
#include "base/text_utils.h"
#include "stats/distributions.h"
#include "stats/mandel_test.h"
#include "stats/regression_intervals.h"
#include "stats/regression_outliers.h"

#include <algorithm>
#include <cmath>

namespace zam {

namespace {
    // Results must never carry NaN or infinity, whatever the data were.
    double Finite(double v) { return std::isfinite(v) ? v : 0.0; }

    void MakeFinite(LinearFit& f)
    {
        for (double* v : { &f.n, &f.xMin, &f.xMax, &f.xMean, &f.yMean, &f.a, &f.b, &f.sy, &f.sx0, &f.vx0,
                 &f.Qxx, &f.Qxy, &f.xAllMin, &f.xAllMax, &f.yAllMin, &f.yAllMax, &f.r })
            *v = Finite(*v);
    }

    void MakeFinite(QuadraticFit& f)
    {
        for (double* v :
            { &f.n, &f.xMin, &f.xMax, &f.xMean, &f.yMean, &f.a, &f.b, &f.c, &f.sy, &f.sx0, &f.vx0, &f.Qxx,
                &f.Qxy, &f.Qx3, &f.Qx4, &f.Qx2y, &f.Sx2, &f.xAllMin, &f.xAllMax, &f.yAllMin, &f.yAllMax })
            *v = Finite(*v);
    }

    void MakeFinite(TCalibrationLimits& l)
    {
        for (double* v : { &l.t1, &l.t2, &l.S, &l.yp, &l.xp, &l.yk, &l.xNG, &l.xEG, &l.xBG, &l.tq })
            *v = Finite(*v);
    }

    double Sign(double b) { return b < 0 ? -1.0 : 1.0; }

    // Clamps p, p2 and p3 to 90..99.9, k to 2..500 and m to at least 1, then derives the error
    // levels: p=95 gives alpha=0.05, and k=4 gives L=100/4=25.
    TCalibrationParams Clamp(const TCalibrationInput& in)
    {
        TCalibrationParams c;
        c.p = ClampReal(99.9, 90, in.p);
        c.k = ClampReal(500, 2, in.k);
        c.m = MaxReal(1, in.m);
        c.p2 = ClampReal(99.9, 90, in.p2);
        c.p3 = ClampReal(99.9, 90, in.p3);
        c.alpha = (100 - c.p) / 100;
        c.L = 100 / c.k;
        c.alpha2 = (100 - c.p2) / 100;
        c.alpha3 = (100 - c.p3) / 100;
        return c;
    }

    TCalibrationLimits DeriveLinear(const TCalibrationResult& r)
    {
        const LinearFit& f = r.linearFit.fit;
        const TCalibrationParams& params = r.params;
        int n = r.n;
        TCalibrationLimits l;
        l.t1 = TQuantile(n - 2, params.alpha);
        l.t2 = TQuantile(n - 2, params.alpha / 2);
        // S is 1/n plus xMean²/Qxx; when Qxx is tiny against the x scale, the second term is
        // dropped instead of dividing by almost zero.
        l.S = 1.0 / f.n + (f.Qxx > 1E-19 * f.xScale * f.xScale ? f.xMean * f.xMean / f.Qxx : 0.0);
        double s = Sign(f.b);
        l.yp = f.a + s * f.sy * l.t1 * std::sqrt(1 + l.S);
        l.xp = std::fabs(2 * f.sx0 * l.t1 * std::sqrt(1 + l.S));
        double tk = TQuantile(n - 2, params.alpha2);
        l.yk = f.a + s * f.sy * tk * std::sqrt(1 / params.m + l.S);
        l.xNG = std::fabs(f.sx0 * tk * std::sqrt(1 / params.m + l.S));
        // xEG is always twice xNG, e.g. 0.3 gives 0.6.
        l.xEG = 2 * l.xNG;
        l.tq = TQuantile(n - 2, params.alpha2 / 2);
        l.xBG = QuantificationLimit(f, l.xEG, { params.m, l.tq }, params.L);
        MakeFinite(l);
        return l;
    }

    // The second-degree limits and the Mandel test; marks the function as
    // unusable where its slope changes or the limits leave the range.
    void DeriveQuadratic(TCalibrationResult& r)
    {
        const QuadraticFit& f = r.quadraticFit.fit;
        const TCalibrationParams& params = r.params;
        int n = r.n;
        TCalibrationLimits& l = r.quadLimits;
        l = TCalibrationLimits();
        r.secondDegreeUnusable = false;
        r.PW = 0;
        r.P = 0;
        r.Fcrit = 0;
        // The second-degree function has three parameters, hence n-3 degrees of freedom in every
        // quantile here.
        l.t1 = TQuantile(n - 3, params.alpha);
        l.t2 = TQuantile(n - 3, params.alpha / 2);
        // q0 needs a well-conditioned system, the same test as the half widths
        double dq = ConditionedDq(f);
        double u = f.xMean;
        double v = f.Sx2 / f.n;
        // q0 is the x-dependent part of S for the second degree, a quadratic form in u = xMean and
        // v = Sx2/n, clamped at 0 against rounding; a zero dq leaves it 0.
        double q0 = dq == 0 ? 0.0 : std::max(0.0, u * u * f.Qx4 + v * v * f.Qxx - 2 * u * v * f.Qx3) / dq;
        l.S = 1.0 / f.n + q0;
        double s = Sign(f.b);
        l.yp = f.a + s * f.sy * l.t1 * std::sqrt(1 + l.S);
        // Opposite signs of b and c with |b| < 2.4·|c|·xMax put the turning point -b/(2c) within
        // 1.2·xMax; for b=1, c=-0.5, xMax=1 the test reads 1 < 1.2, so the function is unusable.
        if (f.b * f.c <= 0 && std::fabs(f.b) < 2.4 * std::fabs(f.c) * f.xMax)
            r.secondDegreeUnusable = true;
        // A slope this close to 0 relative to the scales gives no working range or detection
        // limit; xp and xNG then stay 0.
        double slopeZero = 1E-19 * f.yScale / f.xScale;
        bool slope = std::fabs(f.b) > slopeZero;
        if (slope && !r.secondDegreeUnusable) {
            double h = (l.yp - f.a) / f.b;
            // h takes the working-range offset through the slope at the intercept; if three times
            // h passes the largest x, e.g. h=0.4 with xMax=1, the function is unusable and xp
            // becomes 0.
            if (3 * h > f.xMax) {
                r.secondDegreeUnusable = true;
                h = 0;
            }
            l.xp = 2 * h;
        }
        double tk = TQuantile(n - 3, params.alpha2);
        l.yk = f.a + s * f.sy * tk * std::sqrt(1 / params.m + l.S);
        if (slope && !r.secondDegreeUnusable) {
            l.xNG = (l.yk - f.a) / f.b;
            if (3 * l.xNG > f.xMax) {
                r.secondDegreeUnusable = true;
                l.xNG = 0;
            }
        }
        l.xEG = 2 * l.xNG;
        l.tq = TQuantile(n - 3, params.alpha2 / 2);
        // Three points leave no degree of freedom for the Mandel test: the
        // second degree needs four to be judged, so it counts as unusable
        // below that.
        if (n < 4)
            r.secondDegreeUnusable = true;
        // An unusable second degree gets xBG 0 and skips the F quantile and the Mandel test, so
        // PW, P and Fcrit stay 0 as reset above.
        if (r.secondDegreeUnusable) {
            l.xBG = 0;
            MakeFinite(l);
            return;
        }
        r.Fcrit = FQuantile(1, n - 3, params.alpha3);
        l.xBG = QuantificationLimit(f, l.xEG, { params.m, l.tq }, params.L);
        TMandelTest mandel = MandelTest(n, r.linearFit.fit.sy, f.sy, f.yScale);
        r.PW = mandel.value;
        r.P = mandel.P;
        r.PW = Finite(r.PW);
        r.P = Finite(r.P);
        r.Fcrit = Finite(r.Fcrit);
        MakeFinite(l);
    }

    std::string Decide(const TCalibrationResult& r)
    {
        std::string decision;
        // "0" means no choice, because the second degree is unusable or there are fewer than three
        // points; otherwise the result is "1" for a Mandel P of at least alpha3 and "2" below it.
        if (r.n < 3 || r.secondDegreeUnusable)
            decision = "0";
        else
            decision = r.P >= r.params.alpha3 ? "1" : "2";
        const LinearFit& l = r.linearFit.fit;
        // A linear slope that is not clearly positive appends "-", e.g. "1-" for a falling
        // function.
        if (l.b <= 1E-19 * l.yScale / l.xScale)
            decision += "-";
        return decision;
    }

    void BuildTexts(TCalibrationResult& res, const TCalibrationInput& in)
    {
        namespace rl = kal::results;
        const LinearFit& l = res.linearFit.fit;
        const QuadraticFit& q = res.quadraticFit.fit;
        const TCalibrationLimits& ll = res.linLimits;
        const TCalibrationLimits& ql = res.quadLimits;
        std::string xu = " " + in.xUnit;
        std::string yu = " " + in.yUnit;
        int dx = in.dx;
        int dy = in.dy;
        auto fx = [](int d, double v) { return FormatFixed(d, v); };
        auto& r = res.results;
        // yk, xNG and xEG of one function from its first line on
        auto limits = [&](int first, const TCalibrationLimits& lim) {
            r[first] = fx(dy + 2, lim.yk) + yu;
            r[first + 1] = fx(dx + 2, lim.xNG) + xu;
            r[first + 2] = fx(dx + 2, lim.xEG) + xu;
        };
        r[rl::kDecision] = res.decision;
        r[rl::kN] = std::to_string(res.n);
        r[rl::kXMean] = fx(dx + 1, l.xMean) + xu;
        r[rl::kYMean] = fx(dy + 1, l.yMean) + yu;
        r[rl::kLinA] = fx(dy + 2, l.a) + yu;
        r[rl::kLinA + 1] = FormatAuto(l.b) + yu + "/" + in.xUnit;
        r[rl::kLinA + 2] = FormatAuto(l.sy) + yu;
        r[rl::kLinA + 3] = FormatAuto(l.sx0) + xu;
        r[rl::kLinA + 4] = fx(2, l.vx0) + " %";
        limits(rl::kLinYk, ll);
        r[rl::kQuadA] = fx(dy + 2, q.a) + yu;
        r[rl::kQuadA + 1] = FormatAuto(q.b) + yu + "/" + in.xUnit;
        r[rl::kQuadA + 2] = FormatAuto(q.c) + yu + "/" + in.xUnit + "²";
        r[rl::kQuadA + 3] = FormatAuto(q.sy) + yu;
        r[rl::kQuadA + 4] = FormatAuto(q.sx0) + xu;
        r[rl::kQuadA + 5] = fx(2, q.vx0) + " %";
        limits(rl::kQuadYk, ql);
        // A PW above 1E19 is shown as the fixed text instead of a number; PW and Fcrit get one
        // decimal from 10 up and two below.
        r[rl::kMandelPW] = res.PW <= 1E19 ? " = " + fx(res.PW >= 10 ? 1 : 2, res.PW) : " > 100000";
        r[rl::kMandelP] = Trim(ProbabilityText(res.P));
        r[rl::kMandelF] = fx(res.Fcrit >= 10 ? 1 : 2, res.Fcrit);
        // A negative xBG, the -1 of a quantification limit not found, leaves the text empty.
        r[rl::kLinXBG] = ll.xBG < 0 ? std::string() : fx(dx + 2, ll.xBG) + xu;
        r[rl::kQuadXBG] = ql.xBG < 0 ? std::string() : fx(dx + 2, ql.xBG) + xu;
        r[rl::kLinYp] = fx(dy + 2, ll.yp) + yu;
        r[rl::kLinXp] = fx(dx + 2, ll.xp) + xu;
        r[rl::kQuadYp] = fx(dy + 2, ql.yp) + yu;
        r[rl::kQuadXp] = fx(dx + 2, ql.xp) + xu;
        r[rl::kLinR] = fx(6, l.r);
    }
}

namespace {
    // The weighted fits take the places of the unweighted ones, with the
    // weighted limits (each with the weight at the limit); the unweighted
    // limits are kept beside them. Under a weighting no outliers are marked:
    // the unweighted search takes the wide scatter at high contents for them.
    void Weigh(TCalibrationResult& r, const TCalibrationInput& input, std::span<const double> x,
        std::span<const double> y)
    {
        const TCalibrationLimits& plain = r.linLimits;
        TLimitParams params { r.params.m, TQuantile(r.n - 2, r.params.alpha2), plain.tq, r.params.k };
        TWeightedFits fits;
        r.weighted = WeighCalibration(x, y, input.weighting, params, fits);
        r.weighted.unweighted = { plain.yk, plain.xNG, plain.xEG, plain.xBG };
        // The copy of the unweighted limits is stored even when no weighting was applied; in that
        // case the fits and limits stay unweighted.
        if (r.weighted.applied == TWeighting::None)
            return;
        r.linearFit = std::move(fits.linear);
        r.quadraticFit = std::move(fits.quadratic);
        MakeFinite(r.linearFit.fit);
        MakeFinite(r.quadraticFit.fit);
        // DeriveLinear renews t1, t2, S, yp, xp and tq from the weighted fit; only the four
        // detection-related limits are then replaced by the weighted values.
        r.linLimits = DeriveLinear(r);
        const TWeightedLimits& w = r.weighted.limits;
        r.linLimits.yk = Finite(w.yk);
        r.linLimits.xNG = Finite(w.xNG);
        r.linLimits.xEG = Finite(w.xEG);
        r.linLimits.xBG = Finite(w.xBG);
    }
}

namespace {
    // The limits of a usable weighted second degree, each with the weight at
    // the limit; its usability was judged as without a weighting.
    void WeighQuadraticLimits(TCalibrationResult& r)
    {
        if (r.weighted.applied == TWeighting::None || r.secondDegreeUnusable)
            return;
        TCalibrationLimits& l = r.quadLimits;
        TLimitParams params { r.params.m, TQuantile(r.n - 3, r.params.alpha2), l.tq, r.params.k };
        // Uses tq and S from DeriveQuadratic, so it must run after it; without a computable
        // result, the unweighted second-degree limits stay.
        TWeightedLimits w = WeightedQuadraticLimits(r.quadraticFit.fit, r.weighted.model, params, l.S);
        if (!w.computable)
            return;
        l.yk = Finite(w.yk);
        l.xNG = Finite(w.xNG);
        l.xEG = Finite(w.xEG);
        l.xBG = Finite(w.xBG);
    }
}

TCalibrationResult ComputeCalibration(const TCalibrationInput& input)
{
    TCalibrationResult r;
    r.params = Clamp(input);
    // Only complete pairs count: with 10 x and 9 y values, n is 9 and the tenth x is dropped.
    r.n = static_cast<int>(std::min(input.x.size(), input.y.size()));
    std::vector<double> x(input.x.begin(), input.x.begin() + r.n);
    std::vector<double> y(input.y.begin(), input.y.begin() + r.n);
    r.linearFit = FitLinearWithOutliers(x, y, r.params.alpha, false);
    r.quadraticFit = FitQuadraticWithOutliers(x, y, r.params.alpha, false);
    MakeFinite(r.linearFit.fit);
    MakeFinite(r.quadraticFit.fit);
    r.linLimits = DeriveLinear(r);
    // Weigh runs before DeriveQuadratic so that the second-degree limits and the Mandel test use
    // the fits it leaves, weighted or not.
    if (input.weighting.stored)
        Weigh(r, input, x, y);
    DeriveQuadratic(r);
    WeighQuadraticLimits(r);
    r.decision = Decide(r);
    BuildTexts(r, input);
    return r;
}

}
