/*
 * Computes sample contents from the calibration record copied into the analysis file. It rebuilds
 * the linear and the quadratic fit from the coded reals, inverts the function the file's choice
 * names at each row's mean response, and adds a confidence interval when t and the half width can
 * be computed. An optional blank row shifts all later means. The results become [RESULTS] lines:
 * the equation, the row count, the largest replicate count, then one "^"-separated line per row.
 */
#include "procedures/sample_analysis/sample_analysis_compute.h"

#include "base/bounds.h"
#include "base/number_text.h"
#include "procedures/sample_analysis/sample_analysis_layout.h"
#include "stats/data_scale.h"
#include "stats/distributions.h"
#include "stats/regression.h"
#include "stats/regression_intervals.h"
#include "stats/weighted_limits.h"

#include <array>
#include <cmath>

namespace zam {

namespace {
    // A NaN or infinite coded real becomes 0, so it does not spread into every result.
    double Finite(double v) { return std::isfinite(v) ? v : 0.0; }

    // A function's coded reals in the calibration's [RESNUM] order, from
    // its first one (pak::resnum::kLinA, kQuadA) on.
    constexpr std::array<double LinearFit::*, 7> kLinearOrder = { &LinearFit::a, &LinearFit::b,
        &LinearFit::sy, &LinearFit::sx0, &LinearFit::vx0, &LinearFit::Qxx, &LinearFit::Qxy };
    // Member k of a fit is filled from coded real first + k, so these arrays must follow the
    // record's order exactly.
    constexpr std::array<double QuadraticFit::*, 12> kQuadraticOrder = { &QuadraticFit::a, &QuadraticFit::b,
        &QuadraticFit::c, &QuadraticFit::sy, &QuadraticFit::sx0, &QuadraticFit::vx0, &QuadraticFit::Qxx,
        &QuadraticFit::Qxy, &QuadraticFit::Qx3, &QuadraticFit::Qx4, &QuadraticFit::Qx2y, &QuadraticFit::Sx2 };

    template <class Fit, std::size_t N, class Coded>
    void ReadFunction(Fit& f, const std::array<double Fit::*, N>& order, int first, Coded coded)
    {
        for (std::size_t k = 0; k < N; ++k)
            f.*order[k] = coded(first + static_cast<int>(k));
    }
}

namespace {
    struct TSampleFits {
        const LinearFit& linear;
        const QuadraticFit& quadratic;
    };
    struct TSamplePoint {
        double x, y;
    };

