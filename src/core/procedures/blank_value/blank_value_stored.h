#pragma once

#include "output/result_json_fwd.h"
#include "procedures/evaluation.h"
#include "procedures/procedure_head.h"

#include <string>
#include <vector>

namespace zam {

class TSectionFile;
struct TEvaluationContext;

// Everything the pages, the export and the plot read from an evaluated
// blank value file: only stored sections, nothing recomputed.
struct TBlankValueStored : TStoredResults {
    TStoredHead head;
    TPageHead page;
    double p = 95, m = 1, k = 4; // as the evaluation used them
    std::string pText, mText, kText; // "95", "1", "4": [HEAD] lines 5 to 7 as written
    std::string decision;
    int indicator = 0;
    bool showSecondDegree = true;
    int dx = 0, dy = 0, db = 0;
    std::vector<double> xc, yc, blanks;

    // "p=95%, m=1"
    std::string ProbabilityText() const;
    // "max. Fehler=25%, k=4"
    std::string ErrorText() const;
    // 100/k with at most two decimals: "25", "33.33"
    std::string MaxErrorText() const;
    // The second degree has limits (the calibration found it usable).
    bool SecondDegreeUsable() const { return indicator > 0; }
    // Why the second degree has none (also for a falling calibration, whose
    // linear function still gives the limits).
    const char* SecondDegreeMessage() const;
};

TBlankValueStored ReadStoredBlankValue(
    const TSectionFile& list, const std::string& fileName, const TEvaluationContext& context);

// The stored results as named data (blank_value_json.cpp).
TJson BlankValueJson(const TSectionFile& list, const std::string& fileName);
// What its pages conclude, in one line, from that JSON (the overview).
std::string BlankValueVerdictLine(const TJson& doc);
// The pages (blank_value_report.cpp) and the export (blank_value_io.cpp).
TPageList BlankValuePages(TResultPages& pages, TBoundFile file, const TEvaluationContext& context);
void ExportBlankValue(const TExportBlocks& blocks, TBoundFile file, const TEvaluationContext& context);

}
