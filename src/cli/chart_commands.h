#pragma once

#include <iosfwd>
#include <string>
#include <vector>

namespace zam {

// The chart commands of zam-cli. args are the words after the command
// (Windows-1252), the results the exit codes of cli.h.

class TSList;

// Loads a chart for reading (or editing, mode kOpenEdit); the exit code says
// why not. A file of another kind is refused before anything is read or
// written.
int LoadChart(const std::string& name, TSList& list, int mode, std::ostream& err);
// --view of a chart: pre, last, last-values, last60 or a period number.
bool ParseChartView(const std::string& text, int& view);

// True when the command belongs to the charts: "judge", "add", "stats",
// "report", and "show" or "evaluate" of a chart file.
bool IsChartCommand(const std::string& command, const std::vector<std::string>& args);
int RunChartCommand(
    const std::string& command, const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

int ChartShow(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
int ChartEvaluate(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
int ChartJudge(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
int ChartAdd(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
int ChartStats(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
int ChartReportCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}
