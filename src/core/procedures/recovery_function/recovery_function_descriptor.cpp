/*
 * Registers the recovery function procedure as one TProcedureDescriptor. The first group gives
 * what menus, dialogs, help, control lines and the desktop show. The second group points at
 * kRecoveryFunctionEvaluation, the entry model, plot, JSON and verdict functions. wff::kFile
 * supplies the file layout.
 */
#include "procedures/json_of_file.h"
#include "procedures/procedure_registry.h"

#include "procedures/recovery_function/recovery_function_calc.h"
#include "procedures/recovery_function/recovery_function_entry.h"
#include "procedures/recovery_function/recovery_function_layout.h"
#include "procedures/recovery_function/recovery_function_plot.h"
#include "procedures/recovery_function/recovery_function_stored.h"

namespace zam {

// Designated initializers leave the fields the procedure does not use at
// their defaults on purpose.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"

// The recovery function: what the menus, help, control lines and desktop show of it,
// then the functions that do the work.
extern const TProcedureDescriptor kRecoveryFunctionDescriptor;
// Fields not named keep their defaults; the suppressed warning around this definition covers
// exactly that.
const TProcedureDescriptor kRecoveryFunctionDescriptor
    = { { .stem = "recovery_function",
            .newCode = 130,
            .newItem = { "MIWFF", "&Wiederfindungsfunktion", " Dateneingabe Wiederfindungsexperimente" },
            .evaluateCode = 230,
            .evaluateItem = { "MWdfF", "&Wiederfindungsfunktion", " Auswertungen Wiederfindungsfunktionen" },
            .selectCaption = "Wiederfindungsfunktion wählen",
            .entryHelp = 130,
            .entryTitle = "Wiederfindungsfunktion",
            .headerSourceCaption = "Wiederfindungs-Datei für Übernahme der Kopfdaten auswählen",
            .entryTopic = "wffin",
            .tableTopic = "wfftab",
            .ioInputDefault = "A1    A2    A4    A5    B4    B5    B7    A7",
            .ioOutputDefault = "A1    A7    H7    A20",
            .mime = { "application/x-zam-wiederfindungsfunktion", "ZAM recovery function",
                "ZAM-Wiederfindungsfunktion" } },
          { .evaluation = &kRecoveryFunctionEvaluation,
              .createEntryModel = MakeEntryModel<TRecoveryFunctionEntry>,
              .plot = { .views = RecoveryFunctionViews, .fill = FillRecoveryFunctionPlot },
              .json = JsonOfFile<RecoveryFunctionJson>,
              .verdictLine = RecoveryFunctionVerdictLine },
          wff::kFile };

#pragma GCC diagnostic pop

}
