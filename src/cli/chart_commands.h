#pragma once

#include "cli/cli_context.h"

#include <iosfwd>
#include <string>
#include <vector>

namespace zam {

// The chart commands of zam-cli; the results are the exit codes of cli.h.

class TSectionFile;

// Loads a chart for reading (or editing, mode kOpenEdit); the exit code says
// why not. A file of another kind is refused before anything is read or
// written.
int LoadChart(const std::string& name, TSectionFile& list, int mode, std::ostream& err);
// --view of a chart: pre, last, last-values, last60 or a period number.
bool ParseChartView(const std::string& text, int& view);

// The chart commands on the options as parsed (after the start directory
// is set up).
int ChartShow(TCliContext& c);
int ChartEvaluate(TCliContext& c);
int ChartJudge(TCliContext& c);
int ChartAdd(TCliContext& c);
int ChartStats(TCliContext& c);
int ChartReportCommand(TCliContext& c);

}
