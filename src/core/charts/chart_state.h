#pragma once

#include "base/section_file.h"
#include "charts/chart_drift.h"
#include "charts/chart_file.h"
#include "charts/chart_judgement.h"
#include "charts/chart_rule_results.h"
#include "charts/chart_views.h"

#include <string>
#include <vector>

namespace zam {

// One chart read and judged, at a selected view: what its pages are built from.
class TChartState {
public:
    // Takes a chart already loaded (and checked; a list moved in is not
    // copied), judges it, selects the pre-period view.
    void Load(TSList list, const std::string& fileName);
    // Effective view of a request (-1: the last period); remembered.
    int SelectView(int requested);

    const TSList& List() const { return list_; }
    const std::string& FileName() const { return fileName_; }
    const std::string& DisplayName() const { return displayName_; }
    const TChartInfo& Info() const { return info_; }
    const std::vector<TLimitSet>& Sets() const { return sets_; }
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
    TSList list_;
    std::string fileName_;
    std::string displayName_;
    TChartInfo info_;
    std::vector<TLimitSet> sets_;
    TJudgement judgement_;
    TChartRuleResult rules_;
    TChartDrift drift_;
    int view_ = 0;
};

}
