#include "procedures/json_of_file.h"
#include "procedures/procedure_registry.h"

#include "procedures/standard_addition/standard_addition_calc.h"
#include "procedures/standard_addition/standard_addition_entry.h"
#include "procedures/standard_addition/standard_addition_layout.h"
#include "procedures/standard_addition/standard_addition_plot.h"
#include "procedures/standard_addition/standard_addition_stored.h"

namespace zam {

// Designated initializers leave the fields the procedure does not use at
// their defaults on purpose.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"

// The standard addition: what the menus, help, control lines and desktop show of it,
// then the functions that do the work.
extern const TProcedureDescriptor kStandardAdditionDescriptor;
// The first block holds what menus, help and the desktop show, the second the functions that do
// the work, the third the file kind.
const TProcedureDescriptor kStandardAdditionDescriptor = {
    { .stem = "standard_addition",
        .newCode = 310,
        .newItem = { "MIStdAdd", "&Standardaddition",
            " Gehalt einer Probe über Verfahren der Standardaddition ermitteln" },
        .evaluateCode = 410,
        .evaluateItem = { "MStdAdd", "&Standardaddition", " Ergebnisse nach Verfahren der Standardaddition" },
        .selectCaption = "Datei Standardaddition wählen",
        .entryHelp = 310,
        .entryTitle = "Standardaddition",
        .headerSourceCaption = "Auswertungsdatei Standardaddition für Übernahme der Kopfdaten auswählen",
        .entryTopic = "staddin",
        .tableTopic = "staddtab",
        .ioInputDefault = "A1    A2    A4    A5    B4    B5    A6    B6",
        .ioOutputDefault = "A1    A7    A20",
        .mime = { "application/x-zam-standardaddition", "ZAM standard addition", "ZAM-Standardaddition" } },
    { .evaluation = &kStandardAdditionEvaluation,
        .createEntryModel = MakeEntryModel<TStandardAdditionEntry>,
        .plot = { .views = StandardAdditionViews, .fill = FillStandardAdditionPlot },
        .json = JsonOfFile<StandardAdditionJson>,
        .verdictLine = StandardAdditionVerdictLine },
    sad::kFile
};

#pragma GCC diagnostic pop

}
