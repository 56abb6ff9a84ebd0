#include "procedures/calibration/calibration_plot.h"

#include "base/bounds.h"
#include "base/file_names.h"
#include "base/number_text.h"
#include "base/section_file.h"
#include "base/text_utils.h"
#include "base/value_text.h"
#include "output/axis_scale.h"
#include "procedures/calibration/calibration_stored.h"
#include "procedures/calibration/calibration_weighting.h"
#include "stats/regression.h"
#include "stats/regression_intervals.h"

#include <algorithm>
#include <cmath>

namespace zam {

namespace {
    const char* const kViews
        = "Kalibriergerade^Kalibrierger. + Vertr.-Bereich^Residuen (linear)^Nachweisgrenze (linear)^"
          "Abs. Unpräzision (linear)^Rel. Unpräzision (linear)^Kalibrierfkt. 2. Grades^"
          "Kal.-Fkt. (2. Gr.) + Vertr.-Bereich^Residuen (2. Grades)^Nachweisgrenze (2. Grades)^"
          "Abs. Unpräzision (2. Grades)^Rel. Unpräzision (2. Grades)";
    // The views drawn so far: the functions, their bands and residuals.
    bool Drawn(int) { return true; }
}

std::vector<std::pair<int, std::string>> CalibrationViews(const std::string& variantText, bool linearOnly)
{
    // The decision digit; a falling calibration counts as -1.
    int variant = variantText.empty() ? 0 : variantText[0] - '0';
    if (variantText.find('-') != std::string::npos)
        variant = -1;
    std::vector<std::pair<int, std::string>> views;
    std::vector<std::string> names = SplitFields(kViews);
    for (int v = 1; v <= 12; ++v) {
        if (v >= 10 && (variant <= 0 || linearOnly))
            continue;
        if (v >= 7 && linearOnly)
            continue;
        if (v >= 4 && v <= 6 && variant < 0)
            continue;
        if (!Drawn(v))
            continue;
        views.emplace_back(v, names[static_cast<std::size_t>(v - 1)]);
    }
    return views;
}

namespace {
    namespace rn = kal::resnum;
    namespace rl = kal::results;

    // The lower and upper end of the y axis.
    struct TYRange {
        double lo = 0;
        double hi = 0;
    };

    // What every view reads from the stored calibration, for the degree of
    // the function the view shows.
    struct TPlotInput {
        const TCalibrationStored& st;
        bool quad = false;
        kal::TFunctionLines lines;
        std::vector<double> x {}, y {}, res {};
        double xMax = 0;
        double a = 0, b = 0, c = 0;
        std::string viewName {};
        std::string nText {};
        // a weighted calibration: the weights of the points and at any x
        TWeightModel weights {};
        bool Weighted() const { return weights.kind != TWeighting::None && !weights.w.empty(); }

        double Num(int line) const { return st.Num(line); }
        double F(double v) const { return a + b * v + c * v * v; }
        const std::string& Result(int line) const { return st.results[static_cast<std::size_t>(line)]; }
    };

    TPlotInput ReadPlotInput(const TCalibrationStored& st, int view)
    {
        TPlotInput in { .st = st, .quad = view >= 7, .lines = kal::FunctionLines(view >= 7 ? 2 : 1) };
        for (const auto& e : st.evaluated) {
            in.x.push_back(e.x);
            in.y.push_back(e.y);
            in.res.push_back(in.quad ? e.quadRes : e.linRes);
        }
        in.xMax = *std::max_element(in.x.begin(), in.x.end());
        in.a = in.Num(in.quad ? rn::kQuadA : rn::kLinA);
        in.b = in.Num(in.quad ? rn::kQuadB : rn::kLinB);
        in.c = in.quad ? in.Num(rn::kQuadC) : 0.0;
        in.viewName = SplitFields(kViews)[static_cast<std::size_t>(view - 1)];
        in.nText = "      N = " + in.Result(rl::kN);
        return in;
    }

    // Title, axis captions and the method and file line, the same in every view.
    void FillFrame(
        TPic& pic, const TGraphicsBlock& style, const TCalibrationStored& st, const std::string& fileName)
    {
        pic.Clear(style);
        pic.seriesMode = 1;
        pic.title1 = Trim(st.title);
        pic.xAxis.caption = st.xLine;
        pic.yAxis.caption = st.yLine;
        pic.footers[2] = { "Methode : " + st.method, "Datei: " + ShortenPath(fileName, 40) };
    }

