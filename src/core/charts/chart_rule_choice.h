#pragma once

#include "charts/chart_rule_packs.h"

#include <string>
#include <vector>

namespace zam {

class TSectionFile;

// The section that holds a chart's rule pack. Earlier versions skip it; a
// chart without it is judged by the fixed out-of-control situations alone.
// A header needs at least eight characters, or an earlier version would read
// it as a line of the section before.
inline constexpr const char* kRulesSection = "[RULEPACK]";

// Lines of the section.
enum TRulesLine {
    kRulesPack = 0, // pack keyword ("westgard", "nelson", "we"); empty or unknown: none
    kRulesChosen = 1, // chosen rules, short names joined by "^"; empty: the pack's rules
    kRulesAcrossSets = 2, // "1": windows reach back across a change of limit set
    kRulesPrePeriod = 3, // "1": the pre-period is judged too
    kRulesPartner = 4, // file name of the paired chart (other control material, same folder)
    kRulesLineCount = 5,
};

// The pack chosen for a chart and how it judges.
struct TRuleChoice {
    TRulePack pack = TRulePack::kNone;
    TRuleMask rules = 0; // rules of the pack that are switched on
    bool acrossLimitSets = false;
    bool withPrePeriod = false;
    std::string partner; // Westgard across two control materials; empty: none
};

// The pack with its own rules switched on (the optional ones off).
TRuleChoice DefaultRuleChoice(TRulePack pack);
// Unknown rule names and rules of other packs are ignored, so a file of a
// later version still opens.
TRuleChoice RuleChoiceFromLines(const std::vector<std::string>& lines);
std::vector<std::string> RuleChoiceLines(const TRuleChoice& choice);
TRuleChoice ReadRuleChoice(const TSectionFile& list);
// Writes the section for a pack; for none, removes it, so that the chart is
// as it was before any pack was chosen. Every other section stays as it is.
void StoreRuleChoice(TSectionFile& list, const TRuleChoice& choice);

}
