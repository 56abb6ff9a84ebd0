#include "procedures/json_of_file.h"
#include "procedures/procedure_registry.h"

#include "procedures/variance_homogeneity/variance_homogeneity_calc.h"
#include "procedures/variance_homogeneity/variance_homogeneity_entry.h"
#include "procedures/variance_homogeneity/variance_homogeneity_layout.h"
#include "procedures/variance_homogeneity/variance_homogeneity_plot.h"
#include "procedures/variance_homogeneity/variance_homogeneity_stored.h"

namespace zam {

// Designated initializers leave the fields the procedure does not use at
// their defaults on purpose.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"

// The variance homogeneity test: what the menus, help, control lines and desktop show of it,
// then the functions that do the work.
extern const TProcedureDescriptor kVarianceHomogeneityDescriptor;
const TProcedureDescriptor kVarianceHomogeneityDescriptor = {
    { .stem = "variance_homogeneity",
        .newCode = 120,
        .newItem = { "MIVHom", "&Varianzenhomogenität", " Dateneingabe Varianzenvergleich" },
        .evaluateCode = 220,
        .evaluateItem = { "MVarTest", "&Varianzenhomogenität", " Auswertungen Varianzenvergleiche" },
        .selectCaption = "Varianzen-Vergleich",
        .entryHelp = 120,
        .entryTitle = "Varianzen-Vergleich",
        .headerSourceCaption = "Auswertungsdatei Varianzenhomogenität für Übernahme der Kopfdaten auswählen",
        .entryTopic = "vhoin",
        .tableTopic = "vhotab",
        .ioInputDefault = "A1    A2    A4    A5    B4    B5    A7    B7    A9    B9",
        .ioOutputDefault = "A1    H7    A7",
        .mime = { "application/x-zam-varianzenhomogenitaet", "ZAM variance homogeneity",
            "ZAM-Varianzenhomogenität" } },
    { .evaluation = &kVarianceHomogeneityEvaluation,
        .createEntryModel = MakeEntryModel<TVarianceHomogeneityEntry>,
        .plot = { .views = VarianceHomogeneityViews, .fill = FillVarianceHomogeneityPlot },
        .json = JsonOfFile<VarianceHomogeneityJson>,
        .verdictLine = VarianceHomogeneityVerdictLine },
    vho::kFile
};

#pragma GCC diagnostic pop

}
