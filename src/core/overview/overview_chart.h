#pragma once

#include "overview/overview.h"

#include <string>

namespace zam {

class TSectionFile;

// How many of a chart's last values its small plot shows.
inline constexpr int kOverviewPlotValues = 60;

// The overview of one chart already loaded, judged as its window judges it
// (the out-of-control situations, the rule pack with its partner, the
// alerts of the values of the current period). `file` is the chart's path
// for reading its partner, `shown` the path the overview names.
TOverviewChart OverviewChartOf(const TSectionFile& list, const std::string& file, const std::string& shown);

}
