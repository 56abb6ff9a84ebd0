#pragma once

#include "output/result_json_fwd.h"
#include "procedures/evaluation.h"
#include "procedures/method_comparison/method_comparison_compute.h"
#include "procedures/method_comparison/method_comparison_layout.h"
#include "procedures/procedure_head.h"
#include "procedures/result_field.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zam {

class TSectionFile;

// Texts the pages, the export and the plot share.
namespace mvg::text {
    inline constexpr const char* kKind = "Methodenvergleich";
    inline constexpr const char* kPairsPage = "Wertepaare";
    inline constexpr const char* kPassingBablok = "Passing-Bablok";
    inline constexpr const char* kDeming = "Deming";
    inline constexpr const char* kBlandAltman = "Bland-Altman";
    inline constexpr const char* kBiasPage = "Bias an Entscheidungsgrenzen";
    inline constexpr const char* kVerdictPage = "Bewertung";
    inline constexpr const char* kProtocolPage = "Protokoll";
    inline constexpr const char* kRefused = "Auswertung nicht möglich:";
    inline constexpr const char* kOpen = "offen";
    inline constexpr const char* kNotComputable = "Nicht berechenbar";
}

// Everything the pages, the export, the plot and the JSON read from an
// evaluated method comparison file: only stored sections, nothing
// recomputed. The result holds what [RESNUM], [PAIRDATA] and [CUSUMDATA] keep (the checks as their message
// lines in checkLines).
struct TMvgStored {
    TStoredHead head;
    std::string methodA, methodB; // [HEAD] lines 3 and 4 as stored
    std::string aName, aUnit, bName, bUnit;
    std::string levelText; // as typed
    bool computed = false; // [RESNUM] is there
    int decimals = 0;
    std::vector<std::string> checkLines;
    std::optional<TMvgAllowed> allowed;
    TMvgResult result;

    // The unit of the differences: B's unit, or "%".
    std::string DifferenceUnit() const;
    // The confidence level as the pages name it: "95 %".
    std::string LevelCaption() const;
    // A value of the data's scale with two decimals more than typed.
    std::string Value(double v) const;
    // A value in a field's format (procedures/result_field.h): the data's
    // scale as Value, a ratio as MvgRatio.
    // (Relative differences: four decimals.)
    std::string Text(TFieldFormat format, double v) const;
    // Whether an estimate of the format is written as a ratio (MvgRatio).
    bool RatioOf(TFieldFormat format) const;
    // The unit a field's value is written with.
    std::string UnitOf(TFieldUnit unit) const;
    // "[lower; upper]" in the data's scale or as ratios; an open bound reads "offen".
    std::string Interval(const TInterval& ci, bool ratio = false) const;
};

// Slopes and other ratios: four decimals.
std::string MvgRatio(double v);

TMvgStored ReadStoredMvg(const TSectionFile& list, const std::string& fileName);
// The allowed difference of [HEAD] line kAllowed ("value^%" or "value").
std::optional<TMvgAllowed> ParseMvgAllowed(std::string_view line);

// The stored results as named data (method_comparison_json.cpp).
TJson MethodComparisonJson(const TSectionFile& list, const std::string& fileName);
// What its pages conclude, in one line, from that JSON (the overview).
std::string MethodComparisonVerdictLine(const TJson& doc);
// The pages (method_comparison_report.cpp) and the export (method_comparison_io.cpp).
TPageList MethodComparisonPages(TResultPages& pages, TBoundFile file, const TEvaluationContext& context);
void ExportMethodComparison(const TExportBlocks& blocks, TBoundFile file, const TEvaluationContext& context);

}
