#pragma once

#include "cli/cli_context.h"
#include "output/evaluation_output.h"

namespace zam {

// The commands on evaluated data files, run through the procedure
// dispatcher as the desktop program runs them (plot and print: paint/).
int ShowCommand(TCliContext& c);
// The stored results as one JSON object (show FILE --json), charts too.
int ShowJsonCommand(TCliContext& c);
int EvaluateCommand(TCliContext& c);
int ExportCommand(TCliContext& c);

// Checks the file and gives the pages and the plot request of its stored
// results (the exit code).
int StoredOutput(TCliContext& c, const std::string& file, TEvaluationOutput& output);
// The pages of a chart's last period and its plot request, as the chart
// window shows them (the exit code).
int ChartOutput(TCliContext& c, const std::string& file, TEvaluationOutput& output);

}
