#pragma once

#include "output/result_json_fwd.h"
#include "procedures/evaluation.h"
#include "procedures/procedure_head.h"
#include "procedures/variance_homogeneity/variance_homogeneity_layout.h"

#include <string>
#include <vector>

namespace zam {

class TSectionFile;

// Texts the pages and the export share.
namespace vho::text {
    inline constexpr const char* kKind = "Varianzen-Vergleich";
    inline constexpr const char* kLegendOpen = "(Ausr.:";
    inline constexpr const char* kLegendProbable = "? - wahrscheinlich Ausreißer (p>90%)";
    inline constexpr const char* kLegendSignificant = "x - signifikanter Ausreißer (p>95%) )";
    inline constexpr const char* kTest = "TEST AUF VARIANZEN-HOMOGENITÄT  :";
    inline constexpr const char* kTestExport = "TEST AUF VARIANZEN-HOMOGENITÄT ";
    inline constexpr const char* kNotApplicable = " Nicht anwendbar ";
    inline constexpr const char* kTestValue = "Prüfwert (F-Wert) ";
    inline constexpr const char* kGreater = "  Prüfwert > Vergleichswert :";
    inline constexpr const char* kDiffer = "      Varianzen unterscheiden sich signifikant";
    inline constexpr const char* kNotGreater = "  Prüfwert <= Vergleichswert :";
    inline constexpr const char* kEqual = "          Varianzen nicht unterschiedlich";
    inline constexpr const char* kResultLabels
        = "xmin :^xmax :^Mittelwert  yi(xmin) :^Mittelwert  yi(xmax) :^"
          "Standardabw.  yi(xmin) :^Standardabw.  yi(xmax) :";
}

// Everything the pages, the export and the plot read from an evaluated
// variance homogeneity file: only stored sections, nothing recomputed.
struct TVarHomStored {
    TStoredHead head;
    std::string xminText, xmaxText, pText; // [HEAD] lines 5..7 as typed
    std::vector<std::string> results; // vho::results::kCount lines
    int d = 0, n1 = 0, n2 = 0;
    double mean1 = 0, mean2 = 0, s1 = 0, s2 = 0;
    std::vector<double> values1, values2;
    std::string flags1, flags2;

    const std::string& R(int i) const { return results[static_cast<std::size_t>(i)]; }
    // The F test needs two values in each series.
    bool Applicable() const { return n1 >= 2 && n2 >= 2; }
    // The stored F text without "=", trimmed.
    std::string FText() const;
    // The stored F as a number, " > 100000" as 1E10.
    double F() const;
    bool Significant() const;
    // "Vergleichswert F(f1,f2,p%)"
    std::string CriticalCaption() const;
    // The outlier mark of value i (0-based) of series 1 or 2: "?", "x" or "".
    std::string Mark(int series, int i) const;
};

TVarHomStored ReadStoredVarHom(const TSectionFile& list, const std::string& fileName);

// The stored results as named data (variance_homogeneity_json.cpp).
TJson VarianceHomogeneityJson(const TSectionFile& list, const std::string& fileName);
// What its pages conclude, in one line, from that JSON (the overview).
std::string VarianceHomogeneityVerdictLine(const TJson& doc);
// The pages (variance_homogeneity_report.cpp) and the export (variance_homogeneity_io.cpp).
TPageList VarianceHomogeneityPages(TResultPages& pages, TBoundFile file, const TEvaluationContext& context);
void ExportVarianceHomogeneity(
    const TExportBlocks& blocks, TBoundFile file, const TEvaluationContext& context);

}
