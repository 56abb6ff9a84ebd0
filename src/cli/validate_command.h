#pragma once

#include "cli/cli_context.h"

namespace zam {

// The validation kit: every reference case through the program's own
// evaluation, compared number by number; the report as text, CSV and PDF.
int ValidateCommand(TCliContext& c);

}
