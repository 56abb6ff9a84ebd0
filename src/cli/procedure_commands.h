#pragma once

#include "cli/cli_context.h"

namespace zam {

// The commands on evaluated data files, run through the procedure
// dispatcher and the plot dispatcher as the desktop program runs them.
int ShowCommand(TCliContext& c);
int EvaluateCommand(TCliContext& c);
int ExportCommand(TCliContext& c);
int PlotCommand(TCliContext& c);
int PrintCommand(TCliContext& c);

}