    void ScaleAxes(TPic& pic, double xMax, TYRange y)
    {
        ScaleAxis(pic.xAxis, pic.xMin, pic.xMax, xMax, 0.02 * xMax);
        ScaleAxis(pic.yAxis, pic.yMin, pic.yMax, y.hi, y.lo);
    }

    // What the half widths of the intervals are computed from.
    struct TIntervalFits {
        double m = 1; // replicate measurements
        double t = 0;
        LinearFit linear;
        QuadraticFit quadratic;
    };

    TIntervalFits IntervalFits(const TPlotInput& in)
    {
        return { MaxReal(1, ParseReal(in.st.mLine)), in.Num(in.quad ? rn::kQuadTq : rn::kLinTq),
            in.st.LinearRecord(), in.st.QuadraticRecord() };
    }

    // The function and the function shifted by +-delta, from 0 to xMax; the
    // second degree is a curve and is sampled, a straight line needs its two
    // ends only. The lower shifted line starts a new stroke.
    void AddShiftedFunction(TPic& pic, const TPlotInput& in, double delta, int samples)
    {
        int steps = in.quad ? std::clamp(samples, 2, 100) : 1;
        TSeriesDesc function { 1, 2, 2, {}, {} };
        TSeriesDesc shifted { 1, 5, 7, {}, {} };
        for (double sign : { 1.0, -1.0 }) {
            if (sign < 0) {
                shifted.x.push_back(0);
                shifted.y.push_back(-1e10);
            }
            for (int i = 0; i <= steps; ++i) {
                double v = in.xMax * i / steps;
                shifted.x.push_back(v);
                shifted.y.push_back(in.F(v) + sign * delta);
                if (sign > 0) {
                    function.x.push_back(v);
                    function.y.push_back(in.F(v));
                }
            }
        }
        pic.series.push_back(function);
        pic.series.push_back(shifted);
    }

    // The critical value yk drawn across to the determination and detection
    // limits and down to the x axis.
    void AddLimitLines(TPic& pic, double yk, double xEG, double xNG)
    {
        pic.series.push_back(
            { 1, 1, 1, { 0, xEG, xEG, xEG, xNG, xNG, xNG }, { yk, yk, -1e9, -1e10, yk, yk, -1e9 } });
    }

    // The smallest x above 2 % of the largest: where the limits view ends at least.
    double SmallestStandard(const TPlotInput& in)
    {
        double xSmall = in.xMax;
        for (double v : in.x)
            if (v > 0.02 * in.xMax)
                xSmall = std::min(xSmall, v);
        return xSmall;
    }

    // Views 4 and 10: the points, the function shifted by yk - a, the limits.
    void DrawDetectionLimits(TPic& pic, const TPlotInput& in, int samples)
    {
        double xEG = in.Num(in.quad ? rn::kQuadXEG : rn::kLinXEG);
        double xNG = in.Num(in.quad ? rn::kQuadXNG : rn::kLinXNG);
        double yk = in.Num(in.quad ? rn::kQuadYk : rn::kLinYk);
        double xEnd = std::max(xEG, SmallestStandard(in));
        double delta = yk - in.a;
        pic.series.push_back({ 0, 0, 0, in.x, in.y });
        AddShiftedFunction(pic, in, delta, samples);
        AddLimitLines(pic, yk, xEG, xNG);
        pic.footers[0] = { in.viewName + "  (" + in.st.P2Text + " , " + in.st.MText + ")" + in.nText, "" };
        pic.footers[1] = { "yk= " + in.Result(in.lines.yk) + "      xNG= " + in.Result(in.lines.xNG)
                + "      xEG= " + in.Result(in.lines.xEG) + "      ",
            "" };
        ScaleAxis(pic.xAxis, pic.xMin, pic.xMax, xEnd, 0.02 * xEnd);
        double top = in.F(xEnd) + std::fabs(delta);
        double bottom = std::min(0.0, in.F(0) - std::fabs(delta));
        if (top > 0)
            bottom = std::min(bottom, 0.01 * top);
        ScaleAxis(pic.yAxis, pic.yMin, pic.yMax, top, bottom);
    }

    // The stored xBG of the view's degree, -1 when none is stored.
    double StoredXBG(const TPlotInput& in)
    {
        const std::string& text = in.Result(in.lines.xBG);
        return text.empty() ? -1 : ParseReal(SplitValueText(text).number);
    }

    // Where the imprecision curve starts: 2 % of the largest x, nearer to a
    // small xBG, never below the determination limit.
    double ImprecisionStart(const TPlotInput& in, double xBG)
    {
        double x0 = 0.02 * in.xMax;
        if (xBG > 1E-10 && xBG < 0.02 * in.xMax)
            x0 = 0.8 * xBG;
        return std::max(x0, in.Num(in.quad ? rn::kQuadXEG : rn::kLinXEG));
    }

