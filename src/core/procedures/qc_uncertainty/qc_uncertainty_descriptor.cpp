#include "procedures/json_of_file.h"
#include "procedures/procedure_registry.h"

#include "procedures/qc_uncertainty/qc_uncertainty_calc.h"
#include "procedures/qc_uncertainty/qc_uncertainty_entry.h"
#include "procedures/qc_uncertainty/qc_uncertainty_layout.h"
#include "procedures/qc_uncertainty/qc_uncertainty_plot.h"
#include "procedures/qc_uncertainty/qc_uncertainty_stored.h"

namespace zam {

// Designated initializers leave the fields the procedure does not use at
// their defaults on purpose.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"

// The measurement uncertainty from quality control data: what the menus, help, control lines and desktop show
// of it, then the functions that do the work.
extern const TProcedureDescriptor kQcUncertaintyDescriptor;
const TProcedureDescriptor kQcUncertaintyDescriptor = {
    { .stem = "qc_uncertainty",
        .newCode = 380,
        .newItem = { "MIQkUnsi", "Messunsicherheit aus &QK-Daten",
            "Neuanlage Messunsicherheit aus Kontrollkarten, Referenzmaterialien und Ringversuchen" },
        .evaluateCode = 480,
        .evaluateItem = { "MQkMun", "Messunsicherheit aus &QK-Daten",
            "Messunsicherheit aus Kontrollkarten und Referenzergebnissen ermitteln" },
        .selectCaption = "Datei Messunsicherheit aus QK-Daten auswählen",
        .entryHelp = 380,
        .entryTitle = "Messunsicherheit aus QK-Daten",
        .headerSourceCaption = "Datei Messunsicherheit aus QK-Daten für Übernahme der Kopfdaten auswählen",
        .entryTopic = "qmuin",
        .tableTopic = "qmutab",
        .mime = { "application/x-zam-messunsicherheit-qk",
            "ZAM measurement uncertainty from quality control data", "ZAM-Messunsicherheit aus QK-Daten" } },
    { .evaluation = &kQcUncertaintyEvaluation,
        .createEntryModel = MakeEntryModel<TQcUncertaintyEntry>,
        .plot = { .views = QcUncertaintyViews, .fill = FillQcUncertaintyPlot },
        .json = JsonOfFile<QcUncertaintyJson>,
        .verdictLine = QcUncertaintyVerdictLine },
    qmu::kFile
};

#pragma GCC diagnostic pop

}
