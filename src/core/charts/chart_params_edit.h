#pragma once

#include "base/section_file.h"
#include "charts/chart_drift_edit.h"
#include "charts/chart_rule_choice.h"
#include "charts/locked_chart.h"

#include <string>
#include <vector>

namespace zam {

// The correction of a chart's parameters: title, method, parameter,
// measured value and graphic flags always; period length, exclusion
// percentage, recalculation and n only while the pre-period is open,
// because closed charts keep the statistics their limits were made with.
// The rule pack is chosen here too; the rights level that may not change the
// parameters may still choose it (everything else then stays read-only).
class TChartParamsModel : public TLockedChart {
public:
    bool Open(const std::string& file);

    int limitState = 0;
    std::string title, method, parameter, measured;
    std::string periodLength, exclusion, parallel;
    bool autoRecalc = true;
    bool showCentre = true, showWarning = true, showControl = true;
    std::vector<std::string> methods, parameters, measuredChoices;
    bool rulesOnly = false;

    // The rule pack judged beside the fixed out-of-control situations.
    TRuleChoice rules;
    // The charts of the folder a chart can be paired with (Westgard across two
    // control materials): mean and recovery rate charts, this one left out.
    std::vector<std::string> partnerChoices;
    bool OffersPartner() const;
    // A new pack has its own rules on and the additional ones off; the
    // settings stay. Only the Westgard rules have additional ones.
    void ChoosePack(TRulePack pack);
    // The additional rules of a pack that apply to this kind of chart.
    std::vector<TChartRule> AdditionalRules(TRulePack pack) const;
    void SetAdditionalRule(TChartRule rule, bool on);
    // The rules of the pack that this kind of chart does not use.
    std::string RulesNote() const;

    // EWMA and CUSUM beside the Shewhart chart, chosen like the rule pack.
    TDriftChoiceModel drift;

    std::string Caption() const;
    bool StatisticsLocked() const { return limitState != 0; }
    bool ShowExclusion() const { return limitState != 2; }
    bool ShowParallel() const;
    // n of an extended range chart fixes its value columns: only before the first value.
    bool ParallelLocked() const;
    // The note under the fields.
    std::string Note() const;

    enum class TField { None, PeriodLength, Exclusion, Parallel };
    TField badField = TField::None;
    enum class TOkResult { Saved, StayOpen, Cancelled };
    TOkResult Ok();

private:
    void SetParameters(std::vector<std::string>& protocol);

    bool hasValues_ = false;
};

}
