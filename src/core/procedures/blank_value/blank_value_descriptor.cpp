#include "procedures/json_of_file.h"
#include "procedures/procedure_registry.h"

#include "procedures/blank_value/blank_value_calc.h"
#include "procedures/blank_value/blank_value_entry.h"
#include "procedures/blank_value/blank_value_layout.h"
#include "procedures/blank_value/blank_value_plot.h"
#include "procedures/blank_value/blank_value_stored.h"

namespace zam {

// Designated initializers leave the fields the procedure does not use at
// their defaults on purpose.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"

// The blank value method: what the menus, help, control lines and desktop show of it,
// then the functions that do the work.
extern const TProcedureDescriptor kBlankValueDescriptor;
const TProcedureDescriptor kBlankValueDescriptor = {
    { .stem = "blank_value",
        .newCode = 140,
        .newItem = { "MIBWM", "&Blindwertmethode", " Erfassungs-/Nachweisgrenze über Leerwerte ermitteln" },
        .evaluateCode = 240,
        .evaluateItem = { "MBWM", "&Blindwertmethode", " Nachweis- und Erfassungs-Grenze über Leerwerte" },
        .selectCaption = "Blindwert-Datei wählen",
        .entryHelp = 140,
        .entryTitle = "Blindwertmethode",
        .headerSourceCaption = "Blindwert-Datei für Übernahme der Kopfdaten auswählen",
        .entryTopic = "blwin",
        .tableTopic = "blwtab",
        .ioInputDefault = "A1    A2    A4    B4    A5    B5    A7",
        .ioOutputDefault = "A1    F7    F11   F17   A7",
        .mime = { "application/x-zam-blindwertmethode", "ZAM blank value method", "ZAM-Blindwertmethode" } },
    { .evaluation = &kBlankValueEvaluation,
        .createEntryModel = MakeEntryModel<TBlankValueEntry>,
        .plot = { .views = BlankValueViews, .fill = FillBlankValuePlot },
        .json = JsonOfFile<BlankValueJson>,
        .verdictLine = BlankValueVerdictLine },
    blw::kFile
};

#pragma GCC diagnostic pop

}
