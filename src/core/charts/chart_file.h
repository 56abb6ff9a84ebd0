#pragma once

#include "charts/chart_layout.h"

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace zam {

class TSectionFile;

// One [LIMITS] line: the first running number it applies to and positions
// 1..9 as stored texts and as numbers (unparsable and empty give 0).
struct TLimitSet {
    int start = 1;
    std::array<std::string, chart::kLimCount> texts;
    std::array<double, chart::kLimCount> values {};

    const std::string& Text(int position) const { return texts[static_cast<std::size_t>(position - 1)]; }
    double Value(int position) const { return values[static_cast<std::size_t>(position - 1)]; }
    // The basis count N (position 9).
    int Count() const;
};

TLimitSet ParseLimitLine(std::string_view line);
// Start right-aligned in four characters, a blank, the nine texts joined by "^".
std::string LimitLineText(int start, const std::array<std::string, chart::kLimCount>& texts);
std::string LimitLineText(const TLimitSet& set);

// What a chart file says about itself, read once on opening.
struct TChartInfo {
    int kind = 1;
    int limitState = chart::kStatePreOpen;
    bool autoRecalc = true; // [PARAMS] line 1; manual limits are never recalculated
    int periodLength = 1; // L
    double exclusionPercent = 0;
    std::string exclusionText;
    int parallel = 3; // n as stored (rounded)
    int preCount = 0; // N_pre
    int dataCount = 0; // N_data
    int periods = 0; // P
    std::string title;
    std::string method;
    std::string parameter;
    std::string measured;
    std::string predecessor;
    std::string graphicFlags; // [PARAMS] line 6: what the plot draws
};

TChartInfo ReadChartInfo(const TSectionFile& list, int kind);
// The same from the lines of [HEAD] and [PARAMS] and the line counts of
// [PREPERIOD] and [DATA], for a reader that has found those sections already.
struct TChartInfoSource {
    const std::vector<std::string>& head;
    const std::vector<std::string>& params;
    std::size_t preLines = 0;
    std::size_t dataLines = 0;
};
TChartInfo ChartInfoFrom(const TChartInfoSource& source, int kind);
// The period length and the number of parallel determinations as evaluated:
// a stored value outside what the dialogs allow is damaged input and is
// bounded, so that the work never grows with a number read from the file
// (period length 1..60, as stored below 15; n 2..10 for range charts).
int ChartPeriodLength(const TSectionFile& list);
int ChartParallelCount(const TSectionFile& list, int kind);
// What is damaged in [PARAMS] and what is used instead; empty when nothing.
std::string DamagedParamsText(const TSectionFile& list, int kind);
// The warning about damaged [PARAMS] lines, once per file and text in a run.
void ReportDamagedParams(const TSectionFile& list, const std::string& fileName);
// Number of periods of N values of length L.
int PeriodCount(int dataCount, int periodLength);
// Automatic recalculation: [PARAMS] line 1 starts with "1" or is empty, and the limits are not manual.
bool AutoRecalcOn(const TSectionFile& list);
int LimitStateOf(const TSectionFile& list);

// The first min(60, count) [PREPERIOD] values and all [DATA] values; unparsable
// and non-finite text counts as 0.
std::vector<double> PrePeriodValues(const TSectionFile& list);
std::vector<double> DataValues(const TSectionFile& list);
double ChartNumber(std::string_view text);
// Field k of a caret line without splitting the whole line.
std::string_view CaretField(std::string_view line, int k);

std::vector<TLimitSet> ReadLimitSets(const TSectionFile& list);
// Replaces line j of [LIMITS] or appends it when j is past the end.
void WriteLimitLine(TSectionFile& list, int j, const std::string& line);
// Index of the limit set in force for running number i: the last one whose
// start is at most i; -1 without sets. The pre-period (i <= 0) has the first.
int LimitSetIndexFor(const std::vector<TLimitSet>& sets, int i);
// LimitSetIndexFor of the running numbers 1..count (element i - 1), in one
// pass over the sets and the numbers, for the work that goes value by value.
std::vector<int> LimitSetIndices(const std::vector<TLimitSet>& sets, int count);

// A protocol entry: the header line (date-time without seconds, " : ", user)
// and the given lines.
void AddProtocolEntry(TSectionFile& list, const std::string& user, const std::vector<std::string>& lines);

// Loads a chart (mode of TSectionFile::LoadFile), checks that it is a data file of
// the program and rewrites [HEAD] line 5 from the extension, cutting [HEAD] to
// seven lines. False (with the message) when it cannot be used.
bool OpenChart(TSectionFile& list, const std::string& fileName, int mode);
void RewriteChartHead(TSectionFile& list, const std::string& fileName);

// Closing the pre-period: limit state "1" and the protocol entry.
void SetLimitStateFixed(TSectionFile& list, const std::string& user);

// Removes the deleted lines ("^^" at the start) of [DATA] and the matching
// [DATA_ORG] lines; the returned flags say which old running numbers went
// (index i - 1).
std::vector<bool> RemoveDeletedValues(TSectionFile& list);

// The proposed name for moving a continued chart out of the way: base name,
// "-", the next free three-digit number, extension.
std::string ContinuationName(const std::string& fileName);

}
