#pragma once

#include "charts/chart_state.h"
#include "output/evaluation_output.h"

#include <string>
#include <utility>
#include <vector>

namespace zam {

// What the chart plot is asked to draw for a view.
struct TChartPlotRequest {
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
class TOpenedChart : public TChartState {
public:
    // Loads the chart for reading; false (with the message) when it cannot be used.
    bool Open(const std::string& fileName);
    // Takes a chart already loaded (and checked); a list moved in is not copied.
    void Open(TSectionFile list, const std::string& fileName) { Load(std::move(list), fileName); }
    // The pages of the selected view with their buttons, and the plot request.
    TEvaluationOutput BuildPages(const TEvaluationContext& context);
    // Only the plot request of the selected view.
    void PreparePlot();

    const TChartPlotRequest& Plot() const { return plot_; }

private:
    void FillPlot(int first, int last, int firstSet, const std::vector<int>& starts);
    // The limit sets listed for the running numbers first..last of a period view.
    std::vector<int> ViewSets(int first, int last) const;

    TChartPlotRequest plot_;
};

// The result set of a chart is tagged with 1700 + 10 * kind.
int ChartResultCode(int kind);

}
