#include "procedures/procedure_registry.h"

#include "charts/chart_json.h"
#include "charts/chart_plot.h"
#include "procedures/blank_value_calc.h"
#include "procedures/blank_value_entry.h"
#include "procedures/blank_value_plot.h"
#include "procedures/blank_value_stored.h"
#include "procedures/calibration_calc.h"
#include "procedures/calibration_entry.h"
#include "procedures/calibration_plot.h"
#include "procedures/calibration_stored.h"
#include "procedures/equivalence_calc.h"
#include "procedures/equivalence_plot.h"
#include "procedures/equivalence_stored.h"
#include "procedures/procedure_kind.h"
#include "procedures/recovery_function_calc.h"
#include "procedures/recovery_function_entry.h"
#include "procedures/recovery_function_plot.h"
#include "procedures/recovery_function_stored.h"
#include "procedures/sample_analysis_calc.h"
#include "procedures/sample_analysis_entry.h"
#include "procedures/sample_analysis_plot.h"
#include "procedures/sample_analysis_stored.h"
#include "procedures/standard_addition_calc.h"
#include "procedures/standard_addition_entry.h"
#include "procedures/standard_addition_plot.h"
#include "procedures/standard_addition_stored.h"
#include "procedures/uncertainty_calc.h"
#include "procedures/uncertainty_entry.h"
#include "procedures/uncertainty_stored.h"
#include "procedures/variance_homogeneity_calc.h"
#include "procedures/variance_homogeneity_entry.h"
#include "procedures/variance_homogeneity_plot.h"
#include "procedures/variance_homogeneity_stored.h"

#include <array>

