#pragma once

#include "charts/chart_rule_series.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace zam {

// The chart shown last: every command on "the current chart" (limit check,
// view choice, closing the pre-period, correction, navigation) works on it.
struct TCurrentChart {
    std::string file;
    std::string displayName; // shortened to 50 characters for the caption
    int kind = 1;
    int periods = 0; // P
    int periodLength = 1; // L
    int view = 0;
    // The result page shown last; navigation shows the same page again.
    int page = 0;
    // The alert after an entry asked for the graphic; the window that shows
    // the pages shows the graphic then and clears this.
    bool graphicAsked = false;
};
TCurrentChart& CurrentChart();

// The chart dialogs, plugged in by the GUI (tests plug in scripted ones).
// Each gives true when it wrote the chart; the value entry gives the values
// typed or changed (TChartEntryModel::entered), nothing when it wrote nothing.
using TEnteredValues = std::vector<TRuleValueId>;
struct TChartDialogs {
    std::function<bool(int kind)> create;
    std::function<std::optional<TEnteredValues>(const std::string& file)> enter;
    std::function<bool(const std::string& file)> limitCheck;
    std::function<bool(const std::string& file)> parameters;
};
void SetChartDialogs(TChartDialogs dialogs);
const TChartDialogs& ChartDialogs();

// The chart workflow dispatcher: command groups 14 to 26.
class TChartDispatcher {
public:
    // Runs the chart command of the code; true when the result pages of a
    // chart view are in the table manager.
    static bool Run(int code);
    // The file selection of a kind ("Auswählen " and the kind name); false on cancel.
    static bool SelectChartFile(int kind, std::string& fileName);
    // Builds the pages of the requested view (-1: the last period) and makes
    // the file the current chart.
    static bool OpenChartView(const std::string& fileName, int requested);

private:
    static bool EnterData(const std::string& fileName);
    static bool CheckLimits();
    static bool ChooseView();
    static bool ClosePrePeriod();
    static bool Navigate(bool forward);
    static bool ChangeParameters(int kind);
};

}
