/*
 * Draws three views of a stored method comparison into a TPic. The first shows the pairs with the
 * chosen regression line, its confidence band and the identity line. The second shows the
 * Bland-Altman differences against the pair means. The third shows the Passing-Bablok residuals by
 * rank. FillMethodComparisonPlot loads the file and refuses unknown views and files without
 * evaluated pairs. It then clears the picture, sets the titles, calls one view builder and finally
 * writes the third footer. Each builder pushes its series in the order its legend entries name
 * them and ends with Scale. Some series carry two polylines, split by a point whose y is kPenUp.
 */
#include "procedures/method_comparison/method_comparison_plot.h"

#include "base/file_names.h"
#include "base/number_text.h"
#include "base/section_file.h"
#include "base/text_utils.h"
#include "output/axis_scale.h"
#include "output/plot_style.h"
#include "procedures/method_comparison/method_comparison_stored.h"

#include <algorithm>
#include <cmath>

namespace zam {

namespace {
    // A point with this y ends one polyline, so the next points start a new one within the same
    // series.
    constexpr double kPenUp = -1e10; // a y value that lifts the pen

    // These ids are the ones MethodComparisonViews lists, and view - 1 indexes that list.
    enum TView { kScatter = 1, kDifferences = 2, kResiduals = 3 };

    // An empty or inverted range is widened to one unit, for example x from 5 to 5 becomes 5 to 6,
    // so the axis has a width. ScaleAxis takes the upper end first.
    void Scale(TPic& pic, double xLo, double xHi, double yLo, double yHi)
    {
        if (xHi <= xLo)
            xHi = xLo + 1;
        if (yHi <= yLo)
            yHi = yLo + 1;
        ScaleAxis(pic.xAxis, pic.xMin, pic.xMax, xHi, xLo);
        ScaleAxis(pic.yAxis, pic.yMin, pic.yMax, yHi, yLo);
    }

    void Scatter(TPic& pic, const TMvgStored& r, const std::vector<double>& x, const std::vector<double>& y)
    {
        const TMvgResult& res = r.result;
        bool deming = res.verdict.regression == TMvgRegression::Deming;
        const char* name = deming ? mvg::text::kDeming : mvg::text::kPassingBablok;
        // One common range for both axes lets the identity line run from corner to corner. x and y
        // are never empty here because the caller returns on an empty list of pairs.
        double lo = std::min(*std::min_element(x.begin(), x.end()), *std::min_element(y.begin(), y.end()));
        double hi = std::max(*std::max_element(x.begin(), x.end()), *std::max_element(y.begin(), y.end()));
        double yLo = lo, yHi = hi;
        // the line and its band at steps across the range: the band of
        // Passing-Bablok is no straight line
        constexpr int kSteps = 40;
        TSeriesDesc line { 1, 1, 2, {}, {} };
        TSeriesDesc band { 1, 2, 2, {}, {} };
        // Nothing is drawn for the line or band unless the chosen regression is computable, which
        // the loop condition checks.
        bool computable = deming ? res.deming.computable : res.passingBablok.computable;
        std::vector<double> upper;
        // The Passing-Bablok band is prepared once from all pairs. For Deming an empty band is
        // passed and not used.
        TPassingBablokBand pbBand
            = deming ? TPassingBablokBand {} : PassingBablokBand(x, y, res.passingBablok);
        for (int k = 0; computable && k <= kSteps; ++k) {
            // x0 moves in even steps. With lo 0 and hi 10, step k = 4 gives 0 + 10 * 4 / 40 = 1.
            double x0 = lo + (hi - lo) * k / kSteps;
            TEstimate e = deming ? DemingLineAt(res.deming, x0) : PassingBablokLineAt(pbBand, x0);
            line.x.push_back(x0);
            line.y.push_back(e.value);
            // A step whose interval is not bounded keeps its line point but adds no band point.
            // Bounded steps widen the y range so the band fits.
            if (!e.ci.Bounded())
                continue;
            band.x.push_back(x0);
            band.y.push_back(e.ci.lower);
            upper.push_back(e.ci.upper);
            yLo = std::min({ yLo, e.value, e.ci.lower });
            yHi = std::max({ yHi, e.value, e.ci.upper });
        }
        // the upper edge of the band after a pen lift
        if (!band.x.empty()) {
            // The lower edge is copied first, because inserting a vector's own range into itself
            // is not allowed. The series then runs along the lower edge, takes a pen-up point at
            // the last x, and repeats the same x values along the upper edge.
            std::vector<double> bx = band.x;
            band.x.push_back(bx.back());
            band.y.push_back(kPenUp);
            band.x.insert(band.x.end(), bx.begin(), bx.end());
            band.y.insert(band.y.end(), upper.begin(), upper.end());
        }
        pic.series.push_back(line);
        pic.series.push_back(band);
        // The identity line y = x runs across the common range.
        pic.series.push_back({ 1, 3, 9, { lo, hi }, { lo, hi } });
        pic.series.push_back({ 0, 0, 1, x, y, false, SeriesMarker(pic.style, 1) });
        Scale(pic, lo, hi, yLo, yHi);
        pic.xAxis.caption = "Methode A: " + r.methodA;
        pic.yAxis.caption = "Methode B: " + r.methodB;
        pic.legendEntries = { name, "Vertrauensband", "Winkelhalbierende" };
        const TEstimate& b = deming ? res.deming.slope : res.passingBablok.slope;
        const TEstimate& a = deming ? res.deming.intercept : res.passingBablok.intercept;
        // The equation shows the intercept in the data format and the slope as a ratio.
        pic.footers[0]
            = { std::string(name) + ":  y = " + r.Value(a.value) + " + " + MvgRatio(b.value) + " x",
                  "n = " + std::to_string(res.n) + ",  Vertrauensniveau " + r.LevelCaption() };
        pic.footers[1] = { "Steigung " + r.Interval(b.ci, true), "Achsenabschnitt " + r.Interval(a.ci) };
    }

