/*
 * Draws a standard addition file from its stored results in one of three views: points with the
 * regression line, the same with a confidence band, or the residuals. StandardAdditionViews offers
 * the band and residual views only for a variant that starts with a digit from 1 to 9.
 * FillStandardAdditionPlot reads the file, builds the series and footers of the TPic, and scales
 * both axes last. In the line and band views the line is extended left to x = -xA on the x axis,
 * and the axis range is widened to include it.
 */
#include "procedures/standard_addition/standard_addition_plot.h"

#include "base/file_names.h"
#include "base/section_file.h"
#include "base/text_utils.h"
#include "output/axis_scale.h"
#include "output/nice_scale.h"
#include "procedures/standard_addition/standard_addition_stored.h"
#include "stats/data_scale.h"
#include "stats/regression_intervals.h"

#include <algorithm>
#include <cmath>

namespace zam {

namespace {
    // Three view names separated by '^'; view k uses field k-1.
    const char* const kViews = "Regressionsgerade^Reg.-Gerade und Vertr.-Bereich^Residuen";
    constexpr int kLineView = 1;
    constexpr int kBandView = 2;
    constexpr int kResidualView = 3;

}

std::vector<std::pair<int, std::string>> StandardAdditionViews(const std::string& variant, bool)
{
    std::vector<std::string> names = SplitFields(kViews);
    // An empty variant or one such as "0" offers the line view alone; "1" offers all three.
    if (variant.empty() || variant[0] < '1' || variant[0] > '9')
        return { { kLineView, names[0] } };
    return { { kLineView, names[0] }, { kBandView, names[1] }, { kResidualView, names[2] } };
}

bool FillStandardAdditionPlot(
    int view, const std::string& fileName, const TEvaluationContext& context, TPic& pic, int samples)
{
    TSectionFile list;
    if (!list.LoadFile(fileName, kOpenShared))
        return false;
    TStAddStored st = ReadStoredStAdd(list, fileName);
    if (st.points.size() < 2)
        return false;
    namespace rn = sad::resnum;
    namespace rl = sad::results;
    std::vector<double> x, y, res;
    for (const auto& p : st.points) {
        x.push_back(p.x);
        y.push_back(p.y);
        res.push_back(p.residual);
    }
    // The geometry uses the stored reals of [RESNUM], while the footers use the stored texts of
    // [RESULTS].
    double a = st.Num(rn::kA), b = st.Num(rn::kB);
    double xMin = st.Num(rn::kXMin), xMax = st.Num(rn::kXMax);
    double xA = st.Num(rn::kXA), deltaXA = st.Num(rn::kDeltaXA);
    auto line = [&](double v) { return a + b * v; };

    pic.Clear(context.style);
    pic.seriesMode = 1;
    pic.title1 = Trim(st.head.title);
    pic.xAxis.caption = st.head.xLine;
    pic.yAxis.caption = st.head.yLine;
    pic.footers[0]
        = { LinearEquationText("y", st.R(rl::kA), st.R(rl::kB), "x") + "        N = " + st.R(rl::kN), "" };
    std::string content = st.HasContent() ? st.R(rl::kXA) : sad::text::kNotComputable;
    if (st.HasInterval())
        content += " +/- " + st.R(rl::kDeltaXA) + "    (p=" + st.ptText + "%)";
    pic.footers[1] = { "Standardaddition,  xA=" + content, "" };
    pic.footers[2] = { "Methode : " + st.head.method, "Datei: " + ShortenPath(fileName, 40) };

    if (view == kResidualView) {
        // The residuals are drawn at their x, along with a zero line running from min(0, xMin) to
        // 1.2·xMax.
        pic.series.push_back({ 0, 0, 0, x, res });
        double left = std::min(0.0, xMin);
        pic.series.push_back({ 1, 1, 0, { left, 1.2 * xMax }, { 0, 0 } });
        double top = 0;
        for (double r : res)
            top = std::max(top, std::fabs(r));
        // When every residual is zero, top falls back to 1, so the y axis still gets a nonzero
        // span.
        if (top <= 0)
            top = 1;
        pic.footers[0].first = SplitFields(kViews)[2] + "        N = " + st.R(rl::kN);
        ScaleAxis(pic.xAxis, pic.xMin, pic.xMax, xMax, left);
        ScaleAxis(pic.yAxis, pic.yMin, pic.yMax, top, -top);
        return true;
    }

    pic.series.push_back({ 0, 0, 0, x, y });
    // The fitted line is drawn only between xMin and xMax; any extension comes next.
    pic.series.push_back({ 1, 1, 2, { xMin, xMax }, { line(xMin), line(xMax) } });
    double left = xMin;
    double yLo = std::min(*std::min_element(y.begin(), y.end()), std::min(line(xMin), line(xMax)));
    double yHi = std::max(*std::max_element(y.begin(), y.end()), std::max(line(xMin), line(xMax)));
    if (st.HasContent()) {
        // the line continued to the x axis, where the content is read off
        pic.series.push_back({ 1, 2, 2, { -xA, xMin }, { 0, line(xMin) } });
        left = -xA;
        yLo = std::min(yLo, 0.0);
        if (st.HasInterval()) {
            // the interval of the content on the x axis, with end marks
            double lo = -xA - deltaXA, hi = -xA + deltaXA;
            double tick = 0.02 * std::max(std::fabs(yHi), 1E-300);
            pic.series.push_back(
                { 1, 1, 1, { lo, lo, lo, lo, hi, hi, hi }, { -tick, tick, -1e10, 0, 0, -tick, tick } });
            pic.series.back().x[3] = lo;
            // left moves to the lower interval end, so the x axis includes the whole interval.
            left = std::min(left, lo);
        }
    }
    if (view == kBandView) {
        // n is floored at 1, so 1/n in the half width never divides by zero.
        double n = std::max(st.Num(rn::kN), 1.0), xMean = st.Num(rn::kXMean), Qxx = st.Num(rn::kQxx);
        double sy = st.Num(rn::kSy), xScale = DataScale(x);
        // the band of the line itself: where it meets the x axis it spans
        // the interval of the content
        auto lineHalfWidth = [&](double t, double v) {
            // A Qxx that is negligible against the squared x scale gives a band of zero width
            // instead of dividing by almost nothing.
            if (Qxx < 1E-19 * xScale * xScale)
                return 0.0;
            // Half width = t·sy·√(1/n + (v−xMean)²/Qxx). For t=2.5, sy=0.1, n=5 and v=xMean, this
            // is 2.5·0.1·√0.2 ≈ 0.112.
            return t * sy * std::sqrt(1 / n + (v - xMean) * (v - xMean) / Qxx);
        };
        double t = st.Num(rn::kT);
        // samples is clamped to 2..100, so each edge of the band has k+1 points from left to xMax.
        int k = std::clamp(samples, 2, 100);
        TSeriesDesc band { 1, 3, 4, {}, {} };
        // The upper edge is built first and the lower edge after it, both in one series. The y
        // range grows to hold both edges.
        for (double sign : { 1.0, -1.0 }) {
            if (sign < 0) {
                band.x.push_back(left);
                band.y.push_back(-1e10);
            }
            for (int i = 0; i <= k; ++i) {
                double v = left + (xMax - left) * i / k;
                // A half width below zero is treated as zero.
                double half = std::max(lineHalfWidth(t, v), 0.0);
                band.x.push_back(v);
                band.y.push_back(line(v) + sign * half);
                yHi = std::max(yHi, line(v) + sign * half);
                yLo = std::min(yLo, line(v) + sign * half);
            }
        }
        pic.series.push_back(band);
        pic.footers[0].first = SplitFields(kViews)[1] + "  (p=" + st.ptText + "%)        N = " + st.R(rl::kN);
    }
    // When all signals are zero or more, the y axis outside the band view reaches down to at most
    // 0.001·yHi. For y from 40 to 100, yLo becomes 0.1.
    bool allPositive = std::all_of(y.begin(), y.end(), [](double v) { return v >= 0; });
    if (allPositive && yHi > 0 && view != kBandView)
        yLo = std::min(yLo, 0.001 * yHi);
    ScaleAxis(pic.xAxis, pic.xMin, pic.xMax, xMax, left);
    ScaleAxis(pic.yAxis, pic.yMin, pic.yMax, yHi, yLo);
    return true;
}

}
