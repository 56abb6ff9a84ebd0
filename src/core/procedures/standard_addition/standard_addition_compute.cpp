/*
 * Computes a standard addition: fits a straight line and a parabola to the pairs, derives the
 * sample content from the line and its confidence interval, and, with at least four points, runs
 * Mandel's linearity test. Every number that can be non-finite is replaced by 0, and -1 marks a
 * content or interval that was not computed. BuildTexts then formats the result lines from these
 * numbers, with units.
 */
#include "procedures/standard_addition/standard_addition_compute.h"

#include "base/bounds.h"
#include "base/number_text.h"
#include "base/text_utils.h"
#include "procedures/variance_homogeneity/variance_homogeneity_compute.h"
#include "stats/distributions.h"
#include "stats/mandel_test.h"

#include <algorithm>
#include <cmath>

namespace zam {

namespace {
    // NaN and infinities become 0, so the stored results never hold them.
    double Finite(double v) { return std::isfinite(v) ? v : 0.0; }

    void MakeFinite(LinearFit& f)
    {
        for (double* v : { &f.n, &f.xMin, &f.xMax, &f.xMean, &f.yMean, &f.a, &f.b, &f.sy, &f.sx0, &f.vx0,
                 &f.Qxx, &f.Qxy, &f.Qyy, &f.r })
            *v = Finite(*v);
    }

    // xA and its interval; false when the line gives no content (it must
    // rise and cut the y axis above 0).
    bool Content(TStAddResult& r)
    {
        const LinearFit& f = r.linear.fit;
        double xs = f.xScale, ys = f.yScale;
        // Limits scale with the data: the line must rise, cut the y axis clearly above 0, rest on
        // at least one point and have spread in x.
        if (f.a < 1E-10 * ys || f.b < 1E-19 * ys / xs || r.n <= 0 || f.Qxx < 1E-19 * xs * xs)
            return false;
        // The content is the x distance from 0 to the line's x axis crossing, a / b; e.g. a = 2, b
        // = 0.5 gives xA = 4.
        r.xA = Finite(f.a / f.b);
        // With two points or fewer there is no residual spread, so deltaXA stays at -1 and no
        // interval is printed.
        if (r.n > 2) {
            // Example: n = 5, xA = 4, xMean = 2, Qxx = 10 gives q = 0.2 + 36 / 10 = 3.8.
            double q = 1.0 / r.n + (r.xA + f.xMean) * (r.xA + f.xMean) / f.Qxx;
            r.deltaXA = Finite(r.t * f.sx0 * std::sqrt(q));
        }
        return true;
    }

    void Linearity(TStAddResult& r)
    {
        int n = r.n;
        // The critical F has 1 and n - 3 degrees of freedom, from the linear and quadratic
        // residuals.
        r.Fcrit = Finite(FQuantile(1, n - 3, r.alphaF));
        TMandelTest mandel = MandelTest(n, r.linear.fit.sy, r.quadratic.sy, r.linear.fit.yScale);
        r.F = Finite(mandel.value);
        r.P = Finite(mandel.P);
    }

    void BuildTexts(TStAddResult& res, const TStAddInput& in)
    {
        namespace rl = sad::results;
        const LinearFit& f = res.linear.fit;
        std::string xu = " " + in.xUnit;
        std::string yu = " " + in.yUnit;
        auto& r = res.results;
        r[rl::kN] = std::to_string(res.n);
        r[rl::kXMean] = FormatFixed(in.dx + 1, f.xMean) + xu;
        r[rl::kYMean] = FormatFixed(in.dy + 1, f.yMean) + yu;
        r[rl::kA] = FormatFixed(in.dy + 2, f.a) + yu;
        // The slope is printed as y unit per x unit.
        r[rl::kB] = FormatAuto(f.b) + yu + "/" + in.xUnit;
        r[rl::kSy] = FormatAuto(f.sy) + yu;
        int d = in.dx + 2;
        // xA and its bounds print with one decimal more than the typed x decimals plus one; a -1
        // leaves the texts empty.
        if (res.xA >= 0)
            r[rl::kXA] = FormatFixed(d, res.xA);
        if (res.deltaXA >= 0) {
            r[rl::kDeltaXA] = FormatFixed(d, res.deltaXA);
            r[rl::kLower] = FormatFixed(d, res.xA - res.deltaXA);
            r[rl::kUpper] = FormatFixed(d, res.xA + res.deltaXA);
        }
        // An F above 1E19 is printed without the " = " prefix.
        r[rl::kF] = res.F > 1E19 ? FValueText(res.F) : " = " + FValueText(res.F);
        r[rl::kP] = Trim(ProbabilityText(res.P));
        // Critical values of 10 or more get one decimal, smaller ones two.
        r[rl::kFcrit] = FormatFixed(res.Fcrit >= 10 ? 1 : 2, res.Fcrit);
    }
}

TStAddResult ComputeStandardAddition(const TStAddInput& in)
{
    TStAddResult r;
    // Probabilities are limited to 90..99.9 %; p = 95 gives alpha 0.05.
    r.pF = ClampReal(99.9, 90, in.pF);
    r.pt = ClampReal(99.9, 90, in.pt);
    r.alphaF = (100 - r.pF) / 100;
    r.alphaT = (100 - r.pt) / 100;
    // Only as many points as both columns hold are used.
    r.n = static_cast<int>(std::min(in.x.size(), in.y.size()));
    std::vector<double> x(in.x.begin(), in.x.begin() + r.n);
    std::vector<double> y(in.y.begin(), in.y.begin() + r.n);
    r.quadratic = FitQuadratic(x, y).fit;
    r.linear = FitLinear(x, y);
    MakeFinite(r.linear.fit);
    for (double& v : r.linear.residuals)
        v = Finite(v);
    r.quadratic.sy = Finite(r.quadratic.sy);
    // A two-sided t quantile with n - 2 degrees of freedom.
    r.t = Finite(TQuantile(r.n - 2, r.alphaT / 2));
    // Content runs first and always, since it sets xA; Linearity runs only when a content exists
    // and there are at least four points.
    if (Content(r) && r.n >= 4)
        Linearity(r);
    BuildTexts(r, in);
    return r;
}

}