    // The half width of the confidence interval of x (relative: in percent
    // of x) from x0 to xMax.
    TSeriesDesc ImprecisionCurve(const TPlotInput& in, double x0, bool relative, int samples)
    {
        TIntervalFits f = IntervalFits(in);
        int k = std::clamp(samples, 2, 100);
        TSeriesDesc curve { 1, 1, 1, {}, {} };
        for (int i = 0; i <= k; ++i) {
            double v = x0 + (in.xMax - x0) * i / k;
            double h = in.quad ? ConfidenceHalfWidthQuadratic(f.quadratic, { f.m, f.t }, v)
                               : ConfidenceHalfWidthLinear(f.linear, { f.m, f.t }, v);
            curve.x.push_back(v);
            curve.y.push_back(relative ? (std::fabs(v) < 1E-19 ? 0 : 100 * h / std::fabs(v)) : h);
        }
        return curve;
    }

    // Views 5, 6, 11 and 12: the absolute or relative imprecision; the
    // relative one with the largest error allowed, up to xBG.
    void DrawImprecision(TPic& pic, const TPlotInput& in, bool relative, int samples)
    {
        pic.seriesMode = 2;
        double xBG = StoredXBG(in);
        pic.series.push_back(ImprecisionCurve(in, ImprecisionStart(in, xBG), relative, samples));
        double top = 0;
        for (double v : pic.series.back().y)
            top = std::max(top, v);
        const std::string& kLine = in.st.kLine;
        double L = 100 / ClampReal(500, 2, ParseReal(kLine));
        pic.footers[0] = { in.viewName + in.nText, "" };
        if (relative) {
            if (xBG > 1E-10)
                pic.series.push_back({ 1, 2, 2, { 0, xBG, xBG }, { L, L, 0 } });
            else
                pic.series.push_back({ 1, 2, 2, { 0, in.xMax }, { L, L } });
            top = std::max(top, L);
            std::string kText = FormatFixed(-2, L) + "%, k=" + kLine;
            pic.footers[1] = { "max. Fehler=" + kText + "     xBG = " + in.Result(in.lines.xBG), "" };
            pic.yAxis.caption = "VB [%]";
        } else {
            pic.yAxis.caption = "VB " + in.st.xUnit;
        }
        ScaleAxes(pic, in.xMax, { 0.01 * top, 1.1 * top });
    }

    // Views 3 and 9: the residuals around the zero line, symmetric.
    // A weighted calibration shows the standardised residuals r √w / sy,
    // which scatter alike over the whole range when the weighting fits.
    void DrawResiduals(TPic& pic, const TPlotInput& in)
    {
        std::vector<double> res = in.res;
        if (in.Weighted()) {
            res = StandardisedResiduals(in.res, in.weights.w, in.Num(in.quad ? rn::kQuadSy : rn::kLinSy));
            pic.yAxis.caption = "standardisiert";
        }
        pic.series.push_back({ 0, 0, 0, in.x, res });
        pic.series.push_back({ 1, 1, 0, { 0, 1.2 * in.xMax }, { 0, 0 } });
        double top = 0;
        for (double r : res)
            top = std::max(top, std::fabs(r));
        std::string weighted
            = in.Weighted() ? "  (gewichtet " + std::string(WeightingText(in.weights.kind)) + ")" : "";
        pic.footers[0] = { in.viewName + weighted + in.nText, "" };
        ScaleAxes(pic, in.xMax, { -top, top });
    }

    // The function from 2 % of the largest x to it (a straight line needs its
    // two ends only), and its dashed extension down to 0.
    void AddFunction(TPic& pic, const TPlotInput& in, int samples)
    {
        TSeriesDesc line { 1, 1, 2, {}, {} };
        int steps = in.quad ? std::max(samples, 2) : 1;
        for (int i = 0; i <= steps; ++i) {
            double v = 0.02 * in.xMax + (in.xMax - 0.02 * in.xMax) * i / steps;
            line.x.push_back(v);
            line.y.push_back(in.F(v));
        }
        pic.series.push_back(line);
        pic.series.push_back({ 1, 2, 2, { 0, 0.02 * in.xMax }, { in.F(0), in.F(0.02 * in.xMax) } });
    }

