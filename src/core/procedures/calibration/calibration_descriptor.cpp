#include "procedures/json_of_file.h"
#include "procedures/procedure_registry.h"

#include "procedures/calibration/calibration_calc.h"
#include "procedures/calibration/calibration_entry.h"
#include "procedures/calibration/calibration_layout.h"
#include "procedures/calibration/calibration_plot.h"
#include "procedures/calibration/calibration_stored.h"

namespace zam {

// Designated initializers leave the fields the procedure does not use at
// their defaults on purpose.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"

// The calibration: what the menus, help, control lines and desktop show of it,
// then the functions that do the work.
extern const TProcedureDescriptor kCalibrationDescriptor;
const TProcedureDescriptor kCalibrationDescriptor = {
    { .stem = "calibration",
        .newCode = 110,
        .newItem = { "MIKFkt", "&Kalibrierfunktionen", " Dateneingabe Kalibrierfunktionen" },
        .evaluateCode = 210,
        .evaluateItem = { "MKFunkt", "&Kalibrierfunktionen", " Auswertungen Kalibrierfunktionen" },
        .selectCaption = "Kalibrierdaten auswählen",
        .entryHelp = 110,
        .entryTitle = "Kalibrierdaten",
        .headerSourceCaption = "Kalibrierungsdatei für Übernahme der Kopfdaten auswählen",
        .entryTopic = "kalibin",
        .tableTopic = "kalibtab",
        .ioInputDefault = "A1    A2    A4    A5    B4    B5    A6    B6",
        .ioOutputDefault = "A1    A7    K7    A22   A25",
        .mime = { "application/x-zam-kalibrierung", "ZAM calibration function", "ZAM-Kalibrierfunktion" } },
    { .evaluation = &kCalibrationEvaluation,
        .createEntryModel = MakeEntryModel<TCalibrationEntry>,
        .plot = { .views = CalibrationViews, .fill = FillCalibrationPlot },
        .json = JsonOfFile<CalibrationJson>,
        .verdictLine = CalibrationVerdictLine },
    kal::kFile
};

#pragma GCC diagnostic pop

}
