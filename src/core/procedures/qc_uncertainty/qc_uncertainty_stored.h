#pragma once

#include "output/result_json_fwd.h"
#include "procedures/evaluation.h"
#include "procedures/procedure_head.h"
#include "procedures/qc_uncertainty/qc_uncertainty_layout.h"

#include <string>
#include <vector>

namespace zam {

class TSectionFile;

// Texts the pages, the export and the plot share.
namespace qmu::text {
    inline constexpr const char* kKind = "MU aus QK-Daten";
    inline constexpr const char* kURw = "u(Rw)";
    inline constexpr const char* kRms = "RMS(bias)";
    inline constexpr const char* kUCref = "u(Cref)";
    inline constexpr const char* kUBias = "u(bias)";
    inline constexpr const char* kUc = "uc";
    inline constexpr const char* kU = "U";
}

// A window of a chart as the evaluation found it.
struct TQmuStoredWindow {
    int n = 0;
    double mean = 0;
    double value = 0; // in the source's own scale
    double working = 0; // in the working scale
    std::string file, label, firstDate, lastDate;
    int chartKind = 0, first = 0, last = 0;
    std::vector<int> outOfControl; // running numbers of its out-of-control values
    bool excluded = false; // they were left out
};

// One u(Rw) source: what was chosen and what the evaluation found.
struct TQmuStoredSource {
    char kind = qmu::source_kind::kTyped;
    bool relative = true; // the source's own scale
    std::string text; // typed: the source text; chart: the file as chosen
    TQmuStoredWindow found;
};

struct TQmuStoredReference {
    bool proficiencyTest = false;
    std::string text, measured, reference, uncertainty, sd, participants; // as typed
    bool uncertaintyRelative = false;
    double bias = 0, uCref = 0; // as found, in the table's scale
};

// Everything the pages, the export, the plot and the JSON read from an
// evaluated file: only stored sections, no chart is read again.
struct TQmuStored {
    TStoredHead head;
    bool evaluated = false; // [RESNUM] is there
    std::string kText, concentrationText; // as typed
    bool recoveryBias = false;
    bool tableRelative = true; // scale of the reference table
    std::vector<TQmuStoredSource> sources;
    std::vector<TQmuStoredReference> references;
    TQmuStoredWindow recovery; // value: RMS of the deviations from 100 %
    std::string spikingText;
    std::vector<std::string> results; // qmu::resnum::kLines display texts
    std::vector<double> resnum;

    bool Relative() const { return resnum[qmu::resnum::kScale] > 0.5; }
    double Num(int i) const { return resnum[static_cast<std::size_t>(i)]; }
    const std::string& R(int i) const { return results[static_cast<std::size_t>(i)]; }
    bool HasConcentration() const { return !R(qmu::resnum::kConcentration).empty(); }
    bool HasAbsolute() const { return !R(qmu::resnum::kUAbs).empty(); }
    // The share of a part in uc^2 (0..1).
    double Share(double u) const;
};

TQmuStored ReadStoredQmu(const TSectionFile& list, const std::string& fileName);

// "Mittelwertkarte", "Spannweitenkarte" ... of a source kind or a chart kind.
std::string QmuSourceKindText(char kind);

// The stored results as named data (qc_uncertainty_json.cpp).
TJson QcUncertaintyJson(const TSectionFile& list, const std::string& fileName);
// What its pages conclude, in one line, from that JSON (the overview).
std::string QcUncertaintyVerdictLine(const TJson& doc);
// The pages (qc_uncertainty_report.cpp) and the export (qc_uncertainty_io.cpp).
TPageList QcUncertaintyPages(TResultPages& pages, TBoundFile file, const TEvaluationContext& context);
void ExportQcUncertainty(const TExportBlocks& blocks, TBoundFile file, const TEvaluationContext& context);

}
