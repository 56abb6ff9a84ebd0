/*
 * Draws the blank value plot. It shows the calibration points near zero, the blanks at x = 0, the
 * chosen calibration function and the blank mean. It also shows the critical value, with lines
 * down at xEG and xNG. BlankValueViews always offers the linear view. It adds the second degree
 * only when the decision is above 0 and not falling, and the linear-only setting is off.
 * FillBlankValuePlot reads every figure from the stored file. It returns false when the file does
 * not load or has no calibration points.
 */
#include "procedures/blank_value/blank_value_plot.h"

#include "base/file_names.h"
#include "base/section_file.h"
#include "base/text_utils.h"
#include "output/axis_scale.h"
#include "procedures/blank_value/blank_value_layout.h"
#include "procedures/blank_value/blank_value_stored.h"
#include "procedures/derived_source.h"

#include <algorithm>
#include <cmath>

namespace zam {

namespace {
    const char* const kViews = "Aus linearer Kalibrierung^Aus Kalibrierung 2. Grades";
}

std::vector<std::pair<int, std::string>> BlankValueViews(const std::string& variant, bool linearOnly)
{
    std::vector<std::string> names = SplitFields(kViews);
    std::vector<std::pair<int, std::string>> views { { 1, names[0] } };
    if (DecisionNumber(variant) > 0 && !DecisionFalling(variant) && !linearOnly)
        views.emplace_back(2, names[1]);
    return views;
}

bool FillBlankValuePlot(
    int view, const std::string& fileName, const TEvaluationContext& context, TPic& pic, int samples)
{
    namespace rn = blw::resnum;
    namespace rl = blw::results;
    pic.Clear(context.style);
    TSectionFile list;
    if (!list.LoadFile(fileName, kOpenShared))
        return false;
    TBlankValueStored r = ReadStoredBlankValue(list, fileName, context);
    if (r.xc.empty())
        return false;
    bool quad = view == 2;
    // The view picks the coefficients. The linear view sets c to 0, so one function serves both
    // views.
    double a = r.Num(quad ? rn::kQuadA : rn::kLinA);
    double b = r.Num(quad ? rn::kQuadB : rn::kLinB);
    double c = quad ? r.Num(rn::kQuadC) : 0.0;
    auto f = [&](double v) { return a + b * v + c * v * v; };
    int first = quad ? rn::kQuadXNG : rn::kLinXNG;
    double xNG = r.Num(first), xEG = r.Num(first + 1);
    double yk = r.Num(rn::kYk), mean = r.Num(rn::kMean);
    double xMax = *std::max_element(r.xc.begin(), r.xc.end());
    // The low end of the range: up to the limit of identification, at least
    // to the first calibration level.
    double xSmall = xMax;
    // Levels at or below 2 % of the largest are passed over as near zero. Example: levels 0, 1, 5
    // and 10 with xEG 0.4 give xSmall 1 and xEnd max(0.6, 1) = 1, so only the points at 0 and 1
    // are drawn.
    for (double v : r.xc)
        if (v > 0.02 * xMax)
            xSmall = std::min(xSmall, v);
    // 1E-300 keeps the range above zero when every other bound is 0.
    double xEnd = std::max({ 1.5 * xEG, xSmall, 1E-300 });

    pic.seriesMode = 1;
    pic.title1 = Trim(r.head.title);
    pic.title2 = "Nachweis-/Erfassungs-Grenze nach Blindwertmethode";
    pic.xAxis.caption = r.head.xLine;
    pic.yAxis.caption = r.head.yLine;
    std::vector<double> px, py;
    for (std::size_t i = 0; i < r.xc.size(); ++i)
        if (r.xc[i] <= xEnd) {
            px.push_back(r.xc[i]);
            py.push_back(r.yc[i]);
        }
    // the blank values stand at x = 0
    for (double v : r.blanks) {
        px.push_back(0);
        py.push_back(v);
    }
    pic.series.push_back({ 0, 0, 0, px, py });
    // A straight line needs only its two ends. The curve gets between 2 and 100 steps.
    int steps = quad ? std::clamp(samples, 2, 100) : 1;
    TSeriesDesc function { 1, 1, 2, {}, {} };
    for (int i = 0; i <= steps; ++i) {
        double v = xEnd * i / steps;
        function.x.push_back(v);
        function.y.push_back(f(v));
    }
    pic.series.push_back(function);
    pic.series.push_back({ 1, 2, 0, { 0, xEnd }, { mean, mean } });
    // The critical value runs from 0 to xEG. The series then drops at xEG and again at xNG.
    pic.series.push_back({ 1, 1, 1, { 0, xEG, xEG, xEG, xNG, xNG }, { yk, yk, -1E9, kGap, yk, -1E9 } });

    std::string equation
        = r.R(quad ? derived::results::kQuadraticEquation : derived::results::kLinearEquation);
    pic.footers[0] = { "Kalibrierfunktion : " + equation + "      N=" + r.R(rl::kBlankCount), "" };
    pic.footers[1] = { " yk= " + r.R(rl::kYk) + "      xNG= " + r.R(quad ? rl::kQuadXNG : rl::kLinXNG)
            + "      xEG = " + r.R((quad ? rl::kQuadXNG : rl::kLinXNG) + 1) + "      (p=" + r.pText
            + "%, m=" + r.mText + ")",
        "" };
    pic.footers[2] = { "Methode : " + r.head.method,
        "Datei: " + ShortenPath(fileName, 40) + " [" + r.page.calibrationName + "]" };

    double yLo = std::min({ f(0), f(xEnd), yk, mean });
    double yHi = std::max({ f(0), f(xEnd), yk, mean });
    for (double v : py) {
        yLo = std::min(yLo, v);
        yHi = std::max(yHi, v);
    }
    // With a positive top, the low end reaches at least 1 % of it, so the axis comes down close to
    // zero.
    if (yHi > 0)
        yLo = std::min(yLo, 0.01 * yHi);
    ScaleAxis(pic.xAxis, pic.xMin, pic.xMax, xEnd, 0.0);
    ScaleAxis(pic.yAxis, pic.yMin, pic.yMax, yHi, yLo);
    return true;
}

}
