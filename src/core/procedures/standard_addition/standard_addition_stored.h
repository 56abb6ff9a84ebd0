#pragma once

#include "output/result_json_fwd.h"
#include "procedures/evaluation.h"
#include "procedures/procedure_head.h"
#include "procedures/standard_addition/standard_addition_layout.h"

#include <string>
#include <vector>

namespace zam {

class TSectionFile;

// Texts the pages, the export and the plot share.
namespace sad::text {
    inline constexpr const char* kKind = "Verfahren der Standardaddition";
    inline constexpr const char* kRegressionLabels
        = "Achsenabschnitt (a):^Steigung (b):^Reststandardabw. "
          "(sy):^Verfahrens-Stdabw. (sxo):^rel. Verf.-Stdabw. (Vxo):";
    inline constexpr const char* kMeanLabels = "N: ^xm: ^ym: ";
    inline constexpr const char* kContent = "ERMITTELTER PROBENGEHALT :";
    inline constexpr const char* kNotComputable = "Nicht berechenbar";
    inline constexpr const char* kLinearity = "TEST AUF LINEARITÄT :";
    inline constexpr const char* kNotApplicable = " Nicht anwendbar ";
    inline constexpr const char* kTestValue = "Prüfwert PW";
    inline constexpr const char* kDeviation = "Prüfwert > Vergleichs-Wert : Signifikante Abweichung";
    inline constexpr const char* kDeviationMore
        = "                                     von linearer Beziehung!";
    inline constexpr const char* kLinear = "Prüfwert <= Vergleichs-Wert : Lineare Beziehung";
}

// Everything the pages, the export and the plot read from an evaluated
// standard addition file: only stored sections, nothing recomputed.
struct TStAddStored {
    TStoredHead head;
    std::string pFText, ptText; // [HEAD] lines 5 and 6 as typed
    std::vector<std::string> results; // sad::results::kCount lines
    std::vector<double> resnum; // sad::resnum::kCount values

    struct TPoint {
        std::string xText, yText; // as typed
        double x = 0, y = 0, residual = 0;
    };
    std::vector<TPoint> points; // the data rows in row order

    const std::string& R(int i) const { return results[static_cast<std::size_t>(i)]; }
    std::string V(int i) const; // R(i) with the markers between number and unit
    double Num(int i) const { return resnum[static_cast<std::size_t>(i)]; }
    int Dy() const;
    bool HasContent() const { return Num(sad::resnum::kXA) >= 0; }
    bool HasInterval() const { return !R(sad::results::kDeltaXA).empty(); }
    // The linearity test needs four rows.
    bool LinearityApplicable() const { return points.size() > 3; }
    // The stored test value without "=", trimmed; as a number " > 100000" is 1E10.
    std::string FText() const;
    bool Deviates() const;
    // "Vergleichswert F(1,n-3,pF%)"
    std::string CriticalCaption() const;
};

TStAddStored ReadStoredStAdd(const TSectionFile& list, const std::string& fileName);

// The stored results as named data (standard_addition_json.cpp).
TJson StandardAdditionJson(const TSectionFile& list, const std::string& fileName);
// What its pages conclude, in one line, from that JSON (the overview).
std::string StandardAdditionVerdictLine(const TJson& doc);
// The pages (standard_addition_report.cpp) and the export (standard_addition_io.cpp).
TPageList StandardAdditionPages(TResultPages& pages, TBoundFile file, const TEvaluationContext& context);
void ExportStandardAddition(const TExportBlocks& blocks, TBoundFile file, const TEvaluationContext& context);

}
