#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace zam {

class TChPrep;
struct TChartPlotRequest;
struct TEvaluationContext;
struct TPic;

enum class TDriftStatistic : unsigned char { Ewma, Cusum };

// The plot views of a chart: the Shewhart chart of the period view, and
// under it "EWMA" and "CUSUM" when the chart has chosen them. The plot
// variant carries them after the view ("12;EC"); a chart without the choice
// keeps its variant "12" and its one view.
std::string ChartPlotVariant(int view, bool ewma, bool cusum);
std::vector<std::pair<int, std::string>> ChartDriftPlotViews(const std::string& variant);
// The plot view number of a statistic at a period view, and back (the period
// view left in `view`); nothing for the Shewhart chart.
int DriftPlotView(int view, TDriftStatistic statistic);
std::optional<TDriftStatistic> SplitDriftPlotView(int& view);

// The EWMA (z, its limits, the target) or the CUSUM (C+ upward, C- downward,
// +-h s) of the values of the view, the alarms ringed and marked, a change
// of limit set (where the statistic starts again) as a vertical line.
void PlotDriftChart(const TChPrep& prep, const TChartPlotRequest& request, TDriftStatistic statistic,
    const TEvaluationContext& context, TPic& pic);

}
