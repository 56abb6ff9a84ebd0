/*
 * Exposes the included table of procedure dialogs and registers each run function under its stem
 * with the dispatcher.
 */
#include "gui/procedures/procedure_dialogs.h"

namespace zam {

#include "gui/procedure_dialog_list.inc"

std::span<const TProcedureDialog* const> ProcedureDialogs() { return kProcedureDialogs; }

void RegisterProcedureDialogs()
{
    for (const TProcedureDialog* d : ProcedureDialogs())
        SetEntryFunction(d->stem, d->run);
}

}
