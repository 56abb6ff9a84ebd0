#pragma once

#include "charts/chart_cusum.h"
#include "charts/chart_drift_choice.h"
#include "charts/chart_drift_input.h"
#include "charts/chart_ewma.h"
#include "charts/chart_model.h"

#include <string>
#include <vector>

namespace zam {

// The sides a chart kind watches: mean and recovery charts both; blank value
// and range charts only a rise (a range cannot fall below 0 and a smaller
// scatter is no fault; a lower blank value is no contamination).
TDriftSides DriftSidesOf(int kind);

// The period values of a chart as the EWMA and the CUSUM see them: the
// target and s of the limit set in force for each value (the set's mean and
// standard deviation; for limits by hand the target and s the choice gives,
// else the centre (UCL + LCL) / 2 and s = (UCL - LCL) / 6), one segment per
// limit set. A value that is not there is skipped. A set whose s is 0 (or
// negligible beside the values) judges nothing.
std::vector<TDriftPoint> ChartDriftSeries(const TChartModel& chart, const TDriftChoice& choice);

// A chart's EWMA and CUSUM with a choice, for the page, the plot, zam-cli and the alerts.
struct TChartDrift {
    TDriftChoice choice;
    TDriftSides sides = TDriftSides::Both;
    std::vector<TDriftPoint> points; // index k: running number k + 1
    std::vector<TEwmaPoint> ewma; // empty while EWMA is off
    std::vector<TCusumPoint> cusum; // empty while CUSUM is off
    // The running numbers where a new limit set restarts the statistics (after the first).
    std::vector<int> restarts;
};

TChartDrift ComputeChartDrift(const TChartModel& chart, const TDriftChoice& choice);
// With the choice stored in the chart.
TChartDrift StoredChartDrift(const TChartModel& chart);

// The running numbers of the values with an alarm of either statistic.
bool EwmaAlarmAt(const TChartDrift& d, int number);
bool CusumAlarmAt(const TChartDrift& d, int number);

// zam-cli judge: "E;29;10.6468;9.38132;10.6187;1", "C;29;5.28000;0.00000;1".
std::vector<std::string> EwmaLines(const TChartDrift& d);
std::vector<std::string> CusumLines(const TChartDrift& d);

// "EWMA Lambda = 0,1, L = 2,7" and "CUSUM k = 0,5, h = 5" as the pages name them (Windows-1252).
std::string EwmaChoiceText(const TEwmaParams& p);
std::string CusumChoiceText(const TCusumParams& p);

// A number of the judge lines and the JSON: six significant digits with a point.
std::string DriftNumberText(double x);

}
