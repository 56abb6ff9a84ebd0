/*
 * Fills a plot of a stored recovery function in one of four views: 1 and 3 show found over given
 * contents with the fitted line, and 2 and 4 show recovery rates with their curve, for the linear
 * and the second-degree function in turn. RecoveryFunctionViews lists the views that apply.
 * FillRecoveryFunctionPlot loads the file, reads it into a TRecoveryStored, and sets the series,
 * footers and axis ranges of the picture.
 */
#include "procedures/recovery_function/recovery_function_plot.h"

#include "base/file_names.h"
#include "base/number_text.h"
#include "base/section_file.h"
#include "base/text_utils.h"
#include "output/axis_scale.h"
#include "procedures/derived_source.h"
#include "procedures/recovery_function/recovery_function_layout.h"
#include "procedures/recovery_function/recovery_function_stored.h"
#include "stats/data_scale.h"
#include "stats/regression_intervals.h"

#include <algorithm>
#include <cmath>

namespace zam {

namespace {
    // Caret-separated view names; view v uses name v − 1.
    const char* const kViews = "Wiederfindungsfkt. (lin. Kal.)^Wiederfindungsrate (lin. Kal.)^"
                               "Wiederfindungsfkt. (par. Kal.)^Wiederfindungsrate (par. Kal.)";

    // Only widens lo and hi, so the caller seeds them first.
    void Range(const std::vector<double>& v, double& lo, double& hi)
    {
        for (double y : v) {
            lo = std::min(lo, y);
            hi = std::max(hi, y);
        }
    }
}

std::vector<std::pair<int, std::string>> RecoveryFunctionViews(const std::string& variant, bool linearOnly)
{
    std::vector<std::string> names = SplitFields(kViews);
    std::vector<std::pair<int, std::string>> views { { 1, names[0] }, { 2, names[1] } };
    // Views 3 and 4 need a decision above 0 and the linear-only setting off.
    if (DecisionNumber(variant) > 0 && !linearOnly) {
        views.emplace_back(3, names[2]);
        views.emplace_back(4, names[3]);
    }
    return views;
}

bool FillRecoveryFunctionPlot(
    int view, const std::string& fileName, const TEvaluationContext& context, TPic& pic, int samples)
{
    // Cleared first, so a false return leaves an empty picture.
    pic.Clear(context.style);
    TSectionFile list;
    if (!list.LoadFile(fileName, kOpenShared))
        return false;
    TRecoveryStored r = ReadStoredRecovery(list, fileName, context);
    if (r.xc.empty())
        return false;
    // Views 1 to 4 map to: linear function, linear rate, second-degree function, second-degree
    // rate.
    int degree = view >= 3 ? 2 : 1;
    bool rate = view % 2 == 0;
    const std::vector<double>& found = degree == 1 ? r.xf : r.xf2;
    double a = r.Function(degree, wff::fn::kA), b = r.Function(degree, wff::fn::kB);
    std::string aText = WithoutUnit(r.Block(degree, wff::block::kA));
    std::string bText = r.Block(degree, wff::block::kB);
    double xMin = *std::min_element(r.xc.begin(), r.xc.end());
    double xMax = *std::max_element(r.xc.begin(), r.xc.end());
    std::string nText = "     N = " + r.R(derived::results::kN);

    pic.seriesMode = 1;
    pic.title1 = Trim(r.head.title);
    pic.title2 = SplitFields(kViews)[static_cast<std::size_t>(view - 1)];
    pic.xAxis.caption = "xc: " + r.head.xLine;
    pic.footers[1] = { "Reststandardabw. (sy): " + r.Block(degree, wff::block::kSy), "" };
    pic.footers[2] = { "Methode : " + r.head.method,
        "Datei: " + ShortenPath(fileName, 40) + " [" + r.page.calibrationName + "]" };
    double yLo = 0, yHi = 0;
    if (!rate) {
        pic.yAxis.caption = "xf: " + r.head.xLine;
        pic.series.push_back({ 0, 0, 0, r.xc, found });
        pic.series.push_back({ 1, 1, 2, { xMin, xMax }, { a + b * xMin, a + b * xMax } });
        // Extends the line from x = 0 to xMin, so the intercept shows.
        pic.series.push_back({ 1, 2, 2, { 0, xMin }, { a, a + b * xMin } });
        pic.footers[0] = { LinearEquationText("xf", aText, bText, "xc") + nText, "" };
        // The y range is seeded at the intercept, which the extended line reaches.
        yLo = yHi = a;
        Range(found, yLo, yHi);
        Range({ a + b * xMin, a + b * xMax }, yLo, yHi);
    } else {
        pic.yAxis.caption = "WFR [%]";
        double zero = 1E-19 * DataScale(r.xc);
        std::vector<double> px, py;
        for (std::size_t i = 0; i < r.xc.size(); ++i)
            if (r.xc[i] > zero) {
                px.push_back(r.xc[i]);
                // For example, found 9.8 at xc = 10 plots as 98 %.
                py.push_back(100 * found[i] / r.xc[i]);
            }
        // The curve starts at the smallest given content above zero: a / xc
        // grows without bound towards zero.
        double start = px.empty() ? xMax : *std::min_element(px.begin(), px.end());
        TSeriesDesc curve { 1, 1, 2, {}, {} };
        // Steps are held between 2 and 100, giving steps + 1 curve points; the default of 100
        // gives 101 points.
        int steps = std::clamp(samples, 2, 100);
        for (int i = 0; i <= steps; ++i) {
            double v = start + (xMax - start) * i / steps;
            curve.x.push_back(v);
            curve.y.push_back(RecoveryRate(a, b, v, zero));
        }
        pic.series.push_back({ 0, 0, 0, px, py });
        pic.series.push_back(curve);
        pic.footers[0]
            = { "WFR = 100*(" + aText + "/xc " + (b < 0 ? "-" : "+") + FormatAuto(std::fabs(b)) + ")" + nText,
                  "" };
        // The y range is seeded at 100 % so that full recovery is always in view.
        yLo = yHi = 100;
        Range(py, yLo, yHi);
        Range(curve.y, yLo, yHi);
    }
    // The x axis spans 0 to the largest given content.
    ScaleAxis(pic.xAxis, pic.xMin, pic.xMax, xMax, 0.0);
    ScaleAxis(pic.yAxis, pic.yMin, pic.yMax, yHi, yLo);
    return true;
}

}
