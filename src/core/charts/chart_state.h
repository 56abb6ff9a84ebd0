#pragma once

#include "base/section_file.h"
#include "charts/chart_drift.h"
#include "charts/chart_file.h"
#include "charts/chart_judgement.h"
#include "charts/chart_model.h"
#include "charts/chart_rule_results.h"
#include "charts/chart_views.h"

#include <string>
#include <vector>

namespace zam {

// One chart read and judged, at a selected view: what its pages are built
// from. The chart is read once into its model (with the partner of a
// Westgard pair); the judgements, the rule pack and EWMA/CUSUM work on that.
class TChartState {
public:
    // Takes a chart already loaded (and checked; a list moved in is not
    // copied), reads and judges it, selects the pre-period view.
    void Load(TSectionFile list, const std::string& fileName);
    // Effective view of a request (-1: the last period); remembered.
    int SelectView(int requested);

    // The file as loaded: the protocol, the signatures and the audit marks of the pages.
    const TSectionFile& List() const { return list_; }
    const TChartModel& Chart() const { return chart_; }
    const std::string& FileName() const { return chart_.fileName; }
    const std::string& DisplayName() const { return displayName_; }
    const TChartInfo& Info() const { return chart_.info; }
    const std::vector<TLimitSet>& Sets() const { return chart_.sets; }
    const TJudgement& Judgement() const { return judgement_; }
    // The chart's rule pack and its violations (nothing chosen: no pack).
    const TChartRuleResult& Rules() const { return rules_; }
    // The chart's EWMA and CUSUM (nothing chosen: both empty).
    const TChartDrift& Drift() const { return drift_; }
    int View() const { return view_; }
    TViewFrame Frame() const;
    // The column label of the values and the unit of the limits.
    std::string ValueLabel() const;
    std::string Unit() const;

private:
    TSectionFile list_;
    TChartModel chart_;
    std::string displayName_;
    TJudgement judgement_;
    TChartRuleResult rules_;
    TChartDrift drift_;
    int view_ = 0;
};

}
