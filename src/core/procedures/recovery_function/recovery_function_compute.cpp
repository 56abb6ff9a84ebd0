/*
 * Computes the recovery functions of a calibration. Each measured yf is read back through the
 * copied calibration into a found content: linearly always, and quadratically when the decision
 * indicator is at least 1. Recovery regresses the found contents on the given xc and derives the
 * intervals and the F test of sy² against the calibration's s0². ComputeRecoveryFunction flattens
 * both functions into datanum, resnum and the result lines from BlockLines. Finite replaces every
 * non-finite number with 0.
 */
#include "procedures/recovery_function/recovery_function_compute.h"

#include "base/bounds.h"
#include "base/number_text.h"
#include "base/text_utils.h"
#include "procedures/derived_source.h"
#include "stats/data_scale.h"
#include "stats/distributions.h"
#include "stats/regression.h"
#include "stats/regression_intervals.h"

#include <cmath>

namespace zam {

namespace {
    double Finite(double v) { return std::isfinite(v) ? v : 0.0; }
    double Root(double v) { return v > 0 ? std::sqrt(v) : 0.0; }

    struct TBranch {
        double t = 0;
        int f2 = 1; // denominator degrees of freedom of P
        double Fcrit = 0;
        // Scale of the given contents; the near-zero thresholds below are relative to its square.
        double xScale = 1; // of the given contents: sy and s0 are in x units
    };

    TRecoveryFunction Recovery(
        const std::vector<double>& xc, std::vector<double> xf, double s0, const TBranch& br)
    {
        TRecoveryFunction r;
        for (double& v : xf)
            v = Finite(v);
        r.xf = xf;
        r.s0 = Finite(s0);
        auto n = static_cast<int>(xc.size());
        if (n == 0)
            return r;
        LinearFit fit = FitLinear(xc, xf).fit;
        r.xMin = Finite(fit.xMin);
        r.xMax = Finite(fit.xMax);
        r.a = Finite(fit.a);
        r.b = Finite(fit.b);
        r.sy = Finite(fit.sy);
        double x2 = br.xScale * br.xScale;
        // When Qxx is negligible against the data scale, 10000/x² stands in for 1/Qxx, so the
        // intervals stay finite.
        double v = fit.Qxx < 1E-19 * x2 ? 10000 / x2 : 1 / fit.Qxx;
        // deltaA = t·sy·√(1/n + xMean²·v) and deltaB = t·sy·√v.
        r.deltaA = Finite(br.t * r.sy * Root(1.0 / MaxInt(n, 1) + fit.xMean * fit.xMean * v));
        r.deltaB = Finite(br.t * r.sy * Root(v));
        double s02 = r.s0 * r.s0, sy2 = r.sy * r.sy;
        // With s0 essentially zero, a negligible sy gives F = 0 and P = 1; otherwise F = 1E20 and
        // P = 0.
        if (s02 < 1E-19 * x2) {
            bool still = sy2 < 1E-10 * x2;
            r.F = still ? 0.0 : 1E20;
            r.P = still ? 1.0 : 0.0;
        } else {
            r.F = Finite(sy2 / s02);
            // P is the F tail with n - 2 and f2 degrees of freedom.
            r.P = Finite(FTail(n - 2, br.f2, r.F));
        }
        r.Fcrit = br.Fcrit;
        return r;
    }

