#pragma once

#include "cli/cli_context.h"

namespace zam {

// zam-cli exclude KARTE N --reason TEXT / include KARTE N --reason TEXT:
// value N of the chart's data left out of the limit calculation, or taken
// into it again; the limits are computed again and the trail records it.
int ChartExclude(TCliContext& c);
int ChartInclude(TCliContext& c);

// True when the run may change entered data or limits: a reason is given
// with --reason, or the base data require none (the message on err when not).
bool ReasonGivenWhereRequired(const TCliContext& c);

}
