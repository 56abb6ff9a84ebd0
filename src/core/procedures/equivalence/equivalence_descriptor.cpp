/*
 * Registers the equivalence procedure through one constant descriptor. The first block holds what
 * menus, help and the desktop show: menu items, help topics, the selection caption, the default
 * control lines and the MIME type. The second block links the evaluation, the plot views and their
 * filler, the JSON conversion and the verdict line. The last part is the file facts from
 * glw::kFile. The work itself happens in the functions these members point to.
 */
#include "procedures/json_of_file.h"
#include "procedures/procedure_registry.h"

#include "procedures/equivalence/equivalence_calc.h"
#include "procedures/equivalence/equivalence_entry.h"
#include "procedures/equivalence/equivalence_layout.h"
#include "procedures/equivalence/equivalence_plot.h"
#include "procedures/equivalence/equivalence_stored.h"

namespace zam {

// Designated initializers leave the fields the procedure does not use at
// their defaults on purpose.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"

// The equivalence of two methods: what the menus, help, control lines and desktop show of it,
// then the functions that do the work.
extern const TProcedureDescriptor kEquivalenceDescriptor;
// Designated initializers must follow the declaration order of the descriptor's members. Split
// into six-character fields, the output default puts the head at A1 and the variance comparison at
// A10. It places both test kinds in column A and the reference side of the determinations in
// column J. Field 6 is empty, so the comparison side goes right next to the reference side. The
// last field sets 5 free rows between blocks.
const TProcedureDescriptor kEquivalenceDescriptor
    = { { .stem = "equivalence",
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
            .ioInputDefault
            = "A1    A2    A3    C2    C3    C4    C5    D2    D3    D4    D5    A8    B8    A1    "
              "B1    A4    B4    A1    B1    A4",
            .ioOutputDefault = "A1    A10   A     A     J           5",
            .mime = { "application/x-zam-gleichwertigkeit", "ZAM equivalence of two methods",
                "ZAM-Gleichwertigkeit zweier Methoden" } },
          { .evaluation = &kEquivalenceEvaluation,
              .plot = { .views = EquivalenceViews,
                  .fill = FillEquivalencePlot,
                  .viewCaption = kEquivalenceViewCaption,
                  .viewOfPage = true },
              .json = JsonOfFile<EquivalenceJson>,
              .verdictLine = EquivalenceVerdictLine },
          glw::kFile };

#pragma GCC diagnostic pop

}
