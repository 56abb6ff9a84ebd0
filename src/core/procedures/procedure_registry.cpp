#include "procedures/procedure_registry.h"

#include "charts/chart_json.h"
#include "charts/chart_plot.h"
#include "procedures/blank_value_calc.h"
#include "procedures/blank_value_entry.h"
#include "procedures/blank_value_layout.h"
#include "procedures/blank_value_plot.h"
#include "procedures/blank_value_stored.h"
#include "procedures/calibration_calc.h"
#include "procedures/calibration_entry.h"
#include "procedures/calibration_layout.h"
#include "procedures/calibration_plot.h"
#include "procedures/calibration_stored.h"
#include "procedures/equivalence_calc.h"
#include "procedures/equivalence_layout.h"
#include "procedures/equivalence_plot.h"
#include "procedures/equivalence_stored.h"
#include "procedures/kind_facts.h"
#include "procedures/method_comparison_calc.h"
#include "procedures/method_comparison_entry.h"
#include "procedures/method_comparison_layout.h"
#include "procedures/method_comparison_plot.h"
#include "procedures/method_comparison_stored.h"
#include "procedures/qc_uncertainty_calc.h"
#include "procedures/qc_uncertainty_entry.h"
#include "procedures/qc_uncertainty_layout.h"
#include "procedures/qc_uncertainty_plot.h"
#include "procedures/qc_uncertainty_stored.h"
#include "procedures/recovery_function_calc.h"
#include "procedures/recovery_function_entry.h"
#include "procedures/recovery_function_layout.h"
#include "procedures/recovery_function_plot.h"
#include "procedures/recovery_function_stored.h"
#include "procedures/sample_analysis_calc.h"
#include "procedures/sample_analysis_entry.h"
#include "procedures/sample_analysis_layout.h"
#include "procedures/sample_analysis_plot.h"
#include "procedures/sample_analysis_stored.h"
#include "procedures/standard_addition_calc.h"
#include "procedures/standard_addition_entry.h"
#include "procedures/standard_addition_layout.h"
#include "procedures/standard_addition_plot.h"
#include "procedures/standard_addition_stored.h"
#include "procedures/uncertainty_calc.h"
#include "procedures/uncertainty_entry.h"
#include "procedures/uncertainty_layout.h"
#include "procedures/uncertainty_stored.h"
#include "procedures/variance_homogeneity_calc.h"
#include "procedures/variance_homogeneity_entry.h"
#include "procedures/variance_homogeneity_layout.h"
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
    const std::array<TProcedureDescriptor, 17> kDescriptors = { {
        { .kind = kKindCalibration,
            .extension = kal::kFile.extension,
            .kindName = kal::kFile.kindName,
            .stem = "calibration",
            .calcClass = "TKalCalc",
            .newCode = 110,
            .evaluateCode = 210,
            .selectCaption = "Kalibrierdaten auswählen",
            .ioInputLine = kal::kFile.ioInputLine,
            .ioOutputLine = kal::kFile.ioOutputLine,
            .entryHelp = 110,
            .createEvaluation = Make<TKalCalc>,
            .createEntryModel = MakeEntry<TKalibEntry>,
            .plot = { TPlotClass::Calibration, CalibrationViews, FillCalibrationPlot },
            .json = CalibrationJson },
        { .kind = kKindVarianceHomogeneity,
            .extension = vho::kFile.extension,
            .kindName = vho::kFile.kindName,
            .stem = "variance_homogeneity",
            .calcClass = "TVHoCalc",
            .newCode = 120,
            .evaluateCode = 220,
            .selectCaption = "Varianzen-Vergleich",
            .ioInputLine = vho::kFile.ioInputLine,
            .ioOutputLine = vho::kFile.ioOutputLine,
            .entryHelp = 120,
            .createEvaluation = Make<TVHoCalc>,
            .createEntryModel = MakeEntry<TVarHomEntry>,
            .plot
            = { TPlotClass::VarianceHomogeneity, VarianceHomogeneityViews, FillVarianceHomogeneityPlot },
            .json = VarianceHomogeneityJson },
        { .kind = kKindRecoveryFunction,
            .extension = wff::kFile.extension,
            .kindName = wff::kFile.kindName,
            .stem = "recovery_function",
            .calcClass = "TWfFCalc",
            .newCode = 130,
            .evaluateCode = 230,
            .selectCaption = "Wiederfindungsfunktion wählen",
            .ioInputLine = wff::kFile.ioInputLine,
            .ioOutputLine = wff::kFile.ioOutputLine,
            .entryHelp = 130,
            .createEvaluation = Make<TWfFCalc>,
            .createEntryModel = MakeEntry<TWdfFEntry>,
            .plot = { TPlotClass::RecoveryFunction, RecoveryFunctionViews, FillRecoveryFunctionPlot },
            .json = RecoveryFunctionJson },
        { .kind = kKindBlankValue,
            .extension = blw::kFile.extension,
            .kindName = blw::kFile.kindName,
            .stem = "blank_value",
            .calcClass = "TBlWCalc",
            .newCode = 140,
            .evaluateCode = 240,
            .selectCaption = "Blindwert-Datei wählen",
            .ioInputLine = blw::kFile.ioInputLine,
            .ioOutputLine = blw::kFile.ioOutputLine,
            .entryHelp = 140,
            .createEvaluation = Make<TBlWCalc>,
            .createEntryModel = MakeEntry<TBlwEntry>,
            .plot = { TPlotClass::BlankValue, BlankValueViews, FillBlankValuePlot },
            .json = BlankValueJson },
        { .kind = kKindStandardAddition,
            .extension = sad::kFile.extension,
            .kindName = sad::kFile.kindName,
            .stem = "standard_addition",
            .calcClass = "TSAdCalc",
            .newCode = 310,
            .evaluateCode = 410,
            .selectCaption = "Datei Standardaddition wählen",
            .ioInputLine = sad::kFile.ioInputLine,
            .ioOutputLine = sad::kFile.ioOutputLine,
            .entryHelp = 310,
            .createEvaluation = Make<TSAdCalc>,
            .createEntryModel = MakeEntry<TStAddEntry>,
            .plot = { TPlotClass::StandardAddition, StandardAdditionViews, FillStandardAdditionPlot },
            .json = StandardAdditionJson },
        { .kind = kKindSampleAnalysis,
            .extension = pak::kFile.extension,
            .kindName = pak::kFile.kindName,
            .stem = "sample_analysis",
            .calcClass = "TPaKCalc",
            .newCode = 320,
            .evaluateCode = 420,
            .selectCaption = "Auswertungsdatei auswählen",
            .ioInputLine = pak::kFile.ioInputLine,
            .ioOutputLine = pak::kFile.ioOutputLine,
            .entryHelp = 320,
            .createEvaluation = Make<TPaKCalc>,
            .createEntryModel = MakeEntry<TPaKalEntry>,
            .plot = { TPlotClass::SampleAnalysis, SampleAnalysisViews, FillSampleAnalysisPlot },
            .json = SampleAnalysisJson },
        { .kind = kKindMeanChart,
            .extension = ".mwk",
            .kindName = "Mittelw.-Karte",
            .stem = "mean_chart",
            .ioInputLine = 14,
            .ioOutputLine = 15,
            .plot = { TPlotClass::ControlChart, ChartPlotViews, FillChartPlot },
            .json = ChartJson },
        { .kind = kKindRecoveryChart,
            .extension = ".wdk",
            .kindName = "Wiederfindungs-Karte",
            .stem = "recovery_chart",
            .ioInputLine = 14,
            .ioOutputLine = 15,
            .plot = { TPlotClass::ControlChart, ChartPlotViews, FillChartPlot },
            .json = ChartJson },
        { .kind = kKindBlankChart,
            .extension = ".bwk",
            .kindName = "Blindwert-Karte",
            .stem = "blank_chart",
            .ioInputLine = 14,
            .ioOutputLine = 15,
            .plot = { TPlotClass::ControlChart, ChartPlotViews, FillChartPlot },
            .json = ChartJson },
        { .kind = kKindRangeChart,
            .extension = ".spk",
            .kindName = "Spannweiten-Karte",
            .stem = "range_chart",
            .ioInputLine = 14,
            .ioOutputLine = 15,
            .plot = { TPlotClass::ControlChart, ChartPlotViews, FillChartPlot },
            .json = ChartJson },
        { .kind = kKindExtendedRangeChart,
            .extension = ".swk",
            .kindName = "Erweiterte Spannw.-Karte",
            .stem = "extended_range_chart",
            .ioInputLine = 14,
            .ioOutputLine = 15,
            .plot = { TPlotClass::ControlChart, ChartPlotViews, FillChartPlot },
            .json = ChartJson },
        { .kind = kKindUncertainty,
            .extension = mun::kFile.extension,
            .kindName = mun::kFile.kindName,
            .stem = "uncertainty",
            .calcClass = "TMeUCalc",
            .newCode = 350,
            .evaluateCode = 450,
            .selectCaption = "Messunsicherheitsdaten auswählen",
            .ioInputLine = mun::kFile.ioInputLine,
            .ioOutputLine = mun::kFile.ioOutputLine,
            .entryHelp = 350,
            .createEvaluation = Make<TMeUCalc>,
            .createEntryModel = MakeEntry<TMeUnsiEntry>,
            .json = UncertaintyJson },
        { .kind = kKindEquivalence,
            .extension = glw::kFile.extension,
            .kindName = glw::kFile.kindName,
            .stem = "equivalence",
            .calcClass = "TGlwCalc",
            .newCode = 360,
            .evaluateCode = 460,
            .selectCaption = "Datei Gleichwertigkeit auswählen",
            .continueCode = 365,
            .ioInputLine = glw::kFile.ioInputLine,
            .ioOutputLine = glw::kFile.ioOutputLine,
            .entryHelp = 360,
            .createEvaluation = Make<TGlwCalc>,
            .plot = { TPlotClass::Equivalence, EquivalenceViews, FillEquivalencePlot, kEquivalenceViewCaption,
                true },
            .json = EquivalenceJson },
        { .kind = kKindTable, .extension = ".tab", .kindName = "Tabelle", .stem = "table" },
        { .kind = kKindBaseData, .extension = ".dat", .kindName = "ZAM-Basisdaten", .stem = "base_data" },
        { .kind = kKindMethodComparison,
            .extension = mvg::kFile.extension,
            .kindName = mvg::kFile.kindName,
            .stem = "method_comparison",
            .calcClass = "TMvgCalc",
            .newCode = 370,
            .evaluateCode = 470,
            .selectCaption = "Datei Methodenvergleich auswählen",
            .ioInputLine = mvg::kFile.ioInputLine,
            .ioOutputLine = mvg::kFile.ioOutputLine,
            .entryHelp = 370,
            .createEvaluation = Make<TMvgCalc>,
            .createEntryModel = MakeEntry<TMvgEntry>,
            .plot = { TPlotClass::MethodComparison, MethodComparisonViews, FillMethodComparisonPlot },
            .json = MethodComparisonJson },
        { .kind = kKindQcUncertainty,
            .extension = qmu::kFile.extension,
            .kindName = qmu::kFile.kindName,
            .stem = "qc_uncertainty",
            .calcClass = "TQmuCalc",
            .newCode = 380,
            .evaluateCode = 480,
            .selectCaption = "Datei Messunsicherheit aus QK-Daten auswählen",
            .ioInputLine = qmu::kFile.ioInputLine,
            .ioOutputLine = qmu::kFile.ioOutputLine,
            .entryHelp = 380,
            .createEvaluation = Make<TQmuCalc>,
            .createEntryModel = MakeEntry<TQmuEntry>,
            .plot = { TPlotClass::QcUncertainty, QcUncertaintyViews, FillQcUncertaintyPlot },
            .json = QcUncertaintyJson },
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

const TProcedureDescriptor* FindProcedureByPlotClass(TPlotClass plotClass)
{
    for (const auto& d : kDescriptors)
        if (plotClass != TPlotClass::None && d.plot.plotClass == plotClass)
            return &d;
    return nullptr;
}

std::unique_ptr<TEvaluation> CreateEvaluation(int kind)
{
    return HasEvaluation(kind) ? FindProcedure(kind)->createEvaluation() : nullptr;
}

bool HasEvaluation(int kind)
{
    const TProcedureDescriptor* d = FindProcedure(kind);
    return d != nullptr && d->createEvaluation != nullptr;
}

}
