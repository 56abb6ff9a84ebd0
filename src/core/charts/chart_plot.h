#pragma once

#include <string>
#include <utility>
#include <vector>

namespace zam {

class TOpenedChart;
struct TChartPlotRequest;
struct TEvaluationContext;
struct TPic;

// The control chart plot: the values of a view over their running numbers or
// dates, the stepped limit lines of the sets in force, the out-of-control
// marks, the limit switches and the labelled limits on the y axis.
// Drawn from a chart already opened, with the request it prepared; the x
// axis and the style come from the context.
void PlotControlChart(
    const TOpenedChart& prep, const TChartPlotRequest& request, const TEvaluationContext& context, TPic& pic);

// The plot dispatcher's entries for the control charts: the variant is the view
// the chart pages were built for ("" = the last period).
std::vector<std::pair<int, std::string>> ChartPlotViews(const std::string& variant, bool linearOnly);
bool FillChartPlot(
    int view, const std::string& fileName, const TEvaluationContext& context, TPic& pic, int samples);

}
