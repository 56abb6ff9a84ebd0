#pragma once

namespace zam {

class TChartState;
class TResultPages;

// The page "Regelverletzungen" of a chart with a rule pack: every value of
// the view that breaks a rule, with its date, the rule and its explanation.
// Nothing without a pack; gives the next free page.
int AddRuleViolationPage(TResultPages& pages, const TChartState& prep, int page);

}
