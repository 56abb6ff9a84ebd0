#include "gui/procedures/procedure_dialogs.h"

#include "gui/procedures/calibration_dialog.h"
#include "procedures/procedure_dispatch.h"

namespace zam {

void RegisterProcedureDialogs() { SetEntryFunction("calibration", RunCalibrationEntry); }

}
