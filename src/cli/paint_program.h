#pragma once

#include "cli/cli_context.h"

namespace zam {

// Runs the command line of c in the painting program zam-cli-paint, found
// beside zam-cli or in its installation, on the same streams; its exit code.
int RunPaintProgram(TCliContext& c);

}
