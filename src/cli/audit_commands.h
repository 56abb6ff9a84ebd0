#pragma once

#include "cli/cli_context.h"

namespace zam {

// zam-cli audit FILE [--json]: the trail of a data file with its findings;
// audit verify FILE|FOLDER...: one line per finding, exit 1 on any;
// audit head [FOLDER]: the journal's generation and head.
int AuditCommand(TCliContext& c);

}
