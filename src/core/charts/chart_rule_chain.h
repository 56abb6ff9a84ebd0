#pragma once

#include "charts/chart_rule_packs.h"

namespace zam {

// False alarms and detection of a set of zone rules computed exactly: a Markov
// chain whose states are what the rules remember of the values before (the
// zones of the last few values and how many values in a row lie on one side),
// on normal data with centre 0 and s 1, shifted by a constant from the first
// run on. Each transition is judged by the program's own rule judge.
struct TRuleChainSpec {
    TRuleMask rules = 0; // the rules whose violation rejects a run
    TRuleSides sides = TRuleSides::kBoth;
    double shift = 0; // systematic error in standard deviations
};

struct TRuleChainResult {
    // Probability that a run is rejected in a long sequence judged without a restart.
    double rejectionPerRun = 0;
    // Mean number of runs up to and including the first rejection.
    double averageRunLength = 0;
    int states = 0; // states of the chain before the first rejection
};

// True when every rule of the mask depends only on the zones of the last values
// and the run on one side, so the chain covers it (not the trend rules N3 and
// N4), or when the mask holds only N7 and N8, which count values in a row within
// or beyond 1 s across both sides.
bool RuleChainCovers(TRuleMask rules);

TRuleChainResult ChainRules(const TRuleChainSpec& spec);

}
