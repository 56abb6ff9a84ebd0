#pragma once

#include "output/result_json_fwd.h"
#include "procedures/evaluation.h"
#include "procedures/procedure_head.h"

#include <string>
#include <vector>

namespace zam {

class TSectionFile;

// A header block of the result table: name and unit over columns first..last.
struct TSampleBlock {
    int first = 0, last = 0;
    std::string upper, lower;
};

// The table of page 1, shared by the page and the export.
struct TSampleTable {
    int columns = 0;
    std::vector<TSampleBlock> blocks; // header rows 1 and 2
    std::vector<std::string> captions; // header row 3, one a column
    std::vector<std::vector<std::string>> rows; // one a sample, one text a column
};

// Everything the page, the export and the plot read from an evaluated
// analysis file.
struct TSampleAnalysisStored {
    TStoredHead head;
    TPageHead page;
    std::string pText, kText; // as used: "95", "4"
    double k = 4;
    double xMin = 0, xMax = 0;
    int dx = 0;
    std::string equation;
    int rows = 0, mMax = 0;
    std::vector<std::vector<std::string>> fields; // the caret lists of the samples
    std::vector<std::vector<std::string>> cells; // [DATA] texts, columns 1..8
    // "VB = ...", "! = ...", "# = ..."
    std::vector<std::string> Legends() const;
    TSampleTable Table() const;
};

TSampleAnalysisStored ReadStoredSampleAnalysis(const TSectionFile& list, const std::string& fileName);

// The stored results as named data (sample_analysis_json.cpp).
TJson SampleAnalysisJson(const TSectionFile& list, const std::string& fileName);
// What its pages conclude, in one line, from that JSON (the overview).
std::string SampleAnalysisVerdictLine(const TJson& doc);
// The pages (sample_analysis_report.cpp) and the export (sample_analysis_io.cpp).
TPageList SampleAnalysisPages(TResultPages& pages, TBoundFile file, const TEvaluationContext& context);
void ExportSampleAnalysis(const TExportBlocks& blocks, TBoundFile file, const TEvaluationContext& context);

// A sample's result fields whose half width is the "no interval" marker (a
// signal where the second-degree curve has no slope): the stored number
// stays, the pages show kNoIntervalText.
bool HalfWidthUnknown(const std::vector<std::string>& fields);
inline constexpr const char* kNoIntervalText = "---";

}