    void Differences(TPic& pic, const TMvgStored& r)
    {
        const TBlandAltman& ba = r.result.blandAltman;
        double xLo = *std::min_element(ba.means.begin(), ba.means.end());
        double xHi = *std::max_element(ba.means.begin(), ba.means.end());
        // Zero and both limits of agreement are kept inside the y range, so the zero line and the
        // limits always show.
        double yLo = std::min(
            { 0.0, ba.loaLower.value, *std::min_element(ba.differences.begin(), ba.differences.end()) });
        double yHi = std::max(
            { 0.0, ba.loaUpper.value, *std::max_element(ba.differences.begin(), ba.differences.end()) });
        auto level = [&](double y) { return std::vector<double> { y, y }; };
        std::vector<double> span { xLo, xHi };
        pic.series.push_back({ 1, 1, 2, span, level(ba.meanDifference.value) });
        // The lower limit runs from xLo to xHi. A pen-up point at xHi follows, then the upper
        // limit from xLo to xHi. That gives x {xLo, xHi, xHi, xLo, xHi}.
        TSeriesDesc limits { 1, 2, 4, span, level(ba.loaLower.value) };
        limits.x.insert(limits.x.end(), { xHi, xLo, xHi });
        limits.y.insert(limits.y.end(), { kPenUp, ba.loaUpper.value, ba.loaUpper.value });
        pic.series.push_back(limits);
        pic.series.push_back({ 1, 3, 9, span, level(0) });
        pic.series.push_back({ 0, 0, 1, ba.means, ba.differences, false, SeriesMarker(pic.style, 1) });
        Scale(pic, xLo, xHi, yLo, yHi);
        std::string unit = r.DifferenceUnit();
        pic.xAxis.caption = "Mittelwert (A + B) / 2 " + r.bUnit;
        pic.yAxis.caption
            = ba.relative ? "Differenz B - A [% des Mittelwerts]" : "Differenz B - A " + r.bUnit;
        pic.legendEntries = { "Mittlere Differenz", "MW +/- 1.96 s", "Null-Linie" };
        // Relative differences get two decimals and a percent sign. Absolute ones use the data
        // format.
        auto value = [&](double v) { return ba.relative ? FormatFixed(2, v) + " %" : r.Value(v); };
        pic.footers[0] = { "Mittlere Differenz: " + value(ba.meanDifference.value),
            "s = " + value(ba.sdDifference) + ",  n = " + std::to_string(ba.n) };
        pic.footers[1]
            = { "Übereinstimmungsgrenzen: " + value(ba.loaLower.value) + " bis " + value(ba.loaUpper.value),
                  ba.proportionalBias ? "proportionaler Bias" : "kein proportionaler Bias" };
    }

