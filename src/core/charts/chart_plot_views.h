#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace zam {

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

}
