/*
 * Builds the single plot of a sample analysis: one bar group with a point and an interval for each
 * sample, numbered along x, with the result in x units on y. Data come from
 * ReadStoredSampleAnalysis on a file loaded for shared reading. The y range covers only samples
 * with a result, and the plot fails when there are none.
 */
#include "procedures/sample_analysis/sample_analysis_plot.h"

#include "base/file_names.h"
#include "base/number_text.h"
#include "base/section_file.h"
#include "base/text_utils.h"
#include "output/axis_scale.h"
#include "procedures/sample_analysis/sample_analysis_stored.h"

#include <algorithm>

namespace zam {

// The variant and the linear-only flag do not change the view list.
std::vector<std::pair<int, std::string>> SampleAnalysisViews(const std::string&, bool)
{
    return { { 1, "Proben-Analyse" } };
}

bool FillSampleAnalysisPlot(
    int, const std::string& fileName, const TEvaluationContext& context, TPic& pic, int)
{
    pic.Clear(context.style);
    TSectionFile list;
    if (!list.LoadFile(fileName, kOpenShared))
        return false;
    TSampleAnalysisStored r = ReadStoredSampleAnalysis(list, fileName);
    TBarGroup g;
    double lo = 0, hi = 0;
    bool any = false;
    for (int i = 0; i < r.rows; ++i) {
        const auto& f = r.fields[static_cast<std::size_t>(i)];
        TParsedNumber x = f.size() > 2 ? ParseNumber(f[2]) : TParsedNumber {};
        // A sample has a result when field 2 parses as a number and field 3 is not the blank
        // marker.
        bool result = x.Valid() && !(f.size() > 3 && f[3] == "Leerwert ");
        // Samples without a result still get a bar, parked at -1E20, so the x positions stay
        // 1..rows.
        double centre = result ? x.value : -1E20;
        double lower = centre, upper = centre;
        if (result && f.size() > 6) {
            TParsedNumber a = ParseNumber(f[5]), b = ParseNumber(f[6]);
            TParsedNumber d = ParseNumber(f[3]);
            // The stored interval bounds (fields 5 and 6) win; otherwise the half width in field 3
            // is used when non-negative and not the no-interval marker; otherwise the bar has zero
            // length.
            if (a.Valid() && b.Valid()) {
                lower = a.value;
                upper = b.value;
            } else if (d.Valid() && d.value >= 0 && !HalfWidthUnknown(f)) {
                lower = centre - d.value;
                upper = centre + d.value;
            }
        }
        g.x.push_back(i + 1);
        g.centre.push_back(centre);
        g.lower.push_back(lower);
        g.upper.push_back(upper);
        if (result) {
            // The first result sets lo and hi, later ones only widen them, so parked bars never
            // affect the scale.
            lo = any ? std::min(lo, lower) : lower;
            hi = any ? std::max(hi, upper) : upper;
            any = true;
        }
    }
    if (!any)
        return false;
    pic.diagramType = 5;
    pic.groups.push_back(g);
    pic.title1 = Trim(r.head.title);
    pic.title2 = "Proben-Analyse (p=" + r.pText + "%)";
    pic.xAxis.caption = "Nr.";
    pic.yAxis.caption = r.head.xLine;
    pic.footers[0] = { "Kalibrierfunktion : " + r.equation, "" };
    pic.footers[2] = { "Methode : " + r.head.method,
        "Datei: " + ShortenPath(fileName, 40) + " [" + r.page.calibrationName + "]" };
    // The x axis spans one past the last sample number, leaving room beside the last bar.
    ScaleAxis(pic.xAxis, pic.xMin, pic.xMax, r.rows + 1, 0);
    pic.xAxis.decimals = 0;
    // With a positive maximum, zero is pulled into the y range; an all-negative range is left as
    // is.
    if (hi > 0)
        lo = std::min(lo, 0.0);
    ScaleAxis(pic.yAxis, pic.yMin, pic.yMax, hi, lo);
    return true;
}

}