namespace zam {

namespace {
    template <typename T> std::unique_ptr<TEvaluation> Make() { return std::make_unique<T>(); }
    template <typename T> std::unique_ptr<TEntryModel> MakeEntry() { return std::make_unique<T>(); }

// Designated initializers leave the fields a kind does not use at their
// defaults on purpose.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
    // One line a kind. A procedure that is built fills in its factories and
    // its plot; the codes, names and control lines are there for all.
    const std::array<TProcedureDescriptor, 15> kDescriptors = { {
        { .kind = kKindCalibration,
            .extension = ".klb",
            .kindName = "Kalibrierung",
            .stem = "calibration",
            .calcClass = "TKalCalc",
            .newCode = 110,
            .evaluateCode = 210,
            .selectCaption = "Kalibrierdaten auswählen",
            .ioInputLine = 0,
            .ioOutputLine = 1,
            .entryHelp = 110,
            .createEvaluation = Make<TKalCalc>,
            .createEntryModel = MakeEntry<TKalibEntry>,
            .plot = { '1', CalibrationViews, FillCalibrationPlot },
            .json = CalibrationJson },
        { .kind = kKindVarianceHomogeneity,
            .extension = ".vho",
            .kindName = "Var.-Homogenität",
            .stem = "variance_homogeneity",
            .calcClass = "TVHoCalc",
            .newCode = 120,
            .evaluateCode = 220,
            .selectCaption = "Varianzen-Vergleich",
            .ioInputLine = 2,
            .ioOutputLine = 3,
            .entryHelp = 120,
            .createEvaluation = Make<TVHoCalc>,
            .createEntryModel = MakeEntry<TVarHomEntry>,
            .plot = { '2', VarianceHomogeneityViews, FillVarianceHomogeneityPlot },
            .json = VarianceHomogeneityJson },
        { .kind = kKindRecoveryFunction,
            .extension = ".wff",
            .kindName = "Wiederfindungsfkt.",
            .stem = "recovery_function",
            .calcClass = "TWfFCalc",
            .newCode = 130,
            .evaluateCode = 230,
            .selectCaption = "Wiederfindungsfunktion wählen",
            .ioInputLine = 4,
            .ioOutputLine = 5,
            .entryHelp = 130,
            .createEvaluation = Make<TWfFCalc>,
            .createEntryModel = MakeEntry<TWdfFEntry>,
            .plot = { '3', RecoveryFunctionViews, FillRecoveryFunctionPlot },
            .json = RecoveryFunctionJson },
        { .kind = kKindBlankValue,
            .extension = ".blw",
            .kindName = "Blindwert-Meth.",
            .stem = "blank_value",
            .calcClass = "TBlWCalc",
            .newCode = 140,
            .evaluateCode = 240,
            .selectCaption = "Blindwert-Datei wählen",
            .ioInputLine = 6,
            .ioOutputLine = 7,
            .entryHelp = 140,
            .createEvaluation = Make<TBlWCalc>,
            .createEntryModel = MakeEntry<TBlwEntry>,
            .plot = { '4', BlankValueViews, FillBlankValuePlot },
            .json = BlankValueJson },
        { .kind = kKindStandardAddition,
            .extension = ".sad",
            .kindName = "Standardadd.",
            .stem = "standard_addition",
            .calcClass = "TSAdCalc",
            .newCode = 310,
            .evaluateCode = 410,
            .selectCaption = "Datei Standardaddition wählen",
            .ioInputLine = 8,
            .ioOutputLine = 9,
            .entryHelp = 310,
            .createEvaluation = Make<TSAdCalc>,
            .createEntryModel = MakeEntry<TStAddEntry>,
            .plot = { '5', StandardAdditionViews, FillStandardAdditionPlot },
            .json = StandardAdditionJson },
        { .kind = kKindSampleAnalysis,
            .extension = ".pak",
            .kindName = "Probenauswertung",
            .stem = "sample_analysis",
            .calcClass = "TPaKCalc",
            .newCode = 320,
            .evaluateCode = 420,
            .selectCaption = "Auswertungsdatei auswählen",
            .ioInputLine = 10,
            .ioOutputLine = 11,
            .entryHelp = 320,
            .createEvaluation = Make<TPaKCalc>,
            .createEntryModel = MakeEntry<TPaKalEntry>,
            .plot = { '6', SampleAnalysisViews, FillSampleAnalysisPlot },
            .json = SampleAnalysisJson },
        { .kind = kKindMeanChart,
            .extension = ".mwk",
            .kindName = "Mittelw.-Karte",
            .stem = "mean_chart",
            .ioInputLine = 14,
            .ioOutputLine = 15,
            .plot = { '7', ChartPlotViews, FillChartPlot },
            .json = ChartJson },
        { .kind = kKindRecoveryChart,
            .extension = ".wdk",
            .kindName = "Wiederfindungs-Karte",
            .stem = "recovery_chart",
            .ioInputLine = 14,
            .ioOutputLine = 15,
            .plot = { '7', ChartPlotViews, FillChartPlot },
            .json = ChartJson },
        { .kind = kKindBlankChart,
            .extension = ".bwk",
            .kindName = "Blindwert-Karte",
            .stem = "blank_chart",
            .ioInputLine = 14,
            .ioOutputLine = 15,
            .plot = { '7', ChartPlotViews, FillChartPlot },
            .json = ChartJson },
        { .kind = kKindRangeChart,
            .extension = ".spk",
            .kindName = "Spannweiten-Karte",
            .stem = "range_chart",
            .ioInputLine = 14,
            .ioOutputLine = 15,
            .plot = { '7', ChartPlotViews, FillChartPlot },
            .json = ChartJson },
        { .kind = kKindExtendedRangeChart,
            .extension = ".swk",
            .kindName = "Erweiterte Spannw.-Karte",
            .stem = "extended_range_chart",
            .ioInputLine = 14,
            .ioOutputLine = 15,
            .plot = { '7', ChartPlotViews, FillChartPlot },
            .json = ChartJson },
        { .kind = kKindUncertainty,
            .extension = ".mun",
            .kindName = "Messunsicherheit",
            .stem = "uncertainty",
            .calcClass = "TMeUCalc",
            .newCode = 350,
            .evaluateCode = 450,
            .selectCaption = "Messunsicherheitsdaten auswählen",
            .ioInputLine = 12,
            .ioOutputLine = 13,
            .entryHelp = 350,
            .createEvaluation = Make<TMeUCalc>,
            .createEntryModel = MakeEntry<TMeUnsiEntry>,
            .json = UncertaintyJson },
        { .kind = kKindEquivalence,
            .extension = ".glw",
            .kindName = "Gleichwertigkeit",
            .stem = "equivalence",
            .calcClass = "TGlwCalc",
            .newCode = 360,
            .evaluateCode = 460,
            .selectCaption = "Datei Gleichwertigkeit auswählen",
            .continueCode = 365,
            .ioInputLine = 16,
            .ioOutputLine = 17,
            .entryHelp = 360,
            .createEvaluation = Make<TGlwCalc>,
            .plot = { '8', EquivalenceViews, FillEquivalencePlot, kEquivalenceViewCaption, true },
            .json = EquivalenceJson },
        { .kind = kKindTable, .extension = ".tab", .kindName = "Tabelle", .stem = "table" },
        { .kind = kKindBaseData, .extension = ".dat", .kindName = "ZAM-Basisdaten", .stem = "base_data" },
    } };
#pragma GCC diagnostic pop
}

std::span<const TProcedureDescriptor> ProcedureDescriptors() { return kDescriptors; }

const TProcedureDescriptor* FindProcedure(int kind)
{
    if (kind < 1 || kind > static_cast<int>(kDescriptors.size()))
        return nullptr;
    return &kDescriptors[static_cast<std::size_t>(kind - 1)];
}

const TProcedureDescriptor* FindProcedureByStem(std::string_view stem)
{
    for (const auto& d : kDescriptors)
        if (stem == d.stem)
            return &d;
    return nullptr;
}

const TProcedureDescriptor* FindProcedureByPlotClass(char plotClass)
{
    for (const auto& d : kDescriptors)
        if (plotClass != 0 && d.plot.plotClass == plotClass)
            return &d;
    return nullptr;
}

}
