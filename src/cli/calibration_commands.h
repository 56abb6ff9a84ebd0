#pragma once

#include "cli/cli_context.h"

namespace zam {

// new calibration FILE --csv DATA [--weighting W] [--title T] [--method M]
// [--unit-x U] [--unit-y U]: a calibration made from a table and evaluated.
int NewCommand(TCliContext& c);
// predict CALIBRATION SIGNAL... [--replicates M] [--weight W] [--json]:
// content, standard error and confidence interval of each signal.
int PredictCommand(TCliContext& c);

}
