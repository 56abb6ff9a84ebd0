#include "procedures/procedure_registry.h"

#include "charts/chart_json.h"
#include "charts/chart_plot.h"
#include "procedures/blank_value/blank_value_calc.h"
#include "procedures/blank_value/blank_value_entry.h"
#include "procedures/blank_value/blank_value_layout.h"
#include "procedures/blank_value/blank_value_plot.h"
#include "procedures/blank_value/blank_value_stored.h"
#include "procedures/calibration/calibration_calc.h"
#include "procedures/calibration/calibration_entry.h"
#include "procedures/calibration/calibration_layout.h"
#include "procedures/calibration/calibration_plot.h"
#include "procedures/calibration/calibration_stored.h"
#include "procedures/equivalence/equivalence_calc.h"
#include "procedures/equivalence/equivalence_layout.h"
#include "procedures/equivalence/equivalence_plot.h"
#include "procedures/equivalence/equivalence_stored.h"
#include "procedures/kind_facts.h"
#include "procedures/method_comparison/method_comparison_calc.h"
#include "procedures/method_comparison/method_comparison_entry.h"
#include "procedures/method_comparison/method_comparison_layout.h"
#include "procedures/method_comparison/method_comparison_plot.h"
#include "procedures/method_comparison/method_comparison_stored.h"
#include "procedures/qc_uncertainty/qc_uncertainty_calc.h"
#include "procedures/qc_uncertainty/qc_uncertainty_entry.h"
#include "procedures/qc_uncertainty/qc_uncertainty_layout.h"
#include "procedures/qc_uncertainty/qc_uncertainty_plot.h"
#include "procedures/qc_uncertainty/qc_uncertainty_stored.h"
#include "procedures/recovery_function/recovery_function_calc.h"
#include "procedures/recovery_function/recovery_function_entry.h"
#include "procedures/recovery_function/recovery_function_layout.h"
#include "procedures/recovery_function/recovery_function_plot.h"
#include "procedures/recovery_function/recovery_function_stored.h"
#include "procedures/sample_analysis/sample_analysis_calc.h"
#include "procedures/sample_analysis/sample_analysis_entry.h"
#include "procedures/sample_analysis/sample_analysis_layout.h"
#include "procedures/sample_analysis/sample_analysis_plot.h"
#include "procedures/sample_analysis/sample_analysis_stored.h"
#include "procedures/standard_addition/standard_addition_calc.h"
#include "procedures/standard_addition/standard_addition_entry.h"
#include "procedures/standard_addition/standard_addition_layout.h"
#include "procedures/standard_addition/standard_addition_plot.h"
#include "procedures/standard_addition/standard_addition_stored.h"
#include "procedures/uncertainty/uncertainty_calc.h"
#include "procedures/uncertainty/uncertainty_entry.h"
#include "procedures/uncertainty/uncertainty_layout.h"
#include "procedures/uncertainty/uncertainty_stored.h"
#include "procedures/variance_homogeneity/variance_homogeneity_calc.h"
#include "procedures/variance_homogeneity/variance_homogeneity_entry.h"
#include "procedures/variance_homogeneity/variance_homogeneity_layout.h"
#include "procedures/variance_homogeneity/variance_homogeneity_plot.h"
#include "procedures/variance_homogeneity/variance_homogeneity_stored.h"

#include <array>
#include <iterator>

namespace zam {

// The plot classes are the kinds' numbers (the output layer cannot see the
// kinds, so the numbers are checked here).
static_assert(PlotClassOfKind(kKindCalibration) == TPlotClass::Calibration);
static_assert(PlotClassOfKind(kKindVarianceHomogeneity) == TPlotClass::VarianceHomogeneity);
static_assert(PlotClassOfKind(kKindRecoveryFunction) == TPlotClass::RecoveryFunction);
static_assert(PlotClassOfKind(kKindBlankValue) == TPlotClass::BlankValue);
static_assert(PlotClassOfKind(kKindStandardAddition) == TPlotClass::StandardAddition);
static_assert(PlotClassOfKind(kKindSampleAnalysis) == TPlotClass::SampleAnalysis);
static_assert(PlotClassOfKind(kKindMeanChart) == TPlotClass::ControlChart);
static_assert(PlotClassOfKind(kKindEquivalence) == TPlotClass::Equivalence);
static_assert(PlotClassOfKind(kKindMethodComparison) == TPlotClass::MethodComparison);
static_assert(PlotClassOfKind(kKindQcUncertainty) == TPlotClass::QcUncertainty);

namespace {
    template <typename T> std::unique_ptr<TEntryModel> MakeEntry() { return std::make_unique<T>(); }

// Designated initializers leave the fields a kind does not use at their
// defaults on purpose.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
    // The built-in control lines of the charts (one pair for the five kinds).
    constexpr const char* kChartIoInput = "A4    A4    B4    C4    D4";
    constexpr const char* kChartIoOutput
        = "A1    A9    B     C     D     E     F     G     H     J     R     X";

