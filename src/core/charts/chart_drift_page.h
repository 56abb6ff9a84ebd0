#pragma once

namespace zam {

class TChartState;
class TResultPages;

// Help context of the page and of the EWMA/CUSUM part of the chart parameters.
inline constexpr int kDriftHelp = 17720;

// The page "EWMA/CUSUM" of a chart that has chosen them: per value of the
// view the value, z with its limits, C+ and C- with h s, the alarms; the
// parameters, where target and s come from, and at the last alarm of the view
// the estimate of the new mean and the value after which the shift began.
// Nothing without the choice; gives the next free page.
int AddDriftPage(TResultPages& pages, const TChartState& prep, int page);

}
