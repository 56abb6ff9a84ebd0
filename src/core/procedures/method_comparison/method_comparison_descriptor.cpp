/*
 * Registers the method comparison with the procedure registry as one constant descriptor. Its
 * first group gives the menu codes and items, dialog captions, help topics, control-line defaults
 * and file type; its second wires in the evaluation, the entry model, the plot views and filler,
 * the JSON writer and the verdict line; the last member is the file facts from mvg::kFile. The
 * functions come from the included calc, entry, plot, layout and stored headers.
 */
#include "procedures/json_of_file.h"
#include "procedures/procedure_registry.h"

#include "procedures/method_comparison/method_comparison_calc.h"
#include "procedures/method_comparison/method_comparison_entry.h"
#include "procedures/method_comparison/method_comparison_layout.h"
#include "procedures/method_comparison/method_comparison_plot.h"
#include "procedures/method_comparison/method_comparison_stored.h"

namespace zam {

// Designated initializers leave the fields the procedure does not use at
// their defaults on purpose.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"

// The method comparison: what the menus, help, control lines and desktop show of it,
// then the functions that do the work.
extern const TProcedureDescriptor kMethodComparisonDescriptor;
// Both entryHelp and newCode are 370, and the entry model is made through MakeEntryModel for
// TMethodComparisonEntry, the dialog class of this procedure.
const TProcedureDescriptor kMethodComparisonDescriptor = {
    { .stem = "method_comparison",
        .newCode = 370,
        .newItem = { "MIMvg", "Met&hodenvergleich",
            "Neuanlage Methodenvergleich (Passing-Bablok, Deming, Bland-Altman)" },
        .evaluateCode = 470,
        .evaluateItem
        = { "MMvg", "Met&hodenvergleich", "Methodenvergleich nach Passing-Bablok, Deming und Bland-Altman" },
        .selectCaption = "Datei Methodenvergleich auswählen",
        .entryHelp = 370,
        .entryTitle = "Methodenvergleich",
        .headerSourceCaption = "Datei Methodenvergleich für Übernahme der Kopfdaten auswählen",
        .entryTopic = "mvgin",
        .tableTopic = "mvgtab",
        .ioInputDefault = "A1    A2    A4    A5    B4    B5    A8",
        .ioOutputDefault = "A1    A7    G7",
        .mime = { "application/x-zam-methodenvergleich", "ZAM method comparison", "ZAM-Methodenvergleich" } },
    { .evaluation = &kMethodComparisonEvaluation,
        .createEntryModel = MakeEntryModel<TMethodComparisonEntry>,
        .plot = { .views = MethodComparisonViews, .fill = FillMethodComparisonPlot },
        .json = JsonOfFile<MethodComparisonJson>,
        .verdictLine = MethodComparisonVerdictLine },
    mvg::kFile
};

#pragma GCC diagnostic pop

}
