#pragma once

#include "output/result_tables.h"

#include <string>
#include <vector>

namespace zam {

class TChartState;
class TResultPages;
struct TEvaluationContext;

// The page head of a chart page (title, caption, kind, file) and its three
// head lines; a table page adds the out-of-control legend, the pre-period
// page the exclusion percentage.
TTabHead ChartPageHead(const TChartState& prep, char kind, const std::string& caption);
std::vector<std::string> ChartHeadLines(const TChartState& prep, bool tablePage, bool prePage);
// Starts a grid page with one heading row under the given head lines.
void StartChartGrid(
    TResultPages& pages, int page, TTabHead& head, const std::vector<std::string>& info, int rows, int cols);

// The caption of limit position 1..8 (manual limits: "Sollwert", no s).
std::string LimitPositionCaption(const TChartState& prep, int position);

// The limit sets listed for a range of running numbers: the one in force at
// its first value and those starting inside it (up to lastSetStart).
std::vector<int> SetsInRange(const TChartState& prep, int first, int lastSetStart);

// Page builders; each returns the next free page index.
int AddPrePeriodPages(TResultPages& m, const TChartState& prep, int page);
// The limit comparisons take their levels from the context.
int AddPeriodPages(TResultPages& m, const TChartState& prep, int page, int first, int last,
    const std::vector<int>& sets, const TEvaluationContext& context);
int AddProtocolPage(TResultPages& m, const TChartState& prep, int page);

}
