/*
 * Lists the views of a calibration that can be drawn and fills a plot for one of them from the
 * stored calibration file. CalibrationViews filters the twelve names of kViews by the decision
 * digit and the linear-only option. FillCalibrationPlot loads the file and takes the linear fit
 * for views 1 to 6 and the second degree for views 7 to 12. It folds the view onto one of six
 * kinds: function, function with prediction band, residuals, detection limit, and absolute or
 * relative imprecision. Each kind fills the series, footers and axis ranges of the TPic.
 */
#include "procedures/calibration_plot.h"

#include "base/bounds.h"
#include "base/file_names.h"
#include "base/number_text.h"
#include "base/section_file.h"
#include "base/text_utils.h"
#include "base/value_text.h"
#include "output/axis_scale.h"
#include "procedures/calibration_stored.h"
#include "stats/regression.h"
#include "stats/regression_intervals.h"

#include <algorithm>
#include <cmath>

namespace zam {

namespace {
    // Twelve names separated by ^; view v takes the name at position v - 1.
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
    // A '-' anywhere marks a falling calibration and overrides the digit; an empty text counts as
    // 0.
    if (variantText.find('-') != std::string::npos)
        variant = -1;
    std::vector<std::pair<int, std::string>> views;
    std::vector<std::string> names = SplitFields(kViews);
    // Views 4 to 6 need a rising calibration, views 7 to 9 need the second degree shown, and views
    // 10 to 12 also need a digit above 0. With "-1" and the second degree shown, views 1, 2, 3, 7,
    // 8 and 9 remain.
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

bool FillCalibrationPlot(
    int view, const std::string& fileName, const TEvaluationContext& context, TPic& pic, int samples)
{
    TSList list;
    if (!list.LoadFile(fileName, kOpenShared))
        return false;
    TCalibrationStored st = ReadStoredCalibration(list, fileName, context);
    int n = static_cast<int>(st.evaluated.size());
    // A file that cannot be opened, or fewer than two evaluated points, gives false before the
    // plot is cleared.
    if (n < 2)
        return false;
    bool quad = view >= 7;
    int degree = quad ? 2 : 1;
    namespace rn = kal::resnum;
    namespace rl = kal::results;
    kal::TFunctionLines lines = kal::FunctionLines(degree);
    auto R = [&](int line) { return st.Num(line); };
    const std::vector<std::string>& results = st.results;
    std::vector<double> x, y, res;
    for (const auto& e : st.evaluated) {
        x.push_back(e.x);
        y.push_back(e.y);
        res.push_back(quad ? e.quadRes : e.linRes);
    }
    double xMax = *std::max_element(x.begin(), x.end());
    double a = R(quad ? rn::kQuadA : rn::kLinA), b = R(quad ? rn::kQuadB : rn::kLinB),
           c = quad ? R(rn::kQuadC) : 0.0;
    // One polynomial serves both degrees, with c = 0 for the linear fit.
    auto f = [&](double v) { return a + b * v + c * v * v; };
    // Folds the second-degree views onto the same six kinds: view 10 gives 4, like view 4.
    int names = (view - 1) % 6 + 1;
    std::string viewName = SplitFields(kViews)[static_cast<std::size_t>(view - 1)];
    std::string pText = st.P2Text;
    std::string mText = st.MText;
    std::string nText = "      N = " + results[rl::kN];

    pic.Clear(context.style);
    pic.seriesMode = 1;
    pic.title1 = Trim(st.title);
    pic.xAxis.caption = st.xLine;
    pic.yAxis.caption = st.yLine;
    pic.footers[2] = { "Methode : " + st.method, "Datei: " + ShortenPath(fileName, 40) };
    double yLo = 0, yHi = 0;
    double m = MaxReal(1, ParseReal(st.mLine));
    double t = R(quad ? rn::kQuadTq : rn::kLinTq);
    LinearFit lf = st.LinearRecord();
    QuadraticFit qf = st.QuadraticRecord();
    double xEG = R(quad ? rn::kQuadXEG : rn::kLinXEG);
    double xNG = R(quad ? rn::kQuadXNG : rn::kLinXNG);
    double yk = R(quad ? rn::kQuadYk : rn::kLinYk);
    if (names == 4) {
        // The x axis ends at the smallest standard above 2 % of xMax, or at xEG if that is larger.
        // With x = 0, 0.01, 1, 2, 5 and xEG 0.4, 2 % is 0.1, xSmall is 1 and xEnd is 1.
        double xSmall = xMax;
        for (double v : x)
            if (v > 0.02 * xMax)
                xSmall = std::min(xSmall, v);
        double xEnd = std::max(xEG, xSmall);
        // Since f(0) = a, the lines f + delta and f - delta pass through yk and 2a - yk at x = 0.
        double delta = yk - a;
        pic.series.push_back({ 0, 0, 0, x, y });
        // The function and its lines shifted by yk - a; the second degree is
        // a curve and is sampled, a straight line needs its two ends only.
        int steps = quad ? std::clamp(samples, 2, 100) : 1;
        TSeriesDesc function { 1, 2, 2, {}, {} };
        TSeriesDesc shifted { 1, 5, 7, {}, {} };
        // The upper shifted line and the function are filled in the same pass; a point at y =
        // -1e10 is put between the upper and the lower shifted line.
        for (double sign : { 1.0, -1.0 }) {
            if (sign < 0) {
                shifted.x.push_back(0);
                shifted.y.push_back(-1e10);
            }
            for (int i = 0; i <= steps; ++i) {
                double v = xMax * i / steps;
                shifted.x.push_back(v);
                shifted.y.push_back(f(v) + sign * delta);
                if (sign > 0) {
                    function.x.push_back(v);
                    function.y.push_back(f(v));
                }
            }
        }
        pic.series.push_back(function);
        pic.series.push_back(shifted);
        pic.series.push_back(
            { 1, 1, 1, { 0, xEG, xEG, 0, xNG, xNG, xNG }, { yk, yk, -1e9, -1e10, yk, yk, -1e9 } });
        pic.series[3].x[3] = xEG;
        pic.series[3].y[3] = -1e10;
        pic.footers[0] = { viewName + "  (" + pText + " , " + mText + ")" + nText, "" };
        pic.footers[1] = { "yk= " + results[lines.yk] + "      xNG= " + results[lines.xNG]
                + "      xEG= " + results[lines.xEG] + "      ",
            "" };
        ScaleAxis(pic.xAxis, pic.xMin, pic.xMax, xEnd, 0.02 * xEnd);
        // The y range reaches |delta| above the function at xEnd and |delta| below it at 0, and
        // its bottom is never above 0.
        double top = f(xEnd) + std::fabs(delta);
        double bottom = std::min(0.0, f(0) - std::fabs(delta));
        if (top > 0)
            bottom = std::min(bottom, 0.01 * top);
        ScaleAxis(pic.yAxis, pic.yMin, pic.yMax, top, bottom);
        return true;
    }
    if (names == 5 || names == 6) {
        pic.seriesMode = 2;
        bool relative = names == 6;
        // xBG is the number in its result text, or -1 when that line is empty.
        double xBG = results[lines.xBG].empty() ? -1 : ParseReal(SplitValueText(results[lines.xBG]).number);
        double x0 = 0.02 * xMax;
        // The curve starts at 2 % of xMax, or at 0.8 xBG when xBG is positive and smaller, but
        // never below xEG. With xMax 10 and xBG 0.1 it is 0.08; an xEG of 0.15 then raises it to
        // 0.15.
        if (xBG > 1E-10 && xBG < 0.02 * xMax)
            x0 = 0.8 * xBG;
        x0 = std::max(x0, xEG);
        int k = std::clamp(samples, 2, 100);
        TSeriesDesc curve { 1, 1, 1, {}, {} };
        double top = 0;
        for (int i = 0; i <= k; ++i) {
            double v = x0 + (xMax - x0) * i / k;
            double h
                = quad ? ConfidenceHalfWidthQuadratic(qf, m, t, v) : ConfidenceHalfWidthLinear(lf, m, t, v);
            // The relative view gives the half width in percent of x, and 0 where x is about 0, so
            // it never divides by zero.
            double value = relative ? (std::fabs(v) < 1E-19 ? 0 : 100 * h / std::fabs(v)) : h;
            curve.x.push_back(v);
            curve.y.push_back(value);
            top = std::max(top, value);
        }
        pic.series.push_back(curve);
        // L is the allowed relative error in percent, 100 / k with k bounded by ClampReal; with k
        // = 4 it is 25 %.
        double L = 100 / ClampReal(500, 2, ParseReal(st.kLine));
        std::string kText = FormatFixed(-2, L) + "%, k=" + st.kLine;
        pic.footers[0] = { viewName + nText, "" };
        if (relative) {
            // With a known xBG the line at L stops there and drops to 0; otherwise it runs across
            // to xMax.
            if (xBG > 1E-10)
                pic.series.push_back({ 1, 2, 2, { 0, xBG, xBG }, { L, L, 0 } });
            else
                pic.series.push_back({ 1, 2, 2, { 0, xMax }, { L, L } });
            top = std::max(top, L);
            pic.footers[1] = { "max. Fehler=" + kText + "     xBG = " + results[lines.xBG], "" };
            pic.yAxis.caption = "VB [%]";
        } else {
            pic.yAxis.caption = "VB " + st.xUnit;
        }
        ScaleAxis(pic.xAxis, pic.xMin, pic.xMax, xMax, 0.02 * xMax);
        ScaleAxis(pic.yAxis, pic.yMin, pic.yMax, 1.1 * top, 0.01 * top);
        return true;
    }
    if (names == 3) {
        // The residuals come with a zero line, and the y range is symmetric about 0 at the largest
        // |residual|.
        pic.series.push_back({ 0, 0, 0, x, res });
        pic.series.push_back({ 1, 1, 0, { 0, 1.2 * xMax }, { 0, 0 } });
        double top = 0;
        for (double r : res)
            top = std::max(top, std::fabs(r));
        yLo = -top;
        yHi = top;
        pic.footers[0] = { viewName + nText, "" };
    } else {
        pic.series.push_back({ 0, 0, 0, x, y });
        std::vector<double> fx, fy;
        // The function is sampled from 2 % of xMax to xMax, a straight line by its two ends only;
        // the short piece from 0 to 2 % of xMax is a series of its own.
        int steps = quad ? std::max(samples, 2) : 1;
        for (int i = 0; i <= steps; ++i) {
            double v = 0.02 * xMax + (xMax - 0.02 * xMax) * i / steps;
            fx.push_back(v);
            fy.push_back(f(v));
        }
        pic.series.push_back({ 1, 1, 2, fx, fy });
        pic.series.push_back({ 1, 2, 2, { 0, 0.02 * xMax }, { f(0), f(0.02 * xMax) } });
        // The equation and sy come from the result text lines: the second-degree a, b, c and sy
        // start at kQuadA, the linear a, b and sy at kLinA.
        std::string equation = quad
            ? QuadraticEquationText(
                "y", results[rl::kQuadA], results[rl::kQuadA + 1], results[rl::kQuadA + 2], "x")
            : LinearEquationText("y", results[rl::kLinA], results[rl::kLinA + 1], "x");
        pic.footers[0] = { equation + nText, "" };
        pic.footers[1] = { "Reststandardabw. (sy): " + results[quad ? rl::kQuadA + 3 : rl::kLinA + 2], "" };
        yLo = *std::min_element(y.begin(), y.end());
        yHi = *std::max_element(y.begin(), y.end());
        for (double v : fy) {
            yLo = std::min(yLo, v);
            yHi = std::max(yHi, v);
        }
        if (names == 2) {
            // Negative half widths count as 0. The upper and lower band form one series with the
            // -1e10 point between them, and that point is left out of the y range.
            auto half = [&](double v) {
                return quad ? PredictionHalfWidthQuadratic(qf, m, t, v)
                            : PredictionHalfWidthLinear(lf, m, t, v);
            };
            int k = std::clamp(samples, 2, 100);
            TSeriesDesc band { 1, 3, 4, {}, {} };
            for (int i = 0; i <= k; ++i) {
                double v = xMax * i / k;
                band.x.push_back(v);
                band.y.push_back(f(v) + std::max(half(v), 0.0));
            }
            band.x.push_back(0);
            band.y.push_back(-1e10);
            for (int i = 0; i <= k; ++i) {
                double v = xMax * i / k;
                band.x.push_back(v);
                band.y.push_back(f(v) - std::max(half(v), 0.0));
            }
            for (double v : band.y)
                if (v > -1e10)
                    yHi = std::max(yHi, v);
            yHi *= 1.1;
            pic.series.push_back(band);
            pic.footers[1] = { viewName + "  (" + pText + " , " + mText + ")", "" };
        }
        // A positive top pulls the bottom down to at most 1 % of it: y from 5 to 100 gives a
        // bottom of 1.
        if (yHi > 0)
            yLo = std::min(yLo, 0.01 * yHi);
    }
    ScaleAxis(pic.xAxis, pic.xMin, pic.xMax, xMax, 0.02 * xMax);
    ScaleAxis(pic.yAxis, pic.yMin, pic.yMax, yHi, yLo);
    return true;
}

}