    std::vector<std::string> BlockLines(const TRecoveryFunction& f, int dx, const std::string& xUnit)
    {
        auto withUnit = [&](const std::string& text) { return text + " " + xUnit; };
        // Thirteen lines per function. a, sy and s0 carry the unit; a and its limits use two more
        // decimals than the calibration, deltaA three.
        std::vector<std::string> lines = { withUnit(FormatFixed(dx + 2, f.a)), FormatAuto(f.b),
            withUnit(FormatAuto(f.sy)), withUnit(FormatAuto(f.s0)), FormatFixed(dx + 3, f.deltaA),
            FormatFixed(dx + 2, f.a - f.deltaA), FormatFixed(dx + 2, f.a + f.deltaA), FormatAuto(f.deltaB),
            FormatAuto(f.b - f.deltaB), FormatAuto(f.b + f.deltaB), RecoveryFText(f.F),
            Trim(ProbabilityText(f.P)), FormatFixed(f.Fcrit >= 10 ? 1 : 2, f.Fcrit) };
        return lines;
    }
}

std::string RecoveryFText(double F)
{
    // F above kLargeF gets a fixed text; otherwise 10 or more shows one decimal and below 10 two.
    if (F > wff::kLargeF)
        return " > 100000";
    return "= " + FormatFixed(F >= 10 ? 1 : 2, F);
}

TRecoveryResult ComputeRecoveryFunction(const TRecoveryInput& in)
{
    namespace rn = wff::resnum;
    TRecoveryResult r;
    // The typed levels are limited by the bounds 90 and 99.9.
    r.pF = ClampReal(99.9, 90, in.pF);
    r.pt = ClampReal(99.9, 90, in.pt);
    // Example: pF = 99 gives alphaF = 0.01.
    double alphaF = (100 - r.pF) / 100;
    double alphaT = (100 - r.pt) / 100;
    r.indicator = DecisionNumber(in.decision);
    const auto& cal = in.calibration;
    int dx = StoredDecimals(cal[rn::kDx]);
    r.n = static_cast<int>(in.xc.size());
    int n = r.n;

    // The calibration's slope and curvature tests in the units of its data.
    std::vector<double> ys = in.yc;
    ys.insert(ys.end(), in.yf.begin(), in.yf.end());
    double xScale = DataScale(in.xc);
    double yScale = DataScale(ys);

    TBranch br;
    br.xScale = xScale;
    // A two-sided t with n - 2 degrees of freedom, shared by both functions.
    br.t = Finite(TQuantile(n - 2, alphaT / 2));
    r.t = br.t;
    // Computed before the branch, so that the quadratic block shows its critical value even when
    // it is not computed.
    double FcritQuad = Finite(FQuantile(n - 2, n - 3, alphaF));

    std::vector<double> xf, xf2;
    for (double y : in.yf)
        xf.push_back(InverseLinear(y, cal[rn::kLinB], cal[rn::kLinA], xScale, yScale));
    br.f2 = n - 2;
    br.Fcrit = Finite(FQuantile(n - 2, n - 2, alphaF));
    r.linear = Recovery(in.xc, xf, cal[rn::kLinS0], br);
    // Only an indicator of 1 or more computes the quadratic function.
    if (r.indicator >= 1) {
        for (double y : in.yf)
            xf2.push_back(
                InverseQuadratic(cal[rn::kQuadA], cal[rn::kQuadB], cal[rn::kQuadC], y, xScale, yScale));
        br.f2 = n - 3;
        br.Fcrit = FcritQuad;
        r.quadratic = Recovery(in.xc, xf2, cal[rn::kQuadS0], br);
    } else {
        // Not computed: its lines show zeros and the text of P = 0; the
        // critical value does not depend on the data.
        r.quadratic.P = 0;
        r.quadratic.Fcrit = FcritQuad;
    }

    for (std::size_t i = 0; i < in.xc.size(); ++i) {
        // Without a quadratic function its xf is empty, and 0 is written in its place.
        double second = i < r.quadratic.xf.size() ? r.quadratic.xf[i] : 0.0;
        // Five numbers per point in this order: xc, yc, yf, linear found, quadratic found.
        for (double v : { in.xc[i], in.yc[i], in.yf[i], r.linear.xf[i], second })
            r.datanum.push_back(Finite(v));
    }
    // The layout is the calibration numbers, then df, t, xMin and xMax, then a, b, sy, deltaA and
    // deltaB for the linear and then the quadratic function.
    r.resnum.assign(cal.begin(), cal.end());
    for (double v : { static_cast<double>(in.df), r.t, r.linear.xMin, r.linear.xMax })
        r.resnum.push_back(Finite(v));
    for (const TRecoveryFunction* f : { &r.linear, &r.quadratic })
        for (double v : { f->a, f->b, f->sy, f->deltaA, f->deltaB })
            r.resnum.push_back(Finite(v));

    r.results = BlockLines(r.linear, dx, in.xUnit);
    std::vector<std::string> second = BlockLines(r.quadratic, dx, in.xUnit);
    // The linear block comes first, then the quadratic block.
    r.results.insert(r.results.end(), second.begin(), second.end());
    return r;
}

}