    constexpr TProcedureObjects kChartObjects
        = { .plot = { TPlotClass::ControlChart, ChartPlotViews, FillChartPlot },
              .json = ChartJson,
              .jsonLists = ChartJsonLists };

    constexpr TProcedureFacts ChartFacts(
        int kind, const char* extension, const char* kindName, const char* stem, TMimeText mime)
    {
        return { .kind = kind,
            .extension = extension,
            .kindName = kindName,
            .stem = stem,
            .ioInputLine = 14,
            .ioOutputLine = 15,
            .ioInputDefault = kChartIoInput,
            .ioOutputDefault = kChartIoOutput,
            .mime = mime };
    }

    // One row a kind, in the order of the kind numbers: what the menus, help,
    // control lines and desktop show of it, then the objects that do the work.
    // A procedure that is built fills in its objects; the codes, names and
    // control lines are there for all.
    const TProcedureDescriptor kDescriptors[] = {
        { { .kind = kKindCalibration,
              .extension = kal::kFile.extension,
              .kindName = kal::kFile.kindName,
              .stem = "calibration",
              .calcClass = "TKalCalc",
              .newCode = 110,
              .newItem = { "MIKFkt", "&Kalibrierfunktionen", " Dateneingabe Kalibrierfunktionen" },
              .evaluateCode = 210,
              .evaluateItem = { "MKFunkt", "&Kalibrierfunktionen", " Auswertungen Kalibrierfunktionen" },
              .selectCaption = "Kalibrierdaten auswählen",
              .entryHelp = 110,
              .entryTopic = "kalibin",
              .tableTopic = "kalibtab",
              .ioInputLine = kal::kFile.ioInputLine,
              .ioOutputLine = kal::kFile.ioOutputLine,
              .ioInputDefault = "A1    A2    A4    A5    B4    B5    A6    B6",
              .ioOutputDefault = "A1    A7    K7    A22   A25",
              .mime
              = { "application/x-zam-kalibrierung", "ZAM calibration function", "ZAM-Kalibrierfunktion" } },
            { .evaluation = &kCalibrationEvaluation,
                .createEntryModel = MakeEntry<TKalibEntry>,
                .plot = { TPlotClass::Calibration, CalibrationViews, FillCalibrationPlot },
                .json = CalibrationJson } },
        { { .kind = kKindVarianceHomogeneity,
              .extension = vho::kFile.extension,
              .kindName = vho::kFile.kindName,
              .stem = "variance_homogeneity",
              .calcClass = "TVHoCalc",
              .newCode = 120,
              .newItem = { "MIVHom", "&Varianzenhomogenität", " Dateneingabe Varianzenvergleich" },
              .evaluateCode = 220,
              .evaluateItem = { "MVarTest", "&Varianzenhomogenität", " Auswertungen Varianzenvergleiche" },
              .selectCaption = "Varianzen-Vergleich",
              .entryHelp = 120,
              .entryTopic = "vhoin",
              .tableTopic = "vhotab",
              .ioInputLine = vho::kFile.ioInputLine,
              .ioOutputLine = vho::kFile.ioOutputLine,
              .ioInputDefault = "A1    A2    A4    A5    B4    B5    A7    B7    A9    B9",
              .ioOutputDefault = "A1    H7    A7",
              .mime = { "application/x-zam-varianzenhomogenitaet", "ZAM variance homogeneity",
                  "ZAM-Varianzenhomogenität" } },
            { .evaluation = &kVarianceHomogeneityEvaluation,
                .createEntryModel = MakeEntry<TVarHomEntry>,
                .plot
                = { TPlotClass::VarianceHomogeneity, VarianceHomogeneityViews, FillVarianceHomogeneityPlot },
                .json = VarianceHomogeneityJson } },
        { { .kind = kKindRecoveryFunction,
              .extension = wff::kFile.extension,
              .kindName = wff::kFile.kindName,
              .stem = "recovery_function",
              .calcClass = "TWfFCalc",
              .newCode = 130,
              .newItem = { "MIWFF", "&Wiederfindungsfunktion", " Dateneingabe Wiederfindungsexperimente" },
              .evaluateCode = 230,
              .evaluateItem
              = { "MWdfF", "&Wiederfindungsfunktion", " Auswertungen Wiederfindungsfunktionen" },
              .selectCaption = "Wiederfindungsfunktion wählen",
              .entryHelp = 130,
              .entryTopic = "wffin",
              .tableTopic = "wfftab",
              .ioInputLine = wff::kFile.ioInputLine,
              .ioOutputLine = wff::kFile.ioOutputLine,
              .ioInputDefault = "A1    A2    A4    A5    B4    B5    B7    A7",
              .ioOutputDefault = "A1    A7    H7    A20",
              .mime = { "application/x-zam-wiederfindungsfunktion", "ZAM recovery function",
                  "ZAM-Wiederfindungsfunktion" } },
            { .evaluation = &kRecoveryFunctionEvaluation,
                .createEntryModel = MakeEntry<TWdfFEntry>,
                .plot = { TPlotClass::RecoveryFunction, RecoveryFunctionViews, FillRecoveryFunctionPlot },
                .json = RecoveryFunctionJson } },
        { { .kind = kKindBlankValue,
              .extension = blw::kFile.extension,
              .kindName = blw::kFile.kindName,
              .stem = "blank_value",
              .calcClass = "TBlWCalc",
              .newCode = 140,
              .newItem
              = { "MIBWM", "&Blindwertmethode", " Erfassungs-/Nachweisgrenze über Leerwerte ermitteln" },
              .evaluateCode = 240,
              .evaluateItem
              = { "MBWM", "&Blindwertmethode", " Nachweis- und Erfassungs-Grenze über Leerwerte" },
              .selectCaption = "Blindwert-Datei wählen",
              .entryHelp = 140,
              .entryTopic = "blwin",
              .tableTopic = "blwtab",
              .ioInputLine = blw::kFile.ioInputLine,
              .ioOutputLine = blw::kFile.ioOutputLine,
              .ioInputDefault = "A1    A2    A4    B4    A5    B5    A7",
              .ioOutputDefault = "A1    F7    F11   F17   A7",
              .mime
              = { "application/x-zam-blindwertmethode", "ZAM blank value method", "ZAM-Blindwertmethode" } },
            { .evaluation = &kBlankValueEvaluation,
                .createEntryModel = MakeEntry<TBlwEntry>,
                .plot = { TPlotClass::BlankValue, BlankValueViews, FillBlankValuePlot },
                .json = BlankValueJson } },
        { { .kind = kKindStandardAddition,
              .extension = sad::kFile.extension,
              .kindName = sad::kFile.kindName,
              .stem = "standard_addition",
              .calcClass = "TSAdCalc",
              .newCode = 310,
              .newItem = { "MIStdAdd", "&Standardaddition",
                  " Gehalt einer Probe über Verfahren der Standardaddition ermitteln" },
              .evaluateCode = 410,
              .evaluateItem
              = { "MStdAdd", "&Standardaddition", " Ergebnisse nach Verfahren der Standardaddition" },
              .selectCaption = "Datei Standardaddition wählen",
              .entryHelp = 310,
              .entryTopic = "staddin",
              .tableTopic = "staddtab",
              .ioInputLine = sad::kFile.ioInputLine,
              .ioOutputLine = sad::kFile.ioOutputLine,
              .ioInputDefault = "A1    A2    A4    A5    B4    B5    A6    B6",
              .ioOutputDefault = "A1    A7    A20",
              .mime
              = { "application/x-zam-standardaddition", "ZAM standard addition", "ZAM-Standardaddition" } },
            { .evaluation = &kStandardAdditionEvaluation,
                .createEntryModel = MakeEntry<TStAddEntry>,
                .plot = { TPlotClass::StandardAddition, StandardAdditionViews, FillStandardAdditionPlot },
                .json = StandardAdditionJson } },
        { { .kind = kKindSampleAnalysis,
              .extension = pak::kFile.extension,
              .kindName = pak::kFile.kindName,
              .stem = "sample_analysis",
              .calcClass = "TPaKCalc",
              .newCode = 320,
              .newItem = { "MIAusKal", "&Analyse nach Kalibrierfunktion",
                  " Gehalt von Proben auf der Basis vorh. Kalibrierfunktion ermitteln" },
              .evaluateCode = 420,
              .evaluateItem = { "MAusKal", "&Probenanalyse nach vorh. Kalibrierfunktion",
                  " Ergebnisse bei Verwendung einer vorhandenen Kalibrierfunktion" },
              .selectCaption = "Auswertungsdatei auswählen",
              .entryHelp = 320,
              .entryTopic = "analysin",
              .tableTopic = "analystab",
              .ioInputLine = pak::kFile.ioInputLine,
              .ioOutputLine = pak::kFile.ioOutputLine,
              .ioInputDefault = "A1    A2    A4    A5    B4    B5    A6",
              .ioOutputDefault = "A1    A8",
              .mime = { "application/x-zam-probenanalyse", "ZAM sample analysis", "ZAM-Probenanalyse" } },
            { .evaluation = &kSampleAnalysisEvaluation,
                .createEntryModel = MakeEntry<TPaKalEntry>,
                .plot = { TPlotClass::SampleAnalysis, SampleAnalysisViews, FillSampleAnalysisPlot },
                .json = SampleAnalysisJson } },
        { ChartFacts(kKindMeanChart, ".mwk", "Mittelw.-Karte", "mean_chart",
              { "application/x-zam-mittelwertkarte", "ZAM mean control chart", "ZAM-Mittelwertkarte" }),
            kChartObjects },
        { ChartFacts(kKindRecoveryChart, ".wdk", "Wiederfindungs-Karte", "recovery_chart",
              { "application/x-zam-wiederfindungsratenkarte", "ZAM recovery rate control chart",
                  "ZAM-Wiederfindungsraten-Karte" }),
            kChartObjects },
        { ChartFacts(kKindBlankChart, ".bwk", "Blindwert-Karte", "blank_chart",
              { "application/x-zam-blindwertkarte", "ZAM blank value control chart", "ZAM-Blindwertkarte" }),
            kChartObjects },
        { ChartFacts(kKindRangeChart, ".spk", "Spannweiten-Karte", "range_chart",
              { "application/x-zam-spannweitenkarte", "ZAM range control chart", "ZAM-Spannweitenkarte" }),
            kChartObjects },
        { ChartFacts(kKindExtendedRangeChart, ".swk", "Erweiterte Spannw.-Karte", "extended_range_chart",
              { "application/x-zam-erweiterte-spannweitenkarte", "ZAM extended range control chart",
                  "ZAM-Erweiterte Spannweitenkarte" }),
            kChartObjects },
        { { .kind = kKindUncertainty,
              .extension = mun::kFile.extension,
              .kindName = mun::kFile.kindName,
              .stem = "uncertainty",
              .calcClass = "TMeUCalc",
              .newCode = 350,
              .newItem = { "MIMeUnsi", "Mess&unsicherheit", "Neuanlage für Berechnung der Messunsicherheit" },
              .evaluateCode = 450,
              .evaluateItem
              = { "MMun", "&Messunsicherheit", "Messunsicherheit aus Unsicherheitskomponenten ermitteln" },
              .selectCaption = "Messunsicherheitsdaten auswählen",
              .entryHelp = 350,
              .entryTopic = "meuin",
              .tableTopic = "meutab",
              .ioInputLine = mun::kFile.ioInputLine,
              .ioOutputLine = mun::kFile.ioOutputLine,
              .ioInputDefault = "A1    A2    A4    A5    B4    B5    A8",
              .ioOutputDefault = "A1    A8",
              .mime = { "application/x-zam-messunsicherheit", "ZAM measurement uncertainty",
                  "ZAM-Messunsicherheit" } },
            { .evaluation = &kUncertaintyEvaluation,
                .createEntryModel = MakeEntry<TMeUnsiEntry>,
                .json = UncertaintyJson } },
        { { .kind = kKindEquivalence,
              .extension = glw::kFile.extension,
              .kindName = glw::kFile.kindName,
              .stem = "equivalence",
              .calcClass = "TGlwCalc",
              .newCode = 360,
              .newItem = { "MIGlwertg", "&Gleichwertigkeit", "Neuanlage Vergleich zweier Analyseverfahren" },
              .evaluateCode = 460,
              .evaluateItem
              = { "MGlw", "&Gleichwertigkeit", "Gleichwertigkeit zweier Analyseverfahren untersuchen" },
              .selectCaption = "Datei Gleichwertigkeit auswählen",
              .continueCode = 365,
              .continueItem = { "MGlwInp", "Eingabe &Gleichwertigkeit",
                  " Daten für weitere Tests einer Gleichwertigkeitsanalyse eingeben" },
              .entryHelp = 360,
              .entryTopic = "glwvart",
              .tableTopic = "glwergtab",
              .ioInputLine = glw::kFile.ioInputLine,
              .ioOutputLine = glw::kFile.ioOutputLine,
              .ioInputDefault
              = "A1    A2    A3    C2    C3    C4    C5    D2    D3    D4    D5    A8    B8    A1    "
                "B1    A4    B4    A1    B1    A4",
              .ioOutputDefault = "A1    A10   A     A     J           5",
              .mime = { "application/x-zam-gleichwertigkeit", "ZAM equivalence of two methods",
                  "ZAM-Gleichwertigkeit zweier Methoden" } },
            { .evaluation = &kEquivalenceEvaluation,
                .plot = { TPlotClass::Equivalence, EquivalenceViews, FillEquivalencePlot,
                    kEquivalenceViewCaption, true },
                .json = EquivalenceJson } },
        { { .kind = kKindTable, .extension = ".tab", .kindName = "Tabelle", .stem = "table" }, {} },
        { { .kind = kKindBaseData, .extension = ".dat", .kindName = "ZAM-Basisdaten", .stem = "base_data" },
            {} },
        { { .kind = kKindMethodComparison,
              .extension = mvg::kFile.extension,
              .kindName = mvg::kFile.kindName,
              .stem = "method_comparison",
              .calcClass = "TMvgCalc",
              .newCode = 370,
              .newItem = { "MIMvg", "Met&hodenvergleich",
                  "Neuanlage Methodenvergleich (Passing-Bablok, Deming, Bland-Altman)" },
              .evaluateCode = 470,
              .evaluateItem = { "MMvg", "Met&hodenvergleich",
                  "Methodenvergleich nach Passing-Bablok, Deming und Bland-Altman" },
              .selectCaption = "Datei Methodenvergleich auswählen",
              .entryHelp = 370,
              .entryTopic = "mvgin",
              .tableTopic = "mvgtab",
              .ioInputLine = mvg::kFile.ioInputLine,
              .ioOutputLine = mvg::kFile.ioOutputLine,
              .ioInputDefault = "A1    A2    A4    A5    B4    B5    A8",
              .ioOutputDefault = "A1    A7    G7",
              .mime
              = { "application/x-zam-methodenvergleich", "ZAM method comparison", "ZAM-Methodenvergleich" } },
            { .evaluation = &kMethodComparisonEvaluation,
                .createEntryModel = MakeEntry<TMvgEntry>,
                .plot = { TPlotClass::MethodComparison, MethodComparisonViews, FillMethodComparisonPlot },
                .json = MethodComparisonJson } },
        { { .kind = kKindQcUncertainty,
              .extension = qmu::kFile.extension,
              .kindName = qmu::kFile.kindName,
              .stem = "qc_uncertainty",
              .calcClass = "TQmuCalc",
              .newCode = 380,
              .newItem = { "MIQkUnsi", "Messunsicherheit aus &QK-Daten",
                  "Neuanlage Messunsicherheit aus Kontrollkarten, Referenzmaterialien und Ringversuchen" },
              .evaluateCode = 480,
              .evaluateItem = { "MQkMun", "Messunsicherheit aus &QK-Daten",
                  "Messunsicherheit aus Kontrollkarten und Referenzergebnissen ermitteln" },
              .selectCaption = "Datei Messunsicherheit aus QK-Daten auswählen",
              .entryHelp = 380,
              .entryTopic = "qmuin",
              .tableTopic = "qmutab",
              .ioInputLine = qmu::kFile.ioInputLine,
              .ioOutputLine = qmu::kFile.ioOutputLine,
              .mime = { "application/x-zam-messunsicherheit-qk",
                  "ZAM measurement uncertainty from quality control data",
                  "ZAM-Messunsicherheit aus QK-Daten" } },
            { .evaluation = &kQcUncertaintyEvaluation,
                .createEntryModel = MakeEntry<TQmuEntry>,
                .plot = { TPlotClass::QcUncertainty, QcUncertaintyViews, FillQcUncertaintyPlot },
                .json = QcUncertaintyJson } },
    };

#pragma GCC diagnostic pop
}

std::span<const TProcedureDescriptor> ProcedureDescriptors() { return kDescriptors; }

std::span<const TProcedureFacts* const> ProcedureFacts()
{
    static const auto facts = [] {
        std::array<const TProcedureFacts*, std::size(kDescriptors)> rows {};
        for (std::size_t i = 0; i < rows.size(); ++i)
            rows[i] = &kDescriptors[i];
        return rows;
    }();
    return facts;
}

const TProcedureDescriptor* FindProcedure(int kind)
{
    if (kind < 1 || kind > static_cast<int>(std::size(kDescriptors)))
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

const TEvaluationFunctions* EvaluationOf(int kind)
{
    const TProcedureDescriptor* d = FindProcedure(kind);
    return d != nullptr ? d->evaluation : nullptr;
}

bool HasEvaluation(int kind) { return EvaluationOf(kind) != nullptr; }

}
