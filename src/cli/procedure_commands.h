#pragma once

#include "cli/cli_context.h"

namespace zam {

// The commands on evaluated data files, run through the procedure
// dispatcher and the plot dispatcher as the desktop program runs them.
int ShowCommand(TCliContext& c);
// The stored results as one JSON object (show FILE --json), charts too.
int ShowJsonCommand(TCliContext& c);
int EvaluateCommand(TCliContext& c);
int ExportCommand(TCliContext& c);
int PlotCommand(TCliContext& c);
int PrintCommand(TCliContext& c);

}
