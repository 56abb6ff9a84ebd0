#pragma once

#include "cli/cli_context.h"

namespace zam {

// The commands on the file format itself.
int DumpCommand(TCliContext& c);
int PackCommand(TCliContext& c);
int KindCommand(TCliContext& c);

}
