#include "procedures/json_of_file.h"
#include "procedures/procedure_registry.h"

#include "procedures/uncertainty/uncertainty_calc.h"
#include "procedures/uncertainty/uncertainty_entry.h"
#include "procedures/uncertainty/uncertainty_layout.h"
#include "procedures/uncertainty/uncertainty_stored.h"

namespace zam {

// Designated initializers leave the fields the procedure does not use at
// their defaults on purpose.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"

// The measurement uncertainty from its components: what the menus, help, control lines and desktop show of
// it, then the functions that do the work.
extern const TProcedureDescriptor kUncertaintyDescriptor;
const TProcedureDescriptor kUncertaintyDescriptor
    = { { .stem = "uncertainty",
            .newCode = 350,
            .newItem = { "MIMeUnsi", "Mess&unsicherheit", "Neuanlage für Berechnung der Messunsicherheit" },
            .evaluateCode = 450,
            .evaluateItem
            = { "MMun", "&Messunsicherheit", "Messunsicherheit aus Unsicherheitskomponenten ermitteln" },
            .selectCaption = "Messunsicherheitsdaten auswählen",
            .entryHelp = 350,
            .entryTitle = "Dateneingabe Messunsicherheit",
            .headerSourceCaption = "Auswertungsdatei Messunsicherheit für Übernahme der Kopfdaten auswählen",
            .entryTopic = "meuin",
            .tableTopic = "meutab",
            .ioInputDefault = "A1    A2    A4    A5    B4    B5    A8",
            .ioOutputDefault = "A1    A8",
            .mime = { "application/x-zam-messunsicherheit", "ZAM measurement uncertainty",
                "ZAM-Messunsicherheit" } },
          { .evaluation = &kUncertaintyEvaluation,
              .createEntryModel = MakeEntryModel<TUncertaintyEntry>,
              .json = JsonOfFile<UncertaintyJson>,
              .verdictLine = UncertaintyVerdictLine },
          mun::kFile };

#pragma GCC diagnostic pop

}
