#pragma once

#include "output/svg_sparkline.h"

#include <cstdint>
#include <string>
#include <vector>

namespace zam {

// The state of the quality control of a laboratory's folder at a glance:
// every control chart with its status and recent values, every evaluation
// file with its verdict, and what could not be read. Its texts are the
// program's (Windows-1252); the web page (overview_html) shows it.

// The status of a chart over the values of its current period.
enum class TChartStatus : std::uint8_t {
    InControl, // no value outside the warning limits, no alert
    Warning, // a value outside the warning limits or a warning alert
    OutOfControl, // an out-of-control situation or an alert that stops the run
    NotJudged, // no limits yet (or a pre-period too short to show them)
};
inline constexpr int kChartStatusCount = 4;

struct TOverviewChart {
    std::string path; // relative to the folder of the overview
    int kind = 1;
    std::string kindName;
    std::string title;
    std::string method;
    std::string parameter;
    std::string unit;
    std::string lastDate; // date-time of the last value; empty without one
    int lastDay = 0; // packed day of the last value; 0 unknown
    int periodValues = 0; // values in the current period
    bool prePeriod = false; // the current period is the pre-period
    TChartStatus status = TChartStatus::NotJudged;
    std::string aksSummary; // over the whole chart: count and the last one
    std::string rulePack; // the pack's name; empty without one
    std::vector<std::string> alerts; // one line per value of the current period
    std::vector<TSparkPoint> plot; // the last values shown
    int plotFirst = 0; // running number of the first value plotted
    bool plotPrePeriod = false;
    std::string pdfPath; // the chart's PDF beside it, relative like path; empty when none
};

struct TOverviewFile {
    std::string path;
    int kind = 0;
    std::string kindName;
    std::string title;
    std::string date; // "dd.mm.yyyy hh:mm" of the last save (the evaluation stores its results)
    std::string verdict; // what its result pages conclude; empty when it has no results
    // Once signatures exist: who signed with which meaning, and whether the
    // signature is valid, go here.
};

struct TUnreadableFile {
    std::string path;
    std::string reason;
};

struct TOverview {
    std::string folder;
    bool recursive = false;
    int today = 0; // packed
    std::string madeAt; // "dd.mm.yyyy hh:mm"
    std::string version; // of the program that made it
    int overdueDays = 30; // a chart without a value for longer is overdue
    std::vector<TOverviewChart> charts; // sorted by path
    std::vector<TOverviewFile> files; // sorted by path
    std::vector<TUnreadableFile> unreadable;
};

// How many days a chart may go without a new value before it is overdue,
// unless the laboratory says otherwise.
inline constexpr int kDefaultOverdueDays = 30;

// A chart is overdue when its last value is older than the days allowed,
// never when it has no dated value (a pre-period has no dates).
bool IsOverdue(const TOverviewChart& chart, const TOverview& overview);
// The days since the last value; -1 when it has no date.
int DaysSinceLastValue(const TOverviewChart& chart, int today);

}
