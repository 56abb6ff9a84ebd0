#pragma once

#include "cli/cli_context.h"

namespace zam {

// The commands on evaluated data files, run through the procedure
// dispatcher as the desktop program runs them (plot and print: paint/).
int ShowCommand(TCliContext& c);
// The stored results as one JSON object (show FILE --json), charts too.
int ShowJsonCommand(TCliContext& c);
int EvaluateCommand(TCliContext& c);
int ExportCommand(TCliContext& c);

// Checks the file and shows its stored results through the dispatcher; the
// pages and the plot request are then those of the file (the exit code).
int ShowStored(TCliContext& c, const std::string& file);
// The pages of a chart's last period and its plot request, as the chart
// window shows them.
int ShowChart(TCliContext& c, const std::string& file);

}