    // The half width of a content's interval, with the weight at the
    // content when the calibration is weighted.
    double HalfWidth(const TSampleAnalysisInput& in, TSampleFits f, TMeanInterval interval, TSamplePoint p)
    {
        // Unweighted, the fit's own half width at x is used; weighted, sx0 uses the weight at the
        // content x, taken at x for the quadratic and at the response y for the linear function;
        // an sx0 of zero or below gives kNotComputable.
        bool quad = in.function == 2;
        if (in.weights.kind == TWeighting::None)
            return quad ? ConfidenceHalfWidthQuadratic(f.quadratic, interval, p.x)
                        : ConfidenceHalfWidthLinear(f.linear, interval, p.x);
        double w0 = in.weights.WeightAt(p.x);
        double sx0 = quad ? WeightedQuadraticSx0(f.quadratic, p.x, interval.m, w0)
                          : WeightedSx0(f.linear, p.y, interval.m, w0);
        return sx0 > 0 ? interval.t * sx0 : kNotComputable;
    }
}

TSampleAnalysisResult ComputeSampleAnalysis(const TSampleAnalysisInput& in)
{
    namespace rn = pak::resnum;
    TSampleAnalysisResult r;
    const auto& c = in.calibration;
    auto C = [&](int i) { return Finite(c[static_cast<std::size_t>(i)]); };
    // P is held within 90..99.9; P = 95 gives alpha 0.05 and a two-sided t at 0.025.
    double p = ClampReal(99.9, 90, in.p);
    double alpha = (100 - p) / 100;
    bool quad = in.function == 2;
    int dx = StoredDecimals(C(rn::kDx));
    int dy = StoredDecimals(C(rn::kDy));

    std::vector<double> allY;
    for (const auto& row : in.rows)
        allY.insert(allY.end(), row.y.begin(), row.y.end());
    // The x scale comes from the calibration range, the y scale from all replicates of the
    // samples.
    double xs[] = { C(rn::kXMin), C(rn::kXMax) };
    double xScale = DataScale(xs);
    double yScale = DataScale(allY);

    LinearFit lf;
    QuadraticFit qf;
    lf.n = qf.n = C(rn::kN);
    lf.xMin = qf.xMin = C(rn::kXMin);
    lf.xMax = qf.xMax = C(rn::kXMax);
    lf.xMean = C(rn::kXMean);
    qf.xMean = std::fabs(C(rn::kXMean));
    lf.yMean = qf.yMean = C(rn::kYMean);
    lf.xScale = qf.xScale = xScale;
    lf.yScale = qf.yScale = yScale;
    ReadFunction(lf, kLinearOrder, rn::kLinA, C);
    ReadFunction(qf, kQuadraticOrder, rn::kQuadA, C);
    double a = quad ? qf.a : lf.a;

    // Degrees of freedom are n - 3 for the quadratic and n - 2 for the linear function; with too
    // few points t stays 0 and no row gets an interval. For n = 10, linear: TQuantile(8, 0.025).
    int n = RoundClamped(lf.n);
    if (quad && n > 3)
        r.t = TQuantile(n - 3, alpha / 2);
    else if (!quad && n > 2)
        r.t = TQuantile(n - 2, alpha / 2);
    r.equation = quad
        ? QuadraticEquationText("y", FormatFixed(dy + 2, qf.a), FormatAuto(qf.b), FormatAuto(qf.c), "x")
        : LinearEquationText("y", FormatFixed(dy + 2, lf.a), FormatAuto(lf.b), "x");

    if (in.weights.kind != TWeighting::None)
        r.equation += " (gewichtet " + std::string(WeightingText(in.weights.kind)) + ")";
    double blank0 = 0;
    for (std::size_t i = 0; i < in.rows.size(); ++i) {
        const TSampleRow& row = in.rows[i];
        TSampleResult s;
        s.m = static_cast<int>(row.y.size());
        r.mMax = MaxInt(r.mMax, s.m);
        double sum = 0;
        for (double v : row.y)
            sum += v;
        s.mean = s.m > 0 ? sum / s.m : 0.0;
        // Only the first row can be the blank; blank0 is its excess over the intercept, taken off
        // every later mean. Blank mean 0.12 with a = 0.10 gives 0.02, so a sample mean of 0.50 is
        // inverted at 0.48.
        if (i == 0 && in.blankRow) {
            s.blank = true;
            blank0 = s.mean - a;
        } else if (s.m > 0) {
            // A dilution below 1, including 0 for none given, counts as 1.
            double f = MaxReal(row.dilution, 1);
            double y = s.mean - blank0;
            double x = quad ? InverseQuadratic(qf.a, qf.b, qf.c, y, xScale, yScale)
                            : InverseLinear(y, lf.b, lf.a, xScale, yScale);
            // A content that is not finite or below 1E-19 times the x scale gets no result and is
            // written as "<0".
            if (std::isfinite(x) && x >= 1E-19 * xScale) {
                s.hasResult = true;
                s.x = x;
                s.xf = x * f;
                if (r.t > 0) {
                    double h = HalfWidth(in, { lf, qf }, { static_cast<double>(s.m), r.t }, { x, y });
                    // kNotComputable: no interval rather than a negative one
                    if (std::isfinite(h) && h >= 0) {
                        s.dx = h;
                        s.dxf = h * f;
                    }
                }
            }
        }
        r.samples.push_back(s);
    }

    // The first three lines of the section come before one line per sample row.
    r.results = { r.equation, std::to_string(in.rows.size()), std::to_string(r.mMax) };
    for (const auto& s : r.samples) {
        // Each line starts with the replicate count and the mean at two decimals more than the y
        // cells.
        std::string line = std::to_string(s.m) + "^" + FormatFixed(in.dyS + 2, s.mean);
        auto X = [&](double v) { return FormatFixed(dx + 2, v); };
        if (s.blank)
            line += "^0^Leerwert ";
        else if (!s.hasResult)
            line += "^<0";
        else if (!s.dxf)
            line += "^" + X(s.xf);
        else {
            // R is the half width relative to the content in %: xf 2.0 and dxf 0.5 give 25. From
            // 100 % on the interval bounds are left blank.
            double R = 100 * *s.dxf / s.xf;
            line += "^" + X(s.xf) + "^" + X(*s.dxf);
            if (R >= 100)
                line += "^>=100^ ^ ";
            else
                line += "^" + FormatFixed(2, R) + "^" + X(s.xf - *s.dxf) + "^" + X(s.xf + *s.dxf);
            // The undiluted content and its half width close the line.
            line += "^" + X(s.x) + "^" + X(*s.dx);
        }
        r.results.push_back(line);
    }
    return r;
}

}
