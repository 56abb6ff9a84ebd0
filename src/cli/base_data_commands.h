#pragma once

#include "cli/cli_context.h"

namespace zam {

// The control sheet of one procedure's import/export control lines (all
// nine without a name), as the control dialog prints it.
int IoControlCommand(TCliContext& c);

}
