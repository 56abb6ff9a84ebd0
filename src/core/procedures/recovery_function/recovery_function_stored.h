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
// recovery function file: only stored sections, nothing recomputed.
struct TRecoveryStored : TStoredResults {
    TStoredHead head;
    TPageHead page;
    std::string pFText, ptText; // as the evaluation used them: "99", "95"
    int indicator = 0;
    bool linearOnly = false;
    int n = 0, dx = 0, dy = 0, df = 0;
    std::vector<double> xc, yc, yf, xf, xf2;

    // A line of the block of degree 1 or 2 (wff::block offsets).
    const std::string& Block(int degree, int offset) const;
    // A number of the recovery function of degree 1 or 2 (wff::fn offsets).
    double Function(int degree, int offset) const;
    // The second degree is shown (page 1, page 2, export, plot views).
    bool ShowSecondDegree() const { return indicator > 0 && !linearOnly; }
    // The F test's verdict from the stored texts: the test value is above
    // the critical value.
    bool Exceeds(int degree) const;
    // The stored F text without "=", trimmed.
    std::string FText(int degree) const;
};

// The recovery rate in % at xc: 100 (b + a / xc), 100 (b + a xc) at
// xc <= zero.
double RecoveryRate(double a, double b, double xc, double zero);

inline constexpr const char* kRecoveryAbove = "Prüfwert > Vergleichs-Wert : Keine endgültige Aussage über";
inline constexpr const char* kRecoveryAboveMore
    = "              Nicht-Vorliegen systematischer Abweichungen möglich!";
inline constexpr const char* kRecoveryBelow
    = "Prüfwert <= Vergleichs-Wert : Keine systematischen Abweichungen!";

TRecoveryStored ReadStoredRecovery(
    const TSectionFile& list, const std::string& fileName, const TEvaluationContext& context);

// The stored results as named data (recovery_function_json.cpp).
TJson RecoveryFunctionJson(const TSectionFile& list, const std::string& fileName);
// What its pages conclude, in one line, from that JSON (the overview).
std::string RecoveryFunctionVerdictLine(const TJson& doc);
// The pages (recovery_function_report.cpp) and the export (recovery_function_io.cpp).
TPageList RecoveryFunctionPages(TResultPages& pages, TBoundFile file, const TEvaluationContext& context);
void ExportRecoveryFunction(const TExportBlocks& blocks, TBoundFile file, const TEvaluationContext& context);

}
