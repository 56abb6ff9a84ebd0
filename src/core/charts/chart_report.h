#pragma once

#include "charts/chart_model.h"

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace zam {

class TResultPages;

// The overview report of the control charts of one folder.

// One chart: four rows of eight cells (column 0 the number, 1 the file name
// ...), and the days since the last out-of-control situation (-1: none or no
// date to count from).
struct TChartReportEntry {
    std::string fileName; // as it is on disk, without the folder
    int kind = 1;
    std::array<std::array<std::string, 8>, 4> rows;
    int days = -1;
    // A ninth column for a chart with a rule pack: the violations of the last
    // period and the pack's name; empty without a pack.
    std::array<std::string, 4> rules;
    // A further column for a chart with EWMA or CUSUM: the values of the last
    // period with an alarm and the statistics chosen; empty without.
    std::array<std::string, 4> drift;
};

struct TChartReport {
    std::string directory;
    std::array<std::vector<TChartReportEntry>, 5> kinds; // index kind - 1, sorted by file name
    int skipped = 0; // chart files that could not be read
    std::vector<std::string> unreadable; // their names
    bool Empty() const;
};

// The day (packed) of a date-time text of a chart's value, the two-digit
// year read as 1980..2079; 0 when it is no date.
int ChartDateDay(std::string_view text);
// The unit of a chart's values as the report shows it: the parameter's for
// a mean chart, the measured value's for a blank chart, "[%]" otherwise.
std::string ChartUnitShown(const TChartInfo& info);

// The block of one chart read (with the partner of its rule pack), shown
// under fileName; `today` is a packed date.
TChartReportEntry ChartReportEntry(const TChartModel& chart, const std::string& fileName, int today);

// Every chart file of the folder (the extension in any letter case); files
// that cannot be read or are no data files are counted and left out.
TChartReport CollectChartReport(const std::string& directory, int today);

// The report pages, one grid page per kind that has charts, or the page
// "Hinweis" when there is none; tagged with 1760. A page with a chart that
// has a rule pack gets the ninth column, one with a chart that has EWMA or
// CUSUM a column after it.
void BuildChartReportPages(const TChartReport& report, TResultPages& pages);

// The report table as CSV: a heading line and one line per chart with all
// 32 cells of its block, and the two cells of the rule pack when a chart of
// the report has one, then the two of EWMA/CUSUM likewise.
std::string ChartReportCsv(const TChartReport& report, char separator);

// The command: asks for the folder, builds the pages. False when cancelled;
// the folder chosen is kept for opening a chart by its name.
class TChRprt {
public:
    bool Run(TResultPages& pages, const std::string& startDir);
    const std::string& Directory() const { return directory_; }
    // The folder with its separator, so that a file name from the report can be appended.
    std::string DirectoryPrefix() const;

private:
    std::string directory_;
};

inline constexpr int kChartReportCode = 1760;

}
