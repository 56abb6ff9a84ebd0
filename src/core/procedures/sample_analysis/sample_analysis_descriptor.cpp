#include "procedures/json_of_file.h"
#include "procedures/procedure_registry.h"

#include "procedures/sample_analysis/sample_analysis_calc.h"
#include "procedures/sample_analysis/sample_analysis_entry.h"
#include "procedures/sample_analysis/sample_analysis_layout.h"
#include "procedures/sample_analysis/sample_analysis_plot.h"
#include "procedures/sample_analysis/sample_analysis_stored.h"

namespace zam {

// Designated initializers leave the fields the procedure does not use at
// their defaults on purpose.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"

// The sample analysis on a stored calibration: what the menus, help, control lines and desktop show of it,
// then the functions that do the work.
extern const TProcedureDescriptor kSampleAnalysisDescriptor;
const TProcedureDescriptor kSampleAnalysisDescriptor
    = { { .stem = "sample_analysis",
            .newCode = 320,
            .newItem = { "MIAusKal", "&Analyse nach Kalibrierfunktion",
                " Gehalt von Proben auf der Basis vorh. Kalibrierfunktion ermitteln" },
            .evaluateCode = 420,
            .evaluateItem = { "MAusKal", "&Probenanalyse nach vorh. Kalibrierfunktion",
                " Ergebnisse bei Verwendung einer vorhandenen Kalibrierfunktion" },
            .selectCaption = "Auswertungsdatei auswählen",
            .entryHelp = 320,
            .entryTitle = "Proben-Analyse",
            .headerSourceCaption = "Analysendatei für Übernahme der Kopfdaten auswählen",
            .entryTopic = "analysin",
            .tableTopic = "analystab",
            .ioInputDefault = "A1    A2    A4    A5    B4    B5    A6",
            .ioOutputDefault = "A1    A8",
            .mime = { "application/x-zam-probenanalyse", "ZAM sample analysis", "ZAM-Probenanalyse" } },
          { .evaluation = &kSampleAnalysisEvaluation,
              .createEntryModel = MakeEntryModel<TSampleAnalysisEntry>,
              .plot = { .views = SampleAnalysisViews, .fill = FillSampleAnalysisPlot },
              .json = JsonOfFile<SampleAnalysisJson>,
              .verdictLine = SampleAnalysisVerdictLine },
          pak::kFile };

#pragma GCC diagnostic pop

}