    void Residuals(TPic& pic, const TMvgStored& r)
    {
        const TPassingBablok& pb = r.result.passingBablok;
        TSeriesDesc points { 0, 0, 1, {}, {}, false, SeriesMarker(pic.style, 1) };
        double lo = 0, hi = 0;
        // The points are numbered 1 to n in cusum order. The y range starts at 0, so the zero line
        // is always within it.
        for (std::size_t k = 0; k < pb.cusum.size(); ++k) {
            auto rank = static_cast<double>(k + 1);
            points.x.push_back(rank);
            points.y.push_back(pb.cusum[k].residual);
            lo = std::min(lo, pb.cusum[k].residual);
            hi = std::max(hi, pb.cusum[k].residual);
        }
        auto n = static_cast<double>(pb.cusum.size());
        // The zero line spans 0 to n + 1, which leaves a margin of one rank on each side.
        pic.series.push_back({ 1, 3, 9, { 0, n + 1 }, { 0, 0 } });
        pic.series.push_back(points);
        Scale(pic, 0, n + 1, lo, hi);
        pic.xAxis.caption = "Rang entlang der Passing-Bablok-Geraden";
        pic.yAxis.caption = "Residuum y - (a + b x) " + r.bUnit;
        pic.legendEntries = { "Null-Linie", "Residuen" };
        pic.footers[0] = { "Cusum-Test: Prüfwert " + FormatFixed(4, pb.cusumStatistic) + ", Vergleichswert "
                + FormatFixed(4, pb.cusumCritical),
            pb.linear ? "keine Abweichung von der Linearität"
                      : "signifikante Abweichung von der Linearität" };
    }
}

// Both parameters are ignored, and the same three views are always returned.
std::vector<std::pair<int, std::string>> MethodComparisonViews(const std::string&, bool)
{
    return { { kScatter, "Streudiagramm mit Regressionsgerade" },
        { kDifferences, "Differenzen-Plot (Bland-Altman)" }, { kResiduals, "Residuen (Cusum-Test)" } };
}

bool FillMethodComparisonPlot(
    int view, const std::string& fileName, const TEvaluationContext& context, TPic& pic, int)
{
    if (view < kScatter || view > kResiduals)
        return false;
    TSectionFile list;
    // The file is opened in kOpenShared mode. A load failure draws nothing.
    if (!list.LoadFile(fileName, kOpenShared))
        return false;
    TMvgStored r = ReadStoredMvg(list, fileName);
    // The file must be evaluated and have pairs. Every view needs them, and Scatter takes the
    // minimum of the pair values.
    if (!r.result.evaluated || r.result.pairs.empty())
        return false;
    std::vector<double> x, y;
    for (const TMvgPair& p : r.result.pairs) {
        x.push_back(p.a);
        y.push_back(p.b);
    }
    pic.Clear(context.style);
    pic.seriesMode = 2;
    pic.title1 = Trim(r.head.title);
    // The view id picks its caption, for example view 2 reads entry 1, the differences plot.
    pic.title2 = std::string(mvg::text::kKind) + ": "
        + MethodComparisonViews("", false)[static_cast<std::size_t>(view - 1)].second;
    pic.legend = 1;
    if (view == kScatter)
        Scatter(pic, r, x, y);
    else if (view == kDifferences)
        Differences(pic, r);
    else
        Residuals(pic, r);
    // Written after the builder, which sets only footers 0 and 1. The path is shortened to 40
    // characters.
    pic.footers[2] = { "Methode : " + r.head.method, "Datei: " + ShortenPath(fileName, 40) };
    return true;
}

}
