#pragma once

#include "cli/cli_context.h"

namespace zam {

// zam-cli sign FILE --meaning erstellt|geprueft|freigegeben --user NAME
// --password-stdin: signs the file's results; the password is the first
// line of the standard input.
int SignCommand(TCliContext& c);

}