    // The equation and the residual standard deviation below the picture.
    void LabelFunction(TPic& pic, const TPlotInput& in)
    {
        const auto& r = in.st.results;
        std::string equation = in.quad
            ? QuadraticEquationText("y", r[rl::kQuadA], r[rl::kQuadA + 1], r[rl::kQuadA + 2], "x")
            : LinearEquationText("y", r[rl::kLinA], r[rl::kLinA + 1], "x");
        pic.footers[0] = { equation + in.nText, "" };
        pic.footers[1] = { "Reststandardabw. (sy): " + r[in.quad ? rl::kQuadA + 3 : rl::kLinA + 2], "" };
    }

    // The prediction band from 0 to xMax: the upper edge, a break, the lower edge.
    TSeriesDesc PredictionBand(const TPlotInput& in, int samples)
    {
        TIntervalFits f = IntervalFits(in);
        f.linear.yMean = in.Num(rn::kYMean);
        auto half = [&](double v) {
            // weighted: the band of a measurement with the weight at v
            if (in.Weighted() && !in.quad)
                return f.t * std::fabs(f.linear.b)
                    * WeightedSx0(f.linear, in.F(v), f.m, in.weights.WeightAt(v));
            return in.quad ? PredictionHalfWidthQuadratic(f.quadratic, { f.m, f.t }, v)
                           : PredictionHalfWidthLinear(f.linear, { f.m, f.t }, v);
        };
        int k = std::clamp(samples, 2, 100);
        TSeriesDesc band { 1, 3, 4, {}, {} };
        for (double sign : { 1.0, -1.0 }) {
            if (sign < 0) {
                band.x.push_back(0);
                band.y.push_back(-1e10);
            }
            for (int i = 0; i <= k; ++i) {
                double v = in.xMax * i / k;
                band.x.push_back(v);
                band.y.push_back(in.F(v) + sign * std::max(half(v), 0.0));
            }
        }
        return band;
    }

    // The y range of the points and the drawn function.
    TYRange FunctionRange(const TPlotInput& in, const TSeriesDesc& function)
    {
        TYRange r { *std::min_element(in.y.begin(), in.y.end()),
            *std::max_element(in.y.begin(), in.y.end()) };
        for (double v : function.y) {
            r.lo = std::min(r.lo, v);
            r.hi = std::max(r.hi, v);
        }
        return r;
    }

    // Views 1, 2, 7 and 8: the points and the function, with the prediction
    // band when asked.
    void DrawFunction(TPic& pic, const TPlotInput& in, bool band, int samples)
    {
        pic.series.push_back({ 0, 0, 0, in.x, in.y });
        AddFunction(pic, in, samples);
        LabelFunction(pic, in);
        TYRange y = FunctionRange(in, pic.series[1]);
        if (band) {
            TSeriesDesc edges = PredictionBand(in, samples);
            for (double v : edges.y)
                if (v > -1e10)
                    y.hi = std::max(y.hi, v);
            y.hi *= 1.1;
            pic.series.push_back(std::move(edges));
            std::string weighted
                = in.Weighted() ? "  gewichtet " + std::string(WeightingText(in.weights.kind)) : "";
            pic.footers[1]
                = { in.viewName + "  (" + in.st.P2Text + " , " + in.st.MText + ")" + weighted, "" };
        }
        if (y.hi > 0)
            y.lo = std::min(y.lo, 0.01 * y.hi);
        ScaleAxes(pic, in.xMax, y);
    }
}

bool FillCalibrationPlot(
    int view, const std::string& fileName, const TEvaluationContext& context, TPic& pic, int samples)
{
    TSectionFile list;
    if (!list.LoadFile(fileName, kOpenShared))
        return false;
    TCalibrationStored st = ReadStoredCalibration(list, fileName, context);
    if (st.evaluated.size() < 2)
        return false;
    TPlotInput in = ReadPlotInput(st, view);
    TStoredWeighting weighting = ReadStoredWeighting(list);
    if (weighting.applied != TWeighting::None) {
        in.weights = WeightsOf(weighting.applied, in.x, in.y, ReadCalibrationWeighting(list).column);
        SetLine(in.weights, in.Num(rn::kLinA), in.Num(rn::kLinB));
    }
    FillFrame(pic, context.style, st, fileName);
    // the six views of each degree
    int shown = (view - 1) % 6 + 1;
    switch (shown) {
    case 3:
        DrawResiduals(pic, in);
        break;
    case 4:
        DrawDetectionLimits(pic, in, samples);
        break;
    case 5:
    case 6:
        DrawImprecision(pic, in, shown == 6, samples);
        break;
    default:
        DrawFunction(pic, in, shown == 2, samples);
        break;
    }
    return true;
}

}
