#pragma once

#include "charts/chart_model.h"
#include "charts/chart_rule_series.h"

#include <string>
#include <vector>

namespace zam {

// The rule pack of one chart and the values that break its rules, as the
// pages, the plot, the overview report and zam-cli show them.
struct TChartRuleResult {
    TRuleChoice choice;
    std::vector<TRuleViolation> violations; // in the order of the values
    // The partner chart the values were judged with; empty when judged alone.
    std::string partnerJudged;
    // The partner named by the choice could not be read: the chart was judged alone.
    bool partnerMissing = false;
    // The partner named by the choice lies outside the data folder
    // (ResolveFileReference) and was not read: the chart was judged alone.
    bool partnerOutside = false;
    bool HasPack() const { return choice.pack != TRulePack::kNone; }
};

// The chart files of a folder (the extension in any letter case), sorted by
// name without regard to case.
std::vector<std::string> ChartFileNamesIn(const std::string& directory);

// What the pages and zam-cli say about the partner: judged with it, not
// readable, outside the data folder; empty without a partner.
std::string PartnerNote(const TChartRuleResult& r);

// Judges the chart with the choice; for the Westgard rules with a partner
// named, the two charts together. The pair is always taken in the order of
// the file names, so both charts of a pair show the same violations. The
// partner read with the chart serves when the choice names it.
TChartRuleResult JudgeChartRuleChoice(const TChartModel& chart, const TRuleChoice& choice);
// With the choice stored in the chart.
TChartRuleResult JudgeStoredRules(const TChartModel& chart);

// The violations of the pre-period or of the data values first..last.
std::vector<TRuleViolation> ViolationsIn(
    const std::vector<TRuleViolation>& all, bool prePeriod, int first, int last);

// Per value first..last the short names of the rules it breaks, joined by
// blanks ("" for none): the marks of the plot.
std::vector<std::string> RuleNotes(
    const std::vector<TRuleViolation>& all, bool prePeriod, int first, int last);

// "Westgard-Regeln: 1-2s, 1-3s, 2-2s, R-4s, 4-1s, 10-x": the rules that apply to the kind.
std::string RuleChoiceText(const TRuleChoice& choice, int kind);

// The violations of the last period (while there are no period values, of
// the pre-period); nothing without a pack.
int LastPeriodViolationCount(const TChartRuleResult& r, int periodLength, int dataCount);

}
