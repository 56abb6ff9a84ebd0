#pragma once

#include "base/section_file.h"
#include "charts/chart_file.h"
#include "charts/chart_judgement.h"
#include "charts/chart_rule_results.h"
#include "charts/chart_views.h"

#include <string>
#include <vector>

namespace zam {

class TTMng;

// What the chart plot is asked to draw for a view.
struct TChartPlotRequest {
    std::string code = "7";
    std::string dataFile;
    std::string caption;
    int view = 0;
    int periodLength = 1;
    int first = 1;
    int last = 0;
    std::string aks; // "0"/"1" per value of the range
    // Index of the first limit set in force, then the starts of the following
    // sets inside the range, ended by 10000.
    std::vector<int> limitSwitches;
    // Per value of the range the short names of the rules of the chart's rule
    // pack that it breaks ("" for none); empty without a pack.
    std::vector<std::string> ruleNotes;
};

// The evaluation of one opened chart: reads it, judges it, and builds the
// pages of a view into the result table manager.
class TChPrep {
public:
    // Loads the chart for reading; false (with the message) when it cannot be used.
    bool Open(const std::string& fileName);
    // Takes a chart already loaded (and checked); a list moved in is not copied.
    void Open(TSList list, const std::string& fileName);
    // Effective view of a request (-1: the last period); remembered.
    int SelectView(int requested);
    // The pages of the selected view, the command flags and the plot request.
    void BuildPages(TTMng& pages, int rights);
    // Only the plot request of the selected view.
    void PreparePlot();

    const TSList& List() const { return list_; }
    const std::string& FileName() const { return fileName_; }
    const std::string& DisplayName() const { return displayName_; }
    const TChartInfo& Info() const { return info_; }
    const std::vector<TLimitSet>& Sets() const { return sets_; }
    const TJudgement& Judgement() const { return judgement_; }
    // The chart's rule pack and its violations (nothing chosen: no pack).
    const TChartRuleResult& Rules() const { return rules_; }
    int View() const { return view_; }
    TViewFrame Frame() const;
    const TChartPlotRequest& Plot() const { return plot_; }
    const std::string& Flags() const { return flags_; }
    // The column label of the values and the unit of the limits.
    std::string ValueLabel() const;
    std::string Unit() const;

private:
    void Prepare();
    void FillPlot(int first, int last, int firstSet, const std::vector<int>& starts);
    // The limit sets listed for the running numbers first..last of a period view.
    std::vector<int> ViewSets(int first, int last) const;

    TSList list_;
    std::string fileName_;
    std::string displayName_;
    TChartInfo info_;
    std::vector<TLimitSet> sets_;
    TJudgement judgement_;
    TChartRuleResult rules_;
    int view_ = 0;
    TChartPlotRequest plot_;
    std::string flags_;
};

// The result set of a chart is tagged with 1700 + 10 * kind.
int ChartResultCode(int kind);

}
