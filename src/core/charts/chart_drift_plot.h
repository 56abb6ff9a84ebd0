#pragma once

#include "charts/chart_plot_views.h"

namespace zam {

class TOpenedChart;
struct TChartPlotRequest;
struct TEvaluationContext;
struct TPic;

// The EWMA (z, its limits, the target) or the CUSUM (C+ upward, C- downward,
// +-h s) of the values of the view, the alarms ringed and marked, a change
// of limit set (where the statistic starts again) as a vertical line.
void PlotDriftChart(const TOpenedChart& prep, const TChartPlotRequest& request, TDriftStatistic statistic,
    const TEvaluationContext& context, TPic& pic);

}
